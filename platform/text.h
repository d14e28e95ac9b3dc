#pragma once
// Text for labels and buttons, through fontconfig and SDL2_ttf, drawn
// without anti-aliasing onto retained surfaces.

#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

enum class Weight { Regular, Bold };

struct FontStyle {
  Weight weight = Weight::Regular;
  int cellHeight = 12;  // ascent plus descent, in pixels
  // When above 0, sizes the font instead of cellHeight: the character
  // height (cell height less internal leading, i.e. the em), in pixels.
  int characterHeight = 0;
};

class Font {
 public:
  // Opens the game's font face ("MS PGothic", found through a fontconfig
  // alias to a metric-compatible face, else any sans face) in this style.
  // Throws std::runtime_error with a clear message when no face can be had.
  static std::shared_ptr<const Font> Open(FontStyle style);
  virtual ~Font() = default;

  // The family name fontconfig resolved, for diagnostics and tests.
  virtual std::string family() const = 0;
  virtual int lineHeight() const = 0;
  // How far below the top of the cell text may ink: at least lineHeight(),
  // more where descenders reach below the cell, as they do in the game's
  // face at its small sizes.
  virtual int inkHeight() const = 0;
  virtual int textWidth(std::string_view utf8) const = 0;
  // Draws one line of text with its top-left cell corner at (x, y), the
  // background left untouched. Control characters are skipped and invalid
  // UTF-8 shows as U+FFFD; what falls outside the target is clipped.
  virtual void draw(Surface& target, int x, int y, std::string_view utf8, Rgb colour) const = 0;
};

}  // namespace platform

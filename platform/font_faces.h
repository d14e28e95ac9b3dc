#pragma once
// Finding the font face for the game's text through fontconfig. A
// configuration of the game's own, holding only the directory of the face it
// uses, is tried first; the system's whole configuration, much slower to
// load, only when that finds nothing.

#include <memory>
#include <string>

#include "platform/text.h"

namespace platform {

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;
};

// TTF_Init and the fontconfig configurations, set up once and released
// when the last font and the process-wide handle are gone.
class FontLibrary {
 public:
  static std::shared_ptr<FontLibrary> Get();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The game's face ("MS PGothic" through an alias to the metric-compatible
  // IPAPGothic) in `weight`; any sans face when that is missing. Throws
  // std::runtime_error when there is none at all.
  FaceFile FindFace(Weight weight);

 private:
  class Configs;
  FontLibrary();
  std::unique_ptr<Configs> configs_;
};

}  // namespace platform

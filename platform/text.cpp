#include "platform/text.h"

#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/font_faces.h"
#include "platform/glyph_ink.h"
#include "unicode/utf8.h"

namespace platform {
namespace {

// Valid UTF-8 without control characters, safe to hand to SDL_ttf.
std::string Clean(std::string_view text) {
  std::u32string kept = unicode::DecodeUtf8(text);
  std::erase_if(kept, unicode::IsControl);
  return unicode::EncodeUtf8(kept);
}

// Strings up to this many bytes are rendered whole and kept.
constexpr std::size_t kCachedLength = 64;

class TtfFont final : public Font {
 public:
  TtfFont(std::shared_ptr<FontLibrary> library, FontStyle style);
  ~TtfFont() override {
    if (font_) TTF_CloseFont(font_);
  }
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  std::string family() const override { return face_.family; }
  int lineHeight() const override { return Face() ? TTF_FontHeight(font_) : 0; }
  int inkHeight() const override { return Face() ? inkHeight_ : 0; }
  int textWidth(std::string_view utf8) const override;
  void draw(Surface& target, int x, int y, std::string_view utf8, Rgb colour) const override;

 private:
  // The open face, or null when it cannot be opened. It is opened when
  // first needed: each open face holds a third of a megabyte, and some
  // (the name dialog's) are needed only when a score earns a place.
  TTF_Font* Face() const;
  void SizeTo(const FontStyle& style) const;
  const Ink& Render(const std::string& text) const;

  std::shared_ptr<FontLibrary> library_;
  FaceFile face_;  // always the regular face
  FontStyle style_;
  bool bold_ = false;  // simulated on the regular face's glyphs
  mutable TTF_Font* font_ = nullptr;
  mutable bool failed_ = false;
  mutable int inkHeight_ = 0;
  // Labels repeat the same few strings every frame; keep their renders
  // (fonts are used from the user-interface thread only).
  mutable std::unordered_map<std::string, Ink> cache_;
  mutable Ink scratch_;
};

TtfFont::TtfFont(std::shared_ptr<FontLibrary> library, FontStyle style)
    : library_(std::move(library)),
      face_(library_->FindFace(Weight::Regular)),
      style_(style),
      bold_(style.weight == Weight::Bold) {
  // A face that cannot be read is reported now, at start, not at first use.
  if (::access(face_.path.c_str(), R_OK) != 0) {
    throw std::runtime_error("cannot open font file " + face_.path + ": " + std::strerror(errno));
  }
}

TTF_Font* TtfFont::Face() const {
  if (font_ || failed_) return font_;
  font_ = TTF_OpenFontIndex(face_.path.c_str(), 12, face_.index);
  if (font_ == nullptr) {
    // Text goes missing rather than the game ending under the player.
    failed_ = true;
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open font file %s: %s", face_.path.c_str(), TTF_GetError());
    return nullptr;
  }
  SizeTo(style_);
  inkHeight_ = InkHeight(font_);
  return font_;
}

void TtfFont::SizeTo(const FontStyle& style) const {
  if (style.characterHeight > 0) {
    // At SDL_ttf's 72 dpi a point is a pixel, so the point size is the em.
    TTF_SetFontSize(font_, std::min(style.characterHeight, 1000));
    return;
  }
  // The largest size whose cell height fits, ideally exactly.
  const int wanted = std::clamp(style.cellHeight, 1, 1000);
  int best = 1;
  for (int points = 1; points <= 2 * wanted + 2; ++points) {
    if (TTF_SetFontSize(font_, points) != 0) break;
    if (TTF_FontHeight(font_) <= wanted) best = points;
  }
  TTF_SetFontSize(font_, best);
}

int TtfFont::textWidth(std::string_view utf8) const {
  const std::string text = Clean(utf8);
  if (text.empty() || !Face()) return 0;
  if (bold_) return SimulatedBoldWidth(font_, unicode::DecodeUtf8(text));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

const Ink& TtfFont::Render(const std::string& text) const {
  constexpr std::size_t kCacheSize = 64;
  const bool cacheable = text.size() <= kCachedLength;
  if (cacheable) {
    if (auto found = cache_.find(text); found != cache_.end()) return found->second;
  }
  Ink ink;
  if (bold_) {
    ink = SimulatedBoldInk(font_, unicode::DecodeUtf8(text));
  } else {
    // Without anti-aliasing: crisp at this size and exact in colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Solid(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    ink = InkOf(rendered);
    SDL_FreeSurface(rendered);
  }
  if (!cacheable) return scratch_ = std::move(ink);
  if (cache_.size() >= kCacheSize) cache_.clear();
  return cache_.emplace(text, std::move(ink)).first->second;
}

void TtfFont::draw(Surface& target, int x, int y, std::string_view utf8, Rgb colour) const {
  if (x >= target.width() || y >= target.height() || !Face()) return;
  std::string text = Clean(utf8);
  if (text.empty()) return;
  if (text.size() > kCachedLength) {
    // Render only what can reach the target, plus one partly visible glyph.
    const int room = static_cast<int>(std::min<std::int64_t>(std::int64_t{target.width()} - x, INT_MAX));
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font_, text.c_str(), room, &extent, &count) == 0) {
      text = std::string(unicode::Utf8Prefix(text, static_cast<std::size_t>(count) + 1));
    }
  }
  const Ink& ink = Render(text);
  for (int row = 0; row < ink.height; ++row) {
    const std::uint8_t* on = ink.on.data() + static_cast<std::ptrdiff_t>(row) * ink.width;
    for (int col = 0; col < ink.width; ++col) {
      if (on[col] != 0) target.setPixel(x + col, y + row, colour);
    }
  }
}

}  // namespace

std::shared_ptr<const Font> Font::Open(FontStyle style) {
  // Labels of one style share one open face: each costs a third of a megabyte.
  static std::map<std::tuple<Weight, int, int>, std::weak_ptr<const Font>> open;
  auto& slot = open[{style.weight, style.cellHeight, style.characterHeight}];
  if (auto font = slot.lock()) return font;
  auto font = std::make_shared<const TtfFont>(FontLibrary::Get(), style);
  slot = font;
  return font;
}

}  // namespace platform

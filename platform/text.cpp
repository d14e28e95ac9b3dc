#include "platform/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/glyph_ink.h"
#include "unicode/utf8.h"

namespace platform {
namespace {

// The game asks for "MS PGothic"; IPAPGothic has the same metrics.
constexpr const char* kGameFace = "MS PGothic";
constexpr const char* kCompatibleFace = "IPAPGothic";
constexpr const char* kAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>MS PGothic</family>
    <prefer><family>IPAPGothic</family></prefer>
  </alias>
  <alias binding="same">
    <family>ＭＳ Ｐゴシック</family>
    <prefer><family>IPAPGothic</family></prefer>
  </alias>
</fontconfig>
)";

struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;
};

// TTF_Init and our fontconfig configuration, set up once and released
// when the last font and the process-wide handle are gone.
class FontLibrary {
 public:
  static std::shared_ptr<FontLibrary> Get() {
    static const std::shared_ptr<FontLibrary> library(new FontLibrary);
    return library;
  }

  ~FontLibrary() {
    FcConfigDestroy(config_);
    FcFini();  // releases fontconfig's caches, which leak checkers would report
    TTF_Quit();
  }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face fontconfig picks for `family` in `weight`, if it has a file.
  std::optional<FaceFile> Match(const char* family, Weight weight) const {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight == Weight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    std::optional<FaceFile> face;
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
      face = FaceFile{reinterpret_cast<const char*>(path), 0, reinterpret_cast<const char*>(name)};
      FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    }
    FcPatternDestroy(match);
    return face;
  }

 private:
  FontLibrary() {
    // Counted by SDL_ttf, so other users of it keep their own share.
    if (TTF_Init() != 0) {
      throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    config_ = FcInitLoadConfigAndFonts();
    if (config_ == nullptr) {
      TTF_Quit();
      throw std::runtime_error("cannot load the fontconfig configuration");
    }
    FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
  }

  FcConfig* config_ = nullptr;
};

// The game's face through the alias; any sans face when that is missing.
FaceFile FindFace(const FontLibrary& library, Weight weight) {
  if (auto face = library.Match(kGameFace, weight); face && face->family == kCompatibleFace) {
    return *face;
  }
  if (auto face = library.Match("sans-serif", weight)) return *face;
  throw std::runtime_error("no font face found for \"" + std::string(kGameFace) + "\" nor any sans-serif face");
}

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
  ~TtfFont() override { TTF_CloseFont(font_); }
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  std::string family() const override { return family_; }
  int lineHeight() const override { return TTF_FontHeight(font_); }
  int inkHeight() const override { return inkHeight_; }
  int textWidth(std::string_view utf8) const override;
  void draw(Surface& target, int x, int y, std::string_view utf8, Rgb colour) const override;

 private:
  void SizeTo(const FontStyle& style);
  const Ink& Render(const std::string& text) const;

  std::shared_ptr<FontLibrary> library_;
  TTF_Font* font_ = nullptr;  // always the regular face
  std::string family_;
  bool bold_ = false;  // simulated on the regular face's glyphs
  int inkHeight_ = 0;
  // Labels repeat the same few strings every frame; keep their renders
  // (fonts are used from the user-interface thread only).
  mutable std::unordered_map<std::string, Ink> cache_;
  mutable Ink scratch_;
};

TtfFont::TtfFont(std::shared_ptr<FontLibrary> library, FontStyle style) : library_(std::move(library)) {
  const FaceFile face = FindFace(*library_, Weight::Regular);
  font_ = TTF_OpenFontIndex(face.path.c_str(), 12, face.index);
  if (font_ == nullptr) {
    throw std::runtime_error("cannot open font file " + face.path + ": " + TTF_GetError());
  }
  family_ = face.family;
  bold_ = style.weight == Weight::Bold;
  SizeTo(style);
  inkHeight_ = InkHeight(font_);
}

void TtfFont::SizeTo(const FontStyle& style) {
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
  if (text.empty()) return 0;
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
  if (x >= target.width() || y >= target.height()) return;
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

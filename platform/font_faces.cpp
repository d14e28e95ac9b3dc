#include "platform/font_faces.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <optional>
#include <stdexcept>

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
// The game's own configuration: only the directory where Debian puts the
// compatible face, read through the system's font caches. Parsing the whole
// system configuration and every font directory's cache costs more at start
// than anything else the first frame waits for; it is loaded only when the
// face is not found here.
constexpr const char* kOwnFonts = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/ipafont-gothic</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

// One fontconfig configuration with the game's aliases added.
class FontConfig {
 public:
  // The system's whole configuration, or (own) the game's own; null when
  // fontconfig cannot build it.
  static std::unique_ptr<FontConfig> Load(bool own) {
    FcConfig* config = nullptr;
    if (own) {
      config = FcConfigCreate();
      if (config && (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kOwnFonts), FcTrue) ||
                     !FcConfigBuildFonts(config))) {
        FcConfigDestroy(config);
        config = nullptr;
      }
    } else {
      config = FcInitLoadConfigAndFonts();
    }
    if (config == nullptr) return nullptr;
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
    return std::unique_ptr<FontConfig>(new FontConfig(config));
  }
  ~FontConfig() { FcConfigDestroy(config_); }
  FontConfig(const FontConfig&) = delete;
  FontConfig& operator=(const FontConfig&) = delete;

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
  explicit FontConfig(FcConfig* config) : config_(config) {}
  FcConfig* config_;
};

std::optional<FaceFile> GameFace(const FontConfig* config, Weight weight) {
  if (!config) return std::nullopt;
  auto face = config->Match(kGameFace, weight);
  if (face && face->family == kCompatibleFace) return face;
  return std::nullopt;
}

}  // namespace

// The configurations, each loaded when first asked for.
class FontLibrary::Configs {
 public:
  const FontConfig* Own() {
    if (!ownTried_) own_ = FontConfig::Load(true), ownTried_ = true;
    return own_.get();
  }
  const FontConfig* System() {
    if (!systemTried_) system_ = FontConfig::Load(false), systemTried_ = true;
    return system_.get();
  }

 private:
  std::unique_ptr<FontConfig> own_, system_;
  bool ownTried_ = false, systemTried_ = false;
};

std::shared_ptr<FontLibrary> FontLibrary::Get() {
  static const std::shared_ptr<FontLibrary> library(new FontLibrary);
  return library;
}

FontLibrary::FontLibrary() {
  // Counted by SDL_ttf, so other users of it keep their own share.
  if (TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
  }
  configs_ = std::make_unique<Configs>();
}

FontLibrary::~FontLibrary() {
  configs_.reset();
  FcFini();  // releases fontconfig's caches, which leak checkers would report
  TTF_Quit();
}

FaceFile FontLibrary::FindFace(Weight weight) {
  if (auto face = GameFace(configs_->Own(), weight)) return *face;
  if (auto face = GameFace(configs_->System(), weight)) return *face;
  if (const FontConfig* config = configs_->System()) {
    if (auto face = config->Match("sans-serif", weight)) return *face;
  }
  throw std::runtime_error("no font face found for \"" + std::string(kGameFace) + "\" nor any sans-serif face");
}

}  // namespace platform

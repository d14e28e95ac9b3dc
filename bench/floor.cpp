// The floor the game is measured against: the least an SDL2 program can do
// to show what the game shows when it starts. A borderless 120 x 267 window
// drawn through SDL's window surface, one line of bold text found through
// fontconfig and drawn by SDL2_ttf, an audio device opened in the game's
// format, and a loop that waits for events in steps of 100 ms. Nothing else.
//
// It paints a red border, so that measure_startup sees its first frame at
// the same pixel as the game's, and a line of white text. SIGTERM or a
// close request ends it; with --first-frame it ends right after the first
// frame, for counting the work that start-up takes.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 267;

int Fail(const char* what, const char* why) {
  std::fprintf(stderr, "floor: %s: %s\n", what, why);
  return 1;
}

// What an ordinary program does: the system's configuration, then a match.
std::string BoldFontFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic:bold"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

void Silence(void*, Uint8* stream, int len) { std::memset(stream, 0, static_cast<std::size_t>(len)); }

void Paint(SDL_Window* window, SDL_Surface* text) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen) return;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 220, 0, 0));
  SDL_Rect inside{4, 4, kWidth - 8, kHeight - 8};
  SDL_FillRect(screen, &inside, SDL_MapRGB(screen->format, 16, 16, 32));
  SDL_Rect at{10, 6, 0, 0};
  if (text) SDL_BlitSurface(text, nullptr, screen, &at);
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
  const bool first_frame_only = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
  // The start-up settings of the game that apply here: no OpenGL behind
  // the surface, the screen saver left alone, no input-method window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
  SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return Fail("SDL_Init", SDL_GetError());
  SDL_StopTextInput();
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
  if (!window) return Fail("SDL_CreateWindow", SDL_GetError());

  if (TTF_Init() != 0) return Fail("TTF_Init", TTF_GetError());
  const std::string file = BoldFontFile();
  TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
  if (!font) return Fail("TTF_OpenFont", TTF_GetError());
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);

  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Silence;
  const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio == 0) return Fail("SDL_OpenAudioDevice", SDL_GetError());
  SDL_PauseAudioDevice(audio, 0);

  SDL_Surface* text = TTF_RenderUTF8_Solid(font, "Gloomtide", SDL_Color{255, 255, 255, 255});
  Paint(window, text);

  for (bool running = !first_frame_only; running;) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 100)) continue;
    if (event.type == SDL_QUIT) running = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) Paint(window, text);
  }

  SDL_FreeSurface(text);
  SDL_CloseAudioDevice(audio);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

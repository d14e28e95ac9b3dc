#pragma once
// The pixels that rendered text inks, for the fonts of platform/text.cpp:
// whole lines as SDL_ttf lays them out, and the simulated bold of the
// game's labels, built glyph by glyph from the regular face.

#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// One flag per pixel, row by row: whether the text inks it. Drawn at
// (x, y), the first glyph's pen starts at x, or further right when a glyph
// reaches left of its pen (as SDL_ttf places a line).
struct Ink {
  int width = 0, height = 0;
  std::vector<std::uint8_t> on;
};

// The ink of a surface that SDL_ttf rendered without anti-aliasing; an
// empty ink for none.
Ink InkOf(SDL_Surface* rendered);

// How far below the top of a line's cell the glyphs of Latin text may ink:
// the cell height, or more where descenders reach below it.
int InkHeight(TTF_Font* font);

// Simulated bold, the classic way of making a regular face bold on screen:
// each glyph is drawn as its regular, non-antialiased bitmap and again one
// pixel to the right, and every advance is one pixel wider. Outline
// emboldening, by contrast, runs the letters together at 12 pixels.
Ink SimulatedBoldInk(TTF_Font* font, std::u32string_view text);
// The width of that ink, found from the glyph metrics without rendering.
int SimulatedBoldWidth(TTF_Font* font, std::u32string_view text);

}  // namespace platform

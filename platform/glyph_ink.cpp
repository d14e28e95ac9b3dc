#include "platform/glyph_ink.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr int kBoldOffset = 1;  // the second drawing, and the wider advance

// Where one glyph's box lies, relative to the pen at the start of the line.
struct GlyphBox {
  char32_t code = 0;
  int left = 0;   // the box's left edge, where the glyph's bitmap starts
  int right = 0;  // one past the box's right edge, the bold copy included
  int top = 0;    // the bitmap's top row; above 0 when the glyph rises above the ascent
};

struct BoldLayout {
  std::vector<GlyphBox> glyphs;
  int left = 0, right = 0;  // the line's horizontal extent
};

// The glyphs a line of `text` is made of, each advance one pixel wider.
// The boxes follow SDL_ttf's own sizing of a one-glyph render: from the
// left bearing (or the pen, when that lies further left) to the advance (or
// the ink, when that reaches further right).
BoldLayout LayOut(TTF_Font* font, std::u32string_view text) {
  BoldLayout layout;
  const int ascent = TTF_FontAscent(font);
  int pen = 0;
  for (char32_t code : text) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
    const GlyphBox box{code, pen + std::min(minX, 0), pen + std::max(advance, maxX) + kBoldOffset,
                       std::min(0, ascent - maxY)};
    layout.glyphs.push_back(box);
    layout.left = std::min(layout.left, box.left);
    pen += advance + kBoldOffset;
    layout.right = std::max({layout.right, box.right, pen});
  }
  return layout;
}

// ORs `glyph` into `ink` at (x, y), clipped to the ink.
void Stamp(Ink& ink, const Ink& glyph, int x, int y) {
  for (int row = 0; row < glyph.height; ++row) {
    const int inkRow = y + row;
    if (inkRow < 0 || inkRow >= ink.height) continue;
    for (int col = 0; col < glyph.width; ++col) {
      const int inkCol = x + col;
      if (inkCol < 0 || inkCol >= ink.width) continue;
      if (glyph.on[static_cast<std::size_t>(row) * glyph.width + col] != 0)
        ink.on[static_cast<std::size_t>(inkRow) * ink.width + inkCol] = 1;
    }
  }
}

}  // namespace

Ink InkOf(SDL_Surface* rendered) {
  Ink ink;
  if (rendered == nullptr) return ink;
  ink.width = rendered->w;
  ink.height = rendered->h;
  ink.on.resize(static_cast<std::size_t>(rendered->w) * rendered->h);
  SDL_LockSurface(rendered);
  for (int row = 0; row < rendered->h; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(rendered->pixels) + row * rendered->pitch;
    std::transform(src, src + rendered->w, ink.on.begin() + static_cast<std::ptrdiff_t>(row) * rendered->w,
                   [](std::uint8_t index) { return index != 0 ? 1 : 0; });
  }
  SDL_UnlockSurface(rendered);
  return ink;
}

int InkHeight(TTF_Font* font) {
  constexpr char32_t kLatinEnd = 0x100;  // ASCII and Latin-1: what a name is typed in
  const int ascent = TTF_FontAscent(font);
  int height = TTF_FontHeight(font);
  for (char32_t code = U' '; code < kLatinEnd; ++code) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
      height = std::max(height, ascent - minY);
  }
  return height;
}

int SimulatedBoldWidth(TTF_Font* font, std::u32string_view text) {
  const BoldLayout layout = LayOut(font, text);
  return layout.right - layout.left;
}

Ink SimulatedBoldInk(TTF_Font* font, std::u32string_view text) {
  const BoldLayout layout = LayOut(font, text);
  std::vector<Ink> glyphs;
  int top = 0, bottom = TTF_FontHeight(font);
  for (const GlyphBox& box : layout.glyphs) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Solid(font, box.code, SDL_Color{255, 255, 255, 255});
    glyphs.push_back(InkOf(rendered));
    SDL_FreeSurface(rendered);
    top = std::min(top, box.top);
    bottom = std::max(bottom, box.top + glyphs.back().height);
  }
  Ink ink;
  ink.width = layout.right - layout.left;
  ink.height = bottom - top;
  ink.on.assign(static_cast<std::size_t>(ink.width) * ink.height, 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphBox& box = layout.glyphs[i];
    for (int offset : {0, kBoldOffset}) Stamp(ink, glyphs[i], box.left - layout.left + offset, box.top - top);
  }
  return ink;
}

}  // namespace platform

#pragma once
// The sprite strip and its mask: each block is drawn with two transfers,
// AND with the mask, then XOR with the keyed strip.

#include "platform/surface.h"

namespace ui {

inline constexpr platform::Rgb KeyColour{255, 0, 255};
inline constexpr int SpriteSize = 16;
inline constexpr int GarbageSprite = 4;

struct SpriteStrips {
  platform::Surface komasrc;  // the strip; after the masks are built, keyed (see-through pixels black)
  platform::Surface km;       // the mask: white where see-through, black where opaque
};

// Turns the loaded strip into the keyed strip and builds its mask.
void BuildSpriteMasks(SpriteStrips& strips);

// Draws strip cell `cell` at (x, y) with the background showing through.
void DrawSprite(platform::Surface& target, int x, int y, int cell, const SpriteStrips& strips);

// Copies strip cell `cell` plainly: black where the key colour was.
void CopySprite(platform::Surface& target, int cell, const SpriteStrips& strips);

}  // namespace ui

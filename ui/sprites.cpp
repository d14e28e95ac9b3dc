#include "ui/sprites.h"

namespace ui {

using platform::Rect;
using platform::Rgb;

void BuildSpriteMasks(SpriteStrips& strips) {
  platform::Surface& strip = strips.komasrc;
  strips.km = platform::Surface(strip.width(), strip.height());
  strips.km.transfer(0, 0, strip, Rect{0, 0, strip.width(), strip.height()});
  for (int y = 0; y < strip.height(); ++y) {
    for (int x = 0; x < strip.width(); ++x) {
      const bool seeThrough = strip.pixel(x, y) == KeyColour;
      strips.km.setPixel(x, y, seeThrough ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
      if (seeThrough) strip.setPixel(x, y, Rgb{0, 0, 0});
    }
  }
}

void DrawSprite(platform::Surface& target, int x, int y, int cell, const SpriteStrips& strips) {
  // AND with the mask turns the opaque pixels black, XOR then gives them
  // the sprite's colour; see-through pixels come through both unchanged.
  target.maskedTransfer(x, y, strips.km, strips.komasrc, Rect{cell * SpriteSize, 0, SpriteSize, SpriteSize});
}

void CopySprite(platform::Surface& target, int cell, const SpriteStrips& strips) {
  target.transfer(0, 0, strips.komasrc, Rect{cell * SpriteSize, 0, SpriteSize, SpriteSize});
}

}  // namespace ui

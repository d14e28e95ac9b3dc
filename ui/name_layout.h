#pragma once
// Where everything sits on the name dialog, in pixels from its top-left
// corner, and the size of its text.

#include "platform/surface.h"

namespace ui::name_layout {

using platform::Rect;

inline constexpr int DialogWidth = 161;
inline constexpr int DialogHeight = 129;

inline constexpr Rect Image1{0, 0, DialogWidth, DialogHeight};  // the painted frame
inline constexpr Rect SpeedButton1{56, 88, 73, 25};             // "OK"
inline constexpr Rect Label1{24, 32, 105, 17};                  // the prompt
inline constexpr Rect Label2{8, 6, 145, 17};                    // the heading, on the title bar
inline constexpr Rect SpeedButton2{24, 88, 33, 25};             // the web page
inline constexpr Rect Edit1{24, 56, 105, 20};                   // the name

// The prompt, the name and "OK" are sized by character height, as the
// dialog's default font is; the heading has the main window's labels' font.
inline constexpr int CharacterHeight = 12;

}  // namespace ui::name_layout

#pragma once
// Where everything sits on the main window, in pixels from its top-left
// corner; the layout is never scaled.

#include "platform/surface.h"

namespace ui::layout {

using platform::Rect;

inline constexpr int WindowWidth = 120;
inline constexpr int WindowHeight = 267;
inline constexpr int LabelHeight = 12;  // every label's text cell

inline constexpr Rect Image1{0, 0, WindowWidth, WindowHeight};  // the painted frame
inline constexpr Rect SpeedButton6{100, 3, 16, 16};             // close button
inline constexpr Rect Label1{10, 3, 79, 16};                    // the title; dragging it moves the window
inline constexpr Rect Image2{6, 21, 108, 240};                  // the panel
inline constexpr Rect Board{12, 37, 96, 208};                   // `main`, the board view
// The score: its width follows its text, so only its right edge is fixed.
inline constexpr int LabelpRight = 109;
inline constexpr Rect Labelp{LabelpRight, 248, 0, LabelHeight};
inline constexpr Rect Next1{75, 21, 16, 16};
inline constexpr Rect Next2{92, 21, 16, 16};
inline constexpr Rect Image3{48, 25, 24, 11};  // "Next"
inline constexpr Rect PressEnter{10, 128, 99, 12};
inline constexpr Rect Labelhn{12, 104, 28, 137};
inline constexpr Rect Labelhs{44, 104, 65, 137};
inline constexpr Rect Label2{8, 72, 105, 12};  // "GAMEOVER"
inline constexpr Rect Deathbar{12, 26, 28, 9};

}  // namespace ui::layout

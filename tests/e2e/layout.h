#pragma once
// Where things are in the game's two windows, in window pixels.

#include "tests/e2e/x_display.h"

namespace e2e::layout {

inline constexpr int kMainWidth = 120;
inline constexpr int kMainHeight = 267;
inline constexpr int kDialogWidth = 161;
inline constexpr int kDialogHeight = 129;

inline constexpr Rect kTitle{10, 3, 79, 16};
inline constexpr Rect kCloseButton{100, 3, 16, 16};
inline constexpr Rect kGauge{12, 26, 28, 9};
inline constexpr Rect kNextCaption{48, 25, 24, 11};
inline constexpr Rect kNext1{75, 21, 16, 16};
inline constexpr Rect kNext2{92, 21, 16, 16};
inline constexpr Rect kBoard{12, 37, 96, 208};
inline constexpr Rect kPressEnter{10, 128, 99, 12};
inline constexpr Rect kGameOver{8, 72, 105, 12};
inline constexpr Rect kTableNames{12, 104, 28, 137};
inline constexpr Rect kTableScores{44, 104, 65, 137};
// The score grows leftwards from its right edge at 109; the widest score
// the tests can reach fits in this.
inline constexpr Rect kScore{40, 248, 69, 12};

inline constexpr Rect kDialogEdit{24, 56, 105, 20};

// The well: 6 columns, 13 rows of 16-pixel cells; the two seeded rows.
inline constexpr int kColumns = 6;
inline constexpr int kRows = 13;
inline constexpr int kCell = 16;
inline constexpr int kFirstSeededRow = 11;
inline constexpr int kColours = 4;

}  // namespace e2e::layout

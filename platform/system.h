#pragma once
// Small services of the desktop: a plain pause and an error message box.

#include <string>

namespace platform {

// Blocks the calling thread; no events are handled meanwhile.
void SleepMs(int milliseconds);

// A modal error box with one button; does nothing where no box can be
// shown (the caller also reports on standard error).
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace platform

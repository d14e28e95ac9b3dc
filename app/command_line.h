#pragma once
// The command line: `gloomtide [--scale N]`.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

inline constexpr const char* kUsage =
    "Usage: gloomtide [--scale N]  (N: the window's zoom, a whole number from 1 to 8)";

struct Options {
  std::optional<int> scale;  // --scale N (or --scale=N): the zoom for this run only
};

// The options, or one line naming what is wrong with them.
std::variant<Options, std::string> ParseCommandLine(const std::vector<std::string_view>& arguments);

}  // namespace app

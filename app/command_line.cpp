#include "app/command_line.h"

#include <charconv>

#include "platform/zoom.h"

namespace app {

namespace {

constexpr std::string_view kScale = "--scale";

std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text.front() == '-' || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  if (value < platform::kMinZoom || value > platform::kMaxZoom) return std::nullopt;
  return value;
}

}  // namespace

std::variant<Options, std::string> ParseCommandLine(const std::vector<std::string_view>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::optional<std::string_view> value;
    if (argument == kScale) {
      if (i + 1 == arguments.size()) return std::string(kScale) + " needs a value: a whole number from 1 to 8";
      value = arguments[++i];
    } else if (argument.starts_with(std::string(kScale) + "=")) {
      value = argument.substr(kScale.size() + 1);
    } else {
      return "unknown argument \"" + std::string(argument) + "\"";
    }
    options.scale = ParseScale(*value);
    if (!options.scale) {
      return std::string(kScale) + " \"" + std::string(*value) + "\" is not a whole number from 1 to 8";
    }
  }
  return options;
}

}  // namespace app

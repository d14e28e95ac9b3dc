// What the command line accepts, and the one line it gives for the rest.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct Case {
  std::vector<std::string_view> arguments;
  std::optional<int> scale;  // when accepted
  std::string error;         // when refused: a part of the message
};

TEST(CommandLine, Cases) {
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"--scale", "3"}, 3, ""},
      {{"--scale=8"}, 8, ""},
      {{"--scale", "1", "--scale", "2"}, 2, ""},
      {{"--scale", "0"}, std::nullopt, "--scale \"0\" is not a whole number from 1 to 8"},
      {{"--scale", "9"}, std::nullopt, "\"9\""},
      {{"--scale", "abc"}, std::nullopt, "\"abc\""},
      {{"--scale", "2.5"}, std::nullopt, "\"2.5\""},
      {{"--scale", "-2"}, std::nullopt, "\"-2\""},
      {{"--scale="}, std::nullopt, "\"\""},
      {{"--scale"}, std::nullopt, "--scale needs a value"},
      {{"--zoom", "2"}, std::nullopt, "unknown argument \"--zoom\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto parsed = ParseCommandLine(c.arguments);
    if (c.error.empty()) {
      ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
      EXPECT_EQ(std::get<Options>(parsed).scale, c.scale);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      const std::string& message = std::get<std::string>(parsed);
      EXPECT_NE(message.find(c.error), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << "more than one line";
    }
  }
}

}  // namespace
}  // namespace app

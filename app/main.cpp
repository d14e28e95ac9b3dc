// Program start: the main window, then the name dialog, then the event
// loop; when the loop ends, the close sequence and the end of the program.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "game/tick.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/termination.h"
#include "platform/video.h"
#include "ui/name.h"
#include "ui/u1.h"

namespace {

void Report(const std::string& message) {
  std::fprintf(stderr, "gloomtide: %s\n", message.c_str());
  platform::ShowErrorBox("gloomtide", message);
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = app::ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "gloomtide: %s\n%s\n", error->c_str(), app::kUsage);
    return 2;
  }
  const app::Options& options = std::get<app::Options>(parsed);
  // Before anything starts a thread: a termination signal is then a close
  // request like the close button's, and the close sequence saves.
  platform::BlockTerminationSignals();
  try {
    platform::Video video;
    platform::EndAtOnceWhenTheDisplayIsLost();
    platform::EventLoop loop(std::chrono::milliseconds(game::TickIntervalMs));
    ui::Tmainform mainform(loop, options.scale);
    ui::TNameform nameform(loop, mainform);
    mainform.SetNameDialog(nameform);
    // Asked to end with the name dialog up, the player's score goes into
    // the table under the name typed so far.
    loop.onQuit = [&] {
      nameform.ConfirmAsItStands();
      mainform.RequestClose();
    };
    const platform::TerminationWatcher signals;
    mainform.Show();
    loop.run();
    if (const auto failure = mainform.FormClose()) Report(*failure);
    return 0;
  } catch (const std::exception& error) {
    Report(error.what());
    return 1;
  }
}

// Program start: the command line, then the main window, the name dialog
// and the event loop; when the loop ends, the close sequence and the end
// of the program.

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "game/tick.h"
#include "platform/event_loop.h"
#include "platform/system.h"
#include "platform/termination.h"
#include "platform/video.h"
#include "scores/score_location.h"
#include "ui/name.h"
#include "ui/u1.h"

namespace {

// Exit codes besides 0: a failure of the game, and a bad command line.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

void Report(const std::string& message) {
  std::fprintf(stderr, "gloomtide: %s\n", message.c_str());
  platform::ShowErrorBox("gloomtide", message);
}

// Prints what --help or --version asked for; a failed write (a closed pipe,
// a full disk) is an error, not a silent success.
int Print(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("gloomtide: cannot write to standard output");
    return kFailed;
  }
  return 0;
}

int Play(const scores::ScoreLocation& scoreFile, std::optional<int> scale) {
  // Before anything starts a thread: a termination signal is then a close
  // request like the close button's, and the close sequence saves.
  platform::BlockTerminationSignals();
  try {
    platform::Video video;
    platform::EndAtOnceWhenTheDisplayIsLost();
    platform::EventLoop loop(std::chrono::milliseconds(game::TickIntervalMs));
    ui::Tmainform mainform(loop, scoreFile, scale);
    ui::NameformOnDemand nameform(loop, mainform);
    mainform.SetNameDialog(nameform);
    // Asked to end with the name dialog up, the player's score goes into
    // the table under the name typed so far.
    loop.onQuit = [&] {
      nameform.ConfirmAsItStands();
      mainform.RequestClose();
    };
    const platform::TerminationWatcher signals;
    mainform.Show();
    // What the first frame need not wait for.
    loop.afterFirstFrame([&mainform] { mainform.StartControllers(); });
    loop.run();
    if (const auto failure = mainform.FormClose()) Report(*failure);
    return 0;
  } catch (const platform::NoDisplay& error) {
    // Nowhere to show a message box either.
    std::fprintf(stderr, "gloomtide: %s\n", error.what());
    return kFailed;
  } catch (const std::exception& error) {
    Report(error.what());
    return kFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments = app::Arguments(argc, argv);
  const app::CommandLine line = app::ParseCommandLine(arguments);
  const scores::ScoreLocation scoreFile = scores::FindScoreLocation();
  switch (line.action) {
    case app::Action::Help: return Print(app::UsageText(scoreFile));
    case app::Action::Version: return Print(app::VersionText());
    case app::Action::UsageError:
      std::fprintf(stderr, "gloomtide: %s\n\n%s", line.problem.c_str(), app::UsageText(scoreFile).c_str());
      return kBadUsage;
    case app::Action::Play: break;
  }
  return Play(scoreFile, line.scale);
}

#pragma once
// Ways through a game that several tests take, played with real keys.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tests/e2e/game_session.h"
#include "tests/e2e/x_display.h"

namespace e2e {

// The names of everything in a directory.
std::set<std::string> FilesIn(const std::filesystem::path& directory);

// Starts play with Enter; whether the first pair is then seen falling.
bool StartPlay(GameSession& game);

// Types `name` into the dialog as it opens (its text selected, so the
// first letter replaces it), a letter at a time, each once the box shows
// the one before; whether the box took every letter.
bool TypeName(GameSession& game, XDisplay& display, const TopWindow& dialog, const std::string& name);

// Types `name` into the dialog and confirms it with Enter; whether the
// dialog then went away.
//
// (GameSession::playUntilNameDialog brings the dialog up.)
bool ConfirmName(GameSession& game, const TopWindow& dialog, const std::string& name);

// A game whose first pair has just cleared a group, so that it is now in
// one of the pauses between the steps of the clear. The seeded rows are
// random, so this starts games until one seeds a block to clear. Nothing
// when none did, or on a failure (reported).
std::unique_ptr<GameSession> GameInAClearPause(XDisplay& display);

}  // namespace e2e

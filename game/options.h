// The game's command-line options for trying levels, recording sessions and playing them back.
#pragma once

#include <string>
#include <vector>

namespace game {

/// What the command line asked for.
struct GameOptions {
    std::string level;  // --level PATH: start this level directly, skipping the menu the first time
    std::string record; // --record FILE: record the session (needs --level) into a replay file
    std::string replay; // --replay FILE: play a recorded session back
    std::string error;  // why the command line was refused; empty when it was accepted
};

/// Reads the arguments after the program name; an unknown option, a missing value or a combination that
/// makes no sense sets `error`.
GameOptions parseGameOptions(const std::vector<std::string>& args);

/// The usage line printed with an error.
inline constexpr const char* gameUsage = "usage: game [--level PATH [--record FILE]] | [--replay FILE]";

} // namespace game

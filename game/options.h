// The game's command-line options for trying levels.
#pragma once

#include <string>
#include <vector>

namespace game {

/// What the command line asked for.
struct GameOptions {
    std::string level; // --level PATH: start this level directly, skipping the menu the first time
    std::string error; // why the command line was refused; empty when it was accepted
};

/// Reads the arguments after the program name; an unknown option or a missing value sets `error`.
GameOptions parseGameOptions(const std::vector<std::string>& args);

/// The usage line printed with an error.
inline constexpr const char* gameUsage = "usage: game [--level PATH]";

} // namespace game

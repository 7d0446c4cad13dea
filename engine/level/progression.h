// The current level file and level.ini, which remembers it between runs.
#pragma once

#include <string>
#include <string_view>

namespace level {

/// The folder levels live in, in the game's path form.
inline constexpr std::string_view levelsFolder = "levels\\";

/// Reads level.ini: the last line named exactly "Level" gives the current level. False if unreadable.
bool readLevelIni(std::string_view gamePath, std::string& currentLevel);

/// Writes level.ini as the single line Level(<current level>) without a line end; false on failure.
bool writeLevelIni(std::string_view gamePath, const std::string& currentLevel);

} // namespace level

// The current level file, level.ini which remembers it between runs, and the level changes scripts ask for.
#pragma once

#include <string>
#include <string_view>

namespace level {

/// The folder levels live in, in the game's path form.
inline constexpr std::string_view levelsFolder = "levels\\";

/// Reads level.ini: the last line named exactly "Level" gives the current level. False if unreadable.
bool readLevelIni(std::string_view gamePath, std::string& currentLevel);

/// Writes level.ini as the single line Level(<current level>) without a line end, through a temporary
/// file renamed into place; false on failure (the old file is then untouched).
bool writeLevelIni(std::string_view gamePath, const std::string& currentLevel);

/// The level startnextworld looks for after `currentLevel`: everything up to and including the first "_",
/// then the 16-bit number between it and ".lvl" plus one, then ".lvl" (levels\world_9.lvl gives
/// levels\world_10.lvl; a name without "_" gives "1.lvl").
std::string nextWorldPath(const std::string& currentLevel);

/// The level changes a level script (and the players' Space and Return keys) can ask for. The program
/// implements them, since a load must also find the players; the script calls them through this interface.
class Progression {
  public:
    virtual ~Progression() = default;
    /// loadworld(name): loads levels\<name> if it can be opened, else the red message
    /// "<path> not loaded..."; true when a level was loaded.
    virtual bool loadworld(const std::string& name) = 0;
    /// startnextworld(): loads nextWorldPath(current level) if it can be opened, else the red message
    /// "<next> not loaded."; true when a level was loaded.
    virtual bool startnextworld() = 0;
    /// restartlevel(): loads the current level again if it can be opened; true when it was loaded.
    virtual bool restartlevel() = 0;
    /// savemomentanlevel(): writes level.ini with the current level.
    virtual void savemomentanlevel() = 0;
};

} // namespace level

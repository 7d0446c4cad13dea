// Loading another level from a script or a key: the reader, then both players, or the end of the program.
#include "engine/progression.h"

#include <cstdlib>

#include "engine/gui/tips_and_messages.h"
#include "engine/level/level_reader.h"
#include "engine/players/find_player.h"
#include "platform/files.h"

namespace {
// Changes levels: the three loading calls check that the level file can be read, load it, find
// both players and then record which call did so. An unreadable file is caught before currentLevel
// or the world changes. Past that check, a level lacking a player ends the program. currentLevel
// ties the calls together: a restart reloads it, the next level is derived from it, and saving
// passes it on.
constexpr uint8_t red[3] = {255, 0, 0};
}

void EngineProgression::fail(const std::string& text) {
    engine_.platform.messageBox("Error", text);
    engine_.platform.exit(0);
    std::abort(); // the platform's exit never returns; the compiler cannot see that through the virtual call
}

// The load comes first because findPlayer searches the world's entity and constraint tables. Since
// fail() does not return, playersFound rises only for a player actually found.
void EngineProgression::loadAndFindPlayers(const std::string& path) {
    level::LevelContext context = levelContext(engine_, host_);
    level::LoadLevel(context, path);
    if (!players::findPlayer(engine_.world, engine_.players[0], "player")) fail("no player found !");
    ++engine_.playersFound;
    if (!players::findPlayer(engine_.world, engine_.players[1], "player2")) fail("no player2 found !");
    ++engine_.playersFound;
}

bool EngineProgression::loadworld(const std::string& name) {
    const std::string path = std::string(level::levelsFolder) + name;
    if (!platform::canRead(path)) {
        gui::addMessage(engine_.gui, path + " not loaded...", EngineLevelHost::reportLife, red[0], red[1],
                        red[2]);
        return false;
    }
    engine_.currentLevel = path;
    loadAndFindPlayers(path);
    // Recorded after the load, so a load that ended in fail() is never counted.
    lastLoad_ = "loadworld";
    ++loads_;
    return true;
}

bool EngineProgression::startnextworld() {
    // Derived from currentLevel, which stays put on failure, so a repeated call tries the same
    // file again.
    const std::string next = level::nextWorldPath(engine_.currentLevel);
    if (!platform::canRead(next)) {
        gui::addMessage(engine_.gui, next + " not loaded.", EngineLevelHost::reportLife, red[0], red[1],
                        red[2]);
        return false;
    }
    engine_.currentLevel = next;
    loadAndFindPlayers(next);
    lastLoad_ = "startnextworld";
    ++loads_;
    return true;
}

bool EngineProgression::restartlevel() {
    // Unlike the other two loads, this one posts no message; only the false result tells the
    // caller.
    if (!platform::canRead(engine_.currentLevel)) return false;
    loadAndFindPlayers(engine_.currentLevel);
    lastLoad_ = "restartlevel";
    ++loads_;
    return true;
}

void EngineProgression::savemomentanlevel() {
    if (!level::writeLevelIni(levelIni_, engine_.currentLevel)) fail("error in the level.ini !");
}

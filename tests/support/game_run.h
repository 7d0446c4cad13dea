// A game on the headless platform in a scratch run folder, driven frame by frame with scripted mouse and
// keys.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/records.h"
#include "game/app.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/scratch_folder.h"

namespace testing_support {

/// settings.ini, level.ini and keys.ini as a game run starts with them.
inline constexpr const char* defaultSettings = "Windowed(1)\r\nScreenSolution(1280,1024)\r\n";
inline constexpr const char* defaultLevelIni = "Level(levels\\new.lvl)";
inline constexpr const char* defaultKeys = "jump(200)\r\n";

/// A run folder with the default files, a headless machine and a game on it.
struct GameRun {
    explicit GameRun(platform::HeadlessOptions options = {}, bool writeFiles = true);

    /// Runs start() (the first time) and then up to `frames` frames; the exit code if the program ended.
    std::optional<int> run(int frames);
    /// The number of the frame the next app frame samples its input in.
    int now() const { return platform.sampledFrames(); }
    /// A left click at the screen point: pressed in `frame`, held in the next, released in the one after,
    /// so the menu sees it in frame + 3.
    void click(int x, int y, int frame);
    /// Two short presses at the screen point in frames `frame` and `frame` + 2 (a double press).
    void doubleClick(int x, int y, int frame);
    /// Where the mean of the entity's particles is on the screen now.
    std::pair<int, int> onScreen(const physics::Entity& entity);
    /// The first entity of that type in the world.
    physics::Entity* entityOfType(const std::string& type);

    ScratchFolder folder;
    platform::HeadlessPlatform platform;
    std::unique_ptr<game::App> app;
    bool started = false;
};

/// Copies the shipped levels and the default .ini files of the source tree into the folder, as the build
/// assembles a run folder.
void copyShippedFiles(const ScratchFolder& folder);

/// Writes levels\<name> (sub-folders made as needed) holding player 1, player 2 or both.
void writePlayersLevel(const ScratchFolder& folder, const std::string& name, bool player1, bool player2);

} // namespace testing_support

// A game on the headless platform for app tests: the run folder, frames, clicks and test levels.
#include "tests/support/game_run.h"

#include <filesystem>

#include "engine/core/numbers.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_writer.h"
#include "engine/render/camera.h"
#include "platform/files.h"
#include "tests/support/test_level_host.h"

namespace testing_support {

// The default files are written before the app is made, so they are in place for whatever it
// reads. With writeFiles false the folder gets no files here and the caller fills it, for example
// with copyShippedFiles.
GameRun::GameRun(platform::HeadlessOptions options, bool writeFiles) : platform(std::move(options)) {
    if (writeFiles) {
        folder.write("settings.ini", defaultSettings);
        folder.write("level.ini", defaultLevelIni);
        folder.write("keys.ini", defaultKeys);
    }
    app = std::make_unique<game::App>(platform, 7);
}

void copyShippedFiles(const ScratchFolder& folder) {
    const std::filesystem::path source = SOFTBOUND_SOURCE_DIR;
    std::filesystem::copy(source / "levels", folder.path() / "levels",
                          std::filesystem::copy_options::recursive);
    // copy_file without options fails with an exception if the target exists, so the folder must
    // not already hold the three default files that GameRun writes when writeFiles is true.
    for (const char* file : {"settings.ini", "keys.ini", "level.ini"})
        std::filesystem::copy_file(source / "data" / file, folder.path() / file);
}

std::optional<int> GameRun::run(int frames) {
    try {
        if (!started) {
            // Set before start(), so that a start() that ends by ExitRequested is not repeated by
            // a later run(). run(0) on a new game runs start() and no frame.
            started = true;
            app->start();
        }
        for (int i = 0; i < frames; ++i) app->frame();
    } catch (const platform::ExitRequested& exit) {
        return exit.code;
    }
    return std::nullopt;
}

// This only scripts the input, and nothing happens until run() reaches those frames. Frame numbers
// count from the start of the game, so callers add to now(): with now() at 10 the press is in
// frame 10 and the release in frame 12.
void GameRun::click(int x, int y, int frame) {
    platform.script(frame).mouse(x, y).press(platform::MouseLeft);
    platform.script(frame + 2).release(platform::MouseLeft);
}

void GameRun::doubleClick(int x, int y, int frame) {
    platform.script(frame).mouse(x, y).press(platform::MouseLeft);
    platform.script(frame + 1).release(platform::MouseLeft);
    platform.script(frame + 2).press(platform::MouseLeft);
    platform.script(frame + 3).release(platform::MouseLeft);
}

std::pair<int, int> GameRun::onScreen(const physics::Entity& entity) {
    const render::Camera& camera = app->engine().camera;
    // The mean of the particles, which is the centre once the world has been stepped.
    core::Vec2 mean{0, 0};
    for (const physics::Particle* particle : entity.particles) mean += particle->p;
    // An entity without particles keeps the mean (0, 0), which avoids a division by zero and gives
    // the screen position of the world's origin.
    if (!entity.particles.empty()) mean = mean / double(entity.particles.size());
    const core::Vec2 p =
        render::toScreen(camera, core::roundToInt(camera.x), core::roundToInt(camera.y), mean);
    return {core::roundToInt(p.x), core::roundToInt(p.y)};
}

physics::Entity* GameRun::entityOfType(const std::string& type) {
    physics::World& world = app->engine().world;
    // Entity 0 is the world entity, so the search starts at 1, and entityCount is itself the last
    // index looked at.
    for (int32_t i = 1; i <= world.entityCount; ++i)
        if (world.entities[i].type == type) return &world.entities[i];
    return nullptr;
}

void writePlayersLevel(const ScratchFolder& folder, const std::string& name, bool player1, bool player2) {
    TestLevel level;
    if (player1) level::CreatePlayer(level.world, level.random, 100, 100);
    if (player2) level::CreatePlayer2(level.world, level.random, 300, 100);
    // The name may contain sub-folders, so the parent of the whole path is created before the
    // level is saved.
    std::filesystem::create_directories(
        (folder.path() / "levels" / platform::nativePath(name)).parent_path());
    level::SaveLevel(level.world, level.objects, level.script, level.host, "levels\\" + name);
}

} // namespace testing_support

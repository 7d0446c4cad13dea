// The game driven headless, frame by frame: start-up, its failures, the loops and the camera.
#include "game/app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_writer.h"
#include "engine/render/weather.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_level_host.h"

namespace {

using platform::HeadlessOptions;
using platform::HeadlessPlatform;

// Windowed stands first here, while the game writes ScreenSolution first, so a rewritten file can
// be told from an untouched one.
constexpr const char* defaultSettings = "Windowed(1)\r\nScreenSolution(1280,1024)\r\n";
constexpr const char* defaultLevelIni = "Level(levels\\new.lvl)";

// A run folder with the default files, a headless machine and a game on it.
struct GameRun {
    // Creates the game without starting it, so a test can still replace a file or script input
    // before the first run(). With writeFiles false the folder stays empty and the test chooses
    // which files exist.
    explicit GameRun(HeadlessOptions options = {}, bool writeFiles = true) : platform(options) {
        if (writeFiles) {
            folder.write("settings.ini", defaultSettings);
            folder.write("level.ini", defaultLevelIni);
            folder.write("keys.ini", "jump(200)\r\n");
        }
        app = std::make_unique<game::App>(platform, 7);
    }

    // Runs start() and then up to `frames` frames; the exit code if the program ended.
    std::optional<int> run(int frames) {
        // The program ends by throwing ExitRequested, from start() or from any frame; catching it
        // here turns the end into a value the test can compare.
        try {
            if (!started) {
                // Set before start() is called, so a start that throws is not repeated by a later
                // run(). Further calls just go on with the next frames.
                started = true;
                app->start();
            }
            for (int i = 0; i < frames; ++i) app->frame();
        } catch (const platform::ExitRequested& exit) {
            return exit.code;
        }
        return std::nullopt;
    }

    // Members are built in this order and destroyed in reverse: the files are there before the
    // game is created, and the game goes before the platform it runs on.
    testing_support::ScratchFolder folder;
    HeadlessPlatform platform;
    std::unique_ptr<game::App> app;
    bool started = false;
};

TEST(GameStart, EscapeInTheMenuEndsWithCodeZeroAndSettingsRewritten) {
    GameRun game;
    // Scripted frames count from 0, so a tap in frame 3 ends the program in its fourth sampled
    // frame.
    game.platform.tap(platform::key::Escape, 3);
    EXPECT_EQ(game.run(100), 0);
    EXPECT_EQ(game.platform.sampledFrames(), 4);
    EXPECT_TRUE(game.platform.messages().empty());
    // The settings come back in the game's own order, followed by the list of screen modes the
    // platform offers.
    EXPECT_EQ(game.folder.read("settings.ini"),
              "ScreenSolution(1280,1024)\r\nWindowed(1)\r\n\r\nScreenModes:\r\n"
              "640x480x32@60\r\n800x600x32@60\r\n1024x768x32@60\r\n"
              "1280x1024x32@60\r\n");
    ASSERT_TRUE(game.platform.openedScreen().has_value());
    EXPECT_TRUE(game.platform.openedScreen()->windowed);
    EXPECT_EQ(game.platform.openedScreen()->title, "Bad Solution Window");
    EXPECT_EQ(game.app->engine().bindings.code("jump"), 200);
    EXPECT_EQ(game.app->engine().currentLevel, "levels\\new.lvl");
}

// Each failure must show exactly one message and end before a single frame is sampled. The exit
// code is 0 even so, which means the message is the sole sign of what went wrong.
TEST(GameStart, FailuresShowTheirMessageAndEndWithCodeZero) {
    struct Case {
        const char* name;
        HeadlessOptions options;
        const char* settings; // nullptr: file missing
        const char* levelIni; // nullptr: file missing
        const char* message;
    };
    HeadlessOptions noSprites, noScreen;
    noSprites.initSpritesSucceeds = false;
    noScreen.openScreenSucceeds = false;
    const Case cases[] = {
        {"sprites", noSprites, defaultSettings, defaultLevelIni, "command error : InitSprite() !"},
        {"settings missing", {}, nullptr, defaultLevelIni, "error in the settings.ini !"},
        {"level.ini missing", {}, defaultSettings, nullptr, "error in the level.ini !"},
        {"window", noScreen, defaultSettings, defaultLevelIni, "could not open windowed screen!"},
        {"full screen", noScreen, "ScreenSolution(800,600)\r\nWindowed(0)", defaultLevelIni,
         "could not open screen ! (800x600)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder and adds just the files the case names. keys.ini is missing
        // in all cases, and the message must still be the case's own.
        GameRun game(c.options, false);
        if (c.settings) game.folder.write("settings.ini", c.settings);
        if (c.levelIni) game.folder.write("level.ini", c.levelIni);
        EXPECT_EQ(game.run(5), 0);
        ASSERT_EQ(game.platform.messages().size(), 1u);
        EXPECT_EQ(game.platform.messages()[0].title, "Error");
        EXPECT_EQ(game.platform.messages()[0].text, c.message);
        EXPECT_EQ(game.platform.sampledFrames(), 0);
    }
}

TEST(GameStart, UnknownResolutionOpensTheLargestMode) {
    GameRun game;
    // 1000 x 700 is not among the offered modes, so the largest, 1280 x 1024, is taken. Replacing
    // the file works because the game has not started yet.
    game.folder.write("settings.ini", "ScreenSolution(1000,700)\r\nWindowed(2)\r\n");
    EXPECT_EQ(game.run(1), std::nullopt);
    ASSERT_TRUE(game.platform.openedScreen().has_value());
    EXPECT_FALSE(game.platform.openedScreen()->windowed); // Windowed(2) means full screen
    EXPECT_EQ(game.platform.openedScreen()->width, 1280);
    EXPECT_EQ(game.platform.openedScreen()->height, 1024);
    // 38 characters cover the first line with its line end (27) and "Windowed(2)" (11). The size
    // is corrected in the file, but the 2 is kept as it was and not turned into 0.
    EXPECT_EQ(game.folder.read("settings.ini").substr(0, 38), "ScreenSolution(1280,1024)\r\nWindowed(2)");
}

TEST(GameLoop, WindowCloseEndsAWindowedGameOnly) {
    GameRun windowed;
    // Closing in frame 2 ends the run after three sampled frames, 0 to 2.
    windowed.platform.script(2).close();
    EXPECT_EQ(windowed.run(10), 0);
    EXPECT_EQ(windowed.platform.sampledFrames(), 3);

    GameRun fullScreen;
    fullScreen.folder.write("settings.ini", "ScreenSolution(1024,768)\r\nWindowed(0)\r\n");
    fullScreen.platform.script(2).close();
    // In full screen the same close request is ignored and all ten frames run.
    EXPECT_EQ(fullScreen.run(10), std::nullopt);
}

TEST(GameLoop, InactiveScreenDrawsNothingAndSleeps) {
    GameRun game;
    ASSERT_EQ(game.run(2), std::nullopt);
    // Taken after two normal frames, so the comparisons below measure just the inactive stretch.
    const int flips = game.platform.frameCount();
    const uint32_t ticks = game.platform.ticks();
    game.platform.setScreenActive(false);
    ASSERT_EQ(game.run(5), std::nullopt);
    EXPECT_EQ(game.platform.frameCount(), flips);
    // Each inactive frame sleeps 20 ms, 100 ms for the five. Nothing is flipped, so the clock gets
    // none of its usual 16 ms steps.
    EXPECT_EQ(game.platform.ticks(), ticks + 5 * 20);
    EXPECT_FALSE(game.platform.mouseCaptured());
    game.platform.setScreenActive(true);
    ASSERT_EQ(game.run(1), std::nullopt);
    EXPECT_EQ(game.platform.frameCount(), flips + 1);
    EXPECT_TRUE(game.platform.mouseCaptured());
}

TEST(GameLoop, FrameCounterTurnsFramesIntoFps) {
    GameRun game;
    // The simulated clock moves 16 ms per flip: frame 64 is counted at 1008 ms, past the second.
    ASSERT_EQ(game.run(63), std::nullopt);
    // Frame 63 is counted at 62 * 16 = 992 ms, still within the first second, so no rate is known
    // yet.
    EXPECT_EQ(game.app->frameCounter().fps, 0);
    ASSERT_EQ(game.run(1), std::nullopt);
    EXPECT_EQ(game.app->frameCounter().fps, 64);
    // The count starts again once the rate has been taken.
    EXPECT_EQ(game.app->frameCounter().frames, 0);
}

TEST(MenuWorld, WallsLieAlongTheScreenEdgesAndTheMouseDragsTheNearestParticle) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    physics::World& world = game.app->engine().world;
    ASSERT_EQ(world.halfSpaces.size(), 4u);
    EXPECT_FLOAT_EQ(world.airFriction, 0.01f);
    // With a 1280-wide screen the view is the world rectangle (0, 0)-(1280, 1024).
    const physics::HalfSpace& top = world.halfSpaces.front();
    // The four walls are kept in order, top first and right last. Their normals point into the
    // room: down from the top wall, left from the right one.
    const physics::HalfSpace& right = world.halfSpaces.back();
    EXPECT_EQ(top.p.x, 0);
    EXPECT_EQ(top.n.y, 1);
    EXPECT_EQ(right.p.x, 1280);
    EXPECT_EQ(right.p.y, 1024);
    EXPECT_EQ(right.n.x, -1);

    // An immovable pin in the empty top-right corner of the room, away from every menu body.
    physics::Entity* pin = physics::addEntity(world, 0, 0);
    physics::Particle* near = physics::addParticle(world, pin, 1180, 60);
    game.platform.script(1).mouse(1240, 60);
    // Script numbers are absolute. Frame 0 has already run, so the three frames below are 1 to 3;
    // the button is never released and stays down for both pulls.
    game.platform.script(2).press(platform::MouseRight);
    ASSERT_EQ(game.run(3), std::nullopt);
    // Frame 1 picks the particle, frames 2 and 3 pull it 5 units each towards the mouse.
    EXPECT_DOUBLE_EQ(near->p.x, 1190);
    EXPECT_DOUBLE_EQ(near->p.y, 60);
}

// In camera mode 3 the view follows the point midway between the players and zooms out with their
// distance. The larger of that zoom and the user's own holds, as the two cases show.
TEST(CameraFollow, BothPlayersFarApartZoomOut) {
    platform::HeadlessPlatform machine;
    Engine engine(machine);
    engine.camera.width = 1280;
    engine.camera.height = 1024;
    physics::Entity* one = physics::addEntity(engine.world, 1, 1);
    physics::Entity* two = physics::addEntity(engine.world, 1, 1);
    one->centre = {0, 0};
    two->centre = {2000, 0};
    // Players refer to their bodies by index in the world, counted from 1.
    engine.players[0].entity = 1;
    engine.players[1].entity = 2;

    // At a distance of 2000 the automatic zoom is 1 - 0.4608 = 0.5392. It wins over a user zoom of
    // 0 but loses to 0.7.
    const struct {
        double userZoom;
        double zoom;
    } cases[] = {{0, 1 - 921.6 / 2000}, {0.7, 0.7}};
    for (const auto& c : cases) {
        engine.camera.userZoom = c.userZoom;
        engine.cameraMode = 3;
        game::followCamera(engine);
        EXPECT_NEAR(engine.camera.zoom, c.zoom, 1e-12);
    }
    EXPECT_NEAR(1 - 921.6 / 2000, 0.5392, 1e-12);

    // Close together the user zoom holds, and the camera moves a twentieth of the way each frame.
    two->centre = {100, 0};
    engine.camera = {0, 0, 0, 0.25, 1280, 1024};
    // At a distance of 100 the formula gives 1 - 9.216, below zero, so 0.25 stands.
    game::followCamera(engine);
    EXPECT_EQ(engine.camera.zoom, 0.25);
    // The middle between 0 and 100 is 50, and half the screen width is taken off because the
    // camera's position is the view's corner: a target of -590, of which one step covers -29.5.
    EXPECT_DOUBLE_EQ(engine.camera.x, (50 - 640) / 20.0);
    EXPECT_DOUBLE_EQ(engine.camera.y, -512 / 20.0);

    // Back to the origin, since the last call moved the camera. Mode 2 follows the second player
    // alone: (100 - 640) / 20 = -27.
    engine.camera = {0, 0, 0, 0, 1280, 1024};
    engine.cameraMode = 2;
    game::followCamera(engine);
    EXPECT_DOUBLE_EQ(engine.camera.x, (100 - 640) / 20.0);
}

TEST(CameraFollow, ShakeStaysWithinHalfTheAmount) {
    platform::HeadlessPlatform machine;
    Engine engine(machine);
    physics::addEntity(engine.world, 1, 1);
    engine.players[0].entity = 1;
    engine.effects.shake = 20;
    // Every call leaves the camera displaced, so it is put back each time. A shake of 20 may move
    // it by 10 to either side on each axis.
    for (int i = 0; i < 200; ++i) {
        engine.camera.x = -640; // at the target, so only the shake moves it
        engine.camera.y = -512;
        game::followCamera(engine);
        EXPECT_LE(std::abs(engine.camera.x + 640), 10);
        EXPECT_LE(std::abs(engine.camera.y + 512), 10);
    }
}

// Writes levels/<name> holding player 1, player 2 or both, and any extra lines after it; with `water` a
// pool's surface runs at y = 400.
void writeLevel(const testing_support::ScratchFolder& folder, const std::string& name, bool player1,
                bool player2, const std::string& extra = "", bool water = false) {
    // The level is built in a world of its own and saved with the real writer, so the game under
    // test meets it just as a file.
    testing_support::TestLevel level;
    if (water) {
        physics::addHalfSpace(level.world, 0, 600, 1, 0);
        if (physics::WaterSpace* pool = physics::addWaterSpace(level.world, 0, 400, 1, 0, 0.05f))
            pool->type = "blue";
    }
    if (player1) level::CreatePlayer(level.world, level.random, 100, 100);
    if (player2) level::CreatePlayer2(level.world, level.random, 300, 100);
    // The scratch folder has no levels folder at first, and the save needs one.
    std::filesystem::create_directories(folder.path() / "levels");
    // A failed assertion here leaves this helper, not the test that called it.
    ASSERT_TRUE(level::SaveLevel(level.world, level.objects, level.script, level.host, "levels\\" + name));
    // Extra lines go in by writing the whole file again with them at the end, for content the
    // level writer was not asked to produce.
    if (!extra.empty()) folder.write("levels/" + name, folder.read("levels/" + name) + extra);
}

TEST(LevelStart, ALevelThatCannotStartBringsTheMenuBackWithItsErrorWindow) {
    struct Case {
        const char* file;
        const char* error;
    };
    // missing.lvl is never written. nobody.lvl lacks both players but reports player 1, so that
    // check comes first; alone.lvl passes it and fails on the second.
    for (const Case& c : {Case{"missing.lvl", "Map Not found !"}, Case{"nobody.lvl", "player 1 Not found !"},
                          Case{"alone.lvl", "player 2 Not found !"}}) {
        GameRun game;
        writeLevel(game.folder, "nobody.lvl", false, false);
        writeLevel(game.folder, "alone.lvl", true, false);
        ASSERT_EQ(game.run(1), std::nullopt);
        game.app->chooseLevel(std::string("levels\\") + c.file);
        // One frame after the choice is enough for the failed start and the return to the menu.
        ASSERT_EQ(game.run(1), std::nullopt);
        EXPECT_TRUE(game.app->inMenu()) << c.file;
        gui::Gui& windows = game.app->engine().gui;
        ASSERT_EQ(windows.windows.size(), 1u) << c.file;
        const gui::Window& error = windows.windows.front();
        EXPECT_EQ(error.title, "Error!");
        EXPECT_EQ(error.id, -1);
        EXPECT_EQ(error.texts[0].text, c.error);
        EXPECT_EQ(error.texts[0].red, 255);
        EXPECT_EQ(error.texts[0].green, 0);
        EXPECT_EQ(windows.activeWindow, &error);
        // The menu world was rebuilt under the window.
        EXPECT_EQ(game.app->engine().world.entities[1].type, "start");
    }
}

TEST(LevelStart, OkClosesTheErrorWindow) {
    GameRun game;
    ASSERT_EQ(game.run(1), std::nullopt);
    game.app->chooseLevel("levels\\missing.lvl");
    ASSERT_EQ(game.run(1), std::nullopt);
    const gui::Window& error = game.app->engine().gui.windows.front();
    // The "ok" button sits at (100, 60), 50 x 20, inside the window's client area.
    const int x = error.x + 120, y = error.y + 70;
    // Frames 0 and 1 have run, so the press falls in the next frame and the release two later;
    // four frames cover both and one more.
    game.platform.script(2).mouse(x, y).press(platform::MouseLeft);
    game.platform.script(4).release(platform::MouseLeft);
    ASSERT_EQ(game.run(4), std::nullopt);
    EXPECT_TRUE(game.app->engine().gui.windows.empty());
}

TEST(LevelStart, ALevelWithBothPlayersIsPlayedAndItsMissingTriggerFileIsReportedInRed) {
    GameRun game;
    // The extra line names a trigger file that does not exist. Unlike a missing player this does
    // not stop the level: it is played, and the loss is reported as a message.
    writeLevel(game.folder, "both.lvl", true, true, "loadtrigger(levels\\absent.trg)\r\n");
    ASSERT_EQ(game.run(1), std::nullopt);
    game.app->chooseLevel("levels\\both.lvl");
    ASSERT_EQ(game.run(2), std::nullopt);
    EXPECT_FALSE(game.app->inMenu());
    Engine& engine = game.app->engine();
    EXPECT_EQ(engine.world.entities[engine.players[0].entity].type, "player");
    EXPECT_EQ(engine.world.entities[engine.players[1].entity].type, "player2");
    ASSERT_EQ(engine.gui.messages.size(), 1u);
    const gui::Message& message = engine.gui.messages.front();
    EXPECT_NE(message.text.find("absent.trg"), std::string::npos) << message.text;
    EXPECT_EQ(message.red, 255);
    EXPECT_EQ(message.green, 0);
    EXPECT_EQ(message.blue, 0);
}

TEST(LevelPlay, AStormOverWaterFillsTheSkyAndGrowsTheWaterSurface) {
    GameRun game;
    writeLevel(game.folder, "pool.lvl", true, true, "", true);
    ASSERT_EQ(game.run(1), std::nullopt);
    Engine& engine = game.app->engine();
    // Chosen while the menu is still up, before the level is loaded; the checks below need the
    // storm to hold in the level as well.
    render::setWeather(engine.weather, "storm");
    game.app->chooseLevel("levels\\pool.lvl");
    ASSERT_EQ(game.run(120), std::nullopt);
    // Stops here if the level failed to start, since the checks that follow would then look at the
    // menu's world.
    ASSERT_FALSE(game.app->inMenu());

    EXPECT_GT(engine.weather.particles.size(), 0u);
    // The sky steps towards the storm's grey, one a frame.
    EXPECT_GE(engine.weather.backgroundColour.red, 50);
    // The pool's strip grew from its seed node across the view.
    EXPECT_GT(engine.objects.surfaceNodes.size(), 20u);
}

} // namespace

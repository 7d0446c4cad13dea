// Playing through the game's own frames: the shipped first level, the --level option, restart and Escape.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "game/app.h"
#include "game/options.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/game_run.h"

namespace {

namespace key = platform::key;

// The shipped levels and default files in a scratch run folder, and a game on a headless machine.
struct ShippedRun : testing_support::GameRun {
    // The shipped files go into the folder before the App is built, so whatever the App reads
    // while it is constructed is already in place.
    ShippedRun() : GameRun({}, false) {
        testing_support::copyShippedFiles(folder);
        app = std::make_unique<game::App>(platform, 5);
    }
    Engine& engine() { return app->engine(); }
    // Players are counted from 0 here. The entity index is looked up again on every call, so after
    // a restart the call gives the body of the level now loaded; take positions as copies if they
    // must outlast it.
    physics::Entity& body(int player) { return engine().world.entities[engine().players[player].entity]; }
};

TEST(GameOptions, LevelTakesAPathAndAnythingElseIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* level;
        bool error;
    };
    // The last rows fix how the options combine: --record needs --level beside it, --replay
    // excludes --level and leaves the level empty, and a second --level is refused rather than
    // replacing the first.
    const Case cases[] = {
        {{}, "", false},
        {{"--level", "levels\\new.lvl"}, "levels\\new.lvl", false},
        {{"--level", "levels/new.lvl"}, "levels/new.lvl", false},
        {{"--level"}, "", true},
        {{"--level", ""}, "", true},
        {{"--lvl", "x"}, "", true},
        {{"levels\\new.lvl"}, "", true},
        {{"--level", "a.lvl", "--record", "a.replay"}, "a.lvl", false},
        {{"--record", "a.replay"}, "", true},
        {{"--replay", "a.replay"}, "", false},
        {{"--replay", "a.replay", "--level", "a.lvl"}, "", true},
        {{"--level", "a.lvl", "--level", "b.lvl"}, "", true},
    };
    for (const Case& c : cases) {
        const game::GameOptions options = game::parseGameOptions(c.args);
        EXPECT_EQ(options.error.empty(), !c.error) << options.error;
        // For refused arguments only the presence of an error text is checked; what the level then
        // holds is left open.
        if (!c.error) {
            EXPECT_EQ(options.level, c.level);
        }
    }
}

TEST(Play, TheFirstLevelStartsFromTheCommandLineAndBothPlayersRollJumpSlideGrabAndShock) {
    ShippedRun game;
    game.app->startWith("levels/new.lvl");
    ASSERT_EQ(game.run(1), std::nullopt);
    ASSERT_FALSE(game.app->inMenu()); // the menu was skipped
    const core::Vec2 start1 = game.body(0).centre, start2 = game.body(1).centre;

    // Each player's keys held in turn, a few dozen frames each, both players at once.
    const int turns[][2] = {{key::Right, key::D}, {key::Up, key::W},         {key::Down, key::S},
                            {key::Left, key::A},  {key::RightShift, key::E}, {key::RightControl, key::Q},
                            {key::Right, key::D}};
    // The whole input is scripted ahead from the next frame to be sampled and then run in one go:
    // seven turns of 40 held and 5 idle frames make 315 frames. The idle frames let every key up
    // before the next pair goes down.
    int frame = game.platform.sampledFrames();
    for (const auto& keys : turns) {
        for (int code : keys) game.platform.script(frame).down(code);
        frame += 40;
        for (int code : keys) game.platform.script(frame).up(code);
        frame += 5;
    }
    ASSERT_EQ(game.run(frame - game.platform.sampledFrames()), std::nullopt);
    ASSERT_FALSE(game.app->inMenu());
    EXPECT_NE(game.body(0).centre, start1);
    EXPECT_NE(game.body(1).centre, start2);
    // Particles are numbered from 1, so the count itself is the last valid index. This check is
    // needed beside the two above, because a NaN position also compares as unequal to the start.
    for (int32_t i = 1; i <= game.engine().world.particleCount; ++i)
        ASSERT_TRUE(std::isfinite(game.engine().world.particles[i].p.x));

    // Return restarts the level from its file; Escape goes back to the menu.
    game.platform.tap(key::Return, game.platform.sampledFrames());
    ASSERT_EQ(game.run(2), std::nullopt);
    // Not an exact match: the start was copied after the first frame, while two frames have run
    // here, with the restart among them.
    EXPECT_NEAR(game.body(0).centre.x, start1.x, 5);
    game.platform.tap(key::Escape, game.platform.sampledFrames());
    ASSERT_EQ(game.run(2), std::nullopt);
    EXPECT_TRUE(game.app->inMenu());
}

TEST(Play, RestartingALevelThatLostAPlayerEndsTheProgramWithItsMessage) {
    ShippedRun game;
    game.app->startWith("levels\\new.lvl");
    ASSERT_EQ(game.run(2), std::nullopt);
    ASSERT_FALSE(game.app->inMenu());
    // The file changes under the running level: player 2 is gone from it.
    const std::string text = game.folder.read("levels/new.lvl");
    // Only the first match is replaced. The searched text is 9 characters long, hence the at + 9
    // that resumes right behind it; the body keeps its place in the file and only its label
    // becomes "box".
    const size_t at = text.find(",player2)");
    ASSERT_NE(at, std::string::npos);
    game.folder.write("levels/new.lvl", text.substr(0, at) + ",box)" + text.substr(at + 9));
    game.platform.tap(key::Return, game.platform.sampledFrames());
    // The exit code is 0 even though the run ends on an error, so the message below is what tells
    // this ending from a plain quit.
    EXPECT_EQ(game.run(3), 0);
    ASSERT_EQ(game.platform.messages().size(), 1u);
    EXPECT_EQ(game.platform.messages()[0].title, "Error");
    EXPECT_EQ(game.platform.messages()[0].text, "no player2 found !");
}

TEST(Play, SpaceRemembersTheCurrentLevelInLevelIni) {
    ShippedRun game;
    game.app->startWith("levels\\new.lvl");
    ASSERT_EQ(game.run(1), std::nullopt);
    game.platform.tap(key::Space, game.platform.sampledFrames());
    ASSERT_EQ(game.run(2), std::nullopt);
    // The whole file is compared: the path keeps its backslash and no line ending follows.
    EXPECT_EQ(game.folder.read("level.ini"), "Level(levels\\new.lvl)");
}

} // namespace

namespace {

TEST(Play, PadsDriveBothPlayersBesideTheKeyboardAndStartLeavesTheLevel) {
    ShippedRun game;
    game.app->startWith("levels\\new.lvl");
    ASSERT_EQ(game.run(30), std::nullopt); // both players settle on the bank
    const core::Vec2 start1 = game.body(0).centre, start2 = game.body(1).centre;
    const int now = game.platform.sampledFrames();
    // Player 1 pushes the stick left; player 2 holds the d-pad right; both press A once.
    game.platform.script(now).padAxis(0, platform::pad::LeftX, -32768).padDown(1, platform::pad::DpadRight);
    // Frame now + 40 is the last of the 41 run next, so the speed below is read in the very frame
    // of the press.
    game.platform.script(now + 40).padDown(0, platform::pad::A).padDown(1, platform::pad::A);
    ASSERT_EQ(game.run(41), std::nullopt);
    // Position minus previous position is the particle's speed per frame; y grows downwards, so a
    // jump is negative.
    const double vy1 = game.body(0).particles[0]->p.y - game.body(0).particles[0]->oldp.y;
    EXPECT_LT(vy1, -4); // the jump from the bank
    ASSERT_EQ(game.run(20), std::nullopt);
    EXPECT_LT(game.body(0).centre.x, start1.x - 20);
    EXPECT_GT(game.body(1).centre.x, start2.x + 20);
    // The script never lets go of A, so 20 frames after the jump the latch is still set.
    EXPECT_EQ(game.engine().players[0].jumpLatch, 1);

    // The second pad is used on purpose here: leaving the level is not reserved for the first one.
    game.platform.tapPad(1, platform::pad::Start, game.platform.sampledFrames());
    ASSERT_EQ(game.run(2), std::nullopt);
    EXPECT_TRUE(game.app->inMenu());
}

} // namespace

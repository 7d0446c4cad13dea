// The current level and the moves between levels, through the interface the level scripts call.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/level/progression.h"
#include "engine/progression.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing_support::writePlayersLevel;

// An engine on a headless machine in a scratch folder, with the game's progression over it.
struct Progress {
    testing_support::ScratchFolder folder;
    platform::HeadlessPlatform machine;
    Engine engine{machine};
    EngineLevelHost host{engine};
    EngineProgression progression{engine, host};
    level::Progression& scripts = progression; // what the trigger actions see

    // Runs a progression call; the exit code if it ended the program.
    template <typename Call> std::optional<int> attempt(Call call) {
        try {
            call();
        } catch (const platform::ExitRequested& exit) {
            return exit.code;
        }
        return std::nullopt;
    }
};

TEST(NextWorld, TheNumberAfterTheFirstUnderscoreGoesUpByOne) {
    const struct {
        const char* current;
        const char* next;
    } cases[] = {
        {"levels\\world_3.lvl", "levels\\world_4.lvl"},
        {"levels\\world_9.lvl", "levels\\world_10.lvl"},
        {"levels\\new.lvl", "1.lvl"},                            // no "_": the program folder's 1.lvl
        {"levels\\a_b_2.lvl", "levels\\a_1.lvl"},                // the first "_" counts, "b_2" reads as 0
        {"levels\\world_32767.lvl", "levels\\world_-32768.lvl"}, // 16-bit numbers wrap
        {"levels\\world_5", "levels\\world_1.lvl"},              // no ".lvl": nothing to read
    };
    for (const auto& c : cases) EXPECT_EQ(level::nextWorldPath(c.current), c.next) << c.current;
}

TEST(Progression, StartNextWorldLoadsTheNextNumberOrReportsItMissing) {
    Progress run;
    writePlayersLevel(run.folder, "world_10.lvl", true, true);
    run.engine.currentLevel = "levels\\world_9.lvl";
    ASSERT_TRUE(run.scripts.startnextworld());
    EXPECT_EQ(run.engine.currentLevel, "levels\\world_10.lvl");
    EXPECT_EQ(run.engine.playersFound, 2);
    EXPECT_EQ(run.engine.world.entities[run.engine.players[0].entity].type, "player");
    EXPECT_EQ(run.engine.world.entities[run.engine.players[1].entity].type, "player2");

    // From new.lvl the next level is 1.lvl beside the program, which is not there.
    run.engine.currentLevel = "levels\\new.lvl";
    const int32_t entities = run.engine.world.entityCount;
    EXPECT_FALSE(run.scripts.startnextworld());
    EXPECT_EQ(run.engine.currentLevel, "levels\\new.lvl");
    EXPECT_EQ(run.engine.world.entityCount, entities);
    EXPECT_EQ(run.engine.playersFound, 2);
    ASSERT_EQ(run.engine.gui.messages.size(), 1u);
    const gui::Message& message = run.engine.gui.messages.back();
    EXPECT_EQ(message.text, "1.lvl not loaded.");
    EXPECT_EQ(message.life, 1000);
    EXPECT_EQ(message.red, 255);
    EXPECT_EQ(message.green, 0);
    EXPECT_TRUE(run.machine.messages().empty());
}

TEST(Progression, LoadWorldAndRestartLevelLoadOnlyWhatCanBeRead) {
    Progress run;
    writePlayersLevel(run.folder, "world_2.lvl", true, true);
    std::filesystem::create_directories(run.folder.path() / "levels" / "folder.lvl");
    ASSERT_TRUE(run.scripts.loadworld("world_2.lvl"));
    EXPECT_EQ(run.engine.currentLevel, "levels\\world_2.lvl");
    EXPECT_EQ(run.engine.playersFound, 2);

    // A missing file, or a folder, leaves the world, the players and the count as they were.
    physics::Particle* firstParticle = &run.engine.world.particles[1];
    const physics::Vec2 where = firstParticle->p;
    const int32_t player = run.engine.players[0].entity;
    for (const char* name : {"missing.lvl", "folder.lvl"}) {
        EXPECT_FALSE(run.scripts.loadworld(name)) << name;
        EXPECT_EQ(run.engine.gui.messages.back().text, std::string("levels\\") + name + " not loaded...");
        EXPECT_EQ(run.engine.gui.messages.back().red, 255);
    }
    EXPECT_EQ(run.engine.currentLevel, "levels\\world_2.lvl");
    EXPECT_EQ(firstParticle->p, where);
    EXPECT_EQ(run.engine.players[0].entity, player);
    EXPECT_EQ(run.engine.playersFound, 2);

    EXPECT_TRUE(run.scripts.restartlevel());
    EXPECT_EQ(run.engine.playersFound, 4);
    run.engine.currentLevel = "levels\\gone.lvl";
    const size_t messages = run.engine.gui.messages.size();
    EXPECT_FALSE(run.scripts.restartlevel());
    EXPECT_EQ(run.engine.gui.messages.size(), messages); // silently nothing
    EXPECT_EQ(run.engine.playersFound, 4);
}

TEST(Progression, ALoadedLevelWithoutBothPlayersEndsTheProgramWithItsMessageBox) {
    const struct {
        bool player1, player2;
        const char* text;
    } cases[] = {{false, true, "no player found !"}, {true, false, "no player2 found !"}};
    for (const auto& c : cases) {
        Progress run;
        writePlayersLevel(run.folder, "lonely_1.lvl", c.player1, c.player2);
        EXPECT_EQ(run.attempt([&] { run.scripts.loadworld("lonely_1.lvl"); }), 0) << c.text;
        ASSERT_EQ(run.machine.messages().size(), 1u);
        EXPECT_EQ(run.machine.messages()[0].title, "Error");
        EXPECT_EQ(run.machine.messages()[0].text, c.text);
    }
}

TEST(Progression, SaveMomentanLevelWritesTheOneLineTheNextStartReads) {
    Progress run;
    run.folder.write("level.ini", "Level(levels\\new.lvl)");
    run.engine.currentLevel = "levels\\world_4.lvl";
    run.scripts.savemomentanlevel();
    EXPECT_EQ(run.folder.read("level.ini"), "Level(levels\\world_4.lvl)");
    std::string next = "levels\\new.lvl";
    ASSERT_TRUE(level::readLevelIni("level.ini", next));
    EXPECT_EQ(next, "levels\\world_4.lvl");
    EXPECT_TRUE(run.machine.messages().empty());

    // A level.ini that cannot be replaced ends the program with its message box.
    std::filesystem::remove(run.folder.path() / "level.ini");
    std::filesystem::create_directories(run.folder.path() / "level.ini" / "inside");
    EXPECT_EQ(run.attempt([&] { run.scripts.savemomentanlevel(); }), 0);
    ASSERT_EQ(run.machine.messages().size(), 1u);
    EXPECT_EQ(run.machine.messages()[0].text, "error in the level.ini !");
    EXPECT_EQ(run.machine.messages()[0].title, "Error");
}

} // namespace

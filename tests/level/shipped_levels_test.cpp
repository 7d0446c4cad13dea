// Every level shipped in levels/ loads without a report and holds both players.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/level/level_reader.h"
#include "engine/players/find_player.h"
#include "tests/support/test_level_host.h"

namespace {

TEST(ShippedLevels, EachLoadsCleanlyWithBothPlayers) {
    // Levels name their trigger files by the path the game sees from its own folder (levels\...).
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(SOFTBOUND_SOURCE_DIR);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator("levels")) {
        if (entry.path().extension() != ".lvl") continue;
        ++levels;
        testing_support::TestLevel level;
        ASSERT_TRUE(level::LoadLevel(level.context, "levels\\" + entry.path().filename().string()))
            << entry.path();
        EXPECT_TRUE(level.host.boxes.empty()) << entry.path();
        EXPECT_TRUE(level.host.messages.empty()) << entry.path();
        players::PlayerSlot one, two;
        EXPECT_TRUE(players::findPlayer(level.world, one, "player")) << entry.path();
        EXPECT_TRUE(players::findPlayer(level.world, two, "player2")) << entry.path();
    }
    std::filesystem::current_path(previous);
    EXPECT_GT(levels, 0);
}

} // namespace

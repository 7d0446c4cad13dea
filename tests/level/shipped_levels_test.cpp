// Every level shipped in levels/ loads without a report and holds both players.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/level/level_reader.h"
#include "engine/players/find_player.h"
#include "tests/support/test_level_host.h"

namespace {

TEST(ShippedLevels, EachLoadsCleanlyWithBothPlayers) {
    int levels = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SOFTBOUND_SOURCE_DIR) + "/levels")) {
        if (entry.path().extension() != ".lvl") continue;
        ++levels;
        testing_support::TestLevel level;
        ASSERT_TRUE(level::LoadLevel(level.context, entry.path().string())) << entry.path();
        EXPECT_TRUE(level.host.boxes.empty()) << entry.path();
        EXPECT_TRUE(level.host.messages.empty()) << entry.path();
        players::PlayerSlot one, two;
        EXPECT_TRUE(players::findPlayer(level.world, one, "player")) << entry.path();
        EXPECT_TRUE(players::findPlayer(level.world, two, "player2")) << entry.path();
    }
    EXPECT_GT(levels, 0);
}

} // namespace

// The campaign: every world's replay still finishes it, and the worlds follow one another.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/app.h"
#include "platform/files.h"
#include "platform/null/null_platform.h"
#include "platform/replay.h"
#include "tests/support/game_run.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int campaignWorlds = 12;

class CampaignReplay : public testing::TestWithParam<int> {};

// Plays the world's replay headless and requires it to end as it ended when it was recorded: the level
// starts the next world in the replay's last frame. When it does not, the message says which world and the
// frame where the outcome parted from the recording.
TEST_P(CampaignReplay, FinishesTheWorldAtTheRecordedFrame) {
    const int world = GetParam();
    const std::string name = "world_" + std::to_string(world);
    testing_support::ScratchFolder folder;
    testing_support::copyShippedFiles(folder);
    std::string text, error;
    ASSERT_TRUE(platform::readWholeFile("levels/replays/" + name + ".replay", platform::maxReplayBytes, text))
        << name << " has no replay";
    std::optional<platform::Replay> replay = platform::parseReplay(text, error);
    ASSERT_TRUE(replay.has_value()) << name << ": " << error;
    EXPECT_EQ(replay->level, "levels\\" + name + ".lvl");

    platform::NullPlatform machine;
    game::App app(machine);
    app.replay(*replay);
    app.start();
    ASSERT_FALSE(app.inMenu()) << name << " did not start";
    const int32_t loads = app.progression().loads();
    int frame = 0;
    for (; frame < replay->frames && app.progression().loads() == loads; ++frame) app.frame();
    const std::string outcome = app.progression().loads() == loads ? "none" : app.progression().lastLoad();
    EXPECT_TRUE(outcome == "startnextworld" && frame == replay->frames)
        << name << ": recorded to start the next world in frame " << replay->frames
        << ", but the run ended with " << outcome << (outcome == "none" ? " by" : " in") << " frame "
        << frame;
    // The next world is the following one of the campaign (after the last, its epilogue).
    EXPECT_EQ(app.engine().currentLevel, "levels\\world_" + std::to_string(world + 1) + ".lvl");
}

INSTANTIATE_TEST_SUITE_P(Worlds, CampaignReplay, testing::Range(1, campaignWorlds + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "world_" + std::to_string(info.param);
                         });

} // namespace

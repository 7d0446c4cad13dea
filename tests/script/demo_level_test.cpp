// The shipped script demonstration plays headless from its start to the startnextworld that ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/gui/tips_and_messages.h"
#include "engine/level/level_reader.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "engine/players/find_player.h"
#include "engine/render/effects.h"
#include "tests/script/script_fixture.h"

namespace {

using testing_support::ScriptTest;

// The game's folder layout: the level and the trigger file it names sit under levels\ of the folder the
// program runs in, here the source folder.
class InSourceFolder {
  public:
    InSourceFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(SOFTBOUND_SOURCE_DIR);
    }
    ~InSourceFolder() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

using DemoLevelTest = ScriptTest;

TEST_F(DemoLevelTest, PlaysFromTheWelcomeToTheNextLevel) {
    InSourceFolder folder;
    EngineLevelHost host(engine);
    level::LevelContext context = levelContext(engine, host);
    ASSERT_TRUE(level::LoadLevel(context, "levels\\demo_1.lvl"));
    ASSERT_TRUE(players::findPlayer(engine.world, engine.players[0], "player"));
    ASSERT_TRUE(players::findPlayer(engine.world, engine.players[1], "player2"));
    ASSERT_EQ(engine.script.triggers.size(), 7u); // all from the trigger file
    ASSERT_TRUE(engine.gui.messages.empty());

    std::vector<std::string> tips;
    std::string windowTexts;
    int shakeFrame = 0, endFrame = 0;
    for (int frame = 1; frame <= 2000 && progression.calls.empty(); ++frame) {
        render::effectsUpdate(engine.effects, engine.random);
        physics::step(engine.world);
        physics::liquidsFrame(engine.world);
        pass();
        for (const gui::Tip& tip : engine.gui.tips)
            if (std::find(tips.begin(), tips.end(), tip.text) == tips.end()) tips.push_back(tip.text);
        if (!engine.gui.windows.empty()) {
            const std::string& text = engine.gui.windows.back().texts[0].text;
            if (windowTexts.empty() || windowTexts.substr(windowTexts.rfind('|') + 1) != text)
                windowTexts += "|" + text;
        }
        if (engine.effects.shake > 0 && shakeFrame == 0) shakeFrame = frame;
        gui::tipsAgeing(engine.gui);
        gui::messagesAgeing(engine.gui);
        endFrame = frame;
    }
    EXPECT_EQ(progression.calls, std::vector<std::string>{"startnextworld"});
    EXPECT_EQ(tips, (std::vector<std::string>{"Welcome to the demo level!", "Both home! Stand back..."}));
    ASSERT_EQ(engine.gui.windows.size(), 1u);
    EXPECT_EQ(engine.gui.windows.front().title, "Players home");
    EXPECT_EQ(windowTexts, "|0 of 2|1 of 2|2 of 2");
    EXPECT_EQ(engine.script.variables.front().value, "2");
    // The crate blows up 60 passes after both players are home, and the level ends 90 passes later.
    EXPECT_GT(shakeFrame, 0);
    EXPECT_EQ(endFrame - shakeFrame, 90);
    EXPECT_TRUE(engine.gui.messages.empty());
}

} // namespace

// Tips and messages: fading with their life, the tips' pulse and gliding places, the log's 25 lines,
// and clear world ending the tips but not the messages.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gui/tips_and_messages.h"
#include "engine/gui/windows.h"
#include "tests/support/recording_platform.h"

namespace {

using testing_support::DrawCall;
using testing_support::RecordingPlatform;

// Packs the channels into one value so that a step can compare them with a single check.
std::array<int, 3> rgb(const gui::Tip& tip) {
    return {tip.red, tip.green, tip.blue};
}

// Each channel shows the smaller of its own value and the remaining life. From a life of 300, 45
// agings leave 255 and change nothing; the 46th leaves 254 and pulls down the two channels at 255,
// while the one at 100 holds until the life is below it.
TEST(Tips, ChannelsFollowTheLifeDownOnceItFallsBelowThem) {
    gui::Gui g;
    gui::addTip(g, "hello", 300, 255, 255, 100);
    const gui::Tip& tip = g.tips.front();
    const struct {
        int agings;
        std::array<int, 3> colour;
    } steps[] = {{1, {255, 255, 100}},
                 {45, {255, 255, 100}},
                 {46, {254, 254, 100}},
                 {200, {100, 100, 100}},
                 {299, {1, 1, 1}}};
    int aged = 0;
    for (const auto& s : steps) {
        // aged carries over between the steps, so the counts in the table are totals since the tip
        // was added and must rise.
        for (; aged < s.agings; ++aged) gui::tipsAgeing(g);
        EXPECT_EQ(tip.life, 300 - s.agings);
        EXPECT_EQ(rgb(tip), s.colour) << s.agings;
    }
    // The 300th ageing brings the life to 0 and removes the tip, so the reference tip must not be
    // used after this.
    gui::tipsAgeing(g);
    EXPECT_TRUE(g.tips.empty());
}

TEST(Tips, PulseSwingsBetweenMinusAndPlus25Over100Frames) {
    gui::Gui g;
    std::vector<int> pulses;
    for (int i = 0; i < 300; ++i) {
        gui::tipsAgeing(g);
        pulses.push_back(g.tipPulse);
    }
    EXPECT_EQ(*std::min_element(pulses.begin(), pulses.end()), -25);
    EXPECT_EQ(*std::max_element(pulses.begin(), pulses.end()), 25);
    // Starts at 100 so that each frame has a partner one full swing earlier to be compared with.
    for (size_t i = 100; i < pulses.size(); ++i) EXPECT_EQ(pulses[i], pulses[i - 100]) << i;
}

// The first tip aims for 512 - 17 x the number of tips, and each next one sits 35 lower: two tips
// give 478 and 513, three give 461, 496 and 531. A new tip starts at its place, while older ones
// move one pixel per drawTips call, so drawing changes the tips.
TEST(Tips, DrawnCentredJumpingInThenGlidingAPixelAFrameInThePulsingColour) {
    RecordingPlatform p; // 1280 x 1024, text 8 pixels a character
    gui::Gui g;
    gui::addTip(g, "abcd", 1000, 255, 100, 10);
    gui::addTip(g, "ab", 1000, 0, 0, 0);
    g.tipPulse = 10;
    gui::drawTips(g, p);
    auto texts = p.callsOf(DrawCall::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // Centred on 640: four characters are 32 wide, so the text starts at 640 - 16 = 624.
    EXPECT_EQ((std::array{texts[0].ix, texts[0].iy}), (std::array{624, 478})); // 512 - 17 x 2
    EXPECT_EQ((std::array{texts[1].ix, texts[1].iy}), (std::array{632, 513}));
    EXPECT_EQ(texts[0].mode, platform::DrawMode::Transparent);
    // Twice the pulse is added to each channel and held to 0..255: 100 + 20 = 120 and 10 + 20 =
    // 30, while 255 stays.
    EXPECT_EQ((std::array{texts[0].colour.r, texts[0].colour.g, texts[0].colour.b}),
              (std::array<uint8_t, 3>{255, 120, 30}));
    g.tipPulse = -10;
    gui::addTip(g, "x", 1000, 0, 0, 0);
    p.clear();
    gui::drawTips(g, p);
    texts = p.callsOf(DrawCall::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].iy, 477); // towards 461
    EXPECT_EQ(texts[1].iy, 512); // towards 496
    EXPECT_EQ((std::array{texts[2].ix, texts[2].iy}), (std::array{636, 531}));
    // Black would fall to -20 and is held at 0.
    EXPECT_EQ((std::array{texts[1].colour.r, texts[1].colour.g, texts[1].colour.b}),
              (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(texts[0].colour.g, 80);
    // From 477 it takes 16 calls to reach 461; the other four show that the tip stops there.
    for (int i = 0; i < 20; ++i) gui::drawTips(g, p);
    EXPECT_EQ(g.tips.front().y, 461);
}

TEST(Messages, TheNewest25AreDrawnUpFromTheBaseline) {
    RecordingPlatform p;
    gui::Gui g;
    // The blue channel carries the message's number, which lets the colour check below tell the
    // newest one.
    for (int i = 0; i < 30; ++i) gui::addMessage(g, std::string("m") + std::to_string(i), 1000, 255, 0, i);
    p.setDrawMode(platform::DrawMode::Default);
    gui::drawMessages(g, p);
    const auto texts = p.callsOf(DrawCall::Kind::Text);
    ASSERT_EQ(texts.size(), 25u);
    EXPECT_EQ(texts.front().text, "m5"); // the 26th-newest, m4, would sit at y = 432
    // The lines are 18 apart with the newest lowest: 882 - 24 x 18 = 450.
    EXPECT_EQ((std::array{texts.front().ix, texts.front().iy}), (std::array{0, 450}));
    EXPECT_EQ(texts.back().text, "m29");
    EXPECT_EQ(texts.back().iy, 882);
    EXPECT_EQ(texts.back().colour.b, 29);
    EXPECT_EQ(texts.back().mode, platform::DrawMode::Default); // the mode is left as it was
}

TEST(Messages, AgeLikeTipsWithoutAPulse) {
    gui::Gui g;
    gui::addMessage(g, "short", 1, 255, 0, 0);
    gui::addMessage(g, "long", 300, 255, 0, 0);
    gui::messagesAgeing(g);
    // The message with a life of 1 is gone after a single ageing.
    ASSERT_EQ(g.messages.size(), 1u);
    EXPECT_EQ(g.messages.front().text, "long");
    for (int i = 0; i < 100; ++i) gui::messagesAgeing(g);
    // 101 agings in all leave a life of 199, which is now below the 255 the channel began with.
    EXPECT_EQ(g.messages.front().red, 199);
    // Ageing messages must not advance the pulse, which belongs to the tips.
    EXPECT_EQ(g.tipPulse, 1);
}

TEST(Tips, ClearWorldEndsTheTipsAndKeepsMessagesAndWindows) {
    RecordingPlatform p;
    Engine engine(p);
    // A life of 100 and no ageing, so only clearWorld can have ended the tip.
    gui::addTip(engine.gui, "tip", 100, 255, 255, 255);
    gui::addMessage(engine.gui, "message", 100, 255, 255, 255);
    gui::createWindow(engine.gui, 0, 0, 100, 100, "w", 0);
    clearWorld(engine);
    EXPECT_TRUE(engine.gui.tips.empty());
    EXPECT_EQ(engine.gui.messages.size(), 1u);
    EXPECT_EQ(engine.gui.windows.size(), 1u);
}

} // namespace

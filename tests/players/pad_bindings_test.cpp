// Pad bindings: the shipped mapping read on each player's pad, releases across several bound inputs,
// and pads.ini (the shipped file is the shipped mapping; odd lines are read safely).
#include <gtest/gtest.h>

#include <functional>

#include "engine/players/pad_bindings.h"
#include "engine/players/pad_bindings_file.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::HeadlessPlatform;
namespace pad = platform::pad;

// Which of the six actions of both players the pads hold after one scripted frame.
std::string heldActions(const std::function<void(platform::ScriptedFrame&)>& script) {
    // A new platform for each call keeps one case's held buttons out of the next. The script has
    // to be written before sampleInput, which takes in frame 0.
    HeadlessPlatform p;
    script(p.script(0));
    p.sampleInput();
    const players::PadBindings bindings = players::defaultPadBindings();
    std::string held;
    // Player 1's actions come first, then player 2's, each in the order of padActionNames. The
    // expected strings rely on this: X on pad 0 with the stick down on pad 1 reads "grab slide2",
    // not the other way round.
    for (int player = 0; player < 2; ++player)
        for (const char* action : players::padActionNames)
            if (players::padActionHeld(p, bindings, player, player == 0 ? action : std::string(action) + "2"))
                held += std::string(held.empty() ? "" : " ") + action + (player == 0 ? "" : "2");
    return held;
}

TEST(PadBindings, TheShippedMappingOnEachPlayersPad) {
    using F = platform::ScriptedFrame;
    // The stick cases fix a dead zone: -9000 on LeftX holds nothing while -20000 holds left, so
    // the threshold lies between the two. Positive LeftY is down; pushing up is bound to nothing.
    const struct {
        const char* what;
        std::function<void(F&)> script;
        const char* held;
    } cases[] = {
        {"nothing", [](F&) {}, ""},
        {"A", [](F& f) { f.padDown(0, pad::A); }, "jump"},
        {"B", [](F& f) { f.padDown(0, pad::B); }, "slide"},
        {"stick down", [](F& f) { f.padAxis(0, pad::LeftY, 20000); }, "slide"},
        {"stick up", [](F& f) { f.padAxis(0, pad::LeftY, -20000); }, ""},
        {"stick slightly left", [](F& f) { f.padAxis(0, pad::LeftX, -9000); }, ""},
        {"stick left", [](F& f) { f.padAxis(0, pad::LeftX, -20000); }, "left"},
        {"stick right", [](F& f) { f.padAxis(0, pad::LeftX, 20000); }, "right"},
        {"d-pad left", [](F& f) { f.padDown(0, pad::DpadLeft); }, "left"},
        {"d-pad right", [](F& f) { f.padDown(0, pad::DpadRight); }, "right"},
        {"X", [](F& f) { f.padDown(0, pad::X); }, "grab"},
        {"Y", [](F& f) { f.padDown(0, pad::Y); }, "shock"},
        {"right shoulder", [](F& f) { f.padDown(0, pad::RightShoulder); }, "shock"},
        {"start", [](F& f) { f.padDown(0, pad::Start); }, ""},
        {"player 2's A and d-pad right", [](F& f) { f.padDown(1, pad::A).padDown(1, pad::DpadRight); },
         "jump2 right2"},
        {"both pads", [](F& f) { f.padDown(0, pad::X).padAxis(1, pad::LeftY, 32767); }, "grab slide2"},
    };
    for (const auto& c : cases) EXPECT_EQ(heldActions(c.script), c.held) << c.what;
}

// Slide is bound to both B and the stick's downward half, so the two inputs overlap here: B goes
// down at frame 1, the stick joins at 2, B lets go at 3 and the stick at 4. Scripted inputs stay
// as they are until a later frame changes them.
TEST(PadBindings, AnActionIsReleasedOnlyWhenItsLastBoundInputLetsGo) {
    HeadlessPlatform p;
    p.script(1).padDown(0, pad::B);
    p.script(2).padAxis(0, pad::LeftY, 30000);
    p.script(3).padUp(0, pad::B);          // the stick still holds the slide
    p.script(4).padAxis(0, pad::LeftY, 0); // now it is let go
    // Both tables are indexed by frame. Frame 3 is the one that matters: B goes up but neither
    // held nor released changes. Frame 5 shows that released lasts a single frame.
    const bool held[] = {false, true, true, true, false, false};
    const bool released[] = {false, false, false, false, true, false};
    const players::PadBindings bindings = players::defaultPadBindings();
    for (int frame = 0; frame < 6; ++frame) {
        p.sampleInput();
        EXPECT_EQ(players::padActionHeld(p, bindings, 0, "slide"), held[frame]) << frame;
        EXPECT_EQ(players::padActionReleased(p, bindings, 0, "slide"), released[frame]) << frame;
        // Pad 0 must not leak into player 2, whose pad stays idle throughout.
        EXPECT_FALSE(players::padActionHeld(p, bindings, 1, "slide2")) << frame;
        EXPECT_FALSE(players::padActionReleased(p, bindings, 1, "slide2")) << frame;
    }
    // Unbound and unknown actions are never held.
    EXPECT_FALSE(players::padActionHeld(p, players::PadBindings{}, 0, "slide"));
    // Asking for an unknown or empty name gives an empty list, so callers need no check of their
    // own.
    EXPECT_TRUE(bindings.inputs("fly").empty());
    EXPECT_TRUE(bindings.inputs("").empty());
    EXPECT_EQ(players::padActionOf("left2"), "left");
    // A lone "2" is returned whole, since cutting off the player suffix would leave an empty name.
    EXPECT_EQ(players::padActionOf("2"), "2");
}

TEST(PadBindingsFile, TheShippedFileIsTheShippedMapping) {
    // Loading starts from empty bindings on purpose: with the defaults already in place, a line
    // missing from the file would go unnoticed.
    players::PadBindings loaded;
    players::loadPadBindings(std::string(SOFTBOUND_SOURCE_DIR) + "/data/pads.ini", loaded);
    const players::PadBindings shipped = players::defaultPadBindings();
    EXPECT_EQ(loaded.map, shipped.map);
    EXPECT_EQ(players::padBindingsFileText(shipped),
              "jump(a)\r\nslide(b,lefty+)\r\nleft(dpleft,leftx-)\r\nright(dpright,leftx+)\r\n"
              "shock(y,rightshoulder)\r\ngrab(x)\r\n");
}

TEST(PadBindingsFile, LinesReplaceAnActionsInputsAndOddLinesAreSkipped) {
    testing_support::ScratchFolder folder;
    // Names and inputs are read without regard to case or surrounding spaces. Bad inputs are
    // dropped one by one: "nonsense" and "b+" go, because a button has no direction, and "lefty+"
    // stays. The 300 commas hold no input at all, so left ends up unbound.
    folder.write("pads.ini", "JUMP( A , leftshoulder )\n"
                             "jump2(rightshoulder)\r\n" // player 2's name sets the shared action
                             "grab(x)\n"
                             "grab()\n" // later lines win: grab is unbound
                             "slide(nonsense,lefty+,b+)\n"
                             "fly(a)\n" // not an action
                             "(a)\n"
                             "shock(y\n" // no closing bracket: no input
                             "left(" +
                                 std::string(300, ',') + ")\n" + "\xff\xfe(\x01)\n");
    // Starting from the defaults shows which actions the file touched: right has no line and keeps
    // both of its inputs.
    players::PadBindings bindings = players::defaultPadBindings();
    players::loadPadBindings("pads.ini", bindings);
    EXPECT_EQ(players::padBindingsFileText(bindings),
              "jump(rightshoulder)\r\nslide(lefty+)\r\nleft()\r\nright(dpright,leftx+)\r\n"
              "shock()\r\ngrab()\r\n");
    // Unbound actions keep an empty entry, and the lines for unknown or empty names add none.
    EXPECT_EQ(bindings.map.size(), 6u);

    // A file that can't be found leaves the bindings passed in as they were.
    players::PadBindings untouched = players::defaultPadBindings();
    players::loadPadBindings("missing.ini", untouched);
    EXPECT_EQ(untouched.map, players::defaultPadBindings().map);
}

} // namespace

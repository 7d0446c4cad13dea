// Pads: input names as pads.ini writes them, when an axis counts as held, and scripted pads on the
// headless platform (held and released across frames, plugging in and out, two players).
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace {

using platform::HeadlessPlatform;
using platform::PadInput;
namespace pad = platform::pad;

// Turning an input into its name and back must give the same input, so the two functions have to
// change together. Names are matched without regard to case, and text that is no exact name gives
// the empty input.
TEST(PadNames, EveryInputRoundTripsAndUnknownNamesAreNone) {
    for (int button = 0; button < pad::ButtonCount; ++button) {
        const PadInput input{PadInput::Button, static_cast<uint8_t>(button)};
        EXPECT_EQ(platform::padInputOfName(platform::padInputName(input)), input) << button;
    }
    for (int axis = 0; axis < pad::AxisCount; ++axis) {
        // Each direction of an axis is an input of its own, so both need a name that reads back.
        for (auto kind : {PadInput::AxisNegative, PadInput::AxisPositive}) {
            const PadInput input{kind, static_cast<uint8_t>(axis)};
            EXPECT_EQ(platform::padInputOfName(platform::padInputName(input)), input) << axis;
        }
    }
    const struct {
        const char* name;
        PadInput input;
    } cases[] = {
        {"a", {PadInput::Button, pad::A}},
        {"DpLeft", {PadInput::Button, pad::DpadLeft}},
        {"rightshoulder", {PadInput::Button, pad::RightShoulder}},
        {"lefty+", {PadInput::AxisPositive, pad::LeftY}},
        {"LEFTX-", {PadInput::AxisNegative, pad::LeftX}},
        {"righttrigger", {PadInput::AxisPositive, pad::RightTrigger}}, // a trigger moves one way only
        {"leftx", {}},                                                 // a stick needs its direction
        {"a+", {}},
        {"", {}},
        {"+", {}},
        {"z", {}},
        {"leftx--", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::padInputOfName(c.name), c.input) << c.name;
    // The empty input and the empty name stand for each other in both directions. A number past
    // the last button or axis, such as 99, has no name either.
    EXPECT_EQ(platform::padInputName({}), "");
    EXPECT_EQ(platform::padInputName({PadInput::Button, 99}), "");
    EXPECT_EQ(platform::padInputName({PadInput::AxisPositive, 99}), "");
}

// The limit is half of 32768: an axis counts as held from 16384 upwards or from -16384 downwards.
// One step short of that, at 16383 or -16383, neither direction is held.
TEST(PadInputs, AxesCountFromHalfTheirRangeAndADisconnectedPadHoldsNothing) {
    platform::PadState state;
    state.connected = true;
    const PadInput right{PadInput::AxisPositive, pad::LeftX}, left{PadInput::AxisNegative, pad::LeftX};
    const struct {
        int value;
        bool right, left;
    } cases[] = {{0, false, false},      {16383, false, false}, {16384, true, false}, {32767, true, false},
                 {-16383, false, false}, {-16384, false, true}, {-32768, false, true}};
    for (const auto& c : cases) {
        state.axes[pad::LeftX] = static_cast<int16_t>(c.value);
        EXPECT_EQ(platform::padInputDown(state, right), c.right) << c.value;
        EXPECT_EQ(platform::padInputDown(state, left), c.left) << c.value;
    }
    state.buttons[pad::A] = true;
    EXPECT_TRUE(platform::padInputDown(state, {PadInput::Button, pad::A}));
    // A is pressed at this point, yet the empty input must still read as up. Number 200 lies past
    // the button and axis arrays and has to be refused before it is used as an index.
    EXPECT_FALSE(platform::padInputDown(state, {}));
    EXPECT_FALSE(platform::padInputDown(state, {PadInput::Button, 200}));
    EXPECT_FALSE(platform::padInputDown(state, {PadInput::AxisNegative, 200}));
    // Only the connected flag changes here. A is still set and the axis still holds -32768 from
    // the last row, so both results below depend on the flag alone.
    state.connected = false;
    EXPECT_FALSE(platform::padInputDown(state, {PadInput::Button, pad::A}));
    EXPECT_FALSE(platform::padInputDown(state, left));
}

// Columns ending in 1 and 2 are the players, who are pads 0 and 1 in the calls. Pulling a pad out
// counts as letting go of what it held: in row 4 player 2 is disconnected and the stick reads as
// released. In row 5 the pad is back with A down and the stick centred, so old axis values do not
// survive the gap.
TEST(PadInputs, ScriptedPadsAreHeldAndReleasedPerPlayerAndComeAndGo) {
    HeadlessPlatform p;
    const PadInput a{PadInput::Button, pad::A}, stickLeft{PadInput::AxisNegative, pad::LeftX};
    p.script(1).padConnect(0, "Left pad");
    p.tapPad(0, pad::A, 2);                     // down in frame 2, up in frame 3
    // The value -30000 is well past the limit of -16384, so the stick counts as held left.
    p.script(2).padAxis(1, pad::LeftX, -30000); // plugs player 2's pad in, stick held left ...
    p.script(4).padDisconnect(1);               // ... until the pad is pulled out
    p.script(5).padDown(1, pad::A);             // and plugged back in by pressing A
    p.script(6).padAxis(0, pad::LeftX, -99999); // held to the axis's range
    const struct {
        bool connected1, aHeld1, aReleased1, connected2, leftHeld2, leftReleased2, aHeld2;
    } expected[] = {
        {false, false, false, false, false, false, false}, {true, false, false, false, false, false, false},
        {true, true, false, true, true, false, false},     {true, false, true, true, true, false, false},
        {true, false, false, false, false, true, false},   {true, false, false, true, false, false, true},
        {true, false, false, true, false, false, true},
    };
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // One sample per row, taken before the checks, keeps the table in step with the scripted
        // frames.
        p.sampleInput();
        const auto& e = expected[frame];
        EXPECT_EQ(p.pad(0).connected, e.connected1);
        EXPECT_EQ(p.padHeld(0, a), e.aHeld1);
        EXPECT_EQ(p.padReleased(0, a), e.aReleased1);
        EXPECT_EQ(p.pad(1).connected, e.connected2);
        EXPECT_EQ(p.padHeld(1, stickLeft), e.leftHeld2);
        EXPECT_EQ(p.padReleased(1, stickLeft), e.leftReleased2);
        EXPECT_EQ(p.padHeld(1, a), e.aHeld2);
        // B is not scripted at all, so this catches a pad that reports the wrong button.
        EXPECT_FALSE(p.padHeld(1, {PadInput::Button, pad::B}));
    }
    // The name given to padConnect is kept, while a pad plugged in by its first scripted input
    // gets a default one.
    EXPECT_EQ(p.pad(0).name, "Left pad");
    EXPECT_EQ(p.pad(1).name, "Scripted pad");
    // The scripted -99999 is limited to the lowest 16-bit value. Plain narrowing would wrap it to
    // 31073, a stick pushed right.
    EXPECT_EQ(p.pad(0).axes[pad::LeftX], -32768);
    // Other player numbers read as a pad that is not there; scripts for them change nothing.
    p.script(7).padDown(2, pad::A).padDown(-1, pad::A).padDown(0, 99).padAxis(0, 99, 5);
    // The loop played frames 0 to 6, so this sample plays frame 7, scripted just above.
    p.sampleInput();
    for (int player : {-1, 2}) {
        EXPECT_FALSE(p.pad(player).connected);
        EXPECT_FALSE(p.padHeld(player, a));
        EXPECT_FALSE(p.padWasHeld(player, a));
        EXPECT_FALSE(p.padReleased(player, a));
    }
}

} // namespace

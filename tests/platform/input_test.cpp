// Input: held and released across scripted frames, the released key's character, the key-number table.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/keycodes.h"

#include <set>

namespace {

using platform::HeadlessPlatform;
namespace key = platform::key;

// Each sampleInput call plays one scripted frame, starting with frame 0, so row N of the table is
// the state after call N + 1. A release shows in just the one sample where the key goes up: Space
// in row 2, Left in row 4. Row 5 then proves that both flags have dropped again.
TEST(Input, HeldAndReleasedFollowTheScript) {
    HeadlessPlatform p;
    p.tap(key::Space, 1);        // down in frame 1, up in frame 2
    p.script(1).down(key::Left); // held from frame 1 ...
    p.script(4).up(key::Left);   // ... to frame 3
    const struct {
        bool spaceHeld, spaceReleased, leftHeld, leftReleased;
    } expected[] = {
        {false, false, false, false}, {true, false, true, false},  {false, true, true, false},
        {false, false, true, false},  {false, false, false, true}, {false, false, false, false},
    };
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Sample once per turn and before the checks; a second call would shift the script against
        // the table by one row.
        p.sampleInput();
        EXPECT_EQ(p.keyHeld(key::Space), expected[frame].spaceHeld);
        EXPECT_EQ(p.keyReleased(key::Space), expected[frame].spaceReleased);
        EXPECT_EQ(p.keyHeld(key::Left), expected[frame].leftHeld);
        EXPECT_EQ(p.keyReleased(key::Left), expected[frame].leftReleased);
    }
    EXPECT_EQ(p.sampledFrames(), 6);
    // Numbers outside the key range read as a key that is up, so callers may ask without checking
    // the number first.
    EXPECT_FALSE(p.keyHeld(-1));
    EXPECT_FALSE(p.keyReleased(key::Count));
}

// A character is reported when a key is let go, not when it goes down. Keypad 7 (71) gives the
// same character with and without Shift, and keys that print nothing give an empty string. Each
// case runs with both Shift keys, which must act alike.
TEST(Input, ReleasedCharacterWithAndWithoutShift) {
    const struct {
        int code;
        bool shift;
        const char* character;
    } cases[] = {
        {30, false, "a"},    {30, true, "A"},   {2, false, "1"},          {2, true, "!"},
        {3, true, "@"},      {11, true, ")"},   {key::Space, false, " "}, {39, true, ":"},
        {53, false, "/"},    {53, true, "?"},   {40, true, "\""},         {71, false, "7"},
        {71, true, "7"},     {181, false, "/"}, {key::F1, false, ""},     {key::Return, false, ""},
        {key::Up, true, ""},
    };
    for (const auto& c : cases) {
        for (int shiftKey : {key::LeftShift, key::RightShift}) {
            SCOPED_TRACE(std::to_string(c.code) + (c.shift ? " with shift " + std::to_string(shiftKey) : ""));
            // A fresh platform for each case starts again at frame 0 and carries no held Shift
            // over from the case before.
            HeadlessPlatform p;
            // Shift goes down one frame ahead of the key and has no release scripted, so it is
            // still held when the key comes up in frame 2.
            if (c.shift) p.script(0).down(shiftKey);
            p.tap(c.code, 1);
            p.sampleInput();
            p.sampleInput();
            // Two samples have played frames 0 and 1: the key is down but not yet released, so
            // there is no character.
            EXPECT_EQ(p.releasedCharacter(), "");
            p.sampleInput();
            EXPECT_EQ(p.releasedCharacter(), c.character);
            p.sampleInput();
            // The character lasts one sample, like the release it comes from.
            EXPECT_EQ(p.releasedCharacter(), "");
        }
    }
}

// One sample yields at most one character, so keys released together need a fixed choice. The
// script lets A go before W and W still wins, so script order does not matter. Shift comes up in
// the same frame, so its state has to come from the sample before, or the result would be a small
// letter.
TEST(Input, ReleasedCharacterTakesTheLowestKeyAndTheShiftItWasHeldWith) {
    HeadlessPlatform p;
    p.script(0).down(key::LeftShift).down(30).down(17); // Shift, A, W
    p.script(1).up(key::LeftShift).up(30).up(17);       // all let go together
    p.sampleInput();
    p.sampleInput();
    EXPECT_EQ(p.releasedCharacter(), "W"); // W (17) is numbered below A (30) and Shift was still down
}

// Position and buttons keep their state until the script changes them, while wheel steps and the
// close request last one sample.
TEST(Input, MouseButtonsWheelAndClose) {
    HeadlessPlatform p;
    // Calls chained on one frame all take effect in the same sample, and wheel steps add up: 2 + 1
    // gives the 3 expected below.
    p.script(0).mouse(100, 50).press(platform::MouseLeft).wheel(2).wheel(1);
    p.script(1).press(platform::MouseRight).close();
    p.script(2).release(platform::MouseLeft).mouse(3, 4);
    p.sampleInput();
    EXPECT_EQ(p.mouseX(), 100);
    EXPECT_EQ(p.mouseY(), 50);
    EXPECT_TRUE(p.mouseButton(platform::MouseLeft));
    EXPECT_FALSE(p.mouseButton(platform::MouseRight));
    EXPECT_EQ(p.mouseWheel(), 3);
    EXPECT_FALSE(p.closeRequested());
    p.sampleInput();
    EXPECT_EQ(p.mouseX(), 100); // stays where the script left it
    EXPECT_TRUE(p.mouseButton(platform::MouseLeft));
    EXPECT_TRUE(p.mouseButton(platform::MouseRight));
    EXPECT_EQ(p.mouseWheel(), 0); // steps last one sample
    EXPECT_TRUE(p.closeRequested());
    p.sampleInput();
    EXPECT_FALSE(p.closeRequested());
    EXPECT_FALSE(p.mouseButton(platform::MouseLeft));
    EXPECT_TRUE(p.mouseButton(platform::MouseRight));
    EXPECT_EQ(p.mouseX(), 3);
    EXPECT_EQ(p.mouseY(), 4);
    // A button that no script pressed reads as up.
    EXPECT_FALSE(p.mouseButton(3));
}

// Checks sample pairs in both directions. Keys with a twin on the main block keep a number of
// their own, 128 higher: Return is 28 and keypad Enter 156, left Ctrl 29 and right Ctrl 157.
TEST(KeyCodes, SetOneNumbersOfSdlScancodes) {
    const struct {
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},         {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},      {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_P, 25},         {SDL_SCANCODE_RETURN, 28},   {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_L, 38},        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_C, 46},        {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_RSHIFT, 54},    {SDL_SCANCODE_LALT, 56},     {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F5, 63},       {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_KP_7, 71},      {SDL_SCANCODE_KP_MINUS, 74}, {SDL_SCANCODE_KP_PLUS, 78},
        {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_F11, 87},      {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},   {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_RALT, 184},     {SDL_SCANCODE_HOME, 199},    {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEUP, 201},   {SDL_SCANCODE_LEFT, 203},    {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_END, 207},      {SDL_SCANCODE_DOWN, 208},    {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_INSERT, 210},   {SDL_SCANCODE_DELETE, 211},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(platform::keyOfScancode(c.scancode), c.code);
        EXPECT_EQ(platform::scancodeOfKey(c.code), c.scancode);
    }
    // Zero stands for no key, the partner of SDL_SCANCODE_UNKNOWN. Values outside the tables, such
    // as -5 or 300, must give that same answer instead of being used as an index.
    EXPECT_EQ(platform::keyOfScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(platform::keyOfScancode(static_cast<SDL_Scancode>(-5)), 0);
    EXPECT_EQ(platform::scancodeOfKey(0), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(platform::scancodeOfKey(300), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(platform::keyCharacter(-1, false), "");
}

// Walks the numbers 1 to 255 and requires the mapping to be one to one, which the hand-picked
// pairs above cannot prove.
TEST(KeyCodes, EveryNumberHasOneScancodeBothWays) {
    std::set<int> scancodes;
    for (int code = 1; code < 256; ++code) {
        const SDL_Scancode scancode = platform::scancodeOfKey(code);
        if (scancode == SDL_SCANCODE_UNKNOWN) continue;
        // insert reports false for a scancode already in the set, which means two numbers share
        // one key.
        EXPECT_TRUE(scancodes.insert(scancode).second) << "scancode used twice, number " << code;
        EXPECT_EQ(platform::keyOfScancode(scancode), code);
    }
    // Unmapped numbers are skipped, so an empty table would pass the loop without a single check;
    // this lower bound rules that out.
    EXPECT_GT(scancodes.size(), 100u);
}

} // namespace

// settings.ini, keys.ini and level.ini: reading, validation and the exact bytes written back.
#include <gtest/gtest.h>

#include "engine/level/progression.h"
#include "game/key_bindings.h"
#include "game/settings.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::DisplayMode;
// Shared by the tests below. The order matters: 1280 x 1024 stands last and is therefore the mode
// that validation falls back to.
const std::vector<DisplayMode> modes = {
    {640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 75}, {1280, 1024, 32, 60}};

// Each row goes through reading and then validation, so the expected size is the one left after
// both steps. Only the missing file counts as unreadable; an empty or senseless one is read and
// changes nothing.
TEST(Settings, ReadAndValidate) {
    const struct {
        const char* name;
        const char* file; // nullptr: no file at all
        bool readable;
        double width, height;
        int windowed;
    } cases[] = {
        {"missing file", nullptr, false, 1280, 1024, 0},
        {"empty file keeps the start values", "", true, 1280, 1024, 0},
        {"listed mode", "ScreenSolution(800,600)\r\nWindowed(1)\r\n", true, 800, 600, 1},
        {"unknown resolution takes the last mode", "ScreenSolution(1000,700)\nWindowed(1)", true, 1280, 1024,
         1},
        {"Windowed(2) means full screen", "ScreenSolution(640,480)\rWindowed(2)", true, 640, 480, 2},
        {"later line wins", "ScreenSolution(640,480)\nScreenSolution(1024,768)\nWindowed(1)\nWindowed(0)",
         true, 1024, 768, 0},
        {"names are case-sensitive", "screensolution(640,480)\nwindowed(1)", true, 1280, 1024, 0},
        {"missing brackets are ignored", "ScreenSolution 640,480\nWindowed", true, 1280, 1024, 0},
        {"depth and refresh do not matter", "ScreenSolution(1024,768)", true, 1024, 768, 0},
        {"binary junk", "\x01\xff\x00\x7f(((,,,)))\xfe", true, 1280, 1024, 0},
        {"more than 20 arguments",
         "ScreenSolution(800,600,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21)", true, 800, 600, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder folder;
        // The row without a text leaves the folder empty, which is what makes the file missing.
        if (c.file)
            folder.write("settings.ini",
                         std::string(c.file, c.file + std::char_traits<char>::length(c.file)));
        // New settings for each row, so a value the file does not give keeps its start value and
        // not the one from the row before.
        game::ScreenSettings settings;
        EXPECT_EQ(game::readScreenSettings("settings.ini", settings), c.readable);
        // Only the size is checked against the modes. Windowed passes through as read, which is
        // why the row with Windowed(2) still expects 2.
        game::validateScreenSize(settings, modes);
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.windowed, c.windowed);
    }
}

TEST(Settings, BinaryJunkWithNulBytesAndHugeLines) {
    testing_support::ScratchFolder folder;
    // Three million characters without a line break, then only a NUL byte before the setting,
    // which must still be found.
    std::string junk(3'000'000, 'x');
    // The length is given because the text begins and ends with a NUL: 1 + 14 for the name + 9 for
    // the brackets + 1 = 25. Without it the string would be empty.
    junk += std::string("\0ScreenSolution(640,480)\0", 25);
    junk += std::string(100'000, ',');
    folder.write("settings.ini", junk);
    game::ScreenSettings settings;
    ASSERT_TRUE(game::readScreenSettings("settings.ini", settings));
    game::validateScreenSize(settings, modes);
    // 640 x 480 is neither the start value nor the fallback mode, so it can only have come from
    // the file.
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.height, 480);
}

TEST(Settings, RewrittenBytesAreExact) {
    testing_support::ScratchFolder folder;
    game::ScreenSettings settings{1024, 768, 1};
    ASSERT_TRUE(game::writeScreenSettings("settings.ini", settings, modes));
    // Sizes are written as whole numbers although they are held as doubles, and each mode reads
    // width x height x depth @ refresh. The mode lines have no brackets, so reading the file back
    // ignores them.
    EXPECT_EQ(folder.read("settings.ini"), "ScreenSolution(1024,768)\r\n"
                                           "Windowed(1)\r\n"
                                           "\r\n"
                                           "ScreenModes:\r\n"
                                           "640x480x32@60\r\n"
                                           "800x600x32@60\r\n"
                                           "1024x768x32@75\r\n"
                                           "1280x1024x32@60\r\n");
}

// With an empty mode list there is no last mode to take, so validation judges the request by
// itself.
TEST(Settings, NoDisplayModesKeepsAPlausibleRequest) {
    game::ScreenSettings plausible{800, 600, 1};
    game::validateScreenSize(plausible, {});
    EXPECT_EQ(plausible.width, 800);
    // Both numbers are out of reason, and the pair is replaced by 1280 x 1024 while the windowed
    // flag stays.
    game::ScreenSettings absurd{-5, 1e9, 1};
    game::validateScreenSize(absurd, {});
    EXPECT_EQ(absurd.width, 1280);
    EXPECT_EQ(absurd.height, 1024);
    EXPECT_EQ(absurd.windowed, 1);
}

// The text mixes the line ends \r\n, \r and \n. A value with $ is hexadecimal: $cb is 12 x 16 + 11
// = 203. Of the two shock lines the later one counts.
TEST(KeyBindings, LoadLowerCasesNamesAndSkipsNamelessLines) {
    testing_support::ScratchFolder folder;
    folder.write("keys.ini", "Jump(44)\r\n\r\nno bracket\r\nleft($cb)\nshock(157)\rshock(29)\nextra(5)\n(7)");
    players::KeyBindings bindings;
    game::loadBindings("keys.ini", bindings);
    EXPECT_EQ(bindings.code("jump"), 44);
    EXPECT_EQ(bindings.code("left"), 203);
    EXPECT_EQ(bindings.code("shock"), 29);
    EXPECT_EQ(bindings.code("extra"), 5);
    // An unbound name gives 0, and asking for it adds no entry, as the size checked next is still
    // 4: jump, left, shock and extra.
    EXPECT_EQ(bindings.code("grab"), 0);
    EXPECT_EQ(bindings.map.size(), 4u);
}

TEST(KeyBindings, MissingFileLeavesTheMapEmptyAndSaveWritesAllTwelve) {
    testing_support::ScratchFolder folder;
    players::KeyBindings bindings;
    // A missing file is no error here; the map is simply left as it was.
    game::loadBindings("keys.ini", bindings);
    EXPECT_TRUE(bindings.map.empty());
    bindings.map["jump"] = 57;
    bindings.map["grab2"] = 18;
    ASSERT_TRUE(game::saveBindings("keys.ini", bindings));
    // The names come in a fixed order, the first player's six and then the same six with a 2.
    // Those without a binding are written as 0 and not left out.
    EXPECT_EQ(folder.read("keys.ini"),
              "jump(57)\r\nslide(0)\r\nleft(0)\r\nright(0)\r\nshock(0)\r\ngrab(0)\r\n"
              "jump2(0)\r\nslide2(0)\r\nleft2(0)\r\nright2(0)\r\nshock2(0)\r\ngrab2(18)\r\n");
}

TEST(LevelIni, LastLevelLineWinsAndCaseMatters) {
    testing_support::ScratchFolder folder;
    std::string level = "levels\\new.lvl";
    EXPECT_FALSE(level::readLevelIni("level.ini", level));
    // The last line has a small l and is not recognised, so the b level wins over it although c
    // comes later.
    folder.write("level.ini", "Level(levels\\a_1.lvl)\r\nLevel(levels\\b_1.lvl)\r\nlevel(levels\\c_1.lvl)");
    ASSERT_TRUE(level::readLevelIni("level.ini", level));
    EXPECT_EQ(level, "levels\\b_1.lvl");

    // Writing replaces the whole file: the three lines from before are gone, and the one line left
    // has no line break.
    ASSERT_TRUE(level::writeLevelIni("level.ini", "levels\\world_4.lvl"));
    EXPECT_EQ(folder.read("level.ini"), "Level(levels\\world_4.lvl)");
}

} // namespace

// The editor driven headless, frame by frame: start-up, the loop, the pointer, camera and panel.
#include "editor/app.h"

#include <gtest/gtest.h>

#include "tests/editor/editor_run.h"

namespace {

using testing_support::EditorRun;

// Frames count from 0, so a key scripted for frame 3 ends the run in the fourth sampled frame.
// run() would return an empty optional after 100 frames without an exit, which does not equal 0,
// so the first check also proves that the editor ended by itself.
TEST(EditorStart, EscapeEndsWithCodeZeroAndSettingsUntouched) {
    EditorRun editor;
    editor.platform.script(3).down(platform::key::Escape);
    EXPECT_EQ(editor.run(100), 0);
    EXPECT_EQ(editor.platform.sampledFrames(), 4);
    EXPECT_EQ(editor.folder.read("settings.ini"), testing_support::editorSettings);
}

TEST(EditorStart, FailuresShowTheirMessageAndEndWithCodeZero) {
    struct Case {
        const char* name;
        const char* settings; // nullptr: no settings.ini
        bool screenOpens;
        const char* message;
    };
    // The two screen cases also swap the order of the settings lines. The size appears only in the
    // full screen message.
    const Case cases[] = {
        {"settings missing", nullptr, true, "error in the settings.ini !"},
        {"window", "Windowed(1)\r\nScreenSolution(800,600)", false, "could not open windowed screen!"},
        {"full screen", "ScreenSolution(800,600)\r\nWindowed(0)", false, "could not open screen ! (800x600)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessOptions options;
        options.openScreenSucceeds = c.screenOpens;
        // A null settings pointer makes EditorRun write no settings.ini at all, which differs from
        // an empty file. The exit thrown on failure is caught in run() and comes back as its code.
        EditorRun editor(c.settings, false, options);
        EXPECT_EQ(editor.run(5), 0);
        // Exactly one message is allowed. The check is fatal because the next lines index the
        // first message.
        ASSERT_EQ(editor.platform.messages().size(), 1u);
        EXPECT_EQ(editor.platform.messages()[0].title, "Error");
        EXPECT_EQ(editor.platform.messages()[0].text, c.message);
    }
}

TEST(EditorStart, OpensTheSizeItReadsWithoutValidatingAndEndsOnTheWindowsClose) {
    // 1000 x 700 is no display mode of the headless machine: the editor opens it all the same.
    EditorRun editor("ScreenSolution(1000,700)\r\nWindowed(1)\r\n");
    // The window's close in frame 3 must end the run just as Escape does: code 0, with frames 0 to
    // 3 sampled.
    editor.platform.script(3).close();
    EXPECT_EQ(editor.run(10), 0);
    EXPECT_EQ(editor.platform.sampledFrames(), 4);
    // openedScreen() is an optional, so this has to stop the test before the lines below
    // dereference it.
    ASSERT_TRUE(editor.platform.openedScreen().has_value());
    EXPECT_EQ(editor.platform.openedScreen()->width, 1000);
    EXPECT_EQ(editor.platform.openedScreen()->title, "Bad Solution Window");
    EXPECT_EQ(editor.app->engine().gui.imageBase, 250);
    EXPECT_EQ(editor.app->engine().gui.closeAnimation, "");
    EXPECT_EQ(editor.app->state().levelFile, "levels\\new.lvl");
    EXPECT_EQ(editor.folder.read("settings.ini"), "ScreenSolution(1000,700)\r\nWindowed(1)\r\n");
}

} // namespace

// The editor driven headless, frame by frame: start-up, the loop, the pointer, camera and panel.
#include "editor/app.h"

#include <gtest/gtest.h>

#include "tests/editor/editor_run.h"

namespace {

using testing_support::EditorRun;

TEST(EditorStart, EscapeEndsWithCodeZeroAndSettingsUntouched) {
    EditorRun editor;
    editor.platform.script(3).down(platform::key::Escape);
    EXPECT_EQ(editor.run(100), 0);
    EXPECT_EQ(editor.platform.sampledFrames(), 4);
    EXPECT_EQ(editor.folder.read("settings.ini"), testing_support::editorSettings);
}

} // namespace

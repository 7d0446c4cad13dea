// The editor's start screen drawn headless with its own images, against its reference picture.
#include <gtest/gtest.h>

#include "tests/editor/editor_run.h"
#include "tests/support/reference_images.h"

namespace {

TEST(EditorPixels, TheStartScreenLooksAsItsReference) {
    testing_support::EditorRun editor("Windowed(1)\r\nScreenSolution(640,480)\r\n", true);
    editor.platform.script(0).mouse(300, 240);
    ASSERT_EQ(editor.run(10), std::nullopt);
    EXPECT_TRUE(testing_support::matchesReference(
        editor.platform, std::string(SOFTBOUND_SOURCE_DIR) + "/tests/editor/reference/start_screen.bmp"));
}

} // namespace

// The Tools window and its category windows: where they open, hover, closing, and choosing a tool.
#include <gtest/gtest.h>

#include "editor/app.h"
#include "editor/tools_window.h"
#include "engine/gui/windows.h"
#include "tests/editor/editor_run.h"

namespace {

using platform::MouseLeft;
using testing_support::EditorRun;

struct ToolsWindow : ::testing::Test {
    void SetUp() override {
        editor.platform.script(0).mouse(640, 512);
        ASSERT_EQ(editor.run(2), std::nullopt);
        tools = gui::findWindow(editor.app->engine().gui, editor::toolsTitle);
        ASSERT_TRUE(tools);
    }
    void moveTo(int x, int y, int frames = 2) {
        editor.platform.script(editor.next()).mouse(x, y);
        ASSERT_EQ(editor.run(frames), std::nullopt);
    }
    gui::Window* find(const char* title) { return gui::findWindow(editor.app->engine().gui, title); }

    EditorRun editor{testing_support::editorSettings, true};
    gui::Window* tools = nullptr;
};

TEST_F(ToolsWindow, CategoryOpensLeftAtStartUpRightAfterTheToolsWindowMovedLeftAndClosesOnTheWorld) {
    EXPECT_EQ(tools->x, 1280 - 6 - 170);
    EXPECT_EQ(tools->y, 6);
    // The "standard objects" button: (20, 200) in the window, 120 x 20.
    moveTo(tools->x + 60, tools->y + 210);
    gui::Window* standards = find("standards");
    ASSERT_TRUE(standards);
    EXPECT_EQ(standards->x, tools->x - 11 - 150);
    EXPECT_EQ(standards->y, tools->y + 130);
    EXPECT_EQ(standards->maximizeState, -1);
    ASSERT_EQ(standards->images[2].name, "Icebox");

    // Across the gap into the category window: it stays open and becomes the active window. (While the
    // mouse rests on the button the window is made anew every frame, so it is looked up again.)
    const int x = standards->x, y = standards->y;
    moveTo(tools->x - 3, tools->y + 210, 1);
    moveTo(x + 100, y + 60);
    standards = find("standards");
    ASSERT_TRUE(standards);
    EXPECT_EQ(editor.app->engine().gui.activeWindow, standards);

    // A click on the Icebox image chooses it and closes the window.
    const int f = editor.next();
    editor.platform.script(f).press(MouseLeft);
    editor.platform.script(f + 2).release(MouseLeft);
    ASSERT_EQ(editor.run(5), std::nullopt);
    EXPECT_EQ(editor.app->state().tool, "Icebox");
    EXPECT_EQ(find("standards"), nullptr);

    // Onto the world: every category window closes.
    moveTo(tools->x + 60, tools->y + 60);
    ASSERT_TRUE(find("player"));
    moveTo(640, 512);
    EXPECT_EQ(find("player"), nullptr);
    EXPECT_EQ(editor.app->engine().gui.activeWindow, nullptr);

    // Drag the Tools window by its title bar far to the left: categories open on its right. (The
    // press waits out the double-press time of the click before.)
    ASSERT_EQ(editor.run(20), std::nullopt);
    const int g = editor.next();
    editor.platform.script(g).mouse(tools->x + 40, tools->y + 4);
    editor.platform.script(g + 2).press(MouseLeft);
    for (int i = 1; i <= 30; ++i)
        editor.platform.script(g + 2 + i).mouse(tools->x + 40 - 20 * i, tools->y + 4);
    editor.platform.script(g + 34).release(MouseLeft);
    ASSERT_EQ(editor.run(36), std::nullopt);
    EXPECT_EQ(tools->x, 1280 - 6 - 170 - 600);
    moveTo(tools->x + 60, tools->y + 60);
    gui::Window* player = find("player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->x, tools->x + tools->w + 11);
}

TEST_F(ToolsWindow, TheEditButtonChoosesEdit) {
    moveTo(tools->x + 60, tools->y + 350);
    const int f = editor.next();
    editor.platform.script(f).press(MouseLeft);
    editor.platform.script(f + 2).release(MouseLeft);
    ASSERT_EQ(editor.run(4), std::nullopt);
    EXPECT_EQ(editor.app->state().tool, "Edit");
}

} // namespace

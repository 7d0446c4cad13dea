// A save on its thread while the main thread goes on drawing, moving the mouse and dragging a trackbar:
// the save sees a world nobody writes, and the bar's value reaches the body once the save is over.
// Built with ThreadSanitizer (SOFTBOUND_TSAN) this test shows that the two threads never race.
#include <gtest/gtest.h>

#include <future>

#include "editor/app.h"
#include "editor/property_windows.h"
#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "tests/editor/editor_run.h"

namespace {

TEST(SaveThread, ASaveWhileTheMainThreadDrawsAndDragsATrackbarIsSoundAndComplete) {
    testing_support::EditorRun editor;
    editor.platform.script(0).mouse(640, 512);
    ASSERT_EQ(editor.run(2), std::nullopt);
    Engine& engine = editor.app->engine();
    editor::EditorState& state = editor.app->state();

    // Enough bodies that writing them takes many frames' time.
    for (int i = 0; i < 1200; ++i) {
        const double x = 60.0 * (i % 40), y = 60.0 * (i / 40);
        ASSERT_TRUE(level::CreateBox(engine.world, engine.random, x, y, x + 50, y + 50, 1, 1.0f, 1.0f, 1));
    }
    physics::Entity& box = engine.world.entities[1];
    editor::openEntityWindow(engine, state, box, 300, 300);
    gui::Window* window = gui::windowById(engine.gui, state.propertyWindows.front().window);
    ASSERT_TRUE(window);

    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    editor.app->saveThread().setStartHook([open] { open.wait(); });
    editor.moveTo(155, 1024 - 20);
    editor.click(1);
    ASSERT_TRUE(state.saving);
    gate.set_value();

    // The main thread keeps going: the bar moves, the mouse moves over the world and to the screen's
    // edge (which scrolls), the wheel turns, and every frame is drawn.
    int frames = 0;
    for (; state.saving && frames < 2000; ++frames) {
        window->trackbars[0].value = static_cast<float>(frames % 100);
        const int f = editor.next();
        editor.platform.script(f).mouse(frames % 2 ? 0 : 700, 400 + frames % 50).wheel(frames % 3 - 1);
        ASSERT_EQ(editor.run(1), std::nullopt);
        EXPECT_EQ(box.f, 1.0f); // nothing reaches the world while the save reads it
    }
    EXPECT_FALSE(state.saving);
    EXPECT_EQ(state.labels[0].text, "saving done.");
    window->trackbars[0].value = 50;
    ASSERT_EQ(editor.run(1), std::nullopt);
    EXPECT_EQ(box.f, 4.0f);

    const std::string saved = editor.folder.read("levels/new.lvl");
    size_t entities = 0;
    for (size_t at = saved.find("\nEntity("); at != std::string::npos; at = saved.find("\nEntity(", at + 1))
        ++entities;
    EXPECT_EQ(entities, 1200u);
}

} // namespace

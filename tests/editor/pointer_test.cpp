// The editor's pointer: wheel zoom, world mouse, edge scrolling, right-button dragging, Space and F1,
// and the file panel's buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/app.h"
#include "editor/keys.h"
#include "engine/level/catalogue.h"
#include "tests/editor/editor_run.h"

namespace {

using platform::MouseLeft;
using platform::MouseRight;
using testing_support::EditorRun;

// Every test starts with the mouse at the centre of the 1280 x 1024 screen, away from the edges
// where the camera would scroll. The script for frame 0 has to be set before run(), whose first
// call also does start().
struct Pointer : ::testing::Test {
    void SetUp() override {
        editor.platform.script(0).mouse(640, 512);
        ASSERT_EQ(editor.run(2), std::nullopt);
    }
    editor::EditorState& state() { return editor.app->state(); }
    Engine& engine() { return editor.app->engine(); }
    // Fails if the editor ends within these frames. A fatal check inside a helper leaves only the
    // helper, so the calling test still goes on.
    void frames(int n) { ASSERT_EQ(editor.run(n), std::nullopt); }

    EditorRun editor;
};

TEST_F(Pointer, FiftyWheelNotchesForwardStopBelowOne) {
    // No frame runs inside this loop, so next() stays the same and i spreads the notches over 50
    // successive frames, one in each.
    for (int i = 0; i < 50; ++i) editor.platform.script(editor.next() + i).wheel(1);
    frames(50);
    // In the next test 25 notches give a zoom of 0.5, so at that rate 50 would reach 1.0. The zoom
    // has to stop short of that, and the world mouse has to remain finite.
    EXPECT_LT(engine().camera.zoom, 1.0);
    EXPECT_GE(engine().camera.zoom, 0.9);
    EXPECT_TRUE(std::isfinite(state().worldMouse.x));
    EXPECT_TRUE(std::isfinite(state().worldMouse.y));

    // A level may set any zoom; the next frame holds it within bounds again, and far back stops too.
    engine().camera.zoom = 1.0;
    frames(1);
    EXPECT_LT(engine().camera.zoom, 1.0);
    // One huge step within a single frame must land exactly on the lower bound, not somewhere past
    // it.
    editor.platform.script(editor.next()).wheel(-1000);
    frames(1);
    EXPECT_EQ(engine().camera.zoom, editor::minZoom);
    EXPECT_TRUE(std::isfinite(state().worldMouse.x));
}

TEST_F(Pointer, WorldMouseRoundsUpAndFollowsZoomAndEdgeScrolling) {
    editor.platform.script(editor.next()).mouse(100, 200);
    frames(1);
    EXPECT_EQ(state().worldMouse.x, 100);
    EXPECT_EQ(state().worldMouse.y, 200);
    // Zoomed out to z = 0.5 around the screen centre (640, 512): (100, 200) shows world (-440, -112).
    editor.platform.script(editor.next()).wheel(25);
    frames(1);
    // The distance from the screen centre doubles at this zoom: 640 + (100 - 640) x 2 = -440 and
    // 512 + (200 - 512) x 2 = -112.
    EXPECT_EQ(state().worldMouse.x, -440);
    EXPECT_EQ(state().worldMouse.y, -112);

    // At the left edge the camera moves by (z + 1) x 10 a frame.
    editor.platform.script(editor.next()).mouse(0, 300);
    frames(2);
    // Two frames at (0.5 + 1) x 10 = 15 each make 30 to the left. The mouse's y of 300 is at no
    // edge, so the camera's y stays 0.
    EXPECT_EQ(engine().camera.x, -30);
    EXPECT_EQ(engine().camera.y, 0);
}

TEST_F(Pointer, RightDragThrowsWhileRunningAndCarriesAtRestWhilePaused) {
    struct Case {
        bool paused;
        bool shift;
        bool flies;
    };
    // Each case gets its own editor and box, so no position or speed carries over. Only running
    // without Shift may throw the box; pausing or holding Shift must each be enough to carry it.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "paused " << c.paused << " shift " << c.shift);
        EditorRun run;
        run.platform.script(0).mouse(640, 512);
        ASSERT_EQ(run.run(1), std::nullopt);
        Engine& e = run.app->engine();
        physics::Entity* box =
            level::CreateBox(e.world, e.random, 600, 500, 650, 550, 1, 1.0f, 1.0f, level::braced);
        ASSERT_TRUE(box);
        run.app->state().paused = c.paused;
        // Gravity is off so that only the drag moves the box.
        for (physics::Particle* p : box->particles) p->a = {0, 0};
        const int f = run.next();
        // One unit inside the box's corner at (650, 550), so the press in the next frame has the
        // box under the mouse.
        run.platform.script(f).mouse(649, 549);
        if (c.shift) run.platform.script(f).down(editor::key::LeftShift);
        run.platform.script(f + 1).press(MouseRight);
        // Four moves of 20, in frames f + 2 to f + 5, take the mouse from 649 to 729. The release
        // follows in f + 6, the last of the seven frames run below.
        for (int i = 1; i <= 4; ++i) run.platform.script(f + 1 + i).mouse(649 + 20 * i, 549);
        run.platform.script(f + 6).release(MouseRight);
        ASSERT_EQ(run.run(7), std::nullopt);
        double speed = 0;
        // A particle's speed is the step from its previous position. Taking the largest one means
        // that 0 proves the whole box is at rest, not just one corner.
        for (physics::Particle* p : box->particles) speed = std::max(speed, core::length(p->p - p->oldp));
        if (c.flies) {
            EXPECT_GT(speed, 5);
        } else {
            EXPECT_EQ(speed, 0);
            EXPECT_EQ(box->particles[0]->p.x, 680); // carried 80 to the right, shape kept
            // Particles 0 and 2 began at x 600 and 650, so an unchanged gap of 50 shows that the
            // box was moved without being stretched.
            EXPECT_EQ(box->particles[2]->p.x - box->particles[0]->p.x, 50);
        }
    }
}

TEST_F(Pointer, AnImmovableBodyIsNeverThrown) {
    physics::Entity* wall = level::CreateWall(engine().world, 500, 500, 700, 500, 10, 1.0f);
    ASSERT_TRUE(wall);
    // Running and without Shift, this is the kind of drag that sends a box flying in the test
    // above, so the wall itself has to be what resists it.
    state().paused = false;
    const int f = editor.next();
    editor.platform.script(f).mouse(700, 510);
    editor.platform.script(f + 1).press(MouseRight);
    editor.platform.script(f + 2).mouse(760, 540);
    editor.platform.script(f + 4).release(MouseRight);
    frames(6);
    for (physics::Particle* p : wall->particles) EXPECT_EQ(core::length(p->p - p->oldp), 0);
}

TEST_F(Pointer, SpaceRunsAndPausesAndF1SwitchesTheWireFrame) {
    EXPECT_TRUE(state().paused);
    // The editor starts paused, so the first tap of Space sets it running. Each tap gets two
    // frames before the state is read.
    editor.platform.tap(platform::key::Space, editor.next());
    frames(2);
    EXPECT_FALSE(state().paused);
    editor.platform.tap(platform::key::F1, editor.next());
    frames(2);
    EXPECT_FALSE(state().showWorld);
}

TEST_F(Pointer, PanelButtonsClickForOneFrameShowAsToolAndMoveWithControlAndRightButton) {
    const int H = 1024;
    // "Save" at (130, H - 30), 50 x 20.
    const int f = editor.next();
    editor.platform.script(f).mouse(150, H - 20);
    // Held over two frames, because a press released in the very next frame does not count as a
    // click. The mouse at (150, 1004) is within the button, which spans 130 to 180 and 994 to
    // 1014.
    editor.platform.script(f + 1).press(MouseLeft);
    editor.platform.script(f + 3).release(MouseLeft);
    frames(4);
    // Read before the click completes: once a save has begun, the tool reads "locked" instead of
    // the button's name.
    EXPECT_EQ(state().tool, "Save");
    frames(1);
    editor::PanelButton* save = nullptr;
    for (editor::PanelButton& b : state().panel)
        if (b.text == "Save") save = &b;
    // The pointer goes into state().panel and is read again after more frames, so the panel must
    // keep its buttons in place for the rest of this test.
    ASSERT_TRUE(save);
    // The release is seen by the panel in the frame after the input step sampled it.
    EXPECT_EQ(save->state, 2);
    frames(1);
    EXPECT_EQ(save->state, 0);

    const int g = editor.next();
    editor.platform.script(g).down(editor::key::LeftControl).press(MouseRight);
    // The mouse goes from (150, 1004) to (170, 984) while Control and the right button are held.
    // That shift of +20 and -20 takes the button from (130, 994) to (150, 974).
    editor.platform.script(g + 2).mouse(170, H - 40);
    editor.platform.script(g + 3).up(editor::key::LeftControl).release(MouseRight);
    frames(4);
    EXPECT_EQ(save->x, 150);
    EXPECT_EQ(save->y, H - 50);
    EXPECT_EQ(state().labels[1].y, H - 100);
    EXPECT_EQ(state().labels[0].y, 200); // the status line stays
}

TEST_F(Pointer, TheMouseOverThePanelOrAWindowCancelsADrag) {
    state().tool = "Quad";
    const int f = editor.next();
    editor.platform.script(f).mouse(400, 400);
    editor.platform.script(f + 1).press(MouseLeft);
    // The left button stays down while the mouse crosses onto the panel, so the drag must be
    // dropped by the position alone, without a release.
    editor.platform.script(f + 2).mouse(100, 1000); // onto the panel
    frames(4);
    EXPECT_EQ(state().dragStart.x, 0);
    // Back over the world the release finds no drag start. Had the press at (400, 400) survived, a
    // quad would be built from there to (500, 500).
    editor.platform.script(editor.next()).mouse(500, 500).release(MouseLeft);
    frames(1);
    EXPECT_EQ(engine().world.entityCount, 0);
}

} // namespace

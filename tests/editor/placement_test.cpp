// Placing objects in the headless editor: every single-click tool, the two-point tools, the turned
// walls, regions, full tables and an empty world.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/app.h"
#include "engine/level/catalogue.h"
#include "tests/editor/editor_run.h"

namespace {

using platform::MouseLeft;
using testing_support::EditorRun;

// A started editor with the mouse resting on the world at screen (640, 512), which is world (640, 512).
struct Placing : ::testing::Test {
    void SetUp() override {
        editor.platform.script(0).mouse(640, 512);
        ASSERT_EQ(editor.run(2), std::nullopt);
    }
    // A press at screen (x, y) held for `held` frames (at least 2), moved to (x2, y2) in the second of
    // them and released there; runs until the release has been seen.
    void drag(int x, int y, int x2, int y2, int held = 2) {
        const int f = editor.next();
        editor.platform.script(f).mouse(x, y);
        editor.platform.script(f + 1).press(MouseLeft);
        editor.platform.script(f + 2).mouse(x2, y2);
        editor.platform.script(f + 1 + held).release(MouseLeft);
        ASSERT_EQ(editor.run(held + 2), std::nullopt);
    }
    void click(int x, int y) { drag(x, y, x, y); }
    editor::EditorState& state() { return editor.app->state(); }
    physics::World& world() { return editor.app->engine().world; }

    EditorRun editor;
};

TEST_F(Placing, EachSingleClickToolPlacesItsObjectType) {
    struct Case {
        const char* tool;
        const char* type; // the type of the last entity afterwards
        bool burst;
    };
    const Case cases[] = {
        {"Icebox", "icebox", true},     {"PoisonBox", "poisonbox", true}, {"Aquarium", "aquarium", true},
        {"Player", "player", false},    {"Player2", "player2", false},    {"Pin", "pin", false},
        {"Latern", "latern", false},    {"Warning", "warning", true},     {"barrel", "barrel", true},
        {"Firecave", "firecave", true}, {"Player", "player", false},
    };
    int x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        state().tool = c.tool;
        editor.app->engine().effects.sparks.clear();
        const int32_t before = world().entityCount;
        click(x, 300);
        x += 90;
        ASSERT_EQ(world().entityCount, before + 1);
        const physics::Entity& placed = world().entities[world().entityCount];
        EXPECT_EQ(placed.type, c.type);
        if (std::string(c.tool) == "Icebox") {
            EXPECT_EQ(placed.f, 0.0f);
        }
        // 20 slowing, 10 flickering and 3 turning sparks greet the placements that have a burst.
        EXPECT_EQ(editor.app->engine().effects.sparks.size(), c.burst ? 33u : 0u);
    }

    state().tool = "Box";
    click(1000, 600);
    ASSERT_EQ(editor.run(1), std::nullopt); // bounds are recomputed at the start of a frame
    const physics::Entity& box = world().entities[world().entityCount];
    EXPECT_TRUE(box.type == "box" || box.type == "box2") << box.type;
    EXPECT_EQ(box.min.x, 975);
    EXPECT_EQ(box.max.y, 625);
}

TEST_F(Placing, AOneFrameClickIsNeverAReleaseAndPlacesNothing) {
    state().tool = "Box";
    const int f = editor.next();
    editor.platform.script(f).press(MouseLeft);
    editor.platform.script(f + 1).release(MouseLeft);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(editor.run(1), std::nullopt);
        seen.push_back(state().clickState);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(world().entityCount, 0);
}

TEST_F(Placing, TwoPointToolsBuildFromPressToReleaseAndNothingFromOnePoint) {
    state().tool = "Quad";
    click(500, 400);
    EXPECT_EQ(world().entityCount, 0);
    EXPECT_EQ(state().dragStart.x, 0);
    EXPECT_EQ(state().dragStart.y, 0);

    drag(500, 400, 600, 450, 3);
    ASSERT_EQ(world().entityCount, 1);
    EXPECT_EQ(world().entities[1].type, "quad");

    // The circle's radius is the drag's length: 30 across and 40 down give 50.
    state().tool = "Circle";
    drag(300, 300, 330, 340, 2);
    ASSERT_EQ(world().entityCount, 2);
    const physics::Entity& circle = world().entities[2];
    for (const physics::Particle* rim : circle.particles) {
        const double r = core::length(rim->p - core::Vec2{300, 300});
        EXPECT_TRUE(std::abs(r - 50) < 1e-6 || r < 1e-6) << r;
    }
    drag(300, 300, 270, 260, 2); // the same distance the other way: the same circle again
    ASSERT_EQ(world().entityCount, 3);
    const physics::Entity& again = world().entities[3];
    ASSERT_EQ(again.particleCount, circle.particleCount);
    for (int i = 0; i < circle.particleCount; ++i) {
        EXPECT_EQ(again.particles[i]->p.x, circle.particles[i]->p.x);
        EXPECT_EQ(again.particles[i]->p.y, circle.particles[i]->p.y);
    }

    // A portal leads to itself until a level connects it.
    state().tool = "Portal";
    drag(800, 200, 800, 300, 2);
    ASSERT_EQ(world().portals.size(), 1u);
    EXPECT_EQ(world().portals.back().connected, &world().portals.back());
}

TEST_F(Placing, TheFirstRegionOfAnEmptyLevelIsNumberOne) {
    world().nextRegionId = 41; // as a loaded level with regions up to 41 would leave it
    state().tool = "Region";
    drag(100, 100, 200, 150, 2);
    ASSERT_EQ(world().regions.size(), 1u);
    EXPECT_EQ(world().regions.back().id, 1);
    drag(300, 100, 250, 150, 2);
    EXPECT_EQ(world().regions.back().id, 2);
    EXPECT_EQ(world().regions.back().minx, 250);
}

TEST_F(Placing, HalfSpaceIsMadeOnThePressTurnedWhileHeldAndPauses) {
    state().paused = false;
    state().tool = "HalfSpace";
    drag(400, 600, 500, 600, 3);
    ASSERT_EQ(world().halfSpaces.size(), 1u);
    const physics::HalfSpace& wall = world().halfSpaces.back();
    EXPECT_EQ(wall.p.x, 400);
    EXPECT_EQ(wall.v.x, 100);
    EXPECT_EQ(wall.v.y, 0);
    EXPECT_EQ(wall.n.y, -1);
    EXPECT_TRUE(state().paused);
    EXPECT_EQ(state().labels[0].text, "paused.");

    // The status line fades to black over 255 frames and is empty in the frame after; the press was
    // three frames ago.
    EXPECT_EQ(state().labels[0].r, 252);
    ASSERT_EQ(editor.run(252), std::nullopt);
    EXPECT_EQ(state().labels[0].r, 0);
    EXPECT_EQ(state().labels[0].text, "paused.");
    ASSERT_EQ(editor.run(1), std::nullopt);
    EXPECT_EQ(state().labels[0].text, "");
}

TEST_F(Placing, APlacementThatDoesNotFitTheTablesMakesNothingAndSaysSo) {
    physics::World& w = world();
    while (w.particleCount < physics::World::tableCapacity - 3)
        ASSERT_TRUE(physics::addParticle(w, &w.entities[0], 0, 0));
    for (const char* tool : {"Box", "Aquarium", "barrel"}) {
        SCOPED_TRACE(tool);
        state().labels[0].text.clear();
        state().tool = tool;
        click(640, 300);
        EXPECT_EQ(w.entityCount, 0);
        EXPECT_EQ(state().labels[0].text, editor::noRoomText);
    }
    state().labels[0].text.clear();
    state().tool = "Wall";
    drag(100, 100, 300, 100, 2);
    EXPECT_EQ(w.entityCount, 0);
    EXPECT_EQ(state().labels[0].text, editor::noRoomText);
    // Three particles still fit a pin.
    state().tool = "Pin";
    click(640, 300);
    EXPECT_EQ(w.entityCount, 1);
}

TEST_F(Placing, AnEmptyWorldHasNoPicksAndBindsNothing) {
    EXPECT_EQ(state().pickA, nullptr);
    state().tool = "Bind";
    click(700, 500);
    EXPECT_EQ(state().pickA, nullptr);
    EXPECT_EQ(state().pickB, nullptr);
    EXPECT_EQ(world().constraintCount, 0);

    // With two boxes the bind ties the particle nearest the press to the one nearest the release.
    state().tool = "Box";
    click(300, 300);
    click(400, 300);
    const int32_t constraints = world().constraintCount;
    state().tool = "Bind";
    drag(326, 326, 374, 326, 2);
    ASSERT_EQ(world().constraintCount, constraints + 1);
    const physics::Constraint& bind = world().constraints[world().constraintCount];
    EXPECT_EQ(bind.parent, &world().entities[0]);
    EXPECT_NE(bind.p1->parent, bind.p2->parent);
}

TEST_F(Placing, MarkerGoesOnTheFirstBodyUnderTheMouse) {
    state().tool = "Box";
    click(300, 300);
    state().tool = "Marker";
    click(600, 600); // on nothing
    EXPECT_TRUE(editor.app->engine().objects.markers.empty());
    click(305, 295);
    ASSERT_EQ(editor.app->engine().objects.markers.size(), 1u);
    EXPECT_EQ(editor.app->engine().objects.markers.back().entity, &world().entities[1]);
}

} // namespace

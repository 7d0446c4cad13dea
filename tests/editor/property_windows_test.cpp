// Property windows in the headless editor: what opens where, the rows and their mappings, colours,
// deleting half-spaces, water spaces and regions, and windows whose object goes away.
#include <gtest/gtest.h>

#include <iterator>

#include "editor/app.h"
#include "editor/file_commands.h"
#include "editor/property_windows.h"
#include "engine/gui/windows.h"
#include "engine/level/catalogue.h"
#include "tests/editor/editor_run.h"

namespace {

using testing_support::EditorRun;

// Drives a whole headless editor for each test. The tests build bodies straight into the world,
// press on them with the Edit tool, then change the widgets of the opened window by hand and run a
// frame so that the editor applies the change.
struct PropertyWindows : ::testing::Test {
    void SetUp() override {
        // The middle of the 1280 x 1024 screen, away from the edges, where the mouse would scroll
        // the view and break the match between world and screen points.
        editor.platform.script(0).mouse(640, 512);
        ASSERT_EQ(editor.run(2), std::nullopt);
        // Set directly rather than through the Tools window, so the next press in the world
        // already belongs to Edit.
        editor.app->state().tool = "Edit";
    }
    Engine& engine() { return editor.app->engine(); }
    physics::World& world() { return engine().world; }
    editor::EditorState& state() { return editor.app->state(); }
    // Presses with the Edit tool at a screen point (world and screen agree at start-up).
    void editAt(int x, int y) {
        editor.moveTo(x, y, 2);
        editor.click();
    }
    // Looks the window up by the id kept in the record, so a record whose window is gone fails the
    // expectation here.
    gui::Window& windowOf(const editor::PropertyWindow& record) {
        gui::Window* window = gui::windowById(engine().gui, record.window);
        EXPECT_TRUE(window);
        return *window;
    }
    // Marks a widget clicked, as the windows update leaves it for the next frame's apply step.
    void frame() { ASSERT_EQ(editor.run(1), std::nullopt); }

    EditorRun editor;
};

// The friction bar is linear: value * 8 / 100. A friction of 1 therefore stands at 12.5, and the
// bar at 100 gives 8.
TEST_F(PropertyWindows, FrictionBarOpensAtTwelveAndAHalfAndAtOneHundredGivesEight) {
    physics::Entity* box = level::CreateBox(world(), engine().random, 300, 300, 350, 350, 1, 1.0f, 1.0f, 1);
    editAt(320, 320);
    ASSERT_EQ(state().propertyWindows.size(), 1u);
    gui::Window& window = windowOf(state().propertyWindows.front());
    EXPECT_EQ(window.title, "Edit : " + box->type);
    EXPECT_EQ(window.x, 320);
    EXPECT_EQ(window.trackbars[0].value, 12.5f);
    EXPECT_EQ(window.texts[0].text, "friction:1.000000");
    EXPECT_EQ(window.texts[1].text, "elasticity:0%");
    EXPECT_EQ(window.texts[2].text, "gravity:1.000000");
    EXPECT_EQ(window.texts[3].text, "mass:100.000000%");
    // Four rows of 45 between 40 above and 20 below: 240.
    EXPECT_EQ(window.h, 40 + 4 * 45 + 20);

    // The value is written into the widget as a drag would leave it; the next frame carries it to
    // the body and renews the label.
    window.trackbars[0].value = 100;
    frame();
    EXPECT_EQ(box->f, 8.0f);
    EXPECT_EQ(window.texts[0].text, "friction:8.000000");
    // Bars 2 and 3 are gravity and mass, in the order of the labels. A bar at 0 does not mean a
    // value of 0: gravity ends at -1.5, and mass at 0.01, so the body keeps some mass.
    window.trackbars[2].value = 0;
    window.trackbars[3].value = 0;
    frame();
    for (const physics::Particle* p : box->particles) EXPECT_EQ(p->a.y, -1.5);
    EXPECT_EQ(box->m, 0.01f);
}

// An open window may write to its body when a bar moves, not merely because it is open. Thirty
// frames pass with the bars untouched, and the values must come back exactly, with no rounding
// through a bar position.
TEST_F(PropertyWindows, OpeningAndClosingChangesNothing) {
    physics::Entity* barrel = level::CreateBarrel(world(), engine().random, 300, 300);
    ASSERT_TRUE(barrel);
    // Set before the window opens, so the bars start from these values. The acceleration is a
    // double, so a trip through a float bar would most likely show in the exact comparison below.
    for (physics::Particle* p : barrel->particles) p->a.y = 0.7;
    barrel->m = 0.37f;
    barrel->f = 0.3f;
    for (physics::Constraint* c : barrel->constraints) c->e = 0.55f;
    editAt(330, 350);
    ASSERT_EQ(state().propertyWindows.size(), 1u);
    ASSERT_EQ(editor.run(30), std::nullopt);
    // Closes the window from the test without moving the mouse; the next frame drops its record
    // too.
    windowOf(state().propertyWindows.front()).closeState = 4;
    frame();
    EXPECT_TRUE(state().propertyWindows.empty());
    EXPECT_EQ(barrel->m, 0.37f);
    EXPECT_EQ(barrel->f, 0.3f);
    for (const physics::Particle* p : barrel->particles) EXPECT_EQ(p->a.y, 0.7);
    for (const physics::Constraint* c : barrel->constraints) EXPECT_EQ(c->e, 0.55f);
}

TEST_F(PropertyWindows, AWallHasNoMassRowAndItsColoursMakeWallTypes) {
    physics::Entity* ice = level::CreateIcewall(world(), 200, 300, 500, 300);
    ASSERT_TRUE(ice);
    editAt(350, 300);
    ASSERT_EQ(state().propertyWindows.size(), 1u);
    gui::Window& window = windowOf(state().propertyWindows.front());
    // A row that is in use has a bar with a non-zero id; the unused fourth bar keeps 0.
    EXPECT_EQ(window.trackbars[2].id != 0, true);
    EXPECT_EQ(window.trackbars[3].id, 0);
    EXPECT_EQ(window.texts[3].text, "color:");
    EXPECT_EQ(window.images[12].name, "mudd");
    EXPECT_EQ(window.buttons[0].caption, "delete");
    // As tall as a box's window, because the colour row takes the place of the mass row.
    EXPECT_EQ(window.h, 40 + 4 * 45 + 20);

    window.images[8].state = 3; // "blue"
    frame();
    EXPECT_EQ(ice->type, "wall_blue");
    // The second colour replaces the first: "wall_blue" turns into "wall_red", with nothing of the
    // old name left in it.
    window.images[0].state = 3; // "red"
    frame();
    EXPECT_EQ(ice->type, "wall_red");
}

TEST_F(PropertyWindows, TwoBodiesUnderTheMouseOpenTwoWindows) {
    level::CreateBox(world(), engine().random, 300, 300, 350, 350, 1, 1.0f, 1.0f, 1);
    level::CreateQuad(world(), 310, 310, 400, 400, 1, 1.0f, 1.0f);
    // Overlaps the box: (320, 320) lies inside both the box, 300 to 350, and the quad, 310 to 400.
    editAt(320, 320);
    ASSERT_EQ(state().propertyWindows.size(), 2u);
    // Bodies are numbered from 1, so entities[2] is the quad, created second; its window is also
    // the second to open.
    EXPECT_EQ(state().propertyWindows.back().entity, &world().entities[2]);
    // The quad's window has the colour row; a colour makes it "quad_" of that colour.
    gui::Window& quad = windowOf(state().propertyWindows.back());
    EXPECT_EQ(quad.images[4].name, "green");
}

TEST_F(PropertyWindows, ARegionAndAWaterSpaceUnderTheMouseOpenBoth) {
    physics::addRegion(world(), 100, 400, 500, 700);
    physics::WaterSpace* water = physics::addWaterSpace(world(), 0, 450, 1, 0, 0.05f);
    // Inside the region's rectangle and 150 below the water surface at y = 450, so one press
    // reaches both.
    editAt(300, 600);
    ASSERT_EQ(state().propertyWindows.size(), 2u);
    EXPECT_EQ(state().propertyWindows.front().kind, "region");
    EXPECT_EQ(state().propertyWindows.back().kind, "waterspace");
    gui::Window& window = windowOf(state().propertyWindows.back());
    EXPECT_EQ(window.title, "Edit : waterspace");
    EXPECT_FLOAT_EQ(window.trackbars[0].value, 50);
    // The water's gravity bar has its own scale: 100 gives -0.01 here, far smaller than the steps
    // of a body's bar.
    window.trackbars[1].value = 100;
    frame();
    EXPECT_DOUBLE_EQ(water->a.y, -0.01);
    frame();
    EXPECT_EQ(window.texts[1].text, "gravity:-0.010000");
}

// Half-spaces in the same place count as one for deletion: both at y = 700 go, while the one at
// 800 stays although the press at y = 900 was beyond it too.
TEST_F(PropertyWindows, DeletingAHalfSpaceRemovesItsTwinsAndClosesTheirWindows) {
    physics::addHalfSpace(world(), 0, 700, 1, 0);
    physics::addHalfSpace(world(), 0, 700, 1, 0);
    physics::addHalfSpace(world(), 0, 800, 1, 0);
    editAt(300, 900);
    // The Edit tool opens the first half-space under the mouse; a window on the twin is opened directly.
    editor::openHalfSpaceWindow(engine(), state(), *std::next(world().halfSpaces.begin()), 700, 100);
    ASSERT_EQ(state().propertyWindows.size(), 2u);
    EXPECT_EQ(state().propertyWindows.front().halfSpace, &world().halfSpaces.front());
    gui::Window& window = windowOf(state().propertyWindows.front());
    EXPECT_EQ(window.h, 105);
    window.buttons[0].state = 3;
    frame();
    ASSERT_EQ(world().halfSpaces.size(), 1u);
    EXPECT_EQ(world().halfSpaces.front().p.y, 800);
    // The other window edited the removed twin: it closed instead of pointing at nothing.
    EXPECT_TRUE(state().propertyWindows.empty());
    // One more frame with the half-spaces gone, so that anything still holding on to them would be
    // used.
    frame();
}

TEST_F(PropertyWindows, DeletingABodyKeepsTheOthersIdsAndRefillsAquariumsWithWater) {
    level::CreateBox(world(), engine().random, 100, 100, 150, 150, 1, 1.0f, 1.0f, 1);
    // The pointer is used again after two more bodies have been created, so it relies on bodies
    // staying where they are in the world. After the deletion it must not be used.
    physics::Entity* doomed =
        level::CreateBox(world(), engine().random, 300, 300, 350, 350, 1, 1.0f, 1.0f, 1);
    level::CreateAquarium(world(), engine().random, 500, 300);
    level::CreateBox(world(), engine().random, 700, 100, 750, 150, 1, 1.0f, 1.0f, 1);
    // Ties the doomed body to one that stays, so the deletion also has to cope with a link between
    // the two.
    level::CreateBind(world(), doomed->particles[0], world().entities[1].particles[0]);
    level::CreateMarker(engine().objects, doomed, 0);
    level::CreateMarker(engine().objects, &world().entities[4], 0);
    // The buff follows the address of the body's centre, so it cannot outlive the body.
    render::AddBuff(engine().effects, engine().random, "fire", &doomed->centre, -1);
    editAt(320, 320);
    ASSERT_EQ(state().propertyWindows.size(), 1u);
    windowOf(state().propertyWindows.front()).buttons[0].state = 3;
    frame();
    EXPECT_TRUE(state().propertyWindows.empty());
    ASSERT_EQ(world().entityCount, 3);
    // The ids 2, 4 and 5 keep a gap where the deleted body was, while the bodies themselves close
    // up to indexes 1 to 3.
    EXPECT_EQ(world().entities[1].id, 2);
    EXPECT_EQ(world().entities[2].id, 4);
    EXPECT_EQ(world().entities[3].id, 5);
    EXPECT_EQ(world().entities[2].type, "aquarium");
    ASSERT_EQ(world().liquidBoxCount, 1);
    const physics::LiquidBox& liquid = world().liquidBoxes[1];
    // Liquid particles are numbered from 1, so the loop includes count itself.
    for (int i = 1; i <= liquid.count; ++i) EXPECT_EQ(liquid.particles[i].type, "water");
    ASSERT_EQ(engine().objects.markers.size(), 1u);
    EXPECT_EQ(engine().objects.markers.front().entity->id, 5);
    // Deleting leaves a file temp.del in the run folder, checked below; that name must not replace
    // the level's own, or the next save would go to the wrong file.
    EXPECT_EQ(state().levelFile, "levels\\new.lvl");
    EXPECT_TRUE(engine().effects.buffs.empty()); // the fire that followed the deleted body went with it
    EXPECT_TRUE(editor.folder.exists("temp.del"));
}

TEST_F(PropertyWindows, ALoadClosesEveryWindowAndNothingIsWrittenWhileSaving) {
    physics::Entity* box = level::CreateBox(world(), engine().random, 300, 300, 350, 350, 1, 1.0f, 1.0f, 1);
    editAt(320, 320);
    ASSERT_EQ(state().propertyWindows.size(), 1u);
    gui::Window& window = windowOf(state().propertyWindows.front());

    // As if a save were running: the bar moves, the body holds still, and "delete" is refused.
    state().saving = true;
    window.trackbars[0].value = 100;
    window.buttons[0].state = 3;
    frame();
    EXPECT_EQ(box->f, 1.0f);
    EXPECT_EQ(world().entityCount, 1);
    EXPECT_EQ(state().labels[0].text, editor::busySavingText);
    state().saving = false;
    // The bar still stands at 100, so its value is applied now. The refused "delete" is not
    // remembered: the body and its window are still there.
    frame();
    EXPECT_EQ(box->f, 8.0f); // written once the save is over

    // A load replaces the world: the window closes rather than point at a body that is gone.
    editor.folder.write("levels/other.lvl", "");
    // Copied before the load, because the record is gone afterwards; the references to the window
    // and the body must not be used after it either.
    const int32_t id = state().propertyWindows.front().window;
    EXPECT_TRUE(editor::loadLevelFile(engine(), state(), editor.app->host(), "levels\\other.lvl"));
    EXPECT_TRUE(state().propertyWindows.empty());
    EXPECT_EQ(gui::windowById(engine().gui, id), nullptr);
    EXPECT_EQ(state().labels[0].text, "loading done.");
    frame();
}

} // namespace

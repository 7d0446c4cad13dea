// Window animations: the snapshot they take, their rules frame by frame, hiding and giving back their
// window, and the snapshot slots they borrow.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/image_slots.h"
#include "engine/gui/window_animations.h"
#include "engine/gui/window_drawing.h"
#include "engine/gui/windows.h"
#include "tests/support/recording_platform.h"

namespace {

using testing_support::DrawCall;
using testing_support::RecordingPlatform;

// Runs window animations on a recording platform, one animateWindows call per frame, and checks
// the values they pass through. An animation starts from a live window, directly through
// startAnimation or as part of closeWindow. It then sits in the Gui's animations list with its own
// rectangle, angle, alpha and image slot until its rule ends and it leaves the list. Window and
// animation can point at each other, so the tests also follow how each link is cleared. Each test,
// and each case in a table, builds its own Animations, so no list entries or image slots carry
// over.
struct Animations {
    gui::Window& window(int x = 100, int y = 100, int w = 200, int h = 150) {
        gui::createWindow(g, x, y, w, h, "w", 0);
        return g.windows.back();
    }
    // Animates until nothing runs; returns the number of frames it took.
    int runOut() {
        int frames = 0;
        // The cap turns an animation that never ends into a failed frame count of 1000 instead of
        // a hanging test.
        while (!g.animations.empty() && frames < 1000) {
            gui::animateWindows(g, p, images);
            ++frames;
        }
        return frames;
    }
    RecordingPlatform p;
    gui::Gui g;
    render::Images images; // 1280 x 1024
};

TEST(WindowAnimations, SnapshotCoversTheWindowAndItsBorderWithinTheScreen) {
    const struct {
        int x, y, w, h;
        // The snapshot reaches 6 pixels left and above the window and 12 right and below, then is
        // cut at the screen. For x 2 and w 100 it would span -4 to 114, so left is 0 and width
        // 114. For x 1200 it starts at 1194 and stops at 1280, which leaves 86.
        float left, top, width, height;
    } cases[] = {
        {100, 100, 200, 150, 94, 94, 218, 168},
        {2, 3, 100, 100, 0, 0, 114, 115},
        {1200, 1000, 200, 150, 1194, 994, 86, 30},
    };
    for (const auto& c : cases) {
        Animations a;
        gui::WindowAnimation* started =
            gui::startAnimation(a.g, a.p, a.images, a.window(c.x, c.y, c.w, c.h), "close_fade");
        // The checks below dereference the pointer, so a null result has to end the test here.
        ASSERT_NE(started, nullptr);
        EXPECT_EQ((std::array{started->x, started->y, started->w, started->h}),
                  (std::array{c.left, c.top, c.width, c.height}));
        EXPECT_EQ(a.p.imageWidth(started->image), static_cast<int>(c.width));
        EXPECT_EQ(a.p.imageHeight(started->image), static_cast<int>(c.height));
        EXPECT_EQ(started->alpha, 200);
    }
}

TEST(WindowAnimations, EachRuleRunsItsCourse) {
    const struct {
        const char* name;
        // The last frame counts too: alpha 200 is still 5 after 13 frames and drops below zero on
        // the 14th. An unknown name still starts an animation, and the first update removes it.
        int frames;
    } cases[] = {
        {"close_rotate", 14}, // alpha 200 falls by 15 a frame
        {"close_fade", 14},
        {"maximize_rotate", 18}, // 20 degrees a frame up to 360
        {"minimize_shackle", 20},
        {"maximize_a", 27}, // 40 pixels a frame: 218 wide reaches 1280 after 27, 168 high 1024 after 22
        {"no_such_animation", 1},
    };
    for (const auto& c : cases) {
        Animations a;
        gui::startAnimation(a.g, a.p, a.images, a.window(), c.name);
        EXPECT_EQ(a.runOut(), c.frames) << c.name;
    }
}

TEST(WindowAnimations, CloseRotateShrinksTurnsAndFades) {
    Animations a;
    // The reference points into the animations list, so it may be read only while the animation
    // still runs; one frame is far from its end.
    gui::WindowAnimation& r = *gui::startAnimation(a.g, a.p, a.images, a.window(), "close_rotate");
    gui::animateWindows(a.g, a.p, a.images);
    EXPECT_FLOAT_EQ(r.angle, 10);
    // The left edge moves in by a tenth of the width while the width loses a fifth, 43.6 of 218,
    // so the picture shrinks about its centre.
    EXPECT_FLOAT_EQ(r.x, 94 + 21.8f);
    EXPECT_FLOAT_EQ(r.w, 218 * 0.8f);
    EXPECT_FLOAT_EQ(r.alpha, 185);
}

TEST(WindowAnimations, ShackleShakesSideways) {
    Animations a;
    gui::WindowAnimation& s = *gui::startAnimation(a.g, a.p, a.images, a.window(), "minimize_shackle");
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        gui::animateWindows(a.g, a.p, a.images);
        xs.push_back(s.x - 94);
    }
    // The offsets from the starting x of 94 change by 1, 2, 3, 1, 0 and -1, so the sixth frame
    // already swings back.
    EXPECT_EQ(xs, (std::vector<float>{1, 3, 6, 7, 7, 6}));
    EXPECT_EQ(s.y, 94);
}

TEST(WindowAnimations, AMaximiseHidesItsWindowUntilItEnds) {
    Animations a;
    gui::Window& w = a.window();
    // The caller stores the returned pointer in the window; while it is set, drawWindows leaves
    // the window out and shows the snapshot instead.
    w.animation = gui::startAnimation(a.g, a.p, a.images, w, a.g.maximizeAnimation);
    ASSERT_NE(w.animation, nullptr);
    EXPECT_EQ(w.animation->alpha, 250);
    // Each pass draws before it animates, so the 18th draw still shows the snapshot and the 18th
    // update ends the animation and clears w.animation.
    for (int frame = 1; frame <= 18; ++frame) {
        a.p.clear();
        gui::drawWindows(a.g, a.p, a.images);
        EXPECT_TRUE(a.p.imagesOf(a.g.imageBase + gui::image::fill).empty()) << frame;
        EXPECT_EQ(a.p.imagesOf(core::snapshotImageBase).size(), 1u);
        gui::animateWindows(a.g, a.p, a.images);
    }
    EXPECT_EQ(w.animation, nullptr);
    a.p.clear();
    gui::drawWindows(a.g, a.p, a.images);
    EXPECT_EQ(a.p.imagesOf(a.g.imageBase + gui::image::fill).size(), 1u);
    EXPECT_TRUE(a.p.imagesOf(core::snapshotImageBase).empty());
}

TEST(WindowAnimations, AnAnimationOutlivesItsWindow) {
    Animations a;
    gui::Window& w = a.window();
    w.animation = gui::startAnimation(a.g, a.p, a.images, w, "minimize_shackle");
    gui::animateWindows(a.g, a.p, a.images);
    gui::removeAllWindows(a.g);
    // Removing the window must clear the animation's pointer to it, or the remaining frames would
    // work with a window that is gone.
    EXPECT_EQ(a.g.animations.front().window, nullptr);
    // The shackle runs 20 frames and one has passed, so 19 remain.
    EXPECT_EQ(a.runOut(), 19);
}

TEST(WindowAnimations, NothingStartsWhenOffUnnamedOrTooMany) {
    Animations a;
    a.g.animationsOn = false;
    EXPECT_EQ(gui::startAnimation(a.g, a.p, a.images, a.window(), "close_rotate"), nullptr);
    a.g.animationsOn = true;
    EXPECT_EQ(gui::startAnimation(a.g, a.p, a.images, a.window(), ""), nullptr);

    // The editor's windows close without an animation.
    a.g.closeAnimation = "";
    // The two refused starts above each created a window, so closing one leaves one. The close
    // itself must work even when no animation starts.
    gui::closeWindow(a.g, a.p, a.images, a.g.windows.front());
    EXPECT_TRUE(a.g.animations.empty());
    EXPECT_EQ(a.g.windows.size(), 1u);

    a.g.closeAnimation = "close_rotate";
    for (int i = 0; i < 12; ++i) a.window();
    while (!a.g.windows.empty()) gui::closeWindow(a.g, a.p, a.images, a.g.windows.front());
    // Thirteen windows close here, the one left over and twelve new ones, but at most ten
    // animations run at once. The others close without one.
    EXPECT_EQ(a.g.animations.size(), 10u);
}

TEST(WindowAnimations, SnapshotSlotsStayInTheirRangeAndAreReused) {
    Animations a;
    a.p.setImageSize(core::customImageBase, 5, 5); // a loaded custom image
    std::set<int> used;
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < 12; ++i) a.window(10 * i, 10 * i);
        std::vector<int> slots;
        while (!a.g.windows.empty()) gui::closeWindow(a.g, a.p, a.images, a.g.windows.front());
        // The slots are noted before runOut, which empties the list they are read from.
        for (const gui::WindowAnimation& anim : a.g.animations) slots.push_back(anim.image);
        ASSERT_EQ(slots.size(), 10u);
        EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 10u); // no two share a slot
        a.runOut();
        for (int slot : slots) {
            EXPECT_GE(slot, core::snapshotImageBase);
            EXPECT_LT(slot, core::snapshotImageEnd);
            EXPECT_EQ(a.p.imageWidth(slot), 0) << "released";
            used.insert(slot);
        }
    }
    // After 300 rounds of ten animations the same ten slots have served them all, so a slot is
    // free again once its animation ends.
    EXPECT_EQ(used.size(), 10u);
    EXPECT_EQ(a.p.imageWidth(core::customImageBase), 5);
}

} // namespace

// Window animations: the snapshot slots they borrow, their per-frame rules, and how they are drawn.
#include "engine/gui/window_animations.h"

#include <algorithm>
#include <optional>

#include "engine/core/numbers.h"

namespace gui {

namespace {

using core::f32;

// A snapshot slot: a released one first, else the next unused number of the snapshot range. The range
// lies above every loaded image, so a snapshot never overwrites one.
std::optional<int32_t> takeGrabImage(Gui& gui) {
    if (!gui.freeGrabImages.empty()) {
        const int32_t slot = gui.freeGrabImages.back();
        gui.freeGrabImages.pop_back();
        return slot;
    }
    if (gui.nextGrabImage >= core::snapshotImageEnd) return std::nullopt;
    return gui.nextGrabImage++;
}

// One frame of an animation's rule; true when it has run its course.
bool step(WindowAnimation& a, int screenW, int screenH) {
    bool finished = false;
    if (a.name == "close_rotate") {
        a.angle = f32(a.angle + 10.0);
        a.x = f32(a.x + f32(a.w / 10.0));
        a.y = f32(a.y + f32(a.h / 10.0));
        a.w = f32(a.w * 4.0 / 5.0);
        a.h = f32(a.h * 4.0 / 5.0);
        a.alpha = f32(a.alpha - 15.0);
        finished = a.w == 0 || a.h == 0 || a.alpha <= 0;
    } else if (a.name == "close_fade") {
        a.alpha = f32(a.alpha - 15.0);
        finished = a.alpha <= 0;
    } else if (a.name == "maximize_a") {
        if (screenW > a.w) {
            if (a.x > 0) a.x = f32(a.x - 20.0);
            a.w = f32(a.w + 40.0);
        }
        if (screenH > a.h) {
            if (a.y > 0) a.y = f32(a.y - 20.0);
            a.h = f32(a.h + 40.0);
        }
        finished = a.w >= screenW && a.h >= screenH;
    } else if (a.name == "maximize_rotate") {
        a.angle = f32(a.angle + 20.0);
        finished = a.angle >= 360;
    } else if (a.name == "minimize_shackle") {
        // The snapshot shakes sideways: the speed bounces between -2 and 2.
        if (a.vx > 2) {
            a.vx = 2;
            a.accel = -a.accel;
        }
        if (a.vx < -2) {
            a.vx = -2;
            a.accel = -a.accel;
        }
        a.vx = f32(a.vx + a.accel);
        a.x = f32(a.x + a.vx);
        a.frames = static_cast<int16_t>(a.frames - 1);
        finished = a.frames <= 0;
    } else {
        // A name without a rule would hold its window hidden and its snapshot forever.
        finished = true;
    }
    if (a.alpha < 0) a.alpha = 0;
    return finished;
}

} // namespace

WindowAnimation* startAnimation(Gui& gui, platform::Platform& platform, const render::Images& images,
                                Window& window, const std::string& name) {
    if (!gui.animationsOn || name.empty() || gui.animations.size() >= maxAnimations) return nullptr;
    const std::optional<int32_t> slot = takeGrabImage(gui);
    if (!slot) return nullptr;

    // The window with its border; the right and bottom reach a border further, as the frame is drawn.
    const int left = std::max(0, window.x - borderSize);
    const int top = std::max(0, window.y - borderSize);
    const int right = std::min<int>(images.guiWidth, window.x + window.w + 2 * borderSize);
    const int bottom = std::min<int>(images.guiHeight, window.y + window.h + 2 * borderSize);
    platform.grabScreen(*slot, left, top, right - left, bottom - top);

    WindowAnimation& a = gui.animations.emplace_back();
    a.image = *slot;
    a.x = f32(left);
    a.y = f32(top);
    a.w = f32(right - left);
    a.h = f32(bottom - top);
    a.name = name;
    a.window = &window;
    if (name == "close_rotate" || name == "close_fade") {
        a.alpha = 200;
    } else if (name == "maximize_a" || name == "maximize_rotate") {
        a.alpha = 250;
    } else if (name == "minimize_shackle") {
        a.alpha = 250;
        a.frames = 20;
        a.accel = 1.0f;
        a.vx = 0;
    }
    return &a;
}

void animateWindows(Gui& gui, platform::Platform& platform, const render::Images& images) {
    for (auto it = gui.animations.begin(); it != gui.animations.end();) {
        WindowAnimation& a = *it;
        if (!step(a, images.guiWidth, images.guiHeight)) {
            ++it;
            continue;
        }
        if (a.window && a.window->animation == &a) a.window->animation = nullptr;
        platform.freeImage(a.image);
        gui.freeGrabImages.push_back(a.image);
        it = gui.animations.erase(it);
    }
}

void drawAnimations(const Gui& gui, platform::Platform& platform) {
    for (const WindowAnimation& a : gui.animations) {
        platform.zoomImage(a.image, static_cast<float>(core::roundToInt(a.w)),
                           static_cast<float>(core::roundToInt(a.h)));
        platform.rotateImage(a.image, a.angle);
        platform.drawImage(a.image, static_cast<float>(core::roundToInt(a.x)),
                           static_cast<float>(core::roundToInt(a.y)), core::roundToInt(a.alpha));
    }
}

void forgetWindow(Gui& gui, const Window& window) {
    for (WindowAnimation& a : gui.animations)
        if (a.window == &window) a.window = nullptr;
}

} // namespace gui

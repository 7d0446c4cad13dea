// The editor's spine: start-up order, the frame loop with its twelve steps, the input step and shutdown.
#include "editor/app.h"

#include <cstdlib>

#include "editor/drawing.h"
#include "editor/editor_camera.h"
#include "editor/file_commands.h"
#include "editor/keys.h"
#include "editor/panel.h"
#include "editor/placement.h"
#include "editor/property_windows.h"
#include "editor/tools_window.h"
#include "engine/core/numbers.h"
#include "engine/gui/windows.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "engine/render/effects.h"
#include "engine/render/world_reactions.h"

namespace editor {

App::App(platform::Platform& platform, uint64_t seed) : engine_(platform, seed) {}

void App::fail(const std::string& message) {
    engine_.platform.messageBox("Error", message);
    shutdown();
}

void App::shutdown() {
    if (save_.busy()) save_.collect(); // a save under way is finished, never cut off
    engine_.platform.exit(0);
    std::abort(); // the platform's exit never returns; the compiler cannot see that through the virtual call
}

void App::start() {
    state_ = EditorState{};
    engine_.camera.x = 0;
    engine_.camera.y = 0;
    engine_.camera.zoom = 0; // the editor keeps its zoom whatever width the screen has
    clearWorld(engine_);

    platform::Platform& screen = engine_.platform;
    if (!readScreenSettings(settingsFile, settings_)) fail("error in the settings.ini !");
    screen.initSprites(); // a machine without sprites shows it soon enough; the editor does not ask
    const int W = settings_.width, H = settings_.height;
    engine_.camera.width = W;
    engine_.camera.height = H;
    platform::ScreenRequest request;
    request.width = W;
    request.height = H;
    request.windowed = settings_.windowed == 1;
    if (!screen.openScreen(request)) {
        if (request.windowed) fail("could not open windowed screen!");
        fail("could not open screen ! (" + std::to_string(W) + "x" + std::to_string(H) + ")");
    }
    engine_.gui.imageBase = editorGuiImageBase;
    render::loadAllImages(screen, engine_.images, W, H, editorGuiImageBase);
    engine_.gui.closeAnimation.clear(); // the editor's windows close at once

    createPanel(state_, H);
    createToolsWindow(engine_, W);
}

void App::run() {
    start();
    platform::Platform& screen = engine_.platform;
    const uint32_t first = screen.ticks();
    for (uint64_t n = 1;; ++n) {
        frame();
        // 60 frames a second: wait for the n-th frame's time if this one came early.
        const uint32_t due = first + static_cast<uint32_t>(n * 1000 / 60);
        const uint32_t now = screen.ticks();
        if (static_cast<int32_t>(due - now) > 0) screen.sleep(due - now);
    }
}

void App::frame() {
    platform::Platform& screen = engine_.platform;
    if (settings_.windowed == 1 && screen.closeRequested()) shutdown();
    simulate();
    render::effectsUpdate(engine_.effects, engine_.random);
    applyPropertyWindows(engine_, state_, host_);
    hoverActivation();
    updatePanelButtons(state_, screen);
    fileCommands(engine_, state_, save_);
    fadeStatus(state_);
    gui::windowsUpdate(engine_.gui, screen, engine_.images);
    if (engine_.gui.activeWindow) {
        toolsWindowStep(engine_, state_);
        loadWindowStep(engine_, state_, host_);
    } else {
        closeCategoryWindows(engine_);
    }
    inputStep();
    countFrame();
    drawEditorFrame(engine_, state_, fps_);
    if (screen.keyHeld(key::Escape)) shutdown();
}

void App::simulate() {
    physics::World& world = engine_.world;
    if (!state_.paused && !state_.saving) {
        const render::Camera& camera = engine_.camera;
        physics::step(world);
        render::worldReactions(engine_, core::roundToInt(camera.x), core::roundToInt(camera.y), camera.zoom);
        physics::liquidsFrame(world);
        return;
    }
    // The save thread reads the world: while it runs nothing in it is written, not even the bounds.
    if (state_.saving) return;
    // Standing still: carried bodies still move their bounds, and their liquids go with them.
    physics::updateBounds(world);
    for (int32_t k = 1; k <= world.liquidBoxCount; ++k) physics::keepInside(world.liquidBoxes[k]);
}

void App::hoverActivation() {
    gui::Gui& g = engine_.gui;
    const int mx = engine_.platform.mouseX(), my = engine_.platform.mouseY();
    const auto inside = [&](const gui::Window& w) {
        return gui::strictlyInside(mx, my, w.x - windowBorder, w.y - windowBorder, w.x + w.w + windowBorder,
                                   w.y + w.h + windowBorder);
    };
    for (gui::Window& window : g.windows)
        if (inside(window) && (!g.activeWindow || !inside(*g.activeWindow))) g.activeWindow = &window;
    if (g.activeWindow && !inside(*g.activeWindow)) g.activeWindow = nullptr;
}

void App::inputStep() {
    platform::Platform& screen = engine_.platform;
    screen.sampleInput();
    const ScreenPoint mouse{screen.mouseX(), screen.mouseY()};
    state_.mouseMotion = {mouse.x - state_.mouse.x, mouse.y - state_.mouse.y};
    state_.mouse = mouse;

    // A press that lasts a single frame goes 1 -> 0 and is never seen as released.
    const bool left = screen.mouseButton(platform::MouseLeft);
    if (left) state_.clickState = state_.clickState == 0 ? 1 : 2;
    if (!left) state_.clickState = state_.clickState == 2 ? 3 : 0;

    if (state_.overPanel) state_.dragStart = {0, 0};
    if (screen.keyReleased(key::F1)) state_.showWorld = !state_.showWorld;
    dragPanel(state_, screen, settings_.width, settings_.height);
    zoomByWheel(engine_.camera, screen.mouseWheel());

    state_.prevWorldMouse = state_.worldMouse;
    state_.worldMouse = worldMouse(engine_.camera, mouse.x, mouse.y);
    state_.mouseDelta = state_.worldMouse - state_.prevWorldMouse;

    physics::World& world = engine_.world;
    const bool right = screen.mouseButton(platform::MouseRight);
    // No particle, no pick: an empty world is never searched.
    const auto nearest = [&]() -> physics::Particle* {
        if (world.particleCount <= 0) return nullptr;
        return physics::nearestParticle(world, core::roundToInt(state_.worldMouse.x),
                                        core::roundToInt(state_.worldMouse.y));
    };
    if (!right && state_.clickState == 0) state_.pickA = nearest();
    rightButtonDrag();
    if (state_.clickState != 0) state_.pickB = nearest();

    const bool windowActive = engine_.gui.activeWindow != nullptr;
    if (windowActive) {
        state_.worldMouse = {0, 0};
        state_.dragStart = {0, 0};
    }
    if (!windowActive && engine_.gui.dragTarget.empty()) {
        toolStep(engine_, state_);
        openPropertyWindows(engine_, state_);
    }
    if (screen.keyReleased(key::Space)) state_.paused = !state_.paused;
    edgeScroll(engine_.camera, mouse.x, mouse.y);
}

// The right button drags the picked particle: thrown while running, its whole body carried at rest while
// paused or with left Shift.
void App::rightButtonDrag() {
    platform::Platform& screen = engine_.platform;
    physics::Particle* picked = state_.pickA;
    if (state_.saving || !screen.mouseButton(platform::MouseRight) || engine_.world.particleCount <= 0 ||
        screen.keyHeld(key::LeftControl) || engine_.gui.activeWindow)
        return;
    // A pick from before the world was cleared or reloaded is no particle any more.
    if (!picked || picked->id == 0 || !picked->parent) return;
    if (state_.paused || screen.keyHeld(key::LeftShift)) {
        if (isUnset(state_.prevWorldMouse)) return;
        for (physics::Particle* particle : picked->parent->particles) {
            particle->p += state_.mouseDelta;
            particle->oldp += state_.mouseDelta;
        }
        return;
    }
    picked->p = state_.worldMouse;
    if (picked->parent->m == 0) picked->oldp = state_.worldMouse;
}

void App::countFrame() {
    ++frames_;
    const uint32_t now = engine_.platform.ticks();
    if (now - lastReset_ > 1000) {
        fps_ = frames_;
        frames_ = 0;
        lastReset_ = now;
    }
}

} // namespace editor

// Engine-wide operations that span several subsystems, and the level host the programs share.
#include "engine/engine.h"

#include "engine/core/numbers.h"
#include "engine/gui/tips_and_messages.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"
#include "engine/render/effects.h"
#include "engine/render/frame.h"
#include "engine/render/weather.h"
#include "engine/render/world_reactions.h"

// Resets level state and runs the world's share of a frame by calling the subsystems in a fixed
// order, and lets a level load act on an Engine through the LevelHost callbacks. A full clear and
// a load's levelCleared both end in the same emptying of tips, buffs and trails. The host keeps no
// state beyond its Engine reference, so the Engine must outlive it.
void clearLevelLists(Engine& engine) {
    engine.gui.tips.clear();
    // Buffs and trails follow points of the level; debris, effect particles and sparks run out by themselves.
    engine.effects.buffs.clear();
    engine.effects.trails.clear();
}

void clearWorld(Engine& engine) {
    script::clearScript(engine.script);
    level::clearObjects(engine.objects);
    physics::clearWorld(engine.world);
    clearLevelLists(engine);
}

void sceneFrame(Engine& engine, int fps) {
    // X and Y are rounded once before any call, so weather, drawing and reactions share one
    // whole-number position for the frame.
    const render::Camera& camera = engine.camera;
    const int X = core::roundToInt(camera.x), Y = core::roundToInt(camera.y);
    render::effectsUpdate(engine.effects, engine.random);
    render::weatherUpdate(engine.weather, engine.effects, engine.random, engine.world, camera, camera.zoom, X,
                          Y);
    render::drawFrame(engine, X, Y, camera.zoom, fps);
    physics::step(engine.world);
    render::worldReactions(engine, X, Y, camera.zoom);
    physics::liquidsFrame(engine.world);
}

void EngineLevelHost::levelCleared() {
    clearLevelLists(engine_);
    // These two fields belong to the player slots, which clearWorld leaves untouched.
    for (players::PlayerSlot& slot : engine_.players) {
        slot.shockDisabled = 0;
        slot.grabDisabled = 0;
    }
}

void EngineLevelHost::messageBox(const std::string& title, const std::string& text) {
    engine_.platform.messageBox(title, text);
}

void EngineLevelHost::addMessage(const std::string& text, uint8_t r, uint8_t g, uint8_t b) {
    // With a life of 1000, a channel at 255 keeps its brightness for 745 frames and then fades.
    gui::addMessage(engine_.gui, text, reportLife, r, g, b);
}

void EngineLevelHost::setCamera(int32_t x, int32_t y, float zoom) {
    engine_.camera.x = x;
    engine_.camera.y = y;
    engine_.camera.zoom = zoom;
}

void EngineLevelHost::camera(double& x, double& y, double& zoom) const {
    x = engine_.camera.x;
    y = engine_.camera.y;
    zoom = engine_.camera.zoom;
}

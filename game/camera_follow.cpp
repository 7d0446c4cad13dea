// Camera follow for play frames.
#include "game/camera_follow.h"

#include <algorithm>

#include "engine/core/numbers.h"
#include "engine/engine.h"

namespace game {

namespace {

// Eases the camera towards a target that sits half a screen up and left of the followed player, or
// of the midpoint between both, then adds the shake. Position is eased, while zoom is set
// outright. A player whose entity index lies outside the table counts as standing at the world
// origin.
core::Vec2 playerCentre(const Engine& engine, int slot) {
    const int32_t index = engine.players[slot].entity;
    if (index < 0 || index > physics::World::tableCapacity) return {0, 0};
    return engine.world.entities[index].centre;
}

} // namespace

void followCamera(Engine& engine) {
    const int32_t mode = engine.cameraMode;
    render::Camera& camera = engine.camera;
    const double halfW = camera.width / 2.0, halfH = camera.height / 2.0;
    double tx, ty;
    if (mode == 3) {
        const core::Vec2 a = playerCentre(engine, 0), b = playerCentre(engine, 1);
        tx = core::roundEven((a.x + b.x) / 2 - halfW);
        ty = core::roundEven((a.y + b.y) / 2 - halfH);
        const double d = core::length(a - b);
        const double e = camera.height / 10.0 * 9;
        // Division happens just when d exceeds e, so d is never zero there. With height 1000, e is
        // 900; players 1200 apart give 1 - 0.75 = 0.25, unless userZoom is larger.
        camera.zoom = e >= d ? camera.userZoom : std::max(1 - e / d, camera.userZoom);
    } else {
        const core::Vec2 c = playerCentre(engine, mode == 2 ? 1 : 0);
        tx = core::roundEven(c.x - halfW);
        ty = core::roundEven(c.y - halfH);
        camera.zoom = camera.userZoom;
    }
    // From 100 away this moves 5, then 4.75, so the camera slows as it nears the target.
    camera.x += (tx - camera.x) / 20;
    camera.y += (ty - camera.y) / 20;

    const int s = engine.effects.shake;
    camera.x += engine.random.next(s) - s / 2.0;
    camera.y += engine.random.next(s) - s / 2.0;
}

} // namespace game

// The frame in its layer order. Layers whose drawing is not part of the engine yet are absent;
// the order of those that are is the final one.
#include "engine/render/frame.h"

#include <string>

#include "engine/core/numbers.h"
#include "engine/engine.h"

namespace render {

namespace {

constexpr platform::Colour white{255, 255, 255};
constexpr platform::Colour black{0, 0, 0};

void drawLineWorld(platform::Platform& screen, const Camera& view, int X, int Y, core::Vec2 a, core::Vec2 b,
                   platform::Colour colour) {
    const core::Vec2 sa = toScreen(view, X, Y, a);
    const core::Vec2 sb = toScreen(view, X, Y, b);
    screen.drawLine(core::roundToInt(sa.x), core::roundToInt(sa.y), core::roundToInt(sb.x),
                    core::roundToInt(sb.y), colour);
}

// Constraint lines: blue for the world entity's braces, red where both ends touch, else white.
void drawConstraintLines(Engine& engine, const Camera& view, int X, int Y) {
    const physics::World& world = engine.world;
    for (int i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        if (c.id == 0 || !c.p1 || !c.p2) continue;
        platform::Colour colour = white;
        if (c.parent && c.parent->id == 1)
            colour = {0, 0, 255};
        else if (c.p1->touch != 0 && c.p2->touch != 0)
            colour = {255, 0, 0};
        drawLineWorld(engine.platform, view, X, Y, c.p1->p, c.p2->p, colour);
    }
}

// Joints: world-owned constraints that tie two different bodies together.
void drawJoints(Engine& engine, const Camera& view, int X, int Y) {
    const physics::World& world = engine.world;
    for (int i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        if (c.id == 0 || !c.p1 || !c.p2 || !c.parent || c.parent->id != 1) continue;
        if (c.p1->parent == c.p2->parent) continue;
        drawLineWorld(engine.platform, view, X, Y, c.p1->p, c.p2->p, {209, 134, 78});
    }
}

// Particle boxes ignore the zoom: they mark where the particles are in unzoomed screen space.
void drawParticleBoxes(Engine& engine, int X, int Y) {
    const physics::World& world = engine.world;
    for (int i = 1; i <= world.particleCount; ++i) {
        const physics::Particle& p = world.particles[i];
        engine.platform.drawBox(core::roundToInt(p.p.x - X - 1), core::roundToInt(p.p.y - Y - 1), 3, 3,
                                {255, 0, 255});
    }
}

void drawHudTexts(Engine& engine, int fps) {
    platform::Platform& screen = engine.platform;
    const int32_t index = engine.players[0].entity;
    if (index >= 0 && index <= physics::World::tableCapacity) {
        const core::Vec2 centre = engine.world.entities[index].centre;
        screen.drawText(0, 50,
                        std::to_string(core::roundToInt(centre.x)) + "/" +
                            std::to_string(core::roundToInt(centre.y)),
                        white, black);
    }
    screen.drawText(0, 0, "fps : " + std::to_string(fps), white, black);
    screen.drawText(0, 25, engine.currentLevel, white, black);
}

} // namespace

void drawFrame(Engine& engine, int X, int Y, double z, int fps) {
    platform::Platform& screen = engine.platform;
    Camera view = engine.camera;
    view.zoom = z;

    screen.clearScreen(engine.switches.showOverlays ? screenColour(engine.weather.backgroundColour) : black);
    if (!screen.beginSprites()) {
        screen.messageBox("Error", "command error : Start3D() !");
        screen.exit(0);
    }
    screen.endSprites();

    screen.setDrawMode(platform::DrawMode::Outlined);
    if (engine.switches.showCursor) {
        const int mx = screen.mouseX(), my = screen.mouseY();
        screen.drawBox(mx - 2, my - 2, 5, 5, {255, 100, 255});
        screen.drawBox(mx - 3, my - 3, 7, 7, {255, 100, 255});
    }
    if (engine.switches.showConstraints) drawConstraintLines(engine, view, X, Y);
    drawJoints(engine, view, X, Y);
    if (engine.switches.showParticles) drawParticleBoxes(engine, X, Y);
    drawHudTexts(engine, fps);
    screen.flipScreen();
}

} // namespace render

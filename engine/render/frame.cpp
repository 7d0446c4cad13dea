// The frame in its layer order: the sprite layers back to front, then the 2D layer on top.
#include "engine/render/frame.h"

#include <string>

#include "engine/core/numbers.h"
#include "engine/engine.h"
#include "engine/gui/tips_and_messages.h"
#include "engine/gui/window_drawing.h"
#include "engine/render/effects_drawing.h"
#include "engine/render/lights.h"
#include "engine/render/trigger_overlay.h"
#include "engine/render/weather.h"
#include "engine/render/world_objects.h"

namespace render {

namespace {

constexpr platform::Colour white{255, 255, 255};
constexpr platform::Colour black{0, 0, 0};

// Both ends go through toScreen, so the line follows the frame's zoom, and are rounded to whole
// pixels only afterwards.
void drawLineWorld(platform::Platform& screen, const FrameView& view, core::Vec2 a, core::Vec2 b,
                   platform::Colour colour) {
    const core::Vec2 sa = toScreen(view, a);
    const core::Vec2 sb = toScreen(view, b);
    screen.drawLine(core::roundToInt(sa.x), core::roundToInt(sa.y), core::roundToInt(sb.x),
                    core::roundToInt(sb.y), colour);
}

// Constraint lines: blue for the world entity's braces, red where both ends touch, else white.
void drawConstraintLines(Engine& engine, const FrameView& view) {
    const physics::World& world = engine.world;
    for (int i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        // Slots start at 1 and an id of 0 marks one to pass over. Both ends must exist because
        // their positions and touch values are read below.
        if (c.id == 0 || !c.p1 || !c.p2) continue;
        platform::Colour colour = white;
        // Ownership is tested before touch, so a constraint of entity 1 stays blue even when both
        // its ends touch. One without a parent falls through to the touch test.
        if (c.parent && c.parent->id == 1)
            colour = {0, 0, 255};
        else if (c.p1->touch != 0 && c.p2->touch != 0)
            colour = {255, 0, 0};
        drawLineWorld(engine.platform, view, c.p1->p, c.p2->p, colour);
    }
}

// Joints: world-owned constraints that tie two different bodies together.
void drawJoints(Engine& engine, const FrameView& view) {
    const physics::World& world = engine.world;
    for (int i = 1; i <= world.constraintCount; ++i) {
        const physics::Constraint& c = world.constraints[i];
        if (c.id == 0 || !c.p1 || !c.p2 || !c.parent || c.parent->id != 1) continue;
        // Ends in bodies 3 and 7 give a line, ends both in body 3 give none. Two ends without a
        // parent compare equal and are skipped too.
        if (c.p1->parent == c.p2->parent) continue;
        drawLineWorld(engine.platform, view, c.p1->p, c.p2->p, {209, 134, 78});
    }
}

// Particle boxes ignore the zoom: they mark where the particles are in unzoomed screen space.
void drawParticleBoxes(Engine& engine, int X, int Y) {
    const physics::World& world = engine.world;
    for (int i = 1; i <= world.particleCount; ++i) {
        const physics::Particle& p = world.particles[i];
        // The extra -1 centres the 3-pixel box on the particle: at x 110 with X = 100 it starts at
        // 9 and covers 9 to 11.
        engine.platform.drawBox(core::roundToInt(p.p.x - X - 1), core::roundToInt(p.p.y - Y - 1), 3, 3,
                                {255, 0, 255});
    }
}

// The mouse cursor: two pink squares around the pointer.
void drawCursor(platform::Platform& screen) {
    const int mx = screen.mouseX(), my = screen.mouseY();
    // Odd sizes keep the pointer in the middle: at 100 the boxes span 98 to 102 and 97 to 103.
    screen.drawBox(mx - 2, my - 2, 5, 5, {255, 100, 255});
    screen.drawBox(mx - 3, my - 3, 7, 7, {255, 100, 255});
}

// The shock bolts of each player who holds their shock key and may shock.
void drawPlayersShocks(Engine& engine, const FrameView& view) {
    const char* keys[2] = {"shock", "shock2"};
    for (int i = 0; i < 2; ++i) {
        const players::PlayerSlot& slot = engine.players[i];
        // The slot's entity number indexes the entity table below, so it must lie in
        // 1..entityCount before anything is read.
        if (slot.entity <= 0 || slot.entity > engine.world.entityCount || slot.shockDisabled) continue;
        if (!engine.platform.keyHeld(engine.bindings.code(keys[i]))) continue;
        drawShockBolts(engine.platform, engine.random, engine.world, engine.world.entities[slot.entity],
                       view);
    }
}

void drawHudTexts(Engine& engine, int fps) {
    platform::Platform& screen = engine.platform;
    const int32_t index = engine.players[0].entity;
    // The bound here is the table's capacity, not entityCount as for the shocks, so index 0 also
    // prints the centre stored in its slot.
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

// Call this once per displayed frame: drawing the trails and sparks also advances them, so a
// second call would age them twice.
void drawFrame(Engine& engine, int X, int Y, double z, int fps) {
    platform::Platform& screen = engine.platform;
    // The view carries z in its own camera, so z = 0.25 draws at scale 0.75 whatever zoom
    // engine.camera holds. X and Y are still passed separately to the particle boxes and sparks,
    // which ignore zoom.
    const FrameView view = frameView(engine.camera, X, Y, z);
    const DrawSwitches& show = engine.switches;
    // Shock bolts and sparks take their numbers from this one generator, so reordering or skipping
    // a layer that uses it changes what the later ones get.
    core::Random& random = engine.random;

    screen.clearScreen(show.showOverlays ? screenColour(engine.weather.backgroundColour) : black);
    if (!screen.beginSprites()) {
        screen.messageBox("Error", "command error : Start3D() !");
        screen.exit(0);
    }
    drawRegions(screen, engine.world, random, view);
    if (show.showBodies) {
        drawLiquids(screen, engine.world, view);
        drawLights(screen, engine.world, engine.objects, view);
        drawEntities(screen, engine.images, random, engine.world, view);
    }
    // Trails take in their point's new position only while being drawn. Hidden trails therefore
    // stand still, and when shown again they join their old points to the current position.
    if (show.showOverlays) drawTrails(screen, engine.effects, view);
    // The strips are drawn even with water off; the switch is handed on because it affects only
    // their water look.
    drawSurfaceStrips(screen, engine.objects, random, view, show.showWater);
    if (show.showWater) drawWaterSpaces(screen, engine.world, random, view);
    drawHalfSpaces(screen, engine.world, random, view);
    drawEffectParticles(screen, engine.effects, view);
    if (show.showOverlays) drawWeatherParticles(screen, engine.weather, view);
    drawMarkers(screen, engine.objects, view, engine.markerAngle);
    // Windows belong to the sprite layers, so they must come before endSprites. They cover the
    // world sprites, while the lines, sparks and texts below are drawn over them.
    gui::drawWindows(engine.gui, screen, engine.images);
    screen.endSprites();

    screen.setDrawMode(platform::DrawMode::Outlined);
    gui::drawTips(engine.gui, screen);
    if (show.showCursor) drawCursor(screen);
    drawPlayersShocks(engine, view);
    if (show.showConstraints) drawConstraintLines(engine, view);
    // Joints have no switch. Coming after the constraint lines, they recolour the blue line of the
    // same constraint when both are shown.
    drawJoints(engine, view);
    if (show.showParticles) drawParticleBoxes(engine, X, Y);
    drawSparks(screen, engine.effects, random, X, Y);
    drawHudTexts(engine, fps);
    if (show.showTriggers) drawTriggerOverlay(screen, engine.script, 0, 100);
    gui::drawMessages(engine.gui, screen);
    // The flip comes last so that the messages and every layer beneath them are in the frame it
    // presents.
    screen.flipScreen();
}

} // namespace render

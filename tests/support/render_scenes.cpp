// Building the drawing scenes out of the catalogue and the world primitives.
#include "tests/support/render_scenes.h"

#include <array>

#include "engine/level/catalogue.h"
#include "engine/physics/step.h"
#include "tests/support/physics_scenes.h"

namespace testing_support {

namespace {

// Fills an Engine with bodies, water, lights and effect particles, so that drawing can be
// exercised on known content. Both builders set the camera, add to the world and call updateBounds
// last, once the bodies are in place. Water takes two parts, a physics space and a surface node of
// the same colour; addWater skips the node when no space is returned.
void addWater(Engine& engine, int32_t x, int32_t y, const char* colour) {
    physics::WaterSpace* water = physics::addWaterSpace(engine.world, x, y, 1, 0, 0.05f);
    if (!water) return;
    water->type = colour;
    level::CreateSurfaceNode(engine.objects, x, y, 0, 1, water->type, nullptr, nullptr);
}

} // namespace

void buildSmallScene(Engine& engine) {
    physics::World& world = engine.world;
    core::Random& random = engine.random;
    engine.camera.width = 480;
    engine.camera.height = 320;
    engine.camera.x = 0;
    engine.camera.y = 0;
    engine.camera.zoom = 0;

    if (physics::HalfSpace* floor = physics::addHalfSpace(world, 0, 290, 1, 0)) floor->type = "grass";
    addWater(engine, 0, 262, "blue");
    level::CreateBox(world, random, 200, 240, 240, 280, 1, 1.0f, 1.0f, level::braced);
    level::CreateBox(world, random, 250, 240, 290, 280, 1, 1.0f, 1.0f, level::braced);
    // Spans x 225 to 265, so it overlaps each lower crate by 15 and bridges the gap of 10 between
    // them.
    level::CreateBox(world, random, 225, 200, 265, 240, 1, 1.0f, 1.0f, level::braced);
    level::CreatePlayer(world, random, 80, 230);
    level::CreateLatern(world, engine.objects, 380, 60);
    physics::updateBounds(world);
}

void buildCrowdedScene(Engine& engine, int bodies, int lights, int effectParticles) {
    physics::World& world = engine.world;
    engine.camera.x = 0;
    engine.camera.y = 0;
    engine.camera.zoom = 0.5;
    if (physics::HalfSpace* floor = physics::addHalfSpace(world, 0, 2000, 1, 0)) floor->type = "mudd";
    addWater(engine, 0, 1900, "sky");

    // Every drawing rule in turn: named images, the two players, coloured walls and quads, plain fans.
    constexpr std::array<const char*, 8> types = {"box",         "box2",     "player", "player2",
                                                  "wall_orange", "quad_red", "barrel", "unnamed"};
    for (int i = 0; i < bodies; ++i) {
        // Integer division fills rows of 50: body 73 lands in column 23 of row 1, at (1196, 38).
        // The pitch leaves gaps of 22 across and 8 down between boxes.
        const double x = (i % 50) * 52.0, y = (i / 50) * 38.0;
        physics::Entity* body = makeUnbracedBox(world, x, y, x + 30, y + 30, 1, 1, 1);
        if (!body) break;
        body->type = types[i % types.size()];
    }
    // The lights ride on bodies spread over the field, so every body keeps its four particles.
    constexpr std::array<const char*, 4> colours = {"green", "red", "blue", "purple"};
    for (int i = 0; i < lights && world.entityCount > 0; ++i) {
        // Entities count from 1. The stride of 997 scatters the carriers: with 1000 bodies, lights
        // 0, 1 and 2 ride on entities 1, 998 and 995.
        physics::Entity& carrier = world.entities[1 + (i * 997) % world.entityCount];
        // Setting the parent relies on a successful CreateLight leaving its light last in the
        // list.
        if (level::CreateLight(world, engine.objects, &carrier.centre, 600, 0, colours[i % colours.size()],
                               0))
            engine.objects.lights.back().parent = &carrier;
    }
    // Flames, smoke and sparkles over the field.
    for (int i = 0; i < effectParticles; ++i) {
        render::EffectParticle particle;
        // Positions depend on the index alone, not on engine.random: particle 100 sits at (1100,
        // 1500).
        particle.p = {(i * 37) % 2600 * 1.0, (i * 53) % 1900 * 1.0};
        particle.v = {0, -1};
        particle.life = 5 + i % 15;
        particle.image = render::effectImageBase + (i % 3 == 0 ? 0 : i % 3 == 1 ? 5 : 8);
        particle.angle = (i * 29) % 360;
        particle.scale = 1;
        engine.effects.particles.push_back(particle);
    }
    physics::updateBounds(world);
}

} // namespace testing_support

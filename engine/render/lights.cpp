// Lights: the glow at the light's point and a beam behind every lit body within its range.
#include "engine/render/lights.h"

#include <string>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/render/images.h"
#include "engine/render/sprites.h"

namespace render {

namespace {

using core::roundEven;
using core::Vec2;

constexpr int glowImage = lightImageBase + 4;

// The small glow that marks the light itself, 100 units wide at the frame's scale.
void drawGlow(platform::Platform& platform, Vec2 L, const FrameView& view) {
    const double s = drawnScale(view);
    const double side = roundEven(s * 100);
    const Vec2 T = toScreen(view, L);
    platform.zoomImage(glowImage, core::f32(side), core::f32(side));
    platform.drawImage(glowImage, core::f32(roundEven(T.x - s * 50)), core::f32(roundEven(T.y - s * 40)),
                       255);
}

// The beam past one body: the far line lies 0.7 of the remaining range beyond the body's centre, square
// to the light's direction, so the beam shrinks to nothing as the body nears the edge of the range.
void drawBeam(platform::Platform& platform, const level::Light& light, Vec2 L, const physics::Entity& entity,
              const FrameView& view) {
    const Vec2 c = entity.centre;
    const Vec2 d = c - L;
    const double distance = core::length(d);
    // A body centred on the light has no direction to cast a beam in.
    if (distance == 0) return;
    const Vec2 u = d / distance;
    const Vec2 B = c + u * (light.range - distance) * 0.7;
    const std::optional<std::array<Vec2, 4>> beam = beamQuad(L, entity, B, {d.y, -d.x});
    if (!beam) return;
    const auto T = [&](int i) { return toScreen(view, (*beam)[i]); };
    // Drawn both ways round, so the band shows whichever way its corners turn.
    texturedQuad(platform, light.image, T(0), T(1), T(2), T(3), 100);
    texturedQuad(platform, light.image, T(3), T(2), T(1), T(0), 100);
}

} // namespace

bool isLitBody(const physics::Entity& entity) {
    const std::string& t = entity.type;
    return t == "barrel" || t == "box" || t == "icebox" || t == "poisonbox" || t == "player" ||
           t == "player2" || t == "box2" || t == "warning";
}

std::optional<std::array<Vec2, 4>> beamQuad(Vec2 L, const physics::Entity& entity, Vec2 B, Vec2 f) {
    if (entity.particles.empty()) return std::nullopt;
    const Vec2 first = entity.particles.front()->p - L;
    if (first.x == 0 || first.y == 0) return std::nullopt;
    std::optional<Vec2> xMin, xMax;
    Vec2 pMin, pMax;
    for (const physics::Particle* particle : entity.particles) {
        const Vec2 p = particle->p;
        // The far line first: along a level far line every crossing then has exactly the line's y.
        const std::optional<Vec2> X = core::lineIntersection(B, B + f, p, p + (p - L));
        if (!X) continue; // a sight line parallel to the far line never reaches it
        // Strict comparisons: on equal y the earlier particle keeps its place.
        if (!xMin || X->y < xMin->y) {
            xMin = X;
            pMin = p;
        }
        if (!xMax || X->y > xMax->y) {
            xMax = X;
            pMax = p;
        }
    }
    if (!xMin) return std::nullopt;
    return std::array<Vec2, 4>{*xMin, pMin, pMax, *xMax};
}

void drawLights(platform::Platform& platform, const physics::World& world, const level::Objects& objects,
                const FrameView& view) {
    platform.setBlend(platform::Blend::Additive);
    // The lit bodies in table order, found once for all lights.
    std::vector<const physics::Entity*> lit;
    if (!objects.lights.empty())
        for (int i = 1; i <= world.entityCount; ++i)
            if (isLitBody(world.entities[i])) lit.push_back(&world.entities[i]);
    for (const level::Light& light : objects.lights) {
        if (!light.position) continue;
        const Vec2 L = *light.position;
        drawGlow(platform, L, view);
        const double range2 = light.range * light.range;
        for (const physics::Entity* entity : lit) {
            if (entity == light.parent) continue;
            const Vec2 d = entity->centre - L;
            if (core::dot(d, d) < range2) drawBeam(platform, light, L, *entity, view);
        }
    }
    platform.setBlend(platform::Blend::Normal);
}

} // namespace render

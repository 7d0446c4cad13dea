// World reactions: impacts raise dust and throw metal, particles entering water bubble and splash, and the
// surface strips along water and across portals wobble, follow the camera and are pushed by bodies.
#include "engine/render/world_reactions.h"

#include <cmath>
#include <iterator>

#include "engine/core/numbers.h"
#include "engine/engine.h"
#include "engine/render/effects.h"
#include "engine/render/images.h"
#include "engine/render/weather.h"

namespace render {

namespace {

using core::Vec2;
using level::SurfaceNode;

constexpr double dustThreshold = 6;
constexpr double debrisThreshold = 300;
constexpr double splashSpeed = 5;
constexpr double nodeSpacing = 25;
constexpr double viewMargin = 300;

// Contacts of this frame: a hard hit raises dust, a very hard one throws metal pieces.
void impacts(Engine& engine) {
    physics::World& world = engine.world;
    for (int32_t i = 1; i <= world.contactCount; ++i) {
        const physics::Contact& c = world.contacts[i];
        physics::Particle* q = c.particle;
        if (!q) continue;
        if (c.speed > dustThreshold)
            AddBuff(engine.effects, engine.random, "dust", &q->p, core::roundToInt(c.speed / 3.0));
        if (c.normalSpeed > debrisThreshold)
            SpawnMetalBurst(engine.effects, engine.random, core::roundToInt(q->p.x), core::roundToInt(q->p.y),
                            core::roundToInt(c.normalSpeed / 100.0));
    }
}

// Particles under water now and then bubble; one that just came through the surface fast splashes a drop
// up out of it, coloured like the water and trailing a band of the same colour.
void waterReactions(Engine& engine) {
    for (const physics::WaterContact& contact : engine.world.waterContacts) {
        physics::Particle* q = contact.particle;
        const physics::WaterSpace* w = contact.waterSpace;
        if (!q || !w) continue;
        if (engine.random.next(1000) == 1) AddBuff(engine.effects, engine.random, "bubble", &q->p, 10);
        const bool wasAbove = core::dot(q->oldp - w->p, w->n) > 0;
        if (!wasAbove || core::length(q->p - q->oldp) <= splashSpeed) continue;
        const Vec2 at = q->p + 2.0 * w->n;
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue; // a body flung out of the world
        const int r = engine.random.next(10);
        const int r2 = engine.random.next(10);
        const int image = colourImage(engine.random, w->type);
        WeatherParticle& drop = addWeatherParticle(engine.weather, core::roundEven(at.x),
                                                   core::roundEven(at.y), core::roundEven(5 * w->n.x + r - 5),
                                                   core::roundEven(5 * w->n.y + r2 - 5), image);
        drop.name = "drop";
        drop.a = -0.5 * w->n; // falls back against the surface normal
        drop.scale = 0.25;
        AddTrail(engine.effects, &drop.p, 15, 4, image);
    }
}

// Springs towards the rest line, integration and damping; portal strips damp more and shimmer.
void moveNodes(std::list<SurfaceNode>& nodes, const physics::World& world, core::Random& random) {
    for (SurfaceNode& n : nodes) {
        n.a = (n.rest - n.p) / 100.0;
        if (n.endFlag == 1) n.p = n.rest; // portal ends are pinned
    }
    const double dt = world.timeStep;
    for (SurfaceNode& n : nodes) {
        const Vec2 t = n.p;
        n.p = 2.0 * n.p - n.oldp + n.a * (dt * dt);
        n.oldp = t;
    }
    for (SurfaceNode& n : nodes) {
        const Vec2 w = n.oldp - n.p;
        n.p += w * 0.002;
        if (n.endFlag == 0 && n.name == "portal") {
            n.p += w * 0.02;
            const int rx = random.next(20);
            const int ry = random.next(20);
            n.p.x += n.dir.x * (rx - 10) / 100.0;
            n.p.y += n.dir.y * (ry - 10) / 100.0;
        }
    }
}

// Neighbours are drawn together along the strip's direction, and bodies inside a node's reach push it:
// crossing the strip drags it along `dir`, moving along the strip lifts it.
void coupleNodes(std::list<SurfaceNode>& nodes, const physics::World& world) {
    for (SurfaceNode& n : nodes) {
        if (!n.prev) continue;
        const Vec2 d = n.p - n.prev->p;
        const Vec2 t = n.dir * core::dot(n.dir, d) / 20.0;
        n.p -= t / 2.0;
        n.prev->p += t / 2.0;
    }
    for (SurfaceNode& n : nodes) {
        for (int32_t i = 1; i <= world.entityCount; ++i) {
            const physics::Entity& e = world.entities[i];
            if (e.id == 0 || e.particles.empty()) continue;
            if (!(e.min.x < n.p.x && n.p.x < e.max.x && e.min.y < n.p.y && n.p.y < e.max.y)) continue;
            Vec2 u{0.0, 0.0};
            for (const physics::Particle* q : e.particles) u += q->oldp - q->p;
            u = u / static_cast<double>(e.particles.size());
            Vec2 r = (n.oldp - n.p) - u;
            n.p += n.dir * core::dot(r, n.dir) * 0.1;
            r = (n.oldp - n.p) - u;
            n.p += n.dir * std::fabs(core::dot(r, Vec2{-n.dir.y, n.dir.x})) * 0.05;
        }
    }
}

// One pass of growth and trimming over the water nodes that exist when it starts; nodes it creates wait
// for the next pass, so each pass adds at most one node at each end of a strip.
void growAndTrim(level::Objects& objects, const Camera& camera, int X, int Y, double z) {
    std::list<SurfaceNode>& nodes = objects.surfaceNodes;
    if (nodes.empty()) return;
    const WorldRect extended = widenedView(camera, X, Y, z, viewMargin);
    // The point a lone node moves its rest point towards.
    const Vec2 v{X + camera.width * (1 - z), Y + camera.height * (1 - z)};

    const auto last = std::prev(nodes.end());
    for (auto it = nodes.begin();;) {
        const bool atLast = it == last;
        const auto following = std::next(it);
        SurfaceNode& n = *it;
        if (n.waterFlag == 1) {
            const Vec2 s = Vec2{-n.dir.y, n.dir.x} * nodeSpacing;
            // A strip without a direction (a water space whose line has none) has nowhere to grow.
            const bool grows = s.x != 0 || s.y != 0;
            if (grows && !n.next && strictlyInside(extended, n.rest - s)) {
                const Vec2 at = n.rest - s;
                SurfaceNode* made =
                    level::CreateSurfaceNode(objects, at.x, at.y, n.dir.x, n.dir.y, n.name, &n, nullptr);
                made->dir = n.dir;
            }
            if (grows && !n.prev && strictlyInside(extended, n.rest + s)) {
                const Vec2 at = n.rest + s;
                SurfaceNode* made =
                    level::CreateSurfaceNode(objects, at.x, at.y, n.dir.x, n.dir.y, n.name, nullptr, &n);
                made->dir = n.dir;
            }
            if (!n.prev && !n.next) {
                // A lone node slides along its surface line to the point nearest the view.
                n.rest = v - n.dir * core::dot(v - n.rest, n.dir);
                n.p = n.oldp = n.rest;
            }
            const bool isEnd = (n.prev == nullptr) != (n.next == nullptr);
            if (isEnd && !strictlyInside(extended, n.p)) {
                if (n.prev) n.prev->next = nullptr;
                if (n.next) n.next->prev = nullptr;
                nodes.erase(it);
            }
        }
        if (atLast) break;
        it = following;
    }
}

} // namespace

void surfaceUpdate(level::Objects& objects, const physics::World& world, core::Random& random,
                   const Camera& camera, int X, int Y, double z) {
    moveNodes(objects.surfaceNodes, world, random);
    coupleNodes(objects.surfaceNodes, world);
    growAndTrim(objects, camera, X, Y, z);
    growAndTrim(objects, camera, X, Y, z);
}

void worldReactions(Engine& engine, int X, int Y, double z) {
    impacts(engine);
    surfaceUpdate(engine.objects, engine.world, engine.random, engine.camera, X, Y, z);
    waterReactions(engine);
}

} // namespace render

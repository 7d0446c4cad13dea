// Operations on the physics world: create, find and pick, clearWorld and the table recount.
#include "engine/physics/world.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/physics/step_scratch.h"
#include "engine/physics/workers.h"

namespace physics {

using core::f32;

namespace {

// Takes the counter's value as a new id and advances it. A counter that a level file pushed to the top
// of int32 cannot advance: the record is refused rather than the counter overflowing or ids repeating.
bool takeId(int32_t& counter, int32_t& id) {
    if (counter == INT32_MAX) return false;
    id = counter++;
    return true;
}

// The unit normal (v.y, -v.x)/|v| of a wall or water direction, the length in single precision;
// a zero direction gives a zero normal, so such a wall acts on nothing.
Vec2 wallNormal(float vx, float vy) {
    const float l = core::singleLength({vx, vy});
    if (l == 0.0f) return {0.0, 0.0};
    return {vy / static_cast<double>(l), -vx / static_cast<double>(l)};
}

// The used run of a table: slots 1 up to the first empty one (never past the always-empty last slot).
template <typename Record> int32_t usedSlots(const Record* table) {
    int32_t slot = 1;
    while (slot < World::tableSlots - 1 && table[slot].id != 0) ++slot;
    return slot - 1;
}

} // namespace

World::World()
    : particles(std::make_unique<Particle[]>(tableSlots)),
      constraints(std::make_unique<Constraint[]>(tableSlots)),
      entities(std::make_unique<Entity[]>(tableSlots)), contacts(std::make_unique<Contact[]>(tableSlots)),
      liquidBoxes(std::make_unique<LiquidBox[]>(maxLiquidBoxes + 1)) {
    threads = defaultThreadCount();
    clearWorld(*this);
}

World::~World() = default;

Workers& worldWorkers(World& world) {
    const int32_t lanes = std::clamp(world.threads, 1, maxThreads);
    if (!world.workers || world.workers->lanes() != lanes) {
        world.workers.reset();
        world.workers = std::make_unique<Workers>(lanes);
    }
    return *world.workers;
}

StepScratch& worldStepScratch(World& world) {
    if (!world.stepScratch) world.stepScratch = std::make_unique<StepScratch>();
    return *world.stepScratch;
}

Entity* addEntity(World& world, float m, float f) {
    if (world.entityCount >= World::tableCapacity) return nullptr;
    int32_t id = 0;
    if (!takeId(world.nextEntityId, id)) return nullptr;
    // A slot may hold a body of an earlier level: it starts over completely, type included, so that no
    // stale "player" type or particle list survives into the new world.
    Entity& e = world.entities[world.entityCount + 1];
    e.particleCount = 0;
    e.constraintCount = 0;
    e.particles.clear();
    e.constraints.clear();
    e.centre = e.min = e.max = Vec2{};
    e.m = m;
    e.f = f;
    e.id = id;
    e.type.clear();
    ++world.entityCount;
    world.currentEntity = &e;
    return &e;
}

Particle* addParticle(World& world, Entity* entity, double x, double y) {
    if (!entity) return nullptr;
    if (world.particleCount >= World::tableCapacity) return nullptr;
    // The world entity (id 1) lists nothing, so only real bodies have a list limit.
    const bool listed = entity->id != 1;
    if (listed && entity->particleCount >= maxEntityParticles) return nullptr;
    int32_t id = 0;
    if (!takeId(world.nextParticleId, id)) return nullptr;
    Particle& q = world.particles[world.particleCount + 1];
    q.p = q.oldp = Vec2{x, y};
    q.a = world.gravity;
    q.id = id;
    q.touch = 0;
    q.parent = entity;
    q.type = 0;
    ++world.particleCount;
    if (listed) {
        entity->particles.push_back(&q);
        ++entity->particleCount;
    }
    return &q;
}

Constraint* addConstraint(World& world, Entity* entity, Particle* p1, Particle* p2, float e) {
    if (!entity || !p1 || !p2 || p1->id == p2->id) return nullptr;
    if (world.constraintCount >= World::tableCapacity) return nullptr;
    const bool listed = entity->id != 1;
    if (listed && entity->constraintCount >= maxEntityConstraints) return nullptr;
    int32_t id = 0;
    if (!takeId(world.nextConstraintId, id)) return nullptr;
    Constraint& c = world.constraints[world.constraintCount + 1];
    c.p1 = p1;
    c.p2 = p2;
    c.e = e;
    // Measured the way the relaxation measures it, so a new link starts exactly at rest.
    c.length = core::singleLength(p2->p - p1->p);
    c.id = id;
    c.parent = entity;
    ++world.constraintCount;
    if (listed) {
        entity->constraints.push_back(&c);
        ++entity->constraintCount;
    }
    return &c;
}

HalfSpace* addHalfSpace(World& world, int32_t px, int32_t py, float vx, float vy) {
    HalfSpace& h = world.halfSpaces.emplace_back();
    h.p = {static_cast<double>(px), static_cast<double>(py)};
    h.v = {vx, vy};
    h.n = wallNormal(vx, vy);
    return &h;
}

WaterSpace* addWaterSpace(World& world, int32_t px, int32_t py, float vx, float vy, float xf) {
    WaterSpace& w = world.waterSpaces.emplace_back();
    w.p = {static_cast<double>(px), static_cast<double>(py)};
    w.v = {vx, vy};
    w.n = wallNormal(vx, vy);
    w.a = {0.0, 0.0};
    w.xf = xf;
    return &w;
}

Portal* addPortal(World& world, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t id = 0;
    if (!takeId(world.nextPortalId, id)) return nullptr;
    Portal& portal = world.portals.emplace_back();
    portal.x1 = x1;
    portal.y1 = y1;
    portal.x2 = x2;
    portal.y2 = y2;
    portal.connected = nullptr;
    portal.id = id;
    return &portal;
}

Region* addRegion(World& world, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The region counter is advanced first and then used.
    if (world.nextRegionId == INT32_MAX) return nullptr;
    Region& r = world.regions.emplace_back();
    r.minx = std::min(x1, x2);
    r.maxx = std::max(x1, x2);
    r.miny = std::min(y1, y2);
    r.maxy = std::max(y1, y2);
    r.id = ++world.nextRegionId;
    return &r;
}

Spinner* addSpinner(World& world, Entity* entity, float spin) {
    if (!entity) return nullptr;
    Spinner& s = world.spinners.emplace_back();
    s.entity = entity;
    s.spin = spin;
    return &s;
}

void clearWorld(World& world) {
    world.spinners.clear();
    world.halfSpaces.clear();
    world.waterSpaces.clear();
    world.regions.clear();
    world.portals.clear();
    // The step's scratch lists point into the tables and lists emptied here; they go too, so nothing
    // read before the next step can reach a record of the old world.
    world.bodyPairs.clear();
    world.waterContacts.clear();

    // Every slot, not just the counted run: a table whose count was cut short by a zero id in the middle
    // must still come out fully empty.
    for (int32_t i = 1; i < World::tableSlots; ++i) {
        world.particles[i].id = 0;
        world.constraints[i].id = 0;
        world.contacts[i].id = 0;
        Entity& e = world.entities[i];
        if (e.id == 0 && e.particleCount == 0 && e.constraintCount == 0) continue;
        e.id = 0;
        e.particleCount = 0;
        e.constraintCount = 0;
        e.particles.clear();
        e.constraints.clear();
    }
    recountTables(world);

    world.nextParticleId = 1;
    world.nextConstraintId = 1;
    world.nextEntityId = 2;
    world.nextContactId = 1;

    // Slot 0 is the world entity: not a body, it owns what belongs to no body and lists nothing.
    Entity& worldEntity = world.entities[0];
    worldEntity.particleCount = 0;
    worldEntity.constraintCount = 0;
    worldEntity.particles.clear();
    worldEntity.constraints.clear();
    worldEntity.id = 1;
    worldEntity.m = 1.0f;
    world.currentEntity = nullptr;

    for (int32_t k = 1; k <= std::min(world.liquidBoxCount, maxLiquidBoxes); ++k) {
        world.liquidBoxes[k].count = 0;
        world.liquidBoxes[k].parent = nullptr;
    }
    world.liquidBoxCount = 0;
}

void recountTables(World& world) {
    world.particleCount = usedSlots(world.particles.get());
    world.constraintCount = usedSlots(world.constraints.get());
    world.entityCount = usedSlots(world.entities.get());
    world.contactCount = usedSlots(world.contacts.get());
}

// ---- Finding and picking ----------------------------------------------------------------------------

Entity* findEntity(World& world, int32_t id) {
    // From slot 0, so that id 1 finds the world entity.
    for (int32_t i = 0; i <= world.entityCount; ++i) {
        if (world.entities[i].id == id) return &world.entities[i];
    }
    return nullptr;
}

Particle* findParticle(World& world, int32_t id) {
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        if (world.particles[i].id == id) return &world.particles[i];
    }
    return nullptr;
}

std::string particleNotFoundText(int32_t id) {
    return "particleid " + std::to_string(id) + " not found.";
}

Portal* findPortal(World& world, int32_t id) {
    for (Portal& portal : world.portals) {
        if (portal.id == id) return &portal;
    }
    return nullptr;
}

Particle* nearestParticle(World& world, int32_t x, int32_t y) {
    // An empty table has no particle to pick: callers get nothing rather than an empty record to move.
    if (world.particleCount <= 0) return nullptr;
    const Vec2 target{static_cast<double>(x), static_cast<double>(y)};
    Particle* best = &world.particles[1];
    double bestDistance = core::length(best->p - target);
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        const double d = core::length(world.particles[i].p - target);
        // "At least as close": on equal distances the later particle in table order wins.
        if (d <= bestDistance) {
            best = &world.particles[i];
            bestDistance = d;
        }
    }
    return best;
}

bool pointInsideEntity(const Entity& entity, int32_t x, int32_t y) {
    const std::size_t n = entity.particles.size();
    if (n < 3) return false; // no area to be inside of

    // The outline: listed particles sorted by bearing around the centre (clockwise on screen), the
    // bearings held in single precision, at most 100 bubble-sort passes.
    std::vector<std::pair<float, const Particle*>> outline;
    outline.reserve(n);
    for (const Particle* q : entity.particles)
        outline.emplace_back(f32(core::bearing(entity.centre, q->p)), q);
    for (int pass = 0; pass < 100; ++pass) {
        bool swapped = false;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (outline[i].first > outline[i + 1].first) {
                std::swap(outline[i], outline[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }

    // Inside when the point is on the positive side of every edge, or of none (the other winding).
    const Vec2 point{static_cast<double>(x), static_cast<double>(y)};
    std::size_t positive = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i].second->p;
        const Vec2 b = outline[(i + 1) % n].second->p; // the last edge closes the outline
        if (core::signedDistance(a.x, a.y, b.x, b.y, point) > 0) ++positive;
    }
    return positive == n || positive == 0;
}

} // namespace physics

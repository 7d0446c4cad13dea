// The object catalogue: each kind of body built from the world's create operations.
#include "engine/level/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/core/vec2.h"
#include "engine/physics/liquids.h"
#include "engine/physics/step.h"

namespace level {

using physics::Constraint;
using physics::Entity;
using physics::Particle;
using physics::World;

namespace {

// What one object takes from the tables, its world-owned braces and hook particles included.
struct Needs {
    int64_t entities = 0;
    int64_t particles = 0;
    int64_t constraints = 0;
};

// Whether a table holding count records, with the given next id, can take more: the table must not pass
// its capacity and the counter must not reach the top of int32 (the create operations refuse both).
bool fits(int32_t count, int32_t nextId, int64_t more) {
    return int64_t{count} + more <= World::tableCapacity && int64_t{nextId} + more <= INT32_MAX;
}

// Whether the whole object fits. Checked before anything is created, so a full table refuses an object
// as a whole instead of leaving a body with half its corners behind.
bool hasRoom(const World& world, const Needs& needs) {
    return fits(world.entityCount, world.nextEntityId, needs.entities) &&
           fits(world.particleCount, world.nextParticleId, needs.particles) &&
           fits(world.constraintCount, world.nextConstraintId, needs.constraints);
}

// Builds one object through the create operations and remembers whether any of them refused; after a
// refusal the remaining steps create nothing, so a null record is never handed on or read.
class Builder {
  public:
    explicit Builder(World& world) : world_(world) {}

    Entity* body(float m, float f) { return check(failed_ ? nullptr : physics::addEntity(world_, m, f)); }

    Particle* particle(Entity* owner, double x, double y) {
        return check(failed_ ? nullptr : physics::addParticle(world_, owner, x, y));
    }

    Constraint* link(Entity* owner, Particle* a, Particle* b, float e) {
        return check(failed_ ? nullptr : physics::addConstraint(world_, owner, a, b, e));
    }

    // The owner of bracing constraints and hook particles: slot 0, which lists nothing.
    Entity* worldEntity() { return &world_.entities[0]; }

    bool failed() const { return failed_; }

  private:
    template <typename Record> Record* check(Record* record) {
        if (!record) failed_ = true;
        return record;
    }

    World& world_;
    bool failed_ = false;
};

// Corners (x1, y1), (x2, y1), (x2, y2), (x1, y2) with the four sides as edges, and the diagonals either
// as world-owned braces or as two more edges.
Entity* buildRectangle(World& world, double x1, double y1, double x2, double y2, float m, float f, float e,
                       bool braces) {
    if (!hasRoom(world, {1, 4, 6})) return nullptr;
    Builder b(world);
    Entity* body = b.body(m, f);
    Particle* p1 = b.particle(body, x1, y1);
    Particle* p2 = b.particle(body, x2, y1);
    Particle* p3 = b.particle(body, x2, y2);
    Particle* p4 = b.particle(body, x1, y2);
    b.link(body, p4, p3, e);
    b.link(body, p3, p2, e);
    b.link(body, p2, p1, e);
    b.link(body, p1, p4, e);
    Entity* diagonals = braces ? b.worldEntity() : body;
    b.link(diagonals, p2, p4, e);
    b.link(diagonals, p3, p1, e);
    return b.failed() ? nullptr : body;
}

// The segment (x1, y1)-(x2, y2) thickened by t to each side: corners A, B on one side and C, D on the
// other, its four sides as edges, and for a movable strap the two diagonals as world-owned braces.
Entity* buildBar(World& world, double x1, double y1, double x2, double y2, double t, float m, float f,
                 bool braces) {
    if (!hasRoom(world, {1, 4, braces ? 6 : 4})) return nullptr;
    const core::Vec2 d = core::normalize({y1 - y2, x2 - x1});
    Builder b(world);
    Entity* body = b.body(m, f);
    Particle* a = b.particle(body, x1 - d.x * t, y1 - d.y * t);
    Particle* bb = b.particle(body, x2 - d.x * t, y2 - d.y * t);
    Particle* c = b.particle(body, x2 + d.x * t, y2 + d.y * t);
    Particle* dd = b.particle(body, x1 + d.x * t, y1 + d.y * t);
    b.link(body, dd, c, 1.0f);
    b.link(body, c, bb, 1.0f);
    b.link(body, bb, a, 1.0f);
    b.link(body, a, dd, 1.0f);
    if (braces) {
        b.link(b.worldEntity(), dd, bb, 1.0f);
        b.link(b.worldEntity(), c, a, 1.0f);
    }
    return b.failed() ? nullptr : body;
}

// A braced box of stiffness 1 at (x, y) of size w x h, retyped after CreateBox chose "box" or "box2"
// (the choice still draws from the generator, so a world built from a seed stays the same).
Entity* typedBox(World& world, core::Random& random, double x, double y, double w, double h, float m, float f,
                 const char* type) {
    Entity* body = CreateBox(world, random, x, y, x + w, y + h, m, f, 1.0f, braced);
    if (body) body->type = type;
    return body;
}

// A braced 50 wide container of the given height holding 35 liquid particles of one kind, radius 3. The
// liquid-box table is checked first, so a full one refuses the container with its box.
Entity* liquidContainer(World& world, core::Random& random, double x, double y, double h, float f,
                        const char* type, const std::string& liquid, physics::LiquidBox** filled) {
    constexpr int liquidParticles = 35;
    if (world.liquidBoxCount >= physics::maxLiquidBoxes) return nullptr;
    Entity* body = typedBox(world, random, x, y, 50.0, h, 1.0f, f, type);
    if (!body) return nullptr;
    physics::updateBodyBounds(*body);
    physics::LiquidBox* box = physics::addLiquidBox(world, random, body, 3, liquid, liquidParticles);
    if (!box) return nullptr;
    if (filled) *filled = box;
    return body;
}

} // namespace

Entity* CreateBox(World& world, core::Random& random, double x1, double y1, double x2, double y2, float m,
                  float f, float e, int32_t brace) {
    Entity* body = buildRectangle(world, x1, y1, x2, y2, m, f, e, brace > 0);
    if (!body) return nullptr;
    body->type = random.next(1) == 0 ? "box" : "box2";
    return body;
}

Entity* CreateQuad(World& world, double x1, double y1, double x2, double y2, float m, float f, float e) {
    // Sorted so that x1, y1 hold the maxima; a rectangle with no width or no height is no body.
    if (x1 < x2) std::swap(x1, x2);
    if (y1 < y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return nullptr;
    Entity* body = buildRectangle(world, x2, y2, x1, y1, m, f, e, true);
    if (!body) return nullptr;
    body->type = "quad";
    return body;
}

Entity* CreateCircle(World& world, double cx, double cy, double r, int32_t count, float f, float e) {
    count = std::max(count, int32_t{3});
    // One body lists its rim and centre and has its rim as edges; beyond its lists it cannot be built.
    if (count >= physics::maxEntityParticles || count > physics::maxEntityConstraints) return nullptr;
    const int64_t braces = count > 7 ? 2 * int64_t{count} : 0;
    if (!hasRoom(world, {1, int64_t{count} + 1, int64_t{count} + braces + count})) return nullptr;

    Builder b(world);
    Entity* body = b.body(1.0f, f);
    std::vector<Particle*> rim(static_cast<std::size_t>(count) + 1, nullptr); // rim[1..count]
    const core::Vec2 centre{cx, cy};
    core::Vec2 q{cx + r, cy};
    for (int32_t i = 1; i <= count; ++i) {
        rim[i] = b.particle(body, q.x, q.y);
        q = core::rotatePoint(q, centre, 360.0 / count);
    }
    for (int32_t j = 1; j <= count - 1; ++j) b.link(body, rim[j], rim[j + 1], e);

    // Cross braces keep a large wheel round. Both passes run even when their offsets agree (count 8 gives
    // 2 and 2), which doubles those braces.
    if (count > 7) {
        for (const int32_t offset : {count / 3, count / 4}) {
            for (int32_t j = 1; j <= count; ++j) {
                int32_t k = j + offset;
                if (k > count) k -= count;
                b.link(b.worldEntity(), rim[j], rim[k], e);
            }
        }
    }
    b.link(body, rim[count], rim[1], e); // closes the rim

    // The centre is listed last (liquids and drawing rely on that) and held by a spoke to every rim
    // particle; a spoke from the centre to itself would be refused, so it is not asked for.
    Particle* c = b.particle(body, cx, cy);
    for (int32_t j = 1; j <= count; ++j) b.link(b.worldEntity(), c, rim[j], e);
    if (b.failed()) return nullptr;
    body->type = "";
    return body;
}

Entity* CreatePoisonBox(World& world, core::Random& random, double x, double y) {
    return liquidContainer(world, random, x, y, 50.0, 1.0f, "poisonbox", "poison", nullptr);
}

Entity* CreateAquarium(World& world, core::Random& random, double x, double y) {
    physics::LiquidBox* box = nullptr;
    Entity* body = liquidContainer(world, random, x, y, 40.0, 8.0f, "aquarium", "water", &box);
    if (!body) return nullptr;
    if (box->count > 0) box->particles[box->count].type = "fisch"; // the one fish swims among the water
    return body;
}

Entity* CreateBarrel(World& world, core::Random& random, double x, double y) {
    return typedBox(world, random, x, y, 60.0, 100.0, 1.0f, 1.0f, "barrel");
}

Entity* CreateFirecave(World& world, core::Random& random, double x, double y) {
    return typedBox(world, random, x, y, 20.0, 40.0, 0.0f, 1.0f, "firecave");
}

Entity* CreatePlayer(World& world, core::Random& random, double x, double y) {
    Entity* body = typedBox(world, random, x, y, 50.0, 50.0, 1.0f, 8.0f, "player");
    if (body) physics::addSpinner(world, body, 0.0f); // the player's input sets its spin every frame
    return body;
}

Entity* CreatePlayer2(World& world, core::Random& random, double x, double y) {
    Entity* body = typedBox(world, random, x, y, 50.0, 50.0, 1.0f, 8.0f, "player2");
    if (body) physics::addSpinner(world, body, 0.0f);
    return body;
}

Entity* CreateIcebox(World& world, core::Random& random, double x, double y) {
    Entity* body = typedBox(world, random, x, y, 50.0, 50.0, 1.0f, 1.0f, "icebox");
    if (body) body->f = 0.0f;
    return body;
}

Entity* CreatePin(World& world, double x, double y) {
    if (!hasRoom(world, {1, 1, 0})) return nullptr;
    Builder b(world);
    Entity* body = b.body(0.0f, 0.0f);
    if (!body) return nullptr;
    body->type = "pin";
    b.particle(body, x, y);
    return b.failed() ? nullptr : body;
}

Entity* CreateWall(World& world, double x1, double y1, double x2, double y2, double t, float f) {
    Entity* body = buildBar(world, x1, y1, x2, y2, t, 0.0f, f, false);
    if (body) body->type = "wall";
    return body;
}

Entity* CreateIcewall(World& world, double x1, double y1, double x2, double y2) {
    Entity* body = CreateWall(world, x1, y1, x2, y2, 10.0, 1.0f);
    if (!body) return nullptr;
    body->type = "icewall";
    body->f = 0.0f;
    return body;
}

Entity* CreateStrap(World& world, double x1, double y1, double x2, double y2, double t, float f) {
    Entity* body = buildBar(world, x1, y1, x2, y2, t, 1.0f, f, true);
    if (body) body->type = "strap";
    return body;
}

Entity* CreateWarning(World& world, double x, double y) {
    if (!hasRoom(world, {1, 3, 3})) return nullptr;
    Builder b(world);
    Entity* body = b.body(1.0f, 1.0f);
    Particle* p1 = b.particle(body, x, y - 35.0);
    Particle* p2 = b.particle(body, x + 35.0, y + 25.0);
    Particle* p3 = b.particle(body, x - 35.0, y + 25.0);
    b.link(body, p3, p2, 1.0f);
    b.link(body, p2, p1, 1.0f);
    b.link(body, p3, p1, 1.0f);
    if (b.failed()) return nullptr;
    body->type = "warning";
    return body;
}

Entity* CreateLatern(World& world, Objects& objects, double x, double y) {
    // The quad (4 particles, 4 edges, 2 braces) and the hook with its two links, all or nothing.
    if (!hasRoom(world, {1, 5, 8})) return nullptr;
    Entity* body = CreateQuad(world, x - 12.0, y, x + 12.0, y + 50.0, 1.0f, 0.5f, 1.0f);
    if (!body) return nullptr;

    // The hook hangs the lantern by its two top corners; it belongs to no body, so it is simulated but never
    // collides and is not part of the lantern's outline.
    Builder b(world);
    Particle* hook = b.particle(b.worldEntity(), x, y - 10.0);
    b.link(b.worldEntity(), hook, body->particles[1], 1.0f);
    b.link(b.worldEntity(), hook, body->particles[0], 1.0f);
    if (b.failed()) return nullptr;
    body->type = "latern";

    CreateLight(world, objects, &body->centre, 600.0, 0.0, "blue", 0);
    objects.lights.back().parent = body;
    return body;
}

Entity* CreateCustom(World& world, core::Random& random, double cx, double cy, double w, double h,
                     std::string_view name) {
    Entity* body =
        CreateBox(world, random, core::roundEven(cx - w / 2), core::roundEven(cy - h / 2),
                  core::roundEven(cx + w / 2), core::roundEven(cy + h / 2), 1.0f, 1.0f, 1.0f, braced);
    if (body) body->type = std::string(name);
    return body;
}

Constraint* CreateBind(World& world, Particle* pa, Particle* pb) {
    return physics::addConstraint(world, &world.entities[0], pa, pb, 1.0f);
}

} // namespace level

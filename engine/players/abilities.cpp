// Jump, grab, release and shock: the abilities a player's keys call.
#include "engine/players/abilities.h"

#include <array>
#include <cmath>

#include "engine/core/numbers.h"

namespace players {

namespace {

// Edits particle and constraint records directly and leaves the next step to carry the effect on.
// Jump shifts oldp and Shock shifts p, so both change the gap between the two that acts as
// velocity, while Grab and ReleaseGrab only rewrite the one constraint the slot holds. Jump and
// Shock read the contacts left by the last step, so they must run before those are cleared or
// rebuilt.
constexpr int maxShockedBodies = 19;
constexpr double shockPush = 10;
constexpr double waterShockReach = 30000; // squared distance
constexpr double waterShockPush = 4;

// A null entity counts as immovable, so callers may pass a parent unchecked and dereference it
// afterwards. The world entity has m 1 and therefore passes.
bool movable(const physics::Entity* entity) {
    return entity && entity->m != 0;
}

bool isPlayerType(const physics::Entity* entity) {
    return entity && (entity->type == "player" || entity->type == "player2");
}

} // namespace

physics::Entity* playerBody(physics::World& world, const PlayerSlot& slot) {
    // The slot holds a table index, not an entity id: in a fresh world the body in slot 1 has id
    // 2. Starting at 1 keeps the world entity out.
    if (slot.entity < 1 || slot.entity > world.entityCount) return nullptr;
    physics::Entity& entity = world.entities[slot.entity];
    return entity.id == 0 ? nullptr : &entity;
}

void Jump(physics::World& world, physics::Entity& body, double strength) {
    core::Vec2 s{0, 0};
    for (int32_t i = 1; i <= world.contactCount; ++i) {
        const physics::Contact& c = world.contacts[i];
        if (belongsTo(c.particle, body))
            s -= c.push;
        else if (c.kind == physics::ContactKind::BodyContact && belongsTo(c.e1, body))
            s += c.push;
    }
    // Opposing pushes can cancel to zero even while the body touches something; there is then no
    // direction to jump in.
    if (s.x == 0 && s.y == 0) return;
    // Normalizing makes the speed independent of how many contacts were summed: with strength 7, a
    // sum of (0, -3) gives d = (0, -7).
    const core::Vec2 d = core::normalize(s) * strength;
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    for (physics::Particle* q : body.particles) q->oldp -= d;
}

bool Grab(physics::World& world, physics::Entity& body, PlayerSlot& slot, double range) {
    if (!slot.grabLink || body.particles.empty()) return false;
    physics::Particle* target = nullptr;
    double nearest = range;
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        physics::Particle& q = world.particles[i];
        // A cheap test on the squared distance, with a margin, passes over what is clearly out of reach;
        // the exact distance decides the rest.
        const core::Vec2 v = q.p - body.centre;
        // The bound shrinks with each closer find: at range 500 it starts at 501² = 251001. The
        // negated test also skips NaN positions.
        if (!(v.x * v.x + v.y * v.y < (nearest + 1) * (nearest + 1))) continue;
        if (belongsTo(&q, body) || !movable(q.parent) || isPlayerType(q.parent)) continue;
        const double d = core::length(v);
        // Strict, so a particle exactly at the range is not taken and the earlier one in table
        // order wins a tie.
        if (d < nearest) {
            nearest = d;
            target = &q;
        }
    }
    // Returns before the link is touched, so a failed grab leaves an earlier one in place.
    if (!target) return false;

    physics::Particle* corner = body.particles[0];
    double cornerDistance = core::length(corner->p - target->p);
    for (physics::Particle* q : body.particles) {
        const double d = core::length(q->p - target->p);
        if (d < cornerDistance) {
            cornerDistance = d;
            corner = q;
        }
    }
    // Reuses the slot's constraint instead of adding one, so repeated grabs never fill the table.
    // The length is the present distance, so the link starts without a pull.
    physics::Constraint& link = *slot.grabLink;
    link.p1 = corner;
    link.p2 = target;
    link.e = 0.01f;
    link.length = core::singleLength(target->p - corner->p);
    return true;
}

void ReleaseGrab(physics::Entity& body, PlayerSlot& slot) {
    if (!slot.grabLink || body.particles.size() < 2) return;
    physics::Constraint& link = *slot.grabLink;
    // Both ends return to the body, so the link keeps no pointer to the grabbed particle.
    link.p1 = body.particles[0];
    link.p2 = body.particles[1];
    link.length = 0;
    link.e = 0;
}

void Shock(physics::World& world, render::Effects& effects, core::Random& random,
           const render::Camera& camera, physics::Entity& body) {
    // The touching bodies, found in the contacts of the last step; one body may come more than once.
    std::array<physics::Entity*, maxShockedBodies> touched{};
    int count = 0;
    // Stopping at the cap keeps the writes below inside the array; further contacts are ignored.
    for (int32_t i = 1; i <= world.contactCount && count < maxShockedBodies; ++i) {
        const physics::Contact& c = world.contacts[i];
        if (c.kind != physics::ContactKind::BodyContact || !c.e1 || !c.particle) continue;
        physics::Entity* edgeBody = c.e1->parent;
        physics::Entity* vertexBody = c.particle->parent;
        if (!movable(edgeBody) || !movable(vertexBody)) continue;
        if (edgeBody->id == body.id)
            touched[count++] = vertexBody;
        else if (vertexBody->id == body.id)
            touched[count++] = edgeBody;
    }

    // Sparks live in the zoomed space without the camera's shift.
    for (const physics::Particle* q : body.particles) {
        if (q->touch == 0) continue;
        const core::Vec2 at = render::toScreen(camera, 0, 0, q->p);
        SpawnSparks(effects, random, static_cast<float>(core::roundToInt(at.x)),
                    static_cast<float>(core::roundToInt(at.y)), 5, 100, 100, 255, 0.2f);
    }

    const core::Vec2 centre = body.centre;
    // A body listed twice is pushed twice: a particle 3 from the centre goes to 13, then 23.
    for (int k = 0; k < count; ++k) {
        physics::Entity* other = touched[k];
        for (physics::Particle* q : other->particles) {
            // A particle exactly at the centre has no direction to go: normalize leaves it unmoved.
            q->p += shockPush * core::normalize(q->p - centre);
            AddBuff(effects, random, "shock", &other->centre, random.next(10));
        }
    }

    bool inWater = false;
    for (const physics::WaterContact& contact : world.waterContacts)
        if (belongsTo(contact.particle, body)) {
            inWater = true;
            break;
        }
    // Only the body's own water contact is tested; the particles pushed below need none.
    if (!inWater) return;
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        physics::Particle& q = world.particles[i];
        if (belongsTo(&q, body) || !movable(q.parent)) continue;
        const core::Vec2 d = q.p - centre;
        const double squared = core::roundEven(d.x * d.x + d.y * d.y);
        if (!(squared < waterShockReach)) continue;
        const double r = core::roundEven(std::sqrt(squared));
        // Within half a unit of the centre the push would be infinite; such a particle stays.
        if (r == 0) continue;
        // The push fades with the square root of the distance: 4 / √4 = 2 at 4 units, 4 / √100 =
        // 0.4 at 100. As r is at least 1 here, it never exceeds 4.
        q.p += waterShockPush / std::sqrt(r) * core::normalize(d);
        AddBuff(effects, random, "shock", &q.parent->centre, random.next(10));
    }
}

} // namespace players

// The player body controller: fold repair across both pairs of sides, and the collapse jitter.
#include "engine/players/body_controller.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/numbers.h"
#include "engine/players/abilities.h"

namespace players {

namespace {

constexpr double collapsed = 0.01; // bearings closer than this count as one

void swapParticles(physics::Particle& a, physics::Particle& b) {
    std::swap(a.p, b.p);
    std::swap(a.oldp, b.oldp);
}

// Whether the crossing of the lines a-b and c-d, rounded to integers, lies inside the body.
bool foldedAcross(const physics::Entity& body, core::Vec2 a, core::Vec2 b, core::Vec2 c, core::Vec2 d) {
    const std::optional<core::Vec2> crossing = core::lineIntersection(a, b, c, d);
    if (!crossing) return false;
    return physics::pointInsideEntity(body, core::roundToInt(crossing->x), core::roundToInt(crossing->y));
}

bool near(double a, double b) {
    return std::fabs(a - b) < collapsed;
}

} // namespace

void controlBody(physics::World& world, core::Random& random, const PlayerSlot& slot) {
    physics::Entity* body = playerBody(world, slot);
    if (!body || body->particles.size() != 4 || !slot.grabLink) return;
    physics::Particle& P1 = *body->particles[0];
    physics::Particle& P2 = *body->particles[1];
    physics::Particle& P3 = *body->particles[2];
    physics::Particle& P4 = *body->particles[3];
    const core::Vec2 q1 = P1.p, q2 = P2.p, q3 = P3.p, q4 = P4.p;

    // The corner holding a grab must not jump; with nothing grabbed the swap takes P1's side.
    const physics::Particle* holder = slot.grabLink->e != 0 ? slot.grabLink->p1 : nullptr;
    auto holds = [&](const physics::Particle& q) { return holder && holder->id == q.id; };

    if (foldedAcross(*body, q1, q2, q3, q4)) {
        if (holds(P1) || holds(P4))
            swapParticles(P2, P3);
        else
            swapParticles(P1, P4);
    }
    if (foldedAcross(*body, q2, q3, q4, q1)) {
        if (holds(P3) || holds(P4))
            swapParticles(P1, P2);
        else
            swapParticles(P3, P4);
    }

    const double b1 = core::bearing(body->centre, P1.p), b2 = core::bearing(body->centre, P2.p);
    const double b3 = core::bearing(body->centre, P3.p), b4 = core::bearing(body->centre, P4.p);
    const bool collapse =
        (near(b1, b2) && near(b3, b4)) || (near(b1, b4) && near(b2, b3)) || (near(b1, b3) && near(b2, b4));
    if (!collapse) return;
    for (physics::Particle* q : body->particles) {
        q->p.x += random.next(40) / 10.0 - 2;
        q->p.y += random.next(40) / 10.0 - 2;
    }
}

} // namespace players

// Watching what the step's plans are made from: each look compares the world with what the last look
// kept, and keeps what it sees, in one walk.
#include "engine/physics/plan_inputs.h"

#include <algorithm>

#include "engine/physics/collision.h"

namespace physics {

namespace {

// Keeps now in seen; whether it was there already.
template <typename T> bool keep(T& seen, const T& now) {
    const bool same = seen == now;
    seen = now;
    return same;
}

} // namespace

uint64_t PlanInputs::constraintsVersion(const World& world) {
    bool same = keep(particleBase_, static_cast<const Particle*>(world.particles.get()));
    same = keep(particleCount_, world.particleCount) && same;
    const auto ends = 2 * static_cast<std::size_t>(std::max(world.constraintCount, 0));
    same = same && ends_.size() == ends;
    ends_.resize(ends);
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const Constraint& c = world.constraints[i];
        const std::size_t at = 2 * static_cast<std::size_t>(i - 1);
        same = keep(ends_[at], static_cast<const Particle*>(c.p1)) && same;
        same = keep(ends_[at + 1], static_cast<const Particle*>(c.p2)) && same;
    }
    if (!same || constraintsVersion_ == 0) ++constraintsVersion_;
    return constraintsVersion_;
}

uint64_t PlanInputs::bodiesVersion(const World& world) {
    const Particle* base = world.particles.get();
    bool same = keep(bodiesParticleBase_, base);
    same = keep(entityCount_, world.entityCount) && same;

    const auto particleCount = static_cast<std::size_t>(std::max(world.particleCount, 0));
    same = same && particles_.size() == particleCount;
    particles_.resize(particleCount);
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        const Particle& q = world.particles[i];
        same =
            keep(particles_[static_cast<std::size_t>(i - 1)], ParticleInputs{q.parent, q.id, isMovable(q)}) &&
            same;
    }

    // Each body's lists, one after the other; a list that grew or shrank moves every later entry, which
    // then differs too.
    const Constraint* constraints = world.constraints.get();
    const auto entityCount = static_cast<std::size_t>(std::max(world.entityCount, 0));
    same = same && listEnds_.size() == entityCount;
    listEnds_.resize(entityCount);
    std::size_t at = 0;
    bool outside = false;
    const auto put = [&](const void* p) {
        if (at < lists_.size()) {
            same = keep(lists_[at], p) && same;
        } else {
            lists_.push_back(p);
            same = false;
        }
        ++at;
    };
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const Entity& e = world.entities[i];
        for (const Particle* q : e.particles) {
            outside = outside || !inCountedRun(q, base, world.particleCount);
            put(q);
        }
        for (const Constraint* c : e.constraints) {
            outside = outside || !inCountedRun(c, constraints, world.constraintCount);
            put(c);
        }
        same = keep(listEnds_[static_cast<std::size_t>(i - 1)], static_cast<int32_t>(at)) && same;
    }
    same = same && lists_.size() == at;
    lists_.resize(at);
    if (!same || outside || bodiesVersion_ == 0) ++bodiesVersion_;
    return bodiesVersion_;
}

} // namespace physics

// What the step's plans are made from, watched from one step to the next, so that a plan made at one
// frame serves the following ones for as long as the world's bodies stay as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/world.h"

namespace physics {

/// The parts of a world that the constraint order and the lanes' plan are made from, with a version for
/// each that changes whenever a look finds them different from the last look. Positions are not among
/// them: they change how well a plan shares the work out, never whether it is right. A plan keeps the
/// version it was made from and is made again when the version differs.
class PlanInputs {
  public:
    /// Looks at the constraint table (the particle table's place and count, the constraint count and each
    /// constraint's ends) and returns its version.
    uint64_t constraintsVersion(const World& world);

    /// Looks at what the lanes' plan reads besides the constraint table (each particle's body, id and
    /// whether it moves, the body count, each body's particle and edge lists) and returns its version. A
    /// body that lists a particle or an edge outside the tables' counted runs gets a new version at every
    /// look: what such a list points to is not watched.
    uint64_t bodiesVersion(const World& world);

  private:
    struct ParticleInputs {
        const Entity* parent = nullptr;
        int32_t id = 0;
        bool movable = false;
        bool operator==(const ParticleInputs&) const = default;
    };

    const Particle* particleBase_ = nullptr;
    int32_t particleCount_ = -1;
    std::vector<const Particle*> ends_; // p1, p2 of constraints 1..constraintCount
    uint64_t constraintsVersion_ = 0;

    const Particle* bodiesParticleBase_ = nullptr;
    int32_t entityCount_ = -1;
    std::vector<ParticleInputs> particles_; // particles 1..particleCount
    std::vector<const void*> lists_;        // per body 1..entityCount: its particles, then its edges
    std::vector<int32_t> listEnds_;         // per body: where its lists end in lists_
    uint64_t bodiesVersion_ = 0;
};

} // namespace physics

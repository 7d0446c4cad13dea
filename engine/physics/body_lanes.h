// The bodies of a threaded step shared out over the lanes, each lane keeping its own bodies through the
// bounds, the relaxation and the half-space pushes of every sub-step, so that a body's particles stay in
// the cache of one core for the whole step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/level_order.h"
#include "engine/physics/walls_and_water.h"
#include "engine/physics/workers.h"
#include "engine/physics/world.h"

namespace physics {

/// Whether the bodies' work items commute for the threaded passes: every particle a body lists, and both
/// ends of every edge it lists, are particles of that body inside the counted particle run, and particle
/// ids are distinct. Items of different bodies then touch different particles and never find each other's
/// contacts; a level file can break either, and the step then takes the serial walk.
bool bodiesCommute(const World& world);

/// Which lane keeps which body for a step, and the passes over a lane's own bodies.
class BodyLanes {
  public:
    /// Shares the bodies out over the lanes by the x of their centres, in bands of as many bodies each;
    /// with banded false every body is in lane 0. Plans each lane's constraints by levels when every
    /// constraint joins two particles of bodies of one lane; otherwise bodyPasses walks the stages
    /// serially. The plan serves later steps for as long as the bodies' lists, their particles' bodies,
    /// ids and movability and the constraints' ends stay as they were.
    void plan(const World& world, int32_t lanes, bool banded);

    /// Whether the bodies were shared out (else bodyPasses walks the stages serially).
    bool banded() const { return banded_; }

    /// The lane of the body in this entity slot (0..entityCount).
    int32_t laneOfSlot(int32_t slot) const { return bodyLane_[static_cast<std::size_t>(slot)]; }

    /// The lane of a particle's body, from where it lies in the table (the particle itself is not read:
    /// its line may be in another core's cache); 0 for a particle of no body, -1 for one outside the run.
    int32_t laneOfParticle(const World& world, const Particle* q) const;

    /// Per particle slot (0..particleCount): the lane of its body, 0 for a particle of no body.
    const std::vector<int32_t>& particleLanes() const { return particleLane_; }

    /// updateBounds, the relaxation and the half-space pass of one sub-step: each lane over its own
    /// bodies, the wall contacts then recorded through the log in the serial pass's order; or the serial
    /// stages with serialOrder, the step's order of every constraint.
    void bodyPasses(World& world, Workers& workers, const LevelOrder& serialOrder, ContactLog& log);

  private:
    // A particle's first push of this pass, the one that may record its wall contact.
    struct WallHit {
        int32_t halfSpace;
        int32_t slot;
        Vec2 push;
        WallSpeeds speeds;
    };
    void lanePasses(World& world, int32_t lane);
    void recordWallHits(World& world, ContactLog& log);

    bool banded_ = false;
    std::vector<int32_t> bodyLane_;               // per entity slot 0..entityCount
    std::vector<int32_t> particleLane_;           // per particle slot 0..particleCount: its body's lane
    std::vector<std::vector<int32_t>> bodies_;    // per lane: its entity slots, ascending
    std::vector<std::vector<int32_t>> particles_; // per lane: its movable particles' slots, ascending
    std::vector<LevelOrder> constraints_;         // per lane: its constraints by levels
    // Per lane: this pass's first pushes, in serial order. Each on a cache line of its own, since the lanes
    // push onto them at once.
    struct alignas(64) LaneHits {
        std::vector<WallHit> hits;
    };
    std::vector<LaneHits> hits_;
    std::vector<WallHit> merged_;
    std::vector<WallHit> spare_;    // the merge's other buffer
    std::vector<uint32_t> lastHit_; // per particle slot: the pass of its latest push
    uint32_t pass_ = 0;
};

} // namespace physics

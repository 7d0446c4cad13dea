// The threaded sub-steps: each lane keeps its band of bodies (BodyLanes) through every pass; the narrow
// phase's pairs are walked per lane in the serial order, the friction's contacts per lane by levels, and a
// lane waits for another only where an earlier item shares a body (pairs) or a particle (contacts).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/physics/body_lanes.h"
#include "engine/physics/collision.h"
#include "engine/physics/friction_terms.h"
#include "engine/physics/level_order.h"
#include "engine/physics/workers.h"
#include "engine/physics/world.h"

namespace physics {

/// An order of work items split into lanes. An item touches a few bodies (keys); two items that share one
/// keep their serial order: in one lane by walking it in order, across lanes by a wait for the other
/// lane's progress.
class LanePlan {
  public:
    /// Empties the plan for lanes lanes and keys 0..keys-1.
    void start(int32_t lanes, std::size_t keys);
    /// Appends the next item of the serial order, walked in the given lane, touching the given keys.
    void add(int32_t lane, const int32_t* keys, int32_t keyCount);
    int32_t items() const { return static_cast<int32_t>(lane_.size()); }
    /// Runs work(lane, item) for every item on the workers, each lane in order, waiting where the plan says.
    template <typename Work> void run(Workers& workers, const Work& work);

  private:
    struct Wait {
        int32_t lane;
        int32_t count; // the items of that lane that must be done first
    };
    std::vector<std::vector<int32_t>> order_; // per lane: its items in serial order
    std::vector<int32_t> lane_;               // per item: its lane
    std::vector<int32_t> position_;           // per item: its place in its lane
    std::vector<int32_t> waitEnd_;            // per item: the end of its waits in waits_
    std::vector<uint8_t> announce_;           // per item: whether an item of another lane waits for it
    std::vector<Wait> waits_;
    std::vector<int32_t> last_; // per key: the latest item touching it, -1 for none
    struct alignas(64) Progress {
        std::atomic<int32_t> done{0};
    };
    Progress progress_[maxThreads];
};

/// The threaded sub-steps of one step, over the world's workers. Falls back to the serial passes where
/// their results could differ.
// A lane keeps the same bodies in every pass: a body whose particles were last written on the other core
// costs about 1.5 times as much to work on (measured on a settled pile of two lanes), which ate what the
// second core gave while the bounds, relaxation and half-spaces ran on the calling thread alone. What is
// left is the cache lines that hold the last record of one lane's band and the first of the other's: in a
// pile built row by row, bands along x meet twice in every row of the tables.
class StepLanes {
  public:
    /// Starts a step over these workers. The bodies are shared out over the lanes (see BodyLanes::plan),
    /// after a check that their work items commute, when the constraints' or the bodies' version (see
    /// PlanInputs) differs from those of the last plan, and otherwise every few frames, so that the bands
    /// follow the bodies as they move; in between the last plan serves. The storage of an earlier step is
    /// kept.
    void start(const World& world, Workers& workers, uint64_t constraintsVersion, uint64_t bodiesVersion);

    /// The bounds, relaxation and half-space pushes of one sub-step (see BodyLanes::bodyPasses).
    void bodyPasses(World& world, const LevelOrder& serialOrder, ContactLog& log);

    /// Plans this frame's pairs; called after the broad phase.
    void planPairs(World& world);

    /// The narrow phase over the planned pairs, or the serial one.
    void narrowPhase(World& world, ContactLog& log);

    /// The friction pass over every contact of the table, or the serial one, with the step's terms.
    void frictionPass(World& world, FrictionTerms& terms);

    /// Most frames one plan of the bodies serves while the world's bodies stay as they were.
    static constexpr int32_t replanEvery = 32;

  private:
    // What the bodies' plan was made from.
    struct PlanKey {
        uint64_t constraintsVersion = 0;
        uint64_t bodiesVersion = 0;
        int32_t lanes = 0;
        bool manyParticles = false; // at least the world's threadedMinimum
        bool operator==(const PlanKey&) const = default;
    };

    Workers* workers_ = nullptr;
    bool pairsPlanned_ = false;
    BodyLanes bodies_;
    PlanKey planKey_;
    int32_t framesOnPlan_ = 0; // steps the bodies' plan has served
    // Steps a plan serves: 1 after the bodies changed (their centres may not be known yet, as at a level's
    // first step), then twice as many as the last one's, up to replanEvery.
    int32_t planLength_ = 1;
    std::vector<BodyPair> pairs_;  // the frame's pairs in list order
    std::vector<uint8_t> alive_;   // pairs still in the list
    std::vector<uint8_t> dropped_; // pairs dropped by this sub-step's narrow phase
    struct alignas(64) Drops {
        int32_t count = 0; // pairs a lane dropped in this sub-step's narrow phase
    };
    Drops drops_[maxThreads];
    std::vector<int32_t> gapAxes_; // per pair: the axis on which it was last found apart, -1 for none
    LanePlan pairPlan_;
    DeferredContacts deferred_;
    LaneLevelOrder contactOrder_;
    bool contactsThreaded_ = true;
};

template <typename Work> void LanePlan::run(Workers& workers, const Work& work) {
    const int32_t lanes = static_cast<int32_t>(order_.size());
    for (int32_t lane = 0; lane < lanes; ++lane) progress_[lane].done.store(0, std::memory_order_relaxed);
    workers.run([&](int32_t lane) {
        if (lane >= lanes) return;
        const std::vector<int32_t>& mine = order_[static_cast<std::size_t>(lane)];
        std::atomic<int32_t>& done = progress_[lane].done;
        // The other lanes' progress as last seen: a wait it covers need not look at their (busy) lines.
        int32_t seen[maxThreads] = {};
        for (std::size_t k = 0; k < mine.size(); ++k) {
            const int32_t item = mine[k];
            const int32_t first = item == 0 ? 0 : waitEnd_[static_cast<std::size_t>(item - 1)];
            for (int32_t w = first; w < waitEnd_[static_cast<std::size_t>(item)]; ++w) {
                const Wait& wait = waits_[static_cast<std::size_t>(w)];
                if (seen[wait.lane] < wait.count)
                    seen[wait.lane] = waitAtLeast(progress_[wait.lane].done, wait.count);
            }
            work(lane, item);
            // Progress is told only where another lane waits for it, sparing the line the other lanes read.
            if (announce_[static_cast<std::size_t>(item)])
                done.store(static_cast<int32_t>(k) + 1, std::memory_order_release);
        }
    });
}

} // namespace physics

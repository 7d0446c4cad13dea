// The threaded sub-steps: the lane plans and the passes over them.
#include "engine/physics/step_lanes.h"

#include <algorithm>
#include <functional>

#include "engine/physics/separating_axes.h"

namespace physics {

// ---- Lane plans --------------------------------------------------------------------------------------

void LanePlan::start(int32_t lanes, std::size_t keys) {
    order_.resize(static_cast<std::size_t>(lanes));
    for (std::vector<int32_t>& o : order_) o.clear();
    lane_.clear();
    position_.clear();
    waitEnd_.clear();
    announce_.clear();
    waits_.clear();
    last_.assign(keys, -1);
}

void LanePlan::add(int32_t lane, const int32_t* keys, int32_t keyCount) {
    const int32_t item = items();
    std::vector<int32_t>& mine = order_[static_cast<std::size_t>(lane)];
    // For each other lane, the most items of it this one waits for.
    int32_t need[maxThreads] = {};
    for (int32_t k = 0; k < keyCount; ++k) {
        int32_t& last = last_[static_cast<std::size_t>(keys[k])];
        if (last >= 0) {
            const int32_t otherLane = lane_[static_cast<std::size_t>(last)];
            if (otherLane != lane) {
                need[otherLane] = std::max(need[otherLane], position_[static_cast<std::size_t>(last)] + 1);
                announce_[static_cast<std::size_t>(last)] = 1;
            }
        }
        last = item;
    }
    for (int32_t l = 0; l < static_cast<int32_t>(order_.size()); ++l) {
        if (need[l] > 0) waits_.push_back({l, need[l]});
    }
    lane_.push_back(lane);
    position_.push_back(static_cast<int32_t>(mine.size()));
    waitEnd_.push_back(static_cast<int32_t>(waits_.size()));
    announce_.push_back(0);
    mine.push_back(item);
}

// ---- The threaded passes -----------------------------------------------------------------------------

void StepLanes::start(const World& world, Workers& workers, uint64_t constraintsVersion,
                      uint64_t bodiesVersion) {
    workers_ = &workers;
    const PlanKey key{constraintsVersion, bodiesVersion, workers.lanes(),
                      world.particleCount >= world.threadedMinimum};
    const bool changed = !(key == planKey_);
    if (changed || framesOnPlan_ >= planLength_) {
        bodies_.plan(world, key.lanes, key.manyParticles && bodiesCommute(world));
        planLength_ = changed ? 1 : std::min(2 * planLength_, replanEvery);
        planKey_ = key;
        framesOnPlan_ = 0;
    }
    ++framesOnPlan_;
    pairsPlanned_ = false;
    contactsThreaded_ = true;
}

void StepLanes::bodyPasses(World& world, const LevelOrder& serialOrder, ContactLog& log) {
    bodies_.bodyPasses(world, *workers_, serialOrder, log);
}

void StepLanes::planPairs(World& world) {
    pairsPlanned_ = false;
    contactsThreaded_ = bodies_.banded();
    if (!bodies_.banded() || static_cast<int64_t>(world.bodyPairs.size()) < world.threadedMinimum) return;
    const int32_t lanes = workers_->lanes();
    pairs_.assign(world.bodyPairs.begin(), world.bodyPairs.end());
    alive_.assign(pairs_.size(), 1);
    dropped_.assign(pairs_.size(), 0);
    gapAxes_.assign(pairs_.size(), -1);

    const Entity* base = world.entities.get();
    pairPlan_.start(lanes, static_cast<std::size_t>(world.entityCount) + 1);
    for (const BodyPair& p : pairs_) {
        const int32_t keys[2] = {static_cast<int32_t>(p.a - base), static_cast<int32_t>(p.b - base)};
        pairPlan_.add(bodies_.laneOfSlot(keys[0]), keys, keys[0] == keys[1] ? 1 : 2);
    }
    contactOrder_.start(world, lanes);
    pairsPlanned_ = true;
}

void StepLanes::narrowPhase(World& world, ContactLog& log) {
    // A full contact table needs no care here: the contacts set aside take the places of the serial
    // order, so exactly those the serial walk would have recorded fit. A contact set aside but then refused
    // can only answer a later pair's duplicate test with "recorded", where the serial walk would try to
    // record and be refused as well, since the table stays full for the rest of the frame.
    if (!pairsPlanned_) {
        physics::narrowPhase(world, log);
        return;
    }
    const int32_t lanes = workers_->lanes();
    deferred_.start(world, pairs_.size(), lanes);
    for (int32_t l = 0; l < lanes; ++l) drops_[l].count = 0;
    const double margin = world.pairMargin;
    pairPlan_.run(*workers_, [&](int32_t lane, int32_t k) {
        const std::size_t i = static_cast<std::size_t>(k);
        if (!alive_[i]) return;
        Entity& a = *pairs_[i].a;
        Entity& b = *pairs_[i].b;
        if (widenedBoxesOverlap(a, b, margin)) {
            // As in the serial walk, a pair found apart is first tested again on the axis that showed it.
            int32_t& gapAxis = gapAxes_[i];
            if (gapAxis < 0 || !gapOnAxis(a, b, gapAxis))
                gapAxis = collideDeferred(world, log, deferred_, lane, k, a, b);
        } else {
            dropped_[i] = 1;
            ++drops_[lane].count;
        }
    });
    // Each lane puts its own contacts into the table, at the places the serial walk gives them.
    bool keyed[maxThreads];
    workers_->run([&](int32_t lane) {
        if (lane < lanes) keyed[lane] = deferred_.commitLane(world, log, lane, bodies_.particleLanes());
    });
    const bool allKeyed = deferred_.finishCommit(world, log);
    if (!allKeyed || !std::all_of(keyed, keyed + lanes, [](bool k) { return k; })) log.stopIndexing();
    int32_t dropped = 0;
    for (int32_t l = 0; l < lanes; ++l) dropped += drops_[l].count;
    if (dropped == 0) return; // the list stays as it is
    // Pairs whose boxes came apart leave the list for the rest of the frame, as in the serial walk.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!alive_[i]) continue;
        if (dropped_[i]) {
            alive_[i] = 0;
            dropped_[i] = 0;
        } else {
            world.bodyPairs[kept++] = pairs_[i];
        }
    }
    world.bodyPairs.resize(kept);
}

void StepLanes::frictionPass(World& world, FrictionTerms& terms) {
    if (!contactsThreaded_ || !pairsPlanned_ || world.contactCount < world.threadedMinimum) {
        physics::frictionPass(world, terms);
        return;
    }
    // The contacts recorded since the last pass join the order; the earlier ones keep their places.
    for (int32_t i = contactOrder_.items() + 1; i <= world.contactCount; ++i) {
        const Contact& c = world.contacts[i];
        // A contact goes to the lane of its first particle's body (any lane serves one of no listed body:
        // the order keeps every particle's contacts in turn); a particle the order cannot place leaves the
        // step's friction to the serial pass.
        const Particle* first = c.particle != nullptr ? c.particle : c.e1;
        const int32_t lane = first != nullptr ? std::max(bodies_.laneOfParticle(world, first), 0) : 0;
        if (!contactOrder_.add(lane, i, c.particle, c.e1, c.e2)) {
            contactsThreaded_ = false;
            physics::frictionPass(world, terms);
            return;
        }
    }
    // Each lane works out the terms of its new contacts, reading bodies it keeps; it reads only those.
    terms.makeRoom(world);
    contactOrder_.run(
        *workers_, [&](int32_t slot) { terms.workOut(world, slot); },
        [&](int32_t a, int32_t b, int32_t c, int32_t d) { frictionOfFour(world, terms, a, b, c, d); },
        [&](int32_t slot) { frictionOfOne(world, terms, slot); });
}

} // namespace physics

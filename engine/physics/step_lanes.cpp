// The threaded narrow phase and friction: the commuting check, the lane plans and the passes over them.
#include "engine/physics/step_lanes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace physics {

namespace {

// Whether q is a particle of the counted run 1..particleCount.
bool inRun(const World& world, const Particle* q) {
    const std::less<const Particle*> before;
    const Particle* base = world.particles.get();
    return q != nullptr && !before(q, base + 1) && !before(base + world.particleCount, q);
}

// Cuts xs (reordered) into bands of as many values each: the bands - 1 values at the band borders,
// ascending; none for no values. A value below the first cut is in band 0, one at or above cut k - 1 and
// below cut k in band k.
std::vector<double> bandCuts(std::vector<double>& xs, int32_t bands) {
    std::vector<double> cuts;
    for (int32_t b = 1; b < bands && !xs.empty(); ++b) {
        const auto at = xs.begin() + static_cast<std::ptrdiff_t>(xs.size() * static_cast<std::size_t>(b) /
                                                                 static_cast<std::size_t>(bands));
        std::nth_element(xs.begin(), at, xs.end());
        cuts.push_back(*at);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// The band of x among the cuts of bandCuts.
int32_t bandOf(double x, const std::vector<double>& cuts) {
    return static_cast<int32_t>(std::upper_bound(cuts.begin(), cuts.end(), x) - cuts.begin());
}

bool idsDistinct(const World& world) {
    bool idsAreSlots = true;
    for (int32_t i = 1; i <= world.particleCount && idsAreSlots; ++i)
        idsAreSlots = world.particles[i].id == i;
    if (idsAreSlots) return true;
    std::vector<int32_t> ids;
    ids.reserve(static_cast<std::size_t>(world.particleCount));
    for (int32_t i = 1; i <= world.particleCount; ++i) ids.push_back(world.particles[i].id);
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

} // namespace

bool bodiesCommute(const World& world) {
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const Entity& e = world.entities[i];
        for (const Particle* q : e.particles) {
            if (!inRun(world, q) || q->parent != &e) return false;
        }
        for (const Constraint* c : e.constraints) {
            if (c == nullptr || !inRun(world, c->p1) || !inRun(world, c->p2)) return false;
            if (c->p1->parent != &e || c->p2->parent != &e) return false;
        }
    }
    return idsDistinct(world);
}

// ---- Lane plans --------------------------------------------------------------------------------------

void LanePlan::start(int32_t lanes, std::size_t keys) {
    order_.resize(static_cast<std::size_t>(lanes));
    for (std::vector<int32_t>& o : order_) o.clear();
    lane_.clear();
    position_.clear();
    waitEnd_.clear();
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
            if (otherLane != lane)
                need[otherLane] = std::max(need[otherLane], position_[static_cast<std::size_t>(last)] + 1);
        }
        last = item;
    }
    for (int32_t l = 0; l < static_cast<int32_t>(order_.size()); ++l) {
        if (need[l] > 0) waits_.push_back({l, need[l]});
    }
    lane_.push_back(lane);
    position_.push_back(static_cast<int32_t>(mine.size()));
    waitEnd_.push_back(static_cast<int32_t>(waits_.size()));
    mine.push_back(item);
}

// ---- The threaded passes -----------------------------------------------------------------------------

void StepLanes::start(const World& world, Workers& workers) {
    workers_ = &workers;
    commute_ = bodiesCommute(world);
    pairsPlanned_ = false;
    contactsThreaded_ = true;
}

int32_t StepLanes::bodyLane(const World& world, const Entity* e) const {
    const std::less<const Entity*> before;
    const Entity* base = world.entities.get();
    if (e == nullptr || before(e, base) || before(base + world.entityCount, e)) return -1;
    return bodyLane_[static_cast<std::size_t>(e - base)];
}

void StepLanes::planPairs(World& world) {
    pairsPlanned_ = false;
    contactsThreaded_ = commute_;
    if (!commute_ || static_cast<int64_t>(world.bodyPairs.size()) < world.threadedMinimum) return;
    const int32_t lanes = workers_->lanes();
    pairs_.assign(world.bodyPairs.begin(), world.bodyPairs.end());
    alive_.assign(pairs_.size(), 1);
    dropped_.assign(pairs_.size(), 0);

    // Bodies go to lanes by the x of their centre, in bands that share out the pairs evenly: in a level
    // bodies touch their neighbours, so few pairs cross a band's border.
    std::vector<double> xs;
    xs.reserve(pairs_.size());
    for (const BodyPair& p : pairs_) {
        if (std::isfinite(p.a->centre.x)) xs.push_back(p.a->centre.x);
    }
    const std::vector<double> cuts = bandCuts(xs, lanes);
    bodyLane_.assign(static_cast<std::size_t>(world.entityCount) + 1, 0);
    for (int32_t i = 1; i <= world.entityCount; ++i) {
        const double x = world.entities[i].centre.x;
        if (std::isfinite(x)) bodyLane_[static_cast<std::size_t>(i)] = bandOf(x, cuts);
    }

    const Entity* base = world.entities.get();
    pairPlan_.start(lanes, static_cast<std::size_t>(world.entityCount) + 1);
    for (const BodyPair& p : pairs_) {
        const int32_t keys[2] = {static_cast<int32_t>(p.a - base), static_cast<int32_t>(p.b - base)};
        pairPlan_.add(bodyLane_[static_cast<std::size_t>(keys[0])], keys, keys[0] == keys[1] ? 1 : 2);
    }
    contactPlan_.start(lanes, static_cast<std::size_t>(world.entityCount) + 1);
    pairsPlanned_ = true;
}

void StepLanes::narrowPhase(World& world, ContactLog& log) {
    // A full contact table needs no care here: the contacts set aside are recorded in the serial order,
    // so exactly those the serial walk would have recorded fit. A contact set aside but then refused can
    // only answer a later pair's duplicate test with "recorded", where the serial walk would try to record
    // and be refused as well, since the table stays full for the rest of the frame.
    if (!pairsPlanned_) {
        physics::narrowPhase(world, log);
        return;
    }
    deferred_.start(world, pairs_.size());
    const double margin = world.pairMargin;
    pairPlan_.run(*workers_, [&](int32_t k) {
        const std::size_t i = static_cast<std::size_t>(k);
        if (!alive_[i]) return;
        Entity& a = *pairs_[i].a;
        Entity& b = *pairs_[i].b;
        if (widenedBoxesOverlap(a, b, margin)) {
            collideDeferred(world, log, deferred_, k, a, b);
        } else {
            dropped_[i] = 1;
        }
    });
    deferred_.commit(world, log);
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
    // The contacts recorded since the last pass join the plan; the earlier ones keep their places.
    for (int32_t i = contactPlan_.items() + 1; i <= world.contactCount; ++i) {
        const Contact& c = world.contacts[i];
        int32_t keys[3];
        int32_t count = 0;
        for (const Particle* q : {c.particle, c.e1, c.e2}) {
            if (q == nullptr) continue;
            const int32_t lane = bodyLane(world, q->parent);
            if (lane < 0) {
                // A particle of no listed body: the plan cannot tell what this contact touches.
                contactsThreaded_ = false;
                physics::frictionPass(world, terms);
                return;
            }
            const int32_t key = static_cast<int32_t>(q->parent - world.entities.get());
            if (std::find(keys, keys + count, key) == keys + count) keys[count++] = key;
        }
        const int32_t lane = count > 0 ? bodyLane_[static_cast<std::size_t>(keys[0])] : 0;
        contactPlan_.add(lane, keys, count);
    }
    terms.updateTerms(world); // before the workers start: they only read the terms
    contactPlan_.run(*workers_,
                     [&](int32_t k) { applyFriction(world, world.contacts[k + 1], terms[k + 1]); });
}

} // namespace physics

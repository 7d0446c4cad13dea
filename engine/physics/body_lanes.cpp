// The bodies shared out over the lanes: the commuting check, the bands, and the passes over a lane's bodies.
#include "engine/physics/body_lanes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/step.h"

namespace physics {

namespace {

// Whether q is a particle of the counted run 1..particleCount.
bool inRun(const World& world, const Particle* q) {
    return inCountedRun(q, static_cast<const Particle*>(world.particles.get()), world.particleCount);
}

// The slot (0..entityCount) of an entity of the table, or -1 for none.
int32_t entitySlot(const World& world, const Entity* e) {
    const std::less<const Entity*> before;
    const Entity* base = world.entities.get();
    if (e == nullptr || before(e, base) || before(base + world.entityCount, e)) return -1;
    return static_cast<int32_t>(e - base);
}

// The entity slot of q's body, or -1 for a particle of no body in the table.
int32_t bodySlot(const World& world, const Particle& q) {
    return entitySlot(world, q.parent);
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

int32_t BodyLanes::laneOfParticle(const World& world, const Particle* q) const {
    if (!inRun(world, q) || particleLane_.size() <= static_cast<std::size_t>(world.particleCount)) return -1;
    return particleLane_[static_cast<std::size_t>(q - world.particles.get())];
}

void BodyLanes::plan(const World& world, int32_t lanes, bool banded) {
    const auto laneSlots = static_cast<std::size_t>(lanes);
    bodyLane_.assign(static_cast<std::size_t>(world.entityCount) + 1, 0);
    bodies_.resize(laneSlots);
    particles_.resize(laneSlots);
    constraints_.resize(laneSlots);
    hits_.resize(laneSlots);
    for (std::size_t l = 0; l < laneSlots; ++l) {
        bodies_[l].clear();
        particles_[l].clear();
        hits_[l].hits.clear();
    }
    banded_ = banded && lanes > 1;
    if (banded_) {
        // In a level bodies touch their neighbours, so bands along x leave few pairs and contacts across a
        // border, the only work that waits on another lane.
        std::vector<double> xs;
        xs.reserve(static_cast<std::size_t>(world.entityCount));
        for (int32_t i = 1; i <= world.entityCount; ++i) {
            const Entity& e = world.entities[i];
            if (e.particleCount > 0 && std::isfinite(e.centre.x)) xs.push_back(e.centre.x);
        }
        const std::vector<double> cuts = bandCuts(xs, lanes);
        for (int32_t i = 1; i <= world.entityCount; ++i) {
            const double x = world.entities[i].centre.x;
            const int32_t lane = std::isfinite(x) ? bandOf(x, cuts) : 0;
            bodyLane_[static_cast<std::size_t>(i)] = lane;
            bodies_[static_cast<std::size_t>(lane)].push_back(i);
        }
        // A particle is pushed by the lane of its body; one of no body in the table leaves it all serial.
        particleLane_.assign(static_cast<std::size_t>(world.particleCount) + 1, 0);
        for (int32_t i = 1; i <= world.particleCount && banded_; ++i) {
            const Particle& q = world.particles[i];
            const int32_t body = bodySlot(world, q);
            if (body >= 0) particleLane_[static_cast<std::size_t>(i)] = laneOfSlot(body);
            if (!isMovable(q)) continue; // never pushed
            if (body < 0)
                banded_ = false;
            else
                particles_[static_cast<std::size_t>(laneOfSlot(body))].push_back(i);
        }
    }
    if (banded_) {
        for (LevelOrder& order : constraints_) order.start(world, constraintBlockItems);
        for (int32_t i = 1; i <= world.constraintCount && banded_; ++i) {
            const Constraint& c = world.constraints[i];
            if (!inRun(world, c.p1) || !inRun(world, c.p2)) {
                banded_ = false;
                break;
            }
            const int32_t body1 = bodySlot(world, *c.p1);
            const int32_t body2 = bodySlot(world, *c.p2);
            if (body1 < 0 || body2 < 0 || laneOfSlot(body1) != laneOfSlot(body2)) {
                banded_ = false;
                break;
            }
            constraints_[static_cast<std::size_t>(laneOfSlot(body1))].add(i, c.p1, c.p2);
        }
    }
    if (!banded_) {
        std::fill(bodyLane_.begin(), bodyLane_.end(), 0);
        return;
    }
    lastHit_.assign(static_cast<std::size_t>(world.particleCount) + 1, 0);
    pass_ = 0;
}

void BodyLanes::bodyPasses(World& world, Workers& workers, const LevelOrder& serialOrder, ContactLog& log) {
    if (!banded_) {
        updateBounds(world);
        relaxConstraints(world, serialOrder);
        halfSpacePass(world, log);
        return;
    }
    if (++pass_ == 0) { // the pass count wrapped: no particle has a push of pass 1 yet
        std::fill(lastHit_.begin(), lastHit_.end(), 0);
        pass_ = 1;
    }
    const auto lanes = static_cast<int32_t>(bodies_.size());
    workers.run([&](int32_t lane) {
        if (lane < lanes) lanePasses(world, lane);
    });
    recordWallHits(world, log);
}

void BodyLanes::lanePasses(World& world, int32_t lane) {
    const auto l = static_cast<std::size_t>(lane);
    for (const int32_t slot : bodies_[l]) updateBodyBounds(world.entities[slot]);
    relaxConstraints(world, constraints_[l]);
    // A particle's pushes come in half-space order as in the serial pass; only its first one can record
    // a wall contact (after it the particle has one, or the table is full), so only that one is kept.
    std::vector<WallHit>& hits = hits_[l].hits;
    hits.clear();
    int32_t h = 0;
    for (const HalfSpace& half : world.halfSpaces) {
        for (const int32_t slot : particles_[l]) {
            Particle& q = world.particles[slot];
            Vec2 push;
            if (!pushOutOfHalfSpace(half, q, push)) continue;
            uint32_t& last = lastHit_[static_cast<std::size_t>(slot)];
            if (last == pass_) continue;
            last = pass_;
            hits.push_back({h, slot, push, wallSpeeds(half, q)});
        }
        ++h;
    }
}

void BodyLanes::recordWallHits(World& world, ContactLog& log) {
    // Each lane's hits are in (half-space, particle slot) order; together in that order they are the
    // serial pass's, so the lanes' lists are merged rather than sorted.
    const auto before = [](const WallHit& a, const WallHit& b) {
        return a.halfSpace != b.halfSpace ? a.halfSpace < b.halfSpace : a.slot < b.slot;
    };
    merged_.clear();
    for (const LaneHits& lane : hits_) {
        spare_.resize(merged_.size() + lane.hits.size());
        std::merge(merged_.begin(), merged_.end(), lane.hits.begin(), lane.hits.end(), spare_.begin(),
                   before);
        merged_.swap(spare_);
    }
    for (const WallHit& hit : merged_) {
        if (Contact* c = recordWallContact(world, log, world.particles[hit.slot], hit.push)) {
            c->speed = hit.speeds.speed;
            c->normalSpeed = hit.speeds.normalSpeed;
        }
    }
}

} // namespace physics

// Body collision: the narrow phase, the separating-axis collide, contacts and their friction.
//
// Sections: helpers · contact log and duplicate test · narrow phase and collide · friction.
#include "engine/physics/collision.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/hot_math.h"
#include "engine/physics/separating_axes.h"
#include "engine/physics/workers.h"

namespace physics {

using core::f32;

namespace {

// ---- Helpers ----------------------------------------------------------------------------------------

// The id the table gives the contact recorded this many places after the one that takes next: ids run up
// to the top of int32 and start again at 1.
int32_t idAfter(int32_t next, int32_t places) {
    const int64_t id = static_cast<int64_t>(next) + places;
    return static_cast<int32_t>(id > INT32_MAX ? id - INT32_MAX : id);
}

// The id of an edge end as the duplicate test keeps it: 0 for none.
int32_t idOf(const Particle* q) {
    return q != nullptr ? q->id : 0;
}

float massOf(const Particle& q) {
    return q.parent != nullptr ? q.parent->m : 0.0f;
}
float frictionOf(const Particle& q) {
    return q.parent != nullptr ? q.parent->f : 0.0f;
}

// part/whole for the mass splits; a whole of 0 (or a quotient that is not finite, from masses a level
// could hold) moves nothing rather than letting NaN or infinity into a position.
double share(double part, double whole) {
    if (whole == 0.0) return 0.0;
    const double w = part / whole;
    return std::isfinite(w) ? w : 0.0;
}

// The average velocity p - oldp of a body's listed particles, each term divided separately.
Vec2 meanVelocity(const Entity& e) {
    Vec2 sum{0.0, 0.0};
    const double n = e.particleCount;
    for (const Particle* q : e.particles) sum += (q->p - q->oldp) / n;
    return sum;
}

// core::length, core::normalize and core::intervalDistance written out where they are hot: the same
// arithmetic, inline, so that the axes of a body's edges are computed back to back and their square
// roots and divisions overlap, and no call stands between the steps of a contact.
inline double magnitude(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

inline Vec2 unit(Vec2 v) {
    const double l = magnitude(v);
    if (l == 0.0) return v;
    return {v.x / l, v.y / l};
}

// True when both values have the same sign and neither is zero.
bool sameStrictSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// Turns F so that it opposes tv on the axis where F is larger (y when |F.y| >= |F.x|).
Vec2 orientAgainst(Vec2 F, Vec2 tv) {
    if (std::fabs(F.y) >= std::fabs(F.x)) {
        if (sameStrictSign(F.y, tv.y)) return -F;
    } else if (sameStrictSign(F.x, tv.x)) {
        return -F;
    }
    return F;
}

// Whether record R answers the duplicate query (kind, e1, e2, particle).
bool matches(const Contact& r, ContactKind kind, const Particle* e1, const Particle* e2,
             const Particle* particle) {
    if (r.particle == nullptr || r.particle->id != particle->id) return false;
    // One wall contact per particle per frame, and never a wall contact and a body contact together.
    if (r.kind == ContactKind::WallContact || kind == ContactKind::WallContact) return true;
    // The same vertex against an edge sharing the recorded edge's first end.
    if (r.kind == ContactKind::BodyContact && kind == ContactKind::BodyContact)
        return r.e1 != nullptr && (r.e1->id == e1->id || r.e1->id == e2->id);
    return false;
}

} // namespace

// ---- Contact log and duplicate test -----------------------------------------------------------------

bool contactAlreadyRecordedReference(const World& world, ContactKind kind, const Particle* e1,
                                     const Particle* e2, const Particle* particle) {
    for (int32_t i = 1; i <= world.contactCount; ++i) {
        if (matches(world.contacts[i], kind, e1, e2, particle)) return true;
    }
    return false;
}

void ContactLog::start(const World& world, Method method) {
    method_ = method;
    indexed_ = false;
    canonical_.clear();
    if (method_ == Method::Reference) return;
    base_ = world.particles.get();
    particleSlots_ = world.particleCount;

    // The duplicate test compares particles by id. Worlds built by the create operations give every
    // particle the id of its slot; a loaded level may not, so ids are mapped to the first slot that
    // holds them and particles that share an id share an index key.
    bool idsAreSlots = true;
    for (int32_t i = 1; i <= particleSlots_ && idsAreSlots; ++i) idsAreSlots = base_[i].id == i;
    if (!idsAreSlots) {
        std::unordered_map<int32_t, int32_t> firstSlot;
        firstSlot.reserve(static_cast<std::size_t>(particleSlots_));
        canonical_.assign(static_cast<std::size_t>(particleSlots_) + 1, 0);
        for (int32_t i = 1; i <= particleSlots_; ++i)
            canonical_[static_cast<std::size_t>(i)] = firstSlot.emplace(base_[i].id, i).first->second;
    }
    head_.assign(static_cast<std::size_t>(particleSlots_) + 1, 0);
    // A chain's links are written as contacts join it, before they are read: links_ needs no clearing.
    links_.resize(World::tableSlots);
    indexed_ = true;

    // Contacts already in the table (normally none after the recount) are indexed too; one that points
    // outside the particle run cannot be keyed, and the log then answers by scanning.
    for (int32_t slot = 1; slot <= world.contactCount && indexed_; ++slot) {
        const Contact& c = world.contacts[slot];
        // A record without a particle matches nothing.
        if (c.particle != nullptr) link(slot, c, idOf(c.e1));
    }
}

int32_t ContactLog::key(const Particle* q) const {
    const std::less<const Particle*> before;
    if (before(q, base_ + 1) || before(base_ + particleSlots_, q)) return -1;
    const auto slot = static_cast<std::size_t>(q - base_);
    return canonical_.empty() ? static_cast<int32_t>(slot) : canonical_[slot];
}

void ContactLog::link(int32_t contactSlot, const Contact& contact, int32_t e1Id) {
    // Chains are only ever tested for a match, so the newest record goes first.
    if (!join(contactSlot, contact, e1Id)) indexed_ = false;
}

bool ContactLog::alreadyRecorded(const World& world, ContactKind kind, const Particle* e1, const Particle* e2,
                                 const Particle* particle) const {
    if (method_ == Method::Reference || !indexed_)
        return contactAlreadyRecordedReference(world, kind, e1, e2, particle);
    const int32_t k = key(particle);
    if (k < 0) return contactAlreadyRecordedReference(world, kind, e1, e2, particle);
    // Every record matching this particle's id is on its chain, and only those: matches() read from the
    // links.
    for (int32_t slot = head_[static_cast<std::size_t>(k)]; slot != 0;) {
        const Link& r = links_[static_cast<std::size_t>(slot)];
        if (r.kind == ContactKind::WallContact || kind == ContactKind::WallContact) return true;
        if (r.kind == ContactKind::BodyContact && kind == ContactKind::BodyContact && r.hasE1 &&
            (r.e1Id == e1->id || r.e1Id == e2->id))
            return true;
        slot = r.next;
    }
    return false;
}

Contact* ContactLog::record(World& world, ContactKind kind, Particle* e1, Particle* e2, Particle* particle,
                            Vec2 push) {
    // Past the capacity nothing is recorded; the caller's push still applies.
    if (world.contactCount >= World::tableCapacity) return nullptr;
    const int32_t slot = ++world.contactCount;
    Contact& c = world.contacts[slot];
    c.kind = kind;
    c.e1 = e1;
    c.e2 = e2;
    c.particle = particle;
    c.push = push;
    c.speed = 0.0f;
    c.normalSpeed = 0.0f;
    // Contact ids only need to be non-zero; a counter that reaches the top of int32 starts again at 1.
    c.id = world.nextContactId;
    world.nextContactId = idAfter(world.nextContactId, 1);
    if (method_ == Method::Fast && indexed_) link(slot, c, idOf(e1));
    return &c;
}

bool ContactLog::join(int32_t contactSlot, const Contact& contact, int32_t e1Id) {
    if (method_ != Method::Fast || !indexed_) return true;
    const int32_t k = key(contact.particle);
    if (k < 0) return false;
    Link& link = links_[static_cast<std::size_t>(contactSlot)];
    link.next = head_[static_cast<std::size_t>(k)];
    link.kind = contact.kind;
    link.hasE1 = contact.e1 != nullptr;
    link.e1Id = link.hasE1 ? e1Id : 0;
    head_[static_cast<std::size_t>(k)] = contactSlot;
    return true;
}

// ---- Narrow phase and collide -----------------------------------------------------------------------

namespace {
template <typename Sink>
int testAndResolve(World& world, Sink& sink, Method method, Entity& a, Entity& b, int32_t& gapAxis);
} // namespace

void narrowPhase(World& world, ContactLog& log, std::vector<int32_t>* gapAxes) {
    const double margin = world.pairMargin;
    std::vector<BodyPair>& pairs = world.bodyPairs;
    // The fast walk remembers, per pair, the axis on which it was last found apart. In a pile most pairs
    // that are apart stay apart on the same axis from one sub-step to the next, and the gap on that one
    // axis answers their test. Whichever axis shows a gap, the answer is "apart", so the remembered axis is
    // only a hint: a stale one costs a full test, never a different world.
    const bool remember = gapAxes != nullptr && log.method() == Method::Fast;
    if (remember) gapAxes->resize(pairs.size(), -1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const BodyPair pair = pairs[i];
        if (!widenedBoxesOverlap(*pair.a, *pair.b, margin)) continue; // dropped for the rest of this frame
        if (remember) {
            int32_t& gapAxis = (*gapAxes)[i];
            if (gapAxis < 0 || !gapOnAxis(*pair.a, *pair.b, gapAxis))
                testAndResolve(world, log, Method::Fast, *pair.a, *pair.b, gapAxis);
            (*gapAxes)[kept] = gapAxis;
        } else {
            collide(world, log, *pair.a, *pair.b);
        }
        pairs[kept++] = pair;
    }
    pairs.resize(kept);
    if (remember) gapAxes->resize(kept);
}

Projection project(Vec2 axis, const Entity& entity) {
    if (entity.particles.empty()) return {};
    // Rounding to single precision keeps the order of values, so the ends are found among the exact
    // products and rounded once: the same floats as rounding every product.
    double lowest = core::dot(axis, entity.particles.front()->p);
    double highest = lowest;
    for (const Particle* q : entity.particles) {
        const double v = core::dot(axis, q->p);
        if (v < lowest) lowest = v;
        if (v > highest) highest = v;
    }
    return {f32(lowest), f32(highest)};
}

namespace {

// resolve once B is the body that owns the edge. Corners and Edges are A's corner count and B's edge count
// when the caller knows them (the loops are then laid out in full), else 0.
template <std::size_t Corners, std::size_t Edges, typename Sink>
[[gnu::always_inline]] inline int resolveOriented(World& world, Sink& sink, Entity* A, Entity* B, Vec2 n,
                                                  const float depth) {
    // n ends up pointing from B towards A and cv = -n·depth points into B.
    const double c = -core::dot(B->centre, n);
    Vec2 cv;
    if (core::dot(A->centre - B->centre, n) > 0) { // core::sign(...) == 1
        cv = -n * depth;
    } else {
        const Vec2 old = n;
        n = -n;
        cv = old * depth;
    }

    // 3. Vertex: A's particle deepest along -n (the first one on ties, the first one when it is NaN). The
    // choices are made without branches: which corner is deepest is a coin toss per pair.
    Particle* const* corners = A->particles.data();
    std::size_t deepest = 0;
    double f = core::dot(corners[0]->p, n) + c;
    const std::size_t cornerCount = Corners != 0 ? Corners : A->particles.size();
    for (std::size_t k = 1; k < cornerCount; ++k) {
        const double value = core::dot(corners[k]->p, n) + c;
        const bool deeper = value < f;
        f = deeper ? value : f;
        deepest = deeper ? k : deepest;
    }
    Particle* V = corners[deepest];
    V->touch = 1;

    // 4. Edge: B's first edge perpendicular to n that lies one depth beyond the vertex, else its last. Every
    // edge is tested, without branches, and the first that holds is taken.
    const Constraint* const* edges = B->constraints.data();
    const std::size_t edgeCount = Edges != 0 ? Edges : B->constraints.size();
    std::size_t found = edgeCount - 1;
    for (std::size_t k = edgeCount; k-- > 0;) {
        const Constraint* e = edges[k];
        const double t = core::dot(e->p1->p + cv, n) + c;
        const double h = core::dot(e->p2->p + cv, n) + c;
        const bool holds = (int{std::fabs(t - h) < 0.001} & int{std::fabs((t + h) / 2 - f) < 0.001}) != 0;
        found = holds ? k : found;
    }
    const Constraint* hit = edges[found];
    Particle* E1 = hit->p1;
    Particle* E2 = hit->p2;
    E1->touch = 2;
    E2->touch = 2;

    // 5. Record the contact once per vertex and edge end in this frame.
    if (!sink.alreadyRecorded(world, ContactKind::BodyContact, E1, E2, V)) {
        if (Contact* record = sink.record(world, ContactKind::BodyContact, E1, E2, V, cv)) {
            const Vec2 r = meanVelocity(*A) - meanVelocity(*B);
            const Vec2 u = unit(cv);
            record->speed = f32(magnitude(r));
            record->normalSpeed = f32(magnitude(r * core::dot(r, u)));
        }
    }

    // 6. Response, recorded or not. T places the vertex along the edge, measured on the edge's longer
    // axis; an edge whose ends coincide has no such place and gets no response.
    const double dx = E2->p.x - E1->p.x;
    const double dy = E2->p.y - E1->p.y;
    float T = 0.0f;
    if (std::fabs(dx) > std::fabs(dy)) {
        T = f32((V->p.x - cv.x - E1->p.x) / dx);
    } else {
        if (dy == 0.0) return 1;
        T = f32((V->p.y - cv.y - E1->p.y) / dy);
    }
    if (!std::isfinite(T)) return 1;
    const double mE = massOf(*E1);
    const double mV = massOf(*V);
    const double wV = share(mV, mE + mV);
    const double wE = share(mE, mE + mV);
    if (B->m != 0.0f) {
        const double k = A->m != 0.0f ? wV : 1.0;
        E1->p += cv * (1.0 - T) * k;
        E2->p += cv * T * k;
    }
    if (A->m != 0.0f) {
        const double k = B->m != 0.0f ? wE : 1.0;
        V->p -= cv * k;
    }
    return 1;
}

// Steps 2 to 6 of collide, once the axis of least penetration is known. The sink is where contacts are
// looked up and recorded: the contact log itself, or the threaded narrow phase's records of one pair.
template <typename Sink>
int resolve(World& world, Sink& sink, Entity& a, Entity& b, const AxisOfLeastPenetration& axis) {
    Entity* A = &a;
    Entity* B = &b;
    // 2. Orientation: B owns the edge, A is the body whose corner went in.
    const Constraint* edge = axis.edge;
    if (edge->parent == nullptr || edge->parent->id != B->id) std::swap(A, B);
    if (B->constraints.empty()) return 0; // an edge listed by a body that does not own it
    // A box's corner against a box's edge, the common contact, gets the loops laid out in full.
    if (A->particles.size() == 4 && B->constraints.size() == 4)
        return resolveOriented<4, 4>(world, sink, A, B, axis.n, axis.depth);
    return resolveOriented<0, 0>(world, sink, A, B, axis.n, axis.depth);
}

// The contacts of one pair of the threaded narrow phase: looked up in the log and among the contacts
// set aside so far, recorded into the pair's own place.
struct PairSink {
    const ContactLog& log;
    DeferredContacts& deferred;
    int32_t lane;
    int32_t pair;

    bool alreadyRecorded(const World& world, ContactKind kind, const Particle* e1, const Particle* e2,
                         const Particle* particle) const {
        return log.alreadyRecorded(world, kind, e1, e2, particle) ||
               deferred.alreadyRecorded(kind, e1, e2, particle);
    }
    Contact* record(World&, ContactKind kind, Particle* e1, Particle* e2, Particle* particle, Vec2 push) {
        return deferred.record(lane, pair, kind, e1, e2, particle, push);
    }
};

// collide through a sink, with the packed test (Fast) or the plain loop: 1 when a and b were separated, and
// in gapAxis the axis on which they were found apart (-1 when they were not, or either has no shape).
template <typename Sink>
int testAndResolve(World& world, Sink& sink, Method method, Entity& a, Entity& b, int32_t& gapAxis) {
    gapAxis = -1;
    if (!hasShape(a) || !hasShape(b)) return 0;
    // 1. Separating axes: the perpendiculars of A's edges, then B's. The first axis with a gap ends the
    // test; otherwise the axis of least penetration (the first one on ties) is the contact normal.
    const AxisOfLeastPenetration axis =
        method == Method::Fast ? leastPenetrationPacked(a, b) : leastPenetrationPlain(a, b);
    gapAxis = axis.gapAxis;
    if (axis.edge == nullptr) return 0; // apart, or neither body has an edge
    return resolve(world, sink, a, b, axis);
}

} // namespace

int collide(World& world, ContactLog& log, Entity& a, Entity& b) {
    int32_t gapAxis = -1;
    return testAndResolve(world, log, log.method(), a, b, gapAxis);
}

// ---- Contacts set aside by the threaded narrow phase ---------------------------------------------------

void DeferredContacts::start(const World& world, std::size_t pairs, int32_t lanes) {
    base_ = world.particles.get();
    // commit leaves the chains empty, so the sub-steps of one frame, which have the same particles and
    // pairs, reuse them as they are; an item is read only once its pair is listed as used.
    const std::size_t slots = static_cast<std::size_t>(world.particleCount) + 1;
    if (head_.size() != slots) head_.assign(slots, 0);
    if (items_.size() != pairs) items_.resize(pairs);
    used_.resize(static_cast<std::size_t>(lanes));
    for (LaneList& list : used_) list.pairs.clear();
}

bool DeferredContacts::alreadyRecorded(ContactKind kind, const Particle* e1, const Particle* e2,
                                       const Particle* particle) const {
    // Particle ids are distinct here, so only records of this very particle can match.
    for (int32_t k = head_[static_cast<std::size_t>(particle - base_)]; k != 0;
         k = items_[static_cast<std::size_t>(k - 1)].next) {
        if (matches(items_[static_cast<std::size_t>(k - 1)].contact, kind, e1, e2, particle)) return true;
    }
    return false;
}

Contact* DeferredContacts::record(int32_t lane, int32_t pair, ContactKind kind, Particle* e1, Particle* e2,
                                  Particle* particle, Vec2 push) {
    Item& item = items_[static_cast<std::size_t>(pair)];
    // A pair sets aside at most one contact (it has one vertex and one edge), so it is listed once.
    used_[static_cast<std::size_t>(lane)].pairs.push_back(pair);
    item.contact.kind = kind;
    item.contact.e1 = e1;
    item.contact.e2 = e2;
    item.contact.particle = particle;
    item.contact.push = push;
    item.contact.speed = 0.0f;
    item.contact.normalSpeed = 0.0f;
    item.e1Id = idOf(e1);
    int32_t& head = head_[static_cast<std::size_t>(particle - base_)];
    item.next = head;
    head = pair + 1;
    return &item.contact;
}

bool DeferredContacts::commitLane(World& world, ContactLog& log, int32_t lane,
                                  const std::vector<int32_t>& particleLane) {
    LaneList& list = used_[static_cast<std::size_t>(lane)];
    list.others.clear();
    const std::size_t lanes = used_.size();
    // A contact's place in the serial order: the contacts set aside before it in its own lane, and those
    // of lower pairs in the others, whose ascending lists are walked alongside.
    std::size_t before[maxThreads] = {};
    bool keyed = true;
    for (std::size_t k = 0; k < list.pairs.size(); ++k) {
        const int32_t pair = list.pairs[k];
        std::size_t place = k;
        for (std::size_t l = 0; l < lanes; ++l) {
            if (l == static_cast<std::size_t>(lane)) continue;
            const std::vector<int32_t>& theirs = used_[l].pairs;
            while (before[l] < theirs.size() && theirs[before[l]] < pair) ++before[l];
            place += before[l];
        }
        const Item& item = items_[static_cast<std::size_t>(pair)];
        const auto particle = static_cast<std::size_t>(item.contact.particle - base_);
        // Past the capacity nothing is recorded, as in the serial walk; what the pair set aside is
        // forgotten all the same (another lane may clear the same particle's entry).
        std::atomic_ref<int32_t>(head_[particle]).store(0, std::memory_order_relaxed);
        const int64_t slot = static_cast<int64_t>(world.contactCount) + 1 + static_cast<int64_t>(place);
        if (slot > World::tableCapacity) continue;
        Contact& c = world.contacts[slot];
        c = item.contact;
        c.id = idAfter(world.nextContactId, static_cast<int32_t>(place));
        // A particle's chain is joined only by its body's lane, or after the lanes are done.
        if (particle < particleLane.size() && particleLane[particle] == lane)
            keyed = log.join(static_cast<int32_t>(slot), c, item.e1Id) && keyed;
        else
            list.others.emplace_back(static_cast<int32_t>(slot), item.e1Id);
    }
    return keyed;
}

bool DeferredContacts::finishCommit(World& world, ContactLog& log) {
    int64_t setAside = 0;
    for (const LaneList& list : used_) setAside += static_cast<int64_t>(list.pairs.size());
    bool keyed = true;
    for (const LaneList& list : used_) {
        for (const auto& [slot, e1Id] : list.others)
            keyed = log.join(slot, world.contacts[slot], e1Id) && keyed;
    }
    const auto recorded =
        static_cast<int32_t>(std::min<int64_t>(setAside, World::tableCapacity - world.contactCount));
    world.contactCount += recorded;
    world.nextContactId = idAfter(world.nextContactId, recorded);
    for (LaneList& list : used_) list.pairs.clear();
    return keyed;
}

int32_t collideDeferred(World& world, const ContactLog& log, DeferredContacts& deferred, int32_t lane,
                        int32_t pair, Entity& a, Entity& b) {
    PairSink sink{log, deferred, lane, pair};
    int32_t gapAxis = -1;
    testAndResolve(world, sink, Method::Fast, a, b, gapAxis);
    return gapAxis;
}

// ---- Friction ---------------------------------------------------------------------------------------

namespace {

// Friction between a vertex V and the edge E1-E2 it hit, proportional to the depth of the contact.
void bodyFriction(const World& world, const Contact& contact) {
    Particle& E1 = *contact.e1;
    Particle& E2 = *contact.e2;
    Particle& V = *contact.particle;
    const Vec2 t = unit(E2.p - E1.p);
    const Vec2 rv = (E2.p - E2.oldp) - (V.p - V.oldp);
    const Vec2 tv = t * f32(core::dot(rv, t));
    const double fV = frictionOf(V);
    const double fE = frictionOf(E1);
    Vec2 F = t * (fV * fE) * singleLengthInline(contact.push) / world.subSteps;

    // Static friction: a force larger than the tangential motion cancels it instead (a third of it
    // when both bodies move, since the correction then acts on both sides).
    const bool bothMove = isMovable(V) && isMovable(E1);
    if (!bothMove) {
        if (magnitude(tv) < magnitude(F)) F = -tv;
    } else if (magnitude(tv) / 3 < magnitude(F)) {
        F = -tv / 3;
    }
    F = orientAgainst(F, tv);

    const double mE = massOf(E1);
    const double mV = massOf(V);
    const double wV = share(2 * mV, mE + mV);
    const double wE = share(2 * mE, mE + mV);
    if (bothMove) {
        E1.p += F * wV;
        E2.p += F * wV;
        V.p -= F * 2 * wE;
    } else if (isMovable(E1)) {
        E1.p += F;
        E2.p += F;
    } else if (isMovable(V)) {
        V.p -= F;
    }
}

// Friction of a particle against a wall, proportional to its body's friction alone.
void wallFriction(const World& world, const Contact& contact) {
    Particle& P = *contact.particle;
    const Vec2 t = unit({contact.push.y, -contact.push.x});
    const Vec2 w = P.oldp - P.p;
    const Vec2 tv = t * f32(core::dot(w, t));
    Vec2 F = t * frictionOf(P) / world.subSteps;
    if (magnitude(tv) < magnitude(F)) F = -tv; // the tangential motion stops
    F = orientAgainst(F, tv);
    P.p -= F;
}

} // namespace

void applyFriction(const World& world, Contact& contact) {
    if (contact.particle != nullptr) {
        if (contact.kind == ContactKind::BodyContact) {
            if (contact.e1 != nullptr && contact.e2 != nullptr) bodyFriction(world, contact);
        } else {
            wallFriction(world, contact);
        }
    }
    contact.id = 0; // applied: the next step's recount finds the table empty
}

void frictionPass(World& world) {
    for (int32_t i = 1; i <= world.contactCount; ++i) applyFriction(world, world.contacts[i]);
}

} // namespace physics

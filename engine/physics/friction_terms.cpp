// The friction pass over terms worked out once per contact and step; the arithmetic of every sub-step is
// the plain pass's, in the same order, so the positions come out bit for bit the same.
#include "engine/physics/friction_terms.h"

#include <cmath>

#include "engine/core/numbers.h"
#include "engine/physics/collision.h"
#include "engine/physics/hot_math.h"
#include "engine/physics/packed_lanes.h"

namespace physics {

using core::f32;

namespace {

// A vector as two packed lanes: packed add, subtract, multiply, divide and square root round each lane
// exactly as the scalar operations of the plain pass do, and the operations below are the plain pass's in
// the same order, so each lane holds the plain pass's x or y bit for bit.
using Pair = double __attribute__((vector_size(16)));

inline Pair load(Vec2 v) {
    return Pair{v.x, v.y};
}
inline void store(Vec2& v, Pair p) {
    v.x = p[0];
    v.y = p[1];
}

// core::dot: u.x·v.x + u.y·v.y.
inline double dotOf(Pair u, Pair v) {
    const Pair product = u * v;
    return product[0] + product[1];
}

// The lengths of a and b (as core::length computes each), in one packed square root.
inline Pair lengthsOf(Pair a, Pair b) {
    const Pair sa = a * a;
    const Pair sb = b * b;
#if defined(__x86_64__) && defined(__GNUC__)
    return __builtin_ia32_sqrtpd(Pair{sa[0] + sa[1], sb[0] + sb[1]});
#else
    return Pair{std::sqrt(sa[0] + sa[1]), std::sqrt(sb[0] + sb[1])};
#endif
}

// core::normalize: the vector divided by its length, a zero vector left as it is.
inline Pair unitPair(Pair v) {
    const Pair squared = v * v;
    const double l = std::sqrt(squared[0] + squared[1]);
    if (l == 0.0) return v;
    return v / l;
}

// The choices below are made without branches: whether the static clamp holds or F turns is a coin toss
// per contact, and a mispredicted branch would also throw away the work of the other contacts in flight.
using Mask = long long __attribute__((vector_size(16)));

// a where the condition holds, else b.
inline Pair select(bool condition, Pair a, Pair b) {
    const Mask all = Mask{} - static_cast<long long>(condition);
    return all ? a : b;
}

// True when both values have the same sign and neither is zero.
inline bool sameStrictSign(double a, double b) {
    return ((int{a > 0} & int{b > 0}) | (int{a < 0} & int{b < 0})) != 0;
}

// Turns F so that it opposes tv on the axis where F is larger (y when |F.y| >= |F.x|).
inline Pair orientAgainst(Pair F, Pair tv) {
    const bool yAxis = std::fabs(F[1]) >= std::fabs(F[0]);
    const double f = yAxis ? F[1] : F[0];
    const double t = yAxis ? tv[1] : tv[0];
    return select(sameStrictSign(f, t), -F, F);
}

double share(double part, double whole) {
    if (whole == 0.0) return 0.0;
    const double w = part / whole;
    return std::isfinite(w) ? w : 0.0;
}

float massOf(const Particle& q) {
    return q.parent != nullptr ? q.parent->m : 0.0f;
}
float frictionOf(const Particle& q) {
    return q.parent != nullptr ? q.parent->f : 0.0f;
}

FrictionTerms::Term termOf(const Contact& c) {
    FrictionTerms::Term term;
    if (c.particle == nullptr) return term;
    const Particle& V = *c.particle;
    if (c.kind != ContactKind::BodyContact) {
        term.mode = FrictionTerms::Mode::Wall;
        term.frictions = frictionOf(V);
        return term;
    }
    if (c.e1 == nullptr || c.e2 == nullptr) return term;
    const Particle& E1 = *c.e1;
    term.frictions = static_cast<double>(frictionOf(V)) * static_cast<double>(frictionOf(E1));
    term.pushLength = singleLengthInline(c.push);
    const double mE = massOf(E1);
    const double mV = massOf(V);
    term.wV = share(2 * mV, mE + mV);
    term.wE = share(2 * mE, mE + mV);
    if (isMovable(V) && isMovable(E1)) {
        term.mode = FrictionTerms::Mode::BothMove;
    } else if (isMovable(E1)) {
        term.mode = FrictionTerms::Mode::EdgeMoves;
    } else if (isMovable(V)) {
        term.mode = FrictionTerms::Mode::VertexMoves;
    } // else neither body moves: the force would be worked out and applied to nothing
    return term;
}

} // namespace

void FrictionTerms::updateTerms(const World& world) {
    const std::size_t known = terms_.empty() ? 0 : terms_.size() - 1;
    makeRoom(world);
    for (std::size_t slot = known + 1; slot < terms_.size(); ++slot)
        workOut(world, static_cast<int32_t>(slot));
}

void FrictionTerms::makeRoom(const World& world) {
    if (static_cast<std::size_t>(world.contactCount) + 1 > terms_.size())
        terms_.resize(static_cast<std::size_t>(world.contactCount) + 1);
}

void FrictionTerms::workOut(const World& world, int32_t slot) {
    terms_[static_cast<std::size_t>(slot)] = termOf(world.contacts[slot]);
}

void FrictionTerms::update(const World& world) {
    updateTerms(world);
    for (; ordered_ < world.contactCount; ++ordered_) {
        const Contact& c = world.contacts[ordered_ + 1];
        // Friction touches the vertex and both edge ends (and reads nothing else that moves).
        order_.add(ordered_ + 1, c.particle, c.e1, c.e2);
    }
}

void applyFriction(const World& world, Contact& contact, const FrictionTerms::Term& term) {
    using Mode = FrictionTerms::Mode;
    // Applied: the next step's recount finds the table empty. Only written when it changes, since the lanes
    // of the narrow phase read these records in every sub-step and a written line leaves their caches.
    if (contact.id != 0) contact.id = 0;
    if (term.mode == Mode::Nothing) return;
    const double subSteps = world.subSteps;
    if (term.mode == Mode::Wall) {
        Particle& P = *contact.particle;
        const Pair t = unitPair(Pair{contact.push.y, -contact.push.x});
        const Pair w = load(P.oldp) - load(P.p);
        const Pair tv = t * static_cast<double>(f32(dotOf(w, t)));
        Pair F = t * term.frictions / subSteps;
        const Pair lengths = lengthsOf(tv, F);
        F = select(lengths[0] < lengths[1], -tv, F); // the tangential motion stops
        F = orientAgainst(F, tv);
        store(P.p, load(P.p) - F);
        return;
    }
    Particle& E1 = *contact.e1;
    Particle& E2 = *contact.e2;
    Particle& V = *contact.particle;
    const Pair e1 = load(E1.p);
    const Pair e2 = load(E2.p);
    const Pair v = load(V.p);
    const Pair t = unitPair(e2 - e1);
    const Pair rv = (e2 - load(E2.oldp)) - (v - load(V.oldp));
    const Pair tv = t * static_cast<double>(f32(dotOf(rv, t)));
    Pair F = t * term.frictions * static_cast<double>(term.pushLength) / subSteps;
    // Static friction: a force larger than the tangential motion (a third of it when both bodies move)
    // cancels that instead. Dividing by 1 changes no value, so one expression serves both cases.
    const Pair lengths = lengthsOf(tv, F);
    const double divisor = term.mode == Mode::BothMove ? 3.0 : 1.0;
    F = select(lengths[0] / divisor < lengths[1], -tv / divisor, F);
    F = orientAgainst(F, tv);
    if (term.mode == Mode::BothMove) {
        const Pair edgeShift = F * term.wV;
        store(E1.p, load(E1.p) + edgeShift);
        store(E2.p, load(E2.p) + edgeShift);
        store(V.p, load(V.p) - F * 2.0 * term.wE);
    } else if (term.mode == Mode::EdgeMoves) {
        store(E1.p, load(E1.p) + F);
        store(E2.p, load(E2.p) + F);
    } else {
        store(V.p, load(V.p) - F);
    }
}

// ---- Four contacts at once ----------------------------------------------------------------------------

namespace {

using packed::Lanes;
using LaneMask = packed::Mask;

// Whether a term's friction is the one between a vertex and an edge that moves something.
bool movesBodies(FrictionTerms::Mode mode) {
    using Mode = FrictionTerms::Mode;
    return mode == Mode::BothMove || mode == Mode::EdgeMoves || mode == Mode::VertexMoves;
}

// value(*items[j]) in lane j.
template <typename Item, typename Value>
[[gnu::always_inline]] inline Lanes fourOf(const Item* const* items, const Value& value) {
    static_assert(packed::width == 4);
    return Lanes{value(*items[0]), value(*items[1]), value(*items[2]), value(*items[3])};
}

// The friction of four body contacts that share no particle, one per lane: the operations of
// applyFriction in the same order, each lane holding one contact's x or y, then the moves made contact by
// contact as applyFriction makes them (so that a contact whose particles coincide moves them as it does).
template <typename Sqrt>
[[gnu::always_inline]] inline void bodyFrictionOfFour(const World& world, Contact* const* contacts,
                                                      const FrictionTerms::Term* const* terms) {
    using Mode = FrictionTerms::Mode;
    // Each lane's values are gathered in registers: written to memory one by one and read back as a group,
    // they would wait for every write to land.
    using Term = FrictionTerms::Term;
    const Lanes e1x = fourOf(contacts, [](const Contact& c) { return c.e1->p.x; });
    const Lanes e1y = fourOf(contacts, [](const Contact& c) { return c.e1->p.y; });
    const Lanes e2x = fourOf(contacts, [](const Contact& c) { return c.e2->p.x; });
    const Lanes e2y = fourOf(contacts, [](const Contact& c) { return c.e2->p.y; });
    const Lanes vx = fourOf(contacts, [](const Contact& c) { return c.particle->p.x; });
    const Lanes vy = fourOf(contacts, [](const Contact& c) { return c.particle->p.y; });
    const Lanes e2oldx = fourOf(contacts, [](const Contact& c) { return c.e2->oldp.x; });
    const Lanes e2oldy = fourOf(contacts, [](const Contact& c) { return c.e2->oldp.y; });
    const Lanes voldx = fourOf(contacts, [](const Contact& c) { return c.particle->oldp.x; });
    const Lanes voldy = fourOf(contacts, [](const Contact& c) { return c.particle->oldp.y; });
    const Lanes frictions = fourOf(terms, [](const Term& t) { return t.frictions; });
    const Lanes pushLength = fourOf(terms, [](const Term& t) { return static_cast<double>(t.pushLength); });
    const Lanes wV = fourOf(terms, [](const Term& t) { return t.wV; });
    const Lanes wE = fourOf(terms, [](const Term& t) { return t.wE; });
    const Lanes thirds = fourOf(terms, [](const Term& t) { return t.mode == Mode::BothMove ? 3.0 : 1.0; });
    const LaneMask both = thirds == 3.0;
    const Lanes zero = Lanes{} + 0.0;
    // t: the edge's direction (a zero edge stays zero).
    const Lanes dx = e2x - e1x;
    const Lanes dy = e2y - e1y;
    const Lanes l = Sqrt::of(dx * dx + dy * dy);
    const LaneMask none = l == zero;
    const Lanes tx = none ? dx : dx / l;
    const Lanes ty = none ? dy : dy / l;
    // tv: the relative velocity along t, its length along t rounded to single precision.
    const Lanes rvx = (e2x - e2oldx) - (vx - voldx);
    const Lanes rvy = (e2y - e2oldy) - (vy - voldy);
    const Lanes along = __builtin_convertvector(packed::toFloat(rvx * tx + rvy * ty), Lanes);
    const Lanes tvx = tx * along;
    const Lanes tvy = ty * along;
    const double subSteps = world.subSteps;
    Lanes Fx = tx * frictions * pushLength / subSteps;
    Lanes Fy = ty * frictions * pushLength / subSteps;
    // Static friction, with the divisor 3 where both bodies move and 1 elsewhere.
    const Lanes tvLength = Sqrt::of(tvx * tvx + tvy * tvy);
    const Lanes FLength = Sqrt::of(Fx * Fx + Fy * Fy);
    const LaneMask stops = tvLength / thirds < FLength;
    Fx = stops ? -tvx / thirds : Fx;
    Fy = stops ? -tvy / thirds : Fy;
    // Turned against tv on the axis where F is larger.
    const LaneMask yAxis = (Fy < zero ? -Fy : Fy) >= (Fx < zero ? -Fx : Fx);
    const Lanes f = yAxis ? Fy : Fx;
    const Lanes g = yAxis ? tvy : tvx;
    const LaneMask turn = ((f > zero) & (g > zero)) | ((f < zero) & (g < zero));
    Fx = turn ? -Fx : Fx;
    Fy = turn ? -Fy : Fy;
    const Lanes edgeX = both ? Fx * wV : Fx;
    const Lanes edgeY = both ? Fy * wV : Fy;
    const Lanes vertexX = both ? Fx * 2.0 * wE : Fx;
    const Lanes vertexY = both ? Fy * 2.0 * wE : Fy;
    for (int j = 0; j < packed::width; ++j) {
        Contact& c = *contacts[j];
        const Mode mode = terms[j]->mode;
        if (c.id != 0) c.id = 0; // see applyFriction
        if (mode != Mode::VertexMoves) {
            c.e1->p.x = c.e1->p.x + edgeX[j];
            c.e1->p.y = c.e1->p.y + edgeY[j];
            c.e2->p.x = c.e2->p.x + edgeX[j];
            c.e2->p.y = c.e2->p.y + edgeY[j];
        }
        if (mode != Mode::EdgeMoves) {
            c.particle->p.x = c.particle->p.x - vertexX[j];
            c.particle->p.y = c.particle->p.y - vertexY[j];
        }
    }
}

using FourFunction = void (*)(const World&, Contact* const*, const FrictionTerms::Term* const*);

void bodyFrictionOfFourPortable(const World& world, Contact* const* contacts,
                                const FrictionTerms::Term* const* terms) {
    bodyFrictionOfFour<packed::BaselineSqrt>(world, contacts, terms);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2"), gnu::flatten]] void bodyFrictionOfFourAvx2(const World& world,
                                                                  Contact* const* contacts,
                                                                  const FrictionTerms::Term* const* terms) {
    bodyFrictionOfFour<packed::Avx2Sqrt>(world, contacts, terms);
}
#endif

FourFunction chooseFour() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (packed::hasAvx2()) return bodyFrictionOfFourAvx2;
#endif
    return bodyFrictionOfFourPortable;
}

} // namespace

void frictionOfOne(World& world, const FrictionTerms& terms, int32_t slot) {
    applyFriction(world, world.contacts[slot], terms[slot]);
}

void frictionOfFour(World& world, const FrictionTerms& terms, int32_t a, int32_t b, int32_t c, int32_t d) {
    static const FourFunction ofFour = chooseFour();
    const int32_t slots[packed::width] = {a, b, c, d};
    bool bodies = true;
    for (const int32_t slot : slots) bodies = bodies && movesBodies(terms[slot].mode);
    if (!bodies) {
        // A wall contact or one that moves nothing among them: one by one.
        for (const int32_t slot : slots) frictionOfOne(world, terms, slot);
        return;
    }
    Contact* contacts[packed::width];
    const FrictionTerms::Term* four[packed::width];
    for (int j = 0; j < packed::width; ++j) {
        contacts[j] = &world.contacts[slots[j]];
        four[j] = &terms[slots[j]];
    }
    ofFour(world, contacts, four);
}

void frictionPass(World& world, FrictionTerms& terms) {
    terms.update(world);
    terms.order().run(
        [&](int32_t a, int32_t b, int32_t c, int32_t d) { frictionOfFour(world, terms, a, b, c, d); },
        [&](int32_t slot) { frictionOfOne(world, terms, slot); });
}

} // namespace physics

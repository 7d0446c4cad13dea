// The friction pass over terms worked out once per contact and step; the arithmetic of every sub-step is
// the plain pass's, in the same order, so the positions come out bit for bit the same.
#include "engine/physics/friction_terms.h"

#include <cmath>

#include "engine/core/numbers.h"
#include "engine/physics/collision.h"
#include "engine/physics/hot_math.h"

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
// per contact, and a mispredicted branch would also throw away the work of the other stream's contact.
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

void FrictionTerms::update(const World& world, const BodyStreams& streams) {
    const std::size_t known = terms_.empty() ? 0 : terms_.size() - 1;
    if (static_cast<std::size_t>(world.contactCount) <= known) return;
    terms_.resize(static_cast<std::size_t>(world.contactCount) + 1);
    for (std::size_t slot = known + 1; slot < terms_.size(); ++slot) {
        const Contact& c = world.contacts[slot];
        terms_[slot] = termOf(c);
        // Friction touches the vertex and both edge ends (and reads nothing else that moves).
        order_.add(static_cast<int32_t>(slot), streams.ofAll(world, c.particle, c.e1, c.e2));
    }
}

void applyFriction(const World& world, Contact& contact, const FrictionTerms::Term& term) {
    using Mode = FrictionTerms::Mode;
    contact.id = 0; // applied: the next step's recount finds the table empty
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

void frictionPass(World& world, FrictionTerms& terms, const BodyStreams& streams) {
    terms.update(world, streams);
    terms.order().run([&](int32_t slot) { applyFriction(world, world.contacts[slot], terms[slot]); });
}

} // namespace physics

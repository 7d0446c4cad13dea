// Four doubles worked on as one: the vector type the step's packed code shares, its square root, the round
// trip through single precision, and the CPU check that picks the AVX2 copies of that code.
//
// Packed add, subtract, multiply, divide and square root round each lane exactly as the scalar operations
// do, and the build keeps -ffp-contract=off, so no multiply and add fuse: a lane holds what the scalar code
// would compute, bit for bit. Code written on these lanes is compiled twice, for every x86-64 (two lanes per
// instruction) and, behind hasAvx2(), for AVX2 (four).
#pragma once

#include <cmath>

// The packed helpers are inlined into both compiled copies; the note that a 32-byte vector passed by value
// would change the calling convention without AVX concerns no call that is made.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace physics::packed {

inline constexpr int width = 4;
using Lanes = double __attribute__((vector_size(8 * width)));
using FloatLanes = float __attribute__((vector_size(4 * width)));
using Mask = long long __attribute__((vector_size(8 * width)));

[[gnu::always_inline]] inline Lanes load(const double* p) {
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// Rounds every lane to single precision, as f32 does one value; the barrier keeps the compiler from folding
// a round trip back to double away.
[[gnu::always_inline]] inline FloatLanes toFloat(Lanes v) {
    FloatLanes f = __builtin_convertvector(v, FloatLanes);
#if defined(__x86_64__) || defined(__i386__)
    asm("" : "+x"(f));
#endif
    return f;
}

// Square roots of every lane: the packed instruction rounds each lane exactly as the scalar one does (both
// are the correctly rounded IEEE square root, and give the same NaN for a NaN or negative lane).
#if defined(__x86_64__) && defined(__GNUC__)
/// Two doubles worked on as one, a single SSE2 register: for code whose four-lane values would not all fit
/// in the sixteen registers every x86-64 has.
using HalfLanes = double __attribute__((vector_size(16)));
using HalfMask = long long __attribute__((vector_size(16)));

// Square roots of two lanes, one instruction on every x86-64.
struct HalfSqrt {
    [[gnu::always_inline]] static HalfLanes of(HalfLanes v) { return __builtin_ia32_sqrtpd(v); }
};

// Two instructions of two lanes each, for every x86-64.
struct Sse2Sqrt {
    [[gnu::always_inline]] static Lanes of(Lanes v) {
        const HalfLanes lo = HalfSqrt::of(__builtin_shufflevector(v, v, 0, 1));
        const HalfLanes hi = HalfSqrt::of(__builtin_shufflevector(v, v, 2, 3));
        return __builtin_shufflevector(lo, hi, 0, 1, 2, 3);
    }
};

// Four lanes in one instruction, for the AVX2 copies alone. It cannot be forced inline into shared templates
// (which are compiled without AVX); the AVX2 copies inline everything they call instead (flatten). Clang
// rejects even the call from a shared template (a wide vector passed without AVX), so there the AVX2 copies
// keep the two-lane instructions.
#if defined(__clang__)
using Avx2Sqrt = Sse2Sqrt;
#else
struct Avx2Sqrt {
    [[gnu::target("avx2")]] static inline Lanes of(Lanes v) { return __builtin_ia32_sqrtpd256(v); }
};
#endif

// Square roots of four single-precision lanes, one SSE instruction on every x86-64.
[[gnu::always_inline]] inline FloatLanes sqrtOf(FloatLanes v) {
    return __builtin_ia32_sqrtps(v);
}

/// Whether this CPU runs the AVX2 copies (asked once per caller; the CPU does not change).
inline bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#else
struct PortableSqrt {
    [[gnu::always_inline]] static Lanes of(Lanes v) {
        Lanes l;
        for (int j = 0; j < width; ++j) l[j] = std::sqrt(v[j]);
        return l;
    }
};

inline FloatLanes sqrtOf(FloatLanes v) {
    FloatLanes l;
    for (int j = 0; j < width; ++j) l[j] = std::sqrt(v[j]);
    return l;
}
#endif

/// The square root of the copies compiled for every processor of the target.
#if defined(__x86_64__) && defined(__GNUC__)
using BaselineSqrt = Sse2Sqrt;
#else
using BaselineSqrt = PortableSqrt;
#endif

} // namespace physics::packed

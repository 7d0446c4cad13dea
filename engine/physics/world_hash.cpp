// FNV-1a over the particle positions.
#include "engine/physics/world_hash.h"

#include <cstring>

namespace physics {

namespace {

// Chains the coordinates through one running value, so the result depends on table order; the
// particle count is not mixed in, and an empty table returns the offset basis.
constexpr uint64_t fnvOffsetBasis = 14695981039346656037ull;
constexpr uint64_t fnvPrime = 1099511628211ull;

void mix(uint64_t& hash, double value) {
    unsigned char bytes[sizeof value];
    // Hashes the stored bits, so 0.0 and -0.0 differ although they compare equal.
    std::memcpy(bytes, &value, sizeof value);
    for (const unsigned char b : bytes) {
        hash ^= b;
        hash *= fnvPrime;
    }
}

} // namespace

uint64_t worldHash(const World& world) {
    uint64_t hash = fnvOffsetBasis;
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        const Particle& q = world.particles[i];
        mix(hash, q.p.x);
        mix(hash, q.p.y);
        mix(hash, q.oldp.x);
        mix(hash, q.oldp.y);
    }
    return hash;
}

} // namespace physics

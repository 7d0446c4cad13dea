// The tests' names for the engine's world fingerprint, and a fingerprint of the contact table.
#include "tests/support/world_hash.h"

#include <cstring>

#include "engine/physics/world_hash.h"

namespace testing_support {

// Reduces world state to 64-bit numbers that can be compared between runs: particles go to the
// engine's own hash, contacts are hashed here field by field.
uint64_t particleHash(const physics::World& world) {
    return physics::worldHash(world);
}

namespace {

template <typename T> void mix(uint64_t& hash, const T& value) {
    // Works on the stored bytes, so 0.0 and -0.0 hash differently, and a type with padding would
    // bring in indeterminate bytes.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3u;
    }
}

int32_t idOf(const physics::Particle* q) {
    return q == nullptr ? 0 : q->id;
}

} // namespace

uint64_t contactHash(const physics::World& world) {
    uint64_t hash = 0xcbf29ce484222325u;
    // The table counts from 1; slot 0 is not read.
    for (int32_t i = 1; i <= world.contactCount; ++i) {
        const physics::Contact& c = world.contacts[i];
        mix(hash, static_cast<int32_t>(c.kind));
        mix(hash, idOf(c.particle));
        mix(hash, idOf(c.e1));
        mix(hash, idOf(c.e2));
        mix(hash, c.push.x);
        mix(hash, c.push.y);
        mix(hash, c.speed);
        mix(hash, c.normalSpeed);
    }
    return hash;
}

} // namespace testing_support

// The test's name for the engine's world fingerprint.
#include "tests/support/world_hash.h"

#include "engine/physics/world_hash.h"

namespace testing_support {

uint64_t particleHash(const physics::World& world) {
    return physics::worldHash(world);
}

} // namespace testing_support

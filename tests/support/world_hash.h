// A fingerprint of the physics world's particles, for determinism and replay checks.
#pragma once

#include <cstdint>

#include "engine/physics/world.h"

namespace testing_support {

/// FNV-1a over the raw bytes of p and oldp of every counted particle, in table order.
uint64_t particleHash(const physics::World& world);

} // namespace testing_support

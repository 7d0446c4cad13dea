// Fingerprints of the physics world's particles and contacts, for determinism and replay checks.
#pragma once

#include <cstdint>

#include "engine/physics/world.h"

namespace testing_support {

/// FNV-1a over the raw bytes of p and oldp of every counted particle, in table order.
uint64_t particleHash(const physics::World& world);

/// FNV-1a over every counted contact in table order: its kind, the ids of its particle and edge ends, its
/// push and its speeds (what the triggers and the sounds read besides the particles).
uint64_t contactHash(const physics::World& world);

} // namespace testing_support

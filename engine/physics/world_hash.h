// A fingerprint of the physics world's particles, for determinism and replay checks.
#pragma once

#include <cstdint>

#include "engine/physics/world.h"

namespace physics {

/// FNV-1a over the raw bytes of p and oldp of every counted particle, in table order: equal hashes mean
/// bit-identical positions (barring collisions).
uint64_t worldHash(const World& world);

} // namespace physics

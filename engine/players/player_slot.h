// The record of one player: which body is theirs and the state of their abilities.
#pragma once

#include <cstdint>
#include <vector>

namespace physics {
struct Constraint;
}

namespace players {

/// One player's slot; `entity` and the braces are indices into the world's tables.
struct PlayerSlot {
    int32_t entity = 0; // index of the player's body in the entity table
    int32_t brace1 = 0; // indices of the two diagonal braces in the constraint table
    int32_t brace2 = 0;
    int32_t spinner = 0;   // 0-based position of the player's spinner in the spinner list
    int16_t jumpLatch = 0; // 1 after a jump, until the jump key is released
    uint8_t shockDisabled = 0;
    uint8_t grabDisabled = 0;
    physics::Constraint* grabLink = nullptr; // inactive (e = 0) unless the player is grabbing
    // The constraints whose first particle is on the body, the grab link left out, as found in the
    // constraint table up to slot `scannedConstraints`. Constraints are only ever appended and only the grab
    // links change their particles, so the list stays exact: later slots are scanned as the table grows.
    std::vector<physics::Constraint*> bodyConstraints;
    int32_t scannedConstraints = 0;
};

} // namespace players

// Keeps a player's soft square sound: unfolds it when two opposite sides cross, shakes it when it collapsed.
#pragma once

#include "engine/core/random.h"
#include "engine/physics/world.h"
#include "engine/players/player_slot.h"

namespace players {

/// Swaps corners back when the square has folded over itself (keeping the corner that holds a grab in
/// place) and jolts the corners apart at random when it has collapsed. Bodies without exactly four
/// particles are left alone.
void controlBody(physics::World& world, core::Random& random, const PlayerSlot& slot);

} // namespace players

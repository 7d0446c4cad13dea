// Finding a player's body in a freshly loaded level and fitting its slot.
#pragma once

#include <string_view>

#include "engine/physics/world.h"
#include "engine/players/player_slot.h"

namespace players {

/// Points the slot at the last entity of that type ("player" or "player2"), gives every such entity a
/// spinner, takes the first two world-owned constraints that start on the body as its braces and makes
/// the inactive grab link. False when there is no such body or it has fewer than two braces.
bool findPlayer(physics::World& world, PlayerSlot& slot, std::string_view type);

} // namespace players

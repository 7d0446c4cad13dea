// The bots that finish the campaign's levels, one per world.
#pragma once

#include <memory>

#include "tools/level_bots/pilot.h"

namespace bots {

/// The bot of worlds 1 to 6; nullptr for any other.
std::unique_ptr<Bot> makeEarlyBot(int world);
/// The bot of worlds 7 to 12; nullptr for any other.
std::unique_ptr<Bot> makeLateBot(int world);

} // namespace bots

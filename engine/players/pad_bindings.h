// The pad binding map from an action name ("jump", "slide") to the pad inputs that perform it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

namespace players {

/// The six pad actions; both players' pads share one mapping, so player 2's "jump2" reads as "jump".
inline const std::array<const char*, 6> padActionNames = {"jump", "slide", "left", "right", "shock", "grab"};

/// Action name to the pad inputs that perform it (any one of them). An unbound action is never held.
struct PadBindings {
    std::unordered_map<std::string, std::vector<platform::PadInput>> map;

    /// The inputs bound to an action ("jump2" finds "jump"); empty when unbound.
    const std::vector<platform::PadInput>& inputs(std::string_view action) const;
};

/// The shipped mapping: stick or d-pad rolls, A jumps, B or the stick held down slides, X grabs,
/// Y or the right shoulder shocks.
PadBindings defaultPadBindings();

/// The shared name of an action: a player-2 name loses its trailing "2" ("left2" -> "left").
std::string_view padActionOf(std::string_view action);

/// Whether any input bound to the action is down on the pad of `player` (0 or 1) in the latest sample.
bool padActionHeld(const platform::Platform& platform, const PadBindings& bindings, int player,
                   std::string_view action);

/// Whether the action went from held to not held between the previous sample and the latest one: one
/// input let go while another bound input stays down is not a release.
bool padActionReleased(const platform::Platform& platform, const PadBindings& bindings, int player,
                       std::string_view action);

} // namespace players

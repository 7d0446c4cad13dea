// Pad bindings: the shipped mapping and the held/released tests of an action on a player's pad.
#include "engine/players/pad_bindings.h"

namespace players {

// Answers whether an action is held on a player's pad or was just let go. Both tests fetch the
// bound inputs through inputs(), which strips the player 2 suffix with padActionOf, so the player
// number alone decides which pad is sampled. An unbound action yields a shared empty list, so the
// loops do not run and both tests come out false.
const std::vector<platform::PadInput>& PadBindings::inputs(std::string_view action) const {
    static const std::vector<platform::PadInput> none;
    const auto it = map.find(std::string(padActionOf(action)));
    return it == map.end() ? none : it->second;
}

PadBindings defaultPadBindings() {
    using platform::padInputOfName;
    PadBindings bindings;
    bindings.map["jump"] = {padInputOfName("a")};
    bindings.map["slide"] = {padInputOfName("b"), padInputOfName("lefty+")};
    bindings.map["left"] = {padInputOfName("dpleft"), padInputOfName("leftx-")};
    bindings.map["right"] = {padInputOfName("dpright"), padInputOfName("leftx+")};
    bindings.map["shock"] = {padInputOfName("y"), padInputOfName("rightshoulder")};
    bindings.map["grab"] = {padInputOfName("x")};
    return bindings;
}

std::string_view padActionOf(std::string_view action) {
    // The size test keeps a bare "2" whole. The result still views the caller's text, so it must
    // not outlive it.
    if (action.size() > 1 && action.back() == '2') action.remove_suffix(1);
    return action;
}

bool padActionHeld(const platform::Platform& platform, const PadBindings& bindings, int player,
                   std::string_view action) {
    for (const platform::PadInput& input : bindings.inputs(action))
        if (platform.padHeld(player, input)) return true;
    return false;
}

bool padActionReleased(const platform::Platform& platform, const PadBindings& bindings, int player,
                       std::string_view action) {
    // Gathers the previous sample across the inputs before looking at the latest one: switching
    // from b to lefty+ within one step leaves wasHeld true, but padActionHeld is true as well, so
    // slide is not released.
    bool wasHeld = false;
    for (const platform::PadInput& input : bindings.inputs(action))
        wasHeld = wasHeld || platform.padWasHeld(player, input);
    return wasHeld && !padActionHeld(platform, bindings, player, action);
}

} // namespace players

// The binding map from an action name ("jump", "left2") to the key code that performs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace players {

/// The twelve actions in their fixed order: player 1's six, then player 2's.
inline const std::array<const char*, 12> bindingNames = {"jump",  "slide",  "left",   "right",
                                                         "shock", "grab",   "jump2",  "slide2",
                                                         "left2", "right2", "shock2", "grab2"};

/// Action name to key code. A name that is not bound reads as code 0, which is never down.
struct KeyBindings {
    std::unordered_map<std::string, int16_t> map;

    /// The key code bound to an action, 0 when unbound.
    int16_t code(const std::string& name) const {
        auto it = map.find(name);
        return it == map.end() ? 0 : it->second;
    }
};

} // namespace players

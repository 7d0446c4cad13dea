// Pad inputs: when a button or a pushed axis counts as down, and the names pads.ini gives them.
#include "platform/platform.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// SDL's game-controller database names, in the order of pad::Button and pad::Axis.
constexpr std::array<const char*, pad::ButtonCount> buttonNames = {"a",
                                                                   "b",
                                                                   "x",
                                                                   "y",
                                                                   "back",
                                                                   "guide",
                                                                   "start",
                                                                   "leftstick",
                                                                   "rightstick",
                                                                   "leftshoulder",
                                                                   "rightshoulder",
                                                                   "dpup",
                                                                   "dpdown",
                                                                   "dpleft",
                                                                   "dpright"};
// A name's position is the index stored in PadInput, so a change to the enum's order must be made
// here too.
constexpr std::array<const char*, pad::AxisCount> axisNames = {"leftx",  "lefty",       "rightx",
                                                               "righty", "lefttrigger", "righttrigger"};

} // namespace

// The index is checked against its own table before each read, because a PadInput can hold any
// uint8_t. The axis limits are inclusive: 16384 counts as down, 16383 does not.
bool padInputDown(const PadState& state, PadInput input) {
    if (!state.connected) return false;
    switch (input.kind) {
    case PadInput::Button:
        return input.index < pad::ButtonCount && state.buttons[input.index];
    case PadInput::AxisNegative:
        return input.index < pad::AxisCount && state.axes[input.index] <= -pad::AxisHeld;
    case PadInput::AxisPositive:
        return input.index < pad::AxisCount && state.axes[input.index] >= pad::AxisHeld;
    case PadInput::None:
        break;
    }
    return false;
}

// Tries the whole name as a button first, then splits off a direction and looks up the rest as an
// axis. "LeftX-" becomes "leftx-", matches no button, gives AxisNegative for its "-", and the
// remaining "leftx" is index 0.
PadInput padInputOfName(std::string_view name) {
    std::string lower(name);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (size_t i = 0; i < buttonNames.size(); ++i)
        if (lower == buttonNames[i]) return {PadInput::Button, static_cast<uint8_t>(i)};
    // An axis takes a direction; a trigger only moves one way, so its bare name means "+".
    PadInput::Kind kind = PadInput::AxisPositive;
    // The empty test comes first, since back() on an empty string is undefined.
    if (!lower.empty() && (lower.back() == '+' || lower.back() == '-')) {
        kind = lower.back() == '-' ? PadInput::AxisNegative : PadInput::AxisPositive;
        lower.pop_back();
    } else if (lower != "lefttrigger" && lower != "righttrigger") {
        // A bare stick axis such as "leftx" ends here as None, because it does not say which way.
        return {};
    }
    for (size_t i = 0; i < axisNames.size(); ++i)
        if (lower == axisNames[i]) return {kind, static_cast<uint8_t>(i)};
    return {};
}

// The reverse of padInputOfName, always in lower case and with a direction on every axis. A
// trigger read as "lefttrigger" is therefore written as "lefttrigger+", which reads back as the
// same input.
std::string padInputName(PadInput input) {
    switch (input.kind) {
    case PadInput::Button:
        return input.index < pad::ButtonCount ? buttonNames[input.index] : "";
    case PadInput::AxisNegative:
    case PadInput::AxisPositive:
        // An index beyond the table gives the same empty name as None.
        if (input.index >= pad::AxisCount) return "";
        return std::string(axisNames[input.index]) + (input.kind == PadInput::AxisNegative ? "-" : "+");
    case PadInput::None:
        break;
    }
    return "";
}

} // namespace platform

// pads.ini: the pad mapping in call form, one action per line with its inputs ("slide(b,lefty+)").
#pragma once

#include <string>
#include <string_view>

#include "engine/players/pad_bindings.h"

namespace players {

/// Reads action(input, ...) lines into the map: the six actions (a trailing "2" read as the shared
/// action, names lower-cased), each line replacing that action's inputs, later lines winning; unknown
/// actions and input names are skipped, and a line without a known input leaves the action unbound.
/// A missing file changes nothing.
void loadPadBindings(std::string_view gamePath, PadBindings& bindings);

/// The text pads.ini is written with: the six actions in order, CR LF line ends.
std::string padBindingsFileText(const PadBindings& bindings);

} // namespace players

// pads.ini reading and the text it is written with.
#include "engine/players/pad_bindings_file.h"

#include <algorithm>

#include "engine/core/call_form.h"
#include "platform/files.h"

namespace players {
namespace {

// Turns action(input,...) lines into pad bindings and bindings back into such lines. Loading
// replaces only the actions it meets, so whatever the caller put in the map beforehand, such as
// the defaults, stays for the others. Both directions are bound to padActionNames: reading rejects
// other names and writing walks that array.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

void loadPadBindings(std::string_view gamePath, PadBindings& bindings) {
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Read)) return;
    std::string line;
    while (file.readLine(line)) {
        const core::CallForm call = core::parseCallForm(line);
        const std::string name = core::toLower(trimmed(call.name));
        // This view points into name, which lives until the end of the pass; the map key below is
        // therefore a copy of its own.
        const std::string_view action = padActionOf(name);
        if (std::find(padActionNames.begin(), padActionNames.end(), action) == padActionNames.end()) continue;
        std::vector<platform::PadInput> inputs;
        // Arguments count from 1, so the loop includes call.count itself.
        for (int i = 1; i <= call.count; ++i) {
            const platform::PadInput input = platform::padInputOfName(trimmed(call.arg(i)));
            if (input.kind != platform::PadInput::None) inputs.push_back(input);
        }
        // Assigned even when inputs is empty, which is how a line takes an action off the pad.
        bindings.map[std::string(action)] = std::move(inputs);
    }
}

std::string padBindingsFileText(const PadBindings& bindings) {
    std::string text;
    // Walking the array instead of the map keeps the line order fixed, and an action without
    // inputs still gets its line, as in "jump()".
    for (const char* action : padActionNames) {
        std::string line = std::string(action) + "(";
        const std::vector<platform::PadInput>& inputs = bindings.inputs(action);
        for (size_t i = 0; i < inputs.size(); ++i) {
            if (i > 0) line += ',';
            line += platform::padInputName(inputs[i]);
        }
        text += line + ")\r\n";
    }
    return text;
}

} // namespace players

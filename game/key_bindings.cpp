// keys.ini reading and writing.
#include "game/key_bindings.h"

#include "engine/core/call_form.h"
#include "platform/files.h"

namespace game {

// Converts between the bindings map and a text of name(code) lines. Loading merges into the given
// map, so actions the file doesn't mention keep their codes.
void loadBindings(std::string_view gamePath, players::KeyBindings& bindings) {
    platform::TextFile file;
    if (!file.open(gamePath, platform::TextFile::Mode::Read)) return;
    std::string line;
    while (file.readLine(line)) {
        const core::CallForm call = core::parseCallForm(line);
        const std::string name = core::toLower(call.name);
        // A line that yields no name is skipped, which keeps an empty key out of the map.
        if (name.empty()) continue;
        bindings.map[name] = static_cast<int16_t>(core::readInteger(call.arg(1)));
    }
}

std::string bindingsFileText(const players::KeyBindings& bindings) {
    std::string text;
    // The order comes from bindingNames and not from the map; a code of 57 for jump gives the line
    // "jump(57)".
    for (const char* name : players::bindingNames)
        text += std::string(name) + "(" + std::to_string(bindings.code(name)) + ")\r\n";
    return text;
}

bool saveBindings(std::string_view gamePath, const players::KeyBindings& bindings) {
    return platform::writeFileAtomically(gamePath, bindingsFileText(bindings));
}

} // namespace game

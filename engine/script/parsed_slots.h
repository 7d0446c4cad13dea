// The parsed form of trigger slots that the pass keeps with each trigger, and the text helpers it uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/model.h"

namespace script {

/// The hash of a text lower-cased (A-Z only, as the script lower-cases), so equal texts in any case agree.
uint64_t loweredHash(std::string_view text);

/// Whether two texts are equal once both are lower-cased.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// Whether two texts are the same, compared in place (slot texts are short).
inline bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

/// Whether the text contains "var[" in any case of its letters (only then can Substitute change it).
bool holdsReference(std::string_view text);

/// Maps a lower-cased command name to the code the pass dispatches on.
using CodeOfName = int (*)(std::string_view name);

/// The parsed form of `text` in `slot`, made again when the text is not the one it was made from.
const ParsedSlot& parsedSlot(ParsedSlot& slot, const std::string& text, CodeOfName codeOf);

/// The trigger's parsed slots, made empty on first use.
ParsedTrigger& parsedTrigger(Trigger& trigger);

} // namespace script

// Parsing trigger slots once and keeping the result: remade only when a slot's text changes.
#include "engine/script/parsed_slots.h"

namespace script {

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Case is folded before each byte is mixed in, so LevelStart and levelstart hash alike; different
// texts can still collide, so equal hashes alone do not prove a match.
uint64_t loweredHash(std::string_view text) {
    uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (char c : text) {
        hash ^= static_cast<unsigned char>(lowered(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowered(a[i]) != lowered(b[i])) return false;
    return true;
}

bool holdsReference(std::string_view text) {
    // Adding to i instead of subtracting from the unsigned size keeps the bound from wrapping on
    // texts under four characters.
    for (size_t i = 0; i + 4 <= text.size(); ++i)
        if ((text[i] | 0x20) == 'v' && (text[i + 1] | 0x20) == 'a' && (text[i + 2] | 0x20) == 'r' &&
            text[i + 3] == '[')
            return true;
    return false;
}

// A kept slot is returned without asking codeOf again, so each slot needs the same codeOf on every
// call.
const ParsedSlot& parsedSlot(ParsedSlot& slot, const std::string& text, CodeOfName codeOf) {
    // The made flag separates a slot parsed from an empty text from one never parsed; both have an
    // empty source.
    if (slot.made && sameText(slot.source, text)) return slot;
    const core::CallForm command = core::parseCallForm(text);
    slot.made = true;
    slot.source = text;
    slot.hash = loweredHash(text);
    slot.name = core::toLower(command.name);
    slot.code = codeOf ? codeOf(slot.name) : 0;
    // Drops the unused element 0, so argument 1 lands in args[0].
    slot.args.assign(command.args.begin() + 1, command.args.begin() + 1 + command.count);
    slot.references = 0;
    // With arguments 5 and var[a], only j = 1 sets a bit and references becomes 2.
    for (int j = 0; j < command.count; ++j)
        if (holdsReference(slot.args[j])) slot.references |= 1u << j;
    return slot;
}

ParsedTrigger& parsedTrigger(Trigger& trigger) {
    if (!trigger.parsed.slots) trigger.parsed.slots = std::make_unique<ParsedTrigger>();
    return *trigger.parsed.slots;
}

} // namespace script

// The call-form line and the number reading rules.
#include "engine/core/call_form.h"

#include <cstdlib>

#include "engine/core/numbers.h"

namespace core {

// Cuts a line such as Name(a,b) into a name and numbered text slots, and turns such texts into
// numbers without ever reporting an error. parseCallForm fills the slots, arg hands them out, and
// the readers take the text from there. An absent argument or an index outside 1..20 yields an
// empty string, which the readers turn into 0.
const std::string& CallForm::arg(int i) const {
    static const std::string empty;
    if (i < 1 || i > maxArguments) return empty;
    return args[i];
}

CallForm parseCallForm(std::string_view line) {
    CallForm call;
    const size_t open = line.find('(');
    if (open != std::string_view::npos) call.name = std::string(line.substr(0, open));

    // Positions are counted from 1 as the rule is written; 0 means "not found".
    auto findFrom = [&](char c, size_t from) -> size_t {
        if (from < 1) from = 1;
        if (from > line.size()) return 0;
        size_t at = line.find(c, from - 1);
        return at == std::string_view::npos ? 0 : at + 1;
    };

    // In "Windowed(1)" the "(" has index 8, so the first argument starts at position 10, counted
    // from 1; without a "(" the scan starts at position 1.
    size_t s = open == std::string_view::npos ? 1 : open + 2;
    // One more than the commas in the whole line, so "Name()" still counts one argument, with an
    // empty slot.
    size_t n = 1;
    for (char c : line)
        if (c == ',') ++n;

    for (size_t j = 1; j <= n && j <= static_cast<size_t>(maxArguments); ++j) {
        // The last argument runs to the next ")", the earlier ones to the next comma; when the end
        // is missing, the slot stays empty.
        const size_t end = j == n ? findFrom(')', s) : findFrom(',', s);
        if (end != 0 && end > s) call.args[j] = std::string(line.substr(s - 1, end - s));
        s = end + 1; // an end that was not found starts the next argument over at the line's start
        call.count = static_cast<int>(j);
    }
    return call;
}

int64_t readInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    uint64_t value = 0; // unsigned, so an over-long number wraps instead of overflowing
    if (i < text.size() && text[i] == '$') {
        for (++i; i < text.size(); ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            // "$1F" gives 1 * 16 + 15 = 31.
            value = value * 16 + static_cast<uint64_t>(digit);
        }
    } else if (i < text.size() && text[i] == '%') {
        for (++i; i < text.size() && (text[i] == '0' || text[i] == '1'); ++i)
            value = value * 2 + static_cast<uint64_t>(text[i] - '0');
    } else {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    // Two's complement negation on the unsigned value, so no input can cause signed overflow.
    if (negative) value = ~value + 1;
    return static_cast<int64_t>(value);
}

int32_t readInt32(std::string_view text) {
    // Keeps the low 32 bits instead of clamping: 4294967297 becomes 1 and 4294967295 becomes -1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(readInteger(text))));
}

double readDouble(std::string_view text) {
    // strtod needs a terminated string; leading blanks are spaces and tabs only.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::string copy(text.substr(i));
    return std::strtod(copy.c_str(), nullptr);
}

float readFloat(std::string_view text) {
    return f32(readDouble(text));
}

std::string toLower(std::string_view text) {
    std::string out(text);
    // Bytes outside A to Z stay as they are, whatever the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace core

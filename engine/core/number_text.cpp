// Number output of the game's files.
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/numbers.h"

namespace core {

void appendFloatText(std::string& out, double value) {
    const float single = f32(value);
    if (std::isnan(single)) {
        out += "NaN";
        return;
    }
    if (std::isinf(single)) {
        out += single > 0 ? "+Infinity" : "-Infinity";
        return;
    }
    // The largest float has 39 integer digits; with sign, point and six decimals 64 bytes are plenty.
    // to_chars with a precision prints exactly what "%f" prints in the C locale, without depending on the
    // process's locale and without printf's cost.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(single),
                                      std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

std::string floatText(double value) {
    std::string out;
    appendFloatText(out, value);
    return out;
}

void appendRoundedText(std::string& out, double value) {
    appendIntegerText(out, roundToInt(value));
}

std::string roundedText(double value) {
    std::string out;
    appendRoundedText(out, value);
    return out;
}

void appendIntegerText(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace core

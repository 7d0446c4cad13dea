// The call-form line Name(arg1,arg2,...) shared by level files, trigger commands and the .ini files,
// with the integer and float reading rules of their number fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

/// The most arguments a call-form line holds; later ones are ignored.
constexpr int maxArguments = 20;

/// A parsed call-form line: the name and argument slots 1..20 (slot 0 unused; empty when absent).
struct CallForm {
    std::string name;
    std::array<std::string, maxArguments + 1> args;
    int count = 0; // arguments cut out of the line, at most maxArguments

    /// Argument i (1-based); empty when the line had fewer.
    const std::string& arg(int i) const;
};

/// Cuts a line into its name (the text before the first "(", empty without one) and its arguments.
CallForm parseCallForm(std::string_view line);

/// Reads an integer: blanks, an optional sign, then $hex, %binary or decimal digits; no digits give 0.
/// Digits past what 64 bits hold wrap around.
int64_t readInteger(std::string_view text);

/// readInteger kept to the low 32 bits, as the game's int32 fields hold it.
int32_t readInt32(std::string_view text);

/// Reads a decimal floating-point number (blanks skipped, C syntax, stops at the first misfit) and
/// rounds it to single precision; no number gives 0.
float readFloat(std::string_view text);

/// The same reading without the rounding to single precision.
double readDouble(std::string_view text);

/// Lower-cases ASCII letters.
std::string toLower(std::string_view text);

} // namespace core

// Number output of the game's files: floats as "%f" of their single-precision value, rounded integers.
#pragma once

#include <cstdint>
#include <string>

namespace core {

/// Appends value as a file float: held in 32 bits, written "%f" style with six decimals (C locale),
/// infinities as "+Infinity" and "-Infinity", any NaN as "NaN".
void appendFloatText(std::string& out, double value);

/// The file float text of value (see appendFloatText).
std::string floatText(double value);

/// Appends value rounded to the nearest integer, ties to even, as a decimal integer; values outside the
/// int32 range are written as its nearest end, NaN as 0, since the readers hold these fields in 32 bits.
void appendRoundedText(std::string& out, double value);

/// The rounded integer text of value (see appendRoundedText).
std::string roundedText(double value);

/// Appends an integer in decimal: "-" for negatives, no plus sign, no leading zeros.
void appendIntegerText(std::string& out, int64_t value);

} // namespace core

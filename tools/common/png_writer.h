// Writing RGB images as PNG files, for the developer tools (contact sheets, level pictures).
#pragma once

#include <cstdint>
#include <string>

namespace tools {

/// Writes `rgb` (row-major RGB8, top row first, width x height pixels) to `path` as an 8-bit RGB PNG;
/// false when the size is not positive or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgb);

} // namespace tools

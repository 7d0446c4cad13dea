// Writing finished pictures as 24-bit BMP files, creating the folders on the way.
#pragma once

#include <string>

#include "tools/art/canvas.h"

namespace art {

/// Writes `image` to `path` as an uncompressed 24-bit BMP (bottom-up rows), creating missing folders;
/// false when the file cannot be written.
bool writeBmp(const std::string& path, const Image& image);

} // namespace art

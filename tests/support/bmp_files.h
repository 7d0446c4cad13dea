// Writing small BMP images for tests that load pictures from files.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace testing_support {

/// Writes a 24-bit BMP whose pixel (x, y) has the colour `paint` gives; false when it cannot be written.
bool writeBmp(const std::string& path, int width, int height,
              const std::function<platform::Colour(int, int)>& paint);

} // namespace testing_support

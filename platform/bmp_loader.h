// Reading BMP images from outside bytes into surfaces ready for textures (black is transparent).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

/// The largest width or height of an image, in pixels.
constexpr int maxImageSide = 16384;
/// The most pixels one image may hold (16 MiB as 32-bit pixels, 2048 x 2048), whatever its file claims.
constexpr int64_t maxImagePixels = int64_t{1} << 22;

/// Reads a BMP from `source` (left open) into a 32-bit ARGB surface whose black pixels are keyed out;
/// nullptr when the bytes are not a BMP this loader accepts. The caller frees the surface.
SDL_Surface* loadBmpSurface(SDL_RWops* source);

} // namespace platform

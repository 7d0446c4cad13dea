// Small BMP images for tests, written through SDL.
#include "tests/support/bmp_files.h"

#include <SDL.h>

#include <cstdint>

namespace testing_support {

bool writeBmp(const std::string& path, int width, int height,
              const std::function<platform::Colour(int, int)>& paint) {
    // RGB24 stores red, green and blue as consecutive bytes, matching the writes below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const platform::Colour c = paint(x, y);
            // Rows are found through the pitch, because SDL may pad them beyond width * 3 bytes.
            auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    // The result is kept so that the surface is freed after a failed save too.
    const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace testing_support

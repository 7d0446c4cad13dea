// BMP images from outside bytes: a header check before the decoder, then one pixel format for all images.
#include "platform/bmp_loader.h"

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

uint32_t readLittle32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint32_t readLittle16(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
}

bool sideAcceptable(int64_t side) {
    return side != 0 && std::llabs(side) <= maxImageSide;
}

// Looks at the file and info headers only: a BMP whose size fields are absurd is refused before the
// decoder would try to allocate for it.
bool headerAcceptable(SDL_RWops* source) {
    uint8_t header[26] = {};
    const Sint64 start = SDL_RWtell(source);
    if (start < 0) return false;
    const size_t got = SDL_RWread(source, header, 1, sizeof header);
    if (SDL_RWseek(source, start, RW_SEEK_SET) != start) return false;
    if (got < sizeof header || header[0] != 'B' || header[1] != 'M') return false;
    const uint32_t infoSize = readLittle32(header + 14);
    int64_t width = 0, height = 0;
    if (infoSize == 12) {
        // The old OS/2 header keeps 16-bit unsigned sizes.
        width = readLittle16(header + 18);
        height = readLittle16(header + 20);
    } else if (infoSize >= 40 && infoSize <= 1024) {
        width = static_cast<int32_t>(readLittle32(header + 18));
        height = static_cast<int32_t>(readLittle32(header + 22));
    } else {
        return false;
    }
    return width > 0 && sideAcceptable(width) && sideAcceptable(height) &&
           width * std::llabs(height) <= maxImagePixels;
}

} // namespace

SDL_Surface* loadBmpSurface(SDL_RWops* source) {
    if (!source || !headerAcceptable(source)) return nullptr;
    SDL_Surface* decoded = SDL_LoadBMP_RW(source, 0);
    if (!decoded) return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!surface) return nullptr;

    // Every image is opaque except its black pixels: whatever alpha a 32-bit file carries is dropped,
    // then the colour key turns black (0, 0, 0) fully transparent when the texture is made.
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) row[x] |= 0xFF000000u;
    }
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
    return surface;
}

} // namespace platform

// libFuzzer harness: outside bytes through the BMP loader and into a texture, as loading an image does.
#include "platform/bmp_loader.h"

#include <SDL.h>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// One software renderer for the whole run, like the headless backend's, to turn surfaces into textures.
SDL_Renderer* sharedRenderer() {
    static SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    return renderer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT_MAX) return 0;
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!source) return 0;
    SDL_Surface* surface = platform::loadBmpSurface(source);
    SDL_RWclose(source);
    if (!surface) return 0;
    if (SDL_Renderer* renderer = sharedRenderer()) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (texture) {
            const SDL_Rect target{0, 0, 64, 64};
            SDL_RenderCopy(renderer, texture, nullptr, &target);
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(texture);
        }
    }
    SDL_FreeSurface(surface);
    return 0;
}

// The null backend: sizes of images are read from their files, everything drawn is only counted.
#include "platform/null/null_platform.h"

#include <SDL.h>

#include "platform/bmp_loader.h"
#include "platform/files.h"
#include "platform/keycodes.h"

namespace platform {

bool NullPlatform::openScreen(const ScreenRequest& request) {
    width_ = request.width;
    height_ = request.height;
    return true;
}

// Besides sleep(), this is the one place the simulated clock moves, so a loop that waits on
// ticks() must flip or sleep to get anywhere.
void NullPlatform::flipScreen() {
    ++calls_;
    ticks_ += frameMilliseconds;
}

// The slot's old size goes first, so a failed load leaves it empty, with width and height 0.
bool NullPlatform::loadImage(int slot, const std::string& gamePath) {
    sizes_.erase(slot);
    SDL_RWops* source = SDL_RWFromFile(nativePath(gamePath).c_str(), "rb");
    if (!source) return false;
    SDL_Surface* surface = loadBmpSurface(source);
    // Closed before the surface is checked, so a failed decode does not leave the stream open.
    SDL_RWclose(source);
    if (!surface) return false;
    sizes_[slot] = {surface->w, surface->h};
    SDL_FreeSurface(surface);
    return true;
}

// A refused size leaves the slot's earlier entry in place, unlike a failed loadImage.
bool NullPlatform::createImage(int slot, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    sizes_[slot] = {width, height};
    return true;
}

bool NullPlatform::grabScreen(int slot, int, int, int width, int height) {
    return createImage(slot, width, height);
}

int NullPlatform::imageWidth(int slot) const {
    const auto it = sizes_.find(slot);
    return it == sizes_.end() ? 0 : it->second.first;
}

int NullPlatform::imageHeight(int slot) const {
    const auto it = sizes_.find(slot);
    return it == sizes_.end() ? 0 : it->second.second;
}

void NullPlatform::messageBox(const std::string& title, const std::string& text) {
    messages_.push_back(title + ": " + text);
}

void NullPlatform::exit(int code) {
    // The hook has to run before the throw, since nothing after the throw is reached.
    runExitHook();
    throw ExitRequested{code};
}

std::string NullPlatform::characterOfKey(int code, const RawInput& raw) {
    // sampleInput passes the previous sample here, so a Shift let go together with the key still
    // counts.
    return keyCharacter(code, raw.keys[key::LeftShift] || raw.keys[key::RightShift]);
}

} // namespace platform

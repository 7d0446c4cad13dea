// Text through SDL_ttf: a blended white rendering whose alpha becomes the mask's coverage.
#include "tools/art/lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {
namespace {

// Turns a line of text into a grid of coverage values from 0 to 1. The constructor starts SDL_ttf
// and settles on the first candidate font that can be opened; render then loads that font at the
// requested size on each call and keeps just the alpha. Failures along the way yield a default
// Mask.
constexpr const char* fontCandidates[] = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

bool readable(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

} // namespace

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return coverage[static_cast<size_t>(y) * width + x];
}

// Blends the four nearest pixels, whose centres lie at half coordinates: x = 3.5 reads column 3
// alone, x = 4.0 averages columns 3 and 4. Rounding down with floor keeps this right for negative
// positions, and at() supplies 0 outside, so borders fade out.
float Mask::sample(Vec p) const {
    const float fx = p.x - 0.5f, fy = p.y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

// The result keeps the source's size, so growth past the border is cut off. With radius 2, a full
// pixel 1 away counts 1.0 and one 2 away counts 0.5.
Mask Mask::dilated(float radius) const {
    Mask grown{width, height, std::vector<float>(coverage.size(), 0.0f)};
    const int reach = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    // The brush's own edge is anti-aliased: pixels just beyond the radius count partly.
                    const float weight = saturate(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
                    best = std::max(best, at(x + dx, y + dy) * weight);
                }
            }
            grown.coverage[static_cast<size_t>(y) * width + x] = best;
        }
    }
    return grown;
}

// Right and bottom are exclusive: ink in columns 3 to 7 gives left 3 and right 8.
void Mask::inkBounds(int& left, int& top, int& right, int& bottom) const {
    left = width;
    top = height;
    right = bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) <= 0.02f) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Without ink, left is still width and right still 0, so the box collapses to zeros.
    if (right <= left) left = top = right = bottom = 0;
}

Lettering::Lettering() {
    started_ = TTF_Init() == 0;
    for (const char* candidate : fontCandidates) {
        if (readable(candidate)) {
            fontPath_ = candidate;
            break;
        }
    }
}

Lettering::~Lettering() {
    if (started_) TTF_Quit();
}

Mask Lettering::render(const std::string& text, int pointSize) const {
    if (!ready() || text.empty()) return {};
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pointSize);
    if (!font) return {};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!rendered) return {};
    // The fixed format puts alpha in the top byte, which the shift by 24 below relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return {};

    Mask mask{surface->w, surface->h, std::vector<float>(static_cast<size_t>(surface->w) * surface->h)};
    for (int y = 0; y < surface->h; ++y) {
        // Pitch counts bytes and may include padding, so rows are stepped through a byte pointer.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            mask.coverage[static_cast<size_t>(y) * surface->w + x] = (row[x] >> 24) / 255.0f;
    }
    SDL_FreeSurface(surface);
    return mask;
}

} // namespace art

// Text for the 2D layer: font lookup, Latin-1 to UTF-8, sizes and an LRU cache of rendered strings.
#include "platform/sdl_text.h"

#include "platform/files.h"

namespace platform {
namespace {

// The rounded font first, DejaVu Sans Bold where it is missing; the run folder's copies win.
constexpr const char* fontCandidates[] = {
    "fonts/Comfortaa-Bold.ttf",
    "fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

} // namespace

std::string latin1ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Stopping here keeps NUL out of the result, so lookUp can use a NUL to separate the text
        // from the colour bytes in its key.
        if (byte == 0) break;
        if (byte < 0x80) {
            utf8.push_back(ch);
        } else {
            // Latin-1 codes equal the Unicode code points, so 0x80 to 0xFF always take two bytes:
            // 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

std::string findFontFile() {
    for (const char* candidate : fontCandidates)
        if (canRead(candidate)) return candidate;
    return {};
}

TextRenderer::TextRenderer() {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) return;
    const std::string path = findFontFile();
    if (path.empty()) return;
    font_ = TTF_OpenFont(path.c_str(), fontPointSize);
    // Set only once the font is open, so the path stays empty when a readable file fails to open;
    // no further candidate is tried then.
    if (font_) fontPath_ = path;
}

TextRenderer::~TextRenderer() {
    // Textures and font go before TTF_Quit, which is called only to match a TTF_Init that
    // succeeded.
    clearCache();
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::size(std::string_view text, int& width, int& height) {
    width = height = 0;
    if (!font_) return false;
    const std::string utf8 = latin1ToUtf8(text);
    if (TTF_SizeUTF8(font_, utf8.c_str(), &width, &height) != 0) {
        width = height = 0;
        return false;
    }
    return true;
}

void TextRenderer::clearCache() {
    for (CachedText& entry : recent_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    recent_.clear();
    index_.clear();
    cacheRenderer_ = nullptr;
}

TextRenderer::CachedText* TextRenderer::lookUp(SDL_Renderer* renderer, const std::string& utf8,
                                               Colour colour) {
    // A texture works only with the renderer that made it, so a change of renderer empties the
    // cache.
    if (renderer != cacheRenderer_) {
        clearCache();
        cacheRenderer_ = renderer;
    }
    // The key is the text, a NUL and three colour bytes, so one string in two colours takes two
    // entries.
    std::string key = utf8;
    key.push_back('\0');
    key.push_back(static_cast<char>(colour.r));
    key.push_back(static_cast<char>(colour.g));
    key.push_back(static_cast<char>(colour.b));
    if (auto found = index_.find(key); found != index_.end()) {
        // splice relinks the node without copying it, so the iterator held in index_ stays valid.
        recent_.splice(recent_.begin(), recent_, found->second);
        return &recent_.front();
    }

    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    CachedText entry{key, texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    // The back of the list is the entry unused for longest. Its index entry is erased first
    // because the key is read from the node that pop_back destroys.
    if (recent_.size() >= cacheCapacity) {
        SDL_DestroyTexture(recent_.back().texture);
        index_.erase(recent_.back().key);
        recent_.pop_back();
    }
    recent_.push_front(std::move(entry));
    index_[key] = recent_.begin();
    // The pointer holds until the entry is evicted or the cache cleared, so draw uses it at once
    // and does not keep it.
    return &recent_.front();
}

void TextRenderer::draw(SDL_Renderer* renderer, int x, int y, std::string_view text, Colour front,
                        const Colour* back) {
    if (!font_ || !renderer) return;
    const std::string utf8 = latin1ToUtf8(text);
    // Empty text draws nothing, not even the `back` box.
    if (utf8.empty()) return;
    const CachedText* cached = lookUp(renderer, utf8, front);
    if (!cached) return;
    const SDL_Rect box{x, y, cached->width, cached->height};
    if (back) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, back->r, back->g, back->b, 255);
        SDL_RenderFillRect(renderer, &box);
    }
    SDL_RenderCopy(renderer, cached->texture, nullptr, &box);
}

} // namespace platform

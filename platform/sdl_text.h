// Text for the 2D layer: the game's font found and opened once, sizes, and a cache of drawn strings.
#pragma once

#include "platform/platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

/// The point size every text of the game is drawn at.
constexpr int fontPointSize = 20;

/// Converts bytes read from the game's files (Latin-1, ASCII in practice) to UTF-8; stops at a NUL byte.
std::string latin1ToUtf8(std::string_view text);

/// The font file the game draws with: the first of its candidates that exists ("" when none does).
std::string findFontFile();

/// One font at the game's size plus the textures of recently drawn strings for one renderer.
class TextRenderer {
  public:
    /// How many drawn strings are kept; the HUD redraws the same few every frame.
    static constexpr size_t cacheCapacity = 256;

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Whether a font could be opened; without one, text has no size and draws nothing.
    bool hasFont() const { return font_ != nullptr; }
    /// The opened font's file, "" when none was found.
    const std::string& fontPath() const { return fontPath_; }
    /// Size in pixels of a text as it would be drawn; false (and 0 x 0) without a font.
    bool size(std::string_view text, int& width, int& height);
    /// Draws a text with its top-left at (x, y), on a box of `back` first when one is given.
    void draw(SDL_Renderer* renderer, int x, int y, std::string_view text, Colour front, const Colour* back);
    /// Forgets every cached texture (the renderer that owns them is going away).
    void clearCache();

  private:
    struct CachedText {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    CachedText* lookUp(SDL_Renderer* renderer, const std::string& utf8, Colour colour);

    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    std::string fontPath_;
    SDL_Renderer* cacheRenderer_ = nullptr; // the renderer that owns every cached texture
    std::list<CachedText> recent_;          // most recently drawn first
    std::unordered_map<std::string, std::list<CachedText>::iterator> index_;
};

} // namespace platform

// The drawing both backends share on an SDL_Renderer: image slots, the sprite pass, text, boxes, lines.
#pragma once

#include "platform/platform.h"
#include "platform/sdl_text.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace platform {

/// A platform that draws through an SDL_Renderer; the backends add the screen, input and system.
class SdlDrawing : public Platform {
  public:
    /// Image slots 0 .. imageSlotCount - 1; other numbers are out of range and ignored.
    static constexpr int imageSlotCount = 2048;

    ~SdlDrawing() override;

    // The drawing services of platform.h, documented there.
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void clearScreen(Colour colour) override;

    bool loadImage(int slot, const std::string& gamePath) override;
    bool createImage(int slot, int width, int height) override;
    bool grabScreen(int slot, int x, int y, int width, int height) override;
    void freeImage(int slot) override;
    int imageWidth(int slot) const override;
    int imageHeight(int slot) const override;

    bool beginSprites() override;
    void endSprites() override;
    void zoomImage(int slot, float width, float height) override;
    void rotateImage(int slot, float degrees) override;
    void transformImage(int slot, Point c1, Point c2, Point c3, Point c4) override;
    void setBlend(Blend blend) override { blend_ = blend; }
    void drawImage(int slot, float x, float y, int alpha) override;

    void setDrawMode(DrawMode mode) override { drawMode_ = mode; }
    DrawMode drawMode() const override { return drawMode_; }
    void drawText(int x, int y, std::string_view text, Colour front, Colour back) override;
    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;
    void drawBox(int x, int y, int width, int height, Colour colour) override;
    void drawLine(int x1, int y1, int x2, int y2, Colour colour) override;

    /// The font file texts are drawn with ("" when no font was found).
    const std::string& fontPath() const { return text_.fontPath(); }
    /// The colour of the screen at (x, y) as drawn so far; black outside the screen or with none open.
    Colour pixel(int x, int y) const;

  protected:
    SdlDrawing() = default;

    /// Starts drawing on a renderer whose target is a screen of width x height pixels.
    void attachRenderer(SDL_Renderer* renderer, int width, int height);
    /// Frees every image and cached text; the renderer may then be destroyed.
    void detachRenderer();
    SDL_Renderer* renderer() const { return renderer_; }
    /// Reads a rectangle of the screen (inside it) as ARGB8888 pixels, `rect.w` per row.
    bool readScreen(const SDL_Rect& rect, uint32_t* pixels) const;

  private:
    // One image slot. Zoom and rotation stay with the slot until changed; a corner transform replaces
    // both until the next zoom or turn, which brings back the kept zoom and angle.
    struct ImageSlot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float drawnWidth = 0, drawnHeight = 0;
        float angle = 0;
        bool transformed = false;
        std::array<Point, 4> corners{};
    };
    ImageSlot* findSlot(int slot);
    const ImageSlot* findSlot(int slot) const;
    bool storeTexture(int slot, SDL_Surface* surface);
    void drawQuad(const ImageSlot& image, const std::array<Point, 4>& corners, uint8_t alpha);

    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<ImageSlot> slots_ = std::vector<ImageSlot>(imageSlotCount);
    Blend blend_ = Blend::Normal;
    DrawMode drawMode_ = DrawMode::Default;
    TextRenderer text_;
};

} // namespace platform

// Image slots, sprites and 2D drawing on an SDL_Renderer, shared by the window and the headless backend.
#include "platform/sdl_drawing.h"

#include "platform/bmp_loader.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

SDL_BlendMode sdlBlend(Blend blend) {
    return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

uint8_t clampAlpha(int alpha) {
    return static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

// Coordinates the renderers can take: finite and well inside the range their fixed-point maths holds.
bool drawable(float value) {
    return std::isfinite(value) && std::fabs(value) < 16777216.0f;
}

// The screen-space corners of an image drawn at (x, y) with its drawn size, turned clockwise by
// `degrees` about its centre; listed top-left, top-right, bottom-right, bottom-left.
std::array<Point, 4> turnedCorners(float x, float y, float width, float height, float degrees) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const double cx = x + width / 2.0, cy = y + height / 2.0;
    const double hw = width / 2.0, hh = height / 2.0;
    const double offsets[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    std::array<Point, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        const double dx = offsets[i][0], dy = offsets[i][1];
        // y grows downwards, so this positive turn is clockwise on the screen.
        corners[i] = {static_cast<float>(cx + dx * c - dy * s), static_cast<float>(cy + dx * s + dy * c)};
    }
    return corners;
}

// Whether the corners (top-left, top-right, bottom-right, bottom-left of the picture) form an upright
// rectangle with the picture flipped or turned on it. The software renderer copies a quad that forms an
// upright rectangle as a scaled blit, and a flipped copy leaves a one-pixel gap along one side, so
// neighbouring quads (the pieces of a water band) would show a dark line between them; such quads are drawn
// as triangles that the renderer does not take for a rectangle.
bool flippedUprightRectangle(const std::array<Point, 4>& c) {
    const bool lying = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
    const bool standing = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
    if (lying) return c[1].x < c[0].x || c[3].y < c[0].y;
    return standing;
}

} // namespace

SdlDrawing::~SdlDrawing() {
    detachRenderer();
}

void SdlDrawing::attachRenderer(SDL_Renderer* renderer, int width, int height) {
    detachRenderer();
    renderer_ = renderer;
    width_ = width;
    height_ = height;
}

void SdlDrawing::detachRenderer() {
    for (int slot = 0; slot < imageSlotCount; ++slot) freeImage(slot);
    text_.clearCache();
    renderer_ = nullptr;
    width_ = height_ = 0;
}

bool SdlDrawing::readScreen(const SDL_Rect& rect, uint32_t* pixels) const {
    if (!renderer_ || rect.w <= 0 || rect.h <= 0) return false;
    return SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, pixels,
                                rect.w * static_cast<int>(sizeof(uint32_t))) == 0;
}

Colour SdlDrawing::pixel(int x, int y) const {
    if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    uint32_t value = 0;
    if (!readScreen(SDL_Rect{x, y, 1, 1}, &value)) return {};
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

void SdlDrawing::clearScreen(Colour colour) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(renderer_);
}

// ---- image slots --------------------------------------------------------------------------------

SdlDrawing::ImageSlot* SdlDrawing::findSlot(int slot) {
    return slot >= 0 && slot < imageSlotCount ? &slots_[slot] : nullptr;
}

const SdlDrawing::ImageSlot* SdlDrawing::findSlot(int slot) const {
    return slot >= 0 && slot < imageSlotCount ? &slots_[slot] : nullptr;
}

bool SdlDrawing::storeTexture(int slot, SDL_Surface* surface) {
    ImageSlot* image = findSlot(slot);
    if (!image || !surface || !renderer_) return false;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    image->texture = texture;
    image->width = surface->w;
    image->height = surface->h;
    image->drawnWidth = static_cast<float>(surface->w);
    image->drawnHeight = static_cast<float>(surface->h);
    image->angle = 0;
    image->transformed = false;
    return true;
}

bool SdlDrawing::loadImage(int slot, const std::string& gamePath) {
    freeImage(slot);
    if (!findSlot(slot) || !renderer_) return false;
    const std::string path = nativePath(gamePath);
    if (!canRead(path)) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_Surface* surface = loadBmpSurface(file);
    SDL_RWclose(file);
    const bool stored = storeTexture(slot, surface);
    if (surface) SDL_FreeSurface(surface);
    return stored;
}

bool SdlDrawing::createImage(int slot, int width, int height) {
    freeImage(slot);
    if (!findSlot(slot) || !renderer_) return false;
    if (width <= 0 || height <= 0 || width > maxImageSide || height > maxImageSide ||
        int64_t{width} * height > maxImagePixels)
        return false;
    // A new surface is all zero: black and fully transparent.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool stored = storeTexture(slot, surface);
    if (surface) SDL_FreeSurface(surface);
    return stored;
}

bool SdlDrawing::grabScreen(int slot, int x, int y, int width, int height) {
    freeImage(slot);
    if (!findSlot(slot) || !renderer_) return false;
    // Only the part of the rectangle that lies on the screen is copied.
    const SDL_Rect wanted{x, y, width, height}, screen{0, 0, width_, height_};
    SDL_Rect rect{};
    if (!SDL_IntersectRect(&wanted, &screen, &rect)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool stored = false;
    if (surface->pitch == rect.w * 4 && readScreen(rect, static_cast<uint32_t*>(surface->pixels))) {
        // The copy is opaque whatever alpha the screen's pixels carry.
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        for (int i = 0; i < rect.w * rect.h; ++i) pixels[i] |= 0xFF000000u;
        stored = storeTexture(slot, surface);
    }
    SDL_FreeSurface(surface);
    return stored;
}

void SdlDrawing::freeImage(int slot) {
    ImageSlot* image = findSlot(slot);
    if (!image) return;
    if (image->texture) SDL_DestroyTexture(image->texture);
    *image = ImageSlot{};
}

int SdlDrawing::imageWidth(int slot) const {
    const ImageSlot* image = findSlot(slot);
    return image && image->texture ? image->width : 0;
}

int SdlDrawing::imageHeight(int slot) const {
    const ImageSlot* image = findSlot(slot);
    return image && image->texture ? image->height : 0;
}

// ---- sprite pass --------------------------------------------------------------------------------

bool SdlDrawing::beginSprites() {
    return renderer_ != nullptr;
}

void SdlDrawing::endSprites() {}

void SdlDrawing::zoomImage(int slot, float width, float height) {
    ImageSlot* image = findSlot(slot);
    if (!image || !image->texture) return;
    image->drawnWidth = width;
    image->drawnHeight = height;
    image->transformed = false;
}

void SdlDrawing::rotateImage(int slot, float degrees) {
    ImageSlot* image = findSlot(slot);
    if (!image || !image->texture) return;
    image->angle = degrees;
    image->transformed = false;
}

void SdlDrawing::transformImage(int slot, Point c1, Point c2, Point c3, Point c4) {
    ImageSlot* image = findSlot(slot);
    if (!image || !image->texture) return;
    image->corners = {c1, c2, c3, c4};
    image->transformed = true;
}

void SdlDrawing::drawQuad(const ImageSlot& image, const std::array<Point, 4>& corners, uint8_t alpha) {
    // Two triangles over the four corners. The alpha goes into every vertex colour: the software
    // renderer ignores a texture's alpha modulation for geometry.
    static constexpr float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    static constexpr int twoTriangles[6] = {0, 1, 2, 0, 2, 3};
    // The same two triangles split at the middle of their shared diagonal: the picture lies exactly as
    // before, but the quad is no longer taken for a rectangle (see flippedUprightRectangle).
    static constexpr int fourTriangles[12] = {0, 1, 4, 4, 1, 2, 0, 4, 3, 4, 2, 3};
    for (const Point& corner : corners)
        if (!drawable(corner.x) || !drawable(corner.y)) return;
    SDL_Vertex vertices[5];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, corners[i].y};
        vertices[i].color = {255, 255, 255, alpha};
        vertices[i].tex_coord = {u[i], v[i]};
    }
    SDL_SetTextureAlphaMod(image.texture, 255);
    if (!flippedUprightRectangle(corners)) {
        SDL_RenderGeometry(renderer_, image.texture, vertices, 4, twoTriangles, 6);
        return;
    }
    vertices[4].position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    vertices[4].color = {255, 255, 255, alpha};
    vertices[4].tex_coord = {0.5f, 0.5f};
    SDL_RenderGeometry(renderer_, image.texture, vertices, 5, fourTriangles, 12);
}

void SdlDrawing::drawImage(int slot, float x, float y, int alpha) {
    const ImageSlot* image = findSlot(slot);
    if (!image || !image->texture || !renderer_) return;
    const uint8_t a = clampAlpha(alpha);
    if (a == 0) return;
    SDL_SetTextureBlendMode(image->texture, sdlBlend(blend_));
    SDL_SetTextureColorMod(image->texture, 255, 255, 255);

    if (image->transformed) {
        std::array<Point, 4> corners = image->corners;
        for (Point& corner : corners) corner = {corner.x + x, corner.y + y};
        drawQuad(*image, corners, a);
    } else if ((std::isfinite(image->angle) && std::fmod(image->angle, 360.0f) != 0) ||
               image->drawnWidth < 0 || image->drawnHeight < 0) {
        // Turned, or zoomed to a negative size, which mirrors the image and reaches left or up from (x, y).
        drawQuad(*image, turnedCorners(x, y, image->drawnWidth, image->drawnHeight, image->angle), a);
    } else {
        // Upright: a plain copy, pixel for pixel when not zoomed.
        if (image->drawnWidth <= 0 || image->drawnHeight <= 0) return;
        if (!drawable(x) || !drawable(y) || !drawable(image->drawnWidth) || !drawable(image->drawnHeight))
            return;
        SDL_SetTextureAlphaMod(image->texture, a);
        const SDL_FRect target{x, y, image->drawnWidth, image->drawnHeight};
        SDL_RenderCopyF(renderer_, image->texture, nullptr, &target);
    }
}

// ---- 2D drawing ---------------------------------------------------------------------------------

void SdlDrawing::drawText(int x, int y, std::string_view text, Colour front, Colour back) {
    if (!renderer_) return;
    text_.draw(renderer_, x, y, text, front, drawMode_ == DrawMode::Transparent ? nullptr : &back);
}

int SdlDrawing::textWidth(std::string_view text) {
    int width = 0, height = 0;
    text_.size(text, width, height);
    return width;
}

int SdlDrawing::textHeight(std::string_view text) {
    int width = 0, height = 0;
    text_.size(text, width, height);
    return height;
}

void SdlDrawing::drawBox(int x, int y, int width, int height, Colour colour) {
    if (!renderer_) return;
    // A negative size reaches left or up from (x, y).
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    if (width == 0 || height == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    const SDL_Rect box{x, y, width, height};
    if (drawMode_ == DrawMode::Outlined)
        SDL_RenderDrawRect(renderer_, &box);
    else
        SDL_RenderFillRect(renderer_, &box);
}

void SdlDrawing::drawLine(int x1, int y1, int x2, int y2, Colour colour) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    SDL_RenderDrawLine(renderer_, x1, y1, x2, y2);
}

} // namespace platform

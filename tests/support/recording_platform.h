// A platform that draws nothing and records every drawing call, for exact checks of what a layer draws
// and for benchmarks of the engine's own drawing work.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace testing_support {

/// One recorded call. Only the fields of its kind are filled.
struct DrawCall {
    enum class Kind { Zoom, Rotate, Transform, Blend, Image, Text, Box, Line, DrawMode, Clear };
    Kind kind = Kind::Image;
    int slot = 0;
    platform::Point corners[4]{}; // Transform
    float x = 0, y = 0;           // Image: top-left; Zoom: width, height; Rotate: x = degrees
    int alpha = 0;                // Image
    platform::Blend blend = platform::Blend::Normal;
    platform::DrawMode mode = platform::DrawMode::Default;
    int ix = 0, iy = 0, ix2 = 0, iy2 = 0; // Box: x, y, width, height; Line: x1, y1, x2, y2; Text: x, y
    platform::Colour colour{};            // Text: front; Box, Line, Clear: the colour
    std::string text;
};

/// Records draws in order; image sizes are whatever the test sets. With `recording` off it only counts.
class RecordingPlatform : public platform::Platform {
  public:
    explicit RecordingPlatform(int width = 1280, int height = 1024) : width_(width), height_(height) {}

    std::vector<DrawCall> calls;
    long callCount = 0;
    bool recording = true;

    /// Gives a slot an image of that size (0 x 0 reads as empty).
    void setImageSize(int slot, int width, int height) { sizes_[slot] = {width, height}; }
    /// The recorded calls of one kind, in order.
    std::vector<DrawCall> callsOf(DrawCall::Kind kind) const;
    /// The sprite draws (transform or zoom, then the draw) of a slot, as the Image calls for it.
    std::vector<DrawCall> imagesOf(int slot) const;
    /// The corners last given to a slot before each of its Image calls: one entry per textured quad.
    std::vector<std::vector<platform::Point>> quadsOf(int slot) const;
    void clear() {
        calls.clear();
        callCount = 0;
    }

    bool initSprites() override { return true; }
    std::vector<platform::DisplayMode> displayModes() override { return {{1280, 1024, 32, 60}}; }
    bool openScreen(const platform::ScreenRequest&) override { return true; }
    bool screenActive() override { return true; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void clearScreen(platform::Colour colour) override;
    void flipScreen() override {}
    void releaseMouse() override {}
    void captureMouse() override {}

    bool loadImage(int, const std::string&) override { return false; }
    bool createImage(int slot, int width, int height) override;
    bool grabScreen(int slot, int, int, int width, int height) override;
    void freeImage(int slot) override { sizes_.erase(slot); }
    int imageWidth(int slot) const override;
    int imageHeight(int slot) const override;

    bool beginSprites() override { return true; }
    void endSprites() override {}
    void zoomImage(int slot, float width, float height) override;
    void rotateImage(int slot, float degrees) override;
    void transformImage(int slot, platform::Point c1, platform::Point c2, platform::Point c3,
                        platform::Point c4) override;
    void setBlend(platform::Blend blend) override;
    void drawImage(int slot, float x, float y, int alpha) override;

    void setDrawMode(platform::DrawMode mode) override;
    platform::DrawMode drawMode() const override { return mode_; }
    void drawText(int x, int y, std::string_view text, platform::Colour front,
                  platform::Colour back) override;
    /// Text is 8 pixels per character and 16 high.
    int textWidth(std::string_view text) override { return 8 * static_cast<int>(text.size()); }
    int textHeight(std::string_view) override { return 16; }
    void drawBox(int x, int y, int width, int height, platform::Colour colour) override;
    void drawLine(int x1, int y1, int x2, int y2, platform::Colour colour) override;

    uint32_t ticks() override { return ticks_ += 16; }
    void sleep(uint32_t milliseconds) override { ticks_ += milliseconds; }
    void messageBox(const std::string&, const std::string&) override {}
    [[noreturn]] void exit(int code) override { throw platform::ExitRequested{code}; }

  protected:
    void pollInput(platform::RawInput&) override {}
    std::string characterOfKey(int, const platform::RawInput&) override { return ""; }

  private:
    void record(DrawCall call);
    /// Counts a call and says so when nothing is recorded, so a benchmark measures the engine, not the list.
    bool countOnly();

    int width_, height_;
    std::map<int, std::pair<int, int>> sizes_;
    platform::DrawMode mode_ = platform::DrawMode::Default;
    uint32_t ticks_ = 0;
};

} // namespace testing_support

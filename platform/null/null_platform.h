// The null backend: a full platform that draws nothing and counts what it is asked to draw, with a
// simulated clock and no input of its own (a replay or generated input is fed in). For fast headless runs.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace platform {

/// Runs the programs at full speed without a display; exit throws ExitRequested like the headless one.
class NullPlatform : public Platform {
  public:
    /// Milliseconds the simulated clock moves on per flip.
    static constexpr uint32_t frameMilliseconds = 16;

    bool initSprites() override { return true; }
    std::vector<DisplayMode> displayModes() override { return {{1280, 1024, 32, 60}}; }
    bool openScreen(const ScreenRequest& request) override;
    bool screenActive() override { return true; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void clearScreen(Colour) override { ++calls_; }
    void flipScreen() override;
    void releaseMouse() override {}
    void captureMouse() override {}

    /// Learns the image's size from the file (nothing is kept of its pixels).
    bool loadImage(int slot, const std::string& gamePath) override;
    bool createImage(int slot, int width, int height) override;
    bool grabScreen(int slot, int x, int y, int width, int height) override;
    void freeImage(int slot) override { sizes_.erase(slot); }
    int imageWidth(int slot) const override;
    int imageHeight(int slot) const override;

    bool beginSprites() override { return true; }
    void endSprites() override {}
    void zoomImage(int, float, float) override { ++calls_; }
    void rotateImage(int, float) override { ++calls_; }
    void transformImage(int, Point, Point, Point, Point) override { ++calls_; }
    void setBlend(Blend) override { ++calls_; }
    void drawImage(int, float, float, int) override { ++calls_; }

    void setDrawMode(DrawMode mode) override { mode_ = mode; }
    DrawMode drawMode() const override { return mode_; }
    void drawText(int, int, std::string_view, Colour, Colour) override { ++calls_; }
    /// Text is measured as if every character were 10 pixels wide and 20 high.
    int textWidth(std::string_view text) override { return static_cast<int>(text.size()) * 10; }
    int textHeight(std::string_view) override { return 20; }
    void drawBox(int, int, int, int, Colour) override { ++calls_; }
    void drawLine(int, int, int, int, Colour) override { ++calls_; }

    uint32_t ticks() override { return ticks_; }
    void sleep(uint32_t milliseconds) override { ticks_ += milliseconds; }
    /// Kept for the caller to show; a run never waits for a person.
    void messageBox(const std::string& title, const std::string& text) override;
    [[noreturn]] void exit(int code) override;

    /// Drawing calls so far.
    long drawCalls() const { return calls_; }
    /// The message boxes shown so far, as "title: text".
    const std::vector<std::string>& messages() const { return messages_; }

  protected:
    void pollInput(RawInput&) override {}
    std::string characterOfKey(int code, const RawInput& raw) override;

  private:
    int width_ = 0, height_ = 0;
    std::map<int, std::pair<int, int>> sizes_;
    DrawMode mode_ = DrawMode::Default;
    long calls_ = 0;
    uint32_t ticks_ = 0;
    std::vector<std::string> messages_;
};

} // namespace platform

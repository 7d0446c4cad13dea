// Words for the pictures: text set in the rounded font and turned into coverage masks.
#pragma once

#include <string>
#include <vector>

#include "tools/art/canvas.h"

namespace art {

/// Per-pixel coverage (0..1) of a piece of text or any other stencil.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> coverage;

    /// Coverage at (x, y), 0 outside the mask.
    float at(int x, int y) const;
    /// Bilinear coverage at a point in mask pixels (pixel centres at +0.5).
    float sample(Vec p) const;
    /// The mask grown by `radius` pixels in every direction (round brush), keeping its size.
    Mask dilated(float radius) const;
    /// Columns and rows that hold any coverage: left, top, right (exclusive), bottom (exclusive).
    void inkBounds(int& left, int& top, int& right, int& bottom) const;
};

/// Sets text with the rounded font (Comfortaa Bold, or DejaVu Sans Bold where it is missing).
class Lettering {
  public:
    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    /// Whether a font was found and the text engine started.
    bool ready() const { return started_ && !fontPath_.empty(); }
    /// The font file in use, or "" when none was found.
    const std::string& fontPath() const { return fontPath_; }
    /// `text` at `pointSize`, or an empty mask when the font cannot set it.
    Mask render(const std::string& text, int pointSize) const;

  private:
    bool started_ = false;
    std::string fontPath_;
};

} // namespace art

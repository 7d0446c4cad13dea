// The canvas operations: coverage from signed distances, normal and additive laying, and the finish.
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

float length(Vec a) {
    return std::sqrt(dot(a, a));
}

Vec normalized(Vec a) {
    const float l = length(a);
    return l > 0.0f ? a * (1.0f / l) : Vec{};
}

Vec rotated(Vec a, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

Colour rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}

float saturate(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = saturate((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Colour mix(Colour a, Colour b, float t) {
    t = saturate(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour shade(Colour c, float amount) {
    return amount >= 0.0f ? mix(c, Colour{1, 1, 1}, amount) : mix(c, Colour{}, -amount);
}

Shader solid(Colour c) {
    return [c](Vec) { return c; };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::paint(const Sdf& shape, const Shader& shader, float opacity) {
    paintCoverage([&](Vec p) { return saturate(0.5f - shape(p)) * opacity; }, shader);
}

void Canvas::paintCoverage(const std::function<float(Vec)>& coverage, const Shader& shader) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec p{x + 0.5f, y + 0.5f};
            const float c = saturate(coverage(p));
            if (c <= 0.0f) continue;
            const Colour colour = shader(p);
            Rgba& d = at(x, y);
            d.r = colour.r * c + d.r * (1.0f - c);
            d.g = colour.g * c + d.g * (1.0f - c);
            d.b = colour.b * c + d.b * (1.0f - c);
            d.a = c + d.a * (1.0f - c);
        }
    }
}

void Canvas::addLight(const Shader& light) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Colour l = light({x + 0.5f, y + 0.5f});
            Rgba& d = at(x, y);
            d.r += std::max(l.r, 0.0f);
            d.g += std::max(l.g, 0.0f);
            d.b += std::max(l.b, 0.0f);
            d.a = std::min(1.0f, d.a + std::max({l.r, l.g, l.b, 0.0f}));
        }
    }
}

void Canvas::multiply(const Sdf& shape, const Shader& factor) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec p{x + 0.5f, y + 0.5f};
            const float c = saturate(0.5f - shape(p));
            if (c <= 0.0f) continue;
            const Colour f = mix(Colour{1, 1, 1}, factor(p), c);
            Rgba& d = at(x, y);
            d.r *= f.r;
            d.g *= f.g;
            d.b *= f.b;
        }
    }
}

Rgba Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Rgba Canvas::sample(Vec p) const {
    const float fx = p.x - 0.5f, fy = p.y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Rgba a = pixel(x0, y0), b = pixel(x0 + 1, y0), c = pixel(x0, y0 + 1), d = pixel(x0 + 1, y0 + 1);
    auto lerp = [](float u, float v, float t) { return u + (v - u) * t; };
    auto blend = [&](float Rgba::*channel) {
        return lerp(lerp(a.*channel, b.*channel, tx), lerp(c.*channel, d.*channel, tx), ty);
    };
    return {blend(&Rgba::r), blend(&Rgba::g), blend(&Rgba::b), blend(&Rgba::a)};
}

void Canvas::mirrorLeftHalf() {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_ / 2; ++x) at(width_ - 1 - x, y) = at(x, y);
}

Image Canvas::finish(Finish finish) const {
    Image image{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 3)};
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(saturate(v) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        uint8_t* out = &image.rgb[i * 3];
        if (finish == Finish::Glow) {
            // The faintest fringe eases to black a little early: most effects are drawn with normal
            // blending too, where a wide ring of almost-black pixels would show as a dark halo.
            const float fade = smoothstep(0.02f, 0.08f, std::max({p.r, p.g, p.b}));
            out[0] = byte(p.r * fade);
            out[1] = byte(p.g * fade);
            out[2] = byte(p.b * fade);
            continue;
        }
        if (p.a < 0.5f) continue; // stays black: transparent
        out[0] = byte(p.r / p.a);
        out[1] = byte(p.g / p.a);
        out[2] = byte(p.b / p.a);
        // A covered pixel must never read as the transparent colour: the darkest paint is near-black.
        if (out[0] + out[1] + out[2] < 26) {
            out[0] = std::max<uint8_t>(out[0], 8);
            out[1] = std::max<uint8_t>(out[1], 8);
            out[2] = std::max<uint8_t>(out[2], 10);
        }
    }
    return image;
}

} // namespace art

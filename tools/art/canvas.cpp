// The canvas operations: coverage from signed distances, normal and additive laying, and the finish.
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Draws on a grid finer than the picture, supersample samples each way per pixel, and averages it
// down to 8-bit RGB at the end. The painting calls go through forEachSample, which gives shapes
// and shaders a point in picture pixels. Painted colour is stored multiplied by its alpha. paint,
// addLight and multiply build on what is already there while fill replaces it, so the order of
// calls shows in the result. finish leaves the samples unchanged, so a canvas can be painted
// further afterwards.
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

float length(Vec a) {
    return std::sqrt(dot(a, a));
}

Vec normalized(Vec a) {
    const float l = length(a);
    // A zero vector has no direction and would divide by zero, so it comes back as Vec{}.
    return l > 0.0f ? a * (1.0f / l) : Vec{};
}

// With y growing downwards, positive angles turn clockwise on the picture: 90 degrees takes (1, 0)
// to (0, 1).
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

// The edges must differ, as their difference is the divisor. Passing the larger edge first gives a
// falling ramp.
float smoothstep(float edge0, float edge1, float x) {
    const float t = saturate((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Colour mix(Colour a, Colour b, float t) {
    t = saturate(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The sign picks the direction: 0.5 goes halfway to white, -0.25 takes a channel of 0.8 down to
// 0.6.
Colour shade(Colour c, float amount) {
    return amount >= 0.0f ? mix(c, Colour{1, 1, 1}, amount) : mix(c, Colour{}, -amount);
}

Shader solid(Colour c) {
    return [c](Vec) { return c; };
}

// samples_ is sized from fineWidth_ and fineHeight_, so the class must declare those two before
// it: members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), fineWidth_(width * supersample), fineHeight_(height * supersample),
      samples_(static_cast<size_t>(fineWidth_) * fineHeight_) {}

Vec Canvas::pointOf(int x, int y) {
    constexpr float step = 1.0f / supersample;
    // The half places each point at the centre of its sample; sample undoes the same offset.
    return {(x + 0.5f) * step, (y + 0.5f) * step};
}

template <typename Visit> void Canvas::forEachSample(Visit visit) {
    for (int y = 0; y < fineHeight_; ++y)
        for (int x = 0; x < fineWidth_; ++x) visit(pointOf(x, y), at(x, y));
}

void Canvas::paint(const Sdf& shape, const Shader& shader, float opacity) {
    // Distances are in picture pixels: the edge is smoothed over one sample.
    constexpr float perPixel = static_cast<float>(supersample);
    // Distances are negative inside. A sample centred on the edge gets 0.5, one half a sample
    // inside gets 1, and one half a sample outside gets 0.
    paintCoverage([&](Vec p) { return saturate(0.5f - shape(p) * perPixel) * opacity; }, shader);
}

void Canvas::paintCoverage(const std::function<float(Vec)>& coverage, const Shader& shader) {
    forEachSample([&](Vec p, Rgba& d) {
        const float c = saturate(coverage(p));
        if (c <= 0.0f) return;
        const Colour colour = shader(p);
        // The new colour goes over the old. With c = 0.25, a quarter comes from the shader and
        // three quarters of the earlier colour and alpha remain.
        d.r = colour.r * c + d.r * (1.0f - c);
        d.g = colour.g * c + d.g * (1.0f - c);
        d.b = colour.b * c + d.b * (1.0f - c);
        d.a = c + d.a * (1.0f - c);
    });
}

void Canvas::addLight(const Shader& light) {
    forEachSample([&](Vec p, Rgba& d) {
        const Colour l = light(p);
        // Colour may add up past 1 and is clamped only in finish, while alpha stops at 1. Negative
        // light is ignored rather than darkening.
        d.r += std::max(l.r, 0.0f);
        d.g += std::max(l.g, 0.0f);
        d.b += std::max(l.b, 0.0f);
        d.a = std::min(1.0f, d.a + std::max({l.r, l.g, l.b, 0.0f}));
    });
}

void Canvas::multiply(const Sdf& shape, const Shader& factor) {
    constexpr float perPixel = static_cast<float>(supersample);
    forEachSample([&](Vec p, Rgba& d) {
        const float c = saturate(0.5f - shape(p) * perPixel);
        if (c <= 0.0f) return;
        // Partial coverage pulls the factor towards 1, so the effect fades out at the shape's
        // edge. Alpha stays as it was.
        const Colour f = mix(Colour{1, 1, 1}, factor(p), c);
        d.r *= f.r;
        d.g *= f.g;
        d.b *= f.b;
    });
}

void Canvas::fill(const std::function<Rgba(Vec)>& source) {
    // Overwrites alpha too. A source meant for the alpha-dividing finish must supply colour
    // already multiplied by alpha.
    forEachSample([&](Vec p, Rgba& d) { d = source(p); });
}

Rgba Canvas::sampleAt(int x, int y) const {
    // Reads beyond the grid give an empty sample, which lets sample interpolate across the border.
    if (x < 0 || y < 0 || x >= fineWidth_ || y >= fineHeight_) return {};
    return samples_[static_cast<size_t>(y) * fineWidth_ + x];
}

Rgba Canvas::pixel(int x, int y) const {
    constexpr float weight = 1.0f / (supersample * supersample);
    Rgba p;
    for (int sy = 0; sy < supersample; ++sy)
        for (int sx = 0; sx < supersample; ++sx) {
            const Rgba s = sampleAt(x * supersample + sx, y * supersample + sy);
            p.r += s.r * weight;
            p.g += s.g * weight;
            p.b += s.b * weight;
            p.a += s.a * weight;
        }
    return p;
}

Rgba Canvas::sample(Vec p) const {
    const float fx = p.x * supersample - 0.5f, fy = p.y * supersample - 0.5f;
    // floor, not a plain cast, keeps tx and ty within 0 to 1 left of or above the first sample:
    // -0.3 gives cell -1 and weight 0.7, where truncation would give -0.3.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Rgba a = sampleAt(x0, y0), b = sampleAt(x0 + 1, y0), c = sampleAt(x0, y0 + 1),
               d = sampleAt(x0 + 1, y0 + 1);
    auto lerp = [](float u, float v, float t) { return u + (v - u) * t; };
    auto blend = [&](float Rgba::*channel) {
        return lerp(lerp(a.*channel, b.*channel, tx), lerp(c.*channel, d.*channel, tx), ty);
    };
    return {blend(&Rgba::r), blend(&Rgba::g), blend(&Rgba::b), blend(&Rgba::a)};
}

void Canvas::mirrorLeftHalf() {
    // The right half is overwritten: at 8 samples wide, columns 0 to 3 are copied to 7 down to 4.
    for (int y = 0; y < fineHeight_; ++y)
        for (int x = 0; x < fineWidth_ / 2; ++x) at(fineWidth_ - 1 - x, y) = at(x, y);
}

Image Canvas::finish(Finish finish) const {
    // The bytes start at zero, so each pixel skipped below stays black.
    Image image{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 3)};
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(saturate(v) * 255.0f)); };
    // The box filter over each pixel's own samples: the exact share of the pixel each shape covers, so
    // pixel-aligned lines (window frames) stay crisp and slanted edges come out evenly smoothed.
    constexpr float weight = 1.0f / (supersample * supersample);
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) {
        const int px = static_cast<int>(i % static_cast<size_t>(width_)), py = static_cast<int>(i / width_);
        Rgba p;
        for (int sy = 0; sy < supersample; ++sy)
            for (int sx = 0; sx < supersample; ++sx) {
                const Rgba& s = samples_[static_cast<size_t>(py * supersample + sy) * fineWidth_ +
                                         static_cast<size_t>(px * supersample + sx)];
                p.r += s.r * weight;
                p.g += s.g * weight;
                p.b += s.b * weight;
                p.a += s.a * weight;
            }
        uint8_t* out = &image.rgb[i * 3];
        if (finish == Finish::Lit) {
            const float most = std::max({p.r, p.g, p.b});
            if (most < 0.16f) continue; // stays black: transparent
            // One factor for all channels keeps the hue: a brightest channel of 0.4 is doubled to
            // 0.8, while 0.9 is left alone.
            const float lift = std::max(1.0f, 0.8f / most);
            out[0] = byte(p.r * lift);
            out[1] = byte(p.g * lift);
            out[2] = byte(p.b * lift);
            continue;
        }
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
        // Dividing by alpha recovers the paint colour from a partly covered pixel: 0.3 at alpha
        // 0.6 becomes 0.5, so edges are not darkened.
        out[0] = byte(p.r / p.a);
        out[1] = byte(p.g / p.a);
        out[2] = byte(p.b / p.a);
        // A covered pixel must never read as the transparent colour: the darkest paint is near-black.
        if (out[0] + out[1] + out[2] < 26) {
            // Channels are only raised, so black becomes (8, 8, 10) and (20, 0, 0) becomes (20, 8,
            // 10).
            out[0] = std::max<uint8_t>(out[0], 8);
            out[1] = std::max<uint8_t>(out[1], 8);
            out[2] = std::max<uint8_t>(out[2], 10);
        }
    }
    return image;
}

} // namespace art

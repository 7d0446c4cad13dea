// The art generator's drawing surface: a float RGBA canvas with anti-aliased shape fills and glows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

/// A point or direction in pixel units; y grows downwards, a pixel's centre is at (x + 0.5, y + 0.5).
struct Vec {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float k) {
    return {a.x * k, a.y * k};
}
/// Dot product.
float dot(Vec a, Vec b);
/// Euclidean length.
float length(Vec a);
/// Unit vector in the direction of `a`, or (0, 0) for a zero vector.
Vec normalized(Vec a);
/// `a` turned by `degrees`, clockwise on screen.
Vec rotated(Vec a, float degrees);

/// A colour with channels 0..1 (values above 1 are allowed while painting and clipped on output).
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

inline Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Colour operator*(Colour a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
/// A colour from 0..255 channels.
Colour rgb(int r, int g, int b);
/// Linear blend: `a` at t = 0, `b` at t = 1 (t is clamped).
Colour mix(Colour a, Colour b, float t);
/// Moves a colour towards white (amount > 0) or black (amount < 0); amount in -1..1.
Colour shade(Colour c, float amount);

/// Clamps to 0..1.
float saturate(float x);
/// Hermite step from 0 at `edge0` to 1 at `edge1`.
float smoothstep(float edge0, float edge1, float x);

/// Signed distance to a shape in pixels: negative inside, positive outside.
using Sdf = std::function<float(Vec)>;
/// The colour at a point.
using Shader = std::function<Colour(Vec)>;

/// A shader that gives one colour everywhere.
Shader solid(Colour c);

/// A finished image: row-major RGB8, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

/// How a canvas becomes file pixels; black (0, 0, 0) is the transparent colour of every image.
enum class Finish {
    // Normal-blended sprites: pixels less than half covered become black (transparent), the rest keep
    // their full colour and are lifted off pure black so that dark paint still shows.
    Sprite,
    // Additive and alpha-faded images: the canvas composited over black, so soft edges fade to black.
    Glow,
    // Light drawn with normal blending (small effects, weather): where the light is faint the pixel is
    // transparent, and every shown pixel keeps at least a bright share of its hue, so an effect never
    // carries a dark fringe that reads as a speck on a dark sky.
    Lit,
};

/// A premultiplied RGBA pixel.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

/// A width x height picture, transparent at the start, painted with the operations below. Every picture
/// is painted at `supersample` times its size in each direction (coordinates stay in picture pixels) and
/// brought down to its size by averaging the samples of each pixel, so that edges and small details come
/// out smooth at any size.
class Canvas {
  public:
    /// Samples per picture pixel along each axis.
    static constexpr int supersample = 4;

    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Lays `shader` over the canvas where `shape` covers it, anti-aliased over one sample, at `opacity`.
    void paint(const Sdf& shape, const Shader& shader, float opacity = 1.0f);
    /// Lays `shader` over the canvas with a coverage (0..1) given per point: soft shapes and masks.
    void paintCoverage(const std::function<float(Vec)>& coverage, const Shader& shader);
    /// Adds light: every sample gains `light`(its point), and counts as covered by its brightness.
    void addLight(const Shader& light);
    /// Multiplies the colour already painted by `factor`(point) where `shape` covers (shadows, tints).
    void multiply(const Sdf& shape, const Shader& factor);
    /// Sets every sample to `source`(its point), replacing what was there (resampling another canvas).
    void fill(const std::function<Rgba(Vec)>& source);

    /// The premultiplied colour of picture pixel (x, y): the average of its samples.
    Rgba pixel(int x, int y) const;
    /// Bilinear sample of the painted samples at a point given in picture pixels; transparent outside.
    Rgba sample(Vec p) const;
    /// Copies the left half onto the right half, mirrored, so the canvas is exactly left-right symmetric.
    void mirrorLeftHalf();

    /// The file pixels of this canvas: each pixel the average of its samples, then finished.
    Image finish(Finish finish) const;

  private:
    // One sample at (x, y) of the fine grid; (x, y) must lie on it.
    Rgba& at(int x, int y) { return samples_[static_cast<size_t>(y) * fineWidth_ + x]; }
    Rgba sampleAt(int x, int y) const;
    // The point in picture pixels at the centre of fine sample (x, y).
    static Vec pointOf(int x, int y);
    // Calls visit(point, sample) for every sample of the fine grid.
    template <typename Visit> void forEachSample(Visit visit);

    int width_;
    int height_;
    int fineWidth_;
    int fineHeight_;
    std::vector<Rgba> samples_;
};

} // namespace art

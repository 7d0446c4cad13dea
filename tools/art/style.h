// The house style shared by every painter: ink outlines, soft relief lit from the top-left, glows.
#pragma once

#include <cstdint>

#include "tools/art/canvas.h"

namespace art {

/// The colour of every outline: a near-black violet that still shows after the transparent key.
Colour ink();
/// The direction towards the light for most pictures: the top-left.
Vec topLeftLight();
/// The direction towards the light for pictures that must be left-right symmetric: straight up.
Vec topLight();

/// How a shape's surface is lit.
struct Relief {
    float bevel = 6.0f;           // depth in pixels of the rounded rim that catches the light
    float rim = 0.35f;            // how much the rim brightens towards the light and darkens away from it
    float gradient = 0.12f;       // a gentle light-to-dark slope across the whole picture
    float grain = 0.0f;           // strength of a fine noise texture
    float grainScale = 6.0f;      // size of one noise cell in pixels
    Vec grainStretch{1.0f, 1.0f}; // noise cells stretched along x or y (wood grain, brushed metal)
    uint32_t seed = 1;
    Vec light = {-0.7071f, -0.7071f};
};

/// A shader for the inside of `shape`: `base` with a lit rim, a slope and grain, as `relief` says.
/// `centre` and `span` give the picture's middle and half size for the slope.
Shader relief(const Sdf& shape, Colour base, const Relief& relief, Vec centre, float span);
/// Paints `shape` with an ink outline `outline` pixels wide around it and `fill` inside.
void inked(Canvas& canvas, const Sdf& shape, const Shader& fill, float outline);
/// A soft spot of light (a gloss): `colour` at `opacity` in an ellipse whose edge fades over `feather`.
void gloss(Canvas& canvas, Vec centre, Vec radii, Colour colour, float opacity, float feather);
/// Coverage of a soft disc: 1 inside radius `r` - `feather`, fading to 0 at `r`.
float softDisc(Vec p, Vec c, float r, float feather);
/// A glow falling from `centre` colour at the middle to black at `radius`: `power` shapes the fall.
Colour radialFalloff(Vec p, Vec c, float radius, Colour colour, float power);

} // namespace art

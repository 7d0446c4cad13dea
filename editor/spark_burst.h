// The burst of sparks that greets a placement.
#pragma once

#include <cstdint>

#include "engine/core/random.h"
#include "engine/render/effects.h"

namespace editor {

/// Appends 2n slowing, n flickering and n / 3 turning sparks of size 3 at the screen point (x, y).
void SparkBurst(render::Effects& effects, core::Random& random, float x, float y, int32_t n, float red,
                float green, float blue, float gravity);

/// The burst of a placement at the mouse: ten sparks' worth in a random colour, falling at 0.2.
void placementBurst(render::Effects& effects, core::Random& random, int mouseX, int mouseY);

} // namespace editor

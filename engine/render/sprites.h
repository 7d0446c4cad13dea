// The two sprite primitives every layer is drawn with: the textured quad and the thick line.
#pragma once

#include "engine/core/vec2.h"
#include "platform/platform.h"

namespace render {

/// A screen point as the sprite layer takes it (32-bit floats).
inline platform::Point spritePoint(core::Vec2 p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

/// Stretches an image so its top-left, top-right, bottom-right and bottom-left land on c1..c4, and draws
/// it with the alpha; listing the corners in another order mirrors or turns the image.
void texturedQuad(platform::Platform& platform, int image, core::Vec2 c1, core::Vec2 c2, core::Vec2 c3,
                  core::Vec2 c4, int alpha);

/// A textured band from a to b (screen points) as wide as `width` rounded up, reaching half that width
/// beyond each end.
void thickLine(platform::Platform& platform, core::Vec2 a, core::Vec2 b, double width, int image, int alpha);

} // namespace render

// The textured quad and the thick line.
#include "engine/render/sprites.h"

#include <cmath>

namespace render {

void texturedQuad(platform::Platform& platform, int image, core::Vec2 c1, core::Vec2 c2, core::Vec2 c3,
                  core::Vec2 c4, int alpha) {
    platform.transformImage(image, spritePoint(c1), spritePoint(c2), spritePoint(c3), spritePoint(c4));
    // The corners already carry the screen position, so the draw offset stays zero.
    platform.drawImage(image, 0, 0, alpha);
}

void thickLine(platform::Platform& platform, core::Vec2 a, core::Vec2 b, double width, int image, int alpha) {
    const double w = std::ceil(width);
    const core::Vec2 d = core::normalize(b - a);
    const core::Vec2 n = core::normalize({a.y - b.y, b.x - a.x});
    const core::Vec2 t = n * (w / 2);
    // Points backwards along the line, so adding it at a and subtracting it at b extends both
    // ends.
    const core::Vec2 u = d * (-w / 2);
    // For (0, 0) to (10, 0) at width 3.2, w is 4 and the corners are (-2, 2), (-2, -2), (12, -2),
    // (12, 2).
    texturedQuad(platform, image, a + t + u, a - t + u, b - t - u, b + t - u, alpha);
}

} // namespace render

// The camera transforms every drawing layer goes through.
#include "engine/render/camera.h"

#include "engine/core/numbers.h"

#include <cmath>

namespace render {

// Maps points between world and screen, with a zoom that pulls them toward the middle of the view.
// The scale is 1 - zoom, so 0 is full size: a 1280 wide screen gets 0, a 960 wide one 0.25.
// toWorld undoes toScreen except for its rounding, and widenedView applies it to two opposite
// screen corners.
double defaultZoom(int screenWidth) {
    return 1.0 - screenWidth / 1280.0;
}

FrameView frameView(const Camera& camera, int X, int Y, double z) {
    FrameView view{camera, X, Y};
    // The view holds its own copy of the camera, so the caller's zoom is untouched.
    view.camera.zoom = z;
    return view;
}

core::Vec2 toScreen(const Camera& camera, int X, int Y, core::Vec2 world) {
    const double px = core::roundEven(world.x);
    const double py = core::roundEven(world.y);
    // The zoom centre comes from the unrounded camera position.
    const double kx = core::roundEven(camera.x + camera.width / 2.0);
    const double ky = core::roundEven(camera.y + camera.height / 2.0);
    const double z = camera.zoom;
    // With px = 100, kx = 400, z = 0.5 and X = 0 this gives 100 + 0.5 * 300 = 250.
    return {px + z * (kx - px) - X, py + z * (ky - py) - Y};
}

core::Vec2 toWorld(const Camera& camera, int X, int Y, core::Vec2 screen) {
    const double kx = camera.x + camera.width / 2.0;
    const double ky = camera.y + camera.height / 2.0;
    const double z = camera.zoom;
    return {(screen.x + X - z * kx) / (1.0 - z), (screen.y + Y - z * ky) / (1.0 - z)};
}

WorldRect widenedView(const Camera& camera, int X, int Y, double z, double margin) {
    const FrameView view = frameView(camera, X, Y, z);
    const core::Vec2 a = toWorld(view.camera, X, Y, {-margin, -margin});
    const core::Vec2 b = toWorld(view.camera, X, Y, {camera.width + margin, camera.height + margin});
    // A zoom of exactly 1 divides by zero in toWorld, so the corners are not finite and a default
    // rectangle is returned.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return {};
    return {a.x, a.y, b.x, b.y};
}

} // namespace render

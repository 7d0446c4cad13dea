// Zoom, world mouse and edge scrolling of the editor's camera.
#include "editor/editor_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/numbers.h"

namespace editor {

void zoomByWheel(render::Camera& camera, int notches) {
    const double z = camera.zoom + notches / 50.0;
    // NaN from a hand-written level file reads as no zoom at all.
    camera.zoom = std::isnan(z) ? 0.0 : std::clamp(z, minZoom, maxZoom);
}

Vec2 worldMouse(const render::Camera& camera, int mouseX, int mouseY) {
    const int X = core::roundToInt(camera.x), Y = core::roundToInt(camera.y);
    const Vec2 w = render::toWorld(camera, X, Y, {double(mouseX), double(mouseY)});
    return {std::ceil(w.x), std::ceil(w.y)};
}

void edgeScroll(render::Camera& camera, int mouseX, int mouseY) {
    const double step = (camera.zoom + 1) * 10;
    if (mouseX <= 0) camera.x -= step;
    if (mouseX >= camera.width - 1) camera.x += step;
    if (mouseY <= 0) camera.y -= step;
    if (mouseY >= camera.height - 1) camera.y += step;
}

} // namespace editor

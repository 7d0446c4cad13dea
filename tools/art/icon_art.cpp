// The desktop icon: a rounded night tile with a grassy ground, player 1 and player 2 side by side.
#include "tools/art/icon_art.h"

#include <cmath>

#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

// One player's soft square: body with relief and gloss, two eyes looking at the other player.
void paintIconPlayer(Canvas& canvas, float u, Vec centre, float half, Colour base, float lookX, bool pills) {
    const Sdf body = [=](Vec p) { return roundedBox(p, centre, {half, half}, half * 0.5f); };
    Relief look;
    look.bevel = half * 0.3f;
    look.rim = 0.42f;
    look.gradient = 0.16f;
    look.light = topLight();
    inked(canvas, body, relief(body, base, look, centre, half), 5.0f * u);
    gloss(canvas, {centre.x, centre.y - half * 0.62f}, {half * 0.6f, half * 0.16f}, Colour{1, 1, 1}, 0.35f,
          4.0f * u);
    for (float side : {-1.0f, 1.0f}) {
        const Vec eye{centre.x + side * half * 0.36f, centre.y - half * 0.08f};
        if (pills) {
            canvas.paint(
                [=](Vec p) {
                    return roundedBox(p, {eye.x + lookX, eye.y}, {half * 0.13f, half * 0.24f}, half * 0.13f);
                },
                solid(rgb(24, 30, 44)));
        } else {
            inked(
                canvas,
                [=](Vec p) {
                    return ellipse(p, eye, {half * 0.22f, half * 0.27f});
                },
                solid(rgb(250, 248, 240)), 2.5f * u);
            canvas.paint(
                [=](Vec p) {
                    return circle(p, {eye.x + lookX, eye.y + half * 0.05f}, half * 0.13f);
                },
                solid(rgb(40, 26, 36)));
        }
    }
}

} // namespace

Canvas paintAppIcon(int size) {
    Canvas canvas(size, size);
    // Every measure below is given for a 256-pixel icon and scaled by u.
    const float u = static_cast<float>(size) / 256.0f;
    const Vec middle{128.0f * u, 128.0f * u};
    const Sdf tile = [=](Vec p) { return roundedBox(p, middle, {118.0f * u, 118.0f * u}, 44.0f * u); };
    const Shader sky = [=](Vec p) {
        return mix(rgb(58, 92, 170), rgb(20, 24, 58), saturate((p.y / u - 20.0f) / 200.0f));
    };
    inked(canvas, tile, sky, 4.0f * u);

    // A grassy hill inside the tile, its top a gentle curve.
    const Sdf ground = [=](Vec p) {
        return std::max(tile(p) + 2.0f * u, circle(p, {128.0f * u, 560.0f * u}, 380.0f * u));
    };
    canvas.paint(ground, [=](Vec p) {
        return mix(rgb(110, 190, 70), rgb(46, 110, 40), saturate((p.y / u - 180.0f) / 60.0f));
    });

    paintIconPlayer(canvas, u, {88.0f * u, 136.0f * u}, 50.0f * u, rgb(246, 142, 48), 3.0f * u, false);
    paintIconPlayer(canvas, u, {178.0f * u, 150.0f * u}, 38.0f * u, rgb(44, 186, 178), -3.0f * u, true);
    return canvas;
}

} // namespace art

// The two players, the fish and the pin: the faces of the game, painted soft and outlined.
#include <cmath>

#include "tools/art/painters.h"
#include "tools/art/shapes.h"
#include "tools/art/style.h"

namespace art {
namespace {

constexpr int playerSide = 96;
const Vec playerCentre{48.0f, 48.0f};

// The soft square both players share: a rounded body with an ink rim, lit from straight above (the
// player is drawn mirrored, so any sideways light would flip), a gloss and rosy cheeks.
void paintPlayerBody(Canvas& canvas, Colour base, Colour cheek, uint32_t seed) {
    const Sdf body = [](Vec p) { return roundedBox(p, playerCentre, {44.0f, 44.0f}, 22.0f); };
    Relief look;
    look.bevel = 14.0f;
    look.rim = 0.42f;
    look.gradient = 0.16f;
    look.grain = 0.07f;
    look.grainScale = 9.0f;
    look.seed = seed;
    look.light = topLight();
    inked(canvas, body, relief(body, base, look, playerCentre, 44.0f), 3.0f);
    gloss(canvas, {48.0f, 17.0f}, {27.0f, 7.0f}, Colour{1, 1, 1}, 0.32f, 6.0f);
    for (float x : {22.0f, 74.0f}) gloss(canvas, {x, 62.0f}, {8.0f, 5.0f}, cheek, 0.45f, 4.0f);
}

Image paintFace(bool second) {
    Canvas canvas(playerSide, playerSide);
    if (!second) {
        // Player 1: warm orange, big round eyes looking ahead, a wide smile.
        paintPlayerBody(canvas, rgb(246, 142, 48), rgb(255, 96, 110), 3);
        for (float x : {32.0f, 64.0f}) {
            inked(
                canvas,
                [x](Vec p) {
                    return ellipse(p, {x, 42.0f}, {10.0f, 12.0f});
                },
                solid(rgb(250, 248, 240)), 2.0f);
            canvas.paint(
                [x](Vec p) {
                    return circle(p, {x + (x < 48 ? 0.8f : -0.8f), 45.0f}, 6.2f);
                },
                solid(rgb(40, 26, 36)));
            canvas.paint(
                [x](Vec p) {
                    return circle(p, {x - 1.5f, 42.0f}, 2.2f);
                },
                solid(rgb(255, 255, 255)));
        }
        canvas.paint([](Vec p) { return arc(p, {48.0f, 56.0f}, 11.0f, 58.0f, 2.2f, false); }, solid(ink()));
    } else {
        // Player 2: cool teal, tall pill eyes under stern brows, a flat grin with teeth.
        paintPlayerBody(canvas, rgb(44, 186, 178), rgb(120, 200, 255), 5);
        for (float x : {33.0f, 63.0f}) {
            canvas.paint(
                [x](Vec p) {
                    return roundedBox(p, {x, 45.0f}, {6.0f, 10.0f}, 6.0f);
                },
                solid(rgb(24, 30, 44)));
            canvas.paint(
                [x](Vec p) {
                    return roundedBox(p, {x - 1.5f, 40.0f}, {2.0f, 3.5f}, 2.0f);
                },
                solid(rgb(200, 250, 255)));
            const float inner = x < 48 ? 42.0f : 54.0f, outer = x < 48 ? 24.0f : 72.0f;
            canvas.paint(
                [=](Vec p) {
                    return capsule(p, {outer, 27.0f}, {inner, 31.0f}, 2.6f);
                },
                solid(ink()));
        }
        const Sdf mouth = [](Vec p) { return roundedBox(p, {48.0f, 66.0f}, {12.0f, 5.5f}, 4.0f); };
        inked(canvas, mouth, solid(rgb(240, 246, 244)), 2.0f);
        canvas.paint([](Vec p) { return capsule(p, {37.0f, 67.0f}, {59.0f, 67.0f}, 0.9f); }, solid(ink()));
        canvas.paint([](Vec p) { return capsule(p, {48.0f, 61.0f}, {48.0f, 71.0f}, 0.9f); }, solid(ink()));
    }
    // The player is drawn mirrored; an exactly symmetric picture looks the same either way.
    canvas.mirrorLeftHalf();
    return canvas.finish(Finish::Sprite);
}

} // namespace

Image paintPlayer() {
    return paintFace(false);
}

Image paintPlayer2() {
    return paintFace(true);
}

Image paintFish() {
    Canvas canvas(32, 32);
    const Sdf body = [](Vec p) {
        const float torso = ellipse(p, {13.0f, 16.0f}, {10.0f, 7.0f});
        const float tail = polygon(p, {{20.0f, 16.0f}, {29.5f, 8.5f}, {27.0f, 16.0f}, {29.5f, 23.5f}});
        return std::min(torso, tail);
    };
    Relief look;
    look.bevel = 4.0f;
    look.rim = 0.4f;
    inked(canvas, body, relief(body, rgb(255, 160, 40), look, {16, 16}, 14.0f), 1.5f);
    // A fin and a stripe give the fish a direction.
    canvas.paint(
        [](Vec p) {
            return polygon(p, {{10.0f, 10.0f}, {16.0f, 6.5f}, {18.0f, 11.0f}});
        },
        solid(rgb(230, 110, 30)));
    canvas.paint(
        [](Vec p) {
            return arc(p, {20.0f, 16.0f}, 6.0f, 40.0f, 0.8f, false);
        },
        solid(rgb(255, 230, 190)));
    canvas.paint([](Vec p) { return circle(p, {8.0f, 14.5f}, 2.3f); }, solid(rgb(250, 250, 250)));
    canvas.paint([](Vec p) { return circle(p, {7.6f, 14.8f}, 1.3f); }, solid(ink()));
    return canvas.finish(Finish::Sprite);
}

Image paintPin() {
    Canvas canvas(16, 16);
    const Sdf head = [](Vec p) { return circle(p, {8.0f, 8.0f}, 5.6f); };
    Relief look;
    look.bevel = 3.0f;
    look.rim = 0.5f;
    inked(canvas, head, relief(head, rgb(226, 52, 60), look, {8, 8}, 6.0f), 1.2f);
    gloss(canvas, {6.2f, 6.0f}, {2.2f, 1.6f}, Colour{1, 1, 1}, 0.85f, 1.0f);
    return canvas.finish(Finish::Sprite);
}

} // namespace art

// The placement burst: three groups of sparks of the kinds that slow, flicker and turn.
#include "editor/spark_burst.h"

#include "engine/core/numbers.h"
#include "engine/core/vec2.h"

namespace editor {

namespace {

// Fills the effects list with sparks around a screen point: placementBurst draws a colour and
// hands it to SparkBurst, which appends three groups that share position, size and colour but
// differ in number, kind, fade and speed.
struct Group {
    int32_t count;
    int16_t kind;
    int16_t fade;
    double divisor; // the speed is R(5n) divided by this
};

} // namespace

void SparkBurst(render::Effects& effects, core::Random& random, float x, float y, int32_t n, float red,
                float green, float blue, float gravity) {
    // With n = 10 this gives 20, 10 and 3 sparks; the integer division leaves the third group
    // empty when n is below 3.
    const Group groups[] = {{2 * n, 5, 3, 5.0}, {n, 4, 4, 10.0}, {n / 3, 2, 10, 10.0}};
    for (const Group& group : groups) {
        for (int32_t i = 0; i < group.count; ++i) {
            render::Spark& spark = effects.sparks.emplace_back();
            spark.p = {x, y};
            const int qx = random.next(10);
            const int qy = random.next(10);
            spark.q = {core::f32(x + qx), core::f32(y + qy)};
            // The same draw moves the first group twice as fast as the others, its divisor being 5
            // instead of 10.
            const double speed = random.next(5 * n) / group.divisor;
            const core::Vec2 v = core::rotatePoint({0.0, -speed}, {0.0, 0.0}, random.next(360));
            spark.v = {core::f32(v.x), core::f32(v.y)};
            spark.size = 3.0f;
            spark.fade = group.fade;
            spark.kind = group.kind;
            spark.red = red;
            spark.green = green;
            spark.blue = blue;
            spark.a = {0.0, gravity};
            spark.turn = 20;
        }
    }
}

void placementBurst(render::Effects& effects, core::Random& random, int mouseX, int mouseY) {
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open.
    const int red = random.next(255);
    const int green = random.next(255);
    const int blue = random.next(255);
    SparkBurst(effects, random, float(mouseX), float(mouseY), 10, float(red), float(green), float(blue),
               0.2f);
}

} // namespace editor

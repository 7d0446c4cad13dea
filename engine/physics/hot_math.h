// Vector lengths of the step's innermost loops, inline: the same arithmetic as core's, without a call.
#pragma once

#include <cmath>

#include "engine/core/numbers.h"
#include "engine/core/vec2.h"

namespace physics {

/// core::singleLength: the components and the result in single precision.
inline float singleLengthInline(core::Vec2 v) {
    const float x = core::f32(v.x);
    const float y = core::f32(v.y);
    return std::sqrt(x * x + y * y);
}

} // namespace physics

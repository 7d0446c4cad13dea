// The menu's pad pointer.
#include "platform/pad_pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/platform.h"

namespace platform {

namespace {

// The pointer's speed along one stick axis: nothing inside the dead zone, then growing to full speed.
double stickSpeed(int16_t value) {
    // Taken as an int because the magnitude of -32768 does not fit in 16 bits; the min below then
    // holds the share to 1.
    const int magnitude = std::abs(static_cast<int>(value));
    if (magnitude <= padPointerDeadZone) return 0;
    // Measured from the edge of the dead zone, so the speed starts at 0 without a jump: 20000
    // gives 12000 / 24767, about 0.48, or 6.8 pixels.
    const double share =
        double(std::min(magnitude, 32767) - padPointerDeadZone) / (32767 - padPointerDeadZone);
    return value < 0 ? -share * padPointerSpeed : share * padPointerSpeed;
}

} // namespace

void PadPointer::apply(RawInput& input, int width, int height) {
    // Compared with the last raw mouse position, not with the pointer, so a resting mouse does not
    // pull back a pointer the pads have moved.
    if (!started_ || input.mouseX != mouseX_ || input.mouseY != mouseY_) {
        x_ = input.mouseX;
        y_ = input.mouseY;
    }
    started_ = true;
    mouseX_ = input.mouseX;
    mouseY_ = input.mouseY;
    bool pressed = false;
    for (const PadState& pad : input.pads) {
        if (!pad.connected) continue;
        x_ += stickSpeed(pad.axes[pad::LeftX]);
        y_ += stickSpeed(pad.axes[pad::LeftY]);
        if (pad.buttons[pad::DpadLeft]) x_ -= padPointerDpadSpeed;
        if (pad.buttons[pad::DpadRight]) x_ += padPointerDpadSpeed;
        if (pad.buttons[pad::DpadUp]) y_ -= padPointerDpadSpeed;
        if (pad.buttons[pad::DpadDown]) y_ += padPointerDpadSpeed;
        pressed = pressed || pad.buttons[pad::A];
    }
    // The inner max keeps the upper bound from dropping below 0 on a zero-sized screen, which
    // std::clamp does not allow.
    x_ = std::clamp(x_, 0.0, std::max(0, width - 1) * 1.0);
    y_ = std::clamp(y_, 0.0, std::max(0, height - 1) * 1.0);
    // Only the sample gets the rounded value; x_ and y_ keep their fractions, so slow pushes add
    // up over several samples.
    input.mouseX = static_cast<int>(std::lround(x_));
    input.mouseY = static_cast<int>(std::lround(y_));
    if (pressed) input.buttons[MouseLeft] = true;
}

} // namespace platform

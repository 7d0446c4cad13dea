// The menu's pointer on a pad: either pad's left stick or d-pad moves the mouse pointer and its A button
// presses the left mouse button, so the menu can be used from a sofa. The mouse still moves it too.
#pragma once

namespace platform {

struct RawInput;

/// Pixels a frame the pointer moves with a stick pushed all the way, and with the d-pad.
inline constexpr double padPointerSpeed = 14.0;
inline constexpr double padPointerDpadSpeed = 6.0;
/// How far a stick must be pushed before the pointer moves (about a quarter of its range).
inline constexpr int padPointerDeadZone = 8000;

/// Keeps the pointer between samples and applies the pads to each sample's mouse.
class PadPointer {
  public:
    /// Moves the pointer by the pads of `input` (or to the mouse, where the mouse moved), kept inside a
    /// width × height screen, and writes it into the sample; A on either pad holds the left button.
    void apply(RawInput& input, int width, int height);
    /// Forgets the pointer: the next sample starts it at the mouse.
    void reset() { started_ = false; }

  private:
    bool started_ = false;
    int mouseX_ = 0, mouseY_ = 0; // the mouse as last sampled, to tell when it moves
    double x_ = 0, y_ = 0;        // the pointer
};

} // namespace platform

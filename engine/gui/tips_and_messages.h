// The two kinds of floating text: tips pulsing in the middle of the screen and the message log.
#pragma once

#include <string>

#include "engine/gui/gui.h"
#include "platform/platform.h"

namespace gui {

/// The lowest screen line a message is drawn on; older ones sit 18 pixels higher each.
inline constexpr int messageBaseline = 900;
inline constexpr int messageLineHeight = 18;
/// Messages at or above this y are no longer drawn (25 lines stay visible).
inline constexpr int messageTopLimit = 432;

/// Appends a tip; it jumps to its place when first drawn.
void addTip(Gui& gui, const std::string& text, int life, int red, int green, int blue);

/// Appends a message to the log.
void addMessage(Gui& gui, const std::string& text, int life, int red, int green, int blue);

/// One frame of the tips: each loses a frame of life, its channels follow the life down, dead ones go;
/// then the pulse swings one step between -25 and 25.
void tipsAgeing(Gui& gui);

/// One frame of the messages: as the tips, without the pulse.
void messagesAgeing(Gui& gui);

/// Draws the tips centred one under another, gliding a pixel a frame towards their places, in the
/// pulsing colour; leaves the drawing mode transparent.
void drawTips(Gui& gui, platform::Platform& platform);

/// Draws the message log at the lower left, newest lowest, in the current drawing mode.
void drawMessages(const Gui& gui, platform::Platform& platform);

} // namespace gui

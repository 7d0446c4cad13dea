// The debug overlay that lists the level script's variables, pending events and triggers.
#pragma once

#include "engine/script/model.h"
#include "platform/platform.h"

namespace render {

/// Draws the overlay with its top-left at (x0, y0), in the default drawing mode on black.
void drawTriggerOverlay(platform::Platform& platform, const script::Script& script, int x0, int y0);

} // namespace render

// Window animations: snapshots of a window that turn, shrink, grow or shake for a few frames.
#pragma once

#include <string>

#include "engine/gui/gui.h"
#include "engine/render/images.h"
#include "platform/platform.h"

namespace gui {

/// Snapshots the window's part of the screen and starts the named animation; none when animations are
/// off, the name is empty, too many are running or no snapshot slot is free.
WindowAnimation* startAnimation(Gui& gui, platform::Platform& platform, const render::Images& images,
                                Window& window, const std::string& name);

/// Moves every animation one frame on; finished ones give their window back and free their snapshot.
void animateWindows(Gui& gui, platform::Platform& platform, const render::Images& images);

/// Draws every animation's snapshot zoomed, turned and faded as it stands.
void drawAnimations(const Gui& gui, platform::Platform& platform);

/// Cuts the animations' links to a window that is being removed; they play on without it.
void forgetWindow(Gui& gui, const Window& window);

} // namespace gui

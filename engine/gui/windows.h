// The in-screen windows: creating and closing them, the error and info windows, and the per-frame update
// that reads the mouse, activates, drags, resizes, collapses and maximises them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/gui.h"
#include "engine/render/images.h"
#include "platform/platform.h"

namespace gui {

/// Appends a window with the next window id, all title buttons present and nothing active; returns the id.
int32_t createWindow(Gui& gui, int x, int y, int w, int h, const std::string& title, int param);

/// The first window with that title, or none.
Window* findWindow(Gui& gui, std::string_view title);

/// The window with that id, or none.
Window* windowById(Gui& gui, int32_t id);

/// Removes a window, playing the close animation from a snapshot of it; it stops being active.
void closeWindow(Gui& gui, platform::Platform& platform, const render::Images& images, Window& window);

/// Opens the active, centred error window with the text in red and an "ok" button that closes it.
Window& errorWindow(Gui& gui, const render::Images& images, const std::string& title,
                    const std::string& text);

/// Opens a window without title buttons at the right edge, below the previous info window, with one
/// empty text line.
Window& infoWindow(Gui& gui, const render::Images& images, const std::string& title);

/// Empties the window list at once (no animations); there is no active window afterwards.
void removeAllWindows(Gui& gui);

/// Replaces the first text line of the most recently created window, if it has one.
void setWindowText(Gui& gui, const std::string& text);

/// Advances the mouse state, double-press timer, mouse delta and wheel from the latest input sample.
void updateMouseState(Gui& gui, const platform::Platform& platform);

/// The per-frame window step: mouse state, activation, the active window's title bar, drag, resize and
/// widgets, then minimum sizes and title-button states of all windows, then the animations.
void windowsUpdate(Gui& gui, platform::Platform& platform, const render::Images& images);

} // namespace gui

// The five widget kinds of a window: adding them, their mouse input, and drawing them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/gui.h"
#include "platform/platform.h"

namespace gui {

/// Adds a button to the first free slot; returns its id, or the current counter when the table is full.
int32_t addButton(Gui& gui, Window& window, int x, int y, int w, int h, const std::string& caption);

/// Adds an image widget (image -1: the "no image" picture); returns its id, or the counter when full.
int32_t addImage(Gui& gui, Window& window, int x, int y, int w, int h, int image);

/// Adds a white text line; returns its id, or the counter when the table is full.
int32_t addText(Gui& gui, Window& window, int x, int y, const std::string& text);

/// Adds a trackbar at a value 0..100; returns its id, or the counter when the table is full.
int32_t addTrackbar(Gui& gui, Window& window, int x, int y, int w, int h, float value);

/// Adds an empty scroll area; returns it, or none when the table is full.
ScrollArea* addScrollArea(Gui& gui, Window& window, int x, int y, int w, int h);

/// Appends a white item; an area that already holds the most items ignores it.
void addItem(ScrollArea& area, const std::string& text);

/// Empties every item of the area.
void clearItems(ScrollArea& area);

/// The view offset of a scroll area in pixels (how far its rows are moved up).
int scrollOffset(const ScrollArea& area);

/// The widget state for the mouse at (mx, my) against the box (x1, y1)-(x2, y2), edges excluded.
int16_t widgetState(const Gui& gui, int mx, int my, int x1, int y1, int x2, int y2);

/// Refreshes the states, values and selections of the active window's widgets from the mouse.
void widgetInput(Gui& gui, platform::Platform& platform, Window& window);

/// Draws the window's buttons, images, trackbars, texts and scroll areas, each only where it fits.
void drawWidgets(const Gui& gui, platform::Platform& platform, const Window& window);

} // namespace gui

// The editor's own state beside the engine: flags, the current tool, the pointer, the panel and labels.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/records.h"

namespace editor {

using core::Vec2;

/// The window border every hover test widens a window by.
inline constexpr int windowBorder = 6;

/// How far the zoom may go: never to 1 (the world-mouse conversion divides by 1 - z) and not so far
/// in that a single pixel spans more than a few world units.
inline constexpr double maxZoom = 0.95;
inline constexpr double minZoom = -4.0;

/// Frames a status message takes to fade from red to black before it disappears.
inline constexpr int statusFrames = 255;

/// What the status line says when a placement does not fit the world's tables.
inline constexpr const char* noRoomText = "tables full: nothing placed.";

/// A button of the file panel in the lower left corner, in screen pixels.
struct PanelButton {
    int16_t x = 0, y = 0, w = 0, h = 0;
    std::string text; // empty for the background plate
    int16_t hover = 0;
    int16_t state = 0; // 0 idle, 1 pressed, 2 clicked (released inside, for one frame)
    int16_t enabled = 1;
};

/// A text drawn on the screen in its own colour; the first one is the status line.
struct ScreenLabel {
    int16_t x = 0, y = 0;
    std::string text;
    int16_t r = 0, g = 0, b = 0;
};

/// A mouse position in screen pixels.
struct ScreenPoint {
    int x = 0, y = 0;
};

/// A property window and the one object it edits (only the reference of its kind is set).
struct PropertyWindow {
    int32_t window = 0; // id of the in-screen window
    physics::Entity* entity = nullptr;
    physics::HalfSpace* halfSpace = nullptr;
    physics::WaterSpace* waterSpace = nullptr;
    physics::Region* region = nullptr;
    std::string kind; // "entity", "halfspace", "waterspace" or "region"
    // The trackbar values last written into the object (or read from it at opening): a field is only
    // written when its bar has moved, so an untouched window never changes what it shows.
    std::array<float, 4> applied{};
};

/// Everything the editor keeps between frames that is not part of the engine.
struct EditorState {
    bool paused = true;    // the simulation stands still
    bool saving = false;   // a save runs on the save thread; the simulation stands still as well
    bool showWorld = true; // images; false shows the wire frame of constraints only
    std::string tool;      // the current tool's name; "locked" while a save runs
    std::string savedTool; // the tool to give back when the save ends
    std::string levelDir = "levels\\";
    std::string levelFile = "levels\\new.lvl";
    int circlePoints = 16;

    // The pointer, recomputed every frame.
    int16_t clickState = 0; // left button: 0 up, 1 pressed now, 2 held, 3 released now
    bool overPanel = false;
    Vec2 worldMouse;
    Vec2 prevWorldMouse;
    Vec2 mouseDelta;
    physics::Particle* pickA =
        nullptr; // nearest particle, frozen while a button is held; none in an empty world
    physics::Particle* pickB = nullptr; // nearest particle while the left button is held
    Vec2 dragStart;                     // (0, 0): no two-point drag in progress
    Vec2 dragVector;
    bool turningWall = false; // a half-space or water space made by this press is being turned

    std::list<PropertyWindow> propertyWindows;
    std::vector<PanelButton> panel;
    std::vector<ScreenLabel> labels;
    std::array<ScreenPoint, 8> trail{}; // the mouse of this frame and the seven before it, newest first
    ScreenPoint mouse;                  // the mouse of the latest input sample
    ScreenPoint mouseMotion;            // how far it moved since the sample before
};

/// Puts a message on the status line in red; it fades to black and is gone after statusFrames frames.
inline void showStatus(EditorState& state, const std::string& text) {
    if (state.labels.empty()) return;
    ScreenLabel& status = state.labels.front();
    status.text = text;
    status.r = 255;
    status.g = 0;
    status.b = 0;
}

/// Whether a world point is the "unset" (0, 0) of the drag start and the previous world mouse.
inline bool isUnset(Vec2 v) {
    return v.x == 0 && v.y == 0;
}

} // namespace editor

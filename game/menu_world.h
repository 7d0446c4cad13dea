// The main menu: a small physical world of floating labelled bodies that the mouse drags and clicks.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/vec2.h"
#include "engine/engine.h"
#include "engine/physics/records.h"

namespace game {

/// What the menu keeps between frames and between visits.
struct MenuState {
    std::string state;                      // "start" ends the menu loop; "" while it runs
    std::string currentFolder = "levels\\"; // the folder the level window lists; kept for the whole run
    physics::Particle* dragged = nullptr;   // the particle the right mouse button pulls
    core::Vec2 mouseWorld;                  // the mouse in world coordinates; the blink buff and the
                                            // trail follow this point, so it must never move in memory
    bool windowWasActive = false;           // a window was active at the previous menu step
};

/// Clears the world and the windows and builds the menu room: the "start", "settings" and "quit" bodies
/// floating without gravity, walls on the screen edges, a few loose bodies and the mouse decoration.
void buildMenuWorld(Engine& engine, MenuState& menu);

/// The menu's logic for one frame: mouse position, right-button drag, clicks on the labelled bodies while
/// no window is active, the level and controls windows, and Escape to quit. Ends the program on "quit"
/// (and, in a window, on a close request while a key is being captured).
void menuStep(Engine& engine, MenuState& menu, std::string_view keysFile, bool windowed);

} // namespace game

// Property windows: small windows that show and change an object's friction, elasticity, gravity, mass,
// colour and pull, and delete it.
#pragma once

#include "editor/editor_state.h"
#include "engine/engine.h"

namespace editor {

/// The thirteen colours a property window offers, in their row order.
inline constexpr std::array<const char*, 13> propertyColours = {
    "red",       "orange", "yellow", "grass", "green", "bluegrass", "sky",
    "lightblue", "blue",   "black",  "gray",  "white", "mudd"};

/// With the Edit tool and a fresh press on the world: windows for every body whose box holds the mouse,
/// else the first half-space under it, else every region holding it, and then (no body, no half-space)
/// the first water space under it.
void openPropertyWindows(Engine& engine, EditorState& state);

/// Opens an entity window at screen point (x, y): friction, elasticity, gravity, mass (movable bodies),
/// colours (walls and quads) and "delete".
void openEntityWindow(Engine& engine, EditorState& state, physics::Entity& entity, int x, int y);
/// Opens a half-space window at screen point (x, y): colours and "delete".
void openHalfSpaceWindow(Engine& engine, EditorState& state, physics::HalfSpace& wall, int x, int y);
/// Opens a water-space window at screen point (x, y): friction, pull, colours and "delete".
void openWaterSpaceWindow(Engine& engine, EditorState& state, physics::WaterSpace& water, int x, int y);
/// Opens a region window at screen point (x, y): colours and "delete".
void openRegionWindow(Engine& engine, EditorState& state, physics::Region& region, int x, int y);

/// Writes moved trackbars into their objects, rewrites the labels, applies colour and "delete" clicks and
/// closes windows whose close state is 4. While a save runs nothing is written and "delete" is refused.
/// `host` is what a deletion reloads the world through.
void applyPropertyWindows(Engine& engine, EditorState& state, level::LevelHost& host);

/// Closes every property window: after a load or a rebuild none of their objects exist any more.
void closeAllPropertyWindows(Engine& engine, EditorState& state);

/// The text a "delete", load or second save gets while a save runs.
inline constexpr const char* busySavingText = "wait, still saving...";

} // namespace editor

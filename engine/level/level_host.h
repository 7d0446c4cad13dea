// What the level reader needs from the program around it, handed in rather than included.
#pragma once

#include <cstdint>
#include <string>

namespace level {

/// Services of the program that the level reader calls; the game and the editor each implement it.
class LevelHost {
  public:
    virtual ~LevelHost() = default;
    /// Called when a level load has cleared the world, the level objects and the script: the program
    /// empties its own per-level lists (buffs, trails, tips) and clears the players' disabled flags.
    virtual void levelCleared() = 0;
    /// A modal message box (the reader's "particleid N not found.").
    virtual void messageBox(const std::string& title, const std::string& text) = 0;
    /// A message in the in-screen log, in the colour given.
    virtual void addMessage(const std::string& text, uint8_t r, uint8_t g, uint8_t b) = 0;
    /// The camera line of a level: position and zoom.
    virtual void setCamera(int32_t x, int32_t y, float zoom) = 0;
    /// The camera as the writer saves it.
    virtual void camera(double& x, double& y, double& zoom) const = 0;
};

} // namespace level

// What the campaign's bots are made of: the keys they hold for each player, and small steering rules
// (roll to a point, jump when stuck, find a body or a region) built on what the world shows each frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"

namespace bots {

/// The actions a bot can hold for a player; each maps to the player's bound key.
enum class Action { Left, Right, Jump, Slide, Grab, Shock };

/// The keys of one frame: a bot holds and lets go of actions; what it holds stays held until let go.
class Controls {
  public:
    Controls(const Engine& engine, platform::RawInput& keys) : engine_(engine), keys_(keys) {}
    /// Holds an action of player 0 or 1 down, or lets it go.
    void hold(int player, Action action, bool down = true);
    void letGo(int player, Action action) { hold(player, action, false); }
    /// Lets every action of a player go.
    void letGoAll(int player);
    bool held(int player, Action action) const;

  private:
    int code(int player, Action action) const;
    const Engine& engine_;
    platform::RawInput& keys_;
};

/// The body of player 0 or 1.
const physics::Entity& body(const Engine& engine, int player);
/// The centre of player 0 or 1.
core::Vec2 centre(const Engine& engine, int player);
/// The entity with the given id, or nullptr.
const physics::Entity* entityById(const Engine& engine, int32_t id);
/// The first entity of the given type, or nullptr.
const physics::Entity* entityOfType(const Engine& engine, const std::string& type);
/// The region with the given id, or nullptr.
const physics::Region* regionById(const Engine& engine, int32_t id);
/// Whether a point lies inside a region (left and top edges in, right and bottom out, as triggers test).
bool inside(const physics::Region& region, core::Vec2 point);
/// Whether both players' centres lie inside the region.
bool bothInside(const Engine& engine, const physics::Region& region);

/// Steers one player along the x axis: rolls toward a target and jumps when it has made no headway for a
/// while. One per player, kept across frames.
class Roller {
  public:
    explicit Roller(int player) : player_(player) {}
    /// Rolls toward x; true (and nothing held) once within `tolerance` of it.
    bool rollTo(const Engine& engine, Controls& controls, double x, double tolerance = 15);
    /// Holds the jump key for a few frames from now (it is let go before the next jump can start).
    void jump() { jumpFrames_ = 6; }
    /// Frames without headway before the roller jumps on its own (0: never).
    int stuckLimit = 25;

  private:
    int player_;
    double lastX_ = 0;
    int stuck_ = 0, jumpFrames_ = 0, rest_ = 0;
};

/// A bot plays one level: every frame it sees the engine and sets the keys.
class Bot {
  public:
    virtual ~Bot() = default;
    /// Sets this frame's keys; `frame` counts play frames from 0.
    virtual void act(const Engine& engine, int frame, Controls& controls) = 0;
};

} // namespace bots

// The bots' controls and steering rules.
#include "tools/level_bots/pilot.h"

#include <cmath>

namespace bots {

namespace {

// The binding names of each action, for player 1 and player 2.
constexpr std::array<std::array<const char*, 6>, 2> actionNames = {
    {{"left", "right", "jump", "slide", "grab", "shock"},
     {"left2", "right2", "jump2", "slide2", "grab2", "shock2"}}};

} // namespace

int Controls::code(int player, Action action) const {
    // The enumerator is the column index, so Action and the name table must keep the same order;
    // the mask keeps the row at 0 or 1.
    const int code = engine_.bindings.code(actionNames[player & 1][static_cast<size_t>(action)]);
    // 0 stands for no usable key, which also keeps the callers from indexing outside the key
    // array.
    return code > 0 && code < platform::key::Count ? code : 0;
}

void Controls::hold(int player, Action action, bool down) {
    // An action without a usable key is skipped silently.
    if (const int c = code(player, action)) keys_.keys[static_cast<size_t>(c)] = down;
}

void Controls::letGoAll(int player) {
    for (Action a : {Action::Left, Action::Right, Action::Jump, Action::Slide, Action::Grab, Action::Shock})
        letGo(player, a);
}

bool Controls::held(int player, Action action) const {
    const int c = code(player, action);
    return c && keys_.keys[static_cast<size_t>(c)];
}

const physics::Entity& body(const Engine& engine, int player) {
    return engine.world.entities[engine.players[player & 1].entity];
}

core::Vec2 centre(const Engine& engine, int player) {
    return body(engine, player).centre;
}

const physics::Entity* entityById(const Engine& engine, int32_t id) {
    // Entities sit in slots 1 to entityCount inclusive; slot 0 is not searched.
    for (int32_t i = 1; i <= engine.world.entityCount; ++i)
        if (engine.world.entities[i].id == id) return &engine.world.entities[i];
    return nullptr;
}

const physics::Entity* entityOfType(const Engine& engine, const std::string& type) {
    // When several entities share the type, the lowest slot wins.
    for (int32_t i = 1; i <= engine.world.entityCount; ++i)
        if (engine.world.entities[i].type == type) return &engine.world.entities[i];
    return nullptr;
}

const physics::Region* regionById(const Engine& engine, int32_t id) {
    for (const physics::Region& region : engine.world.regions)
        if (region.id == id) return &region;
    return nullptr;
}

bool inside(const physics::Region& region, core::Vec2 point) {
    // With half-open edges, a point on the border between two adjoining regions belongs to just
    // one of them.
    return region.minx <= point.x && point.x < region.maxx && region.miny <= point.y && point.y < region.maxy;
}

bool bothInside(const Engine& engine, const physics::Region& region) {
    return inside(region, centre(engine, 0)) && inside(region, centre(engine, 1));
}

bool Roller::rollTo(const Engine& engine, Controls& controls, double x, double tolerance) {
    const double at = centre(engine, player_).x;
    const bool arrived = std::abs(at - x) <= tolerance;
    // Both directions are set on each call, so overshooting the target releases one key as it
    // presses the other, and arriving releases both.
    controls.hold(player_, Action::Right, !arrived && at < x);
    controls.hold(player_, Action::Left, !arrived && at > x);
    // No headway for a while: jump. The jump key is held a few frames and then let go for a few, so that
    // the next press counts as a new jump.
    stuck_ = arrived || std::abs(at - lastX_) > 0.5 ? 0 : stuck_ + 1;
    // Stored after the comparison, so headway means more than 0.5 units since the previous call.
    lastX_ = at;
    // With a limit of 25, the 25th call in a row without headway jumps, unless a press or its
    // pause is still running.
    if (stuckLimit > 0 && stuck_ >= stuckLimit && jumpFrames_ == 0 && rest_ == 0) {
        jump();
        stuck_ = 0;
    }
    // A jump holds the key for six calls, this one included, then releases it for six, so an
    // automatic jump can come on the 13th call at the earliest. The pause does not hold back a
    // direct jump(), so callers space those themselves.
    if (jumpFrames_ > 0) {
        controls.hold(player_, Action::Jump);
        if (--jumpFrames_ == 0) rest_ = 6;
    } else {
        // The jump key belongs to this method: a press set elsewhere is undone here unless a jump
        // is running.
        controls.letGo(player_, Action::Jump);
        if (rest_ > 0) --rest_;
    }
    return arrived;
}

} // namespace bots

// The shipped first level is playable: a scripted pair of players grab a crate, shock a box, swim across
// the pond and both reach the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/players/abilities.h"
#include "tests/support/game_run.h"
#include "tests/support/player_scene.h"

namespace {

namespace key = platform::key;

// What each player has done so far.
struct Deeds {
    bool grabbedCrate = false, shockedBox = false, swam = false, reachedGoal = false;
};

bool isCrate(const physics::Entity* entity) {
    return entity && (entity->type == "box" || entity->type == "box2");
}

// Whether the body touched a crate in the last step.
bool touchesCrate(const physics::World& world, const physics::Entity& body) {
    for (int32_t i = 1; i <= world.contactCount; ++i) {
        const physics::Contact& c = world.contacts[i];
        if (c.kind != physics::ContactKind::BodyContact || !c.e1 || !c.particle) continue;
        if ((players::belongsTo(c.e1, body) && isCrate(c.particle->parent)) ||
            (players::belongsTo(c.particle, body) && isCrate(c.e1->parent)))
            return true;
    }
    return false;
}

TEST(FirstLevel, BothPlayersGrabACrateShockABoxSwimAndReachTheGoal) {
    testing_support::ScratchFolder folder;
    testing_support::copyShippedFiles(folder);
    testing_support::LevelRun run;
    ASSERT_TRUE(run.load("levels\\new.lvl"));
    physics::World& world = run.engine.world;
    const physics::Region& goal = world.regions.front();

    // Each player is steered by a small rule: roll right; when no headway was made for a while, jump.
    // Early on, both grab the crates they meet and shock them, then let go.
    struct Keys {
        int right, jump, grab, shock;
    };
    const Keys keys[2] = {{key::Right, key::Up, key::RightShift, key::RightControl},
                          {key::D, key::W, key::E, key::Q}};
    std::array<Deeds, 2> deeds;
    std::array<double, 2> lastX{};
    std::array<int, 2> stuckFrames{}, shockFrames{};
    for (int frame = 0; frame < 4000 && !(deeds[0].reachedGoal && deeds[1].reachedGoal); ++frame) {
        platform::ScriptedFrame& input = run.machine.script(run.machine.sampledFrames());
        auto set = [&](int code, bool down) {
            if (down && !run.machine.keyHeld(code)) input.down(code);
            if (!down && run.machine.keyHeld(code)) input.up(code);
        };
        for (int p = 0; p < 2; ++p) {
            const physics::Entity& body = run.body(p);
            Deeds& d = deeds[p];
            if (d.reachedGoal) {
                for (int code : {keys[p].right, keys[p].jump, keys[p].grab, keys[p].shock}) set(code, false);
                continue;
            }
            set(keys[p].right, true);
            set(keys[p].grab, frame >= 60 && frame < 100);
            // A few frames of shock the first times it touches a crate after letting go.
            const bool shocking = frame >= 100 && shockFrames[p] < 5 && touchesCrate(world, body);
            if (shocking) {
                d.shockedBox = true;
                ++shockFrames[p];
            }
            set(keys[p].shock, shocking);
            stuckFrames[p] = body.centre.x > lastX[p] + 0.5 ? 0 : stuckFrames[p] + 1;
            lastX[p] = std::max(lastX[p], body.centre.x);
            set(keys[p].jump, stuckFrames[p] >= 30 && stuckFrames[p] % 30 == 0);
        }
        run.frame();
        for (int p = 0; p < 2; ++p) {
            const physics::Entity& body = run.body(p);
            Deeds& d = deeds[p];
            const physics::Constraint& link = *run.engine.players[p].grabLink;
            if (link.e != 0 && isCrate(link.p2->parent)) d.grabbedCrate = true;
            for (const physics::WaterContact& contact : world.waterContacts)
                if (players::belongsTo(contact.particle, body) && body.centre.x > 1400) d.swam = true;
            const core::Vec2 c = body.centre;
            if (goal.minx <= c.x && c.x < goal.maxx && goal.miny <= c.y && c.y < goal.maxy)
                d.reachedGoal = true;
        }
    }
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("player " + std::to_string(p + 1));
        EXPECT_TRUE(deeds[p].grabbedCrate);
        EXPECT_TRUE(deeds[p].shockedBox);
        EXPECT_TRUE(deeds[p].swam);
        EXPECT_TRUE(deeds[p].reachedGoal);
    }
}

} // namespace

// The actions: substitution before each one, the runner's slots and stops, and what each action does to
// variables, bodies, buffs, weather, abilities, windows, texts and levels.
#include "engine/script/actions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/effects.h"
#include "engine/script/events.h"
#include "tests/script/script_fixture.h"

namespace {

using core::Vec2;
using testing_support::ScriptTest;

// Runs script actions straight through RunActions and then reads the engine to see what they
// changed. The helper builds a trigger from a list of action strings, so the events and conditions
// that would gate it in play have no part here. Effects are read from the shared engine:
// variables, particle positions, buffs, windows, tips and messages. Level actions instead reach
// the progression object, which records their names. The return value tells whether the remaining
// slots may still run, and bad arguments are mixed in with good ones to show that they leave state
// alone.
class ActionsTest : public ScriptTest {
  protected:
    /// Runs the actions of a new trigger once, as when it fires.
    script::ActionResult run(std::vector<std::string> actions) {
        // deletethistrigger empties engine.script.triggers during the call, so t must not be read
        // once RunActions has returned.
        script::Trigger& t = trigger({}, {}, std::move(actions));
        return script::RunActions(engine, progression, t);
    }
};

// Each slot reads what the slot before it wrote: a becomes a1, then a12, then a125. Substituting
// all slots up front would give a5 instead. The upper-case SETVAR shows that action names ignore
// case.
TEST_F(ActionsTest, SlotsRunInOrderWithArgumentsSubstitutedFirst) {
    script::NewVar(engine.script, "v", "a");
    script::Trigger& t = trigger({}, {}, {});
    t.actions[1] = "setvar(v,var[v]1)";
    t.actions[2] = "SETVAR(v,var[v]2)";
    t.actions[5] = "setvar(v,var[v]5)"; // slots 3 and 4 are empty and do nothing
    EXPECT_EQ(script::RunActions(engine, progression, t), script::ActionResult::Continue);
    EXPECT_EQ(var("v"), "a125");
    // An unknown action name leaves a message, so an empty list shows that neither the empty slots
    // nor SETVAR was taken for one.
    EXPECT_TRUE(messages().empty());
}

TEST_F(ActionsTest, DeleteThisTriggerStopsBeforeTheNextSlot) {
    EXPECT_EQ(run({"deletethistrigger()", "setvar(a,1)"}), script::ActionResult::Stop);
    EXPECT_TRUE(engine.script.triggers.empty());
    script::NewVar(engine.script, "a", "0");
    EXPECT_EQ(var("a"), "0");
}

// A second newvar with the same name adds another entry but leaves the first in front: n reads 5 -
// 7 = -2, and the 9 stays behind it. That makes three variables, two named n and one s; setvar on
// the missing name creates none. Timers may share an id as well, so both with id 3 remain after 4
// is deleted, and resetting the absent 99 adds nothing.
TEST_F(ActionsTest, VariablesAndTimers) {
    run({"newvar(n,5)", "newvar(n,9)", "incvar(n,-7)", "newvar(s,x)", "setvar(s,y)", "setvar(nobody,1)",
         "createtimer(3)", "createtimer(3)", "createtimer(4)", "deletetimer(4)", "resettimer(99)"});
    EXPECT_EQ(var("n"), "-2");
    EXPECT_EQ(var("s"), "y");
    EXPECT_EQ(engine.script.variables.size(), 3u);
    ASSERT_EQ(engine.script.timers.size(), 2u);
    EXPECT_EQ(engine.script.timers.front().id, 3);
}

// The reach is 30 and excludes its own edge: 29.9 is pushed, exactly 30 is not. Mass 0 marks a
// particle as immovable even when it is well within reach.
TEST_F(ActionsTest, ExplodePushesMovableParticlesWithinReachAndSparesTheRest) {
    physics::Entity* bomb = body({0, 0});
    // One-particle bodies at distances 10, 29.9, 30 and 40, and one of mass 0 at 10.
    const struct {
        Vec2 at;
        float m;
        bool pushed;
    } cases[] = {{{10, 0}, 1, true},
                 {{0, 29.9}, 1, true},
                 {{-30, 0}, 1, false},
                 {{40, 0}, 1, false},
                 {{0, -10}, 0, false}};
    std::vector<physics::Particle*> particles;
    for (const auto& c : cases)
        particles.push_back(testing_support::makeLoneParticle(engine.world, c.at.x, c.at.y, c.m));
    // The positions are copied before the run because the particles are changed in place.
    const std::vector<Vec2> bombBefore = {bomb->particles[0]->p, bomb->particles[1]->p};
    run({"explode(" + std::to_string(bomb->id) + ",20)"});
    for (size_t k = 0; k < particles.size(); ++k) {
        const Vec2 moved = particles[k]->p - cases[k].at;
        if (cases[k].pushed) {
            // Pushed straight away from the centre by s * d / r / sqrt(r), r the rounded distance.
            const double distance = core::length(cases[k].at);
            // Two roundings are applied, first to the squared distance and then to its root. For
            // 29.9 the square 894.01 becomes 894, whose root 29.8999 becomes 30, so the push is 20
            // * 29.9 / 30 / sqrt(30), about 3.64. At distance 10 nothing is lost to rounding and
            // the push is 20 / sqrt(10), about 6.32.
            const double r = std::round(std::sqrt(std::round(distance * distance)));
            EXPECT_NEAR(core::length(moved), 20 * distance / r / std::sqrt(r), 1e-9) << k;
            // The length alone would also accept a pull towards the centre; the positive dot
            // product rules that out.
            EXPECT_GT(core::dot(moved, cases[k].at), 0) << k;
        } else {
            EXPECT_EQ(moved, (Vec2{0, 0})) << k;
        }
    }
    EXPECT_EQ(bomb->particles[0]->p, bombBefore[0]); // the exploding body itself is spared
    EXPECT_EQ(bomb->particles[1]->p, bombBefore[1]);
    EXPECT_EQ(engine.effects.shake, 5);
    EXPECT_GE(engine.effects.debrisCount, 1); // a burst of rocks
    int fires = 0;
    for (const render::Buff& b : engine.effects.buffs) fires += b.name == "fire";
    // Two particles were hit, one rock flew and one body exploded, which gives 4. The immovable
    // particle and the two beyond reach catch no fire.
    EXPECT_EQ(fires, 1 + 2 + 1); // each hit body, each rock (20 / 20 = 1), the exploding body
}

// At (0.3, 0.2) the squared distance is 0.13, which rounds to 0, so dividing by the rounded
// distance would give an infinite or undefined position. Such a particle has to stay where it is.
// An id that names no body and an empty id are run as well and must move nothing.
TEST_F(ActionsTest, ExplodeLeavesAParticleAtTheCentreFinite) {
    physics::Entity* bomb = body({0, 0});
    physics::Particle* atCentre = testing_support::makeLoneParticle(engine.world, 0.3, 0.2);
    run({"explode(" + std::to_string(bomb->id) + ",20)", "explode(999,20)", "explode(,20)"});
    EXPECT_TRUE(std::isfinite(atCentre->p.x) && std::isfinite(atCentre->p.y));
    EXPECT_EQ(atCentre->p, (Vec2{0.3, 0.2}));
}

// Velocity is the present position minus the previous one. For (3, -4) the length is 5 and the
// direction (0.6, -0.8), so a boost of 10 moves the particle by (6, -8). A resting body has no
// direction and stays put. The checks allow for a single push, so the inf and nan strengths must
// add nothing.
TEST_F(ActionsTest, BoostPushesAlongEachParticlesVelocity) {
    physics::Entity* resting = body({0, 0});
    physics::Entity* moving = body({100, 0}, {97, 4}); // velocity (3, -4)
    const Vec2 restingBefore = resting->particles[0]->p, movingBefore = moving->particles[0]->p;
    run({"boost(" + std::to_string(resting->id) + ",10)", "boost(" + std::to_string(moving->id) + ",10)",
         "boost(" + std::to_string(moving->id) + ",inf)", "boost(" + std::to_string(moving->id) + ",nan)",
         "boost(4242,10)"});
    EXPECT_EQ(resting->particles[0]->p, restingBefore);
    EXPECT_NEAR(moving->particles[0]->p.x, movingBefore.x + 6, 1e-12);
    EXPECT_NEAR(moving->particles[0]->p.y, movingBefore.y - 8, 1e-12);
}

// The rows share one engine and depend on their order: each expects the state left by the rows
// before it. After disableshock(1) both flags are 1, and the refused disableshock(-1) must keep
// them so.
TEST_F(ActionsTest, AbilitiesTakeOnlyOneOrZero) {
    const struct {
        const char* action;
        uint8_t shock, grab;
        const char* message;
        int red;
    } cases[] = {
        {"disablegrab(2)", 0, 0, "disablegrab(1/0) -> parameter has to be 1 or 0", 255},
        {"disablegrab(1)", 0, 1, "ability grab disabled!", 0},
        {"disableshock(1)", 1, 1, "ability shock disabled!", 0},
        {"disableshock(-1)", 1, 1, "disableshock(1/0) -> parameter has to be 1 or 0", 255},
        {"disableshock(0)", 0, 1, "ability shock enabled!", 0},
        {"disablegrab(0)", 0, 0, "ability grab enabled!", 0},
    };
    for (const auto& c : cases) {
        run({c.action});
        // The flags are set for every player slot, not just for one player.
        for (const players::PlayerSlot& slot : engine.players) {
            EXPECT_EQ(slot.shockDisabled, c.shock) << c.action;
            EXPECT_EQ(slot.grabDisabled, c.grab) << c.action;
        }
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(engine.gui.messages.empty());
        EXPECT_EQ(engine.gui.messages.back().text, c.message);
        EXPECT_EQ(engine.gui.messages.back().red, c.red);
        if (c.red == 0) {
            EXPECT_EQ(engine.gui.messages.back().blue, 250);
        }
    }
}

// Both counts come to 3 by different routes. "all" takes the two bodies that came in from the left
// plus the crate, and skips the immovable box. "box" takes those same two plus the immovable one,
// and skips the crate.
TEST_F(ActionsTest, EntitysInRegionCountsAllMovableOrOneTypeOfAny) {
    physics::Region* region = physics::addRegion(engine.world, 0, 0, 100, 100);
    const std::string r = std::to_string(region->id);
    body({10, 10}, {-10, 10});
    body({20, 10}, {-20, 10});
    body({30, 30}, 0, "box");   // immovable box: not in "all", counted by type
    body({40, 40}, 1, "crate"); // another type
    body({300, 40}, 1, "box");  // outside
    // The helper runs actions only, so the event step is run by hand once the bodies are in place.
    script::GenerateEvents(engine);
    // The starting "?" tells a variable that was never written from one that received a count.
    script::NewVar(engine.script, "n", "?");
    script::NewVar(engine.script, "boxes", "?");
    run({"entitysinregion(n," + r + ",ALL)", "entitysinregion(boxes," + r + ",box)",
         "entitysinregion(nobody," + r + ",all)", "entitysinregion(n,999,box)"});
    // The later call with region 999 also names n, so a 3 here shows that an unknown region leaves
    // the variable as it was.
    EXPECT_EQ(var("n"), "3"); // the crate was already in: counted, though it did not enter
    EXPECT_EQ(var("boxes"), "3");
    EXPECT_EQ(engine.script.variables.size(), 2u);
}

// The region's centre is ((100 + 301) / 2, (200 + 400) / 2) = (200.5, 300); the odd width would
// expose integer division. Present and previous positions must shift by the same amount, because
// their difference is the velocity. Moving only the present ones would turn the jump into a huge
// speed.
TEST_F(ActionsTest, SetEntityPositionToRegionKeepsTheVelocity) {
    physics::Region* region = physics::addRegion(engine.world, 100, 200, 301, 400);
    physics::Entity* e = body({0, 0}, {-2, 1});
    run({"setentitypositiontoregion(" + std::to_string(e->id) + "," + std::to_string(region->id) + ")",
         "setentitypositiontoregion(777," + std::to_string(region->id) + ")",
         "setentitypositiontoregion(" + std::to_string(e->id) + ",777)"});
    Vec2 mean{0, 0}, oldMean{0, 0};
    for (const physics::Particle* p : e->particles) {
        mean += p->p;
        oldMean += p->oldp;
    }
    // The sums are divided by 4 because the test body has four particles.
    EXPECT_EQ(mean / 4.0, (Vec2{200.5, 300}));
    EXPECT_EQ(oldMean / 4.0, (Vec2{198.5, 301}));
}

TEST_F(ActionsTest, AddBuffFollowsTheCentreForTheSixKindsOnly) {
    physics::Entity* e = body({50, 60});
    const std::string id = std::to_string(e->id);
    run({"addbuff(" + id + ",fire,100)", "addbuff(" + id + ",water,-1)", "addbuff(" + id + ",explosion,5)",
         "addbuff(" + id + ",Fire,5)", "addbuff(888,fire,5)"});
    // Only fire and water are added: explosion is no accepted kind, Fire fails because kinds are
    // case-sensitive, and 888 names no body.
    ASSERT_EQ(engine.effects.buffs.size(), 2u);
    // The buff holds the address of the body's centre rather than a copy, so it moves with the
    // body and relies on that body staying alive.
    EXPECT_EQ(engine.effects.buffs.front().follow, &e->centre);
    EXPECT_EQ(engine.effects.buffs.front().lifetime, 100);
    EXPECT_EQ(engine.effects.buffs.back().name, "water");
}

TEST_F(ActionsTest, WeatherPortalsTipsAndMessages) {
    physics::Portal* a = physics::addPortal(engine.world, 0, 0, 10, 0);
    physics::Portal* b = physics::addPortal(engine.world, 50, 0, 60, 0);
    const std::string ia = std::to_string(a->id), ib = std::to_string(b->id);
    run({"weather(snow)", "weatherbg(1,2,3)", "connectportal(" + ia + "," + ib + ")",
         "createtip(Hello World,300,255,128,0)", "createcommandcallback(note,50,1,2,3)"});
    EXPECT_EQ(engine.weather.name, "snow");
    EXPECT_EQ(engine.weather.target.blue, 3);
    EXPECT_EQ(a->connected, b);
    EXPECT_EQ(b->connected, nullptr); // one way
    ASSERT_EQ(engine.gui.tips.size(), 1u);
    EXPECT_EQ(engine.gui.tips.front().text, "Hello World");
    EXPECT_EQ(engine.gui.tips.front().life, 300);
    EXPECT_EQ(engine.gui.tips.front().green, 128);
    // The one message is the requested note, so none of the other actions reported an error.
    ASSERT_EQ(engine.gui.messages.size(), 1u);
    EXPECT_EQ(engine.gui.messages.front().text, "note");
    EXPECT_EQ(engine.gui.messages.front().life, 50);
    // An unknown target clears the existing link instead of keeping it, while an unknown source
    // changes nothing.
    run({"connectportal(" + ia + ",9999)", "connectportal(9999," + ib + ")"});
    EXPECT_EQ(a->connected, nullptr);
}

TEST_F(ActionsTest, InfoWindowsStackAndTheLastOneTakesTheText) {
    run({"createinfowindow(first)", "createinfowindow(second)", "setwindowtext(hello)"});
    ASSERT_EQ(engine.gui.windows.size(), 2u);
    const gui::Window& first = engine.gui.windows.front();
    const gui::Window& second = engine.gui.windows.back();
    EXPECT_EQ(first.title, "first");
    EXPECT_EQ(first.y, 16);
    // Windows are stacked 102 apart: 16 + 102 = 118.
    EXPECT_EQ(second.y, 118);
    EXPECT_EQ(second.x, first.x);
    EXPECT_EQ(first.texts[0].text, "");
    EXPECT_EQ(second.texts[0].text, "hello");
}

// With loads left false all four level actions are called and the run goes on to the end. With
// loads true, restartlevel ends the run, but savemomentanlevel before it does not, since saving
// loads nothing.
TEST_F(ActionsTest, LevelActionsStopOnlyWhenALevelWasLoaded) {
    EXPECT_EQ(run({"loadworld(a_2.lvl)", "startnextworld()", "restartlevel()", "savemomentanlevel()"}),
              script::ActionResult::Continue);
    EXPECT_EQ(progression.calls, (std::vector<std::string>{"loadworld(a_2.lvl)", "startnextworld",
                                                           "restartlevel", "savemomentanlevel"}));
    progression.calls.clear();
    progression.loads = true;
    EXPECT_EQ(run({"savemomentanlevel()", "restartlevel()", "setvar(x,1)"}), script::ActionResult::Stop);
    EXPECT_EQ(progression.calls, (std::vector<std::string>{"savemomentanlevel", "restartlevel"}));
}

} // namespace

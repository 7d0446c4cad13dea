// The pass that keeps parsed slots and looks entities up in a table gives the same worlds and scripts as
// the plain walk that parses, lower-cases and scans everything afresh, on random scripts over random worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/random.h"
#include "engine/physics/step.h"
#include "engine/script/events.h"
#include "engine/script/trigger_pass.h"
#include "platform/headless/headless_platform.h"
#include "tests/script/script_fixture.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/world_hash.h"

namespace {

// One random command of a kind, drawn from words that name real things of the scene and a few that do not.
class ScriptWriter {
  public:
    // Equal seeds give equal texts as long as the calls come in the same order, which is how two
    // engines receive the same script.
    explicit ScriptWriter(uint64_t seed) { random_.seed(seed); }

    std::string event() {
        switch (pick(6)) {
        case 0:
            return "leveltime(" + number(30) + ")";
        case 1:
            return "timer(" + number(3) + "," + number(20) + ")";
        case 2:
            return mixedCase("entityentersregion") + "(" + who() + "," + number(4) + ")";
        case 3:
            return "entityleavesregion(" + who() + "," + number(4) + ")";
        case 4:
            return pick(2) ? "keyboardreleased()" : "LevelStart()";
        default:
            return "timer(1," + number(5) + ")";
        }
    }

    std::string condition() {
        switch (pick(8)) {
        case 0:
            return "varvalue(v" + number(3) + "," + number(4) + ")";
        case 1:
            return "collision(" + number(12) + "," + number(12) + ")";
        case 2:
            return "collisiontype(box,box)";
        case 3:
            return "rectsoverlap(0,0," + number(500) + ",100,50,50,60,60)";
        case 4:
            return "entityhasbuff(" + number(12) + ",fire)";
        case 5:
            return "entitydoesnthavebuff(" + number(12) + ",fire)";
        case 6:
            // No such condition exists. Both passes must report it in the message log, which
            // state() compares.
            return "foo(" + number(2) + ")";
        default:
            return "";
        }
    }

    std::string action() {
        // Drawn before the choice of action, so it uses up a random number even for actions that
        // have no variable in them. Moving it into the cases would change the scripts that a seed
        // gives.
        const std::string v = "v" + number(3);
        switch (pick(22)) {
        case 0:
            // Appends a digit to another variable's value: with v1 at 4 and a drawn 7, var[v1]7
            // becomes 47. A variable not made yet puts its NOT FOUND text into the value instead.
            return "setvar(" + v + ",var[v" + number(3) + "]" + number(9) + ")";
        case 1:
            return mixedCase("incvar") + "(" + v + "," + number(3) + ")";
        case 2:
            return "newvar(" + v + "," + number(4) + ")";
        case 3:
            return "createtimer(" + number(3) + ")";
        case 4:
            return "resettimer(" + number(3) + ")";
        case 5:
            return "deletetimer(" + number(3) + ")";
        case 6:
            // fill() is called for 15 triggers, with ids 0 to 14, so 15 names none, and an id
            // deleted earlier names none either.
            return "deletetrigger(" + number(15) + ")";
        case 7:
            // Self-removal comes up in a quarter of these draws, which keeps the lists from
            // emptying too soon. The other text sets a variable that is not created here, so it
            // has no effect.
            return pick(4) == 0 ? "deletethistrigger()" : "setvar(x,1)";
        case 8:
            return "boost(" + number(12) + "," + number(3) + ".5)";
        case 9:
            return "explode(" + number(12) + "," + number(30) + ")";
        case 10:
            // `e` is set to 3 by ScriptRun, so the entity id is known only after substitution.
            return "addbuff(var[e]," + std::string(pick(2) ? "fire" : "dust") + "," + number(50) + ")";
        case 11:
            return "entitysinregion(" + v + "," + number(4) + "," + (pick(2) ? "All" : "box") + ")";
        case 12:
            return "setentitypositiontoregion(" + number(12) + "," + number(4) + ")";
        case 13:
            return "createtip(tip var[" + v + "]," + number(200) + ",255,255,255)";
        case 14:
            return "createinfowindow(w" + number(3) + ")";
        case 15:
            return "setwindowtext(var[" + v + "])";
        case 16:
            return "weather(" + std::string(pick(2) ? "snow" : "rain") + ")";
        case 17:
            return "disableshock(" + number(2) + ")";
        case 18:
            return "warp(" + number(2) + ")";
        case 19:
            // The recording progression notes the call and reports failure, so the walk goes on
            // over the same list.
            return "loadworld(nowhere.lvl)";
        case 20:
            return "connectportal(" + number(3) + "," + number(3) + ")";
        default:
            return "";
        }
    }

    void fill(Engine& engine, int triggers) {
        for (int t = 0; t < triggers; ++t) {
            // The trigger must be made first, since the texts added below go to the newest one.
            script::NewTrigger(engine.script).conditiontype = pick(4) == 0 ? "and" : "or";
            // About a third of the triggers get no event and depend on conditions alone; the rest
            // get one or two.
            const int events = pick(3) == 0 ? 0 : 1 + pick(2);
            for (int k = 0; k < events; ++k) script::AddEvent(engine.script, event());
            for (int k = pick(3); k > 0; --k) script::AddCondition(engine.script, condition());
            for (int k = 1 + pick(4); k > 0; --k) script::AddAction(engine.script, action());
        }
    }

    // The upper bound of next() is included, so n - 1 gives an index from 0 to n - 1, whereas
    // number(n) can yield n itself.
    int pick(int n) { return random_.next(n - 1); }
    std::string number(int n) { return std::to_string(random_.next(n)); }

  private:
    // Both spellings of "any" occur because entering posts it with a capital and leaving without;
    // matching must ignore the difference.
    std::string who() {
        switch (pick(4)) {
        case 0:
            return "Any";
        case 1:
            return "any";
        case 2:
            return "box";
        default:
            return number(12);
        }
    }
    std::string mixedCase(std::string word) {
        // Valid only for a word that starts with a lower-case ASCII letter.
        if (pick(2)) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        return word;
    }

    core::Random random_;
};

// Everything a pass can change, written out so two engines can be compared line by line.
std::string state(const Engine& engine) {
    std::ostringstream out;
    out << "particles " << testing_support::particleHash(engine.world) << "\n";
    for (const physics::Region& r : engine.world.regions)
        out << "region " << r.id << " " << r.entityCount << "\n";
    for (const script::Variable& v : engine.script.variables)
        out << "var " << v.name << "=" << v.value << "\n";
    for (const script::Timer& t : engine.script.timers) out << "timer " << t.id << " " << t.ticks << "\n";
    for (const script::Trigger& t : engine.script.triggers) out << "trigger " << t.id << "\n";
    for (const std::string& e : engine.script.pendingEvents) out << "event " << e << "\n";
    for (const gui::Message& m : engine.gui.messages) out << "message " << m.text << "\n";
    for (const gui::Tip& t : engine.gui.tips) out << "tip " << t.text << " " << t.life << "\n";
    for (const gui::Window& w : engine.gui.windows)
        out << "window " << w.title << " " << w.texts[0].text << "\n";
    for (const render::Buff& b : engine.effects.buffs) out << "buff " << b.name << " " << b.lifetime << "\n";
    out << "shake " << engine.effects.shake << " weather " << engine.weather.name << " shock "
        << int(engine.players[0].shockDisabled) << " level time " << engine.script.levelTime << "\n";
    // Writes the partner's id, since the pointers themselves differ between two engines. An
    // unconnected portal gives 0.
    for (const physics::Portal& p : engine.world.portals)
        out << "portal " << (p.connected ? p.connected->id : 0) << "\n";
    return out.str();
}

// One engine with its scene and progression. Two runs built from the same seed start out equal, so
// any later difference comes from the pass used.
struct ScriptRun {
    explicit ScriptRun(uint64_t seed) : engine(screen, seed) {
        testing_support::makeRandomScene(engine.world, seed);
        // Regions 150 wide at steps of 100 overlap by 50: the first spans 0 to 150, the second 100
        // to 250. A body can thus be in two at once.
        for (int k = 0; k < 4; ++k) physics::addRegion(engine.world, 100 * k, 0, 100 * k + 150, 400);
        script::NewVar(engine.script, "e", "3");
    }
    // Must stay above `engine`: members are built in the order declared, and the engine is
    // constructed with this screen.
    platform::HeadlessPlatform screen;
    Engine engine;
    testing_support::RecordingProgression progression;
};

TEST(PlainWalk, CachedPassGivesTheSameStateOnRandomScripts) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ScriptRun cached(seed), plain(seed);
        ScriptWriter a(seed), b(seed);
        a.fill(cached.engine, 15);
        b.fill(plain.engine, 15);
        // A generator of its own, drawn from once per edit, with the result written to both
        // engines.
        ScriptWriter editor(seed * 77);
        for (int frame = 0; frame < 120; ++frame) {
            physics::step(cached.engine.world);
            physics::step(plain.engine.world);
            script::TriggerPass(cached.engine, cached.progression);
            script::TriggerPassPlain(plain.engine, plain.progression);
            // Stops at the first frame that differs, as later frames would only carry the same
            // difference on.
            ASSERT_EQ(state(cached.engine), state(plain.engine)) << "seed " << seed << " frame " << frame;
            // Now and then a slot's text changes between passes: the kept parse must follow it.
            if (frame % 10 == 5 && !cached.engine.script.triggers.empty()) {
                // Checking one engine's list for emptiness is enough: the states compared just
                // above include the trigger ids. Edits come at frames 5, 15 and so on to 115, in
                // slots 1 to 3.
                const std::string text = editor.action();
                const int slot = 1 + editor.pick(3);
                cached.engine.script.triggers.front().actions[slot] = text;
                plain.engine.script.triggers.front().actions[slot] = text;
            }
        }
        // Catches a pass that draws more or fewer random numbers than the other, even when nothing
        // in the state shows it yet.
        EXPECT_EQ(cached.engine.random.nextBits(), plain.engine.random.nextBits());
    }
}

TEST(PlainWalk, RegionGridPostsWhatEveryRegionOverEveryEntityPosts) {
    // Positions that break ordinary range tests or the conversion to a grid cell: a NaN compares
    // false with everything, and 1e300 fits no integer type.
    const double oddValues[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -0.0};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        platform::HeadlessPlatform screen;
        Engine fast(screen, seed), plain(screen, seed);
        // Values are drawn once and then applied to both engines, which keeps the two worlds
        // identical.
        core::Random random;
        random.seed(seed);
        // Every third seed has 1 to 4 regions, the others 1 to 61, so both sparse and crowded
        // worlds are covered.
        const int regions = 1 + random.next(seed % 3 == 0 ? 3 : 60);
        for (int r = 0; r < regions; ++r) {
            // Regions on a coarse lattice so that centres fall on their edges; some empty, some huge.
            const int x = 50 * random.next(20) - 200, y = 50 * random.next(20) - 200;
            const int w = random.next(9) == 0 ? 0 : 50 * random.next(8), h = 50 * random.next(8);
            // Widens the region both ways and still fits a 32-bit int: the left edge is at least
            // -2000000200 and the right at most 2000001200.
            const int big = random.next(15) == 0 ? 2000000000 : 0;
            for (Engine* e : {&fast, &plain}) physics::addRegion(e->world, x - big, y, x + w + big, y + h);
        }
        for (int b = 0; b < 300; ++b) {
            // Steps of 25 against region edges at multiples of 50 put many centres exactly on an
            // edge, where the minimum counts as inside and the maximum as outside.
            core::Vec2 now{25.0 * random.next(40) - 250, 25.0 * random.next(40) - 250};
            // The previous position lies up to 50 away on each axis or is the same, giving
            // entries, exits and bodies that stay.
            core::Vec2 before{now.x + 25.0 * (random.next(4) - 2), now.y + 25.0 * (random.next(4) - 2)};
            if (random.next(30) == 0) now.x = oddValues[random.next(4)];
            if (random.next(30) == 0) before.y = oddValues[random.next(4)];
            // Mass 0 makes the body immovable; it must be neither counted nor posted by either
            // version.
            const float m = random.next(5) == 0 ? 0.0f : 1.0f;
            for (Engine* e : {&fast, &plain}) {
                physics::Entity* body =
                    testing_support::makeUnbracedBox(e->world, -5, -5, 5, 5, m, 0.5f, 1.0f);
                testing_support::placeBody(*body, now, before);
            }
        }
        // No physics step runs in between, so the events come straight from the positions placed
        // above. The comparison covers their order as well as the regions' counts.
        script::GenerateEvents(fast);
        script::GenerateEventsPlain(plain);
        ASSERT_EQ(state(fast), state(plain)) << "seed " << seed;
    }
}

} // namespace

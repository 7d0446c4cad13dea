// The trigger pass: when condition-only and event triggers fire, the events of a frame, and a walk that
// survives triggers removed and levels loaded by the actions it runs.
#include "engine/script/trigger_pass.h"

#include <gtest/gtest.h>

#include "engine/script/conditions.h"
#include "engine/script/events.h"
#include "tests/script/script_fixture.h"

namespace {

using core::Vec2;
using testing_support::ScriptTest;

using TriggerPassTest = ScriptTest;

TEST_F(TriggerPassTest, ConditionOnlyTriggersFireByTheirConditionType) {
    const std::string yes = "varvalue(t,1)", no = "varvalue(t,0)";
    const struct Case {
        const char* name;
        std::string type;
        std::vector<std::string> conditions;
        int runsInThreePasses;
    } cases[] = {
        {"or, nothing", "or", {}, 3},
        {"and, nothing", "and", {}, 0},
        {"or, one of three", "or", {no, yes, no}, 3},
        {"or, none true", "or", {no, no}, 0},
        {"and, three of three", "and", {yes, yes, yes}, 3},
        {"and, two of three", "and", {yes, no, yes}, 0},
        {"and, ten of ten", "and", std::vector<std::string>(10, yes), 3},
        {"and, nine of ten", "and",
         [&] {
             std::vector<std::string> c(10, yes);
             c[9] = no;
             return c;
         }(),
         0},
        {"another type never fires", "OR", {yes}, 0},
        {"missing variable is false", "or", {"varvalue(nobody,1)"}, 0},
    };
    for (const Case& c : cases) {
        script::clearScript(engine.script);
        script::NewVar(engine.script, "t", "1");
        script::NewVar(engine.script, "runs", "0");
        trigger({}, c.conditions, {"incvar(runs,1)"}, c.type);
        pass(3);
        EXPECT_EQ(var("runs"), std::to_string(c.runsInThreePasses)) << c.name;
    }
}

TEST_F(TriggerPassTest, CountConditionsStopsAtTheFirstEmptySlot) {
    script::Trigger& t = trigger({}, {"a()", "b()"}, {});
    EXPECT_EQ(script::CountConditions(t), 2);
    t.conditions[4] = "c()"; // after a gap: not counted
    EXPECT_EQ(script::CountConditions(t), 2);
    for (int i = 1; i <= 10; ++i) t.conditions[i] = "x()";
    EXPECT_EQ(script::CountConditions(t), 10);
}

TEST_F(TriggerPassTest, RegionEdgesAndWallsDecideEntersAndLeaves) {
    physics::Region* left = physics::addRegion(engine.world, 50, 0, 100, 100);
    physics::Region* right = physics::addRegion(engine.world, 100, 0, 200, 100);
    body({100, 50}, {99, 50});             // leaves `left` (maxx is outside), enters `right`
    body({50, 20}, {49, 20});              // enters `left` (minx is inside)
    body({150, 50}, {250, 50}, 0, "wall"); // immovable: never counted, never an event
    body({120, 60}, {120, 60});            // stays in `right`
    script::GenerateEvents(engine);
    const std::string l = std::to_string(left->id), r = std::to_string(right->id);
    const std::vector<std::string> expected = {"entityleavesregion(2," + l + ")",
                                               "entityleavesregion(any," + l + ")",
                                               "entityleavesregion(box," + l + ")",
                                               "entityentersregion(3," + l + ")",
                                               "entityentersregion(Any," + l + ")",
                                               "entityentersregion(box," + l + ")",
                                               "entityentersregion(2," + r + ")",
                                               "entityentersregion(Any," + r + ")",
                                               "entityentersregion(box," + r + ")",
                                               "keyboardreleased()",
                                               "leveltime(0)"};
    EXPECT_EQ(
        std::vector<std::string>(engine.script.pendingEvents.begin(), engine.script.pendingEvents.end()),
        expected);
    EXPECT_EQ(left->entityCount, 1);
    EXPECT_EQ(right->entityCount, 2);
}

TEST_F(TriggerPassTest, EventsMatchWholeTextsIgnoringCaseOncePerMatch) {
    physics::Region* region = physics::addRegion(engine.world, 0, 0, 100, 100);
    const std::string id = std::to_string(region->id);
    body({10, 10}, {-10, 10});
    body({20, 10}, {-20, 10});
    script::NewVar(engine.script, "any", "0");
    script::NewVar(engine.script, "blank", "0");
    script::NewVar(engine.script, "twice", "0");
    script::NewVar(engine.script, "upper", "0");
    trigger({"entityentersregion(any," + id + ")"}, {}, {"incvar(any,1)"});
    trigger({"entityentersregion(Any, " + id + ")"}, {}, {"incvar(blank,1)"});
    trigger({"ENTITYENTERSREGION(BOX," + id + ")", "entityentersregion(box," + id + ")"}, {},
            {"incvar(twice,1)"});
    trigger({"EntityEntersRegion(3," + id + ")"}, {"varvalue(none,1)"}, {"incvar(upper,1)"});
    pass(2);                      // the first pass generates the events, the second matches them
    EXPECT_EQ(var("any"), "2");   // two entities entered: Any posted twice
    EXPECT_EQ(var("blank"), "0"); // a blank after the comma matches nothing
    EXPECT_EQ(var("twice"), "4"); // two slots match each of the two box events
    EXPECT_EQ(var("upper"), "0"); // a matched event still needs one true condition
}

TEST_F(TriggerPassTest, LevelStartLevelTimeAndTimersArePostedForTheNextPass) {
    script::NewVar(engine.script, "now", "0");
    script::NewVar(engine.script, "log", "");
    trigger({}, {}, {"incvar(now,1)"}); // first in the list: `now` is the level time of the pass
    trigger({"levelstart()"}, {}, {"setvar(log,var[log]s@var[now])", "createtimer(1)"});
    trigger({"leveltime(3)"}, {}, {"setvar(log,var[log] t3@var[now])"});
    trigger({"timer(1,100)"}, {}, {"setvar(log,var[log] timer@var[now])"});
    pass(300);
    // levelstart() runs in pass 2, leveltime(3) in pass 4, timer(1,100) once, 100 passes after pass 2.
    EXPECT_EQ(var("log"), "s@2 t3@4 timer@102");
}

TEST_F(TriggerPassTest, TheReleasedKeyIsPostedLowerCased) {
    screen.script(1).down(platform::key::A);
    screen.script(2).up(platform::key::A);
    std::vector<std::string> posted;
    for (int frame = 0; frame < 4; ++frame) {
        screen.sampleInput();
        script::GenerateEvents(engine);
        posted.push_back(*std::next(engine.script.pendingEvents.begin(), 0));
    }
    EXPECT_EQ(posted, (std::vector<std::string>{"keyboardreleased()", "keyboardreleased()",
                                                "keyboardreleased(a)", "keyboardreleased()"}));
}

TEST_F(TriggerPassTest, UnknownConditionsAndActionsAreReportedInEveryPass) {
    trigger({}, {"Foo(1)"}, {});
    trigger({}, {}, {"Bar(2)", "", "setvar(x,1)"});
    pass(2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"unknown condition : foo", "unknown action : bar",
                                                    "unknown condition : foo", "unknown action : bar"}));
    for (const gui::Message& m : engine.gui.messages) {
        EXPECT_EQ(m.red, 255);
        EXPECT_EQ(m.green, 0);
        EXPECT_EQ(m.life, 1000);
    }
}

// Five condition-only triggers that count their runs; the middle one removes others and itself.
class RemovalTest : public ScriptTest {
  protected:
    void makeTriggers(const std::vector<std::string>& middleActions, bool middleOnEvent) {
        for (int k = 0; k < 5; ++k) {
            script::NewVar(engine.script, "t" + std::to_string(k), "0");
            std::vector<std::string> actions = {"incvar(t" + std::to_string(k) + ",1)"};
            if (k == 2) actions.insert(actions.end(), middleActions.begin(), middleActions.end());
            const bool onEvent = k == 2 && middleOnEvent;
            trigger(onEvent ? std::vector<std::string>{"keyboardreleased()", "keyboardreleased()"}
                            : std::vector<std::string>{},
                    {}, actions);
        }
    }
    std::string runs() const {
        std::string out;
        for (int k = 0; k < 5; ++k) out += var("t" + std::to_string(k));
        return out;
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const script::Trigger& t : engine.script.triggers) out.push_back(t.id);
        return out;
    }
};

TEST_F(RemovalTest, TheRunningAnEarlierAndALaterTriggerGoInOnePass) {
    makeTriggers({"deletetrigger(0)", "deletetrigger(4)", "deletethistrigger()", "incvar(t2,100)"}, false);
    pass();
    EXPECT_EQ(runs(), "11100"); // the stop of deletethistrigger ends the walk
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    pass();
    EXPECT_EQ(runs(), "12110");
}

TEST_F(RemovalTest, DeletingTheRunningTriggerByIdStopsTheWalk) {
    makeTriggers({"deletetrigger(3)", "deletetrigger(2)", "incvar(t2,100)"}, false);
    pass();
    EXPECT_EQ(runs(), "11100");
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 4}));
}

TEST_F(RemovalTest, AnEventTriggerThatRemovesItselfStopsMatchingAndTheWalkGoesOn) {
    makeTriggers({"deletetrigger(1)", "deletetrigger(3)", "deletethistrigger()"}, true);
    pass(); // no events yet: the event trigger waits
    EXPECT_EQ(runs(), "11011");
    pass(); // two slots match keyboardreleased(): only the first match runs
    EXPECT_EQ(runs(), "22112");
    EXPECT_EQ(ids(), (std::vector<int>{0, 4}));
}

TEST_F(RemovalTest, TriggersAppendedWithoutNewTriggerAreWalkedSafelyToo) {
    makeTriggers({"deletetrigger(3)", "deletethistrigger()"}, true);
    engine.script.triggers.emplace_back().actions[1] = "incvar(t4,10)"; // no serial, id 0
    for (script::Trigger& t : engine.script.triggers) t.serial = 0;
    pass(2);
    EXPECT_EQ(runs(), "221122"); // the appended trigger adds 10 to t4 in each pass
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 4, 0}));
}

TEST_F(RemovalTest, ALevelLoadedByAnActionEndsTheWalkOverTheOldList) {
    makeTriggers({"startnextworld()", "incvar(t2,100)"}, false);
    progression.loads = true;
    progression.onLoad = [&] {
        // What a load does to the script: a new list, a new level time.
        script::clearScript(engine.script);
        engine.script.levelTime = 0;
        trigger({}, {}, {"newvar(fresh,1)"});
    };
    pass();
    EXPECT_EQ(progression.calls, std::vector<std::string>{"startnextworld"});
    EXPECT_EQ(var("fresh"), "<none>"); // the new level's triggers wait for the next pass
    EXPECT_EQ(engine.script.pendingEvents.back(), "leveltime(0)");
    pass();
    EXPECT_EQ(var("fresh"), "1");
}

TEST_F(RemovalTest, ALevelLoadedWhileMatchingEventsEndsTheWalkToo) {
    makeTriggers({"loadworld(x.lvl)"}, true);
    progression.loads = true;
    progression.onLoad = [&] {
        script::clearScript(engine.script);
        trigger({}, {}, {"newvar(fresh,1)"});
    };
    pass(2);
    EXPECT_EQ(progression.calls, std::vector<std::string>{"loadworld(x.lvl)"});
    EXPECT_EQ(var("fresh"), "<none>");
}

} // namespace

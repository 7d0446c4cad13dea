// Triggers, variables, timers and the substitution of variable references.
#include "engine/script/model.h"

#include <gtest/gtest.h>

namespace {

TEST(Triggers, NumberedInOrderWithLimitsAndRestartAfterClear) {
    script::Script s;
    // AddEvent, AddCondition and AddAction write to the newest trigger, so with an empty list this
    // text is dropped instead of waiting for the first trigger.
    script::AddEvent(s, "levelstart()"); // before any trigger: nowhere to go
    script::NewTrigger(s);
    script::NewTrigger(s);
    script::Trigger& third = script::NewTrigger(s);
    EXPECT_EQ(third.id, 2);
    EXPECT_EQ(third.conditiontype, "or");
    // Slots count from 1, so the tenth text lands in events[10]. The loop offers one text more
    // than fits, as the next loop does with 31 actions for 30 slots.
    for (int i = 1; i <= 11; ++i) script::AddEvent(s, "timer(1," + std::to_string(i) + ")");
    for (int i = 1; i <= 31; ++i) script::AddAction(s, std::string("a") + std::to_string(i) + "()");
    EXPECT_EQ(third.events[10], "timer(1,10)"); // the eleventh was dropped
    EXPECT_EQ(third.actions[30], "a30()");
    // The first trigger is still blank, because the texts all went to the last one made.
    EXPECT_TRUE(s.triggers.front().events[1].empty());

    script::clearScript(s);
    EXPECT_TRUE(s.triggers.empty());
    EXPECT_EQ(script::NewTrigger(s).id, 0);
}

TEST(Variables, SubstituteReplacesLeftToRightInAnyCase) {
    script::Script s;
    script::NewVar(s, "a", "5");
    script::NewVar(s, "b", "x");
    // Two values that hold brackets. `inner` becomes a whole new reference once inserted, while
    // `p` is only the tail of one: in "x var[b] vaVAR[p]" the first step gives "x x vaVAR[p]", the
    // second "x x var[a]", the third "x x 5".
    script::NewVar(s, "inner", "var[a]");
    script::NewVar(s, "p", "r[a]");
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"var[a]-VAR[b]", "5-x"},
        {"no references", "no references"},
        {"var[missing]", "VAR(missing) NOT FOUND"},
        {"Var[inner]!", "5!"}, // a replacement that holds a reference is substituted again
        {"vavar[p]", "5"},     // a value completes a reference begun before it: var[a]
        {"x var[b] vaVAR[p]", "x x 5"},
        {"var[A]", "VAR(A) NOT FOUND"}, // names are compared exactly
        {"open var[a", "open var[a"},   // no closing bracket: left as it stands
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(script::Substitute(s, c.text), c.result) << c.text;
}

TEST(Variables, SelfReferenceEndsWithBoundedText) {
    script::Script s;
    // Four ways not to settle: `loop` gives back the same text, `grow` gains two characters with
    // each replacement, and `ping` and `pong` alternate. A limit on length alone would not stop
    // `loop`, whose text stays nine characters long.
    script::NewVar(s, "loop", "var[loop]");
    script::NewVar(s, "grow", "xvar[grow]x");
    script::NewVar(s, "ping", "var[pong]");
    script::NewVar(s, "pong", "var[ping]");
    EXPECT_EQ(script::Substitute(s, "var[loop]"), "var[loop]");
    // Which of the two names is left depends on how many replacements were made, so just their
    // common start is checked.
    EXPECT_NE(script::Substitute(s, "var[ping]").find("var[p"), std::string::npos);
    const std::string grown = script::Substitute(s, "var[grow]");
    EXPECT_LE(grown.size(), 70000u);
    EXPECT_NE(grown.find("var[grow]"), std::string::npos);
}

TEST(Variables, SetIncAndEqualsActOnTheFirstOfAName) {
    script::Script s;
    script::NewVar(s, "score", "1");
    // Duplicate names are allowed. The second entry keeps its old value and shows that a write
    // stops at the first match.
    script::NewVar(s, "score", "1");
    script::SetVar(s, "score", "2");
    EXPECT_EQ(s.variables.front().value, "2");
    EXPECT_EQ(s.variables.back().value, "1");
    EXPECT_TRUE(script::VarEquals(s, "score", "2"));
    EXPECT_FALSE(script::VarEquals(s, "Score", "2"));

    // Text that is no number counts as 0, so "abc" plus 3 is 3. A leading $ marks hexadecimal: $10
    // is 16, plus 1 gives 17. The largest 64-bit value wraps round to the smallest.
    const struct {
        const char* start;
        int64_t n;
        const char* result;
    } cases[] = {{"abc", 3, "3"},
                 {"10", -2, "8"},
                 {"$10", 1, "17"},
                 {"9223372036854775807", 1, "-9223372036854775808"}};
    for (const auto& c : cases) {
        script::Script t;
        script::NewVar(t, "v", c.start);
        script::IncVar(t, "v", c.n);
        EXPECT_EQ(t.variables.front().value, c.result) << c.start;
    }
    // An unknown name is ignored; neither call creates the variable.
    script::IncVar(s, "nobody", 5);
    script::SetVar(s, "nobody", "5");
    EXPECT_EQ(s.variables.size(), 2u);
}

TEST(Variables, NewVarAndCreateTimerStopAtTheirCaps) {
    script::Script s;
    // The same name and the same timer id serve throughout, so each call counts towards the cap
    // even when it repeats an earlier one. The five surplus calls change nothing.
    for (size_t i = 0; i < script::maxVariables + 5; ++i) script::NewVar(s, "v", "1");
    for (size_t i = 0; i < script::maxTimers + 5; ++i) script::CreateTimer(s, 1);
    EXPECT_EQ(s.variables.size(), script::maxVariables);
    EXPECT_EQ(s.timers.size(), script::maxTimers);
}

TEST(Timers, ResetAndDeleteEveryTimerOfAnId) {
    script::Script s;
    script::CreateTimer(s, 4);
    script::CreateTimer(s, 4);
    script::CreateTimer(s, 7);
    // A value other than 0 makes the reset visible, and shows that timer 7 is left alone.
    for (script::Timer& t : s.timers) t.ticks = 30;
    script::ResetTimer(s, 4);
    EXPECT_EQ(s.timers.front().ticks, 0);
    EXPECT_EQ(std::next(s.timers.begin())->ticks, 0);
    EXPECT_EQ(s.timers.back().ticks, 30);
    script::DeleteTimer(s, 9);
    EXPECT_EQ(s.timers.size(), 3u);
    script::DeleteTimer(s, 4);
    ASSERT_EQ(s.timers.size(), 1u);
    EXPECT_EQ(s.timers.front().id, 7);
}

TEST(Commands, ParseCommandFillsTheCurrentCommand) {
    script::Script s;
    script::ParseCommand(s, "timer(1,50)");
    EXPECT_EQ(s.command.name, "timer");
    EXPECT_EQ(s.command.arg(2), "50");
    // Without brackets there is no command: the name and the arguments of the earlier timer(1,50)
    // must be gone, or an action could run with stale values.
    script::ParseCommand(s, "deletethistrigger");
    EXPECT_EQ(s.command.name, "");
    EXPECT_EQ(s.command.arg(2), "");
}

} // namespace

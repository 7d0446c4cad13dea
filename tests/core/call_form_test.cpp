// The call-form line and the number reading rules that every file reader relies on.
#include "engine/core/call_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct LineCase {
    const char* line;
    const char* name;
    std::vector<const char*> args;
};

TEST(CallForm, CutsNameAndArguments) {
    const LineCase cases[] = {
        {"ScreenSolution(1024,768)", "ScreenSolution", {"1024", "768"}},
        {"levelstart()", "levelstart", {""}},
        {"timer(1,50)", "timer", {"1", "50"}},
        {"f( 1 , b )", "f", {" 1 ", " b "}}, // arguments are not trimmed
        {"f(1,2)junk", "f", {"1", "2"}},     // text after the closing bracket is ignored
        {"f(a)b,c)", "f", {"a)b", "c"}},     // a comma after ")" still counts
        {"f(1,2", "f", {"1", ""}},           // no closing bracket: the last argument is empty
        {"no brackets", "", {""}},
        {"a,b", "", {"a", ""}},           // without "(" cutting starts at the line's start
        {"a,b(c)", "a,b", {"", "a,b(c"}}, // a comma before "(" restarts the cut at the start
        {"", "", {""}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const core::CallForm call = core::parseCallForm(c.line);
        EXPECT_EQ(call.name, c.name);
        ASSERT_EQ(call.count, static_cast<int>(c.args.size()));
        for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(call.arg(static_cast<int>(i) + 1), c.args[i]);
    }
}

TEST(CallForm, HoldsAtMostTwentyArguments) {
    std::string line = "f(";
    for (int i = 1; i <= 30; ++i) line += std::to_string(i) + (i < 30 ? "," : ")");
    const core::CallForm call = core::parseCallForm(line);
    EXPECT_EQ(call.count, 20);
    EXPECT_EQ(call.arg(20), "20");
    EXPECT_EQ(call.arg(21), "");
    EXPECT_EQ(call.arg(0), "");
}

TEST(CallForm, HugeLineOfCommasIsCutQuickly) {
    std::string line = "f(" + std::string(2'000'000, ',') + ")";
    const core::CallForm call = core::parseCallForm(line);
    EXPECT_EQ(call.count, 20);
    EXPECT_EQ(call.arg(5), "");
}

TEST(NumberRules, IntegerReading) {
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {
        {"12", 12},    {"  \t-7", -7}, {"+5", 5},   {"12.7", 12},    {"-12.7", -12}, {"$ff", 255},
        {"-$10", -16}, {"%101", 5},    {"%102", 2}, {"", 0},         {"abc", 0},     {"- 5", 0},
        {"$", 0},      {"3e5", 3},     {"0x10", 0}, {"1280)", 1280}, {" 200", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::readInteger(c.text), c.value);
    }
    // More digits than 64 bits hold wrap around rather than overflow.
    EXPECT_EQ(core::readInt32("4294967297"), 1);
    EXPECT_NO_FATAL_FAILURE(core::readInteger(std::string(10000, '9')));
}

TEST(NumberRules, FloatReadingRoundsToSinglePrecision) {
    EXPECT_EQ(core::readFloat("0.1"), 0.1f);
    EXPECT_NE(static_cast<double>(core::readFloat("0.1")), 0.1);
    EXPECT_EQ(core::readFloat("  -2.5e2xyz"), -250.0f);
    EXPECT_EQ(core::readFloat("abc"), 0.0f);
    EXPECT_EQ(core::readFloat(""), 0.0f);
    EXPECT_EQ(core::readFloat("12"), 12.0f);
    EXPECT_TRUE(std::isinf(core::readFloat("+Infinity")));
    EXPECT_LT(core::readFloat("-Infinity"), 0.0f);
    EXPECT_TRUE(std::isnan(core::readFloat("NaN")));
    EXPECT_TRUE(std::isinf(core::readFloat("1e300"))); // past single precision
}

TEST(NumberRules, LowerCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(core::toLower("Jump(44)\xC4"), "jump(44)\xC4");
}

} // namespace

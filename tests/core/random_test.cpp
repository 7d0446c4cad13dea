// The seedable generator: ranges, evenness, and sequences that replay bit for bit.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<int> draws(core::Random& random, int n, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.next(n));
    return out;
}

TEST(Random, SameSeedReplaysDifferentSeedDiffers) {
    core::Random a, b, c;
    a.seed(1234);
    b.seed(1234);
    c.seed(1235);
    const std::vector<int> first = draws(a, 1000, 50);
    EXPECT_EQ(first, draws(b, 1000, 50));
    EXPECT_NE(first, draws(c, 1000, 50));
    // Reseeding restarts the sequence.
    a.seed(1234);
    EXPECT_EQ(first, draws(a, 1000, 50));
}

TEST(Random, SequenceIsPinned) {
    // Replays and saved worlds depend on this exact sequence; a change here breaks them.
    core::Random random;
    random.seed(1);
    EXPECT_EQ(draws(random, 100, 8), (std::vector<int>{88, 13, 68, 9, 36, 11, 9, 54}));
    // xoshiro256** from the splitmix64 state of seed 0, worked out independently of this code.
    core::Random zero;
    zero.seed(0);
    EXPECT_EQ(zero.nextBits(), 0x99ec5f36cb75f2b4ull);
}

TEST(Random, StaysWithinZeroToNInclusive) {
    core::Random random;
    random.seed(7);
    for (int n : {1, 2, 6, 100, 1000, INT_MAX}) {
        for (int i = 0; i < 2000; ++i) {
            const int v = random.next(n);
            ASSERT_GE(v, 0) << n;
            ASSERT_LE(v, n) << n;
        }
    }
}

TEST(Random, NonPositiveBoundGivesZeroAndDrawsNothing) {
    core::Random a, b;
    a.seed(99);
    b.seed(99);
    EXPECT_EQ(a.next(0), 0);
    EXPECT_EQ(a.next(-5), 0);
    EXPECT_EQ(a.next(INT_MIN), 0);
    EXPECT_EQ(draws(a, 50, 10), draws(b, 50, 10));
}

TEST(Random, EveryValueIsAboutEquallyLikely) {
    // 0..6 inclusive, 70 000 draws: each value expects 10 000; the bounds are more than six standard
    // deviations wide, yet they catch a missing end value or a skew of a few percent.
    core::Random random;
    random.seed(2024);
    std::vector<int> hits(7, 0);
    for (int i = 0; i < 70000; ++i) ++hits[random.next(6)];
    for (int v = 0; v <= 6; ++v) {
        EXPECT_GT(hits[v], 9400) << v;
        EXPECT_LT(hits[v], 10600) << v;
    }
}

} // namespace

// The step's choice between one thread and sharing out: it settles on the faster way, follows a change
// of speeds, and is not misled by the first step after a change of way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/physics/sharing_choice.h"

namespace {

using physics::SharingChoice;

// Steps the choice with the times a machine would take, given the way and whether the way just changed,
// and counts the steps that shared out.
struct ChoiceRun {
    SharingChoice choice;
    int32_t steps = 0;
    bool last = false;

    int32_t sharedAmong(int32_t count, const std::function<double(bool shared, bool switched)>& time) {
        int32_t shared = 0;
        for (int32_t k = 0; k < count; ++k) {
            const bool share = choice.shareNext();
            const bool switched = steps > 0 && share != last;
            choice.took(time(share, switched));
            shared += share ? 1 : 0;
            last = share;
            ++steps;
        }
        return shared;
    }
};

TEST(SharingChoiceTest, SettlesOnTheFasterWayAndTriesTheOtherNowAndThen) {
    struct Case {
        double serial;
        double shared;
        bool shares;
    };
    for (const Case c : {Case{10.0, 7.0, true}, Case{10.0, 12.0, false}, Case{3.0, 3.3, false}}) {
        ChoiceRun run;
        run.sharedAmong(50, [&](bool share, bool) { return share ? c.shared : c.serial; });
        const int32_t steps = 1000;
        const int32_t shared =
            run.sharedAmong(steps, [&](bool share, bool) { return share ? c.shared : c.serial; });
        const int32_t tries = steps / SharingChoice::retryEvery;
        const int32_t other = c.shares ? steps - shared : shared;
        // The other way only in its tries, and in every one of them.
        EXPECT_LE(other, (tries + 1) * SharingChoice::tryLength) << c.serial << " " << c.shared;
        EXPECT_GE(other, (tries - 1) * SharingChoice::tryLength) << c.serial << " " << c.shared;
    }
}

TEST(SharingChoiceTest, FollowsTheFasterWayWhenTheSpeedsChange) {
    // Sharing out is faster, then slower (the way taken gets slower), then faster again (the way not
    // taken gets faster, which only a try can find).
    ChoiceRun run;
    run.sharedAmong(300, [](bool share, bool) { return share ? 5.0 : 10.0; });
    run.sharedAmong(20, [](bool share, bool) { return share ? 15.0 : 10.0; });
    EXPECT_EQ(
        run.sharedAmong(SharingChoice::retryEvery - 10, [](bool share, bool) { return share ? 15.0 : 10.0; }),
        0);
    run.sharedAmong(2 * SharingChoice::retryEvery, [](bool share, bool) { return share ? 5.0 : 10.0; });
    // Shared out again, but for a try of the other way.
    EXPECT_GE(run.sharedAmong(50, [](bool share, bool) { return share ? 5.0 : 10.0; }),
              50 - SharingChoice::tryLength);
}

TEST(SharingChoiceTest, TheFirstStepAfterAChangeOfWayIsNotCounted) {
    // Waking the threads makes the first step that shares out after a step on one thread slow; sharing out
    // is faster all the same.
    ChoiceRun run;
    const auto time = [](bool share, bool switched) { return share ? (switched ? 105.0 : 5.0) : 10.0; };
    run.sharedAmong(50, time);
    const int32_t steps = 1000;
    EXPECT_GE(run.sharedAmong(steps, time),
              steps - (steps / SharingChoice::retryEvery + 1) * SharingChoice::tryLength);
}

} // namespace

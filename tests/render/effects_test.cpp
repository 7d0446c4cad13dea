// Buffs, effect particles, debris, trails, sparks and shake: their spawns, update rules and drawing.
#include "engine/render/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/image_slots.h"
#include "engine/core/numbers.h"
#include "engine/render/effects_drawing.h"
#include "engine/render/sprites.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/recording_platform.h"

namespace {

using core::effectImageBase;
using core::Vec2;
using render::Buff;
using render::Debris;
using render::EffectParticle;
using render::Effects;
using testing_support::DrawCall;
using testing_support::RecordingPlatform;

// Particles of one image that were emitted in the last update (emitted with their life, then aged once).
int emittedNow(const Effects& fx, int image, int life) {
    // Call this right after an update. Particles lose one life per update, so those emitted
    // earlier with the same starting life are already at life - 2 or below and aren't counted.
    int n = 0;
    for (const EffectParticle& e : fx.particles)
        if (e.image == image && e.life == life - 1) ++n;
    return n;
}

int buffsNamed(const Effects& fx, const char* name) {
    int n = 0;
    for (const Buff& b : fx.buffs)
        if (b.name == name) ++n;
    return n;
}

// With z = 0 and the camera at the origin, world and screen coordinates are the same, which lets
// tests compare positions directly.
render::FrameView viewAt(double z) {
    render::Camera camera; // at (0, 0), 1280 x 1024
    return render::frameView(camera, 0, 0, z);
}

TEST(BuffTest, AddBuffTakesTheKindsIntervalAndARandomCountdown) {
    struct Case {
        const char* kind;
        int interval; // 0: the kind is refused
    };
    // Kinds are matched by their exact spelling, so "Fire" is refused. "explosion" is refused here
    // too, although SpawnExplosion does put a buff of that name in the list.
    const Case cases[] = {{"blink", 2},  {"fire", 4},      {"bubble", 5}, {"dust", 10}, {"shock", 20},
                          {"water", 20}, {"explosion", 0}, {"smoke", 0},  {"Fire", 0},  {"", 0}};
    for (const Case& c : cases) {
        Effects fx;
        core::Random random;
        const Vec2 point{12, 34};
        // With 500 draws from at most 21 values (0 to 20), both ends of the range are practically
        // certain to turn up, which the countdown checks below depend on.
        for (int i = 0; i < 500; ++i) render::AddBuff(fx, random, c.kind, &point, 7);
        if (c.interval == 0) {
            EXPECT_TRUE(fx.buffs.empty()) << c.kind;
            continue;
        }
        std::set<int> countdowns;
        for (const Buff& b : fx.buffs) {
            EXPECT_EQ(b.interval, c.interval) << c.kind;
            EXPECT_EQ(b.p, point);
            // The position is taken from the followed point at once, while oldp stays at zero.
            EXPECT_EQ(b.oldp, (Vec2{0, 0}));
            EXPECT_EQ(b.lifetime, 7);
            countdowns.insert(b.countdown);
        }
        // The set is sorted, so its first and last elements are the smallest and largest
        // countdown. Both ends, 0 and the interval itself, can be drawn.
        EXPECT_EQ(*countdowns.begin(), 0) << c.kind;
        EXPECT_EQ(*countdowns.rbegin(), c.interval) << c.kind;
    }
    Effects fx;
    core::Random random;
    render::AddBuff(fx, random, "fire", nullptr, 10); // nothing to follow
    EXPECT_TRUE(fx.buffs.empty());
}

TEST(BuffTest, FireFlamesStartWithinFourUpdatesRepeatEveryFourAndTheBuffEndsAtItsHundredth) {
    std::set<int> firstFlames;
    // Each seed may draw another starting countdown; forty of them are enough to see every
    // possible first flame.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Effects fx;
        core::Random random;
        random.seed(seed);
        const Vec2 point{100, 100};
        render::AddBuff(fx, random, "fire", &point, 100);
        std::vector<int> flames;
        for (int update = 1; update <= 100; ++update) {
            render::effectsUpdate(fx, random);
            if (emittedNow(fx, effectImageBase + 0, 20) == 1) flames.push_back(update);
            // The buff must survive updates 1 to 99 and be gone after the 100th, neither sooner
            // nor later.
            ASSERT_EQ(fx.buffs.empty(), update == 100) << "seed " << seed << " update " << update;
        }
        ASSERT_FALSE(flames.empty());
        // Countdowns run from 0 to 4, which is five values, yet the first flame comes on one of
        // only four updates.
        EXPECT_GE(flames.front(), 1);
        EXPECT_LE(flames.front(), 4);
        for (size_t i = 1; i < flames.size(); ++i) EXPECT_EQ(flames[i] - flames[i - 1], 4);
        // With a flame every fourth update, the last one must fall on 97 to 100. An earlier last
        // flame would mean that the buff went quiet before its end.
        EXPECT_GT(flames.back(), 96); // it flames up to its end
        firstFlames.insert(flames.front());
    }
    EXPECT_EQ(firstFlames, (std::set<int>{1, 2, 3, 4}));
}

TEST(BuffTest, LifetimeDecidesWhenABuffEnds) {
    struct Case {
        int lifetime;
        int updates;
        bool remains;
    };
    const Case cases[] = {
        {-1, 1000, true}, // never ends by age
        {0, 1, false},    // ends at its first update
        {-5, 1, false},   // any other negative lifetime too
        {1, 1, false},    {2, 1, true}, {2, 2, false},
    };
    for (const Case& c : cases) {
        // Several seeds vary the starting countdown, so the moment of ending is shown not to
        // depend on when the next flame is due.
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            Effects fx;
            core::Random random;
            random.seed(seed);
            const Vec2 point{5, 5};
            render::AddBuff(fx, random, "fire", &point, c.lifetime);
            for (int i = 0; i < c.updates; ++i) render::effectsUpdate(fx, random);
            EXPECT_EQ(fx.buffs.size(), c.remains ? 1u : 0u) << "lifetime " << c.lifetime;
            if (c.lifetime == 0) {
                EXPECT_LE(fx.particles.size(), 1u); // at most one flame before it ends
            }
            if (c.remains && c.lifetime == -1) {
                // -1 is a marker and isn't counted down; ageing it would have left -1001 after the
                // 1000 updates.
                EXPECT_EQ(fx.buffs.front().lifetime, -1);
            }
        }
    }
}

// The lean is carried from buff to buff within one update, so the order of fx.buffs matters: the
// moving buff has to stand before the unmoved fire to affect it.
TEST(BuffTest, AnUnmovedFireLeansLikeTheLastMovingFireOrWaterBeforeIt) {
    struct Case {
        const char* first; // "" for no buff before the unmoved fire
        bool firstMoves;
        double lean; // degrees the unmoved fire's flames lean by (give or take 20)
    };
    const Case cases[] = {
        {"fire", true, 315}, // moving right: the flame points back and up, up-left
        {"water", true, 45}, // water leans the other way: towards the motion, up-right
        {"fire", false, 0},  // an unmoved buff before it sets nothing
        {"", false, 0},      // nothing before it
        {"shock", true, 0},  // only fire and water lean
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            Effects fx;
            core::Random random;
            random.seed(seed);
            const Vec2 movingPoint{1010, 500};
            const Vec2 stillPoint{0, 0};
            // The buffs are built by hand instead of through AddBuff, because the test needs a
            // chosen oldp to make one move, and a countdown of 1 so that both emit in the single
            // update below.
            if (*c.first) {
                Buff& a = fx.buffs.emplace_back();
                a.name = c.first;
                a.p = movingPoint;
                a.oldp = c.firstMoves ? Vec2{1000, 500} : movingPoint;
                a.follow = &movingPoint;
                a.interval = 4;
                a.countdown = 1;
                a.lifetime = -1;
            }
            Buff& b = fx.buffs.emplace_back();
            b.name = "fire";
            b.p = b.oldp = stillPoint;
            b.follow = &stillPoint;
            b.interval = 4;
            b.countdown = 1;
            b.lifetime = -1;
            render::effectsUpdate(fx, random);
            int seen = 0;
            for (const EffectParticle& e : fx.particles) {
                // The two buffs are about 1000 apart and a flame appears within 20 of its buff, so
                // x = 500 separates them. The image check leaves out what water and shock emit.
                if (e.image != effectImageBase || e.p.x > 500) continue; // the unmoved fire's flame
                ++seen;
                // The plain range check needs angles that aren't wrapped into 0 to 360: around a
                // lean of 0, a flame at -10 passes but the same angle given as 350 would fail.
                EXPECT_GE(e.angle, c.lean - 20) << c.first << " seed " << seed;
                EXPECT_LE(e.angle, c.lean + 20) << c.first << " seed " << seed;
            }
            EXPECT_EQ(seen, 1);
        }
    }
}

TEST(BuffTest, EachKindEmitsItsOwnParticle) {
    struct Case {
        const char* kind;
        int image;
        int life;
        Vec2 v;
        double minScale, maxScale; // as emitted: 0 (read as 1) until the next update sets it
        int spread;                // how far from the buff the particle may appear
    };
    const Case cases[] = {
        {"fire", effectImageBase + 0, 20, {0, -3}, 0, 0, 20},
        {"water", effectImageBase + 2, 20, {0, 0.5}, 0, 0, 20},
        {"shock", effectImageBase + 4, 20, {0, 0}, 0, 0, 20},
        {"blink", effectImageBase + 5, 20, {0, 0}, 0.5, 1, 20},
        {"dust", effectImageBase + 8, 20, {0, -1}, 0.5, 1, 3 * 8}, // three times the lifetime left
        {"bubble", effectImageBase + 11, 50, {0, -1}, 0.25, 0.5, 10},
    };
    for (const Case& c : cases) {
        Effects fx;
        core::Random random;
        const Vec2 point{300, 300};
        render::AddBuff(fx, random, c.kind, &point, 8);
        // A countdown of 1 replaces the random one, so the one update below is sure to emit.
        fx.buffs.front().countdown = 1;
        render::effectsUpdate(fx, random);
        ASSERT_EQ(fx.particles.size(), 1u) << c.kind;
        const EffectParticle& e = fx.particles.front();
        EXPECT_EQ(e.image, c.image) << c.kind;
        EXPECT_EQ(e.life, c.life - 1) << c.kind;
        EXPECT_EQ(e.v, c.v) << c.kind;
        EXPECT_GE(e.scale, c.minScale) << c.kind;
        EXPECT_LE(e.scale, c.maxScale) << c.kind;
        // The new particle has already moved once in the same update. Taking its velocity off
        // again gives the place where it appeared, which is what the spread limits.
        EXPECT_LE(std::fabs(e.p.x - e.v.x - 300), c.spread) << c.kind;
        EXPECT_LE(std::fabs(e.p.y - e.v.y - 300), c.spread) << c.kind;
        // Emitting sets the countdown back to the full interval, not to another random value.
        EXPECT_EQ(fx.buffs.front().countdown, fx.buffs.front().interval) << c.kind;
    }
}

TEST(BuffTest, EndAllBuffsEndsEveryBuffAtTheNextUpdate) {
    Effects fx;
    core::Random random;
    const Vec2 point{0, 0};
    // The -1 buff would never end by age and the 50 would have 49 updates left, so their going at
    // the next update is the work of EndAllBuffs.
    for (const int lifetime : {-1, 50, 10}) render::AddBuff(fx, random, "blink", &point, lifetime);
    render::EndAllBuffs(fx);
    render::effectsUpdate(fx, random);
    EXPECT_TRUE(fx.buffs.empty());
}

TEST(EffectsUpdateTest, RemovalDuringTheWalksNeitherSkipsNorRepeats) {
    Effects fx;
    core::Random random;
    const Vec2 point{7, 8};
    // The lifetimes put removals at the start, next to each other and just before a survivor at
    // the end. Those are the spots where a walk that erases as it goes would skip or repeat an
    // entry. The three buffs with lifetime 5 must survive.
    for (const int lifetime : {1, 5, 1, 1, 5, 0, 5}) {
        Buff& b = fx.buffs.emplace_back();
        b.name = "shock";
        b.follow = &point;
        b.interval = 20;
        // A full countdown of 20 keeps the buffs from emitting, so the particle count below
        // concerns just the five added by hand.
        b.countdown = 20;
        b.lifetime = lifetime;
    }
    // The same pattern for particles: life 1 runs out in this update, including two in a row, and
    // the two with life 3 stay.
    for (const int life : {1, 3, 1, 1, 3}) fx.particles.push_back({{0, 0}, {1, 2}, life, 1, 0, 1.0f});
    render::effectsUpdate(fx, random);
    ASSERT_EQ(fx.buffs.size(), 3u);
    for (const Buff& b : fx.buffs) {
        EXPECT_EQ(b.lifetime, 4); // each aged exactly once
        EXPECT_EQ(b.countdown, 19);
        EXPECT_EQ(b.p, point);
    }
    ASSERT_EQ(fx.particles.size(), 2u);
    for (const EffectParticle& e : fx.particles) {
        EXPECT_EQ(e.life, 2);
        EXPECT_EQ(e.p, (Vec2{1, 2})); // moved exactly once
    }
}

TEST(ExplosionTest, TenRocksFlyUpAndSidewaysAndBurnForThirtyUpdates) {
    Effects fx;
    core::Random random;
    random.seed(3);
    render::SpawnExplosion(fx, random, 300, 200, 10);
    ASSERT_EQ(fx.debrisCount, 10);
    EXPECT_EQ(buffsNamed(fx, "explosion"), 1);
    EXPECT_EQ(buffsNamed(fx, "fire"), 10);
    // The fires hold the addresses of the rocks' positions. Collecting them allows a check by
    // address below, since all ten rocks start at the same place and comparing values would prove
    // nothing.
    std::set<const Vec2*> followed;
    for (const Buff& b : fx.buffs)
        if (b.name == "fire") {
            EXPECT_EQ(b.lifetime, 30);
            followed.insert(b.follow);
        }
    std::set<double> speeds;
    // Slots are counted from 1 up to debrisTop, and an id of 0 marks a free one. A single burst
    // into an empty table leaves no gaps.
    for (int slot = 1; slot <= fx.debrisTop; ++slot) {
        const Debris& rock = fx.debris[slot];
        ASSERT_NE(rock.id, 0);
        EXPECT_EQ(rock.p, (Vec2{300, 200}));
        EXPECT_EQ(rock.image, effectImageBase + 3);
        EXPECT_GE(rock.v.x, -20);
        EXPECT_LE(rock.v.x, 20);
        EXPECT_GE(rock.v.y, -20);
        EXPECT_LE(rock.v.y, 0);
        // Speeds are drawn as whole numbers.
        EXPECT_EQ(rock.v.x, std::round(rock.v.x));
        EXPECT_TRUE(followed.count(&rock.p)) << "every rock carries its own fire";
        speeds.insert(rock.v.x);
    }
    // Guards against one draw being shared by the whole burst.
    EXPECT_GT(speeds.size(), 1u);

    render::effectsUpdate(fx, random);
    // The explosion buff lives for a single update, which is enough to emit its one image.
    EXPECT_EQ(emittedNow(fx, effectImageBase + 1, 20), 1);
    EXPECT_EQ(buffsNamed(fx, "explosion"), 0);
    // A rock lasts as long as a buff follows it. Its fire has a lifetime of 30, so after update 29
    // all ten remain. In the 30th the fires go first and the debris step of the same update finds
    // the rocks without followers.
    for (int update = 2; update <= 29; ++update) render::effectsUpdate(fx, random);
    EXPECT_EQ(fx.debrisCount, 10);
    render::effectsUpdate(fx, random); // the 30th: the fires end and the rocks with them
    EXPECT_EQ(fx.debrisCount, 0);
    EXPECT_TRUE(fx.buffs.empty());
}

TEST(ExplosionTest, LightningShowsThreeDoubleSizeImagesAtOnce) {
    Effects fx;
    core::Random random;
    render::SpawnLightning(fx, 10, 20);
    render::effectsUpdate(fx, random);
    EXPECT_TRUE(fx.buffs.empty());
    ASSERT_EQ(fx.particles.size(), 3u);
    // The second and third images have fixed offsets from the given point, (200, 570) and (530,
    // 212). The positions still match after an update, so the images don't drift.
    const Vec2 at[] = {{10, 20}, {210, 590}, {540, 232}};
    const int angle[] = {0, 45, -45};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fx.particles[i].image, effectImageBase + 14);
        EXPECT_EQ(fx.particles[i].p, at[i]);
        EXPECT_EQ(fx.particles[i].angle, angle[i]);
        EXPECT_EQ(fx.particles[i].scale, 2.0f);
        // Emitted with life 20 and aged once in the same update.
        EXPECT_EQ(fx.particles[i].life, 19);
    }
}

TEST(ExplosionTest, MetalBurstIsCappedAtTenAndHeldBackByManyParticles) {
    struct Case {
        int count;
        int particlesBefore;
        int pieces;
    };
    // The limit counts effect particles, not debris: 200 still let the burst through and 201 stop
    // it entirely. Zero and negative counts make nothing.
    const Case cases[] = {{3, 0, 3}, {25, 0, 10}, {5, 200, 5}, {5, 201, 0}, {0, 0, 0}, {-4, 0, 0}};
    for (const Case& c : cases) {
        Effects fx;
        core::Random random;
        for (int i = 0; i < c.particlesBefore; ++i) fx.particles.push_back({{0, 0}, {0, 0}, 20, 1, 0, 1.0f});
        render::SpawnMetalBurst(fx, random, 40, 50, c.count);
        EXPECT_EQ(fx.debrisCount, c.pieces) << c.count << " / " << c.particlesBefore;
        EXPECT_EQ(buffsNamed(fx, "dust"), c.pieces);
        // Speeds grow with the count after the cap, not with the count asked for: 25 pieces become
        // 10, so x stays within 20 and y between -40 and 0. For counts of 0 and below no slot is
        // filled and the loop doesn't run.
        const int n = std::min(c.count, 10);
        for (int slot = 1; slot <= fx.debrisTop; ++slot) {
            const Debris& piece = fx.debris[slot];
            EXPECT_EQ(piece.image, effectImageBase + 9);
            EXPECT_LE(std::fabs(piece.v.x), 2 * n);
            EXPECT_LE(piece.v.y, 0); // thrown up and out
            EXPECT_GE(piece.v.y, -4 * n);
        }
    }
}

TEST(DebrisTest, ABurstFillsTheTableOnlyUpToItsSizeAndFiresOnlyTheRocksItMade) {
    Effects fx;
    core::Random random;
    // 99 bursts of 10 leave exactly 10 free slots, so the burst of 25 that follows can be met only
    // in part.
    for (int i = 0; i < 99; ++i) render::SpawnExplosion(fx, random, 0, 0, 10);
    EXPECT_EQ(fx.debrisCount, 990);
    render::SpawnExplosion(fx, random, 0, 0, 25);
    EXPECT_EQ(fx.debrisCount, 1000);
    // The last burst lit 10 fires, not 25. A fire for a rock that was never made would have no
    // position to follow.
    EXPECT_EQ(buffsNamed(fx, "fire"), 1000);
    // A full table gives null, so callers have to check the result before they follow its
    // position.
    EXPECT_EQ(render::AddDebris(fx, 1, 2, 3, 4, 5), nullptr);
    render::SpawnMetalBurst(fx, random, 0, 0, 10);
    EXPECT_EQ(buffsNamed(fx, "dust"), 0);
    // Forty updates outlast the fires' 30, after which the whole table empties.
    for (int i = 0; i < 40; ++i) render::effectsUpdate(fx, random);
    EXPECT_EQ(fx.debrisCount, 0);
    EXPECT_NE(render::AddDebris(fx, 1, 2, 3, 4, 5), nullptr); // the slots come back
}

TEST(DebrisTest, SlotsStayPutWhenOtherDebrisGo) {
    Effects fx;
    core::Random random;
    // These pointers are used across many updates. That works because debris stay in their slots
    // and aren't moved together when one goes; buffs hold such addresses too.
    Debris* a = render::AddDebris(fx, 0, 0, 1, 0, 1);
    Debris* b = render::AddDebris(fx, 100, 0, 2, 0, 1);
    Debris* c = render::AddDebris(fx, 200, 0, 3, 0, 1);
    ASSERT_TRUE(a && b && c);
    const int idB = b->id;
    // The lifetimes decide when each piece goes: a after two updates, b not at all, c after five.
    render::AddBuff(fx, random, "dust", &a->p, 2);
    render::AddBuff(fx, random, "dust", &b->p, -1);
    render::AddBuff(fx, random, "dust", &c->p, 5);
    render::effectsUpdate(fx, random);
    render::effectsUpdate(fx, random); // a's dust ends, and a with it
    EXPECT_EQ(fx.debrisCount, 2);
    // A freed slot remains readable through the old pointer, and its id of 0 tells that it is
    // empty.
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(b->id, idB);
    // Reuse means that an old pointer can come to name another piece, so only the id tells a and d
    // apart.
    Debris* d = render::AddDebris(fx, 500, 0, 0, 0, 1); // takes a's slot
    EXPECT_EQ(d, a);
    EXPECT_GT(d->id, c->id); // serials only grow
    render::AddBuff(fx, random, "dust", &d->p, 3);
    // This makes five updates in all. Buffs read their followed points before the debris move, so
    // b's follower is one step behind: after four moves b was at 100 + 4 x 2 = 108 and 0 + 1 + 2 +
    // 3 = 6.
    for (int i = 0; i < 3; ++i) render::effectsUpdate(fx, random);
    // b moved five times by (2, 0), (2, 1), (2, 2) ... as it fell; its buff kept following it through the
    // slot changes around it.
    EXPECT_EQ(b->p, (Vec2{110, 10}));
    const Buff* follower = nullptr;
    for (const Buff& buff : fx.buffs)
        if (buff.follow == &b->p) follower = &buff;
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->p, (Vec2{108, 6})); // where b was when the buffs were updated
    EXPECT_EQ(c->id, 0);                    // c's dust ran out after five updates
    EXPECT_EQ(d->id, 0);
}

TEST(DebrisTest, AFollowerIsMatchedByPositionValue) {
    Effects fx;
    core::Random random;
    Debris* a = render::AddDebris(fx, 50, 50, 2, -3, 1);
    render::AddDebris(fx, 50, 50, 2, -3, 1); // on the same path, followed by nothing of its own
    render::AddBuff(fx, random, "dust", &a->p, 3);
    render::effectsUpdate(fx, random);
    // A match by address would have removed the twin in this first update.
    EXPECT_EQ(fx.debrisCount, 2); // the twin sits on a followed position, so it stays
    // The same start and speed keep the two together at every step, so the one dust holds both
    // until its third update ends it.
    render::effectsUpdate(fx, random);
    render::effectsUpdate(fx, random);
    EXPECT_EQ(fx.debrisCount, 0);
}

TEST(ShakeTest, TwentyLastsTwentyUpdates) {
    Effects fx;
    core::Random random;
    render::SetShake(fx, 20);
    // Running five updates past the end shows that the shake stops at 0 instead of going negative.
    for (int update = 1; update <= 25; ++update) {
        render::effectsUpdate(fx, random);
        EXPECT_EQ(fx.shake, std::max(20 - update, 0)) << update;
    }
    // A negative shake is stored as 0.
    render::SetShake(fx, -3);
    EXPECT_EQ(fx.shake, 0);
}

TEST(TrailTest, ATrailOfNPointsDrawsNMinusThreeFadingSegments) {
    struct Case {
        int length;
        int segments;
    };
    // A length of 80 is cut to 50 points, hence 47 segments. Lengths of 3 or less draw nothing,
    // and 0 must not lead to a division by zero.
    const Case cases[] = {{15, 12}, {2, 0}, {3, 0}, {4, 1}, {80, 47}, {0, 0}};
    for (const Case& c : cases) {
        Effects fx;
        RecordingPlatform screen;
        const Vec2 point{100, 100};
        render::AddTrail(fx, &point, c.length, 2, effectImageBase + 12);
        render::drawTrails(screen, fx, viewAt(0));
        const std::vector<DrawCall> drawn = screen.imagesOf(effectImageBase + 12);
        ASSERT_EQ(static_cast<int>(drawn.size()), c.segments) << c.length;
        const int n = std::min(c.length, 50);
        // Segments come newest first and fade by whole-number division. For 15 points the first
        // has (15 - 1 - 1) x 255 / 15 = 221 and the twelfth 34.
        for (int k = 1; k <= c.segments; ++k) EXPECT_EQ(drawn[k - 1].alpha, (n - k - 1) * 255 / n);
    }
}

TEST(TrailTest, SegmentsJoinTheFollowedPointsLatestPositionsNewestFirst) {
    Effects fx;
    Vec2 point{0, 0};
    render::AddTrail(fx, &point, 6, 4, effectImageBase + 12);
    RecordingPlatform screen;
    const render::FrameView view = viewAt(0.5);
    // Drawing is what records the followed point: effectsUpdate isn't called here, yet each
    // drawTrails takes in one more position. Drawing twice in a frame would therefore shorten the
    // trail on screen.
    for (int frame = 1; frame <= 3; ++frame) {
        point = {10.0 * frame, 5.0 * frame};
        // Drops the calls of the earlier draws, so that only the third is compared.
        screen.clear();
        render::drawTrails(screen, fx, view);
    }
    // After three draws the points are (30,15), (20,10), (10,5), (0,0), (0,0): three segments.
    RecordingPlatform expected;
    const Vec2 q[] = {{30, 15}, {20, 10}, {10, 5}, {0, 0}};
    for (int k = 0; k < 3; ++k) {
        const Vec2 a = render::toScreen(view, q[k]);
        const Vec2 b = render::toScreen(view, q[k + 1]);
        // Endpoints are rounded after the camera transform, and the width shrinks with the zoom, 4
        // x 0.5 = 2. The alphas for six points are 170, 127 and 85.
        render::thickLine(expected, {core::roundEven(a.x), core::roundEven(a.y)},
                          {core::roundEven(b.x), core::roundEven(b.y)}, 4 * 0.5, effectImageBase + 12,
                          (6 - (k + 1) - 1) * 255 / 6);
    }
    const auto got = screen.quadsOf(effectImageBase + 12);
    const auto want = expected.quadsOf(effectImageBase + 12);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(got[i][c].x, want[i][c].x) << "segment " << i << " corner " << c;
            EXPECT_EQ(got[i][c].y, want[i][c].y) << "segment " << i << " corner " << c;
        }
}

TEST(EffectDrawingTest, ParticlesAndDebrisAreZoomedTurnedAndCentred) {
    Effects fx;
    RecordingPlatform screen;
    // Drawing centres an image by its size, so the sizes have to be set before anything is drawn.
    screen.setImageSize(effectImageBase + 0, 32, 16);
    screen.setImageSize(effectImageBase + 3, 10, 10);
    fx.particles.push_back({{100, 200}, {0, 0}, 10, effectImageBase + 0, 30, 2.0f});
    fx.particles.push_back({{100, 200}, {0, 0}, 40, effectImageBase + 0, 0, 0.0f}); // not yet updated
    render::AddDebris(fx, 0, 0, 0, 0, effectImageBase + 3);
    render::drawEffectParticles(screen, fx, viewAt(0.5));
    // At z = 0.5 the point (100, 200) is drawn halfway towards the zoom centre (640, 512): (370, 356).
    std::vector<DrawCall> calls;
    for (const DrawCall& call : screen.calls) calls.push_back(call);
    // Three calls for each of the two particles (zoom, rotate, image) and two for the debris. The
    // indexes below depend on this order.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Zoom);
    EXPECT_EQ(calls[0].x, 32); // 32 x 0.5 x 2
    EXPECT_EQ(calls[0].y, 16);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Rotate);
    EXPECT_EQ(calls[1].x, 30);
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::Image);
    EXPECT_EQ(calls[2].x, 362); // the offset uses the unscaled half size: 370 - 16 x 0.5
    // 356 - 8 x 0.5 = 352; as with x, the particle's own scale of 2 plays no part in the offset.
    EXPECT_EQ(calls[2].y, 352);
    // Alpha is 12 per update of life left, 12 x 10 = 120. The second particle would have 480 and
    // is held at 255.
    EXPECT_EQ(calls[2].alpha, 120);
    EXPECT_EQ(calls[3].x, 16); // scale 0 reads as 1
    EXPECT_EQ(calls[3].y, 8);
    EXPECT_EQ(calls[5].alpha, 255);
    // The debris: (0, 0) lands on (320, 256); 320 - 2.5 rounds to even.
    EXPECT_EQ(calls[6].kind, DrawCall::Kind::Zoom);
    EXPECT_EQ(calls[6].x, 5);
    EXPECT_EQ(calls[7].kind, DrawCall::Kind::Image); // no turn for debris
    EXPECT_EQ(calls[7].slot, effectImageBase + 3);
    EXPECT_EQ(calls[7].x, 318);
    // 256 - 2.5 = 253.5 is a tie as well and goes to the even 254.
    EXPECT_EQ(calls[7].y, 254);
    EXPECT_EQ(calls[7].alpha, 255);
}

TEST(EffectDrawingTest, ABubbleIsOpaqueUntilItsLastTwentyOneFrames) {
    Effects fx;
    core::Random random;
    RecordingPlatform screen;
    screen.setImageSize(effectImageBase + 11, 16, 16);
    const Vec2 point{0, 0};
    render::AddBuff(fx, random, "bubble", &point, 1);
    fx.buffs.front().countdown = 1;
    render::effectsUpdate(fx, random); // emits one bubble (life 50, now 49) and ends the buff
    ASSERT_TRUE(fx.buffs.empty());
    int faded = 0, frames = 0;
    // Drawing before each update means that life 49 down to 1 is seen, one frame each, which gives
    // the 49 frames counted below.
    while (!fx.particles.empty()) {
        screen.clear();
        render::drawEffectParticles(screen, fx, viewAt(0));
        const std::vector<DrawCall> drawn = screen.imagesOf(effectImageBase + 11);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].alpha, std::min(12 * fx.particles[0].life, 255));
        if (drawn[0].alpha < 255) ++faded;
        ++frames;
        render::effectsUpdate(fx, random);
    }
    EXPECT_EQ(frames, 49);
    // 12 x 22 = 264 is still held at 255, while 12 x 21 = 252 is the first value below it, so the
    // fade covers lives 21 to 1.
    EXPECT_EQ(faded, 21);
}

TEST(SparkTest, SparksAreDrawnAtTheirCameraShiftedPlaceAndFadeOut) {
    Effects fx;
    core::Random random;
    RecordingPlatform screen;
    render::Spark& spark = fx.sparks.emplace_back();
    spark.p = {100, 50};
    spark.red = 200;
    spark.green = 100;
    spark.blue = 50;
    // The same point drawn as a sprite at z = 0.5 would move towards the zoom centre; a spark does not.
    render::Spark& centre = fx.sparks.emplace_back(spark);
    // Chosen so that after the shift by the camera at (10, 20) the spark lies exactly on the zoom
    // centre, (640, 512).
    centre.p = {650, 532};
    render::drawSparks(screen, fx, random, 10, 20);
    const std::vector<DrawCall> boxes = screen.callsOf(DrawCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].ix, 89); // 100 - 1 - 10
    EXPECT_EQ(boxes[0].iy, 29);
    EXPECT_EQ(boxes[0].ix2, 2);
    // The first draw shows the full starting colour, so a spark is drawn before it fades.
    EXPECT_EQ(boxes[0].colour.r, 200);
    EXPECT_EQ(boxes[0].colour.b, 50);
    EXPECT_EQ(boxes[1].ix, 639); // at the screen centre (640, 512) it stays there
    EXPECT_EQ(boxes[1].iy, 511);
    int frames = 1;
    // Drawing also fades and removes sparks, with no effectsUpdate needed. The limit of 1000 keeps
    // the test from hanging if one never fades.
    while (!fx.sparks.empty() && frames < 1000) {
        render::drawSparks(screen, fx, random, 10, 20);
        ++frames;
    }
    EXPECT_TRUE(fx.sparks.empty());
    EXPECT_GT(frames, 20); // 200 fades by at most 10 a frame
}

TEST(SparkTest, SpawnSparksSendsThemOutInAllDirectionsUnderGravity) {
    Effects fx;
    core::Random random;
    render::SpawnSparks(fx, random, 300, 400, 5, 100, 100, 255, 0.2f);
    ASSERT_EQ(fx.sparks.size(), 5u);
    for (const render::Spark& s : fx.sparks) {
        EXPECT_EQ(s.p.x, 300);
        EXPECT_EQ(s.p.y, 400);
        EXPECT_LE(std::hypot(s.v.x, s.v.y), 2.5 + 1e-6); // up to 5 x 5 / 10
        EXPECT_GE(s.q.x, 300);
        EXPECT_LE(s.q.x, 310);
        // Compared with 0.2f and not 0.2: the float widened to double is a slightly different
        // number.
        EXPECT_EQ(s.a, (Vec2{0, 0.2f}));
        EXPECT_EQ(s.size, 2);
        EXPECT_EQ(s.fade, 10);
        EXPECT_EQ(s.kind, 0);
        EXPECT_EQ(s.blue, 255);
    }
}

TEST(BoltTest, ABoltIsAJaggedLineWhoseBrightnessFlickers) {
    std::set<int> brightness;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        core::Random random;
        random.seed(seed);
        RecordingPlatform screen;
        render::drawBolt(screen, random, {0, 0}, {30, 60}, 4, 100, 100, 255);
        const std::vector<DrawCall> lines = screen.callsOf(DrawCall::Kind::Line);
        // This length, about 67, gives three segments and so four points.
        ASSERT_EQ(lines.size(), 3u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].colour.r, lines[i].colour.g);
            // One random amount is added to all three channels of half the given colour. The
            // difference in blue stays 127 - 50 = 77 while red runs from 50 to 175.
            EXPECT_EQ(lines[i].colour.b - lines[i].colour.r, 127 - 50);
            EXPECT_GE(lines[i].colour.r, 50);
            EXPECT_LE(lines[i].colour.r, 175);
            if (i > 0) { // consecutive segments share their joint
                EXPECT_EQ(lines[i].ix, lines[i - 1].ix2);
                EXPECT_EQ(lines[i].iy, lines[i - 1].iy2);
            }
        }
        // The two ends are shifted at random as well, by up to 5, so a bolt doesn't start or stop
        // exactly at the points given.
        EXPECT_LE(std::abs(lines[0].ix), 5);
        EXPECT_LE(std::abs(lines[2].iy2 - 60), 5);
        EXPECT_LE(std::abs(lines[1].ix - 10), 5); // the second point, a third of the way along
        brightness.insert(lines[0].colour.r);
    }
    // Fifty seeds giving more than ten levels rules out a brightness that is fixed or merely
    // switches between a few values.
    EXPECT_GT(brightness.size(), 10u);
}

TEST(BoltTest, ShockBoltsRunAlongTheBodyAndSometimesOutIntoTheWater) {
    physics::World world;
    physics::Entity* player = testing_support::makeBracedBox(world, 0, 0, 40, 40, 1, 0.5f, 1);
    // The body's constraints are the edges that bolts run along, with three lines for each.
    const int edges = static_cast<int>(player->constraints.size());
    core::Random random;
    RecordingPlatform screen;
    render::drawShockBolts(screen, random, world, *player, viewAt(0));
    EXPECT_EQ(static_cast<int>(screen.callsOf(DrawCall::Kind::Line).size()), 3 * edges);

    // With no water contact the count above was exact; this one contact is what allows an extra
    // bolt. Nothing here steps the world, so the contact lasts through all 400 frames.
    world.waterContacts.push_back({player->particles[0], nullptr});
    int extra = 0;
    for (int frame = 0; frame < 400; ++frame) {
        screen.clear();
        render::drawShockBolts(screen, random, world, *player, viewAt(0));
        const int lines = static_cast<int>(screen.callsOf(DrawCall::Kind::Line).size());
        // The extra bolt is there with its three lines or not at all.
        ASSERT_TRUE(lines == 3 * edges || lines == 3 * edges + 3) << lines;
        if (lines > 3 * edges) ++extra;
    }
    EXPECT_GT(extra, 25); // about one frame in eight: 50 expected
    EXPECT_LT(extra, 80);
}

} // namespace

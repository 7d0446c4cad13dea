// Liquid boxes: adding and removing them, integrate, keep inside, repel, and the two pair walks.
#include "engine/physics/liquids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/vec2.h"

namespace {

using core::Vec2;
using physics::Entity;
using physics::LiquidBox;
using physics::LiquidParticle;
using physics::PairWalk;
using physics::Particle;
using physics::World;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The centre the step's bounds pass gives a body: the mean of its listed particles, term by term.
void placeCentre(Entity& body) {
    Vec2 centre{0.0, 0.0};
    for (const Particle* q : body.particles) centre += q->p / static_cast<double>(body.particleCount);
    body.centre = centre;
}

// An immovable body (m 0) with particles at the given points, its outline edges as constraints.
Entity* addBody(World& world, const std::vector<Vec2>& points, const std::string& type) {
    Entity* body = physics::addEntity(world, 0.0f, 0.5f);
    body->type = type;
    for (const Vec2& point : points) physics::addParticle(world, body, point.x, point.y);
    for (std::size_t i = 0; i + 1 < body->particles.size(); ++i)
        physics::addConstraint(world, body, body->particles[i], body->particles[i + 1], 1.0f);
    if (body->particles.size() > 2)
        physics::addConstraint(world, body, body->particles.back(), body->particles.front(), 1.0f);
    placeCentre(*body);
    return body;
}

// A square container with its top-left corner at (x, y), corners listed clockwise from there.
Entity* addContainer(World& world, double x, double y, double size, const std::string& type = "poisonbox") {
    return addBody(world, {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, type);
}

// Turns a body's particles about its centre and shifts them, as the step would move a container.
void moveBody(Entity& body, double degrees, Vec2 shift) {
    for (Particle* q : body.particles) q->p = core::rotatePoint(q->p, body.centre, degrees) + shift;
    placeCentre(body);
}

// Distance of q from each side of a square container that has not been turned.
double nearestSide(Vec2 q, double x, double y, double size) {
    return std::min({q.x - x, q.y - y, x + size - q.x, y + size - q.y});
}

// Bits of every liquid position of the world, so two runs can be compared exactly.
uint64_t liquidHash(const World& world) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (int32_t k = 1; k <= world.liquidBoxCount; ++k) {
        const LiquidBox& box = world.liquidBoxes[k];
        for (int32_t i = 1; i <= box.count; ++i) {
            mix(box.particles[i].p.x);
            mix(box.particles[i].p.y);
            mix(box.particles[i].oldp.x);
            mix(box.particles[i].oldp.y);
        }
    }
    return hash;
}

bool allFinite(const World& world) {
    for (int32_t k = 1; k <= world.liquidBoxCount; ++k) {
        const LiquidBox& box = world.liquidBoxes[k];
        for (int32_t i = 1; i <= box.count; ++i) {
            const LiquidParticle& q = box.particles[i];
            if (!std::isfinite(q.p.x) || !std::isfinite(q.p.y) || !std::isfinite(q.oldp.x) ||
                !std::isfinite(q.oldp.y))
                return false;
        }
    }
    return true;
}

class LiquidsTest : public ::testing::Test {
  protected:
    // A box of the given radius in parent with particles placed by hand (p = oldp, falling).
    LiquidBox& boxWith(Entity* parent, int radius, const std::vector<Vec2>& points) {
        LiquidBox* box = physics::addLiquidBox(world, random, parent, radius, "water", 0);
        for (const Vec2& point : points) {
            LiquidParticle* q = physics::addLiquidParticle(world, random, *box, "water");
            q->p = q->oldp = point;
        }
        return *box;
    }

    World world;
    core::Random random;
};

// ---- Adding and removing boxes ---------------------------------------------------------------------

TEST_F(LiquidsTest, AddLiquidBoxPoursItsParticlesAtTheParentsCentre) {
    Entity* container = addContainer(world, 100, 200, 50);
    world.gravity = {0.5, 2.0};
    random.seed(42);
    core::Random twin;
    twin.seed(42);

    LiquidBox* first = physics::addLiquidBox(world, random, container, 3, "poison", 4);
    LiquidBox* second = physics::addLiquidBox(world, random, container, 5, "water", 2);

    ASSERT_EQ(first, &world.liquidBoxes[1]);
    ASSERT_EQ(second, &world.liquidBoxes[2]);
    EXPECT_EQ(world.liquidBoxCount, 2);
    EXPECT_EQ(first->count, 4);
    EXPECT_EQ(first->radius, 3.0);
    EXPECT_EQ(first->parent, container);
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(second->radius, 5.0);
    // Each particle draws four numbers 0..100: p's x and y, then oldp's x and y, in hundredths.
    for (LiquidBox* box : {first, second}) {
        for (int32_t i = 1; i <= box->count; ++i) {
            const LiquidParticle& q = box->particles[i];
            const double px = twin.next(100) / 100.0, py = twin.next(100) / 100.0;
            const double ox = twin.next(100) / 100.0, oy = twin.next(100) / 100.0;
            EXPECT_EQ(q.p, (Vec2{125 + px, 225 + py})) << "particle " << i;
            EXPECT_EQ(q.oldp, (Vec2{125 + ox, 225 + oy})) << "particle " << i;
            EXPECT_EQ(q.a, (Vec2{0.5, 2.0}));
            EXPECT_EQ(q.type, box == first ? "poison" : "water");
        }
    }
    EXPECT_EQ(random.nextBits(), twin.nextBits()); // nothing else was drawn
}

TEST_F(LiquidsTest, CapacitiesAreNeverPassed) {
    Entity* container = addContainer(world, 0, 0, 50);

    // A box asked for more particles than it holds gets exactly its capacity.
    LiquidBox* full = physics::addLiquidBox(world, random, container, 3, "water", 600);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->count, physics::maxLiquidParticles);
    // One more particle is refused without touching the box or the generator.
    core::Random before = random;
    EXPECT_EQ(physics::addLiquidParticle(world, random, *full, "water"), nullptr);
    EXPECT_EQ(full->count, physics::maxLiquidParticles);
    EXPECT_EQ(random.nextBits(), before.nextBits());

    // A negative count pours nothing.
    EXPECT_EQ(physics::addLiquidBox(world, random, container, 3, "water", -5)->count, 0);

    // The table takes 103 boxes and refuses the next, leaving the count alone.
    while (world.liquidBoxCount < physics::maxLiquidBoxes)
        ASSERT_NE(physics::addLiquidBox(world, random, container, 3, "water", 1), nullptr);
    EXPECT_EQ(physics::addLiquidBox(world, random, container, 3, "water", 1), nullptr);
    EXPECT_EQ(world.liquidBoxCount, physics::maxLiquidBoxes);

    // A box without a container is refused too.
    physics::removeLiquidBox(world, 1);
    EXPECT_EQ(physics::addLiquidBox(world, random, nullptr, 3, "water", 1), nullptr);
    EXPECT_EQ(world.liquidBoxCount, physics::maxLiquidBoxes - 1);
}

TEST_F(LiquidsTest, RemovingABoxShiftsTheFollowingBoxesDown) {
    Entity* a = addContainer(world, 0, 0, 50);
    Entity* b = addContainer(world, 100, 0, 50);
    Entity* c = addContainer(world, 200, 0, 50);
    physics::addLiquidBox(world, random, a, 3, "water", 5);
    physics::addLiquidBox(world, random, b, 4, "poison", 7);
    physics::addLiquidBox(world, random, c, 6, "fisch", 9);
    std::vector<LiquidParticle> third(world.liquidBoxes[3].particles.begin() + 1,
                                      world.liquidBoxes[3].particles.begin() + 10);

    // Out of range: nothing happens.
    for (int k : {0, -1, 4}) physics::removeLiquidBox(world, k);
    ASSERT_EQ(world.liquidBoxCount, 3);

    physics::removeLiquidBox(world, 2);

    ASSERT_EQ(world.liquidBoxCount, 2);
    EXPECT_EQ(world.liquidBoxes[1].parent, a);
    EXPECT_EQ(world.liquidBoxes[1].count, 5);
    const LiquidBox& moved = world.liquidBoxes[2];
    EXPECT_EQ(moved.parent, c);
    EXPECT_EQ(moved.radius, 6.0);
    ASSERT_EQ(moved.count, 9);
    for (int32_t i = 1; i <= 9; ++i) {
        EXPECT_EQ(moved.particles[i].p, third[i - 1].p);
        EXPECT_EQ(moved.particles[i].oldp, third[i - 1].oldp);
        EXPECT_EQ(moved.particles[i].type, "fisch");
    }
    // The vacated slot is empty, as clear world leaves its slots.
    EXPECT_EQ(world.liquidBoxes[3].count, 0);
    EXPECT_EQ(world.liquidBoxes[3].parent, nullptr);

    // Removing the last box (the L key) leaves the first alone.
    physics::removeLiquidBox(world, 2);
    EXPECT_EQ(world.liquidBoxCount, 1);
    EXPECT_EQ(world.liquidBoxes[1].parent, a);
}

// ---- Integrate -----------------------------------------------------------------------------------------

TEST_F(LiquidsTest, IntegrateIsDampedVerletWithoutASpeedCap) {
    struct Case {
        const char* name;
        Vec2 p, oldp, a;
        Vec2 expectedP;
    };
    const Case cases[] = {
        // From rest under (0, 1): 0.25 of fall, less 5 %.
        {"falls from rest", {0, 0}, {0, 0}, {0, 1}, {0, 0.2375}},
        // Moving 0.2375 a frame: 2p - oldp + 0.25 = 0.725, less 5 % of the 0.4875 moved.
        {"keeps falling", {0, 0.2375}, {0, 0}, {0, 1}, {0, 0.700625}},
        // 100 a frame is far past the step's speed cap of 50; liquids keep 95 of it.
        {"no speed cap", {100, 0}, {0, 0}, {0, 0}, {195, 0}},
    };
    for (const Case& c : cases) {
        Entity* container = addContainer(world, 0, 0, 50);
        LiquidBox& box = boxWith(container, 3, {c.p});
        box.particles[1].oldp = c.oldp;
        box.particles[1].a = c.a;
        physics::integrate(world, box);
        EXPECT_DOUBLE_EQ(box.particles[1].p.x, c.expectedP.x) << c.name;
        EXPECT_DOUBLE_EQ(box.particles[1].p.y, c.expectedP.y) << c.name;
        EXPECT_EQ(box.particles[1].oldp, c.p) << c.name;
    }
}

// ---- Keep inside ---------------------------------------------------------------------------------------

TEST_F(LiquidsTest, KeepInsidePushesEachParticleToTheWallDistanceOfEveryEdge) {
    // Radius 3: the wall distance is 9 from each side of the 50 x 50 container at (0, 0). The signed
    // distance is rounded to an integer, so a particle 8.6 from a side counts as 9 and stays.
    struct Case {
        const char* name;
        Vec2 p;
        Vec2 expected;
    };
    const Case cases[] = {
        {"inside", {25, 25}, {25, 25}},
        {"below the floor", {25, 60}, {25, 41}},
        {"left of the left side", {-5, 25}, {9, 25}},
        {"right, rounded distance", {60.4, 25}, {41.4, 25}},
        {"just inside the rounding", {25, 8.6}, {25, 8.6}},
        {"past a corner", {-10, -10}, {9, 9}},
    };
    // The same outline three ways: listed clockwise; listed in another order (the bearing sort fixes it);
    // and as a body without a type, whose last particle (a circle's centre) is not part of the outline.
    struct Container {
        const char* name;
        std::vector<Vec2> points;
        std::string type;
    };
    const Container containers[] = {
        {"clockwise", {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, "box"},
        {"shuffled", {{50, 50}, {0, 0}, {0, 50}, {50, 0}}, "box"},
        {"untyped with centre last", {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {25, 25}}, ""},
    };
    for (const Container& container : containers) {
        Entity* body = addBody(world, container.points, container.type);
        for (const Case& c : cases) {
            LiquidBox& box = boxWith(body, 3, {c.p});
            box.particles[1].oldp = {1, 2};
            physics::keepInside(box);
            EXPECT_NEAR(box.particles[1].p.x, c.expected.x, 1e-9) << container.name << ": " << c.name;
            EXPECT_NEAR(box.particles[1].p.y, c.expected.y, 1e-9) << container.name << ": " << c.name;
            EXPECT_EQ(box.particles[1].oldp, (Vec2{1, 2})) << "the push becomes velocity";
        }
    }
}

TEST_F(LiquidsTest, AContainerWithoutAnOutlineLeavesItsLiquidAlone) {
    struct Container {
        const char* name;
        std::vector<Vec2> points;
        std::string type;
    };
    const Container containers[] = {
        {"no particles", {}, "box"},
        {"one particle", {{0, 0}}, "box"},
        {"two particles, the last one left out", {{0, 0}, {50, 50}}, ""},
    };
    for (const Container& container : containers) {
        Entity* body = addBody(world, container.points, container.type);
        LiquidBox& box = boxWith(body, 3, {{500, -300}, {0, 0}});
        physics::keepInside(box);
        EXPECT_EQ(box.particles[1].p, (Vec2{500, -300})) << container.name;
        EXPECT_EQ(box.particles[2].p, (Vec2{0, 0})) << container.name;
    }
}

TEST_F(LiquidsTest, MovingTheContainerPushesLiquidLeftOutsideBackInOneFrame) {
    Entity* container = addContainer(world, 0, 0, 50);
    LiquidBox& box = *physics::addLiquidBox(world, random, container, 3, "water", 35);
    for (int frame = 0; frame < 200; ++frame) physics::liquidsFrame(world);

    // Tilt by 30 degrees and carry it up and to the right: the liquid is left below and beside it.
    moveBody(*container, 30.0, {40, -30});
    std::vector<Vec2> corners;
    for (const Particle* q : container->particles) corners.push_back(q->p);
    // Distance of q from the edge i -> i+1 of the turned square, positive inside (clockwise corners).
    auto sideDistance = [&corners](Vec2 q, std::size_t i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % 4];
        return core::signedDistance(a.x, a.y, b.x, b.y, q);
    };
    double worst = inf;
    for (int32_t i = 1; i <= box.count; ++i)
        for (std::size_t e = 0; e < 4; ++e)
            worst = std::min<double>(worst, sideDistance(box.particles[i].p, e));
    ASSERT_LT(worst, -9.0) << "some liquid must start outside by more than the wall distance";

    physics::liquidsFrame(world);

    // Back inside. The push lines the stragglers up at the wall distance, crowded, so the repulsion that
    // follows in the same frame spreads them again: more than a radius from each side, not all 9.
    for (int32_t i = 1; i <= box.count; ++i)
        for (std::size_t e = 0; e < 4; ++e)
            EXPECT_GT(sideDistance(box.particles[i].p, e), 3.0) << "particle " << i << " edge " << e;
}

// ---- Repel and the frame ---------------------------------------------------------------------------------

TEST_F(LiquidsTest, EachVisitOfAnOverlappingPairRemovesAFifthOfTheOverlap) {
    Entity* container = addContainer(world, 0, 0, 50);
    LiquidBox& box = boxWith(container, 3, {{20, 25}, {25, 25}});

    physics::repel(box, 1, 2); // overlap 1: each moves 0.1
    EXPECT_DOUBLE_EQ(box.particles[1].p.x, 19.9);
    EXPECT_DOUBLE_EQ(box.particles[2].p.x, 25.1);
    physics::repel(box, 2, 1); // overlap 0.8: each moves 0.08
    EXPECT_DOUBLE_EQ(box.particles[2].p.x - box.particles[1].p.x, 5.36);
    EXPECT_EQ(box.particles[1].p.y, 25.0);

    // Both walks visit (1, 2) and (2, 1) in one pass, and (1, 1), (2, 2) do nothing.
    for (PairWalk walk : {PairWalk::AllPairs, PairWalk::Grid}) {
        LiquidBox& pair = boxWith(container, 3, {{20, 25}, {25, 25}});
        physics::repelPairs(pair, walk);
        EXPECT_DOUBLE_EQ(pair.particles[2].p.x - pair.particles[1].p.x, 5.36);
    }

    // Coincident particles have no direction to part in, and particles 2r apart do not touch.
    LiquidBox& apart = boxWith(container, 3, {{10, 10}, {10, 10}, {16, 10}});
    physics::repelPairs(apart, PairWalk::AllPairs);
    EXPECT_EQ(apart.particles[1].p, (Vec2{10, 10}));
    EXPECT_EQ(apart.particles[2].p, (Vec2{10, 10}));
    EXPECT_EQ(apart.particles[3].p, (Vec2{16, 10}));
}

TEST_F(LiquidsTest, LiquidSettlesAtTheBottomOfItsContainer) {
    // The catalogue's container: 50 x 50 with 35 particles of radius 3.
    Entity* container = addContainer(world, 0, 0, 50);
    LiquidBox& box = *physics::addLiquidBox(world, random, container, 3, "poison", 35);
    for (int frame = 0; frame < 300; ++frame) physics::liquidsFrame(world);

    for (int frame = 0; frame < 100; ++frame) {
        physics::liquidsFrame(world);
        double meanY = 0, lowest = -inf, meanSpeed = 0;
        for (int32_t i = 1; i <= box.count; ++i) {
            const LiquidParticle& q = box.particles[i];
            // The wall distance is 9; pushes round it to whole units, and the repulsion after the push
            // can take a particle at the wall up to about one and a half units closer.
            EXPECT_GE(nearestSide(q.p, 0, 0, 50), 7.0) << "particle " << i;
            meanY += q.p.y / box.count;
            lowest = std::max(lowest, q.p.y);
            meanSpeed += core::length(q.p - q.oldp) / box.count;
        }
        EXPECT_GT(meanY, 33.0) << "the liquid lies in the lower part";
        EXPECT_NEAR(lowest, 41.0, 1.5) << "and rests on the floor, the wall distance above it";
        // The whole-unit pushes at the walls keep it trembling a little, but it no longer flows.
        EXPECT_LT(meanSpeed, 0.5);
    }
}

// ---- The two pair walks ---------------------------------------------------------------------------------

TEST(LiquidSquares, OverlapTestAgreesWithTheWorldsBoxTest) {
    // The pair walks' branch-free interval test against the world's interval distance, on every
    // combination of awkward values: signed zeros, neighbours, the ends of the numbers, infinities, NaN.
    const double values[] = {-inf, -1e308, -2.0, -1.0, -0.0, 0.0, 4.9e-324, 1.0, std::nextafter(1.0, 2.0),
                             2.0,  1e308,  inf,  nan};
    for (double aMin : values)
        for (double aMax : values)
            for (double bMin : values)
                for (double bMax : values)
                    ASSERT_EQ(physics::intervalsOverlap(aMin, aMax, bMin, bMax),
                              core::intervalDistance(aMin, aMax, bMin, bMax) < 0)
                        << aMin << " " << aMax << " " << bMin << " " << bMax;

    // And the squares of two particles against the world's box test, on a grid of near-touching offsets.
    for (double r : {0.5, 3.0, 1e-3}) {
        for (int i = -40; i <= 40; ++i) {
            for (int j = -40; j <= 40; ++j) {
                const Vec2 a{0.1, 7.3};
                const Vec2 b{a.x + i * r / 10, a.y + j * r / 10};
                const Vec2 half{r, r};
                ASSERT_EQ(physics::squaresOverlap(a, b, r),
                          core::boxesOverlap(a - half, a + half, b - half, b + half))
                    << "r " << r << " offset " << i << ", " << j;
            }
        }
    }
}

// Builds a world of several containers of liquid; the same seed builds the same world.
void buildScene(World& world, core::Random& random, uint64_t seed) {
    random.seed(seed);
    struct Pour {
        double x, y, size;
        int radius, particles;
        std::string type;
    };
    const Pour pours[] = {
        {0, 0, 200, 3, 500, "poisonbox"},    // a big heap poured at one point
        {300, 0, 100, 3, 300, "aquarium"},   // crowded
        {500, 0, 300, 1, 400, "poisonbox"},  // small drops over a wide floor: more cells than the grid has
        {900, 0, 120, 6, 120, ""},           // large drops, the last corner left out
        {1100, 0, 60, 2, 33, "box"},         // just past the smallest grid
        {1200, 0, 300, 3, 31, "box"},        // below it: the all-pairs walk in both
        {1e12, 1e12, 200, 3, 200, "barrel"}, // far out, where a unit in the last place is large
        {1600, 0, 100, 3, 40, "box"},        // a few particles at the ends of the numbers
    };
    for (const Pour& pour : pours) {
        Entity* body = addContainer(world, pour.x, pour.y, pour.size, pour.type);
        physics::addLiquidBox(world, random, body, pour.radius, "water", pour.particles);
    }
    // Particles scattered over the whole container, on a tenth grid so that some touch exactly, and a few
    // exact duplicates.
    LiquidBox& scattered = world.liquidBoxes[3];
    for (int32_t i = 1; i <= scattered.count; ++i) {
        scattered.particles[i].p = {500 + random.next(3000) / 10.0, random.next(3000) / 10.0};
        scattered.particles[i].oldp = scattered.particles[i].p;
    }
    for (int32_t i = 2; i <= 20; i += 2) scattered.particles[i].p = scattered.particles[i - 1].p;
    // Far-flung particles stretch the grid past the range of doubles.
    LiquidBox& flung = world.liquidBoxes[8];
    for (int32_t i : {3, 17}) flung.particles[i].p = flung.particles[i].oldp = {-1.7e308, 0};
    for (int32_t i : {9, 30}) flung.particles[i].p = flung.particles[i].oldp = {1.7e308, 1e308};
}

// Turns and carries every container a little, differently each frame, so the liquids keep sloshing.
void shakeScene(World& world, int frame) {
    for (int32_t k = 1; k <= world.liquidBoxCount; ++k) {
        Entity& body = *world.liquidBoxes[k].parent;
        const double degrees = 3.0 * std::sin(frame * 0.05 + k);
        moveBody(body, degrees, {2.0 * std::cos(frame * 0.07 * k), 1.5 * std::sin(frame * 0.03 + k)});
    }
}

TEST(LiquidPairWalks, GridWalkGivesBitIdenticalStatesToTheAllPairsWalk) {
    // The grid walk on 1, 2, 4 and 8 threads (boxes shared out over them, on 8 one box each, which walks
    // alone) against the all-pairs walk on one.
    constexpr int32_t threadCounts[] = {1, 2, 4, 8};
    constexpr int walks = std::size(threadCounts);
    for (uint64_t seed : {1u, 2u}) {
        World grids[walks], reference;
        core::Random gridRandom, referenceRandom;
        for (int k = 0; k < walks; ++k) {
            gridRandom = core::Random();
            buildScene(grids[k], gridRandom, seed);
            grids[k].threads = threadCounts[k];
        }
        buildScene(reference, referenceRandom, seed);
        reference.threads = 1;
        World& grid = grids[0];
        ASSERT_EQ(liquidHash(grid), liquidHash(reference));
        // The first frames part the poured heaps (dense rows that gather again and again), the later
        // ones slosh the settled liquids about.
        for (int frame = 0; frame < 80; ++frame) {
            if (frame >= 20) {
                for (World& g : grids) shakeScene(g, frame);
                shakeScene(reference, frame);
            }
            for (World& g : grids) physics::liquidsFrame(g, PairWalk::Grid);
            physics::liquidsFrame(reference, PairWalk::AllPairs);
            for (int k = 0; k < walks; ++k)
                ASSERT_EQ(liquidHash(grids[k]), liquidHash(reference))
                    << "seed " << seed << " frame " << frame << " threads " << threadCounts[k];
        }
        // The scene did something: the liquids moved and stayed finite.
        core::Random fresh;
        World start;
        buildScene(start, fresh, seed);
        EXPECT_NE(liquidHash(grid), liquidHash(start));
        EXPECT_TRUE(allFinite(grid));
    }
}

TEST(LiquidPairWalks, GridWalkStaysIdenticalAfterTheLiquidIsDisturbed) {
    // A running scene is disturbed between two frames in ways a game can (a push, a collapse) or a hostile
    // level file can (positions outside the finite numbers); the grid walk on 1, 2, 4 and 8 threads must
    // go on giving the all-pairs walk's states bit for bit.
    struct Case {
        const char* name;
        void (*disturb)(World& world);
    };
    const Case cases[] = {
        {"half of every box pushed far across it",
         [](World& world) {
             // Moves particles many cells at once (refiling them) and into the others (rows drift).
             for (int32_t k = 1; k <= world.liquidBoxCount; ++k) {
                 LiquidBox& box = world.liquidBoxes[k];
                 for (int32_t i = 1; i <= box.count; i += 2) box.particles[i].p += Vec2{37.5, -20.25};
             }
         }},
        {"a box collapsed onto one point",
         [](World& world) {
             // Every particle of the big heap coincides: a crowd, and pairs with no direction to part in.
             LiquidBox& box = world.liquidBoxes[1];
             for (int32_t i = 1; i <= box.count; ++i) box.particles[i].p = box.particles[1].p;
         }},
        {"particles at NaN and infinity",
         [](World& world) {
             // They overlap nothing and must be filed nowhere; their neighbours go on as if they were gone.
             LiquidBox& box = world.liquidBoxes[2];
             const Vec2 lost[] = {{nan, nan}, {inf, 10}, {-inf, -inf}, {20, nan}, {nan, -inf}};
             for (int32_t j = 0; j < 5; ++j) box.particles[3 + 41 * j].p = lost[j];
             world.liquidBoxes[5].particles[1].p = {nan, 0}; // in the smallest box the grid takes
         }},
    };
    constexpr int32_t threadCounts[] = {1, 2, 4, 8};
    constexpr int walks = std::size(threadCounts);
    for (const Case& c : cases) {
        World grids[walks], reference;
        core::Random random;
        for (int k = 0; k < walks; ++k) {
            random = core::Random();
            buildScene(grids[k], random, 3);
            grids[k].threads = threadCounts[k];
        }
        random = core::Random();
        buildScene(reference, random, 3);
        reference.threads = 1;
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 10) {
                for (World& g : grids) c.disturb(g);
                c.disturb(reference);
            }
            for (World& g : grids) physics::liquidsFrame(g, PairWalk::Grid);
            physics::liquidsFrame(reference, PairWalk::AllPairs);
            for (int k = 0; k < walks; ++k)
                ASSERT_EQ(liquidHash(grids[k]), liquidHash(reference))
                    << c.name << ": frame " << frame << " threads " << threadCounts[k];
        }
    }
}

// ---- Numbers that must not run away
// ------------------------------------------------------------------------

TEST_F(LiquidsTest, NoNaNOrInfinityEntersAPosition) {
    struct Case {
        const char* name;
        std::vector<Vec2> container;
        double radius;
        Vec2 acceleration;
    };
    const Case cases[] = {
        {"infinite acceleration", {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 3, {inf, -inf}},
        {"NaN acceleration", {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 3, {nan, 1}},
        {"infinite radius", {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, inf, {0, 1}},
        {"a corner on the centre", {{0, 0}, {50, 0}, {25, 0}}, 3, {0, 1}},
        {"all corners on one point", {{7, 7}, {7, 7}, {7, 7}, {7, 7}}, 3, {0, 1}},
        {"corners at the ends of the numbers",
         {{-1e308, -1e308}, {1e308, -1e308}, {1e308, 1e308}},
         3,
         {0, 1}},
        {"a corner at NaN", {{0, 0}, {50, 0}, {nan, 50}, {0, 50}}, 3, {0, 1}},
        {"a corner at infinity", {{0, 0}, {inf, 0}, {50, 50}, {0, 50}}, 3, {0, 1}},
    };
    for (const Case& c : cases) {
        for (PairWalk walk : {PairWalk::Grid, PairWalk::AllPairs}) {
            World hostile;
            Entity* body = addBody(hostile, {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, "box");
            LiquidBox* box = physics::addLiquidBox(hostile, random, body, 3, "water", 60);
            ASSERT_NE(box, nullptr);
            // The container turns hostile after the liquid is poured.
            for (std::size_t i = 0; i < body->particles.size(); ++i) {
                if (i < c.container.size()) body->particles[i]->p = c.container[i];
            }
            body->particles.resize(c.container.size());
            body->particleCount = static_cast<int32_t>(c.container.size());
            placeCentre(*body);
            box->radius = c.radius;
            for (int32_t i = 1; i <= box->count; ++i) box->particles[i].a = c.acceleration;
            for (int frame = 0; frame < 20; ++frame) physics::liquidsFrame(hostile, walk);
            EXPECT_TRUE(allFinite(hostile)) << c.name;
        }
    }

    // A container without a finite centre takes no liquid at all.
    Entity* lost = addContainer(world, 0, 0, 50);
    lost->centre = {nan, 0};
    LiquidBox* box = physics::addLiquidBox(world, random, lost, 3, "water", 10);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count, 0);
}

} // namespace

// Body collision: the narrow-phase walk, collide with its
// orientation, mass split and contact record, the duplicate test and friction.
#include "engine/physics/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/separating_axes.h"
#include "engine/physics/step.h"
#include "tests/support/physics_scenes.h"
#include "tests/support/world_hash.h"

namespace {

using physics::Contact;
using physics::ContactKind;
using physics::ContactLog;
using physics::Entity;
using physics::Method;
using physics::Particle;
using physics::World;

const Method bothMethods[] = {Method::Fast, Method::Reference};

// A flat box (0, 0)-(100, 20) and, above it, a triangle whose lowest corner (25, 1) is 1 deep in the
// box's top edge; the box is the first entity, so the pair is (box, triangle) as the broad phase lists it.
class CollideTest : public ::testing::Test {
  protected:
    void build(float boxMass, float triangleMass, double dx = 0) {
        box = testing_support::makeBracedBox(world, dx, 0, dx + 100, 20, boxMass, 0.5f, 1.0f);
        triangle = physics::addEntity(world, triangleMass, 0.5f);
        Particle* left = physics::addParticle(world, triangle, dx + 15, -9);
        Particle* right = physics::addParticle(world, triangle, dx + 35, -9);
        apex = physics::addParticle(world, triangle, dx + 25, 1);
        physics::addConstraint(world, triangle, left, right, 1.0f);
        physics::addConstraint(world, triangle, right, apex, 1.0f);
        physics::addConstraint(world, triangle, apex, left, 1.0f);
        physics::updateBounds(world);
    }
    Particle* topLeft() const { return box->particles[0]; }
    Particle* topRight() const { return box->particles[1]; }

    World world;
    Entity* box = nullptr;
    Entity* triangle = nullptr;
    Particle* apex = nullptr;
};

TEST_F(CollideTest, VertexAndEdgeShareTheCollisionVectorByMass) {
    struct Case {
        float boxMass;
        float triangleMass;
        double apexY;     // the vertex: 1 deep before
        double topRightY; // the edge's first end (E1): takes (1 - T) of the edge's share, T = 0.75
        double topLeftY;  // its second end (E2): takes T
    };
    const Case cases[] = {
        {3, 1, 0.25, 0.0625, 0.1875}, // mass 1 against mass 3: the vertex moves 3/4, the edge 1/4
        {1, 1, 0.5, 0.125, 0.375},
        {0, 1, 0.0, 0.0, 0.0},   // resting on an immovable body: the vertex takes it all
        {1, 0, 1.0, 0.25, 0.75}, // an immovable vertex: the edge takes it all
    };
    for (const Case& c : cases) {
        physics::clearWorld(world);
        build(c.boxMass, c.triangleMass);
        ContactLog log(world);
        EXPECT_EQ(physics::collide(world, log, *box, *triangle), 1);
        EXPECT_DOUBLE_EQ(apex->p.y, c.apexY) << "masses " << c.boxMass << "/" << c.triangleMass;
        EXPECT_DOUBLE_EQ(apex->p.x, 25.0);
        EXPECT_DOUBLE_EQ(topRight()->p.y, c.topRightY);
        EXPECT_DOUBLE_EQ(topLeft()->p.y, c.topLeftY);
        EXPECT_EQ(box->particles[2]->p.y, 20.0); // the bottom is not part of the hit edge
    }
}

TEST_F(CollideTest, RecordsTheVertexTheEdgeAndTheImpact) {
    build(1, 1);
    for (Particle* q : triangle->particles) q->oldp.y -= 2; // falling at 2 per frame onto a box at rest
    ContactLog log(world);
    ASSERT_EQ(physics::collide(world, log, *box, *triangle), 1);
    ASSERT_EQ(world.contactCount, 1);
    const Contact& c = world.contacts[1];
    EXPECT_EQ(c.kind, ContactKind::BodyContact);
    EXPECT_EQ(c.particle, apex);
    EXPECT_EQ(c.e1, topRight());
    EXPECT_EQ(c.e2, topLeft());
    EXPECT_DOUBLE_EQ(c.push.x, 0.0);
    EXPECT_DOUBLE_EQ(c.push.y, 1.0); // into the box
    EXPECT_FLOAT_EQ(c.speed, 2.0f);
    EXPECT_FLOAT_EQ(c.normalSpeed, 4.0f); // |r·(r·u)| with r = (0, 2) along u
    EXPECT_NE(c.id, 0);
    EXPECT_EQ(apex->touch, 1);
    EXPECT_EQ(topRight()->touch, 2);
    EXPECT_EQ(topLeft()->touch, 2);
    EXPECT_EQ(box->particles[2]->touch, 0);
}

TEST_F(CollideTest, WallContactBlocksABodyContactButNotThePush) {
    for (const Method method : bothMethods) {
        physics::clearWorld(world);
        build(0, 1);
        ContactLog log(world, method);
        log.record(world, ContactKind::WallContact, nullptr, nullptr, apex, {0, -1});
        EXPECT_EQ(physics::collide(world, log, *box, *triangle), 1);
        EXPECT_EQ(world.contactCount, 1);
        EXPECT_DOUBLE_EQ(apex->p.y, 0.0);
    }
}

TEST_F(CollideTest, FullContactTableRecordsNothingButStillPushes) {
    for (const Method method : bothMethods) {
        physics::clearWorld(world);
        build(0, 1);
        for (int32_t i = 1; i <= World::tableCapacity; ++i)
            world.contacts[i].id = i; // no particle: match nothing
        world.contactCount = World::tableCapacity;
        ContactLog log(world, method);
        EXPECT_EQ(physics::collide(world, log, *box, *triangle), 1);
        EXPECT_EQ(world.contactCount, World::tableCapacity);
        EXPECT_EQ(world.contacts[World::tableCapacity + 1].id, 0); // the table still ends
        EXPECT_DOUBLE_EQ(apex->p.y, 0.0);
    }
}

TEST_F(CollideTest, ProjectionsTouchingWithNoGapCollideWithDepthZero) {
    Entity* upper = testing_support::makeBracedBox(world, 0, 0, 20, 20, 1.0f, 0.5f, 1.0f);
    Entity* lower = testing_support::makeBracedBox(world, 5, 20, 25, 40, 1.0f, 0.5f, 1.0f);
    physics::updateBounds(world);
    ContactLog log(world);
    EXPECT_EQ(physics::collide(world, log, *upper, *lower), 1);
    ASSERT_EQ(world.contactCount, 1);
    EXPECT_EQ(core::length(world.contacts[1].push), 0.0);
    EXPECT_EQ(upper->particles[2]->p.y, 20.0);
    EXPECT_EQ(lower->particles[0]->p.y, 20.0);
}

TEST_F(CollideTest, SeparatedBodiesDoNotCollide) {
    build(1, 1);
    for (Particle* q : triangle->particles) q->p.y -= 1.5; // now 0.5 above the box
    physics::updateBounds(world);
    ContactLog log(world);
    EXPECT_EQ(physics::collide(world, log, *box, *triangle), 0);
    EXPECT_EQ(world.contactCount, 0);
    EXPECT_EQ(apex->touch, 0);
}

TEST_F(CollideTest, NarrowPhaseDropsPairsThatNoLongerOverlapAndCollidesEachOtherOnce) {
    build(0, 1, 0);
    Entity* box0 = box;
    Entity* triangle0 = triangle;
    Particle* apex0 = apex;
    build(0, 1, 300);
    Entity* box1 = box;
    Entity* triangle1 = triangle;
    // Dropped pairs at the front, in the middle and at the end of the list.
    world.bodyPairs = {
        {box0, triangle1}, {box0, triangle0}, {box1, triangle0}, {box1, triangle1}, {triangle0, box1}};
    ContactLog log(world);
    physics::narrowPhase(world, log);
    ASSERT_EQ(world.bodyPairs.size(), 2u);
    EXPECT_EQ(world.bodyPairs.front().b, triangle0);
    EXPECT_EQ(world.bodyPairs.back().b, triangle1);
    EXPECT_EQ(world.contactCount, 2);
    EXPECT_DOUBLE_EQ(apex0->p.y, 0.0); // pushed once, by the whole depth
    EXPECT_DOUBLE_EQ(apex->p.y, 0.0);
}

// The narrow phase may be told, per pair, an axis to test first; any axis that shows a gap means "apart",
// so whatever it is told, even axes the pair does not have, the world is the one of the walk told nothing.
TEST(NarrowPhaseTest, AnyRememberedGapAxisGivesTheWorldOfTheWalkWithoutOne) {
    core::Random hints;
    hints.seed(11);
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        World plain;
        World hinted;
        testing_support::makeRandomScene(plain, seed);
        testing_support::makeRandomScene(hinted, seed);
        std::vector<int32_t> gapAxes;
        for (int frame = 0; frame < 40; ++frame) {
            for (World* world : {&plain, &hinted}) {
                physics::recountTables(*world);
                physics::integrate(*world);
                physics::updateBounds(*world);
                physics::broadPhase(*world, Method::Fast);
                ContactLog log(*world, Method::Fast);
                gapAxes.clear();
                for (int s = 0; s < 10; ++s) {
                    physics::updateBounds(*world);
                    if (world == &plain) {
                        physics::narrowPhase(*world, log);
                        continue;
                    }
                    // Now the axes found the sub-step before, now any number at all.
                    if (s % 2 == 1) {
                        gapAxes.resize(world->bodyPairs.size());
                        for (int32_t& axis : gapAxes) axis = static_cast<int32_t>(hints.next(14)) - 2;
                    }
                    physics::narrowPhase(*world, log, &gapAxes);
                }
                physics::frictionPass(*world);
            }
            ASSERT_EQ(testing_support::particleHash(hinted), testing_support::particleHash(plain))
                << "seed " << seed << " frame " << frame;
            ASSERT_EQ(testing_support::contactHash(hinted), testing_support::contactHash(plain))
                << "seed " << seed << " frame " << frame;
        }
    }
}

// ---- Duplicate test -----------------------------------------------------------------------------------

TEST(ContactDuplicateTest, OneWallContactPerParticleAndOneBodyContactPerVertexAndEdgeEnd) {
    World world;
    Entity* e = physics::addEntity(world, 1.0f, 0.5f);
    Particle* P = physics::addParticle(world, e, 0, 0);
    Particle* Q = physics::addParticle(world, e, 1, 0);
    Particle* E1 = physics::addParticle(world, e, 2, 0);
    Particle* E2 = physics::addParticle(world, e, 3, 0);
    Particle* E3 = physics::addParticle(world, e, 4, 0);
    constexpr ContactKind wall = ContactKind::WallContact;
    constexpr ContactKind body = ContactKind::BodyContact;
    struct Query {
        ContactKind kind;
        Particle* e1;
        Particle* e2;
        Particle* particle;
    };
    struct Case {
        Query recorded;
        Query asked;
        bool found;
    };
    const Case cases[] = {
        {{wall, nullptr, nullptr, P}, {wall, nullptr, nullptr, P}, true},
        {{wall, nullptr, nullptr, P}, {wall, nullptr, nullptr, Q}, false},
        {{wall, nullptr, nullptr, P}, {body, E1, E2, P}, true}, // a wall contact blocks a body contact
        {{body, E1, E2, P}, {wall, nullptr, nullptr, P}, true}, // and the other way round
        {{body, E1, E2, P}, {body, E1, E3, P}, true},           // recorded e1 is the new edge's e1
        {{body, E1, E2, P}, {body, E3, E1, P}, true},           // or its e2
        {{body, E1, E2, P}, {body, E2, E3, P}, false},          // only the recorded e1 counts
        {{body, E1, E2, P}, {body, E1, E2, Q}, false},          // another vertex
    };
    for (const Method method : bothMethods) {
        for (const Case& c : cases) {
            world.contactCount = 0;
            ContactLog log(world, method);
            log.record(world, c.recorded.kind, c.recorded.e1, c.recorded.e2, c.recorded.particle, {0, 1});
            EXPECT_EQ(log.alreadyRecorded(world, c.asked.kind, c.asked.e1, c.asked.e2, c.asked.particle),
                      c.found)
                << "case " << (&c - cases) << (method == Method::Fast ? " fast" : " reference");
            EXPECT_EQ(physics::contactAlreadyRecordedReference(world, c.asked.kind, c.asked.e1, c.asked.e2,
                                                               c.asked.particle),
                      c.found);
        }
    }
}

TEST(ContactDuplicateTest, ParticlesAreComparedByIdEvenWhenIdsRepeat) {
    // A loaded level may give two particles the same id; the duplicate test compares ids, not records.
    World world;
    Entity* e = physics::addEntity(world, 1.0f, 0.5f);
    Particle* first = physics::addParticle(world, e, 0, 0);
    Particle* twin = physics::addParticle(world, e, 5, 0);
    Particle* other = physics::addParticle(world, e, 9, 0);
    twin->id = first->id;
    other->id = 77;
    for (const Method method : bothMethods) {
        world.contactCount = 0;
        ContactLog log(world, method);
        log.record(world, ContactKind::WallContact, nullptr, nullptr, first, {0, 1});
        EXPECT_TRUE(log.alreadyRecorded(world, ContactKind::WallContact, nullptr, nullptr, twin));
        EXPECT_FALSE(log.alreadyRecorded(world, ContactKind::WallContact, nullptr, nullptr, other));
    }
}

// ---- Friction -----------------------------------------------------------------------------------------

TEST(FrictionTest, WallFrictionSlowsOrStopsTheTangentialMotion) {
    struct Case {
        float f;
        double velocity; // along the floor, before
        double after;
    };
    const Case cases[] = {
        {1.0f, 0.05, 0.0},  // f/subSteps = 0.1 is more than the motion: it stops
        {1.0f, 0.5, 0.4},   // less: slowed by 0.1
        {1.0f, -0.5, -0.4}, // whichever way it moves
        {0.0f, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        World world;
        Entity* e = physics::addEntity(world, 1.0f, c.f);
        Particle* q = physics::addParticle(world, e, 0, 0);
        q->oldp = {-c.velocity, 0};
        ContactLog log(world);
        log.record(world, ContactKind::WallContact, nullptr, nullptr, q, {0, 0.5});
        physics::frictionPass(world);
        EXPECT_NEAR(q->p.x - q->oldp.x, c.after, 1e-7) << "velocity " << c.velocity;
        EXPECT_EQ(q->p.y, 0.0);
        EXPECT_EQ(world.contacts[1].id, 0); // applied
    }
}

TEST(FrictionTest, BodyFrictionActsOnTheRelativeMotionAlongTheEdge) {
    struct Case {
        float edgeMass;
        float vertexMass;
        float vertexF;
        double edgeVelocity;
        double vertexVelocity;
        double edgeAfter;
        double vertexAfter;
    };
    // Edge (0, 0)-(100, 0), vertex on it, contact 1 deep: the friction force is f·f·1/10 = 0.1.
    const Case cases[] = {
        {0, 1, 1, 0, 0.05, 0, 0},  // on an immovable edge a small motion stops
        {0, 1, 1, 0, 0.5, 0, 0.4}, // a larger one is slowed by 0.1
        {1, 0, 1, 0.5, 0, 0.4, 0}, // an edge sliding along an immovable vertex
        {1, 1, 1, 0, 0.06, 0.02,
         0.02}, // both movable: a third of the motion, 1 to each edge end, 2 to the vertex
        {1, 1, 1, 0, 0.6, 0.1, 0.4},  // and the force itself above that
        {1, 3, 1, 0, 0.6, 0.15, 0.5}, // weighted 2·mV/s to the edge ends and 2·(2·mE/s) to the vertex
        {0, 1, 0, 0, 0.5, 0, 0.5},    // no friction on a body with f = 0
    };
    for (const Case& c : cases) {
        World world;
        Entity* edgeBody = physics::addEntity(world, c.edgeMass, 1.0f);
        Particle* E1 = physics::addParticle(world, edgeBody, 0, 0);
        Particle* E2 = physics::addParticle(world, edgeBody, 100, 0);
        Entity* vertexBody = physics::addEntity(world, c.vertexMass, c.vertexF);
        Particle* V = physics::addParticle(world, vertexBody, 50, 0);
        E1->oldp.x -= c.edgeVelocity;
        E2->oldp.x -= c.edgeVelocity;
        V->oldp.x -= c.vertexVelocity;
        ContactLog log(world);
        log.record(world, ContactKind::BodyContact, E1, E2, V, {0, 1});
        physics::frictionPass(world);
        EXPECT_NEAR(E1->p.x - E1->oldp.x, c.edgeAfter, 1e-7) << "case " << (&c - cases);
        EXPECT_NEAR(E2->p.x - E2->oldp.x, c.edgeAfter, 1e-7) << "case " << (&c - cases);
        EXPECT_NEAR(V->p.x - V->oldp.x, c.vertexAfter, 1e-7) << "case " << (&c - cases);
    }
}

} // namespace

namespace {

// A body of n particles at random points around (x, y) with its outline's edges, some of them of length
// zero (a point repeated), and now and then a far-off or non-finite corner.
physics::Entity* randomOutline(physics::World& world, core::Random& random, double x, double y, int n) {
    physics::Entity* body = physics::addEntity(world, 1.0f, 0.5f);
    std::vector<physics::Particle*> corners;
    for (int k = 0; k < n; ++k) {
        double px = x + (random.next(4000) - 2000) / 97.0;
        double py = y + (random.next(4000) - 2000) / 89.0;
        if (k > 0 && random.next(6) == 0) {
            px = corners.back()->p.x; // an edge whose ends coincide
            py = corners.back()->p.y;
        }
        if (random.next(40) == 0) px = 1e300;
        if (random.next(60) == 0) py = std::numeric_limits<double>::quiet_NaN();
        corners.push_back(physics::addParticle(world, body, px, py));
    }
    // addConstraint refuses one particle twice, so the edges are linked directly.
    for (int k = 0; k < n && n > 1; ++k) {
        physics::Constraint& c = world.constraints[++world.constraintCount];
        c = {corners[k], corners[(k + 1) % n], 1.0f, 0.0f, world.nextConstraintId++, body};
        body->constraints.push_back(&c);
        ++body->constraintCount;
    }
    return body;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(SeparatingAxesTest, PackedLanesGiveThePlainLoopsAnswerBitForBit) {
    core::Random random;
    random.seed(7);
    int overlapping = 0;
    int apart = 0;
    for (int round = 0; round < 600; ++round) {
        physics::World world;
        // Mostly small bodies (the packed test), some past its limit of 16 (the plain loop either way);
        // every third round two four-cornered bodies, which have loops of their own.
        const bool boxes = round % 3 == 2;
        const int na = boxes ? 4 : 1 + random.next(round % 10 == 0 ? 24 : 8);
        const int nb = boxes ? 4 : 1 + random.next(round % 10 == 0 ? 24 : 8);
        physics::Entity* a = randomOutline(world, random, 0, 0, na);
        physics::Entity* b = randomOutline(world, random, random.next(40) - 20, random.next(40) - 20, nb);
        const physics::AxisOfLeastPenetration plain = physics::leastPenetrationPlain(*a, *b);
        for (const auto lanes : {physics::PackedLanes::Widest, physics::PackedLanes::Two}) {
            const physics::AxisOfLeastPenetration packed = physics::leastPenetrationPacked(*a, *b, lanes);
            const int width = lanes == physics::PackedLanes::Two ? 2 : 0;
            ASSERT_EQ(packed.edge, plain.edge) << "round " << round << " lanes " << width;
            if (plain.edge == nullptr) {
                // Both stop at the first axis with a gap, and that axis alone shows it again.
                EXPECT_EQ(packed.gapAxis, plain.gapAxis) << "round " << round << " lanes " << width;
                if (plain.gapAxis >= 0) {
                    EXPECT_TRUE(physics::gapOnAxis(*a, *b, plain.gapAxis));
                }
                continue;
            }
            EXPECT_EQ(packed.gapAxis, -1);
            EXPECT_TRUE(sameBits(packed.depth, plain.depth)) << "round " << round << " lanes " << width;
            EXPECT_TRUE(sameBits(packed.n.x, plain.n.x) && sameBits(packed.n.y, plain.n.y))
                << "round " << round << " lanes " << width;
        }
        if (plain.edge == nullptr) {
            ++apart;
        } else {
            ++overlapping;
        }
    }
    EXPECT_GT(overlapping, 100);
    EXPECT_GT(apart, 100);
}

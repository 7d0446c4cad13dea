// The world model: create, find and clear operations, the world entity, capacities and the table scan.
#include "engine/physics/world.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using physics::Constraint;
using physics::Entity;
using physics::Particle;
using physics::World;

// Checks the bookkeeping of the physics world: what the create functions store and return, when
// they refuse, and how clearing, lookup and recounting treat the stored records. Entities,
// particles, constraints and contacts sit in tables used from slot 1 up, where an id of 0 marks an
// empty slot; the other records go into lists. GoogleTest builds a new fixture, and so a new
// world, for each test, which is why literal ids such as 1 or 2 can be expected. Those ids and
// slots follow from the order of the create calls, so moving or adding one changes the expected
// numbers. The capacity test does without the fixture and makes its own worlds.
class WorldTest : public ::testing::Test {
  protected:
    // A body of four corners (particles listed in creation order) with its four sides as edges.
    Entity* addSquare(double x, double y, double size) {
        Entity* e = physics::addEntity(world, 1.0f, 0.5f);
        Particle* a = physics::addParticle(world, e, x, y);
        Particle* b = physics::addParticle(world, e, x + size, y);
        Particle* c = physics::addParticle(world, e, x + size, y + size);
        Particle* d = physics::addParticle(world, e, x, y + size);
        // The sides d-c, c-b, b-a and a-d close the outline, so each corner ends exactly two
        // edges. The diagonals stay free, which lets a test add corner 0 to corner 2 as a separate
        // brace.
        physics::addConstraint(world, e, d, c, 1.0f);
        physics::addConstraint(world, e, c, b, 1.0f);
        physics::addConstraint(world, e, b, a, 1.0f);
        physics::addConstraint(world, e, a, d, 1.0f);
        return e;
    }
    // Slot 0 holds the entity with id 1, so the first body made by addEntity lands in slot 1 with
    // id 2.
    Entity& worldEntity() { return world.entities[0]; }

    World world;
};

TEST_F(WorldTest, ClearWorldEmptiesEverythingAndRestoresTheWorldEntity) {
    Entity* box = addSquare(0, 0, 10);
    box->type = "player";
    // This is the fifth constraint after the four sides, so it fills slot 5, the one checked for
    // id 0 after the clear.
    physics::addConstraint(world, &worldEntity(), box->particles[0], box->particles[2], 1.0f);
    physics::addHalfSpace(world, 0, 500, 1, 0);
    physics::addWaterSpace(world, 0, 300, 1, 0, 0.5f);
    physics::addRegion(world, 0, 0, 10, 10);
    const int32_t firstPortalId = physics::addPortal(world, 0, 0, 100, 0)->id;
    physics::addSpinner(world, box, 0.5f);
    // No simulation pass runs in this test, so the pass results are filled in by hand to give the
    // clear something to remove. The contact takes slot 1 with id 1, which moves the contact
    // counter to 2.
    world.waterContacts.push_back({box->particles[0], &world.waterSpaces.front()});
    world.bodyPairs.push_back({box, box});
    world.contacts[1].id = world.nextContactId++;
    world.contactCount = 1;
    world.liquidBoxCount = 2;

    physics::clearWorld(world);

    EXPECT_EQ(world.particleCount, 0);
    EXPECT_EQ(world.constraintCount, 0);
    EXPECT_EQ(world.entityCount, 0);
    EXPECT_EQ(world.contactCount, 0);
    EXPECT_EQ(world.liquidBoxCount, 0);
    EXPECT_TRUE(world.halfSpaces.empty());
    EXPECT_TRUE(world.waterSpaces.empty());
    EXPECT_TRUE(world.regions.empty());
    EXPECT_TRUE(world.portals.empty());
    EXPECT_TRUE(world.spinners.empty());
    EXPECT_TRUE(world.waterContacts.empty());
    EXPECT_TRUE(world.bodyPairs.empty());
    // Zero counts alone would not be enough: recountTables goes by the ids, so an id left in the
    // first slot would bring a cleared record back into the count. Slot 5 is the last constraint
    // slot used above.
    EXPECT_EQ(world.particles[1].id, 0);
    EXPECT_EQ(world.constraints[5].id, 0);
    EXPECT_EQ(world.contacts[1].id, 0);
    EXPECT_EQ(world.nextParticleId, 1);
    EXPECT_EQ(world.nextConstraintId, 1);
    EXPECT_EQ(world.nextContactId, 1);
    EXPECT_EQ(world.currentEntity, nullptr);

    // Although entityCount is 0, a lookup for id 1 has to succeed, because the world entity is
    // outside that count.
    Entity* found = physics::findEntity(world, 1);
    ASSERT_EQ(found, &worldEntity());
    EXPECT_EQ(found->m, 1.0f);
    EXPECT_EQ(found->particleCount, 0);
    EXPECT_EQ(found->constraintCount, 0);

    // The next body takes slot 1 with id 2 and nothing of the body that stood there before.
    Entity* next = physics::addEntity(world, 2.0f, 0.0f);
    ASSERT_EQ(next, &world.entities[1]);
    EXPECT_EQ(next->id, 2);
    // The box that stood in this slot had the type "player" and four particles, so leftovers from
    // it would show here.
    EXPECT_EQ(next->type, "");
    EXPECT_EQ(next->particleCount, 0);
    EXPECT_TRUE(next->particles.empty());
    EXPECT_TRUE(next->constraints.empty());

    // Portal and region ids go on from where the last level left them.
    EXPECT_EQ(physics::addPortal(world, 0, 0, 1, 1)->id, firstPortalId + 1);
    // One region was made before the clear and got id 1, so the counter continues at 2, whereas
    // the entity counter above started over.
    EXPECT_EQ(physics::addRegion(world, 0, 0, 1, 1)->id, 2);
}

TEST_F(WorldTest, AFreshWorldIsACleanedWorld) {
    EXPECT_EQ(world.entityCount, 0);
    EXPECT_EQ(physics::findEntity(world, 1), &worldEntity());
    EXPECT_EQ(worldEntity().m, 1.0f);
    EXPECT_EQ(physics::addEntity(world, 1, 1)->id, 2);
    // Here portal and region ids do begin at 1; only a world that has already handed some out
    // carries on higher after a clear.
    EXPECT_EQ(physics::addPortal(world, 0, 0, 1, 1)->id, 1);
    EXPECT_EQ(physics::addRegion(world, 0, 0, 1, 1)->id, 1);
}

TEST_F(WorldTest, TheWorldEntityOwnsButNeverLists) {
    Entity* box = addSquare(0, 0, 10);
    Particle* hook = physics::addParticle(world, &worldEntity(), 5, -10);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->parent, &worldEntity());

    // A brace owned by the world entity between two corners of the box, and a link between two
    // world-entity particles: both are in the table, neither is anybody's collision edge.
    Constraint* brace =
        physics::addConstraint(world, &worldEntity(), box->particles[0], box->particles[2], 1.0f);
    Particle* other = physics::addParticle(world, &worldEntity(), 5, -20);
    Constraint* link = physics::addConstraint(world, &worldEntity(), hook, other, 0.5f);
    ASSERT_NE(brace, nullptr);
    ASSERT_NE(link, nullptr);
    // Four sides, the brace and the link make six, and the last two sit in slots 5 and 6 because
    // constraints are stored in creation order.
    EXPECT_EQ(world.constraintCount, 6);
    EXPECT_EQ(&world.constraints[5], brace);
    EXPECT_EQ(&world.constraints[6], link);

    // The world entity now owns two particles and two constraints, yet its counts and lists stay
    // empty. Code that needs its particles has to go by the parent pointer or the table, not by
    // these lists.
    EXPECT_EQ(worldEntity().particleCount, 0);
    EXPECT_EQ(worldEntity().constraintCount, 0);
    EXPECT_TRUE(worldEntity().particles.empty());
    EXPECT_TRUE(worldEntity().constraints.empty());
    EXPECT_EQ(box->particleCount, 4);
    EXPECT_EQ(box->constraintCount, 4);
    for (const Constraint* edge : box->constraints) {
        EXPECT_NE(edge, brace);
        EXPECT_NE(edge, link);
    }
}

TEST_F(WorldTest, AddParticleStartsAtRestWithTheGravityOfItsTime) {
    Entity* e = physics::addEntity(world, 1, 1);
    EXPECT_EQ(world.currentEntity, e);
    // Gravity is set before the particle is created and zeroed right after, so the check on a can
    // pass only if the value was taken at creation.
    world.gravity = {0.5, 2};
    Particle* q = physics::addParticle(world, e, 3.25, -7);
    world.gravity = {0, 0};
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->p, (core::Vec2{3.25, -7}));
    // Velocity is the gap between p and oldp, so equal points mean the particle is at rest.
    EXPECT_EQ(q->oldp, q->p);
    EXPECT_EQ(q->a, (core::Vec2{0.5, 2})); // later gravity changes do not reach it
    EXPECT_EQ(q->id, 1);
    EXPECT_EQ(q->parent, e);
    EXPECT_EQ(e->particles.back(), q);

    // A refused call uses up nothing: the count stays at 1 and the next id at 2.
    EXPECT_EQ(physics::addParticle(world, nullptr, 0, 0), nullptr);
    EXPECT_EQ(world.particleCount, 1);
    EXPECT_EQ(world.nextParticleId, 2);
}

TEST_F(WorldTest, AddConstraintMeasuresAndRefuses) {
    Entity* e = physics::addEntity(world, 1, 1);
    Particle* a = physics::addParticle(world, e, 1, 1);
    Particle* b = physics::addParticle(world, e, 4, 5);
    Constraint* c = physics::addConstraint(world, e, a, b, 0.75f);
    ASSERT_NE(c, nullptr);
    // From (1, 1) to (4, 5) the offset is (3, 4), which gives a rest length of 5.
    EXPECT_EQ(c->length, 5.0f);
    EXPECT_EQ(c->e, 0.75f);
    EXPECT_EQ(c->id, 1);
    EXPECT_EQ(c->parent, e);
    EXPECT_EQ(e->constraints.back(), c);

    // A particle whose id repeats another's (a level file can do that) counts as the same particle.
    Particle* twin = physics::addParticle(world, e, 9, 9);
    // The twin is a record of its own at another position, so comparing pointers or measuring the
    // distance would not catch it; the ids have to be compared.
    twin->id = a->id;
    const struct {
        const char* what;
        Entity* entity;
        Particle* p1;
        Particle* p2;
    } refused[] = {
        {"same particle", e, a, a},        {"same id", e, a, twin},
        {"first missing", e, nullptr, b},  {"second missing", e, a, nullptr},
        {"entity missing", nullptr, a, b},
    };
    for (const auto& tc : refused) {
        EXPECT_EQ(physics::addConstraint(world, tc.entity, tc.p1, tc.p2, 1.0f), nullptr) << tc.what;
    }
    // After five refusals there is still one constraint and the next id is still 2, so refused
    // calls leave no gaps in the ids.
    EXPECT_EQ(world.constraintCount, 1);
    EXPECT_EQ(world.nextConstraintId, 2);
    EXPECT_EQ(e->constraintCount, 1);
}

TEST_F(WorldTest, RestLengthIsHeldInSinglePrecision) {
    // sqrt(2) differs between double and single precision; the rest length is the single one.
    Particle* a = physics::addParticle(world, &worldEntity(), 0, 0);
    Particle* b = physics::addParticle(world, &worldEntity(), 1, 1);
    const Constraint* c = physics::addConstraint(world, &worldEntity(), a, b, 1.0f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->length, 1.4142135f);
    // Widened to double, the stored length is about 1.41421354 against 1.41421356 for the double
    // root. Keeping the length in double would shift it by that amount and fail this check.
    EXPECT_NE(static_cast<double>(c->length), std::sqrt(2.0));
}

// The normal is the direction turned a quarter and scaled to length 1: n = (vy, -vx) / |v|. For v
// = (3, 4) the length is 5, so n = (0.8, -0.6). A zero direction has no length to divide by and
// must give (0, 0).
TEST_F(WorldTest, HalfSpaceAndWaterNormals) {
    const struct {
        float vx, vy;
        core::Vec2 n;
    } cases[] = {
        {1, 0, {0, -1}},                                      // floor: below the line is solid
        {-1, 0, {0, 1}},                                      // ceiling
        {0, 2, {1, 0}},  {3, 4, {0.8, -0.6}}, {0, 0, {0, 0}}, // no direction, no normal: it acts on nothing
    };
    for (const auto& tc : cases) {
        const physics::HalfSpace* h = physics::addHalfSpace(world, 0, 500, tc.vx, tc.vy);
        EXPECT_NEAR(h->n.x, tc.n.x, 1e-12) << tc.vx << "," << tc.vy;
        EXPECT_NEAR(h->n.y, tc.n.y, 1e-12) << tc.vx << "," << tc.vy;
        EXPECT_EQ(h->p, (core::Vec2{0, 500}));
        const physics::WaterSpace* w = physics::addWaterSpace(world, 7, 300, tc.vx, tc.vy, 0.25f);
        // Water gets exactly the same normal as a half-space with the same direction, so this
        // comparison needs no tolerance. Its current starts at zero and has to be set after
        // creation.
        EXPECT_EQ(w->n, h->n);
        EXPECT_EQ(w->a, (core::Vec2{0, 0}));
        EXPECT_EQ(w->xf, 0.25f);
    }
    // All five directions are stored, the zero one included: it gets no normal but is not refused.
    EXPECT_EQ(world.halfSpaces.size(), 5u);
    EXPECT_EQ(world.waterSpaces.size(), 5u);
}

TEST_F(WorldTest, RegionsAreStoredSortedWithGrowingIds) {
    // Both corners are given the wrong way round, and each axis is sorted by itself: x 10 and -5
    // become -5 to 10, y 50 and 20 become 20 to 50.
    const physics::Region* r = physics::addRegion(world, 10, 50, -5, 20);
    EXPECT_EQ(r->minx, -5);
    EXPECT_EQ(r->maxx, 10);
    EXPECT_EQ(r->miny, 20);
    EXPECT_EQ(r->maxy, 50);
    EXPECT_EQ(r->id, 1);
    EXPECT_EQ(physics::addRegion(world, 0, 0, 1, 1)->id, 2);
}

// Each case fills one table or list to its limit, then asks for one more.
struct CapacityCase {
    const char* what;
    // The number of successful creates expected after prepare has run, not counting what prepare
    // made itself.
    int32_t limit;
    std::function<std::function<bool()>(World&)> prepare; // returns "create one more; true if created"
    // Reads the one table count that the case is meant to grow.
    std::function<int32_t(const World&)> tableCount;
};

TEST(WorldCapacity, CreateOperationsRefusePastTheLimit) {
    const CapacityCase cases[] = {
        {"particles in the table", World::tableCapacity,
         [](World& w) {
             // The world entity does not list what it owns, so no limit on a body's own list gets
             // in the way and the table itself must fill up.
             Entity* owner = &w.entities[0];
             return std::function<bool()>(
                 [&w, owner] { return physics::addParticle(w, owner, 0, 0) != nullptr; });
         },
         [](const World& w) { return w.particleCount; }},
        {"entities in the table", World::tableCapacity,
         [](World& w) {
             // The world entity is not counted, so tableCapacity bodies fit beside it.
             return std::function<bool()>([&w] { return physics::addEntity(w, 1, 1) != nullptr; });
         },
         [](const World& w) { return w.entityCount; }},
        {"constraints in the table", World::tableCapacity,
         [](World& w) {
             Entity* owner = &w.entities[0];
             // One pair of end points serves every constraint. Joining the same two particles
             // repeatedly is allowed; only a constraint from a particle to itself is refused.
             Particle* a = physics::addParticle(w, owner, 0, 0);
             Particle* b = physics::addParticle(w, owner, 1, 0);
             return std::function<bool()>(
                 [&w, owner, a, b] { return physics::addConstraint(w, owner, a, b, 1) != nullptr; });
         },
         [](const World& w) { return w.constraintCount; }},
        {"particles listed by one body", physics::maxEntityParticles,
         [](World& w) {
             // This owner comes from addEntity and does list its particles, so the refusal has to
             // come after maxEntityParticles of them.
             Entity* body = physics::addEntity(w, 1, 1);
             return std::function<bool()>(
                 [&w, body] { return physics::addParticle(w, body, 0, 0) != nullptr; });
         },
         [](const World& w) { return w.particleCount; }},
        {"constraints listed by one body", physics::maxEntityConstraints,
         [](World& w) {
             Entity* body = physics::addEntity(w, 1, 1);
             // The two end points belong to the body as well, but they do not touch the constraint
             // count that this case watches.
             Particle* a = physics::addParticle(w, body, 0, 0);
             Particle* b = physics::addParticle(w, body, 1, 0);
             return std::function<bool()>(
                 [&w, body, a, b] { return physics::addConstraint(w, body, a, b, 1) != nullptr; });
         },
         [](const World& w) { return w.constraintCount; }},
    };
    for (const CapacityCase& tc : cases) {
        // Each case gets a world of its own, so one fill cannot use up room in the next. The
        // closure made by prepare refers to this world and may only run while it exists.
        auto world = std::make_unique<World>();
        std::function<bool()> createOne = tc.prepare(*world);
        const int32_t before = tc.tableCount(*world);
        // An assertion rather than an expectation, so that a limit reached too early stops at once
        // and names the record that was refused.
        for (int32_t i = 0; i < tc.limit; ++i) ASSERT_TRUE(createOne()) << tc.what << " #" << i + 1;
        EXPECT_FALSE(createOne()) << tc.what;
        // The refused record left no trace: the table did not grow and the scan still agrees.
        EXPECT_EQ(tc.tableCount(*world), before + tc.limit) << tc.what;
        const int32_t counted = tc.tableCount(*world);
        // The recount derives the number from the ids. A refused create that had already written
        // an id into the next slot would make it come out one higher.
        physics::recountTables(*world);
        EXPECT_EQ(tc.tableCount(*world), counted) << tc.what;
        // The last slot stays empty even when the table is full, so a scan that runs until it
        // meets id 0 always finds its end inside the array.
        EXPECT_EQ(world->particles[World::tableSlots - 1].id, 0) << tc.what;
        EXPECT_EQ(world->entities[World::tableSlots - 1].id, 0) << tc.what;
        EXPECT_EQ(world->constraints[World::tableSlots - 1].id, 0) << tc.what;
    }
}

TEST_F(WorldTest, IdCountersAtTheTopOfInt32Refuse) {
    // A level file can push a counter to the largest id; creating past it must not overflow.
    Entity* e = physics::addEntity(world, 1, 1);
    Particle* a = physics::addParticle(world, e, 0, 0);
    Particle* b = physics::addParticle(world, e, 1, 0);
    // All five counters are put at the top directly, since creating that many records is out of
    // the question.
    world.nextEntityId = world.nextParticleId = world.nextConstraintId = INT32_MAX;
    world.nextPortalId = world.nextRegionId = INT32_MAX;
    EXPECT_EQ(physics::addEntity(world, 1, 1), nullptr);
    EXPECT_EQ(physics::addParticle(world, e, 0, 0), nullptr);
    EXPECT_EQ(physics::addConstraint(world, e, a, b, 1), nullptr);
    EXPECT_EQ(physics::addPortal(world, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(physics::addRegion(world, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(world.entityCount, 1);
    EXPECT_EQ(world.particleCount, 2);
    EXPECT_TRUE(world.portals.empty());
    EXPECT_TRUE(world.regions.empty());

    // INT32_MAX - 1 is the highest id handed out. Moving the counter past it gives INT32_MAX,
    // which still fits, and that value is the one refused above.
    world.nextParticleId = INT32_MAX - 1;
    const Particle* last = physics::addParticle(world, e, 0, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, INT32_MAX - 1);
}

TEST_F(WorldTest, RecountStopsAtTheFirstEmptySlot) {
    for (int i = 1; i <= 3; ++i) world.contacts[i].id = world.nextContactId++;
    physics::recountTables(world);
    EXPECT_EQ(world.contactCount, 3);
    // Slot 3 still holds an id, but the scan stops at slot 2 and counts only slot 1. Records
    // behind a gap are therefore lost to a recount.
    world.contacts[2].id = 0; // as the friction pass leaves an applied contact
    physics::recountTables(world);
    EXPECT_EQ(world.contactCount, 1);

    addSquare(0, 0, 10);
    addSquare(20, 0, 10);
    // Only the counts are wiped while the ids stay in place, so the recount has to restore them
    // from the tables: two squares with four particles and four edges each.
    world.particleCount = world.entityCount = world.constraintCount = 0;
    physics::recountTables(world);
    EXPECT_EQ(world.particleCount, 8);
    EXPECT_EQ(world.entityCount, 2); // the world entity in slot 0 is not counted
    EXPECT_EQ(world.constraintCount, 8);
}

TEST_F(WorldTest, FindById) {
    Entity* box = addSquare(0, 0, 10);
    EXPECT_EQ(physics::findEntity(world, box->id), box);
    EXPECT_EQ(physics::findEntity(world, 99), nullptr);
    // Ids start at 1 and list positions at 0, so id 3 is the third corner, particles[2].
    EXPECT_EQ(physics::findParticle(world, 3), box->particles[2]);
    EXPECT_EQ(physics::findParticle(world, 17), nullptr);
    EXPECT_EQ(physics::particleNotFoundText(17), "particleid 17 not found.");
    EXPECT_EQ(physics::particleNotFoundText(-2), "particleid -2 not found.");

    // p1 is still used after p2 has been added, so the list must not move its records when it
    // grows.
    physics::Portal* p1 = physics::addPortal(world, 0, 0, 10, 0);
    physics::Portal* p2 = physics::addPortal(world, 0, 5, 10, 5);
    p2->id = p1->id; // a duplicate id: the first in list order wins
    EXPECT_EQ(physics::findPortal(world, p1->id), p1);
    EXPECT_EQ(physics::findPortal(world, 42), nullptr);
}

TEST_F(WorldTest, NearestParticlePrefersTheLaterOnTies) {
    EXPECT_EQ(physics::nearestParticle(world, 0, 0), nullptr);

    Entity* e = physics::addEntity(world, 1, 1);
    Particle* left = physics::addParticle(world, e, 0, 0);
    Particle* right = physics::addParticle(world, e, 10, 0);
    Particle* far = physics::addParticle(world, e, 100, 100);
    // Both particles are 5 away from x = 5, so a later particle at an equal distance has to
    // replace the earlier one. At x = 4 the distances are 4 and 6, and the order no longer
    // matters.
    EXPECT_EQ(physics::nearestParticle(world, 5, 0), right); // equal distance: the later one
    EXPECT_EQ(physics::nearestParticle(world, 4, 0), left);  // strictly closer: the earlier one
    EXPECT_EQ(physics::nearestParticle(world, 90, 90), far);
    EXPECT_EQ(physics::nearestParticle(world, 0, 0), left);

    // After a clear the old records still sit in their slots, but there is nothing to pick.
    physics::clearWorld(world);
    EXPECT_EQ(physics::nearestParticle(world, 0, 0), nullptr);
}

TEST_F(WorldTest, PointInsideASquareBody) {
    // Corners listed out of bearing order: the test sorts them around the centre itself.
    Entity* e = physics::addEntity(world, 1, 1);
    // Joined in this order, the corners would give a crossed outline instead of a square.
    physics::addParticle(world, e, 0, 0);
    physics::addParticle(world, e, 10, 10);
    physics::addParticle(world, e, 10, 0);
    physics::addParticle(world, e, 0, 10);
    // No step runs here, so the centre is set by hand. The corners are sorted by their bearing
    // from it, so a stale centre could order them wrongly.
    e->centre = {5, 5}; // as the step's bounds pass leaves it

    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {5, 5, true},  {1, 9, true},   {9, 1, true},   {11, 5, false},  {-1, -1, false},
        {5, 0, false}, {10, 5, false}, {5, 20, false}, {20, 20, false},
    };
    // Points on the outline, such as (5, 0) and (10, 5), count as outside; only points strictly
    // within the square are inside.
    for (const auto& tc : cases) {
        EXPECT_EQ(physics::pointInsideEntity(*e, tc.x, tc.y), tc.inside) << tc.x << "," << tc.y;
    }
}

TEST_F(WorldTest, PointInsideABodyOfFewerThanThreeParticlesIsFalse) {
    Entity* e = physics::addEntity(world, 1, 1);
    EXPECT_FALSE(physics::pointInsideEntity(*e, 0, 0));
    physics::addParticle(world, e, 0, 0);
    EXPECT_FALSE(physics::pointInsideEntity(*e, 0, 0));
    physics::addParticle(world, e, 10, 0);
    e->centre = {5, 0};
    // Even the midpoint of the only segment, which is also the centre, is outside: two particles
    // enclose no area.
    EXPECT_FALSE(physics::pointInsideEntity(*e, 5, 0));
    EXPECT_FALSE(physics::pointInsideEntity(*e, 5, 3));
}

TEST_F(WorldTest, SpinnerNeedsAnEntity) {
    Entity* e = physics::addEntity(world, 1, 1);
    const physics::Spinner* s = physics::addSpinner(world, e, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entity, e);
    EXPECT_EQ(s->spin, 0.5f);
    // The refused spinner must not leave an entry without an entity, hence the list size of 1
    // below.
    EXPECT_EQ(physics::addSpinner(world, nullptr, 1), nullptr);
    EXPECT_EQ(world.spinners.size(), 1u);
}

} // namespace

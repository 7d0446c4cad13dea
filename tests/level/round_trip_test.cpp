// Worlds saved and loaded back: the same world up to the format's roundings, and the same bytes again.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/numbers.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_reader.h"
#include "engine/level/level_writer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_level_host.h"

namespace {

using core::rounded;
using core::Vec2;
using testing_support::ScratchFolder;
using testing_support::TestLevel;

// The level file keeps its fractional numbers in single precision, so an expected vector goes
// through the same narrowing before an exact comparison. A double such as -0.7 would otherwise
// differ from its loaded value.
Vec2 single(Vec2 v) {
    return {core::f32(v.x), core::f32(v.y)};
}
// A missing record gives 0, the number a portal line carries when it has no partner. No record
// loaded from a file has id 0 as an entity, particle or constraint, so it cannot be mistaken for
// one of those.
template <typename Record> int32_t idOf(const Record* record) {
    return record ? record->id : 0;
}

bool save(TestLevel& level, const std::string& path) {
    return level::SaveLevel(level.world, level.objects, level.script, level.host, path);
}

// Every object kind of the catalogue, with walls, water, regions, lights, markers, portals, a script
// and a camera, at positions that are not all whole numbers.
void buildCatalogueWorld(TestLevel& level) {
    // ASSERT_ macros need a function that returns void, and a failed one leaves only this helper,
    // not the test that called it. The order of the creations matters too: CreateBind takes
    // particles 1 and 5 of the table, and the ids in the saved file follow from it.
    physics::World& world = level.world;
    core::Random& random = level.random;
    level::Objects& objects = level.objects;
    ASSERT_TRUE(level::CreateBox(world, random, 10, 20, 60, 70, 1.0f, 0.3f, 1.0f, level::braced));
    ASSERT_TRUE(level::CreateBox(world, random, 100, 20, 150.5, 70.25, 2.0f, 0.3f, 0.5f, 0));
    ASSERT_TRUE(level::CreateQuad(world, 200, 20, 170, 90, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(level::CreateCircle(world, 300, 300, 40, 16, 1.0f, 0.9f));
    ASSERT_TRUE(level::CreatePoisonBox(world, random, 400, 100));
    ASSERT_TRUE(level::CreateAquarium(world, random, 500, 100));
    ASSERT_TRUE(level::CreateBarrel(world, random, 600, 100));
    ASSERT_TRUE(level::CreateFirecave(world, random, 700, 100));
    physics::Entity* player = level::CreatePlayer(world, random, 800, 100);
    ASSERT_TRUE(player);
    ASSERT_TRUE(level::CreatePlayer2(world, random, 900, 100));
    ASSERT_TRUE(level::CreateIcebox(world, random, 1000, 100));
    ASSERT_TRUE(level::CreatePin(world, 1100, 100));
    ASSERT_TRUE(level::CreateWall(world, 0, 500, 1000, 530, 10, 1.0f));
    ASSERT_TRUE(level::CreateIcewall(world, 0, 600, 700, 650));
    ASSERT_TRUE(level::CreateStrap(world, 100, 700, 400, 720, 5, 2.0f));
    ASSERT_TRUE(level::CreateWarning(world, 1200, 100));
    physics::Entity* lantern = level::CreateLatern(world, objects, 1300, 100);
    ASSERT_TRUE(lantern);
    ASSERT_TRUE(level::CreateCustom(world, random, 1400, 100, 33, 47, "crate"));
    ASSERT_TRUE(level::CreateBind(world, &world.particles[1], &world.particles[5]));

    // One wall has a type and the next has none, so an empty type has to survive the trip as well.
    physics::addHalfSpace(world, 0, 1000, 1.0f, 0.0f)->type = "grass";
    physics::addHalfSpace(world, -50, 0, 0.0f, -1.0f);
    physics::WaterSpace* water = physics::addWaterSpace(world, 0, 800, 1.0f, 0.05f, 0.1f);
    water->a = {0.0, -0.7};
    water->type = "water";
    // Both numbers have fractions because the file stores them as integers, rounded half to even:
    // 300.7 comes back as 301 and 12.5 as 12.
    level::CreateLight(world, objects, &player->centre, 300.7, 12.5, "red", player->id);
    level::CreateLight(world, objects, &player->centre, 100, 0, "7", 0); // no parent: not kept
    level::CreateMarker(objects, player, 0);
    level::CreateMarker(objects, lantern, 71);
    // The portals get ids 1, 2 and 3 in this order, and the byte comparison of the saved files
    // looks for the line of the first one with these exact coordinates. Changing either means
    // changing that text too.
    physics::Portal* in = level::CreatePortal(world, objects, 0, 0, 80, 0);
    physics::Portal* out = level::CreatePortal(world, objects, 500, 0, 580, 40);
    in->connected = out;
    out->connected = in; // saved in this order, only the second keeps its connection on load
    physics::Portal* self = level::CreatePortal(world, objects, 700, 0, 700, 80);
    self->connected = self;
    physics::addRegion(world, 10, 10, 200, 100)->type = "goal";
    // The corners are given in reverse. The region must already be held as 250 to 300 by 0 to 10,
    // since the reader sorts them and the loaded region is compared without any correction.
    physics::addRegion(world, 300, 10, 250, 0);

    script::Script& script = level.script;
    // Events, conditions and actions go to the trigger made last, so each group has to follow its
    // own NewTrigger. The first trigger keeps the default condition type and the second sets its
    // own, which covers both. The texts avoid record keywords such as Entity, which would make the
    // reader take the line for another kind of record.
    script::NewTrigger(script);
    script::AddEvent(script, "levelstart()");
    script::AddAction(script, "createtip(hello there,10,10,0,0)");
    script::AddAction(script, "newvar(score,0)");
    script::Trigger& both = script::NewTrigger(script);
    both.conditiontype = "and";
    script::AddEvent(script, "timer(1,50)");
    script::AddEvent(script, "collision(player,box)");
    script::AddCondition(script, "varvalue(score,3)");
    script::AddAction(script, "startnextworld()");

    // The position is rounded half to even, so -120.5 comes back as -120 and 33.7 as 34. The zoom
    // stays fractional, and 0.1 changes only by the step to single precision.
    level.host.cameraX = -120.5;
    level.host.cameraY = 33.7;
    level.host.cameraZoom = 0.1;
}

// What a load of the saved world must hold: the original with the format's roundings applied.
void expectLoadedAsSaved(const TestLevel& saved, const TestLevel& loaded) {
    // Here a is the world that was saved and b the one read from its file. The roundings are
    // applied to a alone, so the arguments cannot be swapped. The sizes are checked with ASSERT
    // before each walk, because the loops index or step through both sides by the length of a.
    const physics::World& a = saved.world;
    const physics::World& b = loaded.world;

    ASSERT_EQ(b.entityCount, a.entityCount);
    // The walk starts at 1 because slot 0 is the world entity, which is not part of the count. The
    // members of a body are compared by id and in order, since the pointers belong to different
    // worlds.
    for (int32_t i = 1; i <= a.entityCount; ++i) {
        const physics::Entity& x = a.entities[i];
        const physics::Entity& y = b.entities[i];
        SCOPED_TRACE("entity " + std::to_string(x.id));
        EXPECT_EQ(y.m, x.m);
        EXPECT_EQ(y.f, x.f);
        EXPECT_EQ(y.id, x.id);
        EXPECT_EQ(y.type, x.type);
        ASSERT_EQ(y.particles.size(), x.particles.size());
        for (size_t k = 0; k < x.particles.size(); ++k) EXPECT_EQ(y.particles[k]->id, x.particles[k]->id);
        ASSERT_EQ(y.constraints.size(), x.constraints.size());
        for (size_t k = 0; k < x.constraints.size(); ++k)
            EXPECT_EQ(y.constraints[k]->id, x.constraints[k]->id);
    }
    EXPECT_EQ(b.nextEntityId, a.nextEntityId);

    ASSERT_EQ(b.particleCount, a.particleCount);
    for (int32_t i = 1; i <= a.particleCount; ++i) {
        const physics::Particle& x = a.particles[i];
        const physics::Particle& y = b.particles[i];
        // The reader cuts fractions off, so the rounding has to happen when the file is written: a
        // coordinate of 60.75 must come back as 61, not as the 60 that cutting would give.
        EXPECT_EQ(y.p, rounded(x.p)) << "particle " << x.id;
        EXPECT_EQ(y.oldp, rounded(x.oldp)) << "particle " << x.id;
        EXPECT_EQ(y.a, single(x.a));
        EXPECT_EQ(y.id, x.id);
        EXPECT_EQ(y.parent->id, x.parent->id);
        EXPECT_EQ(y.type, x.type);
    }
    EXPECT_EQ(b.nextParticleId, a.nextParticleId);

    // The constraint counter is left out here, unlike those for entities and particles, because
    // loading does not raise it to the ids found in the file.
    ASSERT_EQ(b.constraintCount, a.constraintCount);
    for (int32_t i = 1; i <= a.constraintCount; ++i) {
        const physics::Constraint& x = a.constraints[i];
        const physics::Constraint& y = b.constraints[i];
        EXPECT_EQ(y.p1->id, x.p1->id);
        EXPECT_EQ(y.p2->id, x.p2->id);
        EXPECT_EQ(y.e, x.e);
        EXPECT_EQ(y.length, x.length); // the saved rest length, not the rounded positions' distance
        EXPECT_EQ(y.id, x.id);
        EXPECT_EQ(y.parent->id, x.parent->id);
    }

    ASSERT_EQ(b.halfSpaces.size(), a.halfSpaces.size());
    for (auto x = a.halfSpaces.begin(), y = b.halfSpaces.begin(); x != a.halfSpaces.end(); ++x, ++y) {
        EXPECT_EQ(y->p, rounded(x->p));
        EXPECT_EQ(y->v, single(x->v));
        // A wall's line holds its point, direction and type but not n, which is therefore worked
        // out again on load. It has to match exactly, without any tolerance.
        EXPECT_EQ(y->n, x->n);
        EXPECT_EQ(y->type, x->type);
    }
    ASSERT_EQ(b.waterSpaces.size(), a.waterSpaces.size());
    for (auto x = a.waterSpaces.begin(), y = b.waterSpaces.begin(); x != a.waterSpaces.end(); ++x, ++y) {
        EXPECT_EQ(y->p, rounded(x->p));
        EXPECT_EQ(y->v, single(x->v));
        EXPECT_EQ(y->n, x->n);
        EXPECT_EQ(y->a, single(x->a));
        EXPECT_EQ(y->xf, x->xf);
        EXPECT_EQ(y->type, x->type);
    }

    // The file has only the count, radius, owner and one type for a liquid, so the positions of
    // its particles cannot be compared.
    ASSERT_EQ(b.liquidBoxCount, a.liquidBoxCount);
    for (int32_t k = 1; k <= a.liquidBoxCount; ++k) {
        const physics::LiquidBox& x = a.liquidBoxes[k];
        const physics::LiquidBox& y = b.liquidBoxes[k];
        EXPECT_EQ(y.count, x.count);
        EXPECT_EQ(y.radius, x.radius);
        EXPECT_EQ(y.parent->id, x.parent->id);
        // Made anew, all of the first particle's kind: the aquarium's fish becomes water.
        for (int32_t l = 1; l <= y.count; ++l) EXPECT_EQ(y.particles[l].type, x.particles[1].type);
    }

    // Lights without a parent are not saved.
    auto light = loaded.objects.lights.begin();
    // The two lists differ in length, so the loaded iterator advances only for lights that have a
    // parent. The check against end() comes before each use, and the one after the loop makes sure
    // that no additional light was loaded.
    for (const level::Light& x : saved.objects.lights) {
        if (!x.parent) continue;
        ASSERT_NE(light, loaded.objects.lights.end());
        EXPECT_EQ(light->image, x.image);
        EXPECT_EQ(light->rad, core::roundEven(x.rad));
        EXPECT_EQ(light->range, core::roundEven(x.range));
        EXPECT_EQ(light->parent->id, x.parent->id);
        EXPECT_EQ(light->position, &light->parent->centre);
        ++light;
    }
    EXPECT_EQ(light, loaded.objects.lights.end());

    ASSERT_EQ(loaded.objects.markers.size(), saved.objects.markers.size());
    for (auto x = saved.objects.markers.begin(), y = loaded.objects.markers.begin();
         x != saved.objects.markers.end(); ++x, ++y) {
        EXPECT_EQ(y->entity->id, x->entity->id);
        EXPECT_EQ(y->image, x->image);
    }

    ASSERT_EQ(b.portals.size(), a.portals.size());
    // Finds a portal's place in the saved list by its address and gives -1 when it is not there.
    // The place stands for the order of the lines in the file, which decides whether a partner
    // could be found.
    auto portalIndex = [&](const physics::Portal* portal) {
        long index = 0;
        for (const physics::Portal& p : a.portals) {
            if (&p == portal) return index;
            ++index;
        }
        return -1L;
    };
    long index = 0;
    for (auto x = a.portals.begin(), y = b.portals.begin(); x != a.portals.end(); ++x, ++y, ++index) {
        EXPECT_EQ(y->x1, core::roundEven(x->x1));
        EXPECT_EQ(y->y1, core::roundEven(x->y1));
        EXPECT_EQ(y->x2, core::roundEven(x->x2));
        EXPECT_EQ(y->y2, core::roundEven(x->y2));
        EXPECT_EQ(y->id, x->id);
        // A connection survives when it names the portal itself or one saved before it.
        const long partner = x->connected ? portalIndex(x->connected) : -1;
        // For the catalogue world, portal 0 names portal 1, and 1 is greater than 0, so no partner
        // is expected. Portal 1 names portal 0 and keeps it, and portal 2 names itself, 2 <= 2,
        // and keeps that too.
        EXPECT_EQ(idOf(y->connected), partner >= 0 && partner <= index ? x->connected->id : 0);
    }

    ASSERT_EQ(b.regions.size(), a.regions.size());
    for (auto x = a.regions.begin(), y = b.regions.begin(); x != a.regions.end(); ++x, ++y) {
        EXPECT_EQ(y->minx, x->minx);
        EXPECT_EQ(y->miny, x->miny);
        EXPECT_EQ(y->maxx, x->maxx);
        EXPECT_EQ(y->maxy, x->maxy);
        EXPECT_EQ(y->id, x->id);
        EXPECT_EQ(y->type, x->type);
    }

    ASSERT_EQ(loaded.script.triggers.size(), saved.script.triggers.size());
    int16_t number = 0;
    for (auto x = saved.script.triggers.begin(), y = loaded.script.triggers.begin();
         x != saved.script.triggers.end(); ++x, ++y, ++number) {
        EXPECT_EQ(y->events, x->events);
        EXPECT_EQ(y->conditions, x->conditions);
        EXPECT_EQ(y->actions, x->actions);
        EXPECT_EQ(y->conditiontype, x->conditiontype);
        EXPECT_EQ(y->id, number); // renumbered in reading order
    }

    EXPECT_EQ(loaded.host.cameraX, core::roundEven(saved.host.cameraX));
    EXPECT_EQ(loaded.host.cameraY, core::roundEven(saved.host.cameraY));
    EXPECT_EQ(loaded.host.cameraZoom, core::f32(saved.host.cameraZoom));

    // Surface strips are not saved: one node per water space and nine per portal are made anew.
    EXPECT_EQ(loaded.objects.surfaceNodes.size(), b.waterSpaces.size() + 9 * b.portals.size());
}

TEST(RoundTrip, CatalogueWorldLoadsBackAndSavesTheSameBytes) {
    ScratchFolder folder;
    auto original = std::make_unique<TestLevel>();
    buildCatalogueWorld(*original);
    ASSERT_TRUE(save(*original, "first.lvl"));

    auto loaded = std::make_unique<TestLevel>();
    ASSERT_TRUE(level::LoadLevel(loaded->context, "first.lvl"));
    // A box would mean that a constraint named a particle not yet read, so this also checks that
    // the writer puts particles before the constraints that use them.
    EXPECT_TRUE(loaded->host.boxes.empty());
    expectLoadedAsSaved(*original, *loaded);

    ASSERT_TRUE(save(*loaded, "second.lvl"));
    // The one line that differs: the first portal named a later one, which a load cannot connect.
    std::string first = folder.read("first.lvl");
    // The line ends on both sides make sure that a whole line is matched, not the tail or the
    // beginning of a longer one. The ASSERT has to come first, since replace throws when find has
    // returned npos.
    const std::string connected = "\r\nPortal(0,0,80,0,1,2)\r\n";
    ASSERT_NE(first.find(connected), std::string::npos);
    first.replace(first.find(connected), connected.size(), "\r\nPortal(0,0,80,0,1,0)\r\n");
    EXPECT_EQ(folder.read("second.lvl"), first);
}

// Compares the second file with the third, not with the first, because the first still holds the
// one portal connection that a load drops. From the second file on there is nothing left to lose,
// so no line has to be patched here.
TEST(RoundTrip, LoadedWorldIsAFixedPoint) {
    ScratchFolder folder;
    auto original = std::make_unique<TestLevel>();
    buildCatalogueWorld(*original);
    ASSERT_TRUE(save(*original, "first.lvl"));
    auto loaded = std::make_unique<TestLevel>();
    ASSERT_TRUE(level::LoadLevel(loaded->context, "first.lvl"));
    ASSERT_TRUE(save(*loaded, "second.lvl"));

    // Once loaded, nothing is rounded any more: a second load gives back exactly the first.
    auto again = std::make_unique<TestLevel>();
    ASSERT_TRUE(level::LoadLevel(again->context, "second.lvl"));
    expectLoadedAsSaved(*loaded, *again);
    ASSERT_TRUE(save(*again, "third.lvl"));
    EXPECT_EQ(folder.read("third.lvl"), folder.read("second.lvl"));
    // The general comparison rounds the saved positions before comparing, so it would accept
    // fractions left in the first loaded world. This loop compares the positions directly and
    // shows that they were whole already.
    for (int32_t i = 1; i <= loaded->world.particleCount; ++i)
        EXPECT_EQ(again->world.particles[i].p, loaded->world.particles[i].p);
}

TEST(RoundTrip, TablesAtCapacity) {
    ScratchFolder folder;
    auto original = std::make_unique<TestLevel>();
    physics::World& world = original->world;
    // 2 500 bodies of four particles and four edges each: every table full.
    for (int i = 0; i < 2500; ++i) {
        // The bodies stand in a grid of 50 by 50: the remainder gives the column and the integer
        // division the row. The steps of 60.25 and 60.75 produce many fractional positions, so
        // rounding is tested at this size as well; body 51 starts at (60.25,60.75).
        const double x = (i % 50) * 60.25, y = (i / 50) * 60.75;
        physics::Entity* body = physics::addEntity(world, 1.0f, 0.5f);
        ASSERT_TRUE(body);
        body->type = "quad";
        physics::Particle* corners[4] = {physics::addParticle(world, body, x, y),
                                         physics::addParticle(world, body, x + 50.5, y),
                                         physics::addParticle(world, body, x + 50.5, y + 50),
                                         physics::addParticle(world, body, x, y + 50)};
        // Joins each corner to the next and, through the remainder, the last to the first: 0-1,
        // 1-2, 2-3, 3-0. With four corners and four edges for each of the 2500 bodies, both tables
        // reach 10000 together.
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(physics::addConstraint(world, body, corners[k], corners[(k + 1) % 4], 1.0f));
    }
    ASSERT_EQ(world.particleCount, physics::World::tableCapacity);
    ASSERT_EQ(world.constraintCount, physics::World::tableCapacity);
    ASSERT_TRUE(save(*original, "full.lvl"));
    auto loaded = std::make_unique<TestLevel>();
    ASSERT_TRUE(level::LoadLevel(loaded->context, "full.lvl"));
    expectLoadedAsSaved(*original, *loaded);
    ASSERT_TRUE(save(*loaded, "again.lvl"));
    // There are no portals in this world, so even the first saved file can be compared byte for
    // byte with the one saved after loading.
    EXPECT_EQ(folder.read("again.lvl"), folder.read("full.lvl"));
}

} // namespace

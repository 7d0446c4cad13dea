// The level file reader: line ends, keyword dispatch, field rules, ids, references, trigger files, limits.
#include "engine/level/level_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/numbers.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_level_host.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::TestLevel;

// A fresh level in a scratch folder, loaded from the bytes given.
class ReaderTest : public ::testing::Test {
  protected:
    // The bytes go through the scratch folder but LoadLevel gets the bare name, so the tests rely
    // on relative names resolving inside that folder. The result says only that the file could be
    // read: lines the reader refuses still leave it true, so a test must check the world for what
    // was made. Calling load twice in a test overwrites level.lvl and reloads into the same state.
    bool load(const std::string& bytes) {
        folder.write("level.lvl", bytes);
        return level::LoadLevel(state->context, "level.lvl");
    }
    // Cast to a signed type so that the count compares with plain int literals and with the int
    // limits without mixing signedness.
    int32_t triggerCount() const { return static_cast<int32_t>(state->script.triggers.size()); }

    // The declaration order matters: folder is built before state and destroyed after it, so the
    // scratch folder outlives the level loaded from it.
    ScratchFolder folder;
    std::unique_ptr<TestLevel> state = std::make_unique<TestLevel>();
    // Bound once to the object inside state, so it has to be declared after state, and giving
    // state a new TestLevel would leave this reference dangling.
    physics::World& world = state->world;
};

// LoadLevel clears before it knows whether the file can be read. The first load and the failed one
// each clear once, which gives the count of 2, and the entity of the first load is gone although
// nothing replaced it. A caller that wants to keep its world on a missing file has to find that
// out before calling.
TEST_F(ReaderTest, MissingFileClearsTheWorldAndFails) {
    ASSERT_TRUE(load("Entity(1,1,2,box)\n"));
    EXPECT_EQ(world.entityCount, 1);
    EXPECT_FALSE(level::LoadLevel(state->context, "nowhere.lvl"));
    EXPECT_EQ(world.entityCount, 0);
    EXPECT_EQ(state->host.clearedCount, 2);
    // A folder is not a level file.
    EXPECT_FALSE(level::LoadLevel(state->context, "."));
}

// These are column headings as a level file carries them. Record keywords match their case, so the
// capitals in ENTITY( or PARTICLE( make no record, and the headings for regions and triggers hold
// no script keyword either. A reader that ignored case everywhere would turn each heading into a
// record with unreadable fields. There is no camera heading here because that one does count as a
// camera line.
TEST_F(ReaderTest, FileOfOnlyHeadersLoadsEmpty) {
    ASSERT_TRUE(
        load("\r\nENTITY(e\\m,e\\f,e\\id,e\\type)\r\n\r\n"
             "PARTICLE(p\\p\\x,p\\p\\y,p\\oldp\\x.p\\oldp\\y,p\\a\\x,p\\a\\y,p\\id,p\\parent\\id,p\\type)\r\n"
             "\r\nCONSTRAINT(c\\p1\\id,c\\p2\\id,c\\e,c\\length,c\\id,c\\parent\\id)\r\n"
             "\r\nHALFSPACE(h\\p\\x,h\\p\\y,h\\v\\x,h\\v\\y,type.s)\r\n"
             "\r\nLIGHTS(l\\image,l\\rad,l\\range,l\\parent\\id)\r\n\r\nMARKER(entity\\id,image)\r\n"
             "\r\nPORTALS(x1,y1,x2,y2,id,connectedportalid)\r\n"
             "\r\n--REGIONS(minx,miny,maxx,maxy,id,type)--\r\n\r\n--TRIGGERS--\r\n"));
    EXPECT_EQ(world.entityCount, 0);
    EXPECT_EQ(world.particleCount, 0);
    EXPECT_EQ(world.constraintCount, 0);
    EXPECT_TRUE(world.halfSpaces.empty());
    EXPECT_TRUE(world.portals.empty());
    EXPECT_TRUE(world.regions.empty());
    EXPECT_TRUE(state->objects.lights.empty());
    EXPECT_TRUE(state->objects.markers.empty());
    EXPECT_EQ(triggerCount(), 0);
    EXPECT_EQ(state->host.cameraSets, 0);
}

TEST_F(ReaderTest, LinesEndAtCrLfCrLfNulAndEndOfFile) {
    // Built as a string of one character because a NUL inside a literal would end the literal when
    // it is turned into a std::string, and the rest of the file would be lost before it was
    // written.
    const std::string nul(1, '\0');
    // Each record ends in a different way: a by CR, b by LF, c by CRLF, d by NUL and e by the end
    // of the file. The two CRs after the NUL make empty lines, which must add nothing. The order
    // of the types shows that no record was swallowed by the one before it.
    ASSERT_TRUE(load("HalfSpace(1,0,1,0,a)\rHalfSpace(2,0,1,0,b)\nHalfSpace(3,0,1,0,c)\r\n" +
                     std::string("HalfSpace(4,0,1,0,d)") + nul + "\r\rHalfSpace(5,0,1,0,e)"));
    std::vector<std::string> types;
    for (const physics::HalfSpace& h : world.halfSpaces) types.push_back(h.type);
    EXPECT_EQ(types, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(ReaderTest, FieldsFollowTheirReadingRules) {
    // Numbers may have a leading space, as in " 8", and integers may be written in hexadecimal or
    // binary: $1F is 31 and %101 is 5. Integer fields drop the fraction toward zero, so 10.9
    // becomes 10, -12.7 becomes -12 and -3.7 becomes -3. The particles name entity 31, and the
    // constraint names particles 5 and 6, so the lines have to stand in this order.
    ASSERT_TRUE(load("Entity(0.5, 8,$1F, my type)\n"
                     "Particle(10.9,20.2,10,20,0.000000,1.000000,5,31,-3.7)\n"
                     "Particle(-12.7,%101,7,8,0.25,-1e-3,6,31,0)\n"
                     "Constraint(5,6,0.5,77.25,100,1)\n"
                     "HalfSpace(1.9,2,0.5,-1,wall type)\n"
                     "WaterSpace(10.6,20.4,1,0,0.1,0.5,-2,water)\n"
                     "Region(30,40,10,20,9,exit)\n"
                     "Cam(12.9,-4,0.25)\n"));
    ASSERT_EQ(world.entityCount, 1);
    const physics::Entity& e = world.entities[1];
    EXPECT_EQ(e.m, 0.5f);
    EXPECT_EQ(e.f, 8.0f);
    EXPECT_EQ(e.id, 31);
    EXPECT_EQ(e.type, " my type"); // strings are not trimmed

    ASSERT_EQ(world.particleCount, 2);
    const physics::Particle& p = world.particles[1];
    EXPECT_EQ(p.p, (core::Vec2{10, 20})); // positions are read as integers
    EXPECT_EQ(p.oldp, (core::Vec2{10, 20}));
    EXPECT_EQ(p.a, (core::Vec2{0, 1}));
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(p.parent, &e);
    EXPECT_EQ(p.type, -3);
    const physics::Particle& q = world.particles[2];
    EXPECT_EQ(q.p, (core::Vec2{-12, 5}));
    // The expected value goes through f32 first and is widened afterwards. The double -1e-3 is not
    // the same number as the nearest float, so comparing with the plain literal would fail.
    EXPECT_EQ(q.a.y, static_cast<double>(core::f32(-1e-3))); // floats are held in single precision

    ASSERT_EQ(world.constraintCount, 1);
    const physics::Constraint& c = world.constraints[1];
    EXPECT_EQ(c.p1, &p);
    EXPECT_EQ(c.p2, &q);
    EXPECT_EQ(c.e, 0.5f);
    EXPECT_EQ(c.length, 77.25f); // the file's rest length, not the measured one
    EXPECT_EQ(c.id, 100);
    EXPECT_EQ(c.parent, &world.entities[0]); // parent 1 is the world entity

    ASSERT_EQ(world.halfSpaces.size(), 1u);
    EXPECT_EQ(world.halfSpaces.front().p, (core::Vec2{1, 2}));
    EXPECT_EQ(world.halfSpaces.front().v, (core::Vec2{0.5, -1}));
    EXPECT_EQ(world.halfSpaces.front().type, "wall type");

    ASSERT_EQ(world.waterSpaces.size(), 1u);
    const physics::WaterSpace& w = world.waterSpaces.front();
    EXPECT_EQ(w.p, (core::Vec2{11, 20})); // read as floats, then rounded
    EXPECT_EQ(w.xf, core::f32(0.1));
    EXPECT_EQ(w.a, (core::Vec2{0.5, -2}));
    EXPECT_EQ(w.type, "water");
    // Its surface strip starts at the unrounded point and faces across the surface.
    ASSERT_EQ(state->objects.surfaceNodes.size(), 1u);
    // The strip takes 10.6 and 20.4 in single precision, while the water space itself sits at 11
    // and 20, so the two start points differ on purpose. The water's direction is (1,0), and the
    // node's (0,1) is at right angles to it.
    const level::SurfaceNode& node = state->objects.surfaceNodes.front();
    EXPECT_EQ(node.p, (core::Vec2{core::f32(10.6), core::f32(20.4)}));
    EXPECT_EQ(node.dir, (core::Vec2{0, 1}));
    EXPECT_EQ(node.name, "water");

    ASSERT_EQ(world.regions.size(), 1u);
    // The line gives its corners in reverse, 30,40 before 10,20. The reader sorts each axis, so x
    // runs from 10 to 30 and y from 20 to 40, and code that uses a region can count on min not
    // exceeding max.
    const physics::Region& r = world.regions.front();
    EXPECT_EQ(r.minx, 10);
    EXPECT_EQ(r.maxy, 40);
    EXPECT_EQ(r.id, 9);
    EXPECT_EQ(r.type, "exit");

    // The camera position is cut to an integer like other positions, 12.9 to 12, while the zoom
    // keeps its fraction.
    EXPECT_EQ(state->host.cameraX, 12);
    EXPECT_EQ(state->host.cameraY, -4);
    EXPECT_EQ(state->host.cameraZoom, 0.25);
}

// Each line is loaded alone; the table says which kind of record it makes.
TEST_F(ReaderTest, KeywordDispatchOrderAndCase) {
    enum Kind { Nothing, AnEntity, AHalfSpace, ARegion, ATrigger, AnEvent, AnAction, ACamera, APortal };
    const struct {
        const char* line;
        Kind made;
    } cases[] = {
        {"Entity(1,1,5,box)", AnEntity},
        {"entity(1,1,5,box)", Nothing},          // record keywords match their case
        {"xxHalfSpace(1,2,1,0,t)", AHalfSpace},  // anywhere in the line
        {"HalfSpace(1,2,1,0,Entity)", AnEntity}, // the earlier keyword wins
        {"Region(1,2,3,4,5,Light)", ARegion},
        {"NEWTRIGGER", ATrigger}, // script keywords match any case
        {"Action(createtip(Entity missing,10,10,0,0))", AnEntity},
        {"Action(sendevent(x))", AnEvent}, // "event" is tested before "action"
        {"ACTION(tip())", AnAction},
        {"--CAMERA--", ACamera}, // the writer's header is a camera line
        {"Portal(0,0,80,0,3,3)", APortal},
        {"portal(0,0,80,0,3,3)", Nothing},
        {"ENTITY(e\\m,e\\f,e\\id,e\\type)", Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A load does not reset the host's camera counter, so it is cleared by hand. Otherwise the
        // count would carry over from one row to the next and the check for exactly one camera
        // line would fail.
        state->host.cameraSets = 0;
        // A trigger first, so that event and action lines have one to go to.
        ASSERT_TRUE(load(std::string("NewTrigger\n") + c.line + "\n"));
        // The leading NewTrigger guarantees that front() exists. It is also why a line that makes
        // a trigger shows up as a count of 2 below, and why event and action texts are looked for
        // in slot 1 of this first trigger.
        const script::Trigger& t = state->script.triggers.front();
        Kind made = Nothing;
        // The chain names the first kind it finds, so a new row must make at most one record, or
        // the later kinds would go unnoticed.
        if (world.entityCount == 1)
            made = AnEntity;
        else if (!world.halfSpaces.empty())
            made = AHalfSpace;
        else if (!world.regions.empty())
            made = ARegion;
        else if (triggerCount() == 2)
            made = ATrigger;
        else if (!t.events[1].empty())
            made = AnEvent;
        else if (!t.actions[1].empty())
            made = AnAction;
        else if (state->host.cameraSets == 1)
            made = ACamera;
        else if (!world.portals.empty())
            made = APortal;
        EXPECT_EQ(made, c.made);
    }
}

// The Entity keyword is tested before the script keywords, so a tip text containing it turns the
// whole line into an entity. The commas then decide the fields: the text before the first comma
// stands where the mass belongs, 10 is the next value, 10 the id and 0 the type, and the last 0 is
// left over. Script texts therefore must not contain a record keyword in its exact case.
TEST_F(ReaderTest, ActionWithEntityInItsTextIsReadAsAnEntity) {
    ASSERT_TRUE(load("NewTrigger\nAction(createtip(Entity missing,10,10,0,0))\n"));
    EXPECT_TRUE(state->script.triggers.front().actions[1].empty());
    ASSERT_EQ(world.entityCount, 1);
    EXPECT_EQ(world.entities[1].id, 10);
    EXPECT_EQ(world.entities[1].f, 10.0f);
    EXPECT_EQ(world.entities[1].type, "0");
}

TEST_F(ReaderTest, IdsAreKeptAndCountersRaised) {
    // The ids are out of order on purpose. The counter must end one above the highest id, 7 + 1 =
    // 8, and not one above the last, which would be 4 and would later hand out an id that is
    // taken.
    std::string file = "Entity(1,1,2,a)\nEntity(1,1,7,b)\nEntity(1,1,3,c)\n";
    for (int id = 5; id <= 44; ++id)
        file += "Particle(" + std::to_string(id) + ",0,0,0,0,1," + std::to_string(id) + ",2,0)\n";
    // The two remainders have different periods, so the sixty constraints join different pairs
    // among particles 5 to 44 and none joins a particle to itself, which would be refused. For i =
    // 39 the pair is 44 and 6, for i = 40 it is 5 and 7. The ids run from 100 to 159.
    for (int i = 0; i < 60; ++i)
        file += "Constraint(" + std::to_string(5 + i % 40) + "," + std::to_string(6 + i % 39) + ",1,1," +
                std::to_string(100 + i) + ",2)\n";
    file += "Region(0,0,1,1,12,r)\nPortal(0,0,8,0,40,40)\n";
    ASSERT_TRUE(load(file));
    EXPECT_EQ(world.entityCount, 3);
    EXPECT_EQ(world.nextEntityId, 8);
    EXPECT_EQ(world.particleCount, 40);
    EXPECT_EQ(world.nextParticleId, 45);
    EXPECT_EQ(world.constraintCount, 60);
    EXPECT_EQ(world.constraints[60].id, 159);
    EXPECT_EQ(world.nextConstraintId, 61); // loaded constraint ids do not raise their counter
    EXPECT_EQ(world.nextRegionId, 13);
    EXPECT_EQ(world.nextPortalId, 41);
}

// A counter is normally raised to the id plus one, which for 2147483647 would overflow a signed
// 32-bit integer. It stays at the top instead, and the smaller ids that follow do not pull it down
// again. The second particle belongs to entity 5, so it also shows that look-ups by id still work
// after that.
TEST_F(ReaderTest, CountersStopAtTheTopOfInt32AndLoadingGoesOn) {
    const std::string top = "Entity(1,1,2147483647,a)\nParticle(0,0,0,0,0,1,2147483647,2147483647,0)\n"
                            "Region(0,0,1,1,2147483647,r)\nPortal(0,0,8,0,2147483647,0)\n";
    ASSERT_TRUE(load(
        top + "Entity(1,1,5,b)\nParticle(0,0,0,0,0,1,9,5,0)\nRegion(0,0,1,1,4,r)\nPortal(0,0,8,0,6,0)\n"));
    EXPECT_EQ(world.nextEntityId, INT32_MAX);
    EXPECT_EQ(world.nextParticleId, INT32_MAX);
    EXPECT_EQ(world.nextRegionId, INT32_MAX);
    EXPECT_EQ(world.nextPortalId, INT32_MAX);
    // Records after them keep their own ids from the file.
    EXPECT_EQ(world.entityCount, 2);
    EXPECT_EQ(world.entities[2].id, 5);
    EXPECT_EQ(world.particleCount, 2);
    EXPECT_EQ(world.regions.back().id, 4);
    EXPECT_EQ(world.portals.back().id, 6);
}

// A connection is looked up while its own line is read. Portal 5 asks for 6, which does not exist
// yet, and stays unconnected; 6 finds 5. Portal 7 finds itself, so a portal has to be in the list
// before its partner is searched for. Nothing goes back to fill in earlier portals once the file
// is read.
TEST_F(ReaderTest, PortalsConnectOnlyToEarlierOnesOrThemselves) {
    ASSERT_TRUE(load("Portal(0,0,80,0,5,6)\nPortal(0,100,80,100,6,5)\nPortal(0,200,80,200,7,7)\n"));
    ASSERT_EQ(world.portals.size(), 3u);
    auto portal = world.portals.begin();
    const physics::Portal& first = *portal++;
    const physics::Portal& second = *portal++;
    const physics::Portal& third = *portal;
    EXPECT_EQ(first.connected, nullptr);
    EXPECT_EQ(second.connected, &first);
    EXPECT_EQ(third.connected, &third);
    EXPECT_EQ(state->objects.surfaceNodes.size(), 27u); // nine strip nodes per portal
}

// An event, condition or action keeps the text after the first "(" up to and including the first
// ")". So Event(timer(1,50)) gives timer(1,50) and the outer bracket is dropped, while Action(a)
// gives "a)". Slots count from 1 and end at 10. The triggerconditiontype line contains the word
// condition but must not fill a condition slot, which is why varvalue is expected in slot 1.
TEST_F(ReaderTest, TriggerLinesFillTheCurrentTrigger) {
    std::string file = "Event(before any trigger)\nNewTrigger\ntriggerconditiontype(and)\n";
    for (int i = 1; i <= 11; ++i) file += "Event(timer(" + std::to_string(i) + ",50))\n";
    file += "Condition(varvalue(a,1))\nAction(levelstart())\nAction(noclose\nNewTrigger\nAction(a)\n";
    ASSERT_TRUE(load(file));
    ASSERT_EQ(triggerCount(), 2);
    const script::Trigger& t = state->script.triggers.front();
    EXPECT_EQ(t.id, 0);
    EXPECT_EQ(t.conditiontype, "and");
    EXPECT_EQ(t.events[1], "timer(1,50)");
    EXPECT_EQ(t.events[10], "timer(10,50)"); // the eleventh is dropped
    EXPECT_EQ(t.conditions[1], "varvalue(a,1)");
    EXPECT_EQ(t.actions[1], "levelstart()");
    EXPECT_TRUE(t.actions[2].empty()); // no ")": no command
    EXPECT_EQ(state->script.triggers.back().id, 1);
    EXPECT_EQ(state->script.triggers.back().conditiontype, "or");
    EXPECT_EQ(state->script.triggers.back().actions[1], "a)");
}

// The file's trigger gets id 1, between the level's own two triggers, because ids follow reading
// order. The file also names itself, and the count of 3 shows that a loadtrigger line inside a
// trigger file is not followed; otherwise it would recurse. The backslash in the level's line
// reaches the file written here with a forward slash.
TEST_F(ReaderTest, LoadTriggerAppendsTheFileAtThatPoint) {
    folder.write("levels/extra.trg",
                 "NewTrigger\r\nTRIGGERCONDITIONTYPE(and)\r\nEvent(levelstart())\r\n"
                 "Entity(1,1,5,box)\r\nloadtrigger(levels\\extra.trg)\r\nAction(win())\r\n");
    ASSERT_TRUE(
        load("NewTrigger\nloadtrigger(levels\\extra.trg)\nNewTrigger\nloadtrigger(levels\\missing.trg)\n"));
    ASSERT_EQ(triggerCount(), 3);
    auto t = state->script.triggers.begin();
    EXPECT_EQ(t->id, 0);
    ++t;
    EXPECT_EQ(t->id, 1);
    EXPECT_EQ(t->conditiontype, "and");
    EXPECT_EQ(t->events[1], "levelstart()");
    EXPECT_EQ(t->actions[1], "win()");
    EXPECT_EQ(world.entityCount, 0); // a trigger file holds only script lines
    ASSERT_EQ(state->host.messages.size(), 1u);
    EXPECT_EQ(state->host.messages[0].text, "levels\\missing.trgnot found");
    EXPECT_EQ(state->host.messages[0].r, 255);
    EXPECT_EQ(state->host.messages[0].g, 0);
    EXPECT_EQ(state->host.messages[0].b, 0);
}

// On the second pass the level is read as a trigger file: its Entity line is skipped, so there is
// still one entity, and its loadtrigger line is not followed, so there are two triggers rather
// than an endless chain.
TEST_F(ReaderTest, LevelNamingItselfAsTriggerFileReadsItsTriggersOnceMore) {
    ASSERT_TRUE(load("Entity(1,1,2,box)\nNewTrigger\nEvent(e())\nloadtrigger(level.lvl)\n"));
    EXPECT_EQ(world.entityCount, 1);
    ASSERT_EQ(triggerCount(), 2);
    EXPECT_EQ(state->script.triggers.back().events[1], "e()");
}

TEST_F(ReaderTest, TriggerFilesShareOneByteBudgetPerLoad) {
    // Each trigger file is a trigger and 2 MiB of comment lines; twenty of them would be 40 MiB.
    // Lines longer than the longest line keep the test quick: their tails are only skipped.
    std::string trigger = "NewTrigger\n";
    const std::string comment((size_t{1} << 20) - 1, 'x');
    while (trigger.size() < (size_t{2} << 20)) trigger += comment + "\n";
    folder.write("big.trg", trigger);
    std::string file;
    for (int i = 0; i < 20; ++i) file += "loadtrigger(big.trg)\n";
    ASSERT_TRUE(load(file + "Entity(1,1,2,after)\n"));
    // This division rounds up: a file that starts while some of the budget is left still counts,
    // and one that starts after it is spent does not. If the budget were exactly one file long the
    // result would be 1, and with one byte more it would be 2. NewTrigger is the first line of the
    // file, so the trigger count equals the number of files begun.
    const int64_t filesRead = (level::maxTriggerFileBytes + static_cast<int64_t>(trigger.size()) - 1) /
                              static_cast<int64_t>(trigger.size());
    EXPECT_EQ(triggerCount(), filesRead);
    EXPECT_EQ(world.entityCount, 1); // the level itself is read to its end
}

TEST_F(ReaderTest, MissingParticleShowsTheMessageBoxAndCreatesNothing) {
    // The first constraint lacks one end and shows one box. The second lacks both and shows two,
    // first end before second. The last joins particle 5 to itself: it is refused as well, but
    // without a box, since the particle exists. That makes three boxes and no constraint, and the
    // load still succeeds.
    ASSERT_TRUE(load("Entity(1,1,2,a)\nParticle(0,0,0,0,0,1,5,2,0)\nConstraint(5,99,1,1,1,2)\n"
                     "Constraint(98,97,1,1,2,2)\nConstraint(5,5,1,1,3,2)\n"));
    EXPECT_EQ(world.constraintCount, 0);
    ASSERT_EQ(state->host.boxes.size(), 3u);
    EXPECT_EQ(state->host.boxes[0].title, "Error");
    EXPECT_EQ(state->host.boxes[0].text, "particleid 99 not found.");
    EXPECT_EQ(state->host.boxes[1].text, "particleid 98 not found.");
    EXPECT_EQ(state->host.boxes[2].text, "particleid 97 not found.");
}

// Duplicate ids are not refused: both particles 5 get a place in the table, and a look-up by id
// takes the one with the lower index. The constraint is compared by address, since the id would be
// the same for either.
TEST_F(ReaderTest, FirstParticleOfAnIdWins) {
    ASSERT_TRUE(load("Entity(1,1,2,a)\nParticle(0,0,0,0,0,1,5,2,0)\nParticle(9,9,9,9,0,1,5,2,0)\n"
                     "Particle(50,0,50,0,0,1,6,2,0)\nConstraint(5,6,1,1,1,2)\n"));
    ASSERT_EQ(world.constraintCount, 1);
    EXPECT_EQ(world.constraints[1].p1, &world.particles[1]);
}

// Lines the file format cannot mean are skipped; the lines after them still load.
TEST_F(ReaderTest, RefusedLinesCreateNothingAndReadingGoesOn) {
    // Each line has a single fault. The constraint rows name particles 5 and 6, which exist, so
    // only the id 0 or the owner 77 can be the cause. A new row should keep to this, or it may
    // pass for a reason it does not name.
    const struct {
        const char* what;
        const char* line;
    } cases[] = {
        {"entity id 0", "Entity(1,1,0,a)"},
        {"negative entity id", "Entity(1,1,-4,a)"},
        {"particle id 0", "Particle(0,0,0,0,0,1,0,2,0)"},
        {"particle of no entity", "Particle(0,0,0,0,0,1,9,77,0)"},
        {"constraint id 0", "Constraint(5,6,1,1,0,2)"},
        {"constraint owner names no entity", "Constraint(5,6,1,1,3,77)"},
        {"liquid box of no entity", "LiquidBox(10,3,77,water)"},
        {"light of parent 0", "Light(blue,0,600,0)"},
        {"light of no entity", "Light(blue,0,600,77)"},
        {"marker of no entity", "Marker(77,0)"},
        {"action before any trigger", "Action(win())"},
        {"condition type before any trigger", "triggerconditiontype(and)"},
    };
    const std::string before =
        "Entity(1,1,2,a)\nParticle(0,0,0,0,0,1,5,2,0)\nParticle(10,0,10,0,0,1,6,2,0)\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes from an earlier row would stay in the host, so they are cleared before each load.
        // These refusals are silent, unlike a constraint whose particle is missing.
        state->host.boxes.clear();
        ASSERT_TRUE(load(before + c.line + "\nHalfSpace(1,2,1,0,after)\n"));
        EXPECT_EQ(world.entityCount, 1);
        EXPECT_EQ(world.particleCount, 2);
        EXPECT_EQ(world.constraintCount, 0);
        EXPECT_EQ(world.liquidBoxCount, 0);
        EXPECT_TRUE(state->objects.lights.empty());
        EXPECT_TRUE(state->objects.markers.empty());
        EXPECT_EQ(triggerCount(), 0);
        EXPECT_EQ(world.halfSpaces.size(), 1u);
        EXPECT_TRUE(state->host.boxes.empty());
        // The counters stand one above the highest accepted ids, 2 and 6. Had the refused particle
        // 9 been counted, the particle counter would be 10.
        EXPECT_EQ(world.nextEntityId, 3);
        EXPECT_EQ(world.nextParticleId, 7);
        // Refused ids neither raise a counter nor cut the table short at the next recount.
        physics::recountTables(world);
        EXPECT_EQ(world.entityCount, 1);
        EXPECT_EQ(world.particleCount, 2);
    }
}

TEST_F(ReaderTest, AttachmentsFindTheirEntity) {
    // The four particles are the corners of a square from 0 to 50, so its centre is (25,25). The
    // LiquidBox lines come after them because the liquid is placed at the centre the body has when
    // its line is read.
    ASSERT_TRUE(
        load("Entity(1,1,2,a)\nParticle(0,0,0,0,0,1,5,2,0)\nParticle(50,0,50,0,0,1,6,2,0)\n"
             "Particle(50,50,50,50,0,1,7,2,0)\nParticle(0,50,0,50,0,1,8,2,0)\n"
             "LiquidBox(600,3,2,poison)\nLiquidBox(2.5,2,2,water)\nLight(blue,4,600,2)\nLight(7,0,300,2)\n"
             "Marker(2,0)\nMarker(2,12)\n"));
    ASSERT_EQ(world.liquidBoxCount, 2);
    const physics::LiquidBox& poison = world.liquidBoxes[1];
    EXPECT_EQ(poison.count, physics::maxLiquidParticles); // a count above 500 is limited to 500
    EXPECT_EQ(poison.radius, 3.0);
    EXPECT_EQ(poison.parent, &world.entities[1]);
    EXPECT_EQ(poison.particles[1].type, "poison");
    // The liquid is poured in at the container's centre, not at the origin.
    EXPECT_NEAR(poison.particles[1].p.x, 25.0, 1.0);
    EXPECT_NEAR(poison.particles[1].p.y, 25.0, 1.0);
    EXPECT_EQ(world.liquidBoxes[2].count, 2); // 2.5 rounds to even

    ASSERT_EQ(state->objects.lights.size(), 2u);
    const level::Light& blue = state->objects.lights.front();
    // An image can be given as a colour name or as a number. The name blue is turned into an
    // offset from lightImageBase, while 7 is taken as it stands. For a marker, image 0 selects the
    // default and any other number, such as 12, is kept.
    EXPECT_EQ(blue.image, level::lightImageBase + 2);
    EXPECT_EQ(blue.rad, 4.0);
    EXPECT_EQ(blue.range, 600.0);
    EXPECT_EQ(blue.parent, &world.entities[1]);
    // The light holds a pointer to the body's centre instead of a copy, so it moves with the body,
    // and the entity must stay at its address while the light exists.
    EXPECT_EQ(blue.position, &world.entities[1].centre);
    EXPECT_EQ(state->objects.lights.back().image, 7);

    ASSERT_EQ(state->objects.markers.size(), 2u);
    EXPECT_EQ(state->objects.markers.front().entity, &world.entities[1]);
    EXPECT_EQ(state->objects.markers.front().image, level::defaultMarkerImage);
    EXPECT_EQ(state->objects.markers.back().image, 12);
}

// Each kind gets two records more than its table holds. Constraint n joins particles n and n + 1,
// so with room for 10000 particles constraint 10000 needs particle 10001, which was refused, and
// 9999 constraints remain. The recount at the end has to stop at the table's end, since a full
// table has no empty slot to stop it.
TEST_F(ReaderTest, TablesNeverOverflow) {
    std::string file;
    for (int id = 2; id <= physics::World::tableCapacity + 3; ++id)
        file += "Entity(1,1," + std::to_string(id) + ",)\n";
    // The world entity lists nothing, so it can own particles past any body's list limit.
    for (int id = 1; id <= physics::World::tableCapacity + 2; ++id)
        file += "Particle(" + std::to_string(id) + ",0,0,0,0,1," + std::to_string(id) + ",1,0)\n";
    for (int id = 1; id <= physics::World::tableCapacity + 2; ++id)
        file += "Constraint(" + std::to_string(id) + "," + std::to_string(id + 1) + ",1,1," +
                std::to_string(id) + ",1)\n";
    ASSERT_TRUE(load(file + "HalfSpace(1,2,1,0,after)\n"));
    EXPECT_EQ(world.entityCount, physics::World::tableCapacity);
    EXPECT_EQ(world.particleCount, physics::World::tableCapacity);
    EXPECT_EQ(world.constraintCount, physics::World::tableCapacity - 1); // the last names a refused particle
    EXPECT_EQ(world.halfSpaces.size(), 1u);
    physics::recountTables(world);
    EXPECT_EQ(world.entityCount, physics::World::tableCapacity);
}

TEST_F(ReaderTest, ListsStopAtTheirLoadLimit) {
    std::string file;
    // The "<=" writes one record more than the limit allows. Walls and triggers alternate, so both
    // lists reach the limit in the same load, and the entity after them shows that a full list
    // does not end the reading.
    for (int i = 0; i <= level::maxLoadedListRecords; ++i) file += "HalfSpace(1,2,1,0,h)\nNewTrigger\n";
    ASSERT_TRUE(load(file + "Entity(1,1,2,after)\n"));
    EXPECT_EQ(world.halfSpaces.size(), static_cast<size_t>(level::maxLoadedListRecords));
    EXPECT_EQ(triggerCount(), level::maxLoadedListRecords);
    EXPECT_EQ(world.entityCount, 1);
}

TEST_F(ReaderTest, LongLinesBinaryBytesAndMissingArgumentsAreHarmless) {
    std::string file = "Entity(1,1,2," + std::string(200000, 'x') + ")\n";
    // The run of byte values contains NUL, LF and CR, so it is read as several lines, not one. The
    // keywords after it have no arguments, and the test asks only that they add no entity and that
    // the final line, which has no line end, is still read.
    for (int c = 0; c < 256; ++c) file += static_cast<char>(c);
    file += "\nParticle(\nConstraint\nLiquidBox()\nRegion\nLight(\nCam\nMarker(\nPortal(\nWaterSpace(\n"
            "Entity(1,1,3,last)";
    ASSERT_TRUE(load(file));
    ASSERT_EQ(world.entityCount, 2);
    // The line is cut at the longest line, before its ")": the type is empty, the entity still made.
    EXPECT_TRUE(world.entities[1].type.empty());
    EXPECT_EQ(world.entities[2].type, "last");
}

} // namespace

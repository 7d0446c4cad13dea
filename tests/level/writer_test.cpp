// The level file writer: exact bytes, number output, failed saves, and deleting an entity by rewrite.
#include "engine/level/level_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/numbers.h"
#include "engine/level/catalogue.h"
#include "engine/level/level_reader.h"
#include "engine/physics/liquids.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_level_host.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::TestLevel;

// The eleven section headers, each after its empty line, as an empty world is written.
const std::string emptyWorldFile =
    "\r\nENTITY(e\\m,e\\f,e\\id,e\\type)\r\n"
    "\r\nPARTICLE(p\\p\\x,p\\p\\y,p\\oldp\\x.p\\oldp\\y,p\\a\\x,p\\a\\y,p\\id,p\\parent\\id,"
    "p\\type)\r\n"
    "\r\nCONSTRAINT(c\\p1\\id,c\\p2\\id,c\\e,c\\length,c\\id,c\\parent\\id)\r\n"
    "\r\nHALFSPACE(h\\p\\x,h\\p\\y,h\\v\\x,h\\v\\y,type.s)\r\n"
    "\r\nWATERSPACE(w\\p\\x,w\\p\\y,w\\v\\x,w\\v\\y,w\\a\\x,w\\a\\y,w\\xf.f,type.s)\r\n"
    "\r\nLIGHTS(l\\image,l\\rad,l\\range,l\\parent\\id)\r\n"
    "\r\nMARKER(entity\\id,image)\r\n"
    "\r\nPORTALS(x1,y1,x2,y2,id,connectedportalid)\r\n"
    "\r\n--REGIONS(minx,miny,maxx,maxy,id,type)--\r\n"
    "\r\n--TRIGGERS--\r\n"
    "\r\n--CAMERA--\r\n"
    "Cam(0,0,0.000000)\r\n";

// Saves small worlds through the level writer and compares the resulting files byte for byte with
// literal text. Other tests load a saved file back, or delete an entity by saving the world with
// some lines marked and reloading it. Each test gets a fresh scratch folder and level state, with
// world as a shorthand for the one inside state. The members are built in the order declared, so
// state must stay above world, and replacing state during a test would leave world dangling. The
// number tests need none of this and call the text functions directly.
class WriterTest : public ::testing::Test {
  protected:
    // The path is relative and lands in the scratch folder, which is why folder.read finds the
    // file under the same name.
    bool save(const std::string& path = "out.lvl") {
        return level::SaveLevel(state->world, state->objects, state->script, state->host, path);
    }

    ScratchFolder folder;
    std::unique_ptr<TestLevel> state = std::make_unique<TestLevel>();
    physics::World& world = state->world;
};

// Each double is narrowed to single precision before it is printed, so 16777217.0 must come out as
// 16777216.000000, the nearest float. The longest text, for 3.4e38, has 39 digits before the point
// and fits the 64 byte buffer.
TEST(NumberText, FloatsAreWrittenAsPrintfOfTheirSinglePrecisionValue) {
    const double values[] = {0.0,        1.0,        -0.25,  0.1,           1.0 / 3.0,  0.0078125,
                             -0.0078125, 1e-7,       -1e-7,  0.0000005,     123456.789, 1e10,
                             -3.3e9,     16777217.0, 3.4e38, 1.17549435e-38};
    for (double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%f", static_cast<double>(core::f32(value)));
        EXPECT_EQ(core::floatText(value), expected) << value;
    }
    // Literal texts pin the format without leaning on printf. A tiny negative value keeps its
    // minus sign even when all its printed digits are zero.
    EXPECT_EQ(core::floatText(1.0), "1.000000");
    EXPECT_EQ(core::floatText(-0.25), "-0.250000");
    EXPECT_EQ(core::floatText(-1e-7), "-0.000000");
    // Infinities and NaN have spellings of their own, unlike printf's, so they cannot go through
    // the loop above. A NaN loses its sign.
    EXPECT_EQ(core::floatText(std::numeric_limits<double>::infinity()), "+Infinity");
    EXPECT_EQ(core::floatText(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(core::floatText(1e39), "+Infinity"); // beyond single precision
    EXPECT_EQ(core::floatText(std::nan("")), "NaN");
    EXPECT_EQ(core::floatText(-std::nan("")), "NaN");
}

// Ties go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. Values beyond int32 stop at its
// limits, NaN becomes 0, and -0.4 gives a plain 0, unlike floatText, which keeps the minus sign.
TEST(NumberText, RoundedFieldsTieToEvenAndStayInInt32) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10.5, "10"},   {11.5, "12"},         {-2.5, "-2"},           {-0.4, "0"},
        {99.51, "100"}, {1e20, "2147483647"}, {-1e20, "-2147483648"}, {std::nan(""), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::roundedText(c.value), c.text) << c.value;
}

TEST_F(WriterTest, EmptyWorldIsTheHeadersAndTheCamera) {
    ASSERT_TRUE(save());
    EXPECT_EQ(folder.read("out.lvl"), emptyWorldFile);
    // The writer builds the level under the .part name first, and a successful save must leave
    // nothing there.
    EXPECT_FALSE(folder.exists("out.lvl.part"));
    // The reader must accept the bare headers and make nothing from them, not even a trigger from
    // the TRIGGERS heading.
    ASSERT_TRUE(level::LoadLevel(state->context, "out.lvl"));
    EXPECT_EQ(world.entityCount, 0);
    EXPECT_EQ(world.particleCount, 0);
    EXPECT_TRUE(state->script.triggers.empty());
}

TEST_F(WriterTest, EverySectionInOrderWithItsNumberFormats) {
    // The world's own entity in slot 0 holds id 1 and gets no line, so this first added entity is
    // written with id 2.
    physics::Entity* box = physics::addEntity(world, 1.0f, 1.0f);
    box->type = "box";
    physics::Entity* ball = physics::addEntity(world, 1.0f, 0.5f); // id 3, empty type
    physics::Particle* a = physics::addParticle(world, box, 100, 200);
    // Positions are written rounded and accelerations with six decimals: 10.5, 11.5 becomes 10,12
    // and the old position -2.5, 99.51 becomes -2,100, while a is written as 0.100000,-0.000000.
    physics::Particle* b = physics::addParticle(world, box, 10.5, 11.5);
    b->oldp = {-2.5, 99.51};
    b->a = {0.1, -1e-7};
    b->type = 4;
    physics::addParticle(world, ball, 0, 0);
    // The constraint belongs to the world's own entity, hence the final 1 in its line.
    physics::Constraint* c = physics::addConstraint(world, &world.entities[0], a, b, 0.5f);
    c->length = 12.25f;
    physics::addHalfSpace(world, 0, 500, 1.0f, 0.0f)->type = "grass";
    physics::WaterSpace* w = physics::addWaterSpace(world, 10, 300, 1.0f, 0.0f, 0.1f);
    w->a = {0.0, -0.5};
    w->type = "water";
    physics::addLiquidBox(world, state->random, box, 3, "poison", 2);
    // The radius comes before the range in the file and both are rounded: 2.5 ties to 2 and 600.4
    // drops to 600.
    level::CreateLight(world, state->objects, &box->centre, 600.4, 2.5, "blue", box->id);
    level::CreateLight(world, state->objects, &box->centre, 100, 0, "red", 0); // no parent: not written
    level::CreateMarker(state->objects, ball, 0);
    physics::Portal* portal = physics::addPortal(world, 0, 0, 80, 0);
    // A portal linked to itself writes its own id as the connected one; an unconnected portal
    // writes 0.
    portal->connected = portal;
    physics::addPortal(world, 5, 5, 6, 6); // unconnected
    // The corners are given in reverse, and the file must hold the smaller one first: 20,10,40,30.
    physics::Region* region = physics::addRegion(world, 40, 30, 20, 10);
    region->type = "exit";
    script::Trigger& trigger = script::NewTrigger(state->script);
    trigger.conditiontype = "and";
    script::AddEvent(state->script, "timer(1,50)");
    script::AddEvent(state->script, "levelstart()");
    script::AddAction(state->script, "createtip(hello,10,10,0,0)");
    // A trigger with no condition type, events or actions still gets its NewTrigger line.
    script::NewTrigger(state->script);
    state->host.cameraX = 10.5;
    state->host.cameraY = 11.5;
    state->host.cameraZoom = 0.25;

    ASSERT_TRUE(save());
    const std::string expected =
        "\r\nENTITY(e\\m,e\\f,e\\id,e\\type)\r\n"
        "Entity(1.000000,1.000000,2,box)\r\n"
        "Entity(1.000000,0.500000,3,)\r\n"
        "\r\nPARTICLE(p\\p\\x,p\\p\\y,p\\oldp\\x.p\\oldp\\y,p\\a\\x,p\\a\\y,p\\id,p\\parent\\id,p\\type)\r\n"
        "Particle(100,200,100,200,0.000000,1.000000,1,2,0)\r\n"
        "Particle(10,12,-2,100,0.100000,-0.000000,2,2,4)\r\n"
        "Particle(0,0,0,0,0.000000,1.000000,3,3,0)\r\n"
        "\r\nCONSTRAINT(c\\p1\\id,c\\p2\\id,c\\e,c\\length,c\\id,c\\parent\\id)\r\n"
        "Constraint(1,2,0.500000,12.250000,1,1)\r\n"
        "\r\nHALFSPACE(h\\p\\x,h\\p\\y,h\\v\\x,h\\v\\y,type.s)\r\n"
        "HalfSpace(0,500,1.000000,0.000000,grass)\r\n"
        "\r\nWATERSPACE(w\\p\\x,w\\p\\y,w\\v\\x,w\\v\\y,w\\a\\x,w\\a\\y,w\\xf.f,type.s)\r\n"
        "WaterSpace(10,300,1.000000,0.000000,0.100000,0.000000,-0.500000,water)\r\n"
        "LiquidBox(2,3.000000,2,poison)\r\n"
        "\r\nLIGHTS(l\\image,l\\rad,l\\range,l\\parent\\id)\r\n"
        "Light(102,2,600,2)\r\n"
        "\r\nMARKER(entity\\id,image)\r\n"
        "Marker(3,67)\r\n"
        "\r\nPORTALS(x1,y1,x2,y2,id,connectedportalid)\r\n"
        "Portal(0,0,80,0,1,1)\r\n"
        "Portal(5,5,6,6,2,0)\r\n"
        "\r\n--REGIONS(minx,miny,maxx,maxy,id,type)--\r\n"
        "Region(20,10,40,30,1,exit)\r\n"
        "\r\n--TRIGGERS--\r\n"
        "\r\nNewTrigger\r\n"
        "triggerconditiontype(and)\r\n"
        "Event(timer(1,50))\r\n"
        "Event(levelstart())\r\n"
        "Action(createtip(hello,10,10,0,0))\r\n"
        "\r\nNewTrigger\r\n"
        "\r\n--CAMERA--\r\n"
        "Cam(10,12,0.250000)\r\n";
    EXPECT_EQ(folder.read("out.lvl"), expected);
}

TEST_F(WriterTest, EntityWithEmptyTypeReadsBackEmpty) {
    physics::Entity* e = physics::addEntity(world, 1.0f, 0.5f);
    // An id that differs from the slot number shows that the reader takes it from the file: the
    // entity comes back in slot 1 with id 5.
    e->id = 5;
    ASSERT_TRUE(save());
    EXPECT_NE(folder.read("out.lvl").find("\r\nEntity(1.000000,0.500000,5,)\r\n"), std::string::npos);
    ASSERT_TRUE(level::LoadLevel(state->context, "out.lvl"));
    ASSERT_EQ(world.entityCount, 1);
    EXPECT_EQ(world.entities[1].id, 5);
    EXPECT_EQ(world.entities[1].f, 0.5f);
    EXPECT_TRUE(world.entities[1].type.empty());
}

TEST_F(WriterTest, SaveReplacesAnOlderFile) {
    // The old content is far longer than an empty level, so any part of it left behind would break
    // the comparison.
    folder.write("out.lvl", std::string(100000, 'x'));
    ASSERT_TRUE(save());
    EXPECT_EQ(folder.read("out.lvl"), emptyWorldFile);
}

TEST_F(WriterTest, FailedSaveKeepsTheOldFile) {
    physics::addEntity(world, 1.0f, 1.0f)->type = "box";
    // A folder that does not exist: nothing can be created there.
    EXPECT_FALSE(save("missing/out.lvl"));
    // A failed save must not create the missing folder either.
    EXPECT_FALSE(folder.exists("missing"));
    // A target that is a folder: the new file is written beside it but cannot take its place.
    std::filesystem::create_directory(folder.path() / "level.lvl");
    folder.write("level.lvl/inside.txt", "kept");
    EXPECT_FALSE(save("level.lvl"));
    EXPECT_EQ(folder.read("level.lvl/inside.txt"), "kept");
    // When the final replacement fails, the finished part file has to be removed again.
    EXPECT_FALSE(folder.exists("level.lvl.part"));
    // A part file that cannot be made leaves the old level alone.
    folder.write("old.lvl", "old level");
    // A folder occupying the .part name keeps the writer from opening its part file.
    std::filesystem::create_directory(folder.path() / "old.lvl.part");
    EXPECT_FALSE(save("old.lvl"));
    EXPECT_EQ(folder.read("old.lvl"), "old level");
}

// Two boxes tied by a brace, a poison box and a pin; the first box is deleted.
class DeleteTest : public WriterTest {
  protected:
    // Each box has four particles, so the first owns particles 1 to 4 and the second 5 to 8; the
    // bind from 3 to 5 therefore ties the two together. With the pin, the world holds four
    // entities.
    void SetUp() override {
        first = level::CreateBox(world, state->random, 0, 0, 50, 50, 1.0f, 1.0f, 1.0f, level::braced);
        second = level::CreateBox(world, state->random, 100, 0, 150, 50, 1.0f, 1.0f, 1.0f, level::braced);
        level::CreateBind(world, &world.particles[3], &world.particles[5]);
        poison = level::CreatePoisonBox(world, state->random, 0, 100);
        level::CreatePin(world, 300, 300);
        level::CreateLight(world, state->objects, &first->centre, 600, 0, "blue", first->id);
        ASSERT_TRUE(first && second && poison);
    }

    physics::Entity* first = nullptr;
    physics::Entity* second = nullptr;
    physics::Entity* poison = nullptr;
};

TEST_F(DeleteTest, MarksTheLinesInPlaceAndReloads) {
    // The plain copy has to be saved before the deletion, which replaces the world it is compared
    // with.
    ASSERT_TRUE(save("plain.lvl"));
    // The id is copied now because the deletion reloads the world, after which the fixture's
    // entity pointers no longer stand for the same boxes.
    const int32_t secondId = second->id;
    ASSERT_TRUE(level::DeleteEntityByRewrite(state->context, *first));

    const std::string plain = folder.read("plain.lvl");
    const std::string scratch = folder.read("temp.del");
    // Marks overwrite characters and never add or remove them, so the sizes match. This also keeps
    // the byte comparison below within both strings.
    ASSERT_EQ(scratch.size(), plain.size());
    // The box's entity line, its four particles, its four edges, its two braces and the bind.
    const struct {
        // The ten characters of the mark start at the third of the line: in
        // Entity(1.000000,1.000000,2,box) they cover "tity(1.000" and leave "000,1.000000,2,"
        // behind.
        const char* marked;
        size_t count;
    } expected[] = {{"\r\nEn--DELETE--000,1.000000,2,", 1}, {"\r\nPa--DELETE--", 4}, {"\r\nCo--DELETE--", 7}};
    for (const auto& e : expected) {
        size_t count = 0;
        for (size_t at = scratch.find(e.marked); at != std::string::npos; at = scratch.find(e.marked, at + 1))
            ++count;
        EXPECT_EQ(count, e.count) << e.marked;
    }
    // Only the marks differ from a plain save.
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != scratch[i];
    // Twelve marked lines (1 + 4 + 7) of ten characters each give the limit; a character that
    // already matched the mark does not count as a difference.
    EXPECT_LE(differing, 12u * 10u);

    // The reloaded world: the second box, the poison box with its liquid, the pin; no light on a ghost.
    ASSERT_EQ(world.entityCount, 3);
    // The second box moves up to slot 1 but keeps its id, so ids survive a deletion while slots do
    // not.
    EXPECT_EQ(world.entities[1].id, secondId);
    EXPECT_EQ(world.particleCount, 4 + 4 + 1);
    // Six constraints each remain for the second box and the poison box. The bind is gone although
    // one of its ends was on the surviving box.
    EXPECT_EQ(world.constraintCount, 6 + 6);
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        EXPECT_NE(world.constraints[i].p1->parent->id, 2);
        EXPECT_NE(world.constraints[i].p2->parent->id, 2);
    }
    EXPECT_EQ(world.liquidBoxCount, 1);
    EXPECT_TRUE(state->objects.lights.empty());
    // The reader must pass over the marked lines without reporting them as errors.
    EXPECT_TRUE(state->host.boxes.empty());
}

TEST_F(DeleteTest, DeletingTheLiquidContainerMarksItsLiquidBox) {
    ASSERT_TRUE(level::DeleteEntityByRewrite(state->context, *poison));
    EXPECT_NE(folder.read("temp.del").find("\r\nLi--DELETE--,3.000000,"), std::string::npos);
    EXPECT_EQ(world.liquidBoxCount, 0);
    EXPECT_EQ(world.entityCount, 3);
}

TEST_F(DeleteTest, UnwritableScratchFileLeavesTheWorldAlone) {
    // An older scratch file that must not be loaded in place of the world.
    std::filesystem::create_directory(folder.path() / "temp.del");
    // The deletion must give up before it clears anything: all four entities stay and the host
    // sees no clearing.
    EXPECT_FALSE(level::DeleteEntityByRewrite(state->context, *first));
    EXPECT_EQ(world.entityCount, 4);
    EXPECT_EQ(state->host.clearedCount, 0);
}

} // namespace

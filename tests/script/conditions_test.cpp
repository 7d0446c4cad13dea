// The conditions: contacts between bodies and types (walls never count), rectangles, and buffs found by
// the coordinates of the point they follow.
#include "engine/script/conditions.h"

#include <gtest/gtest.h>

#include "engine/render/effects.h"
#include "tests/script/script_fixture.h"

namespace {

using testing_support::ScriptTest;

// Checks trigger conditions one at a time against a world set up by hand. The holds helper wraps a
// condition in a fresh trigger and asks EvaluateConditions for the number that are true, so 1
// means it held. Contacts are written directly into the world's list rather than found by a
// physics step, which lets a test choose their kind and particles exactly. Most tests run a table
// of conditions and print the failing one.
class ConditionsTest : public ScriptTest {
  protected:
    /// Whether a trigger with this one condition counts it as true.
    bool holds(const std::string& condition) {
        script::Trigger& t = trigger({}, {condition}, {});
        return script::EvaluateConditions(engine, progression, t) == 1;
    }

    /// Records a contact of this frame.
    void contact(physics::ContactKind kind, physics::Particle* vertex, physics::Particle* edge) {
        // The count is raised before it is used as an index, so the first contact goes into slot 1
        // and contactCount is the index of the last one.
        physics::Contact& c = engine.world.contacts[++engine.world.contactCount];
        // Clears whatever the slot held before, so only the fields set below carry meaning.
        c = physics::Contact{};
        c.kind = kind;
        c.particle = vertex;
        c.e1 = edge;
        c.e2 = edge;
    }
};

// The player's vertex touches the crate's edge, yet the condition holds with the ids in either
// order, so both roles must be tried. Two boxes exist, but no body contact joins them, so
// collisiontype(box,box) is false.
TEST_F(ConditionsTest, CollisionsAreBodyContactsBetweenTwoIdsOrTypesEitherWay) {
    physics::Entity* player = body({0, 0}, 1, "player");
    physics::Entity* crate = body({10, 0}, 1, "box");
    physics::Entity* other = body({100, 0}, 1, "box");
    contact(physics::ContactKind::BodyContact, player->particles[0], crate->particles[1]);
    contact(physics::ContactKind::WallContact, other->particles[0], player->particles[0]);
    const std::string p = std::to_string(player->id), c = std::to_string(crate->id),
                      o = std::to_string(other->id);
    const struct {
        std::string condition;
        bool expected;
    } cases[] = {
        {"collision(" + p + "," + c + ")", true},  {"collision(" + c + "," + p + ")", true},
        {"Collision(" + p + "," + o + ")", false}, // only a wall contact joins them
        {"collision(" + p + ",4711)", false},      // an id that names nothing
        {"collisiontype(player,box)", true},       {"collisiontype(box,player)", true},
        {"collisiontype(player,Box)", false}, // types compare exactly
        {"collisiontype(box,box)", false},
    };
    for (const auto& k : cases) EXPECT_EQ(holds(k.condition), k.expected) << k.condition;
}

// Overlap needs a shared stretch on both axes. 0 to 10 and 5 to 15 share 5 to 10, while 0 to 10
// and 10 to 20 share only the point 10 and so no area. The rectangle from 2 to 3 lies wholly
// inside the other, which a test for crossing edges would miss.
TEST_F(ConditionsTest, RectanglesOverlapOnlyWhenTheyShareArea) {
    const struct {
        const char* condition;
        bool expected;
    } cases[] = {
        {"rectsoverlap(0,0,10,10,5,5,15,15)", true},
        {"rectsoverlap(0,0,10,10,10,0,20,10)", false}, // touching edges
        {"rectsoverlap(0,0,10,10,2,2,3,3)", true},
        {"rectsoverlap(0,0,10,10,20,20,30,30)", false},
        {"rectsoverlap(0,0,10,10,5.9,5,15,15)", true}, // integers: 5.9 reads as 5
    };
    for (const auto& k : cases) EXPECT_EQ(holds(k.condition), k.expected) << k.condition;
}

// The buff follows the first body's centre, but the match is made on coordinates, so the twin at
// (10, 10) counts as burning too. For an id that names nothing, entityhasbuff is false and
// entitydoesnthavebuff true, so the two stay opposites.
TEST_F(ConditionsTest, BuffsBelongToEveryEntityWhoseCentreIsTheFollowedPoint) {
    physics::Entity* burning = body({10, 10});
    physics::Entity* twin = body({10, 10}); // same centre: shares the buff
    physics::Entity* apart = body({50, 10});
    render::AddBuff(engine.effects, engine.random, "fire", &burning->centre, 100);
    const std::string b = std::to_string(burning->id), t = std::to_string(twin->id),
                      a = std::to_string(apart->id);
    const struct {
        std::string condition;
        bool expected;
    } cases[] = {
        {"entityhasbuff(" + b + ",fire)", true},
        {"entityhasbuff(" + t + ",fire)", true},
        {"entityhasbuff(" + a + ",fire)", false},
        {"entityhasbuff(" + b + ",Fire)", false},
        {"entitydoesnthavebuff(" + t + ",fire)", false},
        {"entitydoesnthavebuff(" + a + ",fire)", true},
        {"entityhasbuff(999,fire)", false},
        {"entitydoesnthavebuff(999,fire)", true},
    };
    for (const auto& k : cases) EXPECT_EQ(holds(k.condition), k.expected) << k.condition;
}

// The result is a count, not a yes or no: the two equal conditions count separately and the one in
// slot 7 makes 3. Stopping at the first empty slot would give 2.
TEST_F(ConditionsTest, EverySlotCountsAndEmptyOnesAreFalse) {
    script::NewVar(engine.script, "a", "1");
    script::Trigger& t = trigger({}, {"varvalue(a,1)", "varvalue(a,1)"}, {});
    t.conditions[7] = "VARVALUE(a,1)"; // after a gap: still evaluated
    EXPECT_EQ(script::EvaluateConditions(engine, progression, t), 3);
    // Empty slots must not be reported as unknown conditions.
    EXPECT_TRUE(messages().empty());
}

} // namespace

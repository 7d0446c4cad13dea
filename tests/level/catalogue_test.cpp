// The object catalogue: each constructor's particles, edges, braces, masses and types, and refusals.
#include "engine/level/catalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/numbers.h"
#include "engine/physics/liquids.h"

namespace {

using core::Vec2;
using physics::Constraint;
using physics::Entity;
using physics::Particle;
using physics::World;

// Pairs of particle numbers: 1.. for the body's listed particles in order, 0 for a particle it does not list.
using Links = std::vector<std::pair<int, int>>;

// The search compares addresses, not positions, so two particles at the same spot stay distinct.
// It returns index plus one, which leaves 0 free to mean "not in this body's list": particles[2]
// gives 3.
int numberIn(const Entity& body, const Particle* q) {
    for (std::size_t i = 0; i < body.particles.size(); ++i) {
        if (body.particles[i] == q) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The body's own constraints (its collision edges) in list order.
Links edgesOf(const Entity& body) {
    // Each pair keeps p1 before p2, and the list keeps its order. Comparing the result with an
    // expected list therefore checks the order of creation and the direction of each edge: {4, 3}
    // does not match {3, 4}.
    Links links;
    for (const Constraint* c : body.constraints)
        links.emplace_back(numberIn(body, c->p1), numberIn(body, c->p2));
    return links;
}

// The world-owned constraints of the table, in table order, numbered by the body's particles.
Links bracesOf(const World& world, const Entity& body) {
    // The filter looks at the owner only, so braces that belong to another object in the same
    // world are returned too. Their ends are not in this body's list and show up as {0, 0}, which
    // still adds to the size of the result.
    Links links;
    // Table slots are numbered from 1, so the loop includes constraintCount itself.
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const Constraint& c = world.constraints[i];
        if (c.parent == &world.entities[0]) links.emplace_back(numberIn(body, c.p1), numberIn(body, c.p2));
    }
    return links;
}

// The positions come back in list order, so index 0 is P1. Callers that compare whole vectors
// demand exact coordinates.
std::vector<Vec2> cornersOf(const Entity& body) {
    std::vector<Vec2> corners;
    for (const Particle* q : body.particles) corners.push_back(q->p);
    return corners;
}

// Every constraint in the table has stiffness e and starts at rest.
void expectStiffnessAndRest(const World& world, float e) {
    // This walks the whole table whoever owns the entry, so it suits only a world whose
    // constraints all share one stiffness. That is one reason the table-driven tests build a new
    // World for each case.
    for (int32_t i = 1; i <= world.constraintCount; ++i) {
        const Constraint& c = world.constraints[i];
        EXPECT_EQ(c.e, e) << "constraint " << i;
        // The distance is worked out in double and then narrowed, because the stored length is
        // compared as a float.
        EXPECT_FLOAT_EQ(c.length,
                        static_cast<float>(std::hypot(c.p2->p.x - c.p1->p.x, c.p2->p.y - c.p1->p.y)))
            << "constraint " << i;
    }
}

// The corners run clockwise on screen from the top left, 1 to 4, with y growing downwards. The
// sides are therefore bottom, right, top, left, each with the direction the constructors give it.
const Links boxSides{{4, 3}, {3, 2}, {2, 1}, {1, 4}};
// These are kept apart from the sides because a braced box gives them to the world entity, while
// an unbraced one lists them itself.
const Links boxDiagonals{{2, 4}, {3, 1}};

// GoogleTest builds a new fixture for each test, so world, objects and random start afresh every
// time. Tests that loop over cases make a further World inside the loop.
class CatalogueTest : public ::testing::Test {
  protected:
    // Slot 0 is the world itself and is not included in entityCount. The first created body is
    // entities[1].
    Entity& worldEntity() { return world.entities[0]; }

    // Counts and id counters, to show that a refusal left the world as it was.
    std::vector<int64_t> snapshot() const {
        // The id counters are included because a refusal that used up ids would leave the counts
        // equal but still shift the ids of later objects. The generator's state is not recorded,
        // so numbers drawn before a refusal go unnoticed here.
        return {world.particleCount,
                world.constraintCount,
                world.entityCount,
                world.nextParticleId,
                world.nextConstraintId,
                world.nextEntityId,
                world.liquidBoxCount,
                static_cast<int64_t>(world.spinners.size()),
                static_cast<int64_t>(objects.lights.size())};
    }

    World world;
    level::Objects objects;
    core::Random random;
};

TEST_F(CatalogueTest, BoxBracedOrNot) {
    struct Case {
        // Only 1 hands the diagonals to the world. With 0 or -1 they follow the four sides in the
        // body's own list, so the total stays at six constraints in each case.
        int32_t brace;
        Links own;
        Links world;
    };
    const Case cases[] = {
        {1, boxSides, boxDiagonals},
        {0, {{4, 3}, {3, 2}, {2, 1}, {1, 4}, {2, 4}, {3, 1}}, {}},
        {-1, {{4, 3}, {3, 2}, {2, 1}, {1, 4}, {2, 4}, {3, 1}}, {}},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        Entity* box = level::CreateBox(*w, random, 10, 20, 60, 90, 2.5f, 0.75f, 0.5f, c.brace);
        ASSERT_NE(box, nullptr);
        // With the world in slot 0, entityCount is also the index of the newest entity.
        EXPECT_EQ(box, &w->entities[w->entityCount]) << "the box is the last entity";
        // The arguments are two opposite corners, (10, 20) and (60, 90), not a position and a
        // size.
        EXPECT_EQ(cornersOf(*box), (std::vector<Vec2>{{10, 20}, {60, 20}, {60, 90}, {10, 90}}));
        EXPECT_EQ(edgesOf(*box), c.own) << "brace " << c.brace;
        EXPECT_EQ(bracesOf(*w, *box), c.world) << "brace " << c.brace;
        EXPECT_EQ(w->constraintCount, 6);
        EXPECT_EQ(box->m, 2.5f);
        EXPECT_EQ(box->f, 0.75f);
        expectStiffnessAndRest(*w, 0.5f);
        EXPECT_EQ(worldEntity().particleCount + worldEntity().constraintCount, 0);
    }
}

TEST_F(CatalogueTest, BoxTypeFollowsTheGenerator) {
    // Each box draws one number 0..1: 0 gives "box", 1 gives "box2". A twin generator predicts them.
    random.seed(42);
    // Both generators must advance in step. If CreateBox drew a second number, or drew none, the
    // twin's predictions would drift away from the types after the first few boxes.
    core::Random twin;
    twin.seed(42);
    // The set shows that the run really met both outcomes. Without it, a seed that gave the same
    // number 24 times would pass while testing only one name.
    std::set<std::string> seen;
    for (int i = 0; i < 24; ++i) {
        Entity* box = level::CreateBox(world, random, 0, 0, 10, 10, 1, 1, 1, level::braced);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->type, twin.next(1) == 0 ? "box" : "box2") << "box " << i;
        seen.insert(box->type);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"box", "box2"}));
}

TEST_F(CatalogueTest, QuadSortsItsCornersFromAnyOrder) {
    // The same rectangle is given from each of its corners in turn: top left, bottom right, bottom
    // left, top right. P1 must come out as the smaller x and smaller y each time, (10, 20), or the
    // edge numbering would change with the caller's order.
    const double orders[][4] = {{10, 20, 50, 60}, {50, 60, 10, 20}, {10, 60, 50, 20}, {50, 20, 10, 60}};
    for (const auto& o : orders) {
        auto w = std::make_unique<World>();
        Entity* quad = level::CreateQuad(*w, o[0], o[1], o[2], o[3], 0.0f, 0.25f, 0.8f);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(cornersOf(*quad), (std::vector<Vec2>{{10, 20}, {50, 20}, {50, 60}, {10, 60}}))
            << o[0] << "," << o[1] << "," << o[2] << "," << o[3];
        // Sorted corners are what make this fixed list valid for all four argument orders.
        EXPECT_EQ(edgesOf(*quad), boxSides);
        EXPECT_EQ(bracesOf(*w, *quad), boxDiagonals);
        EXPECT_EQ(quad->type, "quad");
        EXPECT_EQ(quad->m, 0.0f);
        EXPECT_EQ(quad->f, 0.25f);
        expectStiffnessAndRest(*w, 0.8f);
    }
}

TEST_F(CatalogueTest, FlatQuadCreatesNothing) {
    level::CreateBox(world, random, 0, 0, 5, 5, 1, 1, 1, 1); // something already there
    // The snapshot is taken after a box exists, so the counts are not zero. A refusal that wrongly
    // reset them would show up as well as one that added something.
    const auto before = snapshot();
    // Both x values are 10, so the width is zero. The next call has both y values at 50, so the
    // height is zero.
    EXPECT_EQ(level::CreateQuad(world, 10, 10, 10, 50, 1, 1, 1), nullptr);
    EXPECT_EQ(level::CreateQuad(world, 10, 50, 90, 50, 1, 1, 1), nullptr);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CatalogueTest, CircleRimBracesCentreAndSpokes) {
    struct Case {
        // This is the number asked for, while rim is the number of points actually made. Requests
        // of 2 and -5 are raised to 3, the fewest points that enclose an area; 7, 8 and 16 are
        // used as given.
        int32_t count;
        int32_t rim;
        // Each entry is one full pass that ties rim point j to point j + offset, for every j.
        // Seven points get no pass. Eight points get two passes with the same offset, so their
        // braces come in identical pairs.
        std::vector<int> offsets; // brace passes
    };
    const Case cases[] = {
        {2, 3, {}}, {-5, 3, {}}, {7, 7, {}}, {8, 8, {2, 2}}, {16, 16, {5, 4}},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        Entity* circle = level::CreateCircle(*w, 100, 200, 30, c.count, 0.6f, 0.9f);
        ASSERT_NE(circle, nullptr) << "count " << c.count;
        const int n = c.rim;
        // This is an ASSERT because the loops below index particles up to n, and a shorter list
        // would be read past its end.
        ASSERT_EQ(circle->particleCount, n + 1) << "count " << c.count;

        // Rim clockwise on screen from the right-hand point, then the centre.
        for (int i = 0; i < n; ++i) {
            // With y pointing down, a growing angle turns clockwise on screen. With 8 points, i =
            // 2 gives a quarter turn and the point (100, 230), straight below the centre.
            const double angle = 2.0 * core::pi * i / n;
            EXPECT_NEAR(circle->particles[i]->p.x, 100 + 30 * std::cos(angle), 1e-6) << "rim " << i + 1;
            EXPECT_NEAR(circle->particles[i]->p.y, 200 + 30 * std::sin(angle), 1e-6) << "rim " << i + 1;
        }
        // The first point can be compared exactly, since cos 0 is 1 and sin 0 is 0. The other rim
        // points go through rounded sines and cosines and need the tolerance above.
        EXPECT_EQ(circle->particles[0]->p, (Vec2{130, 200}));
        EXPECT_EQ(circle->particles[n]->p, (Vec2{100, 200}));

        Links ring;
        for (int j = 1; j < n; ++j) ring.emplace_back(j, j + 1);
        // The last edge closes the ring and runs from n back to 1, not from 1 to n.
        ring.emplace_back(n, 1);
        EXPECT_EQ(edgesOf(*circle), ring) << "count " << c.count;

        Links braces;
        for (int offset : c.offsets) {
            // Numbers past the rim wrap round to its start. With n = 8 and offset 2, j = 7 reaches
            // 9, which becomes 1, and j = 8 becomes 2.
            for (int j = 1; j <= n; ++j) braces.emplace_back(j, j + offset > n ? j + offset - n : j + offset);
        }
        // The centre comes last in the body's list, so its number is n + 1. Spokes follow the
        // brace passes in the table and have the centre as p1.
        for (int j = 1; j <= n; ++j) braces.emplace_back(n + 1, j); // spokes; none from the centre to itself
        EXPECT_EQ(bracesOf(*w, *circle), braces) << "count " << c.count;

        EXPECT_EQ(circle->type, "");
        EXPECT_EQ(circle->m, 1.0f);
        EXPECT_EQ(circle->f, 0.6f);
        expectStiffnessAndRest(*w, 0.9f);
    }
}

TEST_F(CatalogueTest, EightRimCircleHasSixteenBraces) {
    Entity* circle = level::CreateCircle(world, 0, 0, 10, 8, 1, 1);
    ASSERT_NE(circle, nullptr);
    const Links braces = bracesOf(world, *circle);
    int crossBraces = 0;
    // The centre is particle 9 here, so a pair without a 9 joins two rim points. Both passes use
    // offset 2, so {1, 3} occurs twice, and both copies count towards the sixteen.
    for (const auto& [a, b] : braces) crossBraces += (a != 9 && b != 9);
    EXPECT_EQ(crossBraces, 16);
    // The sum is 8 rim edges, 16 cross braces and 8 spokes, 32 in all.
    EXPECT_EQ(world.constraintCount, 8 + 16 + 8);
}

TEST_F(CatalogueTest, ContainersHoldTheirLiquid) {
    // A fixed seed makes the random draws the same on every run.
    random.seed(3);
    Entity* poison = level::CreatePoisonBox(world, random, 100, 100);
    Entity* aquarium = level::CreateAquarium(world, random, 300, 100);
    ASSERT_NE(poison, nullptr);
    ASSERT_NE(aquarium, nullptr);
    ASSERT_EQ(world.liquidBoxCount, 2);

    struct Case {
        Entity* body;
        const char* type;
        Vec2 size;
        float f;
        const char* liquid;
        // Particle 35 has its own expected type, because the aquarium ends with one that is not
        // water. In the poison box it matches the other 34.
        const char* last;
    };
    const Case cases[] = {
        {poison, "poisonbox", {50, 50}, 1.0f, "poison", "poison"},
        {aquarium, "aquarium", {50, 40}, 8.0f, "water", "fisch"},
    };
    for (int k = 0; k < 2; ++k) {
        const Case& c = cases[k];
        // Liquid boxes are numbered from 1 in order of creation, so the poison box is 1 and the
        // aquarium 2. The cases must stay in that order.
        const physics::LiquidBox& box = world.liquidBoxes[k + 1];
        EXPECT_EQ(c.body->type, c.type);
        EXPECT_EQ(c.body->m, 1.0f);
        EXPECT_EQ(c.body->f, c.f);
        EXPECT_EQ(c.body->particles[2]->p - c.body->particles[0]->p, c.size) << c.type;
        // Each body has two world-owned diagonals. bracesOf returns those of both bodies, the
        // other one's as {0, 0}, hence 4 and not 2.
        EXPECT_EQ(bracesOf(world, *c.body).size(), 4u) << "both containers are braced";
        EXPECT_EQ(box.parent, c.body);
        EXPECT_EQ(box.radius, 3.0);
        ASSERT_EQ(box.count, 35);
        // The centre is P1 plus half the size, so the offset is (25, 25) for the poison box and
        // (25, 20) for the aquarium.
        const Vec2 centre = c.body->particles[0]->p + c.size / 2.0;
        for (int i = 1; i <= 35; ++i) {
            EXPECT_EQ(box.particles[i].type, i < 35 ? c.liquid : c.last) << c.type << " particle " << i;
            // Liquid starts packed at the container's centre, not at the origin.
            const Vec2 offset = box.particles[i].p - centre;
            // Each particle may lie up to one unit right of and below the centre, never left of or
            // above it.
            EXPECT_TRUE(offset.x >= 0 && offset.x <= 1 && offset.y >= 0 && offset.y <= 1)
                << c.type << " particle " << i << " at " << box.particles[i].p.x << ","
                << box.particles[i].p.y;
        }
    }
}

TEST_F(CatalogueTest, FixedBoxKinds) {
    using Make = Entity* (*)(World&, core::Random&, double, double);
    struct Case {
        const char* type;
        Make make;
        Vec2 size;
        float m;
        float f;
        bool spinner;
    };
    // These five share one signature, so a plain function pointer is enough. Size, mass and
    // friction are fixed by the constructor, and the caller chooses only the top-left corner: a
    // barrel at (40, 70) reaches to (100, 170).
    const Case cases[] = {
        {"barrel", level::CreateBarrel, {60, 100}, 1.0f, 1.0f, false},
        {"firecave", level::CreateFirecave, {20, 40}, 0.0f, 1.0f, false},
        {"player", level::CreatePlayer, {50, 50}, 1.0f, 8.0f, true},
        {"player2", level::CreatePlayer2, {50, 50}, 1.0f, 8.0f, true},
        {"icebox", level::CreateIcebox, {50, 50}, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        Entity* body = c.make(*w, random, 40, 70);
        ASSERT_NE(body, nullptr) << c.type;
        EXPECT_EQ(body->type, c.type);
        EXPECT_EQ(cornersOf(*body),
                  (std::vector<Vec2>{
                      {40, 70}, {40 + c.size.x, 70}, {40 + c.size.x, 70 + c.size.y}, {40, 70 + c.size.y}}))
            << c.type;
        EXPECT_EQ(edgesOf(*body), boxSides) << c.type;
        EXPECT_EQ(bracesOf(*w, *body), boxDiagonals) << c.type;
        EXPECT_EQ(body->m, c.m) << c.type;
        EXPECT_EQ(body->f, c.f) << c.type;
        expectStiffnessAndRest(*w, 1.0f);
        // The ASSERT guards the front() calls below, which are undefined on an empty list. It also
        // checks that the kinds other than the players add no spinner.
        ASSERT_EQ(w->spinners.size(), c.spinner ? 1u : 0u) << c.type;
        if (c.spinner) {
            EXPECT_EQ(w->spinners.front().entity, body);
            EXPECT_EQ(w->spinners.front().spin, 0.0f);
        }
    }
}

TEST_F(CatalogueTest, PinIsOneImmovablePoint) {
    Entity* pin = level::CreatePin(world, 12, 34);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->type, "pin");
    // A single particle leaves nothing to connect, so both the pin's own list and the world's
    // table must stay without constraints.
    EXPECT_EQ(cornersOf(*pin), (std::vector<Vec2>{{12, 34}}));
    EXPECT_EQ(pin->constraintCount, 0);
    EXPECT_EQ(world.constraintCount, 0);
    EXPECT_EQ(pin->m, 0.0f);
    EXPECT_EQ(pin->f, 0.0f);
}

TEST_F(CatalogueTest, WallsAndStrapsAreThickenedSegments) {
    using Make = std::function<Entity*(World&)>;
    struct Case {
        const char* type;
        // The constructors take different arguments, so each case wraps its call in a lambda that
        // needs only the world.
        Make make;
        // The thickness argument is the distance to each side of the segment, so 5 makes a wall 10
        // wide. A and B follow the segment from start to end, and C and D come back along the
        // other side. CreateIcewall takes no thickness, and its corners lie 10 from the line.
        std::vector<Vec2> corners; // A, B, C, D
        float m;
        float f;
        // Only the strap has diagonals, and it lists them in its own order and direction, {4, 2}
        // before {3, 1}, unlike boxDiagonals. The walls have mass 0 and go without.
        Links braces;
    };
    const Case cases[] = {
        {"wall",
         [](World& w) { return level::CreateWall(w, 0, 0, 100, 0, 5, 0.3f); },
         {{0, -5}, {100, -5}, {100, 5}, {0, 5}},
         0.0f,
         0.3f,
         {}},
        // Along (3, 4)/5 the normal is (-4, 3)/5: A and B lie on its negative side.
        {"wall",
         [](World& w) { return level::CreateWall(w, 0, 0, 30, 40, 5, 1.0f); },
         {{4, -3}, {34, 37}, {26, 43}, {-4, 3}},
         0.0f,
         1.0f,
         {}},
        {"icewall",
         [](World& w) { return level::CreateIcewall(w, 0, 50, 0, 0); },
         {{-10, 50}, {-10, 0}, {10, 0}, {10, 50}},
         0.0f,
         0.0f,
         {}},
        {"strap",
         [](World& w) { return level::CreateStrap(w, 0, 0, 100, 0, 4, 0.5f); },
         {{0, -4}, {100, -4}, {100, 4}, {0, 4}},
         1.0f,
         0.5f,
         {{4, 2}, {3, 1}}},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        Entity* body = c.make(*w);
        ASSERT_NE(body, nullptr) << c.type;
        EXPECT_EQ(body->type, c.type);
        ASSERT_EQ(body->particleCount, 4);
        for (int i = 0; i < 4; ++i) {
            // The corners come from a normal divided by the segment's length, so a sloping wall
            // may be off by a rounding error.
            EXPECT_NEAR(body->particles[i]->p.x, c.corners[i].x, 1e-12) << c.type << " corner " << i;
            EXPECT_NEAR(body->particles[i]->p.y, c.corners[i].y, 1e-12) << c.type << " corner " << i;
        }
        EXPECT_EQ(edgesOf(*body), boxSides) << c.type; // D-C, C-B, B-A, A-D
        EXPECT_EQ(bracesOf(*w, *body), c.braces) << c.type;
        EXPECT_EQ(body->m, c.m) << c.type;
        EXPECT_EQ(body->f, c.f) << c.type;
        expectStiffnessAndRest(*w, 1.0f);
    }
}

TEST_F(CatalogueTest, WarningIsATriangle) {
    Entity* sign = level::CreateWarning(world, 100, 100);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->type, "warning");
    // The sign is placed around the given point: the tip is 35 above it, and the base 25 below it,
    // reaching 35 to each side.
    EXPECT_EQ(cornersOf(*sign), (std::vector<Vec2>{{100, 65}, {135, 125}, {65, 125}}));
    // The last edge runs from 3 to 1, not from 1 to 3 as a closed loop would suggest. Three sides
    // of fixed length already hold a triangle's shape, so no brace is expected.
    EXPECT_EQ(edgesOf(*sign), (Links{{3, 2}, {2, 1}, {3, 1}}));
    EXPECT_TRUE(bracesOf(world, *sign).empty());
    EXPECT_EQ(sign->m, 1.0f);
    EXPECT_EQ(sign->f, 1.0f);
    expectStiffnessAndRest(world, 1.0f);
}

TEST_F(CatalogueTest, LanternHangsFromAWorldOwnedHookAndCarriesABlueLight) {
    Entity* lantern = level::CreateLatern(world, objects, 200, 100);
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->type, "latern");
    EXPECT_EQ(lantern->m, 1.0f);
    EXPECT_EQ(lantern->f, 0.5f);
    // The given x is the middle of a body 24 wide, and the given y is its top edge, so the body
    // spans 188 to 212 and 100 to 150.
    EXPECT_EQ(cornersOf(*lantern), (std::vector<Vec2>{{188, 100}, {212, 100}, {212, 150}, {188, 150}}));
    EXPECT_EQ(edgesOf(*lantern), boxSides);
    // The quad's diagonals, then the hook (listed by no body, so 0) to P2 and to P1.
    EXPECT_EQ(bracesOf(world, *lantern), (Links{{2, 4}, {3, 1}, {0, 2}, {0, 1}}));
    expectStiffnessAndRest(world, 1.0f);

    // Four corners and the hook make five. The hook is created last, so it is in slot 5.
    ASSERT_EQ(world.particleCount, 5);
    Particle& hook = world.particles[5];
    EXPECT_EQ(hook.p, (Vec2{200, 90}));
    EXPECT_EQ(hook.parent, &worldEntity());
    // The loop starts at 0 to include the world entity: the hook names it as parent, yet not even
    // its list contains the hook.
    for (int32_t i = 0; i <= world.entityCount; ++i) {
        for (const Particle* q : world.entities[i].particles) EXPECT_NE(q, &hook) << "listed by entity " << i;
    }

    ASSERT_EQ(objects.lights.size(), 1u);
    const level::Light& light = objects.lights.front();
    EXPECT_EQ(light.range, 600.0);
    EXPECT_EQ(light.rad, 0.0);
    EXPECT_EQ(light.image, level::lightImageBase + 2);
    // The light stores the address of the lantern's centre, not a copy, so it moves with the body.
    // The entity must therefore stay at the same address for as long as the light is used.
    EXPECT_EQ(light.position, &lantern->centre);
    EXPECT_EQ(light.parent, lantern);
}

TEST_F(CatalogueTest, CustomBoxRoundsItsCornersAndTakesTheImageName) {
    // Corners 7.5, 12.5 (x) and 8.5, 11.5 (y) round to nearest with ties to even; 3.7 to 4.
    Entity* custom = level::CreateCustom(world, random, 10, 10, 5, 3, "crate");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->type, "crate");
    // The arguments are the centre and the size. Rounding each corner separately can change the
    // size: 5 by 3 around (10, 10) becomes 4 by 4, because 7.5 goes up to 8 while 12.5 goes down
    // to 12.
    EXPECT_EQ(cornersOf(*custom), (std::vector<Vec2>{{8, 8}, {12, 8}, {12, 12}, {8, 12}}));
    Entity* other = level::CreateCustom(world, random, 5.2, 0, 3, 2, "sign");
    ASSERT_NE(other, nullptr);
    // Here x runs from 3.7 to 6.7, which rounds to 4 and 7, and y from -1 to 1, which needs no
    // rounding.
    EXPECT_EQ(other->particles[0]->p, (Vec2{4, -1}));
    EXPECT_EQ(other->particles[2]->p, (Vec2{7, 1}));
    // Two of these are the first custom box's diagonals, since both boxes share this world.
    EXPECT_EQ(bracesOf(world, *other).size(), 4u);
    EXPECT_EQ(other->m, 1.0f);
    EXPECT_EQ(other->f, 1.0f);
}

TEST_F(CatalogueTest, BindIsAWorldOwnedBrace) {
    Entity* a = level::CreatePin(world, 0, 0);
    Entity* b = level::CreatePin(world, 30, 40);
    Constraint* bind = level::CreateBind(world, a->particles[0], b->particles[0]);
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->parent, &worldEntity());
    EXPECT_EQ(bind->e, 1.0f);
    // The pins lie 30 and 40 apart on the two axes, so the rest length is exactly 50.
    EXPECT_EQ(bind->length, 50.0f);
    EXPECT_EQ(a->constraintCount + b->constraintCount, 0);
    // A bind needs two different particles. The same one twice, or a null, gives nullptr, and the
    // final count of 1 shows that neither call left a record behind.
    EXPECT_EQ(level::CreateBind(world, a->particles[0], a->particles[0]), nullptr);
    EXPECT_EQ(level::CreateBind(world, a->particles[0], nullptr), nullptr);
    EXPECT_EQ(world.constraintCount, 1);
}

// ---- Full tables ---------------------------------------------------------------------------------------

struct RoomCase {
    const char* what;
    // One signature covers every constructor; a lambda leaves unnamed the arguments it does not
    // need.
    std::function<Entity*(World&, level::Objects&, core::Random&)> make;
    int32_t particles; // records the whole object takes, world-owned ones included
    // Sides and world-owned braces count together. The 16-point circle takes 16 rim edges, 32
    // cross braces and 16 spokes, 64 in all; the lantern takes 4 sides, 2 diagonals and 2 links to
    // its hook, 8 in all.
    int32_t constraints;
};

const RoomCase roomCases[] = {
    {"box",
     [](World& w, level::Objects&, core::Random& r) {
         return level::CreateBox(w, r, 0, 0, 9, 9, 1, 1, 1, 1);
     },
     4, 6},
    {"quad",
     [](World& w, level::Objects&, core::Random&) { return level::CreateQuad(w, 0, 0, 9, 9, 1, 1, 1); }, 4,
     6},
    {"circle 16",
     [](World& w, level::Objects&, core::Random&) { return level::CreateCircle(w, 0, 0, 9, 16, 1, 1); }, 17,
     64},
    {"poisonbox",
     [](World& w, level::Objects&, core::Random& r) { return level::CreatePoisonBox(w, r, 0, 0); }, 4, 6},
    {"player", [](World& w, level::Objects&, core::Random& r) { return level::CreatePlayer(w, r, 0, 0); }, 4,
     6},
    {"pin", [](World& w, level::Objects&, core::Random&) { return level::CreatePin(w, 0, 0); }, 1, 0},
    {"wall", [](World& w, level::Objects&, core::Random&) { return level::CreateWall(w, 0, 0, 9, 0, 2, 1); },
     4, 4},
    {"strap",
     [](World& w, level::Objects&, core::Random&) { return level::CreateStrap(w, 0, 0, 9, 0, 2, 1); }, 4, 6},
    {"warning", [](World& w, level::Objects&, core::Random&) { return level::CreateWarning(w, 0, 0); }, 3, 3},
    {"latern", [](World& w, level::Objects& o, core::Random&) { return level::CreateLatern(w, o, 0, 0); }, 5,
     8},
};

// Fills the particle or constraint table with world-owned records until exactly `room` slots are left.
void leaveRoom(World& world, bool particles, int32_t room) {
    // Giving the filler to the world entity creates no body, so entityCount stays at 0 and the
    // test can check it directly.
    Entity* owner = &world.entities[0];
    if (particles) {
        while (world.particleCount < World::tableCapacity - room) physics::addParticle(world, owner, 0, 0);
        return;
    }
    // Constraints need two ends, so this branch also uses two particle slots. The same pair serves
    // for every filler constraint.
    Particle* a = physics::addParticle(world, owner, 0, 0);
    Particle* b = physics::addParticle(world, owner, 1, 0);
    while (world.constraintCount < World::tableCapacity - room) physics::addConstraint(world, owner, a, b, 1);
}

TEST(CatalogueRoom, AnObjectThatDoesNotFitIsRefusedWhole) {
    for (const RoomCase& c : roomCases) {
        // Each table is made the tight one in turn, while the other still has plenty of room.
        for (const bool particles : {true, false}) {
            const int32_t need = particles ? c.particles : c.constraints;
            // The pin takes no constraints, so there is no "one too few" to set up: need - 1 would
            // be -1.
            if (need == 0) continue;
            const char* table = particles ? "particles" : "constraints";

            auto full = std::make_unique<World>();
            level::Objects objects;
            core::Random random;
            leaveRoom(*full, particles, need - 1);
            // The counts are read after the filling, because the filler itself changes them, and
            // for constraints it changes both.
            const int32_t particleCount = full->particleCount;
            const int32_t constraintCount = full->constraintCount;
            EXPECT_EQ(c.make(*full, objects, random), nullptr) << c.what << ", " << table;
            EXPECT_EQ(full->entityCount, 0) << c.what << ", " << table;
            EXPECT_EQ(full->particleCount, particleCount) << c.what << ", " << table;
            EXPECT_EQ(full->constraintCount, constraintCount) << c.what << ", " << table;
            // The poison box, the player and the lantern each add something beyond particles and
            // constraints. These three checks show that a refusal leaves no liquid box, spinner or
            // light behind that refers to a body never made.
            EXPECT_EQ(full->liquidBoxCount, 0) << c.what;
            EXPECT_TRUE(full->spinners.empty()) << c.what;
            EXPECT_TRUE(objects.lights.empty()) << c.what;

            // Exactly enough room builds it, filling the table to the last slot.
            auto fitting = std::make_unique<World>();
            leaveRoom(*fitting, particles, need);
            EXPECT_NE(c.make(*fitting, objects, random), nullptr) << c.what << ", " << table;
            EXPECT_EQ(particles ? fitting->particleCount : fitting->constraintCount, World::tableCapacity)
                << c.what << ", " << table;
        }
    }
}

TEST_F(CatalogueTest, FullEntityTableOrExhaustedIdsRefuse) {
    while (world.entityCount < World::tableCapacity) physics::addEntity(world, 1, 1);
    // Particles and constraints are still free here, so the full entity table alone must cause the
    // refusal.
    auto before = snapshot();
    EXPECT_EQ(level::CreateBox(world, random, 0, 0, 9, 9, 1, 1, 1, 1), nullptr);
    EXPECT_EQ(level::CreateLatern(world, objects, 0, 0), nullptr);
    EXPECT_EQ(snapshot(), before);

    // Ids a level file pushed to the top of int32: room for three more particles is not room for a box.
    auto ids = std::make_unique<World>();
    // A box needs four particle ids. Starting at INT32_MAX - 3, the counter would have to pass the
    // largest int32. Starting one lower, as below, it ends exactly on it, and the box is built.
    ids->nextParticleId = INT32_MAX - 3;
    EXPECT_EQ(level::CreateBox(*ids, random, 0, 0, 9, 9, 1, 1, 1, 1), nullptr);
    EXPECT_EQ(ids->entityCount, 0);
    EXPECT_EQ(ids->particleCount, 0);
    ids->nextParticleId = INT32_MAX - 4;
    EXPECT_NE(level::CreateBox(*ids, random, 0, 0, 9, 9, 1, 1, 1, 1), nullptr);
}

TEST_F(CatalogueTest, CircleBeyondOneBodysListsIsRefused) {
    // 998 rim particles and the centre fill a body's list of 999; one more cannot be a body.
    EXPECT_NE(level::CreateCircle(world, 0, 0, 500, 998, 1, 1), nullptr);
    // Taken after the largest circle has been built, so the refusals are checked against a world
    // already in use.
    const auto before = snapshot();
    EXPECT_EQ(level::CreateCircle(world, 0, 0, 500, 999, 1, 1), nullptr);
    // Adding one for the centre to this count would not fit in int32. The request must still be
    // refused with nothing changed.
    EXPECT_EQ(level::CreateCircle(world, 0, 0, 500, INT32_MAX, 1, 1), nullptr);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CatalogueTest, FullLiquidTableRefusesTheContainer) {
    // One body can be the parent of many liquid boxes, so a single holder is enough to fill the
    // table.
    Entity* holder = level::CreateBox(world, random, 0, 0, 50, 50, 1, 1, 1, 1);
    while (world.liquidBoxCount < physics::maxLiquidBoxes)
        physics::addLiquidBox(world, random, holder, 3, "water", 1);
    const auto before = snapshot();
    // The container's own box would still fit. It must not be left standing without its liquid, so
    // the whole object is refused.
    EXPECT_EQ(level::CreatePoisonBox(world, random, 0, 0), nullptr);
    EXPECT_EQ(level::CreateAquarium(world, random, 0, 0), nullptr);
    EXPECT_EQ(snapshot(), before);
}

} // namespace

// The body controller: folds undone with the grabbing corner kept, collapses shaken apart, odd bodies left.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/level/catalogue.h"
#include "engine/physics/step.h"
#include "engine/players/body_controller.h"
#include "engine/players/find_player.h"
#include "tests/support/player_scene.h"

namespace {

using core::Vec2;
using Corners = std::array<Vec2, 4>;

// Player 1's square in an otherwise empty world, its corners placed by hand.
struct Square {
    // The members below are initialised before this body runs, so the world is ready for use.
    // EXPECT is used because ASSERT cannot return from a constructor. The body pointer and the
    // slot's link refer to this object's own world, so a Square must not be copied.
    Square() {
        body = level::CreatePlayer(world, random, 0, 0);
        EXPECT_TRUE(players::findPlayer(world, slot, "player"));
    }
    // Puts P1..P4 at the given points at rest; with `centre` the centre is set as given, else recomputed.
    void place(const Corners& corners, const Vec2* centre = nullptr) {
        // Equal p and oldp mean zero velocity, so whatever difference appears later comes from the
        // controller.
        for (size_t i = 0; i < 4; ++i) body->particles[i]->p = body->particles[i]->oldp = corners[i];
        physics::updateBodyBounds(*body);
        if (centre) body->centre = *centre;
    }
    Corners corners() const {
        return {body->particles[0]->p, body->particles[1]->p, body->particles[2]->p, body->particles[3]->p};
    }
    // Corners count from 1 as in P1 to P4, so corner 3 is particles[2]. A nonzero strength marks
    // the link as active, and p1 names the corner that holds on; p2 keeps the end findPlayer gave
    // it.
    void grabWith(int corner) {
        slot.grabLink->e = 0.01f;
        slot.grabLink->p1 = body->particles[size_t(corner - 1)];
    }

    physics::World world;
    core::Random random;
    physics::Entity* body = nullptr;
    players::PlayerSlot slot;
};

const Vec2 topLeft{0, 0}, topRight{50, 0}, bottomRight{50, 50}, bottomLeft{0, 50};

TEST(BodyController, RepairsFoldsKeepingTheGrabbingCorner) {
    struct Case {
        const char* name;
        // Positions are listed in the order P1 to P4, so a swap shows up as two exchanged entries.
        Corners folded;
        int grabbingCorner; // 0: nothing grabbed
        Corners repaired;
    };
    // Top and bottom crossing (P1 and P4 exchanged), and right and left crossing (P1 and P2 exchanged).
    const Corners acrossTopAndBottom{bottomLeft, topRight, bottomRight, topLeft};
    // Here the edge from P2 to P3 runs from (0, 0) to (50, 50) and the edge from P4 to P1 from (0,
    // 50) to (50, 0), so they cross at (25, 25). Exchanging either P1 with P2 or P3 with P4 undoes
    // this.
    const Corners acrossTheSides{topRight, topLeft, bottomRight, bottomLeft};
    // Each fold has two possible repairs. The controller has a default pair and takes the other
    // one when the grabbing corner is in the default pair, so that corner keeps its place. The
    // corners may then run round the square in the opposite direction, as with P1 grabbing, and
    // that still counts as repaired.
    const Case cases[] = {
        {"healthy",
         {topLeft, topRight, bottomRight, bottomLeft},
         0,
         {topLeft, topRight, bottomRight, bottomLeft}},
        {"top/bottom, nothing grabbed: P1 and P4 swap",
         acrossTopAndBottom,
         0,
         {topLeft, topRight, bottomRight, bottomLeft}},
        {"top/bottom, grabbing with P1: P2 and P3 swap",
         acrossTopAndBottom,
         1,
         {bottomLeft, bottomRight, topRight, topLeft}},
        {"top/bottom, grabbing with P4: P2 and P3 swap",
         acrossTopAndBottom,
         4,
         {bottomLeft, bottomRight, topRight, topLeft}},
        {"top/bottom, grabbing with P2: P1 and P4 swap",
         acrossTopAndBottom,
         2,
         {topLeft, topRight, bottomRight, bottomLeft}},
        {"sides, nothing grabbed: P3 and P4 swap",
         acrossTheSides,
         0,
         {topRight, topLeft, bottomLeft, bottomRight}},
        {"sides, grabbing with P3: P1 and P2 swap",
         acrossTheSides,
         3,
         {topLeft, topRight, bottomRight, bottomLeft}},
    };
    for (const Case& c : cases) {
        // A new square for each case keeps the grab link of one case from influencing the next.
        Square square;
        if (c.grabbingCorner) square.grabWith(c.grabbingCorner);
        square.place(c.folded);
        players::controlBody(square.world, square.random, square.slot);
        // Exact comparison is possible because a repair exchanges positions and computes no new
        // ones.
        EXPECT_EQ(square.corners(), c.repaired) << c.name;
    }
}

TEST(BodyController, ShakesACollapsedSquareByUpToTwoOnEachAxis) {
    // P1 and P2 on the ray straight up from the centre, P3 and P4 on the ray straight down.
    Square square;
    const Vec2 centre{25, 25};
    // All four corners have x = 25, so the square has no width and there is no crossing that a
    // swap could undo.
    const Corners collapsed{Vec2{25, 0}, Vec2{25, 10}, Vec2{25, 50}, Vec2{25, 40}};
    bool moved = false;
    // The jolts are random, so one round proves little. The generator lives in the square and
    // carries on between rounds, while place puts the corners back to rest each time.
    for (int round = 0; round < 20; ++round) {
        square.place(collapsed, &centre);
        players::controlBody(square.world, square.random, square.slot);
        const Corners after = square.corners();
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 d = after[i] - collapsed[i];
            EXPECT_LE(std::fabs(d.x), 2.0 + 1e-12);
            EXPECT_LE(std::fabs(d.y), 2.0 + 1e-12);
            // Steps of a tenth.
            EXPECT_NEAR(d.x * 10, std::nearbyint(d.x * 10), 1e-9);
            // Movement is needed only once in all the rounds, since a single draw might leave a
            // corner where it was.
            moved = moved || d.x != 0 || d.y != 0;
            EXPECT_EQ(square.body->particles[i]->oldp, collapsed[i]); // the jolt becomes velocity
        }
    }
    EXPECT_TRUE(moved);
}

TEST(BodyController, LeavesBodiesWithoutFourParticlesAlone) {
    // One count on each side of four shows that the test is for exactly four particles.
    for (int count : {3, 5}) {
        physics::World world;
        core::Random random;
        physics::Entity* body = physics::addEntity(world, 1, 1);
        body->type = "player";
        std::vector<physics::Particle*> ring;
        for (int i = 0; i < count; ++i)
            ring.push_back(physics::addParticle(world, body, 25 * std::cos(i * 2.0), 25 * std::sin(i * 3.0)));
        for (int i = 0; i < count; ++i)
            physics::addConstraint(world, body, ring[size_t(i)], ring[size_t((i + 1) % count)], 1);
        // These two links belong to the world, because findPlayer looks for two such braces and
        // would otherwise fail before the controller is reached. With three particles they join
        // 0-2 and 1-2, with five 0-2 and 1-4.
        physics::addConstraint(world, &world.entities[0], ring[0], ring[2], 1);
        physics::addConstraint(world, &world.entities[0], ring[1], ring[size_t(count - 1)], 1);
        physics::updateBodyBounds(*body);
        players::PlayerSlot slot;
        // The lookup has to succeed here, so the unchanged positions below are the controller's
        // doing and not the result of an empty slot.
        ASSERT_TRUE(players::findPlayer(world, slot, "player"));
        std::vector<Vec2> before;
        for (const physics::Particle* q : ring) before.push_back(q->p);
        players::controlBody(world, random, slot);
        for (size_t i = 0; i < ring.size(); ++i) EXPECT_EQ(ring[i]->p, before[i]) << count;
    }
}

} // namespace

// Finding the players' bodies after a level load.
#include <gtest/gtest.h>

#include "engine/level/catalogue.h"
#include "engine/players/find_player.h"

namespace {

TEST(FindPlayer, TakesTheBodyItsTwoDiagonalBracesAndMakesAnInactiveGrabLink) {
    physics::World world;
    core::Random random;
    // The crate is made first so that the player is not the first body in the world and has to be
    // found by its type.
    level::CreateBox(world, random, 0, 0, 40, 40, 1, 1.0f, 1.0f, level::braced);
    physics::Entity* body = level::CreatePlayer(world, random, 200, 100);
    ASSERT_NE(body, nullptr);
    // The count before the lookup is also the index of the spinner it adds: with none before, the
    // new one has index 0 and the size becomes 1.
    const size_t spinners = world.spinners.size();

    players::PlayerSlot slot;
    ASSERT_TRUE(players::findPlayer(world, slot, "player"));
    EXPECT_EQ(&world.entities[slot.entity], body);
    EXPECT_EQ(world.spinners.size(), spinners + 1);
    EXPECT_EQ(slot.spinner, static_cast<int32_t>(spinners));
    // The braces are stored as indices into the world's constraints, lower one first. A parent
    // with id 1 is the world's own entity, so they are not among the body's own constraints
    // although their ends lie on it.
    for (int32_t brace : {slot.brace1, slot.brace2}) {
        const physics::Constraint& c = world.constraints[brace];
        EXPECT_EQ(c.parent->id, 1);
        EXPECT_EQ(c.p1->parent, body);
    }
    EXPECT_LT(slot.brace1, slot.brace2);
    ASSERT_NE(slot.grabLink, nullptr);
    // Strength zero makes the link inactive, while its ends already point at real corners, so it
    // can be followed without a null check.
    EXPECT_EQ(slot.grabLink->e, 0.0f);
    EXPECT_EQ(slot.grabLink->p1, body->particles[0]);
    EXPECT_EQ(slot.grabLink->p2, body->particles[1]);
}

TEST(FindPlayer, FailsWithoutTheBodyOrWithoutItsBraces) {
    physics::World world;
    core::Random random;
    level::CreatePlayer(world, random, 0, 0);
    players::PlayerSlot slot;
    // The type has to match in full: a body called "player" does not satisfy a search for
    // "player2".
    EXPECT_FALSE(players::findPlayer(world, slot, "player2"));

    // A four-particle body called "player2" with no diagonals owned by the world.
    physics::Entity* bare = physics::addEntity(world, 1, 1);
    ASSERT_NE(bare, nullptr);
    bare->type = "player2";
    physics::Particle* a = physics::addParticle(world, bare, 300, 0);
    physics::Particle* b = physics::addParticle(world, bare, 350, 0);
    // The only constraint belongs to the body itself, so it cannot serve as a brace, and a
    // matching type alone is not enough.
    physics::addConstraint(world, bare, a, b, 1);
    EXPECT_FALSE(players::findPlayer(world, slot, "player2"));
}

} // namespace

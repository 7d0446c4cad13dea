// Rolling, jumping, sliding, grabbing and shocking, driven through the players' keys.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/level/catalogue.h"
#include "engine/physics/step.h"
#include "engine/players/abilities.h"
#include "tests/support/player_scene.h"

namespace {

namespace key = platform::key;
using testing_support::meanVelocity;
using testing_support::PlayerScene;

// Cross product of two screen vectors: positive when b lies clockwise of a (y grows downwards).
double cross(core::Vec2 a, core::Vec2 b) {
    // For example, a = (1, 0) points right and b = (0, 1) points down the screen. The result is 1
    // * 1 - 0 * 0 = 1, positive for that clockwise quarter turn.
    return a.x * b.y - a.y * b.x;
}

// Both players resting on the floor at y = 600, far apart.
struct Resting : PlayerScene {
    // The bodies are 50 wide and high, so a top edge at 545 leaves them five above the floor. The
    // sixty frames let them drop and settle before a test reads its starting values.
    Resting() {
        addPlayers(100, 545, 1500, 545);
        frames(60);
    }
};

TEST(Roll, RightOnAFloorMovesTheBodyRightAndTurnsItClockwise) {
    Resting scene;
    physics::Entity& body = scene.body(0);
    // The slot holds an index into the world's spinners. The reference is taken once and read
    // again after each key change, so the test relies on the roll reusing this spinner and only
    // altering its spin.
    const physics::Spinner& spinner =
        *std::next(scene.engine.world.spinners.begin(), scene.engine.players[0].spinner);
    const core::Vec2 start = body.centre;
    scene.hold(key::Right);
    // The turn of the top-left corner about the centre, added up frame by frame (clockwise positive).
    double turned = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // The corner is taken relative to the centre on both sides of the frame, which removes the
        // body's travel and leaves only its turn. A quarter turn from (-25, -25) to (25, -25)
        // gives cross 1250 and dot 0, so atan2 adds half of pi. Summing small turns keeps the
        // total right even beyond half a revolution, where a single start-to-end angle would wrap.
        const core::Vec2 a = body.particles[0]->p - body.centre;
        scene.frame();
        const core::Vec2 b = body.particles[0]->p - body.centre;
        turned += std::atan2(cross(a, b), core::dot(a, b));
    }
    EXPECT_GT(body.centre.x, start.x + 20);
    EXPECT_GT(turned, 0.3);
    EXPECT_EQ(spinner.spin, 0.5f);

    scene.letGo(key::Right);
    // Right must be released first, otherwise both direction keys would be down in the same frame.
    scene.hold(key::Left);
    scene.frame();
    EXPECT_EQ(spinner.spin, -0.5f);
    scene.letGo(key::Left);
    scene.frame();
    EXPECT_EQ(spinner.spin, 0.0f);
}

TEST(Jump, FromTheFloorLeavesWithSpeedSevenUpwards) {
    Resting scene;
    physics::Entity& body = scene.body(0);
    // A resting body need not have zero velocity, so the jump is measured as a change from this
    // value.
    const core::Vec2 before = meanVelocity(body);
    scene.hold(key::Up);
    // Only the player handling runs here, without a physics step, so gravity and floor contacts
    // cannot blur the exact change of -7.
    scene.playersOnly();
    const core::Vec2 after = meanVelocity(body);
    EXPECT_NEAR(after.x - before.x, 0, 1e-9);
    EXPECT_NEAR(after.y - before.y, -7, 1e-9);
    EXPECT_EQ(scene.engine.players[0].jumpLatch, 1);
}

TEST(Jump, InTheAirDoesNothingAndHoldingTheKeyUntilLandingDoesNotJump) {
    PlayerScene scene;
    scene.addPlayers(100, 300, 1500, 545);
    physics::Entity& body = scene.body(0);
    scene.hold(key::Up);
    // Falling, landing and resting with the key held: never more than a bounce upwards.
    for (int frame = 0; frame < 150; ++frame) {
        scene.frame();
        // The limit of -3 lies between a landing bounce and the -7 of a real jump, so a jump in
        // any of these frames would fail the test.
        EXPECT_GT(meanVelocity(body).y, -3) << "frame " << frame;
    }
    EXPECT_GT(body.centre.y, 540);
    // A new press jumps.
    scene.letGo(key::Up);
    // The latch clears only in a frame that sees the key up. Without this frame the second press
    // would look like one long hold.
    scene.frame();
    EXPECT_EQ(scene.engine.players[0].jumpLatch, 0);
    scene.hold(key::Up);
    scene.playersOnly();
    // The limit is looser than -7 because the body may still carry a little velocity from
    // settling.
    EXPECT_LT(meanVelocity(body).y, -6);
}

TEST(Slide, FlattensTheBodyToAbout70By25WithoutFriction) {
    Resting scene;
    physics::Entity& body = scene.body(0);
    scene.hold(key::Down);
    // Flattening happens through the physics over many frames, so both the slide and the recovery
    // get 80 frames before the shape is measured.
    scene.frames(80);
    EXPECT_EQ(body.f, 0.0f);
    EXPECT_NEAR(body.max.x - body.min.x, 70, 8);
    EXPECT_NEAR(body.max.y - body.min.y, 25, 8);
    scene.letGo(key::Down);
    scene.frames(80);
    EXPECT_EQ(body.f, 3.0f);
    // Square again, as far as its soft sides hold it up.
    EXPECT_NEAR(core::length(body.particles[1]->p - body.particles[0]->p), 50, 6);
    EXPECT_NEAR(core::length(body.particles[2]->p - body.particles[1]->p), 50, 6);
}

TEST(Grab, NothingWithinReachOrOnlyTheOtherPlayerLeavesTheLinkInactive) {
    struct Case {
        const char* name;
        double player2X; // player 2's left edge; player 1 stands at 100..150
        double crateX;   // < 0: no crate
    };
    // The first crate starts at 750, which is 600 beyond player 1's right edge at 150. In the
    // second case player 2 stands only 50 away, so distance cannot be what keeps the link
    // inactive: a player's body must not be picked as a target.
    for (const Case& c : {Case{"crate 600 away", 1500, 750}, Case{"only the other player near", 200, -1}}) {
        PlayerScene scene;
        if (c.crateX >= 0)
            level::CreateBox(scene.engine.world, scene.engine.random, c.crateX, 560, c.crateX + 40, 600, 1,
                             1.0f, 1.0f, level::braced);
        scene.addPlayers(100, 545, c.player2X, 545);
        scene.frames(30);
        scene.hold(key::RightShift);
        scene.frames(5);
        EXPECT_EQ(scene.engine.players[0].grabLink->e, 0.0f) << c.name;
    }
}

TEST(Grab, TheLinkedCrateFollowsAndLetsGoOnRelease) {
    PlayerScene scene;
    physics::Entity* crate = level::CreateBox(scene.engine.world, scene.engine.random, 250, 560, 290, 600, 1,
                                              1.0f, 1.0f, level::braced);
    scene.addPlayers(100, 545, 1500, 545);
    scene.frames(30);
    scene.hold(key::RightShift);
    // A single pass without physics makes the grab, so the bodies have not moved when the link's
    // length is compared with the distance below.
    scene.playersOnly();
    // The slot keeps one link object and the grab rewires it. This reference therefore also shows
    // the state after the release.
    const physics::Constraint& link = *scene.engine.players[0].grabLink;
    EXPECT_EQ(link.e, 0.01f);
    EXPECT_EQ(link.p2->parent, crate);
    EXPECT_EQ(link.p1->parent, &scene.body(0));
    // The link takes the distance at the moment of the grab as its length, so it starts
    // unstretched and pulls only once the player moves away.
    EXPECT_NEAR(link.length, core::length(link.p2->p - link.p1->p), 1e-3);

    const double crateStart = crate->centre.x;
    scene.hold(key::Left);
    scene.frames(150);
    EXPECT_LT(crate->centre.x, crateStart - 50);

    scene.letGo(key::RightShift);
    scene.frame();
    // Letting go sets the strength to zero and also moves both ends back to the player's own first
    // two corners, so the idle link no longer refers to the crate. This is the same state
    // findPlayer leaves.
    EXPECT_EQ(link.e, 0.0f);
    EXPECT_EQ(link.p1, scene.body(0).particles[0]);
    EXPECT_EQ(link.p2, scene.body(0).particles[1]);
}

TEST(Shock, PushesATouchingBoxTenAwayFromThePlayerEachFrame) {
    PlayerScene scene;
    // The box starts one unit from the player's right edge at 150, so rolling right soon brings
    // them together.
    physics::Entity* box = level::CreateBox(scene.engine.world, scene.engine.random, 151, 560, 191, 600, 1,
                                            1.0f, 1.0f, level::braced);
    scene.addPlayers(100, 545, 1500, 545);
    scene.hold(key::Right);
    bool touching = false;
    for (int frame = 0; frame < 100 && !touching; ++frame) {
        scene.frame();
        // Contacts are numbered from 1, so the last valid index is contactCount itself.
        for (int32_t i = 1; i <= scene.engine.world.contactCount; ++i) {
            const physics::Contact& c = scene.engine.world.contacts[i];
            // Either body may supply the edge e1 while the other supplies the particle, so both
            // pairings count. The null checks come first because the parents are read through
            // these pointers.
            if (c.kind == physics::ContactKind::BodyContact && c.e1 && c.particle &&
                ((c.e1->parent == box && c.particle->parent == &scene.body(0)) ||
                 (c.e1->parent == &scene.body(0) && c.particle->parent == box)))
                touching = true;
        }
    }
    ASSERT_TRUE(touching);
    std::vector<core::Vec2> before;
    // Positions are copied, since the shock moves these same particles. The player's centre below
    // is copied too, as the direction of the push is judged from it.
    for (const physics::Particle* q : box->particles) before.push_back(q->p);
    const core::Vec2 centre = scene.body(0).centre;
    scene.hold(key::RightControl);
    // The contacts found by the last full frame are still in the world, and the shock works from
    // them. No step may come between, or the push would mix with ordinary motion.
    scene.playersOnly();
    for (size_t i = 0; i < before.size(); ++i) {
        const core::Vec2 moved = box->particles[i]->p - before[i];
        // At least ten along the direction from the player's centre (more when several contacts list it).
        EXPECT_GE(core::length(moved), 10 - 1e-9);
        // A cross product of zero puts the movement on the line through the player's centre, and
        // the positive dot product below makes it point away rather than towards it.
        EXPECT_NEAR(cross(moved, before[i] - centre), 0, 1e-6);
        EXPECT_GT(core::dot(moved, before[i] - centre), 0);
    }
    EXPECT_FALSE(scene.engine.effects.buffs.empty());
    EXPECT_FALSE(scene.engine.effects.sparks.empty());
}

TEST(Shock, ThroughWaterPushesEveryMovableParticleWithinReachAndNoFurther) {
    PlayerScene scene(2000);
    physics::World& world = scene.engine.world;
    physics::addWaterSpace(world, 0, 0, 1, 0, 0.0f); // everything below y = 0 is under water
    world.gravity = {0, 0};                          // so nothing drifts between the measurements
    scene.addPlayers(475, 475, 3000, 475);           // player 1's centre at (500, 500)
    const core::Vec2 centre = scene.body(0).centre;
    ASSERT_NEAR(centre.x, 500, 1e-9);

    scene.frame(); // a step records the player's water contacts
    ASSERT_FALSE(world.waterContacts.empty());

    // Loose particles at rest at known distances above the centre, one right at it; made after the step
    // so that none of them counts as touching the player.
    struct Probe {
        double distance;
        bool moves;
    };
    // The pair 173 and 174 pins the limit of the reach to within one unit. At 0.3 the squared
    // distance 0.09 rounds to 0, which would mean dividing by zero in the push formula, so that
    // particle has to stay where it is.
    const Probe probes[] = {{0.3, false}, {100, true}, {173, true}, {174, false}, {400, false}};
    // The centre is read again after the step, because the probes must be placed from where the
    // body is now.
    const core::Vec2 playerCentre = scene.body(0).centre;
    std::vector<physics::Particle*> particles;
    for (const Probe& probe : probes) {
        physics::Entity* speck = physics::addEntity(world, 1, 1);
        particles.push_back(
            physics::addParticle(world, speck, playerCentre.x, playerCentre.y - probe.distance));
    }
    std::vector<core::Vec2> before;
    for (const physics::Particle* q : particles) before.push_back(q->p);
    scene.hold(key::RightControl);
    scene.playersOnly();
    for (size_t i = 0; i < particles.size(); ++i) {
        const core::Vec2 moved = particles[i]->p - before[i];
        EXPECT_TRUE(std::isfinite(particles[i]->p.x) && std::isfinite(particles[i]->p.y));
        if (!probes[i].moves) {
            EXPECT_EQ(moved, (core::Vec2{0, 0})) << probes[i].distance;
            continue;
        }
        const core::Vec2 d = before[i] - playerCentre;
        // Both the squared distance and its root are rounded, as the expected push depends on the
        // rounded r. At 100 the push is 4 / sqrt(100) = 0.4, and at 173 it is about 0.304.
        const double r = std::nearbyint(std::sqrt(std::nearbyint(core::dot(d, d))));
        EXPECT_NEAR(core::length(moved), 4 / std::sqrt(r), 1e-9) << probes[i].distance;
        EXPECT_GT(core::dot(moved, d), 0);
    }
}

TEST(PlayerTwo, KeyOneReversesEveryVelocityAndKeyTwoMakesNewParticlesWeightless) {
    Resting scene;
    physics::World& world = scene.engine.world;
    physics::Entity* box =
        level::CreateBox(world, scene.engine.random, 700, 100, 740, 140, 1, 1.0f, 1.0f, level::braced);
    // A few frames of falling give the box a downward velocity, so that the reversal has something
    // visible to turn round.
    scene.frames(5);
    std::vector<std::pair<core::Vec2, core::Vec2>> before;
    for (int32_t i = 1; i <= world.particleCount; ++i)
        before.push_back({world.particles[i].p, world.particles[i].oldp});
    scene.machine.tap(key::Digit1, scene.machine.sampledFrames());
    scene.playersOnly();
    // This second pass also guards against a repeated reversal, which would put the original
    // values back and fail the comparison below.
    scene.playersOnly(); // released in this frame
    for (int32_t i = 1; i <= world.particleCount; ++i) {
        // Velocity is the difference p - oldp, so exchanging the two negates it. With p = 10 and
        // oldp = 7 the velocity is 3, and after the exchange it is 7 - 10 = -3.
        EXPECT_EQ(world.particles[i].p, before[size_t(i - 1)].second);
        EXPECT_EQ(world.particles[i].oldp, before[size_t(i - 1)].first);
    }
    EXPECT_LT(box->particles[0]->p.y - box->particles[0]->oldp.y, 0); // the falling box now rises

    scene.hold(key::Digit2);
    scene.playersOnly();
    EXPECT_EQ(world.gravity, (core::Vec2{0, 0}));
    // A particle takes its acceleration from the world's gravity when it is made. Changing gravity
    // later therefore affects new particles only, as the box shows two lines below.
    physics::Particle* weightless = physics::addParticle(world, physics::addEntity(world, 1, 1), 0, 0);
    EXPECT_EQ(weightless->a, (core::Vec2{0, 0}));
    EXPECT_NE(box->particles[0]->a, (core::Vec2{0, 0})); // existing particles keep their weight
    scene.letGo(key::Digit2);
    scene.playersOnly();
    EXPECT_EQ(world.gravity, (core::Vec2{0, 1}));
}

TEST(PlayerOne, GlobalKeysSwitchDrawingSaveRestartZoomAndCycleTheCamera) {
    Resting scene;
    Engine& engine = scene.engine;
    // The order matters, because the progression calls are compared as a sequence further down.
    const int taps[] = {key::F1, key::F2, key::F4, key::F5, key::Space, key::P, key::C, key::Return};
    for (int code : taps) {
        scene.machine.tap(code, scene.machine.sampledFrames());
        scene.playersOnly();
        // The second pass sees the key released, so the next tap starts fresh. The exact list of
        // calls below also shows that a tap acts once and not once per pass.
        scene.playersOnly();
    }
    EXPECT_TRUE(engine.switches.showTriggers);
    EXPECT_TRUE(engine.switches.showConstraints);
    EXPECT_FALSE(engine.switches.showOverlays);
    EXPECT_FALSE(engine.switches.showWater);
    EXPECT_EQ(engine.cameraMode, 3);
    EXPECT_EQ(scene.progression.calls, (std::vector<std::string>{"savemomentanlevel()", "restartlevel()"}));

    // The keypad zoom moves by a hundredth of (1 - zoom) a frame and stops at 0.8 and -5.
    engine.camera.zoom = 0.5;
    scene.hold(key::KeypadPlus);
    scene.playersOnly();
    EXPECT_DOUBLE_EQ(engine.camera.userZoom, 0.005);
    // With zoom at 0.5 a step is 0.005, so 0.799 would become 0.804 and has to be cut to 0.8. In
    // the same way -4.999 would pass -5 further down.
    engine.camera.userZoom = 0.799;
    scene.playersOnly();
    EXPECT_EQ(engine.camera.userZoom, 0.8);
    scene.letGo(key::KeypadPlus);
    scene.hold(key::KeypadMinus);
    engine.camera.userZoom = -4.999;
    scene.playersOnly();
    EXPECT_EQ(engine.camera.userZoom, -5);
}

TEST(PlayerOne, ShockAndGrabRespectTheirDisabledFlags) {
    PlayerScene scene;
    level::CreateBox(scene.engine.world, scene.engine.random, 250, 560, 290, 600, 1, 1.0f, 1.0f,
                     level::braced);
    scene.addPlayers(100, 545, 1500, 545);
    scene.frames(20);
    // The crate stands where the grab test above links one successfully, so it is this flag and
    // not distance that keeps the link inactive.
    scene.engine.players[0].grabDisabled = 1;
    scene.engine.players[0].shockDisabled = 1;
    scene.hold(key::RightShift);
    scene.hold(key::RightControl);
    scene.frames(3);
    EXPECT_EQ(scene.engine.players[0].grabLink->e, 0.0f);
    EXPECT_TRUE(scene.engine.effects.sparks.empty());
}

} // namespace

namespace {

TEST(Stiffness, SoftAtRestFirmerSlidingStiffForTheJumpAlsoForConstraintsAddedDuringPlay) {
    Resting scene;
    physics::World& world = scene.engine.world;
    physics::Entity& body = scene.body(0);
    scene.playersOnly();
    // A world-owned link from the body to a crate, added after the player was found (as a level script
    // might leave it), counts as one of the body's constraints from then on.
    physics::Entity* crate =
        level::CreateBox(world, scene.engine.random, 700, 500, 740, 540, 1, 1.0f, 1.0f, level::braced);
    // The link belongs to the world and only one of its ends is on the body, so it can be found by
    // its ends but not in the body's own list. Its 0.7 matches none of the stiffnesses below, so
    // each match proves it was rewritten.
    physics::Constraint* tether =
        physics::addConstraint(world, &world.entities[0], body.particles[2], crate->particles[0], 0.7f);
    ASSERT_NE(tether, nullptr);
    const struct {
        int key;
        float e;
    } cases[] = {{0, 0.01f}, {key::Down, 0.1f}, {key::Up, 0.5f}};
    // A key of 0 stands for no key. Each pass releases its key at the end, so the next case sees
    // only its own.
    for (const auto& c : cases) {
        if (c.key) scene.hold(c.key);
        scene.playersOnly();
        EXPECT_EQ(tether->e, c.e) << c.key;
        EXPECT_EQ(body.constraints[0]->e, c.e) << c.key;
        EXPECT_EQ(world.constraints[scene.engine.players[0].brace1].e, c.e) << c.key;
        EXPECT_EQ(scene.engine.players[0].grabLink->e, 0.0f) << c.key; // the inactive grab link stays so
        // The tether touches the crate as well, yet that must not draw the crate's own constraints
        // into the player's stiffness.
        EXPECT_EQ(crate->constraints[0]->e, 1.0f);                     // nothing of the crate's own
        if (c.key) scene.letGo(c.key);
    }
}

} // namespace

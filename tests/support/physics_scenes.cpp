// Builders of the shared physics scenes; they use only the world's create operations.
#include "tests/support/physics_scenes.h"

#include "engine/core/random.h"
#include "engine/physics/step.h"

namespace testing_support {

physics::Particle* makeLoneParticle(physics::World& world, double x, double y, float m) {
    physics::Entity* body = physics::addEntity(world, m, 0.5f);
    return physics::addParticle(world, body, x, y);
}

using physics::Entity;
using physics::Particle;
using physics::World;

namespace {

// The four corners P1 TL, P2 TR, P3 BR, P4 BL and the sides P4-P3, P3-P2, P2-P1, P1-P4 as edges.
Entity* makeBox(World& world, double x1, double y1, double x2, double y2, float m, float f, float e,
                Bracing bracing) {
    Entity* box = physics::addEntity(world, m, f);
    // When no entity can be made, null is returned before any particle is added. makeBoxStack and
    // makeSettledBoxes store that null in their lists like any other result.
    if (box == nullptr) return nullptr;
    box->type = "box";
    // y grows downwards, so y1 is the top and y2 the bottom. The constraints below depend on this
    // order of the corners.
    Particle* p1 = physics::addParticle(world, box, x1, y1);
    Particle* p2 = physics::addParticle(world, box, x2, y1);
    Particle* p3 = physics::addParticle(world, box, x2, y2);
    Particle* p4 = physics::addParticle(world, box, x1, y2);
    // Each side starts at the corner where the one before ended, so the four form a closed loop:
    // P4, P3, P2, P1 and back to P4.
    physics::addConstraint(world, box, p4, p3, e);
    physics::addConstraint(world, box, p3, p2, e);
    physics::addConstraint(world, box, p2, p1, e);
    physics::addConstraint(world, box, p1, p4, e);
    // The sides fix only the lengths of the edges, so without a diagonal the box can shear flat.
    // The braces belong to entity 0 and so do not count among the box's own edges.
    Entity* worldEntity = &world.entities[0];
    // A box takes four constraints with SidesOnly, five with OneDiagonal and six with Braced, so 2
    // 000 boxes need 10 000 with one diagonal and 12 000 with both.
    if (bracing != Bracing::SidesOnly) physics::addConstraint(world, worldEntity, p2, p4, e);
    if (bracing == Bracing::Braced) physics::addConstraint(world, worldEntity, p3, p1, e);
    return box;
}

// A random integer from lo to hi inclusive.
int between(core::Random& random, int lo, int hi) {
    // Relies on next(n) giving 0 to n with both ends included: between(random, 20, 40) is 20 plus
    // next(20).
    return lo + random.next(hi - lo);
}

} // namespace

Entity* makeBracedBox(World& world, double x1, double y1, double x2, double y2, float m, float f, float e) {
    return makeBox(world, x1, y1, x2, y2, m, f, e, Bracing::Braced);
}

Entity* makeUnbracedBox(World& world, double x1, double y1, double x2, double y2, float m, float f, float e) {
    return makeBox(world, x1, y1, x2, y2, m, f, e, Bracing::SidesOnly);
}

// The last two arguments of addHalfSpace are a direction (dx, dy) along the surface, and the
// normal, pointing to the open side, is (dy, -dx). Swapping the sign of the direction therefore
// swaps the solid side.
void makeWalledPit(World& world, int32_t left, int32_t right, int32_t floorY) {
    physics::addHalfSpace(world, 0, floorY, 1, 0); // normal (0, -1): solid below
    physics::addHalfSpace(world, left, 0, 0, 1);   // normal (1, 0): solid to the left
    physics::addHalfSpace(world, right, 0, 0, -1); // normal (-1, 0): solid to the right
}

std::vector<Entity*> makeBoxStack(World& world, int count, double size, double x, double floorY, float m,
                                  float f, float e) {
    std::vector<Entity*> boxes;
    for (int k = 0; k < count; ++k) {
        // Neighbours share an edge with no gap: with floorY 600 and size 40 the bottoms are at
        // 600, 560 and 520.
        const double bottom = floorY - k * size;
        boxes.push_back(makeBracedBox(world, x - size / 2, bottom - size, x + size / 2, bottom, m, f, e));
    }
    return boxes;
}

BoxPit makeSettledBoxes(World& world, int count, double size, int columns, int settleFrames,
                        Bracing bracing) {
    constexpr double gap = 1.0;
    BoxPit pit;
    pit.left = 0;
    // One gap before each column and one after the last: 10 columns of size 20 give 10 * 21 + 1 =
    // 211. The cast drops a fraction of less than 1, which only narrows the last gap, so the boxes
    // still start inside the pit.
    pit.right = static_cast<int32_t>(columns * (size + gap) + gap);
    pit.floorY = 0;
    makeWalledPit(world, pit.left, pit.right, pit.floorY);
    for (int k = 0; k < count; ++k) {
        // Rows fill from the left and grow upwards from the floor. With size 20 and 10 columns,
        // box 23 is in row 2, column 3, with x1 = 1 + 3 * 21 = 64 and y2 = -1 - 2 * 21 = -43.
        // columns must be at least 1, because it divides here.
        const int row = k / columns;
        const int column = k % columns;
        const double x1 = gap + column * (size + gap);
        const double y2 = pit.floorY - gap - row * (size + gap);
        pit.boxes.push_back(makeBox(world, x1, y2 - size, x1 + size, y2, 1.0f, 0.5f, 1.0f, bracing));
    }
    for (int frame = 0; frame < settleFrames; ++frame) physics::step(world);
    return pit;
}

void makeMixedScene(World& world) {
    physics::addHalfSpace(world, 0, 600, 1, 0);  // floor
    physics::addHalfSpace(world, 900, 0, 0, -1); // wall on the right
    physics::WaterSpace* water = physics::addWaterSpace(world, 0, 480, 1, 0, 0.05f);
    water->a = {0.02, -0.1}; // a current to the right and a lift
    physics::Portal* in = physics::addPortal(world, 100, 300, 200, 300);
    physics::Portal* out = physics::addPortal(world, 600, 100, 600, 200);
    // Each portal holds its own link, so joining the pair both ways takes two assignments.
    in->connected = out;
    out->connected = in;

    makeBracedBox(world, 300, 560, 420, 600, 0.0f, 0.8f, 1.0f); // an immovable block on the floor
    makeBracedBox(world, 330, 480, 370, 520, 1.0f, 0.6f, 1.0f); // resting on the block
    makeBracedBox(world, 340, 400, 380, 440, 2.0f, 0.9f, 0.8f); // dropped onto it
    // The box spans x 130 to 170, within the portal's 100 to 200, and its bottom at 240 is 60
    // above the portal's line.
    Entity* falling = makeBracedBox(world, 130, 200, 170, 240, 1.0f, 0.5f, 1.0f); // falls into the portal
    // Velocity is p - oldp, so moving oldp up by 3 makes the box start at 3 units a step
    // downwards.
    for (Particle* q : falling->particles) q->oldp.y -= 3;                        // already moving down
    Entity* spinner = makeBracedBox(world, 700, 420, 740, 460, 1.0f, 0.7f, 0.6f); // sinks into the water
    physics::addSpinner(world, spinner, 0.5f);
    makeBracedBox(world, 500, 540, 560, 599, 3.0f, 1.0f, 1.0f); // a heavy box on the floor
}

// The seed fixes the world only through the order of the draws: adding, removing or moving one
// changes everything drawn after it.
void makeRandomScene(World& world, uint64_t seed) {
    core::Random random;
    random.seed(seed);
    makeWalledPit(world, 0, 1000, 800);
    // The direction (1, 1) gives a surface at 45 degrees from (0, 500) to the floor at (300, 800),
    // solid below and to the left.
    physics::addHalfSpace(world, 0, 500, 1, 1); // a slanted wall in the left corner
    physics::WaterSpace* water = physics::addWaterSpace(world, 0, 650, 1, 0, 0.1f);
    water->a = {0.0, -0.05};
    physics::Portal* in = physics::addPortal(world, 700, 400, 800, 400);
    physics::Portal* out = physics::addPortal(world, 100, 100, 100, 200);
    in->connected = out;

    const int boxes = between(random, 20, 40);
    for (int k = 0; k < boxes; ++k) {
        // The largest right edge is 900 + 60 = 960 and the lowest bottom 700 + 60 = 760, so boxes
        // start clear of the right wall and the floor. Overlaps with each other or with the
        // slanted wall are not prevented.
        const double x1 = between(random, 20, 900);
        const double y1 = between(random, 50, 700);
        const double w = between(random, 10, 60);
        const double h = between(random, 10, 60);
        // Mass 0 makes the box immovable, and then the second draw is skipped, so boxes do not all
        // use the same number of draws. Other masses run from 0.1 to 3.0.
        const float m = random.next(5) == 0 ? 0.0f : static_cast<float>(between(random, 1, 30)) / 10.0f;
        const float f = static_cast<float>(random.next(10)) / 10.0f;
        const float e = static_cast<float>(between(random, 5, 10)) / 10.0f;
        Entity* box = makeBracedBox(world, x1, y1, x1 + w, y1 + h, m, f, e);
        // Each part lies between -2.5 and 2.5 in steps of a quarter. The braces guarantee that x
        // is drawn before y.
        const core::Vec2 kick{(random.next(20) - 10) / 4.0, (random.next(20) - 10) / 4.0};
        // Subtracting the kick from every oldp gives all corners the same velocity, so the box
        // starts moving without turning.
        for (Particle* q : box->particles) {
            q->oldp.x -= kick.x;
            q->oldp.y -= kick.y;
        }
        if (random.next(8) == 0) physics::addSpinner(world, box, static_cast<float>(random.next(10) - 5));
    }
}

} // namespace testing_support

// The bots of the campaign's worlds 1 to 6.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tools/level_bots/campaign_bots.h"

namespace bots {

namespace {

// Prints both players' centres every 30 frames when BOT_TRACE is set: a help while a level is tuned.
void trace(const Engine& engine, int frame) {
    static const bool on = std::getenv("BOT_TRACE") != nullptr;
    if (!on || frame % 30 != 0) return;
    const core::Vec2 a = centre(engine, 0), b = centre(engine, 1);
    std::fprintf(stderr, "%5d  p1 %7.1f %7.1f   p2 %7.1f %7.1f\n", frame, a.x, a.y, b.x, b.y);
}

// Whether the player's body touched anything (a wall, the floor or another body) in the last step.
bool touching(const Engine& engine, int player) {
    const physics::Entity& me = body(engine, player);
    const auto mine = [&](const physics::Particle* q) { return q && q->parent && q->parent->id == me.id; };
    for (int32_t i = 1; i <= engine.world.contactCount; ++i) {
        const physics::Contact& c = engine.world.contacts[i];
        if (mine(c.particle) || (c.kind == physics::ContactKind::BodyContact && mine(c.e1))) return true;
    }
    return false;
}

// Whether the player's top side (from its first corner to its second) lies nearer level than upright.
bool level(const Engine& engine, int player) {
    const physics::Entity& me = body(engine, player);
    if (me.particles.size() < 2) return false;
    const core::Vec2 d = me.particles[1]->p - me.particles[0]->p;
    return std::abs(d.x) > 2 * std::abs(d.y);
}

// One player's run to the right: rolls to a target and takes a jump from the ground in the stretch just
// after each take-off point, once per pass (falling back behind a point lets it jump there again).
class Runner {
  public:
    Runner(int player, std::vector<double> spots)
        : player_(player), roller_(player), spots_(std::move(spots)) {
        done_.assign(spots_.size(), false);
    }
    /// Rolls toward x, jumping at the take-off points; true once there.
    bool runTo(const Engine& engine, Controls& controls, double x, double tolerance = 20) {
        const double at = centre(engine, player_).x;
        if (wait_ > 0) --wait_;
        for (size_t i = 0; i < spots_.size(); ++i) {
            if (!done_[i] && wait_ == 0 && at >= spots_[i] && at < spots_[i] + 80 &&
                touching(engine, player_)) {
                roller_.jump();
                done_[i] = true;
                wait_ = 14;
            }
            if (at < spots_[i] - 120) done_[i] = false;
        }
        return roller_.rollTo(engine, controls, x, tolerance);
    }

  private:
    int player_;
    Roller roller_;
    std::vector<double> spots_;
    std::vector<bool> done_;
    int wait_ = 0;
};

// World 1: both roll right to the goal and jump before the block, the step and the pit.
class RollAndJumpBot : public Bot {
  public:
    void act(const Engine& engine, int frame, Controls& controls) override {
        trace(engine, frame);
        for (int p = 0; p < 2; ++p) runners_[p].runTo(engine, controls, 1790 + 100 * p);
    }

  private:
    Runner runners_[2] = {Runner(0, {380, 850, 1290}), Runner(1, {380, 850, 1290})};
};

// World 2: both roll right and hold slide from just before each low gap until they are through; a player
// waits while the other is still in the gap ahead of it.
class SlideBot : public Bot {
  public:
    void act(const Engine& engine, int frame, Controls& controls) override {
        trace(engine, frame);
        for (int p = 0; p < 2; ++p) {
            const double x = centre(engine, p).x, other = centre(engine, 1 - p).x;
            bool slide = false, wait = false;
            for (const auto& [from, to] : gaps_) {
                slide = slide || (x > from - 70 && x < to + 60);
                wait = wait || (x > from - 250 && x < from - 70 && other > from - 70 && other < to + 120);
            }
            // A slide flattens the square along its own sides: start it only while the top and bottom sides
            // lie nearer level than upright, so the body goes flat and not tall.
            sliding_[p] = slide && (sliding_[p] || level(engine, p));
            controls.hold(p, Action::Slide, sliding_[p]);
            rollers_[p].stuckLimit = slide || wait ? 0 : 25;
            rollers_[p].rollTo(engine, controls, wait ? x : 1920 + 100 * p);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    std::pair<double, double> gaps_[2] = {{590, 700}, {1390, 1500}};
    bool sliding_[2] = {false, false};
};

// World 3: player 1 rolls up to the doorway, grabs the crate and rolls back until the crate is out, lets go;
// then each player in turn hops over the crate and rolls through the doorway.
class GrabBot : public Bot {
  public:
    void act(const Engine& engine, int frame, Controls& controls) override {
        trace(engine, frame);
        if (!crate_)
            crate_ = entityOfType(engine, "box") ? entityOfType(engine, "box") : entityOfType(engine, "box2");
        if (!crate_) return;
        const core::Vec2 box = crate_->centre;
        if (phase_ == 0) {
            rollers_[0].stuckLimit = 0;
            if (rollers_[0].rollTo(engine, controls, 960, 20)) {
                controls.hold(0, Action::Grab);
                phase_ = 1;
            }
        } else if (phase_ == 1) {
            rollers_[0].rollTo(engine, controls, 300);
            if (box.x < 760 || centre(engine, 0).x < 320) {
                controls.letGo(0, Action::Grab);
                phase_ = 2;
            }
        }
        if (phase_ < 2) {
            rollers_[1].stuckLimit = 0;
            rollers_[1].rollTo(engine, controls, 150);
            return;
        }
        // Player 1 first backs off for a run-up.
        if (phase_ == 2) {
            rollers_[0].stuckLimit = 0;
            if (rollers_[0].rollTo(engine, controls, box.x - 260, 20)) phase_ = 3;
            rollers_[1].rollTo(engine, controls, 150);
            return;
        }
        for (int p = 0; p < 2; ++p) {
            const core::Vec2 c = centre(engine, p);
            rollers_[p].stuckLimit = 25;
            if (wait_[p] > 0) --wait_[p];
            if (wait_[p] == 0 && touching(engine, p) && c.x > box.x - 140 && c.x < box.x - 90) {
                rollers_[p].jump();
                wait_[p] = 14;
            }
            // Under the lintel a slide is quicker than squeezing through.
            const bool lintel = c.x > 1060 && c.x < 1200;
            sliding_[p] = lintel && (sliding_[p] || level(engine, p));
            controls.hold(p, Action::Slide, sliding_[p]);
            if (lintel) rollers_[p].stuckLimit = 0;
            rollers_[p].rollTo(engine, controls, 1590 + 120 * p);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    const physics::Entity* crate_ = nullptr;
    int phase_ = 0;
    int wait_[2] = {0, 0};
    bool sliding_[2] = {false, false};
};

// World 4: player 1 rolls against the switch and shocks it until the gate has gone; then both roll on.
class ShockBot : public Bot {
  public:
    void act(const Engine& engine, int frame, Controls& controls) override {
        trace(engine, frame);
        if (!gate_) gate_ = entityOfType(engine, "wall_red");
        const bool open = gate_ && gate_->centre.y < -1000;
        if (!open) {
            rollers_[0].stuckLimit = 0;
            rollers_[0].rollTo(engine, controls, 960, 5);
            // Shock while pressed against the switch.
            controls.hold(0, Action::Shock, centre(engine, 0).x > 860);
            rollers_[1].rollTo(engine, controls, 600);
            return;
        }
        controls.letGo(0, Action::Shock);
        for (int p = 0; p < 2; ++p) {
            rollers_[p].stuckLimit = 25;
            rollers_[p].rollTo(engine, controls, 1560 + 120 * p);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    const physics::Entity* gate_ = nullptr;
};

// World 5: both roll into the pond, along its bottom under the rock, and jump from the bottom before each
// sunken step up to the goal on the far bank.
class SwimBot : public Bot {
  public:
    void act(const Engine& engine, int frame, Controls& controls) override {
        trace(engine, frame);
        for (int p = 0; p < 2; ++p) runners_[p].runTo(engine, controls, 1640 + 120 * p);
    }

  private:
    Runner runners_[2] = {Runner(0, {1075, 1155, 1235, 1315, 1395}),
                          Runner(1, {1075, 1155, 1235, 1315, 1395})};
};

// World 6: player 1 rolls near the gap, grabs the poison box from afar and rolls back until it has fallen
// into the gap; then both jump the gap, climb the water tank and the step, and roll to the goal.
class PoisonBot : public Bot {
  public:
    void act(const Engine& engine, int frame, Controls& controls) override {
        trace(engine, frame);
        if (!poison_) poison_ = entityOfType(engine, "poisonbox");
        if (!tank_) tank_ = entityOfType(engine, "aquarium");
        if (!poison_ || !tank_) return;
        if (phase_ == 0) {
            rollers_[0].stuckLimit = 0;
            if (rollers_[0].rollTo(engine, controls, 620, 20)) {
                controls.hold(0, Action::Grab);
                phase_ = 1;
            }
        } else if (phase_ == 1) {
            rollers_[0].rollTo(engine, controls, 300);
            if (poison_->centre.y > 780 || centre(engine, 0).x < 320) {
                controls.letGo(0, Action::Grab);
                phase_ = 2;
            }
        }
        if (phase_ < 2) {
            rollers_[1].stuckLimit = 0;
            rollers_[1].rollTo(engine, controls, 100);
            return;
        }
        for (int p = 0; p < 2; ++p) run(engine, controls, p);
    }

  private:
    // Jumps the gap from its near edge, then onto the tank from a run-up and from the tank onto the step.
    void run(const Engine& engine, Controls& controls, int p) {
        const core::Vec2 c = centre(engine, p), tank = tank_->centre;
        if (wait_[p] > 0) --wait_[p];
        const bool gapEdge = c.x > 590 && c.x < 665 && c.y < 700;
        const bool beforeTank = c.y > 640 && c.x > tank.x - 125 && c.x < tank.x - 70;
        const bool onTank = c.y < 650 && c.y > 590 && std::abs(c.x - tank.x) < 50 && c.x > tank.x - 15;
        if (wait_[p] == 0 && touching(engine, p) && (gapEdge || beforeTank || onTank)) {
            rollers_[p].jump();
            wait_[p] = 14;
        }
        rollers_[p].stuckLimit = 25;
        rollers_[p].rollTo(engine, controls, 1680 + 120 * p);
    }

    Roller rollers_[2] = {Roller(0), Roller(1)};
    const physics::Entity* poison_ = nullptr;
    const physics::Entity* tank_ = nullptr;
    int phase_ = 0;
    int wait_[2] = {0, 0};
};

} // namespace

std::unique_ptr<Bot> makeEarlyBot(int world) {
    switch (world) {
    case 1:
        return std::make_unique<RollAndJumpBot>();
    case 2:
        return std::make_unique<SlideBot>();
    case 3:
        return std::make_unique<GrabBot>();
    case 4:
        return std::make_unique<ShockBot>();
    case 5:
        return std::make_unique<SwimBot>();
    case 6:
        return std::make_unique<PoisonBot>();
    default:
        return nullptr;
    }
}

} // namespace bots

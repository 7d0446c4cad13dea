// The bots of the campaign's worlds 7 to 12.
#include "tools/level_bots/campaign_bots.h"

namespace bots {

namespace {

// World 7: each player rolls up the hill behind the start, then rolls over its edge and slides down with no
// grip, lets go of slide at the foot of the ice ramp and rolls on to the goal. Player 2 sets off a little
// later so that the two do not meet on the slope.
class IceBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        for (int p = 0; p < 2; ++p) {
            const double x = centre(engine, p).x;
            switch (phase_[p]) {
            case 0: // up the hill to the plateau
                if (rollers_[p].rollTo(engine, controls, -620 + 110 * p, 25)) phase_[p] = 1;
                break;
            case 1: // over the edge; player 2 waits for player 1 to be on its way
                controls.letGo(p, Action::Jump);
                controls.hold(p, Action::Right, p == 0 || phase_[0] >= 2);
                if (x > -330) phase_[p] = 2;
                break;
            case 2: // slide down the slope and over the flat without grip
                controls.letGo(p, Action::Right);
                controls.hold(p, Action::Slide);
                if (x > 950) phase_[p] = 3;
                break;
            default: // up the ice and on to the goal
                controls.letGo(p, Action::Slide);
                rollers_[p].rollTo(engine, controls, 1940 + 80 * p, 20);
                break;
            }
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    int phase_[2] = {0, 0};
};

// World 8: player 1 rolls off the back of the ledge into the pit's portal and flies out over the chasm;
// player 2 follows once player 1 has come out. On the platform both roll into the goal.
class PortalBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        for (int p = 0; p < 2; ++p) {
            const core::Vec2 at = centre(engine, p);
            if (at.x > 1120) { // out of the portal: on to the goal
                if (at.y < 680) rollers_[p].rollTo(engine, controls, 1850 + 100 * p, 20);
                continue;
            }
            controls.letGoAll(p);
            // Player 2 waits on the ledge until player 1 is through.
            if (p == 1 && centre(engine, 0).x < 1120) continue;
            // Off the back of the ledge, then fall straight down into the pit.
            controls.hold(p, Action::Left, at.x > 560 && at.y < 420);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
};

// World 9: player 1 rolls back to the crate in the corner, grabs it and pulls it right until it lies on
// the plate, lets go and rolls on, jumping the crate; player 2 waits by the door until it has opened. Both
// roll to the goal.
class SwitchBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        const physics::Entity* crate = entityOfType(engine, "box");
        if (!crate) crate = entityOfType(engine, "box2");
        const physics::Entity* door = entityOfType(engine, "wall_red");
        if (!crate || !door) return;
        const bool open = door->centre.y < 500;
        switch (phase_) {
        case 0: // back to the crate
            if (rollers_[0].rollTo(engine, controls, crate->centre.x + 60, 8)) phase_ = 1;
            break;
        case 1: // hold on to it
            controls.hold(0, Action::Grab);
            if (++wait_ > 10) phase_ = 2;
            break;
        case 2: // pull it onto the plate
            rollers_[0].rollTo(engine, controls, 1300, 10);
            if (crate->centre.x > 880) {
                controls.letGo(0, Action::Right);
                wait_ = 0;
                phase_ = 3;
            }
            break;
        case 3: // stop and keep hold until the crate has come to rest on the plate, then let go
            if (++wait_ > 60) {
                controls.letGoAll(0);
                phase_ = 4;
            }
            break;
        default: // through the open door to the goal
            rollers_[0].rollTo(engine, controls, 1950, 20);
            break;
        }
        rollers_[1].rollTo(engine, controls, open ? 2070 : 1320, 20);
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    int phase_ = 0, wait_ = 0;
};

// World 10: both players roll back onto the button, then straight on through the open gate to the goal.
class TimerBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        for (int p = 0; p < 2; ++p) {
            if (!pressed_[p] && rollers_[p].rollTo(engine, controls, 90 + 60 * p, 30)) pressed_[p] = true;
            if (pressed_[0] && pressed_[1]) rollers_[p].rollTo(engine, controls, 2040 + 100 * p, 20);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    bool pressed_[2] = {false, false};
};

// World 11: player 1 holds the blue plate; player 2 crosses the open door and holds the pink plate; then
// player 1 crosses (bumping player 2 on along the way) and both roll into the goal.
class TogetherBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        const physics::Entity* door = entityOfType(engine, "wall_purple");
        if (!door) return;
        const bool open = door->centre.y < 500;
        const double x1 = centre(engine, 0).x, x2 = centre(engine, 1).x;
        // Player 2 holds the far plate from the moment it is there until player 1 is through the door.
        if (x2 > 1560 && x2 < 1680) holding_ = true;
        if (x1 > 1300) holding_ = false;
        if (!holding_ && x1 < 1300) {
            rollers_[0].rollTo(engine, controls, 380, 20);
        } else {
            rollers_[0].rollTo(engine, controls, 2040, 20);
        }
        if (x2 < 1300 && !open) {
            rollers_[1].rollTo(engine, controls, 560, 20); // wait behind the blue plate for the door
        } else if (x1 < 1300) {
            rollers_[1].rollTo(engine, controls, 1620, 20);
        } else {
            rollers_[1].rollTo(engine, controls, 2160, 20);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    bool holding_ = false;
};

// World 12: player 1 pulls the crate from the corner of the start ledge onto the plate while
// player 2 waits by the pit. Then player 2 drops through the pit's portal, rolls over the ice and up the ice
// ramp and holds the blue plate; player 1 follows, crosses the open door and presses the orange button,
// whose clock keeps the door open while player 2 follows to the goal.
class FinaleBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        const physics::Entity* crate = entityOfType(engine, "box");
        if (!crate) crate = entityOfType(engine, "box2");
        if (!crate) return;
        const core::Vec2 at1 = centre(engine, 0), at2 = centre(engine, 1);
        // Over the wall: through the pit's portal and out on its far side.
        const bool over1 = at1.x > 1300 && at1.y < 1000;
        const bool over2 = at2.x > 1300 && at2.y < 1000;

        // Player 1: the crate, then the pit, then the door and the button.
        switch (phase_) {
        case 0: // to the crate's right side
            if (rollers_[0].rollTo(engine, controls, crate->centre.x + 60, 8)) phase_ = 1;
            break;
        case 1: // hold on to it
            controls.hold(0, Action::Grab);
            if (++wait_ > 10) phase_ = 2;
            break;
        case 2: // pull it onto the plate
            rollers_[0].rollTo(engine, controls, 800, 10);
            if (crate->centre.x > 370) {
                controls.letGo(0, Action::Right);
                wait_ = 0;
                phase_ = 3;
            }
            break;
        case 3: // keep hold until it rests, then let go
            if (++wait_ > 60) {
                controls.letGoAll(0);
                phase_ = 4;
            }
            break;
        default:
            if (!over1) {
                // Into the pit once player 2 is over the wall.
                controls.hold(0, Action::Right, over2 && at1.x < 880 && at1.y < 900);
            } else if (at1.x < 2780) {
                rollers_[0].rollTo(engine, controls, 2800, 20); // over the ice and up the ramp
            } else {
                // Through the door once player 2 holds the plate, onto the button, then into the goal.
                const bool held = at2.x > 2820 && at2.x < 2980 && at2.y < 780;
                if (at1.x > 3230) pressed_ = true;
                rollers_[0].rollTo(engine, controls, pressed_ ? 3430 : held ? 3270 : 2790, 15);
            }
            break;
        }

        // Player 2: wait by the pit, drop in once the crate is on the plate, hold the blue plate, then go.
        if (!over2) {
            const bool ready = phase_ >= 4 && crate->centre.x > 330 && crate->centre.x < 590;
            if (!ready || at2.y > 900)
                rollers_[1].rollTo(engine, controls, 790, 20);
            else
                controls.hold(1, Action::Right, at2.x < 880);
        } else if (!pressed_) {
            rollers_[1].rollTo(engine, controls, 2900, 15);
        } else {
            rollers_[1].rollTo(engine, controls, 3520, 20);
        }
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
    int phase_ = 0, wait_ = 0;
    bool pressed_ = false;
};

} // namespace

std::unique_ptr<Bot> makeLateBot(int world) {
    switch (world) {
    case 7:
        return std::make_unique<IceBot>();
    case 8:
        return std::make_unique<PortalBot>();
    case 9:
        return std::make_unique<SwitchBot>();
    case 10:
        return std::make_unique<TimerBot>();
    case 11:
        return std::make_unique<TogetherBot>();
    case 12:
        return std::make_unique<FinaleBot>();
    default:
        return nullptr;
    }
}

} // namespace bots

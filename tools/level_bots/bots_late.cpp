// The bots of the campaign's worlds 7 to 12.
#include "tools/level_bots/campaign_bots.h"

namespace bots {

namespace {

// Both players roll right to the goal, jumping where they are stuck.
class FieldBot : public Bot {
  public:
    void act(const Engine& engine, int, Controls& controls) override {
        for (int p = 0; p < 2; ++p) rollers_[p].rollTo(engine, controls, 1625 + 60 * p, 20);
    }

  private:
    Roller rollers_[2] = {Roller(0), Roller(1)};
};

} // namespace

std::unique_ptr<Bot> makeLateBot(int world) {
    if (world < 7 || world > 12) return nullptr;
    return std::make_unique<FieldBot>();
}

} // namespace bots

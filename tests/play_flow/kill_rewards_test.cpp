// What a kill shows and pays in the real scene, for a target worn down by several hits of held
// fire before it dies: the floating score, the credits and the total score all follow its full
// hit points, whatever it had left. The boss's kill adds the first-completion bonus text.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/bmtext/bmtext.h"
#include "flow_fixture.h"

using namespace flow_test;
using game::play::currentHP;
using game::play::fullHP;

namespace {

// Every floating text ("FONT2") that appears on the stage, in order, while `run` steps frames.
class Popups {
 public:
  void look() {
    std::function<void(nv::Object*)> walk = [&](nv::Object* o) {
      if (auto* t = dynamic_cast<nv::bmtext::Text*>(o); t && t->fontName() == "FONT2")
        if (seen_.insert({o->slotIndex(), o->slotGen()}).second) texts.push_back(t->text());
      if (o->kind == nv::Kind::Group)
        for (nv::Object* c : static_cast<nv::Group*>(o)->children()) walk(c);
    };
    walk(nv::display::stage());
  }
  std::vector<std::string> texts;

 private:
  std::set<std::pair<uint32_t, uint32_t>> seen_;
};

double credits() { return g().playerData.credits; }
double score() { return g().playerData.achievement[game::kSlotScore]; }

}  // namespace

class KillRewards : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    g().playerData.armLvl = 10;  // outlasts whatever reaches the ship meanwhile
  }
  static void holdFire() { touch(nv::Phase::Began, ps().fireButton->x, ps().fireButton->y, 9); }
  // Steps frames until `done`, each frame after `steer`, collecting the floating texts.
  static bool playUntil(
      Popups& popups, const std::function<bool()>& done,
      const std::function<void()>& steer = [] {}) {
    return runUntil(
        [&] {
          steer();
          popups.look();
          return done();
        },
        15000);
  }
};

TEST_F(KillRewards, AnEnemyWornDownByHitsShowsAndPaysByItsFullHitPoints) {
  struct Case {
    double cHP;
    const char* popup;  // 25 + the whole part of 0.2 x cHP
    double credits;     // 70 + 0.7 x cHP
    double score;       // 25 + 0.2 x cHP
  };
  const Case cases[] = {
      {45, "34", 101.5, 34},
      {333, "91", 303.1, 91.6},
      {17, "28", 81.9, 28.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cHP " + std::to_string(c.cHP));
    startRunning(1);
    auto& s = ps();
    nv::Object* ship = s.shipObject.get();
    // One enemy that never acts, straight ahead of the ship; every other one far away.
    nv::Ref<nv::Object> target = loneEnemy();
    ASSERT_TRUE(target);
    game::play::setFullHP(target.get(), c.cHP);
    game::play::setCurrentHP(target.get(), c.cHP);
    ps().of(target.get()).shooting = 100;
    target->x = ship->x + 350;
    target->y = ship->y;

    const double credits0 = credits(), score0 = score();
    Popups popups;
    holdFire();
    bool hitBeforeDeath = false;
    ASSERT_TRUE(playUntil(popups, [&] {
      const bool alive = ps().of(target.get()).alive;
      hitBeforeDeath |= alive && currentHP(target.get()) < c.cHP;
      return !alive;
    }));
    EXPECT_TRUE(hitBeforeDeath) << "it died of its first hits";
    EXPECT_LE(currentHP(target.get()), 0);
    EXPECT_EQ(popups.texts, std::vector<std::string>{c.popup});
    EXPECT_NEAR(credits() - credits0, c.credits, 1e-9);
    EXPECT_NEAR(score() - score0, c.score, 1e-9);
    leaveMission();
  }
}

TEST_F(KillRewards, TheBossWornDownShowsItsScoreThenTheFirstCompletionBonus) {
  startRunning(1);
  ASSERT_NO_FATAL_FAILURE(bringBossIn());
  nv::Ref<nv::Object> boss = ps().bossObject;
  ASSERT_TRUE(boss);
  ASSERT_DOUBLE_EQ(fullHP(boss.get()), 2500);
  game::play::setCurrentHP(boss.get(), 30);  // a few volleys from the end
  const double credits0 = credits(), score0 = score();
  Popups popups;
  holdFire();
  // The pilot keeps the ship at the boss's height while it patrols.
  ASSERT_TRUE(playUntil(
      popups, [] { return !ps().bossAlive; },
      [boss] {
        if (boss && ps().shipObject) ps().shipObject->y = boss->y;
      }));
  EXPECT_LE(currentHP(boss.get()), 0);
  EXPECT_EQ(popups.texts, (std::vector<std::string>{"525", "BONUS 2900 CREDITS!"}));
  EXPECT_NEAR(credits() - credits0, 1820 + 2900, 1e-9);
  EXPECT_NEAR(score() - score0, 525, 1e-9);
}

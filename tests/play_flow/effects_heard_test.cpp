// The sound effects of a mission at their moments, as the audio facility recorded what it played:
// the boss's warning as it comes in, an explosion for each enemy destroyed, the player's explosion
// for a lost ship, a laser sound per volley of held fire, the beam's own sound, the alarm of low
// armour every 2200 ms, and nothing at all with the sounds switched off.
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "game/play/shell.h"

using namespace flow_test;
using game::Snd;

namespace {

// The effects (not the music's channels) played since `mark`, with the audio clock of each.
struct Heard {
  Snd sound;
  double atMs;
};
std::vector<Heard> effectsSince(unsigned long long mark) {
  std::vector<Heard> out;
  for (const nv::PlayedSound& p : game::audio().playedSince(mark)) {
    if (p.channel < game::kFirstEffectChannel) continue;
    for (Snd s : {Snd::Expl1, Snd::Expl2, Snd::ExplPlayer, Snd::Warning, Snd::Laser, Snd::Laser2,
                  Snd::Alarm})
      if (game::soundOf(s) == p.sound) out.push_back({s, p.atMs});
  }
  return out;
}

const char* nameOf(Snd s) {
  switch (s) {
    case Snd::Expl1:
      return "expl1";
    case Snd::Expl2:
      return "expl2";
    case Snd::ExplPlayer:
      return "expl_player";
    case Snd::Warning:
      return "warning";
    case Snd::Laser:
      return "laser";
    case Snd::Laser2:
      return "laser2";
    case Snd::Music:
      return "music";
    case Snd::Music2:
      return "music2";
    case Snd::Alarm:
      return "alarm";
  }
  return "?";
}
std::string names(const std::vector<Heard>& heard) {
  std::string out;
  for (const Heard& h : heard) out += std::string(out.empty() ? "" : " ") + nameOf(h.sound);
  return out;
}

// One frame of 1000/60 ms: the audio clock is the last frame's, so a play may be stamped up to one
// frame before the frame that made it.
constexpr double kFrameMs = 1000.0 / 60 + 0.01;

}  // namespace

class EffectsHeard : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    g().playerData.soundsOn = true;
    g().playerData.armLvl = 10;  // outlasts what reaches the ship while a case waits
    ASSERT_TRUE(game::soundOf(Snd::Warning)) << "the baked sounds are missing";
  }
  void TearDown() override {
    g().playerData.soundsOn = true;
    FlowFixture::TearDown();
  }
  // The ship out of reach of the level's enemies and their fire.
  static void keepEnemiesAway() {
    for (const auto& r : ps().currentLevel->layer("enemies")->objects)
      if (r && r->name != "last") r->x = g().screenRight + 5000;
  }
  static void killEnemy(const nv::Ref<nv::Object>& enemy) {
    game::play::setCurrentHP(enemy.get(), 0);
    game::play::killCheck(enemy);
  }
};

TEST_F(EffectsHeard, TheWarningSoundsOnceAsTheBossComesIn) {
  startRunning(1);
  keepEnemiesAway();
  const unsigned long long mark = game::audio().playCount();
  ps().currentLevel->removeObject("enemies", "last");
  ASSERT_TRUE(runUntil([] { return ps().bossSpawned; }, 5000));
  const double cameAt = nv::app::getTimer();
  nv::app::advance(game::play::kBossEntryMs + 500);
  const std::vector<Heard> heard = effectsSince(mark);
  ASSERT_EQ(names(heard), "warning");
  EXPECT_NEAR(heard[0].atMs, cameAt - kFrameMs / 2, kFrameMs / 2) << "not at the boss's entry";
}

TEST_F(EffectsHeard, EachEnemyDestroyedExplodesOnceAndTheLostShipWithTheShipsOwnSound) {
  startRunning(1);
  nv::Ref<nv::Object> enemy = loneEnemy();
  ASSERT_TRUE(enemy);
  unsigned long long mark = game::audio().playCount();
  const double killedAt = nv::app::getTimer();
  killEnemy(enemy);
  nv::app::advance(500);
  std::vector<Heard> heard = effectsSince(mark);
  ASSERT_EQ(heard.size(), 1u) << names(heard);
  EXPECT_TRUE(heard[0].sound == Snd::Expl1 || heard[0].sound == Snd::Expl2) << names(heard);
  EXPECT_EQ(heard[0].atMs, killedAt);

  mark = game::audio().playCount();
  destroyShip();
  const double lostAt = nv::app::getTimer();
  nv::app::advance(500);
  heard = effectsSince(mark);
  ASSERT_EQ(names(heard), "expl_player");
  EXPECT_NEAR(heard[0].atMs, lostAt - kFrameMs / 2, kFrameMs / 2);
}

TEST_F(EffectsHeard, HeldFireSoundsOncePerVolleyAndTheBeamItsOwnSound) {
  startRunning(1);
  keepEnemiesAway();
  const auto shots = [] {
    size_t n = 0;
    for (const char* name : {"playerShot", "playerEnergy"}) n += named(name).size();
    return n;
  };
  // Each frame a volley leaves, the laser sound starts in that frame.
  unsigned long long mark = game::audio().playCount();
  touch(nv::Phase::Began, ps().fireButton->x, ps().fireButton->y, 9);
  std::vector<double> volleyFrames;
  for (int i = 0; i < 90; ++i) {
    const size_t before = shots();
    frames(1);
    if (shots() > before) volleyFrames.push_back(nv::app::getTimer());
  }
  touch(nv::Phase::Ended, ps().fireButton->x, ps().fireButton->y, 9);
  frames(1);
  const int volleys = static_cast<int>(volleyFrames.size());
  nv::app::advance(1500);
  std::vector<Heard> heard = effectsSince(mark);
  ASSERT_GE(volleys, 2);
  ASSERT_EQ(heard.size(), size_t(volleys)) << names(heard);
  for (int i = 0; i < volleys; ++i) {
    EXPECT_EQ(heard[i].sound, Snd::Laser);
    EXPECT_NEAR(heard[i].atMs, volleyFrames[i] - kFrameMs / 2, kFrameMs / 2) << "volley " << i;
  }

  // The beam, fully charged, from the laser button.
  ASSERT_TRUE(runUntil([] { return ps().laserCharge == 100; }, 12000));
  frames(1);
  mark = game::audio().playCount();
  const double firedAt = nv::app::getTimer();
  touch(nv::Phase::Began, ps().laserButton->x, ps().laserButton->y, 7);
  frames(1);
  touch(nv::Phase::Ended, ps().laserButton->x, ps().laserButton->y, 7);
  ASSERT_EQ(named("biglaser").size(), 1u) << "the beam did not fire";
  nv::app::advance(500);
  heard = effectsSince(mark);
  ASSERT_EQ(names(heard), "laser2");
  EXPECT_EQ(heard[0].atMs, firedAt);
}

TEST_F(EffectsHeard, LowArmourSoundsTheAlarmEveryTwentyTwoHundredMs) {
  startRunning(1);
  keepEnemiesAway();
  nv::Object* ship = ps().shipObject.get();
  ASSERT_TRUE(ship);
  const unsigned long long mark = game::audio().playCount();
  game::play::setCurrentHP(ship, game::play::fullHP(ship) * 0.1);
  nv::app::advance(3 * game::play::kAlarmPeriod + 500);
  const std::vector<Heard> heard = effectsSince(mark);
  ASSERT_EQ(names(heard), "alarm alarm alarm");
  for (size_t i = 1; i < heard.size(); ++i)
    EXPECT_NEAR(heard[i].atMs - heard[i - 1].atMs, game::play::kAlarmPeriod, 2 * kFrameMs);
}

TEST_F(EffectsHeard, WithTheSoundsOffNothingIsPlayed) {
  g().playerData.soundsOn = false;
  startRunning(1);
  const unsigned long long mark = game::audio().playCount();
  nv::Ref<nv::Object> enemy = loneEnemy();
  ASSERT_TRUE(enemy);
  killEnemy(enemy);
  ps().currentLevel->removeObject("enemies", "last");
  ASSERT_TRUE(runUntil([] { return ps().bossSpawned; }, 5000));
  destroyShip();
  nv::app::advance(500);
  EXPECT_EQ(names(effectsSince(mark)), "");
}

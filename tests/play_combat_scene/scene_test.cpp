// Combat inside the real mission scene: mission 1 played with the fire button held destroys
// enemies and pays exactly their rewards; enemy shots, pickups and the floating score reach the
// scene's head-up labels.
#include <cstdint>
#include <string>
#include <vector>

#include "game/play/combat.h"
#include "game/play/combat_links.h"
#include "game/play/enemies.h"
#include "game/play/hud_links.h"
#include "game/texts/number_format.h"
#include "play_support/play_fixture.h"

using game::g;
using game::play::HudLabel;
using game::play::ps;

namespace {

// A target of the level, watched by its handle's key (its fields outlive the object).
struct Target {
  nv::Ref<nv::Object> ref;
  uint64_t key;
  bool enemy;
  double cHP;
};

std::vector<Target> levelTargets() {
  std::vector<Target> out;
  for (auto& layer : ps().currentLevel->layers)
    for (const auto& r : layer.objects) {
      nv::Object* o = r.get();
      if (!o) continue;
      const game::ObjKind kind = ps().kindOf(o);
      if (kind == game::ObjKind::None) continue;
      const uint64_t key = o->handleKey();
      out.push_back({r, key, kind == game::ObjKind::Enemy, game::play::fullHP(o)});
    }
  return out;
}

bool destroyed(const Target& t) {
  auto it = ps().fields.find(t.key);
  return it != ps().fields.end() && !it->second.alive;
}

}  // namespace

class CombatScene : public play_test::PlayFixture {
 protected:
  void play() {
    startMission(1);
    ASSERT_TRUE(runToGo());
  }
  void holdFire() { touch(nv::Phase::Began, ps().fireButton->x, ps().fireButton->y, 9); }
  // Waits for the ship's spawn shield to drop.
  bool runPastShield() {
    return runUntil([] { return ps().spawnTime > game::play::kSpawnShield; });
  }
};

TEST_F(CombatScene, HeldFireDestroysEnemiesAndPaysExactlyTheirRewards) {
  // Armour enough to outlast the run, a volley wide enough to meet enemies at several heights.
  g().playerData.armLvl = 10;
  g().playerData.wpnLvl = 5;
  play();
  const std::vector<Target> targets = levelTargets();
  ASSERT_FALSE(targets.empty());
  const double credits0 = g().playerData.credits;
  const double score0 = g().playerData.achievement[game::kSlotScore];
  holdFire();
  runUntil([] { return false; }, 20000);

  double credits = 0, score = 0;
  int enemies = 0;
  for (const Target& t : targets) {
    if (!destroyed(t)) continue;
    if (t.enemy) {
      ++enemies;
      credits += game::play::enemyCredits(t.cHP);
      score += game::play::enemyScore(t.cHP);
    } else {
      credits += game::play::rockCredits(t.cHP);
    }
  }
  EXPECT_GE(enemies, 3);
  EXPECT_DOUBLE_EQ(g().playerData.credits - credits0, credits);
  EXPECT_DOUBLE_EQ(g().playerData.achievement[game::kSlotScore] - score0, score);
  // The floating scores have started the credits label following the record.
  EXPECT_EQ(game::play::hudText(HudLabel::Credits),
            "CREDITS: " + game::formatNumber(g().playerData.credits));
  // Destroyed targets have left their layers; their HP bars have gone with them.
  nv::app::advance(300);
  for (const Target& t : targets)
    if (destroyed(t)) {
      EXPECT_FALSE(t.ref);
    }
}

TEST_F(CombatScene, AnEnemyShotAtTheShipLowersItsArmourLabelAndPopsIt) {
  play();
  ASSERT_TRUE(runPastShield());
  nv::Object* ship = ps().shipObject.get();
  const double full = game::play::fullHP(ship);
  ASSERT_GT(full, 10);
  game::play::makeEnemyShot(1, 0, ship->x, ship->y, {ship->x, ship->y, true, true}, 1000);
  frames(2);
  EXPECT_DOUBLE_EQ(game::play::currentHP(ship), full - 10);
  EXPECT_EQ(game::play::hudText(HudLabel::ShipArmour),
            game::play::armourText("SHIP ARMOR: ", full - 10, full));
  nv::app::advance(150);
  EXPECT_GT(game::play::hudLabel(HudLabel::ShipArmour)->xScale, 0.7);
  nv::app::advance(600);
  EXPECT_NEAR(game::play::hudLabel(HudLabel::ShipArmour)->xScale, 0.7, 1e-9);
}

TEST_F(CombatScene, APickedUpDiamondShowsOnTheDiamondsLabel) {
  play();
  const double before = g().playerData.achievement[game::kSlotDiamonds];
  nv::Object* ship = ps().shipObject.get();
  game::play::dropDiamond(ship->x, ship->y);
  frames(2);
  EXPECT_EQ(g().playerData.achievement[game::kSlotDiamonds], before + 1);
  EXPECT_EQ(game::play::hudText(HudLabel::Diamonds), game::formatNumber(before + 1));
}

TEST_F(CombatScene, TheShipsDeathZeroesItsLabelAndOpensTheRespawnPanelLater) {
  play();
  ASSERT_TRUE(runPastShield());
  nv::Object* ship = ps().shipObject.get();
  game::play::setCurrentHP(ship, 5);
  game::play::makeEnemyShot(1, 0, ship->x, ship->y, {ship->x, ship->y, true, true}, 1000);
  frames(2);
  EXPECT_FALSE(ps().shipAlive);
  EXPECT_EQ(game::play::hudText(HudLabel::ShipArmour), "SHIP ARMOR: 0%");
  EXPECT_FALSE(ps().respawnShown);
  EXPECT_TRUE(runUntil([] { return ps().respawnShown; }, 2500));
}

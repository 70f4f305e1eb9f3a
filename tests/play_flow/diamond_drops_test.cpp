// How often a destroyed enemy drops a diamond: one kill in 350 on average, shown as a pickup
// 300 ms after the kill where the enemy was. Held as a statistical bound over a seeded run of many
// kills through the kill rule, in the running mission.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "flow_fixture.h"

using namespace flow_test;

class DiamondDrops : public FlowFixture {};

TEST_F(DiamondDrops, OneKillInThreeHundredFiftyDropsADiamondWhereTheEnemyWas) {
  g().playerData.armLvl = 10;
  startRunning(1);
  // Nothing of the level comes near while the kills go on.
  for (const auto& r : ps().currentLevel->layer("enemies")->objects)
    if (r) r->x = g().screenRight + 1e6;

  constexpr int kKills = 140000;
  constexpr int kBatch = 250;
  constexpr double kRate = 1.0 / 350;
  int drops = 0;
  bool everyDropWhereItsEnemyWas = true;
  std::set<uint64_t> seen;
  for (int done = 0; done < kKills; done += kBatch) {
    // Each batch dies at a spot of its own, so a pickup shows which batch dropped it.
    const double x = 300 + (done / kBatch) % 7 * 100, y = 150 + (done / kBatch) % 5 * 100;
    std::vector<nv::Ref<nv::Object>> enemies;
    for (int i = 0; i < kBatch; ++i) {
      nv::Ref<nv::Object> e = nv::display::newRect(nullptr, x, y, 40, 40);
      e->name = "drop test " + std::to_string(done + i);
      ps().of(e.get()).tojest = game::ObjKind::Enemy;
      game::play::setFullHP(e.get(), 100);
      game::play::setCurrentHP(e.get(), 0);
      game::play::killCheck(e);
      enemies.push_back(e);
    }
    nv::app::advance(350);  // past the 300 ms before a dropped diamond shows
    for (nv::Object* gem : named("gem")) {
      if (!seen.insert(gem->handleKey()).second) continue;
      ++drops;
      if (gem->x != x || gem->y != y) everyDropWhereItsEnemyWas = false;
      nv::remove(gem->ref());
    }
    for (auto& e : enemies) nv::remove(e);
  }
  EXPECT_TRUE(everyDropWhereItsEnemyWas);
  // Four standard deviations (80 diamonds) either side of the 400 expected: a run of the right
  // rate falls inside whatever its seed; one kill in 250 (560 expected) falls outside.
  const double mean = kKills * kRate;
  const double sd = std::sqrt(kKills * kRate * (1 - kRate));
  EXPECT_NEAR(drops, mean, 4 * sd) << drops << " diamonds from " << kKills << " kills";
}

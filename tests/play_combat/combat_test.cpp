// Combat: rewards and the kill rule, damage gating around a (re)spawn, hits on the ship and the
// droid, diamond pickups, and removals from inside collision listeners.
#include <cmath>

#include "combat_world.h"
#include "game/core/player_record.h"

using game::g;
using game::play::ps;
using nv::physics::Phase;

namespace {
// Tests read the balance before and after an action and compare the difference, so the amount a
// player starts with does not matter.
double credits() { return g().playerData.credits; }
double score() { return g().playerData.achievement[game::kSlotScore]; }
double diamonds() { return g().playerData.achievement[game::kSlotDiamonds]; }
}  // namespace

// One destruction pays by the object's full hit points, whatever it has left; fractions stay.
struct RewardCase {
  const char* name;
  // "rock" builds a rock; any other text builds an enemy. The two kinds pay by different rules.
  const char* tojest;
  // Full hit points, the amount the reward is worked out from.
  double cHP;
  // Expected gains from this one kill, not the resulting totals.
  double credits, score;
};

class Rewards : public CombatWorld, public ::testing::WithParamInterface<RewardCase> {};

// Calls killCheck directly on an object already below zero, so no weapon or collision takes part
// in the sums.
TEST_P(Rewards, OneDestructionPaysCreditsAndScore) {
  const auto& c = GetParam();
  nv::Ref<nv::Object> target = std::string(c.tojest) == "rock"
                                   ? rock(c.name, 900, 300, c.cHP)
                                   : enemy(c.name, 101, 900, 300, 100, 100, c.cHP);
  // Current hit points go to -3 while the full ones stay at cHP. A reward worked out from what is
  // left would miss the expected values.
  game::play::setCurrentHP(target.get(), -3);
  // The boss's reward alone: the completion (and its bonus) is left out of this count.
  ps().missionOver = true;
  // Taken after missionOver is set and just before the kill, so the differences below hold this
  // one reward.
  const double c0 = credits(), s0 = score();
  game::play::killCheck(target);
  EXPECT_DOUBLE_EQ(credits() - c0, c.credits);
  EXPECT_DOUBLE_EQ(score() - s0, c.score);
}

// The enemy rows, bosses included, fit credits = 0.7 * full + 70 and score = full / 5 + 25: 45
// gives 31.5 + 70 = 101.5 and 9 + 25 = 34. The rocks fit credits = 0.5 * full + 40 with no score:
// 75 gives 37.5 + 40 = 77.5. The index in the generated name keeps rows of the same kind apart, as
// gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(
    Combat, Rewards,
    ::testing::Values(RewardCase{"img_1", "enemy", 45, 101.5, 34},
                      RewardCase{"img_2", "enemy", 30, 91, 31},
                      RewardCase{"img_3", "rock", 40, 60, 0},
                      RewardCase{"img_4", "rock", 75, 77.5, 0},
                      // The boss of mission 1 with its hit points raised to 2500.
                      RewardCase{"boss", "enemy", 2500, 1820, 525},
                      // Mission 15's boss: 9999 raised by 1.25 keeps its fraction.
                      RewardCase{"boss", "enemy", 12498.75, 8819.125, 2524.75}),
    [](const auto& info) { return std::string(info.param.tojest) + std::to_string(info.index); });

// The number shown is cut, not rounded: 12498.75 / 5 + 25 is 2524.75 and shows as 2524, while the
// score itself is paid with its fraction.
TEST(FloatingScore, ShowsTheWholePartOfAFifth) {
  EXPECT_EQ(game::play::floatingScore(45), 34);
  EXPECT_EQ(game::play::floatingScore(2500), 525);
  EXPECT_EQ(game::play::floatingScore(12498.75), 2524);
}

TEST_F(CombatWorld, HitPointsKeepFractionsAndAreNoneUntilGiven) {
  // Made with place() because enemy() and rock() set hit points at once, and this test needs an
  // object that has none yet.
  auto boss = place(6, "boss", 12300, 380, 400, 400);
  EXPECT_FALSE(game::play::hasFullHP(boss.get()));
  // Reading hit points that were never given yields 0, the same as an object shot down to exactly
  // 0. hasFullHP is what tells the two apart.
  EXPECT_EQ(hp(boss), 0);
  EXPECT_EQ(game::play::fullHP(boss.get()), 0);
  // 12498.75 has an exact binary form, so the checks below can compare with EXPECT_EQ.
  setHP(boss, 9999 * 1.25);
  EXPECT_TRUE(game::play::hasFullHP(boss.get()));
  EXPECT_EQ(game::play::fullHP(boss.get()), 12498.75);
  EXPECT_EQ(hp(boss), 12498.75);
}

TEST_F(CombatWorld, KillCheckDestroysOnceAndTheFadingEnemyStillLosesHitPoints) {
  auto e = enemy("img_7", 101, 900, 300, 128, 169, 10);
  // Every call makes a new shot, since a shot that hits is removed and its Ref turns empty.
  auto hit = [&] { game::play::onPlayerShotHit(touch(projectile("playerShot", 880, 300), e)); };
  hit();
  EXPECT_EQ(hp(e), 2);
  EXPECT_TRUE(ps().of(e.get()).alive);
  const double c0 = credits();
  hit();
  EXPECT_FALSE(ps().of(e.get()).alive);
  EXPECT_DOUBLE_EQ(credits() - c0, 77);
  hit();  // while it fades: hit points drop, nothing is paid again
  EXPECT_EQ(hp(e), -14);
  EXPECT_DOUBLE_EQ(credits() - c0, 77);
  // A destroyed enemy stays listed in its layer while it fades. Code that walks the layer has to
  // look at alive, not at mere presence.
  EXPECT_TRUE(inLayer(5, e));
  nv::app::advance(100);
  EXPECT_FALSE(inLayer(5, e));
  // A Ref tests false once its object has been removed, which is how these tests see removals.
  EXPECT_FALSE(e);
}

TEST_F(CombatWorld, EveryStoppingProjectileIsRemovedEvenWithoutItsShooter) {
  auto e = enemy("img_8", 101, 900, 300, 128, 169, 500);
  auto shot = projectile("playerShot", 880, 300);
  // Only the mission state forgets the ship; the fixture's ship_ still refers to it. The listener
  // then finds no shooter to take the shot power from.
  ps().shipObject.reset();
  game::play::onPlayerShotHit(touch(shot, e));
  EXPECT_FALSE(shot);
  EXPECT_EQ(hp(e), 500);  // no ship, no damage
  // Neither the fixture nor this test sets droidObject, so the droid's shot has no shooter either.
  auto droidShot = projectile("droidShot", 880, 300);
  game::play::onDroidShotHit(touch(droidShot, e));
  EXPECT_FALSE(droidShot);
  EXPECT_EQ(hp(e), 500);
}

TEST_F(CombatWorld, ProjectilesPassThroughTheirOwnSideAndActOnlyWhenATouchBegins) {
  auto e = enemy("img_9", 101, 900, 300, 128, 169, 500);
  auto shot = projectile("playerShot", 880, 300);
  // The enemy is a valid target, so it is the Ended phase alone that makes this touch count for
  // nothing.
  game::play::onPlayerShotHit(touch(shot, e, Phase::Ended));
  for (const char* name : {"player", "droid", "enemyShot", "redlaser", "gem", "biglaser"}) {
    auto friendOrShot = projectile(name, 880, 300);
    game::play::onPlayerShotHit(touch(shot, friendOrShot));
  }
  // The same shot went through all the touches above. Had one of them stopped it, the Ref would be
  // empty here.
  EXPECT_TRUE(shot);
  EXPECT_EQ(hp(e), 500);
}

TEST_F(CombatWorld, DamageOfEachPlayerWeapon) {
  // Upgrade levels are set before any hit because the beam's damage depends on them: it is 220
  // here and 140 in the test below, which leaves the levels at their defaults.
  g().playerData.lasLvl = 3;
  g().playerData.droLvl = 2;
  auto droid = projectile("droid", 150, 350);
  ps().droidObject = droid;
  // The droid's shot power is 16 here. It is stored with the droid's own fields, apart from the
  // ship's 1.6.
  ps().of(droid.get()).shotPower = 10 + 3 * 2;
  struct Case {
    const char* projectile;
    void (*listener)(const nv::physics::CollisionEvent&);
    double damage;
  } cases[] = {
      {"playerShot", game::play::onPlayerShotHit, 8},
      {"playerEnergy", game::play::onPlayerEnergyHit, 24},
      {"droidShot", game::play::onDroidShotHit, 128},
      {"biglaser", game::play::onBigLaserHit, 220},
  };
  for (const auto& c : cases) {
    // A new target with 1000 hit points for each weapon survives the strongest hit, so the loss is
    // simply 1000 minus what is left.
    auto e = enemy(std::string("t_") + c.projectile, 101, 900, 300, 128, 169, 1000);
    c.listener(touch(projectile(c.projectile, 880, 300), e));
    EXPECT_EQ(1000 - hp(e), c.damage) << c.projectile;
  }
}

// The limit is sharp: on this 1280 wide screen a target at x 1429 is hit and one at 1430 is not.
TEST_F(CombatWorld, BeamSparesTargetsFarRightOfTheScreen) {
  auto near = enemy("img_10", 101, 1429, 300, 128, 169, 1000);
  auto far = enemy("img_11", 101, 1430, 300, 128, 169, 1000);
  auto beam = projectile("biglaser", 700, 500);
  game::play::onBigLaserHit(touch(beam, near));
  game::play::onBigLaserHit(touch(beam, far));
  EXPECT_EQ(hp(near), 1000 - 140);
  EXPECT_EQ(hp(far), 1000);
  EXPECT_TRUE(beam);  // the beam is not stopped
}

// Each touch starts its own 300 ms wait. Target a is touched at 0 and b at about 150, so a is hit
// by 320 while b is still whole, and b is hit by 470. The 20 ms beyond each due time leave room
// for whole frames.
TEST_F(CombatWorld, RocketHitsEachTargetItTouches300msLater) {
  auto a = enemy("img_12", 101, 700, 300, 128, 169, 100);
  auto b = enemy("img_13", 101, 800, 300, 128, 169, 100);
  auto rocket = projectile("playerRocket", 650, 300);
  game::play::onPlayerRocketHit(touch(rocket, a));
  nv::app::advance(150);
  game::play::onPlayerRocketHit(touch(rocket, b));
  EXPECT_EQ(hp(a), 100);
  nv::app::advance(170);
  // The rocket takes 80 off a target, 100 to 20, and does so once per touch.
  EXPECT_EQ(hp(a), 20);
  EXPECT_EQ(hp(b), 100);
  nv::app::advance(150);
  EXPECT_EQ(hp(b), 20);
  EXPECT_TRUE(rocket);  // it flies on unseen
  // After its first touch the rocket is hidden, not removed, so that it can still touch and damage
  // others on its way.
  EXPECT_EQ(rocket->alpha, 0);
}

// An enemy shot costs a rock 10, so 15 goes to 5 and then to -5. The player is paid for the rock
// although no weapon of theirs broke it: 0.5 * 15 + 40 = 47.5.
TEST_F(CombatWorld, EnemyShotsWearRocksDownWithoutAFloatingScore) {
  auto r = rock("img_20", 900, 300, 15);
  auto shot1 = projectile("enemyShot", 900, 300);
  game::play::onEnemyShotHit(touch(shot1, r));
  EXPECT_FALSE(shot1);
  EXPECT_EQ(hp(r), 5);
  const double c0 = credits();
  game::play::onEnemyShotHit(touch(projectile("enemyShot", 900, 300), r));
  EXPECT_FALSE(ps().of(r.get()).alive);
  EXPECT_DOUBLE_EQ(credits() - c0, 47.5);
  // Anything but a rock is left alone.
  auto shot3 = projectile("enemyShot", 900, 300);
  game::play::onEnemyShotHit(touch(shot3, enemy("img_21", 101, 900, 300, 100, 100, 50)));
  // The shot survives as well as the enemy: a touch that does no damage must not use it up.
  EXPECT_TRUE(shot3);
  nv::app::advance(200);
  EXPECT_FALSE(inLayer(4, r));
}

// What touches the ship, around the spawn shield (spawnTime above 3500 ms).
struct GateCase {
  // "body" stands for an enemy with 30 hit points that rams the ship. Any other value is the name
  // given to a projectile.
  const char* other;
  Phase phase;
  // The limit is exclusive: at 3500 the shield still holds, at 3501 it is gone.
  double spawnTime;
  bool bossAlive;
  double shipHP;     // of 160
  // Read for "enemyShot" rows only; in the others its value has no effect.
  bool shotRemoved;  // for an enemy shot
};

class ShipGate : public CombatWorld, public ::testing::WithParamInterface<GateCase> {};

// Calls the ship's listener once with a made-up contact, so each row shows the effect of a single
// event.
TEST_P(ShipGate, HitsCountOnlyAfterTheShield) {
  const auto& c = GetParam();
  ps().spawnTime = c.spawnTime;
  ps().bossAlive = c.bossAlive;
  auto other = std::string(c.other) == "body" ? enemy("img_30", 101, 200, 500, 100, 100, 30)
                                              : projectile(c.other, 200, 500);
  game::play::onShipCollision(touch(ship_, other, c.phase));
  EXPECT_EQ(hp(ship_), c.shipHP);
  if (std::string(c.other) == "enemyShot") {
    EXPECT_EQ(!other, c.shotRemoved);
  }
}

// From 160 hit points a shot costs 10, the red laser 100 and the 30 point enemy 30. Shots and
// bodies count on either phase, the laser only when the touch begins. With the boss gone a shot is
// still removed but costs nothing, while ramming still costs its 30. Under the shield a shot is
// not even removed.
INSTANTIATE_TEST_SUITE_P(
    Combat, ShipGate,
    ::testing::Values(GateCase{"enemyShot", Phase::Began, 3500, true, 160, false},
                      GateCase{"enemyShot", Phase::Began, 3501, true, 150, true},
                      GateCase{"enemyShot", Phase::Ended, 3501, true, 150, true},
                      GateCase{"enemyShot", Phase::Began, 3501, false, 160, true},
                      GateCase{"redlaser", Phase::Began, 3500, true, 160, false},
                      GateCase{"redlaser", Phase::Began, 3501, true, 60, false},
                      GateCase{"redlaser", Phase::Ended, 3501, true, 160, false},
                      GateCase{"body", Phase::Began, 3500, true, 160, false},
                      GateCase{"body", Phase::Began, 3501, false, 130, false},
                      GateCase{"body", Phase::Ended, 3501, true, 130, false}));

TEST_F(CombatWorld, RammingCostsBothSidesTheirFullHitPoints) {
  auto e = enemy("img_31", 101, 200, 500, 100, 100, 30);
  // Parts the current hit points from the full 30, so the checks below can tell which of the two
  // ramming uses.
  game::play::setCurrentHP(e.get(), 12);
  const double c0 = credits();
  game::play::onShipCollision(touch(ship_, e));
  EXPECT_EQ(hp(ship_), 130);  // the enemy's full 30, not the 12 it had left
  EXPECT_FALSE(ps().of(e.get()).alive);
  // Paid like any other kill: 0.7 * 30 + 70 = 91.
  EXPECT_DOUBLE_EQ(credits() - c0, 91);
  // The contact's end costs the ship nothing more: the enemy is no longer alive.
  game::play::onShipCollision(touch(ship_, e, Phase::Ended));
  EXPECT_EQ(hp(ship_), 130);
  EXPECT_DOUBLE_EQ(credits() - c0, 91);
}

TEST_F(CombatWorld, ShipDestroyedTakesTheDroidAlongAndStaysInPlace) {
  auto droid = projectile("droid", 150, 350);
  ps().droidObject = droid;
  setHP(droid, 285);
  // Exactly one enemy shot's worth, so the hit brings the ship to 0, which already counts as
  // destroyed.
  game::play::setCurrentHP(ship_.get(), 10);
  game::play::onShipCollision(touch(ship_, projectile("enemyShot", 200, 500)));
  EXPECT_FALSE(ps().shipAlive);
  // The droid had all its 285 hit points and was not touched; it goes because the ship did.
  EXPECT_FALSE(ps().droidAlive);
  // The ship object outlives its destruction, without a body and invisible, so a pointer to it
  // being set does not mean the ship is alive. Check shipAlive for that.
  EXPECT_TRUE(ps().shipObject);
  nv::app::advance(100);
  EXPECT_FALSE(nv::physics::hasBody(ship_.get()));
  EXPECT_EQ(ship_->alpha, 0);
  EXPECT_EQ(droid->alpha, 0);
  // Later shots no longer cost the dead ship anything.
  game::play::onShipCollision(touch(ship_, projectile("enemyShot", 200, 500)));
  EXPECT_EQ(hp(ship_), 0);
}

TEST_F(CombatWorld, DroidStillTakesEnemyFireAfterTheBoss) {
  auto droid = projectile("droid", 150, 350);
  ps().droidObject = droid;
  setHP(droid, 285);
  // With the boss gone the same shot takes 10 from the droid (285 to 275) and nothing from the
  // ship. The two listeners differ on purpose of this rule, so they cannot share one check.
  ps().bossAlive = false;
  game::play::onDroidCollision(touch(droid, projectile("enemyShot", 150, 350)));
  EXPECT_EQ(hp(droid), 275);
  game::play::onShipCollision(touch(ship_, projectile("enemyShot", 200, 500)));
  EXPECT_EQ(hp(ship_), 160);
  // The droid leaves pickups to the ship.
  game::play::dropDiamond(150, 350);
  nv::app::advance(20);
  nv::Ref<nv::Object> gem;
  // A dropped diamond is a direct child of the stage, not of a level layer or the shot group, so
  // it is searched for by name there.
  for (auto* c : nv::display::stage()->children())
    if (c->name == "gem") gem = c->ref();
  ASSERT_TRUE(gem);
  const double d0 = diamonds();
  game::play::onDroidCollision(touch(droid, gem));
  EXPECT_EQ(diamonds(), d0);
}

TEST_F(CombatWorld, DroidDiesAlone) {
  auto droid = projectile("droid", 150, 350);
  ps().droidObject = droid;
  setHP(droid, 100);
  // The enemy's full 120 exceeds the droid's 100. The loss does not pass on to the ship, unlike
  // the other way round.
  game::play::onDroidCollision(touch(droid, enemy("img_32", 101, 150, 350, 100, 100, 120)));
  EXPECT_FALSE(ps().droidAlive);
  EXPECT_TRUE(ps().shipAlive);
  EXPECT_EQ(droid->alpha, 0);
}

// Drops a diamond at a fixed place and hands back a Ref to it, or an empty one when the stage has
// none.
class Diamonds : public CombatWorld {
 protected:
  nv::Ref<nv::Object> drop() {
    game::play::dropDiamond(400, 300);
    for (auto* c : nv::display::stage()->children())
      if (c->name == "gem") return c->ref();
    return {};
  }
};

TEST_F(Diamonds, PickupAddsOneDiamondAndSavesAtOnce) {
  auto gem = drop();
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->x, 400);
  // The diamond exists at once but starts invisible; it needs about half a second to fade in.
  EXPECT_EQ(gem->alpha, 0);
  nv::app::advance(520);
  EXPECT_NEAR(gem->alpha, 1, 1e-9);
  ps().spawnTime = 0;  // pickups ignore the spawn shield
  game::play::onShipCollision(touch(ship_, gem));
  // The end of the same touch must not count the diamond again. The player starts with 5, so the
  // total has to be 6.
  game::play::onShipCollision(touch(ship_, gem, Phase::Ended));
  EXPECT_EQ(diamonds(), 6);
  // Clears the value in memory and loads the record again. Getting 6 back shows that the pickup
  // had already been written to the store.
  g().playerData.achievement[game::kSlotDiamonds] = 0;
  game::openPlayerData();
  EXPECT_EQ(diamonds(), 6);
  nv::app::advance(520);
  EXPECT_FALSE(gem);
}

// Sampled on both sides of each limit: still opaque at 2390 ms, partly faded at 2690, removed by
// 3010.
TEST_F(Diamonds, UntouchedPickupFadesFrom2400AndIsGoneAt3000) {
  auto gem = drop();
  nv::app::advance(2390);
  EXPECT_NEAR(gem->alpha, 1, 1e-9);
  nv::app::advance(300);
  EXPECT_LT(gem->alpha, 1);
  nv::app::advance(320);
  EXPECT_FALSE(gem);
}

TEST_F(CombatWorld, HpBarsFollowAndShrinkTowardsTheirCentre) {
  auto e = enemy("img_40", 101, 900, 300, 100, 80, 60);
  auto* bar = ps().of(e.get()).rect.get();
  ASSERT_TRUE(bar);
  // The bar is 8 above the enemy's top edge: 300 - 80 / 2 - 8 = 252.
  EXPECT_EQ(bar->y, 300 - 48);
  game::play::setCurrentHP(e.get(), 15);
  e->x = 850;
  game::play::updateEnemies();
  EXPECT_EQ(bar->x, 850);
  // Width is the enemy's width times current over full hit points: 100 * 15 / 60 = 25. The bar's x
  // stays equal to the enemy's, so both ends move inwards.
  EXPECT_EQ(bar->width, 25);
  // Setting hit points does not destroy anything by itself, as killCheck is not called. The width
  // has to stop at 0 for negative values.
  game::play::setCurrentHP(e.get(), -40);
  game::play::updateEnemies();
  EXPECT_EQ(bar->width, 0);
  // Nothing follows while a panel is shown.
  ps().gamePaused = true;
  e->x = 700;
  game::play::updateEnemies();
  EXPECT_EQ(bar->x, 850);
}

// Real contacts: listeners remove their own shot, the object they hit, or both, and the
// physics delivers nothing about what is gone.
TEST_F(CombatWorld, RemovalInsideCollisionListenersIsSafe) {
  auto droid = projectile("droid", 200, 500);
  ps().droidObject = droid;
  setHP(droid, 285);
  nv::physics::BodyDef sensor;
  // projectile() gives no body, so one is added here along with the listener. The droid stands at
  // the ship's own position so that one shot overlaps both.
  nv::physics::addBody(droid.get(), sensor);
  nv::physics::setCollisionListener(droid.get(), game::play::onDroidCollision);
  // One enemy shot over both the ship and the droid: removed by the first listener.
  auto shot = projectile("enemyShot", 200, 500);
  // The shot has a body but no listener of its own; the ship's and the droid's listeners are the
  // ones that may remove it.
  nv::physics::addBody(shot.get(), sensor);
  // Two bullets over one weak enemy: the first destroys it, both are removed.
  auto e = enemy("img_50", 101, 900, 300, 128, 169, 8);
  // The Refs are kept outside the physics so that removal can be seen after the step.
  std::vector<nv::Ref<nv::Object>> bullets;
  for (int i = 0; i < 2; ++i) {
    auto b = projectile("playerShot", 900, 300);
    nv::physics::addBody(b.get(), sensor);
    nv::physics::setCollisionListener(b.get(), game::play::onPlayerShotHit);
    bullets.push_back(b);
  }
  const double c0 = credits();
  nv::app::advance(50);
  EXPECT_FALSE(shot);
  // The order in which the two listeners run is left open, so the check adds both losses: 10 in
  // total, whichever took it.
  EXPECT_EQ((160 - hp(ship_)) + (285 - hp(droid)), 10);  // one of the two took it
  EXPECT_FALSE(bullets[0]);
  EXPECT_FALSE(ps().of(e.get()).alive);
  // One reward, 0.7 * 8 + 70 = 75.6; a second one would give 151.2. The value has no exact binary
  // form, hence the tolerance.
  EXPECT_NEAR(credits() - c0, 75.6, 1e-9);
  nv::app::advance(200);
  EXPECT_FALSE(e);
}

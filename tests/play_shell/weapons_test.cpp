// The player's weapons: the volley table level by level, the volley period, the laser's charge
// by laser level, and the rocket's choice of target.
#include "game/play/weapons.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/physics.h"
#include "game/play/combat.h"
#include "game/play/hud_links.h"
#include "game/play/shell.h"
#include "play_support/play_fixture.h"

using game::play::HudLabel;
using game::play::planVolley;
using game::play::ps;
using game::play::VolleyProjectile;
using game::play::VolleyShot;

namespace {

// A ship centred at (300, 400), 243 wide, the right edge at 1280: d = 980, T = d / 1.4 = 700.
constexpr double kX = 300, kY = 400, kW = 243, kRight = 1280, kV = 1.4;

struct Expected {
  int row;
  VolleyShot shot;
  double x, y, rotation, endY, time;
};

// The volley table written out for that ship, projectile by projectile.
const Expected kRows[] = {
    {1, VolleyShot::Bullet, 422.5, 375, 0, 375, 700},
    {1, VolleyShot::Bullet, 422.5, 425, 0, 425, 700},
    {2, VolleyShot::Bullet, 391.5, 365, 330, -41, 700},
    {2, VolleyShot::Bullet, 391.5, 435, 30, 841, 700},
    {3, VolleyShot::EnergyBall, 422.5, 400, 0, 400, 700},
    {4, VolleyShot::EnergyBall, 422.5, 375, 0, 375, 700},
    {4, VolleyShot::EnergyBall, 422.5, 425, 0, 425, 700},
    {5, VolleyShot::Bullet, 391.5, 335, 330, -90, 700},
    {5, VolleyShot::Bullet, 391.5, 465, 30, 890, 700},
    {6, VolleyShot::StillEnergyBall, 391.5, 335, 330, -90, 700},
    {6, VolleyShot::StillEnergyBall, 391.5, 465, 30, 890, 700},
    {7, VolleyShot::Bullet, 471.5, 400, 0, 400, 930 / 1.4},
    {8, VolleyShot::Bullet, 411.5, 400, 0, 400, 700},
    {9, VolleyShot::Bullet, 391.5, 310, 330, -90, 560},
    {9, VolleyShot::Bullet, 391.5, 490, 30, 890, 560},
    {10, VolleyShot::Bullet, 391.5, 335, 340, 106, 700},
    {10, VolleyShot::Bullet, 391.5, 465, 20, 694, 700},
    {11, VolleyShot::Bullet, 391.5, 325, 340, 155, 560},
    {11, VolleyShot::Bullet, 391.5, 475, 20, 645, 560},
};

struct Level {
  int wpnLvl;
  std::set<int> rows;
  int bullets, energyBalls, mostDamage;
};
const Level kLevels[] = {
    {1, {1, 2}, 4, 0, 32},           {2, {2, 3}, 2, 1, 40},
    {3, {2, 3, 5}, 4, 1, 56},        {4, {2, 4, 5}, 4, 2, 80},
    {5, {4, 5, 6}, 2, 4, 112},       {6, {4, 6, 7, 8}, 2, 4, 112},
    {7, {4, 6, 7, 8, 9}, 4, 4, 128}, {8, {4, 6, 7, 8, 9, 10, 11}, 8, 4, 160},
};

}  // namespace

TEST(VolleyTable, EveryRowOfEveryLevelStartsEndsAndFliesAsTabled) {
  for (const Level& lvl : kLevels) {
    std::vector<VolleyProjectile> got = planVolley(lvl.wpnLvl, kX, kY, kW, kRight, kV);
    std::vector<Expected> want;
    for (const Expected& e : kRows)
      if (lvl.rows.count(e.row)) want.push_back(e);
    ASSERT_EQ(got.size(), want.size()) << "level " << lvl.wpnLvl;
    int bullets = 0, balls = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& g = got[i];
      const auto& w = want[i];
      SCOPED_TRACE("level " + std::to_string(lvl.wpnLvl) + " row " + std::to_string(w.row));
      EXPECT_EQ(g.row, w.row);
      EXPECT_EQ(g.shot, w.shot);
      EXPECT_DOUBLE_EQ(g.x, w.x);
      EXPECT_DOUBLE_EQ(g.y, w.y);
      EXPECT_DOUBLE_EQ(g.rotation, w.rotation);
      EXPECT_DOUBLE_EQ(g.endX, kRight);
      EXPECT_NEAR(g.endY, w.endY, 1e-9);
      EXPECT_NEAR(g.time, w.time, 1e-9);
      (g.shot == VolleyShot::Bullet ? bullets : balls)++;
    }
    EXPECT_EQ(bullets, lvl.bullets) << "level " << lvl.wpnLvl;
    EXPECT_EQ(balls, lvl.energyBalls) << "level " << lvl.wpnLvl;
    EXPECT_EQ(bullets * 5 * 1.6 + balls * 15 * 1.6, lvl.mostDamage) << "level " << lvl.wpnLvl;
  }
}

TEST(LaserCharge, RatePerLevel) {
  const double fullAfter[] = {0, 9345.8, 8771.9, 8264.5, 7812.5, 7407.4, 7042.3};
  for (int lvl = 1; lvl <= 6; ++lvl)
    EXPECT_NEAR(100 / game::play::laserChargeRate(lvl), fullAfter[lvl], 0.05);
}

class Weapons : public play_test::PlayFixture {
 protected:
  void play(int wpnLvl, int droLvl = 0, int lasLvl = 1) {
    auto& pd = game::g().playerData;
    pd.wpnLvl = wpnLvl;
    pd.droLvl = droLvl;
    pd.lasLvl = lasLvl;
    startMission(1);
    ASSERT_TRUE(runToGo());
  }
  void holdFire() { touch(nv::Phase::Began, ps().fireButton->x, ps().fireButton->y, 9); }
  // Projectiles of the volley that has just left, by name.
  static size_t count(const char* name) { return named(name).size(); }
};

TEST_F(Weapons, AVolleyInTheSceneIsThePlannedOneAtTheShip) {
  for (int lvl : {1, 2, 5, 8}) {
    SCOPED_TRACE("level " + std::to_string(lvl));
    play(lvl);
    nv::Object* ship = ps().shipObject.get();
    std::vector<VolleyProjectile> plan;
    holdFire();
    // The volley leaves on the first frame the touch is delivered; the ship stands still.
    ps().fingerDown = false;
    nv::app::stepFrame();
    plan = planVolley(lvl, ship->x, ship->y, ship->width, game::g().screenRight, 1.4);
    size_t bullets = 0, balls = 0;
    for (const auto& p : plan) (p.shot == VolleyShot::Bullet ? bullets : balls)++;
    EXPECT_EQ(count("playerShot"), bullets);
    EXPECT_EQ(count("playerEnergy"), balls);
    for (const auto& p : plan) {
      auto at = named(p.shot == VolleyShot::Bullet ? "playerShot" : "playerEnergy");
      EXPECT_TRUE(std::any_of(at.begin(), at.end(),
                              [&](nv::Object* o) {
                                return std::abs(o->x - p.x) < 1e-6 && std::abs(o->y - p.y) < 1e-6 &&
                                       o->rotation == p.rotation &&
                                       o->parent() == ps().shotGroup.get();
                              }))
          << "row " << p.row << " at " << p.x << ", " << p.y;
    }
    // Half-way through its flight a straight bullet is half-way to the edge, and gone after.
    const VolleyProjectile first = plan.front();
    nv::app::advance(first.time / 2);
    auto shots = named("playerShot");
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [&](nv::Object* o) {
      return std::abs(o->x - (first.x + first.endX) / 2) < 25;
    }));
    leaveMission();
  }
}

TEST_F(Weapons, VolleysLeaveOnTheFirstFramePastTheirPeriodAndDropTheExcess) {
  play(1);
  // A volley frame is one that makes bullets never seen before.
  std::set<std::pair<uint32_t, uint32_t>> seen;
  auto volleyNow = [&] {
    bool fresh = false;
    for (nv::Object* o : named("playerShot"))
      fresh |= seen.insert({o->slotIndex(), o->slotGen()}).second;
    return fresh;
  };
  // Held after a long pause: the first volley leaves at once, and although the clock was far
  // past its period, the next one waits a whole period again (the excess is dropped).
  frames(60);
  holdFire();
  frames(1);
  ASSERT_TRUE(volleyNow());
  int framesBetween = 0;
  std::vector<int> gaps;
  for (int i = 0; i < 130; ++i) {
    nv::app::stepFrame();
    ++framesBetween;
    if (volleyNow()) {
      gaps.push_back(framesBetween);
      framesBetween = 0;
    }
  }
  ASSERT_GE(gaps.size(), 5u);
  // 333.33 ms is 20 frames: a volley leaves on the frame where the clock exceeds it, the 21st
  // (or the 20th when the clock's rounding lands a hair above).
  for (int gap : gaps) {
    EXPECT_GE(gap, 20);
    EXPECT_LE(gap, 21);
  }
  // Releasing the button stops the volleys; the clock runs on.
  touch(nv::Phase::Ended, ps().fireButton->x, ps().fireButton->y, 9);
  frames(30);
  EXPECT_FALSE(ps().fireHeld);
  EXPECT_FALSE(volleyNow());
  EXPECT_GT(ps().volleyClock, 333.34);
}

TEST_F(Weapons, RocketsFlyEvery1500MsFromLevelSeven) {
  for (int lvl : {6, 7}) {
    play(lvl);
    holdFire();
    frames(1);
    EXPECT_EQ(count("playerRocket"), lvl >= 7 ? 1u : 0u) << lvl;
    EXPECT_EQ(ps().rocketClock, 0) << lvl;  // reset at every level
    leaveMission();
  }
}

TEST_F(Weapons, DroidShotsScaleWithTheDroidLevel) {
  play(1, 3);
  holdFire();
  frames(1);
  auto shots = named("droidShot");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_DOUBLE_EQ(shots[0]->xScale, 1.6);
  EXPECT_EQ(ps().of(ps().droidObject.get()).shotPower, 19);
}

TEST_F(Weapons, LaserChargesToFullInItsTimeThenFiresOnce) {
  for (int lasLvl : {1, 6}) {
    SCOPED_TRACE("laser level " + std::to_string(lasLvl));
    play(1, 0, lasLvl);
    // The laser charges on every frame that begins with the mission running.
    double runningMs = 0;
    for (int i = 0; i < 1200 && ps().laserCharge < 100; ++i) {
      const bool wasRunning = ps().running();
      nv::app::stepFrame();
      if (wasRunning) runningMs += ps().frameDelta;
    }
    ASSERT_EQ(ps().laserCharge, 100);
    const double expected = 100 / game::play::laserChargeRate(lasLvl);
    EXPECT_GE(runningMs, expected - 1000.0 / 60);
    EXPECT_LE(runningMs, expected + 1000.0 / 60);
    EXPECT_EQ(game::play::hudText(HudLabel::Laser), "LASER READY!");
    frames(20);
    EXPECT_EQ(ps().laserButton->alpha, 1);
    touch(nv::Phase::Began, ps().laserButton->x, ps().laserButton->y, 4);
    frames(1);
    EXPECT_EQ(ps().laserCharge, ps().frameDelta * game::play::laserChargeRate(lasLvl));
    ASSERT_EQ(named("biglaser").size(), 1u);
    nv::Object* beam = named("biglaser")[0];
    EXPECT_EQ(beam->parent(), ps().shipGroup.get());
    EXPECT_DOUBLE_EQ(beam->x, ps().shipObject->x + beam->width / 2);
    touch(nv::Phase::Ended, ps().laserButton->x, ps().laserButton->y, 4);
    nv::app::advance(720);
    EXPECT_TRUE(named("biglaser").empty());
    leaveMission();
  }
}

TEST_F(Weapons, AnAlmostFullLaserDoesNotFire) {
  play(1);
  ps().laserCharge = 99.9 - ps().frameDelta * game::play::laserChargeRate(1);
  frames(1);
  EXPECT_EQ(game::play::hudText(HudLabel::Laser), "LASER: 99%");
  touch(nv::Phase::Began, ps().laserButton->x, ps().laserButton->y, 4);
  frames(1);
  EXPECT_TRUE(named("biglaser").empty());
}

// The extent of an object's body around its centre (top and bottom as offsets from its y).
void bodyExtent(const nv::Object* obj, double& top, double& bottom) {
  top = 1e9;
  bottom = -1e9;
  for (const auto& points : nv::physics::outline(obj))
    for (size_t i = 1; i < points.size(); i += 2) {
      top = std::min(top, points[i] - obj->y);
      bottom = std::max(bottom, points[i] - obj->y);
    }
}

// Enemies of the level, still and hard to kill, to be placed where a beam does or does not reach.
std::vector<nv::Ref<nv::Object>> stillEnemies(size_t n) {
  std::vector<nv::Ref<nv::Object>> out;
  for (const nv::Ref<nv::Object>& e : ps().currentLevel->layer(5)->objects)
    if (e && out.size() < n && ps().kindOf(e.get()) == game::ObjKind::Enemy) {
      ps().of(e.get()).shooting = 100;
      game::play::setFullHP(e.get(), 1e6);
      game::play::setCurrentHP(e.get(), 1e6);
      out.push_back(e);
    }
  return out;
}

// The player's beam hurts what its picture crosses: near the ship, and at the edge of its height
// once it has grown; still once per touch, and never a target far right of the screen.
TEST_F(Weapons, TheBeamHurtsWhatItsPictureCrossesOnce) {
  play(1, 0, 6);
  nv::Object* ship = ps().shipObject.get();
  ship->x = 300;
  ship->y = 400;
  ps().laserCharge = 99.99;
  frames(20);
  auto enemies = stillEnemies(3);
  ASSERT_EQ(enemies.size(), 3u);
  nv::Object *near = enemies[0].get(), *edge = enemies[1].get(), *beyond = enemies[2].get();
  // 150 clear of the ship, more than the level scrolls while the beam lasts.
  near->x = ship->x + ship->width / 2 + near->width / 2 + 150;
  near->y = 400;
  // Its body 10 units clear of the beam as made (32 high), inside it once grown to 2.8 x.
  double top, bottom;
  bodyExtent(edge, top, bottom);
  edge->x = 900;
  edge->y = 400 + 16 + 10 - top;
  beyond->x = game::g().screenRight + 150 + beyond->width / 2 + 100;
  beyond->y = 400;
  frames(2);

  touch(nv::Phase::Began, ps().laserButton->x, ps().laserButton->y, 4);
  frames(1);
  touch(nv::Phase::Ended, ps().laserButton->x, ps().laserButton->y, 4);
  ASSERT_EQ(named("biglaser").size(), 1u);
  frames(45);
  EXPECT_TRUE(named("biglaser").empty());
  const double hit = 1e6 - game::play::beamDamage(6);
  EXPECT_DOUBLE_EQ(game::play::currentHP(near), hit) << "near the ship";
  EXPECT_DOUBLE_EQ(game::play::currentHP(edge), hit) << "at the edge of the grown beam";
  EXPECT_DOUBLE_EQ(game::play::currentHP(beyond), 1e6) << "far right of the screen";
}

// An enemy's red laser hurts a ship that its stretched picture reaches, once.
TEST_F(Weapons, ARedLaserHurtsAShipItsStretchedPictureReaches) {
  play(1);
  nv::Object* ship = ps().shipObject.get();
  const double full = game::play::currentHP(ship);
  auto gunner = stillEnemies(1).at(0);
  ps().of(gunner.get()).shooting = 111;
  ps().of(gunner.get()).trig = 3;
  ps().of(gunner.get()).timer = 1001;
  gunner->x = game::g().screenRight - 300;
  gunner->y = 200;
  // The ship's body 5 units clear of the beam as made (40 high), inside it stretched to 1.5 x.
  double top, bottom;
  bodyExtent(ship, top, bottom);
  ship->y = 200 + 20 + 5 - top;
  frames(1);
  ASSERT_EQ(named("redlaser").size(), 1u);
  for (int i = 0; i < 45; ++i) {
    ship->y = 200 + 20 + 5 - top;
    frames(1);
  }
  EXPECT_TRUE(named("redlaser").empty());
  EXPECT_DOUBLE_EQ(game::play::currentHP(ship), full - game::play::kRedLaserDamage);
}

class RocketTarget : public Weapons {
 protected:
  void SetUp() override {
    Weapons::SetUp();
    play(7);
    // Take the level's own enemies out of the search window.
    for (auto& r : ps().currentLevel->layer(5)->objects) r->x = 1e6;
  }
  nv::Object* place(int layer, double x, double y, bool enemy = true) {
    auto img = nv::display::newImage(nullptr, "Images/shot.png");
    img->x = x;
    img->y = y;
    if (enemy) ps().of(img.get()).tojest = game::ObjKind::Enemy;
    ps().currentLevel->layer(layer)->objects.push_back(img);
    return img.get();
  }
  game::play::OptPoint pick() {
    game::play::pickRocketTarget();
    return ps().rocketTarget;
  }
};

TEST_F(RocketTarget, NearestRockOrOnScreenEnemyWins) {
  nv::Object* ship = ps().shipObject.get();
  ship->x = 300;
  ship->y = 400;
  const auto& gl = game::g();
  struct Case {
    const char* what;
    int layer;
    double x, y;
    bool enemy;
    bool chosen;
  };
  const Case cases[] = {
      {"enemy in view", 5, 700, 400, true, true},
      {"enemy above the screen", 5, 400, gl.screenTop - 1, true, false},
      {"enemy below the screen", 5, 400, gl.screenBottom + 1, true, false},
      {"enemy not tagged enemy", 5, 400, 400, false, false},
      {"enemy beyond the window", 5, gl.screenRight + 150, 400, true, false},
      {"enemy at the left edge", 5, gl.screenLeft, 400, true, false},
      {"rock above the screen", 4, 400, gl.screenTop - 100, false, true},
      {"rock just inside the window", 4, gl.screenRight + 149, 400, false, true},
  };
  for (const Case& c : cases) {
    nv::Object* o = place(c.layer, c.x, c.y, c.enemy);
    auto t = pick();
    ASSERT_TRUE(t.has) << c.what;
    if (c.chosen) {
      EXPECT_EQ(t.x, c.x) << c.what;
      EXPECT_EQ(t.y, c.y) << c.what;
    } else {
      EXPECT_EQ(t.x, gl.screenRight + 200) << c.what;
      EXPECT_EQ(t.y, gl.centerY) << c.what;
    }
    o->x = 1e6;
  }
}

TEST_F(RocketTarget, OnEqualDistanceTheRockWinsAndNearerBeatsFarther) {
  nv::Object* ship = ps().shipObject.get();
  ship->x = 300;
  ship->y = 400;
  place(5, 600, 400);         // enemy, 300 away
  place(4, 300, 700, false);  // rock, 300 away: visited first, keeps the target
  auto t = pick();
  EXPECT_EQ(t.x, 300);
  EXPECT_EQ(t.y, 700);
  place(5, 500, 400);  // a nearer enemy
  t = pick();
  EXPECT_EQ(t.x, 500);
}

TEST_F(RocketTarget, BelowLevelSixTheTargetIsLeftAlone) {
  game::g().playerData.wpnLvl = 5;
  ps().rocketTarget = {true, 1, 2};
  place(5, 600, 400);
  auto t = pick();
  EXPECT_EQ(t.x, 1);
  EXPECT_EQ(t.y, 2);
}

TEST_F(RocketTarget, ARocketFliesToTheTargetAtTwoUnitsPerMs) {
  nv::Object* ship = ps().shipObject.get();
  ps().fingerDown = false;
  ship->x = 300;
  ship->y = 400;
  place(5, 700, 400);
  frames(1);
  holdFire();
  const game::play::OptPoint aim = ps().rocketTarget;  // the target when it leaves
  frames(1);
  auto rockets = named("playerRocket");
  ASSERT_EQ(rockets.size(), 1u);
  nv::Ref<nv::Object> rocket(rockets[0]);
  const double flight = 0.5 * std::hypot(aim.x - 300, aim.y - 400);
  // Half-way after half the flight; at the point when it ends; then it bursts for 300 ms.
  nv::app::advance(flight / 2);
  EXPECT_NEAR(rocket->x, (300 + aim.x) / 2, 2 * 1000.0 / 60 + 1e-6);
  nv::app::advance(flight / 2 + 1000.0 / 60);
  EXPECT_NEAR(rocket->x, aim.x, 1e-6);
  EXPECT_NEAR(rocket->y, aim.y, 1e-6);
  nv::app::advance(320);
  EXPECT_FALSE(rocket);
}

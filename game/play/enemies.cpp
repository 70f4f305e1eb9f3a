// Enemy behaviour: the per-frame scheduler and the act of one enemy by its code.
#include "game/play/enemies.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/random.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/play/play_state.h"

namespace game::play {

namespace {

constexpr double kPeriod = 1000;

// A whole number from 1 to n; a bound that is not whole counts by its whole part.
int rnd(double n) { return nv::rng().wholeTo(std::max(1, static_cast<int>(std::floor(n)))); }

// A linear move of the enemy to absolute coordinates; an unset one is left to the scroll.
void moveTo(const nv::Ref<nv::Object>& enemy, std::optional<double> x, std::optional<double> y,
            double ms) {
  nv::anim::TransitionDef def;
  def.time = ms;
  def.x = x;
  def.y = y;
  nv::anim::to(enemy, def);
}

ShotEnd toLeftEdge() { return {g().screenLeft, 0, true, false}; }
ShotEnd toPoint(double x, double y) { return {x, y, true, true}; }

// What the act reads: the enemy at the act (and the states it keeps), the ship, the screen.
struct Act {
  nv::Ref<nv::Object> ref;
  nv::Object* e;
  ObjFields& f;
  double x, y, w, h, D, sx, sy;
};

double aimedTime(const Act& a, double factor, double startY) {
  return factor * std::sqrt(a.D * a.D + (a.sy - startY) * (a.sy - startY));
}

double rightHalfX() { return g().screenWidth / 2 + rnd(g().screenWidth / 2); }

void fan(const Act& a) {
  const double sx = a.x - a.w / 3 - 30, sl = g().screenLeft, t = 1.2 * a.D;
  makeEnemyShot(1, 30, sx, a.y - 35, toPoint(sl, a.y - 0.45 * a.D), t);
  makeEnemyShot(1, 0, sx, a.y, toLeftEdge(), t);
  makeEnemyShot(1, 330, sx, a.y + 35, toPoint(sl, a.y + 0.45 * a.D), t);
}

void turret(const Act& a) {
  // The turn turns to a fraction the level gave it, and keeps whole degrees from then on.
  const double rot = a.f.rot + 45;
  a.f.rot = std::trunc(rot);
  nv::anim::TransitionDef turn;
  turn.time = 500;
  turn.delay = 100;
  turn.rotation = rot;
  nv::anim::to(a.ref, turn);
  const double sl = g().screenLeft, sr = g().screenRight, st = g().screenTop, sb = g().screenBottom,
               x = a.x, y = a.y;
  const double tl = 1.3 * std::fabs(x - sl), tr = 1.3 * std::fabs(x - sr);
  if (a.f.changer) {
    a.f.changer = false;
    makeEnemyShot(2, 0, x, y, toLeftEdge(), tl);
    makeEnemyShot(2, 0, x, y, {sr, 0, true, false}, tr);
    makeEnemyShot(2, 0, x, y, {0, st, false, true}, 1.3 * std::fabs(y - st));
    makeEnemyShot(2, 0, x, y, {0, sb, false, true}, 1.3 * std::fabs(y - sb));
  } else {
    a.f.changer = true;
    makeEnemyShot(2, 0, x, y, toPoint(sl, y - 0.7 * (x - sl)), tl);
    makeEnemyShot(2, 0, x, y, toPoint(sr, y - 0.7 * (sr - x)), tr);
    makeEnemyShot(2, 0, x, y, toPoint(sl, y + 0.7 * (x - sl)), tl);
    makeEnemyShot(2, 0, x, y, toPoint(sr, y + 0.7 * (sr - x)), tr);
  }
}

// The groups red lasers draw their gunners in. A group goes once it is empty: its beam has ended
// and its gunner has moved on to a newer group or been removed.
std::vector<nv::Ref<nv::Group>>& laserGroups() {
  static std::vector<nv::Ref<nv::Group>> groups;
  return groups;
}

// A beam's sensor grows with its picture as the beam stretches.
void fitRedLasers() {
  for (const nv::Ref<nv::Group>& group : laserGroups())
    if (nv::Group* g = group.get())
      for (nv::Object* child : g->children())
        if (child->name == "redlaser") nv::physics::fitToObject(child);
}

void dropEmptyLaserGroups() {
  auto& groups = laserGroups();
  std::erase_if(groups, [](const nv::Ref<nv::Group>& ref) {
    auto* group = ref.get();
    if (group && group->numChildren()) return false;
    if (group) nv::remove(ref);
    return true;
  });
}

}  // namespace

void removeRedLasers() {
  for (const nv::Ref<nv::Group>& group : laserGroups()) {
    if (nv::Group* g = group.get())
      for (nv::Object* child : g->children()) nv::anim::cancelAll(child->ref());
    nv::remove(group);
  }
  laserGroups().clear();
}

namespace {

void redLaser(const Act& a) {
  auto group = nv::display::newGroup();
  laserGroups().push_back(group);
  auto beam = makeRedLaser(group.get(), a.x + a.w / 2 - redLaserImageWidth(), a.y);
  group->insert(a.e);
  beam->toBack();
  dropEmptyLaserGroups();
  flashRedLaser(beam);
}

void laserGunner(const Act& a) {
  // Five steps: move, wait, wait, fire, wait; a step outside them never acts.
  int& trig = a.f.trig;
  if (trig == 0) {
    trig = 1;
    const double tx = rightHalfX();
    moveTo(a.ref, tx, a.sy, 2000);
  } else if (trig == 1 || trig == 2) {
    ++trig;
  } else if (trig == 3) {
    trig = 4;
    redLaser(a);
  } else if (trig == 4) {
    trig = 0;
  }
}

// Codes 112 and 113 first hide beyond the edge away from the ship, then cut back in.
void hide(const Act& a, bool diver) {
  const double edge = a.sy < g().screenHeight / 2 ? g().screenBottom + a.h : g().screenTop - a.h;
  moveTo(a.ref, std::nullopt, edge, 300);
  nv::anim::timerAfter(300, [ref = a.ref, diver] {
    if (!ref) return;
    const double x = diver ? rnd(g().screenWidth) : g().centerX - 50;
    moveTo(ref, x, std::nullopt, 700);
  });
  a.f.positioned = true;
}

void flanker(const Act& a) {
  if (!a.f.positioned) {
    hide(a, false);
    return;
  }
  const double tx = rightHalfX();
  const double ty = rnd(g().screenHeight);
  moveTo(a.ref, tx, ty, 1000);
  if (a.f.trig == 0) {
    a.f.trig = 1;
    fan(a);
  } else {
    a.f.trig = 0;
    const double sx = a.x - a.w / 3 - 30;
    for (double sy : {a.y - 20, a.y + 20})
      makeEnemyShot(2, 0, sx, sy, toPoint(g().screenLeft, a.sy), aimedTime(a, 1.3, sy));
  }
}

void diver(const Act& a) {
  if (!a.f.positioned) {
    hide(a, true);
    return;
  }
  if (a.f.trig != 0) return;
  const double target = a.y <= g().screenTop ? g().screenBottom + a.h : g().screenTop - a.h;
  const double spin = rnd(2) == 1 ? 720 : -720;
  nv::anim::TransitionDef dive;
  dive.time = 5000;
  dive.rotation = spin;
  dive.x = a.sx;
  dive.y = target;
  nv::anim::to(a.ref, dive);
  a.f.trig = 1;
}

// Moves of codes 107, 114 and 115: a random point of the right half at the ship's height.
void toRightHalfAtShip(const Act& a) {
  const double tx = rightHalfX();
  moveTo(a.ref, tx, a.sy, 1000);
}

void tripleStraight(const Act& a) {
  makeEnemyShot(1, 0, a.x - a.w / 3 - 30, a.y, toLeftEdge(), a.D);
  makeEnemyShot(1, 0, a.x - a.w / 3, a.y + 30, toLeftEdge(), a.D);
  makeEnemyShot(1, 0, a.x - a.w / 3, a.y - 30, toLeftEdge(), a.D);
}

// Acts by the code; false for a code that is not in the table.
bool act(const Act& a, int code) {
  const double sl = g().screenLeft;
  const double front = a.x - a.w / 2 + 1;  // just ahead of the enemy's nose
  if (code == 101) {
    makeEnemyShot(1, 0, front, a.y, toLeftEdge(), std::fabs(a.D));
  } else if (code == 102) {
    makeEnemyShot(1, 0, front, a.y - 20, toLeftEdge(), std::fabs(a.D));
    makeEnemyShot(1, 0, front, a.y + 20, toLeftEdge(), std::fabs(a.D));
  } else if (code == 103) {
    makeEnemyShot(2, 0, a.x, a.y, toPoint(sl, a.sy), aimedTime(a, 1.3, a.y));
  } else if (code == 104) {
    fan(a);
  } else if (code == 105) {
    turret(a);
  } else if (code == 106) {
    if (!a.f.launched) {
      moveTo(a.ref, sl - 100, a.sy, 1200 + rnd(500));
      a.f.launched = true;
    }
  } else if (code == 107) {
    toRightHalfAtShip(a);
    tripleStraight(a);
  } else if (code == 108) {
    const double tx = rightHalfX();
    const double ty = rnd(g().screenHeight);
    moveTo(a.ref, tx, ty, 1000);
    makeEnemyShot(2, 0, a.x, a.y, toPoint(sl, a.sy), aimedTime(a, 1.1, a.y));
  } else if (code == 109) {
    if (!a.f.launched) {
      moveTo(a.ref, sl - 100, std::nullopt, 1000 + rnd(400));
      a.f.launched = true;
    }
  } else if (code == 110) {
    moveTo(a.ref, std::nullopt, rnd(g().screenHeight), 1000);
    makeEnemyShot(1, 0, front, a.y, toLeftEdge(), 0.9 * std::fabs(a.D));
  } else if (code == 111) {
    laserGunner(a);
  } else if (code == 112) {
    flanker(a);
  } else if (code == 113) {
    diver(a);
  } else if (code == 114) {
    toRightHalfAtShip(a);
    makeEnemyShot(1, 0, a.x - a.w / 3, a.y + 30, toLeftEdge(), 0.6 * a.D);
  } else if (code == 115) {
    toRightHalfAtShip(a);
    makeEnemyShot(1, 0, a.x - a.w / 3 - 30, a.y, toLeftEdge(), a.D);
    makeEnemyShot(1, 345, a.x - a.w / 3, a.y + 30, toPoint(sl, a.y + 0.3 * a.D), a.D);
    makeEnemyShot(1, 15, a.x - a.w / 3, a.y - 30, toPoint(sl, a.y - 0.3 * a.D), a.D);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool inActionWindow(const nv::Object* obj) {
  return obj && g().screenLeft - obj->width < obj->x && obj->x < g().screenRight + obj->width;
}

void scheduleEnemyFire() {
  dropEmptyLaserGroups();
  fitRedLasers();
  auto& st = ps();
  if (!st.currentLevel || st.gamePaused || st.respawnShown) return;
  auto* layer = st.currentLevel->layer(5);
  if (!layer) return;
  const std::vector<nv::Ref<nv::Object>> objects = layer->objects;
  for (const auto& ref : objects) {
    auto* obj = ref.get();
    // The window first: most of a level's enemies are off the screen.
    if (!inActionWindow(obj) || st.kindOf(obj) != ObjKind::Enemy) continue;
    const int code = st.codeOf(obj);
    if (code == 100) continue;
    enemyFire(ref, code);
  }
}

void enemyFire(const nv::Ref<nv::Object>& enemy, int code) {
  auto& st = ps();
  auto* e = enemy.get();
  if (!e) return;
  auto& f = st.of(e);
  f.timer += st.frameDelta;
  auto* ship = st.shipObject.get();
  if (!(f.timer > kPeriod) || !ship || !st.running()) return;
  Act a{enemy, e, f, e->x, e->y, e->width, e->height, e->x - g().screenLeft, ship->x, ship->y};
  // 115 acts again after 650 ms, every other code after 1000; an unknown code keeps counting.
  if (act(a, code)) f.timer = code == 115 ? 350 : 0;
}

}  // namespace game::play

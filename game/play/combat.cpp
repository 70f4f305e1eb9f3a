// Combat: rewards, hit points in the objects' fields, the kill rule, the destructions of rocks and
// enemies, and the hits of the player's projectiles and of enemy shots against rocks.
#include "game/play/combat.h"

#include <cmath>
#include <string_view>

#include "engine/anim/anim.h"
#include "engine/core/random.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/core/sounds.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_rock.h"
#include "game/effects/hit_smoke.h"
#include "game/play/combat_links.h"
#include "game/play/play_state.h"

namespace game::play {

double enemyCredits(double cHP) { return 70 + 0.7 * cHP; }
double enemyScore(double cHP) { return 25 + 0.2 * cHP; }
double rockCredits(double cHP) { return 40 + 0.5 * cHP; }
double floatingScore(double cHP) { return 25 + std::floor(0.2 * cHP); }
double beamDamage(int lasLvl) { return 100 + 40.0 * lasLvl; }

double fullHP(const nv::Object* obj) {
  const ObjFields* f = ps().find(obj);
  return f ? f->cHP : 0;
}
double currentHP(const nv::Object* obj) {
  const ObjFields* f = ps().find(obj);
  return f ? f->HP : 0;
}
void setFullHP(nv::Object* obj, double v) {
  if (!obj) return;
  ObjFields& f = ps().of(obj);
  f.cHP = v;
  f.hasFullHP = true;
}
void setCurrentHP(nv::Object* obj, double v) {
  if (obj) ps().of(obj).HP = v;
}
bool hasFullHP(const nv::Object* obj) {
  const ObjFields* f = ps().find(obj);
  return f && f->hasFullHP;
}

namespace {

// What the player's projectiles pass through.
bool isNonTarget(std::string_view name) {
  for (const char* n : {"player", "droid", "playerShot", "playerEnergy", "playerRocket",
                        "droidShot", "biglaser", "enemyShot", "redlaser", "gem"})
    if (name == n) return true;
  return false;
}

void damage(const nv::Ref<nv::Object>& target, double amount) {
  if (auto* t = target.get()) setCurrentHP(t, currentHP(t) - amount);
}

void playExplosionSound() { playSound(nv::rng().wholeTo(2) == 1 ? Snd::Expl1 : Snd::Expl2); }

// Fades an object out, then has the level take it out of its layer by name.
void fadeOutOfLayer(const nv::Ref<nv::Object>& obj, double ms, const std::string& layer) {
  nv::anim::TransitionDef fade;
  fade.time = ms;
  fade.alpha = 0;
  fade.onComplete = [obj, layer] {
    auto* o = obj.get();
    auto& lvl = ps().currentLevel;
    if (o && lvl) lvl->removeObject(layer, o->name);
  };
  nv::anim::to(obj, fade);
}

// Bullets, energy balls and droid shots: stopped and removed at the first target they touch.
void stoppingHit(const nv::physics::CollisionEvent& e, const nv::Ref<nv::Object>& source,
                 double power) {
  if (e.phase != nv::physics::Phase::Began) return;
  auto* other = e.other.get();
  if (!other || isNonTarget(other->name)) return;
  nv::anim::cancelAll(e.self);
  hitSmoke::Launch(e.self);
  nv::remove(e.self);
  if (!source) return;
  damage(e.other, power);
  killCheck(e.other);
}

}  // namespace

void killCheck(const nv::Ref<nv::Object>& ref) {
  auto* obj = ref.get();
  if (!obj) return;
  auto& f = ps().of(obj);
  if (!(currentHP(obj) <= 0) || !f.alive) return;
  f.alive = false;
  showFloatingScore(floatingScore(fullHP(obj)), obj->x, obj->y, obj->height);
  const ObjKind kind = f.tojest;
  if (kind == ObjKind::Rock)
    destroyRock(ref);
  else if (kind == ObjKind::Enemy)
    destroyEnemy(ref);
}

void destroyRock(const nv::Ref<nv::Object>& rock) {
  auto* r = rock.get();
  if (!r) return;
  playExplosionSound();
  explosionRock::Launch(rock);
  g().playerData.credits += rockCredits(fullHP(r));
  fadeOutOfLayer(rock, 150, "rocks");
}

void destroyEnemy(const nv::Ref<nv::Object>& enemy) {
  auto* e = enemy.get();
  if (!e) return;
  if (nv::rng().wholeTo(350) == 99) {
    const double x = e->x, y = e->y;
    nv::anim::timerAfter(300, [x, y] { dropDiamond(x, y); });
  }
  playExplosionSound();
  const nv::Ref<nv::Rect> bar = ps().of(e).rect;
  if (bar) {
    nv::anim::TransitionDef fade;
    fade.time = 200;
    fade.alpha = 0;
    fade.onComplete = [bar] { nv::remove(bar); };
    nv::anim::to(bar, fade);
  }
  nv::anim::cancelAll(enemy);
  const bool isBoss = e->name == "boss";
  const bool completes = isBoss && !ps().missionOver;
  if (completes) missionComplete();
  // The completion may have changed the object (the boss's raised hit points stay as they are).
  e = enemy.get();
  if (!e) return;
  const double cHP = fullHP(e);
  g().playerData.credits += enemyCredits(cHP);
  g().playerData.achievement[kSlotScore] += enemyScore(cHP);
  // One save holds the completion and the boss's reward: an end of the process between two
  // saves would keep the one and lose the other.
  if (completes) savePlayerData();
  explosion::Launch(enemy);
  fadeOutOfLayer(enemy, 80, isBoss ? "boss" : "enemies");
}

void onPlayerShotHit(const nv::physics::CollisionEvent& e) {
  const auto& ship = ps().shipObject;
  stoppingHit(e, ship, ship ? 5 * ps().of(ship.get()).shotPower : 0);
}

void onPlayerEnergyHit(const nv::physics::CollisionEvent& e) {
  const auto& ship = ps().shipObject;
  stoppingHit(e, ship, ship ? 15 * ps().of(ship.get()).shotPower : 0);
}

void onDroidShotHit(const nv::physics::CollisionEvent& e) {
  const auto& droid = ps().droidObject;
  stoppingHit(e, droid, droid ? 8 * ps().of(droid.get()).shotPower : 0);
}

void onPlayerRocketHit(const nv::physics::CollisionEvent& e) {
  if (e.phase != nv::physics::Phase::Began) return;
  auto* other = e.other.get();
  if (!other || isNonTarget(other->name)) return;
  // The rocket flies on unseen; each target it starts to touch is hit when this blast ends.
  nv::anim::TransitionDef blast;
  blast.time = kRocketDelay;
  blast.xScale = blast.yScale = 1.8;
  blast.alpha = 0;
  blast.rotation = 360;
  blast.onComplete = [target = e.other] {
    if (!ps().shipObject) return;
    damage(target, kRocketDamage);
    killCheck(target);
  };
  nv::anim::to(e.self, blast);
}

void onBigLaserHit(const nv::physics::CollisionEvent& e) {
  if (e.phase != nv::physics::Phase::Began) return;
  auto* other = e.other.get();
  if (!other || isNonTarget(other->name)) return;
  hitSmoke::Launch(e.self);
  if (!ps().shipObject || !(other->x < g().screenRight + kNearScreenMargin)) return;
  damage(e.other, beamDamage(g().playerData.lasLvl));
  killCheck(e.other);
}

void onEnemyShotHit(const nv::physics::CollisionEvent& e) {
  if (e.phase != nv::physics::Phase::Began) return;
  auto* rock = e.other.get();
  if (!rock || ps().kindOf(rock) != ObjKind::Rock) return;
  nv::anim::cancelAll(e.self);
  hitSmoke::Launch(e.self);
  nv::remove(e.self);
  damage(e.other, kEnemyShotDamage);
  auto& f = ps().of(rock);
  if (currentHP(rock) <= 0 && f.alive) {
    f.alive = false;
    destroyRock(e.other);
  }
}

}  // namespace game::play

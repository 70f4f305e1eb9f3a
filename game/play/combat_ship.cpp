// Combat: what touches the ship and the droid (enemy shots, red lasers, enemy and rock bodies,
// diamond pickups), and their destruction.
#include <string_view>

#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/core/sounds.h"
#include "game/effects/explosion.h"
#include "game/effects/hit_smoke.h"
#include "game/effects/sparks.h"
#include "game/play/combat.h"
#include "game/play/combat_links.h"
#include "game/play/play_state.h"

namespace game::play {

namespace {

// What the ship's listener ignores; the droid also ignores "player" and "gem".
bool ignoredByShip(std::string_view name) {
  for (const char* n :
       {"playerShot", "playerEnergy", "playerRocket", "droidShot", "biglaser", "droid"})
    if (name == n) return true;
  return false;
}
bool ignoredByDroid(std::string_view name) {
  return ignoredByShip(name) || name == "player" || name == "gem";
}

bool shielded() { return !(ps().spawnTime > kSpawnShield); }

void fadeTo(const nv::Ref<nv::Object>& obj, double ms, double alpha) {
  if (!obj) return;
  nv::anim::TransitionDef def;
  def.time = ms;
  def.alpha = alpha;
  nv::anim::to(obj, def);
}

void removeBodyLater(const nv::Ref<nv::Object>& obj) {
  nv::anim::timerAfter(25, [obj] {
    if (auto* o = obj.get()) nv::physics::removeBody(o);
  });
}

// An enemy shot that strikes: stopped, smoke where it was, removed.
void stopShot(const nv::Ref<nv::Object>& shot) {
  nv::anim::cancelAll(shot);
  hitSmoke::Launch(shot);
  nv::remove(shot);
}

// One side of a hit on the ship or the droid: how it is shown and what its death does.
struct Side {
  nv::Ref<nv::Object> obj;
  bool alive;           // shipAlive or droidAlive
  bool needsBoss;       // shots and lasers hurt only while the boss lives (the ship)
  bool bodyNeedsAlive;  // a body's contact shows and costs only while alive (the ship)
  const char* prefix;   // armour label text
  void (*pop)();
  void (*setText)(const std::string&);
  void (*die)();
};

void shipDies() {
  destroyShip();
  nv::anim::timerAfter(2000, [] { toggleRespawnPanel(); });
}

// Shot or laser damage, gated as the side requires; then the label and the death test.
void takeHit(Side& s, double amount, bool gated) {
  auto* o = s.obj.get();
  if (gated && s.alive) setCurrentHP(o, currentHP(o) - amount);
  s.setText(armourText(s.prefix, currentHP(o), fullHP(o)));
  if (currentHP(o) <= 0 && s.alive) {
    s.setText(std::string(s.prefix) + "0%");
    s.die();
  }
}

void collide(Side s, const nv::physics::CollisionEvent& e) {
  auto* other = e.other.get();
  const std::string_view name = other->name;
  const bool bossGate = !s.needsBoss || ps().bossAlive;
  if (name == "enemyShot") {
    if (shielded()) return;
    s.pop();
    stopShot(e.other);
    takeHit(s, kEnemyShotDamage, bossGate);
    sparks::Launch(s.obj->x, s.obj->y);
  } else if (name == "redlaser") {
    if (e.phase != nv::physics::Phase::Began || shielded()) return;
    s.pop();
    takeHit(s, kRedLaserDamage, bossGate);
    sparks::Launch(s.obj->x, s.obj->y);
  } else {
    // A body of the level: each side takes the other's full hit points.
    if (ps().of(other).alive && (s.alive || !s.bodyNeedsAlive) && !shielded()) {
      s.pop();
      takeHit(s, fullHP(other), true);
      sparks::Launch(s.obj->x, s.obj->y);
    }
    if (!shielded() && e.other) {
      setCurrentHP(other, currentHP(other) - fullHP(s.obj.get()));
      killCheck(e.other);
    }
  }
}

}  // namespace

void onShipCollision(const nv::physics::CollisionEvent& e) {
  auto& st = ps();
  auto* other = e.other.get();
  if (!st.shipObject || !other || ignoredByShip(other->name)) return;
  if (other->name == "gem") {
    pickUpDiamond(e.other);
    return;
  }
  Side s{st.shipObject,      st.shipAlive,      true,    true, "SHIP ARMOR: ",
         popShipArmourLabel, setShipArmourText, shipDies};
  collide(s, e);
}

void onDroidCollision(const nv::physics::CollisionEvent& e) {
  auto& st = ps();
  auto* other = e.other.get();
  if (!st.droidObject || !other || ignoredByDroid(other->name)) return;
  Side s{st.droidObject,      st.droidAlive,      false,       false, "DROID ARMOR: ",
         popDroidArmourLabel, setDroidArmourText, destroyDroid};
  collide(s, e);
}

void destroyShip() {
  auto& st = ps();
  setShipArmourText("SHIP ARMOR: 0%");
  fadeTo(st.laserButton, 300, 0);
  fadeTo(st.fireButton, 300, 0);
  st.shipAlive = false;
  st.droidAlive = false;
  playSound(Snd::ExplPlayer);
  explosion::Launch(st.shipObject);
  removeBodyLater(st.shipObject);
  if (st.droidObject) {
    setDroidArmourText("DROID ARMOR: 0%");
    fadeTo(st.droidObject, 50, 0);
    removeBodyLater(st.droidObject);
  }
  fadeTo(st.flameLower, 50, 0);
  fadeTo(st.flameUpper, 50, 0);
  fadeTo(st.shipObject, 50, 0);
}

void destroyDroid() {
  auto& st = ps();
  playSound(Snd::ExplPlayer);
  explosion::Launch(st.droidObject);
  st.droidAlive = false;
  removeBodyLater(st.droidObject);
  if (auto* d = st.droidObject.get()) d->alpha = 0;
}

}  // namespace game::play

// Combat: rewards, hit points as game properties, and (until the physics and effects land) the
// listener stubs.
#include "game/play/combat.h"

#include <charconv>
#include <cmath>

namespace game::play {

double enemyCredits(double cHP) { return 70 + 0.7 * cHP; }
double enemyScore(double cHP) { return 25 + 0.2 * cHP; }
double rockCredits(double cHP) { return 40 + 0.5 * cHP; }
double floatingScore(double cHP) { return 25 + std::floor(0.2 * cHP); }
double beamDamage(int lasLvl) { return 100 + 40.0 * lasLvl; }

namespace {
double numberProp(const nv::Object* obj, const char* key) {
  if (!obj) return 0;
  auto it = obj->props.find(key);
  if (it == obj->props.end()) return 0;
  double v = 0;
  const std::string& s = it->second;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && std::isfinite(v) ? v : 0;
}
void setNumberProp(nv::Object* obj, const char* key, double v) {
  if (!obj) return;
  char buf[32];
  // Shortest text that reads back as the same number, so hit points keep their fractions.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  obj->props[key] = std::string(buf, p);
}
}  // namespace

double fullHP(const nv::Object* obj) { return numberProp(obj, "cHP"); }
double currentHP(const nv::Object* obj) { return numberProp(obj, "HP"); }
void setFullHP(nv::Object* obj, double v) { setNumberProp(obj, "cHP", v); }
void setCurrentHP(nv::Object* obj, double v) { setNumberProp(obj, "HP", v); }
bool hasFullHP(const nv::Object* obj) { return obj && obj->props.count("cHP"); }

void killCheck(const nv::Ref<nv::Object>&) {}
void destroyRock(const nv::Ref<nv::Object>&) {}
void destroyEnemy(const nv::Ref<nv::Object>&) {}
void dropDiamond(double, double) {}
void onPlayerShotHit(const nv::physics::CollisionEvent&) {}
void onPlayerEnergyHit(const nv::physics::CollisionEvent&) {}
void onDroidShotHit(const nv::physics::CollisionEvent&) {}
void onPlayerRocketHit(const nv::physics::CollisionEvent&) {}
void onBigLaserHit(const nv::physics::CollisionEvent&) {}
void onEnemyShotHit(const nv::physics::CollisionEvent&) {}
void onShipCollision(const nv::physics::CollisionEvent&) {}
void onDroidCollision(const nv::physics::CollisionEvent&) {}
void destroyShip() {}
void destroyDroid() {}
void makeHpBar(const nv::Ref<nv::Object>&) {}
void updateEnemies() {}

}  // namespace game::play

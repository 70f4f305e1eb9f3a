// Stand-ins for combat and enemy behaviour while the physics, level and effects facilities are
// not yet in the game; removed as soon as they are.
#include "game/play/combat_links.h"
#if !NV_COMBAT_FACILITIES
#include "game/play/combat.h"
#include "game/play/enemies.h"

namespace game::play {

void killCheck(const nv::Ref<nv::Object>&) {}
void destroyRock(const nv::Ref<nv::Object>&) {}
void destroyEnemy(const nv::Ref<nv::Object>&) {}
void dropDiamond(double, double) {}
void pickUpDiamond(const nv::Ref<nv::Object>&) {}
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
nv::Ref<nv::Object> makeEnemyShot(int, double, double, double, const ShotEnd&, double) {
  return {};
}
nv::Ref<nv::Object> makeRedLaser(nv::Group*, double, double) { return {}; }
double redLaserImageWidth() { return 0; }
void scheduleEnemyFire() {}
void enemyFire(const nv::Ref<nv::Object>&, const std::string&) {}
bool inActionWindow(const nv::Object*) { return false; }

}  // namespace game::play
#endif

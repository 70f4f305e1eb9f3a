// Enemy behaviour: stubs until the physics lands.
#include "game/play/enemies.h"

namespace game::play {

nv::Ref<nv::Object> makeEnemyShot(int, double, double, double, const ShotEnd&, double) {
  return {};
}
nv::Ref<nv::Object> makeRedLaser(nv::Group*, double, double) { return {}; }
void scheduleEnemyFire() {}
void enemyFire(const nv::Ref<nv::Object>&, const std::string&) {}
bool inActionWindow(const nv::Object*) { return false; }

}  // namespace game::play

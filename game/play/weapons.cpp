#include "game/play/weapons.h"

namespace game::play {
std::vector<VolleyProjectile> planVolley(int wpnLvl, double X, double Y, double W, double right,
                                         double shotV) { return {}; }
double laserChargeRate(int lasLvl) { return 0; }
void setShipWeapons(const nv::Ref<nv::Object>& ship) {}
void setDroidWeapons(const nv::Ref<nv::Object>& droid, int droLvl) {}
bool onFireButton(const nv::TouchEvent& event) { return false; }
bool trackFingerDown(const nv::TouchEvent& event) { return false; }
void fireWeapons() {}
void fireVolley() {}
void fireDroidShot() {}
void fireRocket() {}
void pickRocketTarget() {}
void chargeLaser() {}
bool fireLaser(const nv::TouchEvent& event) { return false; }

}  // namespace game::play

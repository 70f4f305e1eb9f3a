// The player's weapons: the main gun's volleys (their make-up grows with the weapon level),
// rockets from weapon level 7 with their target search, the droid's shots, and the laser that
// charges over time and fires a beam from its own button. What the projectiles hit is combat's.
#pragma once
#include <vector>

#include "engine/display/display.h"
#include "engine/input/input.h"

namespace game::play {

// Weapon values of the ship: volleys per second, damage factor, volley speed (units per ms).
constexpr double kShipShotSpeed = 3, kShipShotPower = 1.6, kShipShotV = 1.4;
// Droid shots per 2 seconds (a shot is due past 2000 / this ms).
constexpr double kDroidShotSpeed = 1.6;
constexpr double kRocketPeriod = 1500;  // ms between rockets
constexpr int kRocketWpnLvl = 7;        // rockets fly from this weapon level
constexpr int kRocketSearchWpnLvl = 6;  // the target search runs from this weapon level
constexpr double kBeamLifeMs = 700;

// What a volley projectile is.
enum class VolleyShot { Bullet, EnergyBall, StillEnergyBall };

// One projectile of a volley: what, where it starts, its rotation, where it ends, how long.
struct VolleyProjectile {
  int row;  // 1..11, the row of the volley table it comes from
  VolleyShot shot;
  double x, y, rotation;
  double endX, endY;
  double time;  // ms
};

// The volley of a weapon level fired by a ship centred at (X, Y) of width W, in the table's
// order; right is the screen's right edge and shotV the volley speed.
std::vector<VolleyProjectile> planVolley(int wpnLvl, double X, double Y, double W, double right,
                                         double shotV);
// Charge per ms of running play at a laser level, in per cent.
double laserChargeRate(int lasLvl);
// The ship's and droid's weapon fields (ObjFields shotSpeed, shotPower, shotV).
void setShipWeapons(const nv::Ref<nv::Object>& ship);
void setDroidWeapons(const nv::Ref<nv::Object>& droid, int droLvl);

// Touch listener of the fire button: held from "began" to "ended" or "cancelled". Not handled,
// so the runtime's listeners see the touch too.
bool onFireButton(const nv::TouchEvent& event);
// A respawned ship fires as the fire button is really held: the hidden button heard neither the
// touches that began on its place nor those that ended while the ship was lost. Each touch held
// there now holds fire, and its end reaches the button wherever it ends.
void holdFireAsTouchesAre();
// Runtime touch listener: fingerDown from a touch that begins on the play field until one ends.
bool trackFingerDown(const nv::TouchEvent& event);
// Frame listener: while the fire button is held and the ship is alive, each weapon may fire.
void fireWeapons();
void fireVolley();
void fireDroidShot();
void fireRocket();
// Frame listener: the nearest rock or on-screen enemy becomes the next rocket's target.
void pickRocketTarget();
// Frame listener: charges the laser while running; at 100 % shows "LASER READY!" and the button.
void chargeLaser();
// Touch listener of the laser button: a full charge fires the beam.
bool fireLaser(const nv::TouchEvent& event);

}  // namespace game::play

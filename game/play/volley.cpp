// The volley table: what the main gun fires at each weapon level, as numbers in one place.
#include <cstddef>

#include "game/play/weapons.h"

namespace game::play {
namespace {

// One row of the volley table.
struct VolleyRow {
  int row;
  int minLvl, maxLvl;
  VolleyShot shot;
  bool pair;          // a second projectile mirrors the first below the ship's centre
  double dx;          // start x past the ship's nose (X + W/2)
  double dy;          // start offset from the ship's centre (upper one: Y - dy)
  double rotation;    // of the upper one; the lower one turns the other way
  double tilt;        // end y = Y -+ tilt x d (d: distance to the right edge); 0 keeps y
  double timeFactor;  // flight time = timeFactor x T
  double shortenBy;   // flight time = (d - shortenBy) / shotV instead, when > 0
};

constexpr VolleyRow kVolleyRows[] = {
    {1, 1, 1, VolleyShot::Bullet, true, 1, 25, 0, 0, 1, 0},
    {2, 1, 4, VolleyShot::Bullet, true, -30, 35, 330, 0.45, 1, 0},
    {3, 2, 3, VolleyShot::EnergyBall, false, 1, 0, 0, 0, 1, 0},
    {4, 4, 8, VolleyShot::EnergyBall, true, 1, 25, 0, 0, 1, 0},
    {5, 3, 5, VolleyShot::Bullet, true, -30, 65, 330, 0.5, 1, 0},
    {6, 5, 8, VolleyShot::StillEnergyBall, true, -30, 65, 330, 0.5, 1, 0},
    {7, 6, 8, VolleyShot::Bullet, false, 50, 0, 0, 0, 1, 50},
    {8, 6, 8, VolleyShot::Bullet, false, -10, 0, 0, 0, 1, 0},
    {9, 7, 8, VolleyShot::Bullet, true, -30, 90, 330, 0.5, 0.8, 0},
    {10, 8, 8, VolleyShot::Bullet, true, -30, 65, 340, 0.3, 1, 0},
    {11, 8, 8, VolleyShot::Bullet, true, -30, 75, 340, 0.25, 0.8, 0},
};

}  // namespace

std::vector<VolleyProjectile> planVolley(int wpnLvl, double X, double Y, double W, double right,
                                         double shotV) {
  std::vector<VolleyProjectile> out;
  const double d = right - X;
  const double T = d / shotV;
  for (const VolleyRow& r : kVolleyRows) {
    if (wpnLvl < r.minLvl || wpnLvl > r.maxLvl) continue;
    const double x = X + W / 2 + r.dx;
    const double time = r.shortenBy > 0 ? (d - r.shortenBy) / shotV : r.timeFactor * T;
    if (!r.pair) {
      out.push_back({r.row, r.shot, x, Y, r.rotation, right, Y, time});
      continue;
    }
    // Rotations are clockwise on screen: 330 tilts the upper nose up, 30 the lower one down.
    const double lowerRotation = r.rotation == 0 ? 0 : 360 - r.rotation;
    const double upperEnd = r.tilt > 0 ? Y - r.tilt * d : Y - r.dy;
    const double lowerEnd = r.tilt > 0 ? Y + r.tilt * d : Y + r.dy;
    out.push_back({r.row, r.shot, x, Y - r.dy, r.rotation, right, upperEnd, time});
    out.push_back({r.row, r.shot, x, Y + r.dy, lowerRotation, right, lowerEnd, time});
  }
  return out;
}

double laserChargeRate(int lasLvl) { return 0.01 + 0.0007 * lasLvl; }

}  // namespace game::play

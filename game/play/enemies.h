// Enemy behaviour of a mission: once a frame every enemy near the visible screen counts its own
// time and, each time the count passes its period, acts by its behaviour code (101 to 115;
// 100 never acts): it moves, fires enemy shots or fires a red laser. Also the enemy shot and
// the red laser themselves, which the boss uses too.
#pragma once

#include "engine/display/display.h"

namespace game::play {

// Images of the enemy shots.
inline constexpr const char* kEnemyShotImage = "Images/enemyshot.png";
inline constexpr const char* kEnemyShotImage2 = "Images/enemyshot2.png";
inline constexpr const char* kRedLaserImage = "Images/redlaser.png";

// Where an enemy shot flies to; an unset coordinate stays as at the start.
struct ShotEnd {
  double x = 0, y = 0;
  bool hasX = true, hasY = true;
};

// Makes one enemy shot: image 1 or 2, rotation, start point, one linear flight to its end over
// timeMs; a dynamic sensor named "enemyShot" in shotGroup, removed at its end or by a hit.
nv::Ref<nv::Object> makeEnemyShot(int image, double rotation, double x, double y,
                                  const ShotEnd& end, double timeMs);
// Makes a red laser beam at (x, y): sensor body from the image as loaded, named "redlaser",
// alpha 0, then widened to 1.3 x screenWidth (keeping its centre). The caller places and fades it.
nv::Ref<nv::Object> makeRedLaser(nv::Group* parent, double x, double y);
// Flashes a placed red laser beam: fades in over 200 ms, stretches to 1.5 x its height over
// 600 ms, fades out from 500 ms and is removed at the end.
void flashRedLaser(const nv::Ref<nv::Object>& beam);
// The red laser image's own width, before any widening.
double redLaserImageWidth();

// Removes every enemy's red laser with the group it draws in, frozen or not (a mission left
// under the pause panel); the level's own objects must be gone first.
void removeRedLasers();
// Frame listener: walks the enemies layer and lets every enemy in the window count and act.
void scheduleEnemyFire();
// One enemy's count and act by its code.
void enemyFire(const nv::Ref<nv::Object>& enemy, int code);
// True while an object stands within one own width of the visible screen (strictly).
bool inActionWindow(const nv::Object* obj);

}  // namespace game::play

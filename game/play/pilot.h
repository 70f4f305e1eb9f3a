// Test support: a scripted pilot that flies a mission through the scene's own input, as a
// player's fingers would. One finger steers the ship toward the nearest enemy's height and away
// from enemy fire, one holds the fire button, and a third taps the laser button when it is
// ready. Under the respawn panel it buys a respawn. Nothing of the mission is touched directly.
#pragma once
#include "engine/display/display.h"

namespace game::play {

class Pilot {
 public:
  // Queues this frame's input (delivered by the next frame); call once per frame.
  void step();
  // Lifts every finger.
  void release();

 private:
  // Where the ship should be: ahead of the nearest threat-free height.
  void chooseCourse(const nv::Object& ship, double& x, double& y) const;
  void holdFire();
  void tapLaser();
  void tapRespawn();

  bool steering_ = false;
  double fingerX_ = 0, fingerY_ = 0;  // where the steering finger is
  bool firing_ = false;
  int laserCooldown_ = 0;  // frames before the laser button is tried again
  int respawnCooldown_ = 0;
};

}  // namespace game::play

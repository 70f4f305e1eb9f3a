// Enemy shots and red laser beams, as the enemies and the boss make them.
#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/play/combat.h"
#include "game/play/enemies.h"
#include "game/play/play_state.h"

namespace game::play {

nv::Ref<nv::Object> makeEnemyShot(int image, double rotation, double x, double y,
                                  const ShotEnd& end, double timeMs) {
  nv::Ref<nv::Object> shot =
      nv::display::newImage(ps().shotGroup.get(), image == 2 ? kEnemyShotImage2 : kEnemyShotImage);
  nv::physics::BodyDef body;
  nv::physics::addBody(shot.get(), body);
  shot->name = "enemyShot";
  shot->rotation = rotation;
  shot->x = x;
  shot->y = y;
  nv::anim::TransitionDef flight;
  flight.time = timeMs;
  if (end.hasX) flight.x = end.x;
  if (end.hasY) flight.y = end.y;
  flight.onComplete = [shot] { nv::remove(shot); };
  nv::anim::to(shot, flight);
  nv::physics::setCollisionListener(shot.get(), onEnemyShotHit);
  return shot;
}

double redLaserImageWidth() {
  int w = 0, h = 0;
  // A missing image shows as the display's 64 x 64 placeholder.
  if (!nv::display::textureSize(nv::display::loadTexture(kRedLaserImage), w, h)) return 64;
  return w;
}

nv::Ref<nv::Object> makeRedLaser(nv::Group* parent, double x, double y) {
  nv::Ref<nv::Object> beam = nv::display::newImage(parent, kRedLaserImage);
  beam->name = "redlaser";
  beam->alpha = 0;
  beam->x = x;
  beam->y = y;
  beam->width = g().screenWidth * 1.3;
  // The sensor is made after the widening, so it covers the beam the player sees.
  nv::physics::BodyDef body;
  nv::physics::addBody(beam.get(), body);
  return beam;
}

void flashRedLaser(const nv::Ref<nv::Object>& beam) {
  nv::anim::TransitionDef in;
  in.time = 200;
  in.alpha = 1;
  nv::anim::to(beam, in);
  nv::anim::TransitionDef out;
  out.time = 200;
  out.delay = 500;
  out.alpha = 0;
  out.onComplete = [beam] { nv::remove(beam); };
  nv::anim::to(beam, out);
  nv::anim::TransitionDef stretch;
  stretch.time = 600;
  stretch.yScale = 1.5;
  nv::anim::to(beam, stretch);
}

}  // namespace game::play

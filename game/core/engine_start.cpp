#include "game/core/engine_start.h"

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"

namespace game {

void startEngine() {
  static bool started = false;
  if (started) return;
  started = true;
  // The particle facility first: it captures the 1280 x 800 content area as its screen before
  // the content size changes below, and its suspend handler goes before start-up's.
  nv::particles::load();
  // The physics world runs from here to the end of the run.
  nv::physics::start();
  // Screen-edge metrics, fixed for the run.
  Globals& s = g();
  static_cast<nv::app::Metrics&>(s) = nv::app::screenMetrics();
  nv::display::setContentSize(s.screenWidth, s.screenHeight);
}

}  // namespace game

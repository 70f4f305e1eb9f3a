// Shared set-up of the effect tests: one headless app with a 1 ms clock step (times are checked
// to the millisecond) and the engine start done.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/core/random.h"
#include "engine/particles/particles.h"
#include "game/core/engine_start.h"
#include "game/effects/vortex.h"
#include "support/headless_app.h"

namespace etest {

inline void ensureApp() {
  nv::app::Config c = headlessConfig(".");
  c.stepMs = 1.0;
  openHeadlessApp(c, [] { game::startEngine(); });
}

// The mission's way of stepping the facility: once a frame from a listener of its own.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApp();
    nv::seedRandom(11);
    nv::particles::cleanUp();
    nv::app::stepFrame();
  }
  void TearDown() override {
    stopStepping();
    game::vortex::instantCleanUp();
  }
  void stepParticles() {
    stepper_ =
        nv::app::addFrameListener([](const nv::app::FrameEvent&) { nv::particles::update(); });
  }
  void stopStepping() {
    if (stepper_) nv::app::removeFrameListener(stepper_);
    stepper_ = 0;
  }
  static void run(double ms) { nv::app::advance(ms); }

 private:
  nv::app::ListenerId stepper_ = 0;
};

}  // namespace etest

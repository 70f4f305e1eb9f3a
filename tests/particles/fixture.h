// Shared set-up of the particle tests: one headless app for the binary with a 1 ms clock step,
// so times are checked to the millisecond, and a frame listener that steps the facility.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/core/random.h"
#include "engine/particles/particles.h"
#include "support/headless_app.h"

namespace ptest {

inline void ensureApp() {
  nv::app::Config c = headlessConfig(".");
  c.stepMs = 1.0;
  openHeadlessApp(c, [] { nv::particles::load(); });
}

// A plain long-lived particle that never fades: counts equal births.
inline nv::particles::TypeDef steadyType() {
  nv::particles::TypeDef d;
  d.lifeMs = 1e7;
  return d;
}

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApp();
    nv::seedRandom(7);
    nv::particles::cleanUp();
    stepper_ =
        nv::app::addFrameListener([](const nv::app::FrameEvent&) { nv::particles::update(); });
    nv::app::stepFrame();  // the facility's last step is now
  }
  void TearDown() override {
    nv::app::removeFrameListener(stepper_);
    nv::particles::cleanUp();
  }
  static void run(double ms) { nv::app::advance(ms); }
  // An emitter with one attached type.
  static nv::Ref<nv::particles::Emitter> emitterWith(const std::string& type,
                                                     const nv::particles::TypeDef& def, double rate,
                                                     double duration, double delay,
                                                     nv::particles::EmitterDef e = {}) {
    if (e.name.empty()) e.name = "e_" + type;
    nv::particles::defineType(type, def);
    auto em = nv::particles::newEmitter(e);
    em->attach(type, rate, duration, delay);
    return em;
  }

 private:
  nv::app::ListenerId stepper_ = 0;
};

}  // namespace ptest

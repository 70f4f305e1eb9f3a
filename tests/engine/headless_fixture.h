// A headless app for engine tests: opened once per test binary, state reset per test.
#pragma once
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "support/app_at_exit.h"

class Headless : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool opened = false;
    if (!opened) {
      nv::app::Config cfg;
      cfg.headless = true;
      cfg.dataDir = "/nonexistent";
      std::string err;
      ASSERT_TRUE(nv::app::init(cfg, &err)) << err;
      closeAppAtExit();
      opened = true;
    }
  }
  void SetUp() override {
    nv::anim::reset();
    nv::input::reset();
    nv::scene::reset();
    auto* stage = nv::display::stage();
    while (stage->numChildren()) nv::remove(stage->children().back());
    nv::input::setMultitouch(true);
  }
  // Runs frames until the platform clock has moved on by ms.
  void run(double ms) { nv::app::advance(ms); }
};

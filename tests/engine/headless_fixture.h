// A headless app for engine tests: opened once per test binary, state reset per test.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "support/headless_app.h"

class Headless : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    nv::app::Config cfg;
    cfg.headless = true;
    cfg.dataDir = "/nonexistent";
    openHeadlessApp(cfg);
  }
  void SetUp() override {
    resetFacilities();
    nv::input::setMultitouch(true);
  }
  // Runs frames until the platform clock has moved on by ms.
  void run(double ms) { nv::app::advance(ms); }
};

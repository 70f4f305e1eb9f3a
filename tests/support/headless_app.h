// The headless app of a test binary: opened once, by whichever fixture asks first, and closed
// at exit (see app_at_exit.h). Throw-away folders for records and scratch data are TempDir
// (temp_dir.h).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "support/app_at_exit.h"

// The data folder the test run names in NV_DATA_DIR, else `fallback` (by default the build's
// own, so a binary started from any folder finds it).
inline std::string testDataDir(const std::string& fallback = NV_TEST_DATA_DIR) {
  const char* dir = std::getenv("NV_DATA_DIR");
  return dir ? dir : fallback;
}

// A headless app's configuration on the test run's data folder (else `fallbackDataDir`).
inline nv::app::Config headlessConfig(const std::string& fallbackDataDir = NV_TEST_DATA_DIR) {
  nv::app::Config cfg;
  cfg.headless = true;
  cfg.dataDir = testDataDir(fallbackDataDir);
  return cfg;
}

// Opens the headless app with cfg on the binary's first call, closes it at exit, and runs
// afterOpen once right after it opened. Later calls do nothing. A failed open fails the calling
// test and is tried again on the next call.
inline void openHeadlessApp(const nv::app::Config& cfg,
                            const std::function<void()>& afterOpen = {}) {
  static bool opened = false;
  if (opened) return;
  std::string err;
  ASSERT_TRUE(nv::app::init(cfg, &err)) << err;
  closeAppAtExit();
  if (afterOpen) afterOpen();
  opened = true;
}

// Removes everything a test left on the stage (the overlay and its alerts stay).
inline void clearStage() {
  nv::Group* stage = nv::display::stage();
  while (stage->numChildren()) nv::remove(stage->children().back());
}

// Puts the engine back as a test starts: no transitions or timers, no input listeners or held
// touches, no scenes, nothing on the stage. Alerts are left to the fixture: closing one runs
// its callback, which may belong to an earlier test.
inline void resetFacilities() {
  nv::anim::reset();
  nv::input::reset();
  nv::scene::reset();
  clearStage();
}

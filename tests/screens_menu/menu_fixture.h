// Drives the real front-end scenes headless: a fresh record folder and fresh globals per test,
// scripted taps on controls found by name, the back key, and a record of every scene entered.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/sounds.h"
#include "game/lib/services.h"
#include "game/screens/screen_texts.h"
#include "game/wiring/register.h"
#include "support/headless_app.h"
#include "support/screen_controls.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

class FrontEnd : public ::testing::Test, protected ScreenControls {
 protected:
  static void SetUpTestSuite() { openFrontEndApp(); }

  void SetUp() override {
    resetFrontEnd(dir_.path());
    game::gameServices().init("google");
    for (int ch = 1; ch <= nv::Audio::kChannels; ++ch) game::audio().setVolume(ch, 1);
    game::audio().setVolume(2, 0);
    game::registerScenes();
    // Scenes this binary does not build stand in as empty scenes, so moves to them show.
    for (const char* name : {"play", "upgrademenu", "shop"})
      if (!nv::scene::isDefined(name))
        nv::scene::define(name, [] { return std::make_shared<nv::scene::Scene>(); });
    nv::scene::setEventObserver([this](const std::string& scene, const std::string& event) {
      if (event == "enter") entered.push_back(scene);
    });
  }

  void TearDown() override { nv::scene::setEventObserver(nullptr); }

  // Shows a scene and lets its panels settle.
  void show(const std::string& scene, double settleMs = 1600) {
    nv::scene::gotoScene(scene);
    run(settleMs);
    entered.clear();
  }

  // A finger down and up on the named control (the menu's play button acts on release).
  void press(const std::string& name) {
    double x = 0, y = 0;
    centreOf(name, x, y);
    nv::input::injectTouch(nv::Phase::Began, x, y);
    nv::app::stepFrame();
    nv::input::injectTouch(nv::Phase::Ended, x, y);
    nv::app::stepFrame();
  }
  // Counts the keys that the scene passed on to the system (added after the scene's listener).
  void catchPassedKeys() {
    if (passedKeysListener_) nv::input::removeListener(passedKeysListener_);
    passedKeysListener_ = nv::input::addKeyListener([this](const nv::KeyEvent&) {
      ++passedKeys;
      return true;
    });
  }

  std::vector<std::string> entered;
  int passedKeys = 0;
  nv::input::ListenerId passedKeysListener_ = 0;
  TempDir dir_;  // this test's record folder
};

// Drives the real front-end scenes headless: a fresh record folder and fresh globals per test,
// scripted taps on controls found by name, the back key, and a record of every scene entered.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/services.h"
#include "game/core/sounds.h"
#include "game/screens/register.h"
#include "game/screens/screen_texts.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

class FrontEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    openHeadlessApp(headlessConfig(), [] {
      game::readyServices();
      game::startAudio(true);
      game::loadSounds();
    });
  }

  void SetUp() override {
    nv::anim::reset();
    nv::input::reset();
    nv::scene::reset();
    game::screens::texts::cleanUp();
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
    auto* stage = nv::display::stage();
    while (stage->numChildren()) nv::remove(stage->children().back());
    nv::Store::setDataDir(dir_.path());
    game::g() = game::Globals{};
    game::g().playerData.achievement[game::kSlotDiamonds] = 5;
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

  void TearDown() override {
    nv::scene::setEventObserver(nullptr);
  }

  // Runs frames for ms of platform time (also after an exit request).
  void run(double ms) {
    const double until = nv::app::getTimer() + ms - 1e-6;
    while (nv::app::getTimer() < until) nv::app::stepFrame();
  }

  // Shows a scene and lets its panels settle.
  void show(const std::string& scene, double settleMs = 1600) {
    nv::scene::gotoScene(scene);
    run(settleMs);
    entered.clear();
  }

  // The first object of that name on the stage, depth first.
  static nv::Object* find(const std::string& name, nv::Group* in = nullptr) {
    if (!in) in = nv::display::stage();
    for (nv::Object* o : in->children()) {
      if (o->name == name) return o;
      if (o->kind == nv::Kind::Group)
        if (nv::Object* hit = find(name, static_cast<nv::Group*>(o))) return hit;
    }
    return nullptr;
  }
  static void centreOf(const std::string& name, double& x, double& y) {
    nv::Object* o = find(name);
    ASSERT_NE(o, nullptr) << "no control named " << name;
    double x0, y0, x1, y1;
    o->contentBounds(x0, y0, x1, y1);
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
  }
  // A tap on the centre of the named control, delivered on the next frame.
  void tap(const std::string& name) {
    double x = 0, y = 0;
    centreOf(name, x, y);
    nv::input::injectTap(x, y);
    nv::app::stepFrame();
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
  void backKey() {
    nv::input::injectKey("back", "up");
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

  static std::vector<std::string> alertTitles() {
    std::vector<std::string> titles;
    for (auto& a : nv::native::openAlerts()) titles.push_back(a.title);
    return titles;
  }
  static nv::Record onDisk() { return nv::Store::openRecord(game::kPlayerDataFile); }

  std::vector<std::string> entered;
  int passedKeys = 0;
  nv::input::ListenerId passedKeysListener_ = 0;
  TempDir dir_;  // this test's record folder
};

// Shared fixture of the mission tests: the headless game started once per test binary (with a
// throw-away record folder), then each test plays a mission through the real "play" scene,
// driving frames and scripted input.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/app/runner.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/level/level.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/play/play_state.h"
#include "game/wiring/startup.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

namespace play_test {

class PlayFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made before the app opens, so it is removed only after the app has closed at exit.
    static TempDir records;
    openHeadlessApp(headlessConfig(), [] {
      nv::app::RunOptions o;
      o.headless = true;
      o.recordDir = records.path();
      game::startUp(o);
      nv::app::advance(500);
    });
  }

  // Fills `data` as a game data folder with the real images, sounds and fonts and an empty
  // levels folder for the test's own levels, and makes it the folder the game opens. Call before
  // SetUpTestSuite; `data` must outlive the app.
  static void useDataWithOwnLevels(const TempDir& data) {
    namespace fs = std::filesystem;
    const fs::path real = fs::absolute(testDataDir());
    for (const char* dir : {"Images", "snd", "fonts"})
      fs::create_directory_symlink(real / dir, fs::path(data.path()) / dir);
    fs::create_directories(fs::path(data.path()) / "levels");
    ::setenv("NV_DATA_DIR", data.path().c_str(), 1);
  }

  void SetUp() override {
    leaveMission();
    liftLeftFingers();
    nv::seedRandom(20240601);
    closeAlerts();
    game::PlayerData& pd = game::g().playerData;
    pd.wpnLvl = 1;
    pd.armLvl = 0;
    pd.droLvl = 0;
    pd.lasLvl = 1;
    game::g().edit = game::Settings{};
  }

  void TearDown() override { leaveMission(); }

  // Shows the mission's scene; its create and enter events have run when this returns.
  void startMission(int mission = 1) {
    game::g().mission_selected = mission;
    nv::scene::gotoScene("play");
    ASSERT_EQ(nv::scene::current(), "play");
    enteredAt_ = nv::app::getTimer();
  }
  // Platform time of the enter event.
  double enteredAt() const { return enteredAt_; }

  // Leaves a mission that is still shown (the exit and destroy events run).
  static void leaveMission() {
    if (nv::scene::current() != "play") return;
    nv::scene::gotoScene("menu");
    nv::app::advance(300);
  }

  // Fingers an earlier test left down are lifted: every test starts with none held (leaving a
  // mission has already let go of the keys that hold its buttons).
  static void liftLeftFingers() {
    const auto held = nv::input::heldTouches();
    for (const nv::input::HeldTouch& t : held)
      nv::input::injectTouch(nv::Phase::Cancelled, t.x, t.y, t.id);
    if (!held.empty()) nv::app::stepFrame();
  }

  static void closeAlerts() {
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) nv::app::stepFrame();
  }
  // Steps frames until pred holds or maxMs of platform time have passed; true when it held.
  static bool runUntil(const std::function<bool()>& pred, double maxMs = 10000) {
    const double end = nv::app::getTimer() + maxMs;
    while (!pred()) {
      if (nv::app::getTimer() >= end) return false;
      nv::app::stepFrame();
    }
    return true;
  }
  // Runs the countdown out: true once "GO!" has been shown.
  static bool runToGo() {
    return runUntil([] { return game::play::ps().running(); });
  }

  // Every live display object of that name on the stage.
  static std::vector<nv::Object*> named(const std::string& name) {
    std::vector<nv::Object*> out;
    std::function<void(nv::Object*)> walk = [&](nv::Object* o) {
      if (o->name == name) out.push_back(o);
      if (o->kind == nv::Kind::Group)
        for (nv::Object* c : static_cast<nv::Group*>(o)->children()) walk(c);
    };
    walk(nv::display::stage());
    return out;
  }

  // A finger put down, moved and lifted through the input queue (delivered by the next frame).
  static void touch(nv::Phase phase, double x, double y, long id = 1) {
    nv::input::injectTouch(phase, x, y, id);
  }

 private:
  double enteredAt_ = 0;
};

}  // namespace play_test

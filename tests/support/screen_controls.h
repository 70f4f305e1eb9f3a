// What the front-end screen fixtures share for driving scenes as a player would: frames run for
// a stretch of platform time, controls found by name and tapped at their centre, the back key,
// the open alerts' titles and the player record as saved.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/sounds.h"
#include "game/lib/services.h"
#include "game/screens/screen_texts.h"
#include "support/headless_app.h"

struct ScreenControls {
  // Opens the binary's headless app with what the front-end scenes need: services and the
  // sounds on a silent audio device.
  static void openFrontEndApp() {
    openHeadlessApp(headlessConfig(), [] {
      game::readyServices();
      game::startAudio(true);
      game::loadSounds();
    });
  }

  // A front-end test's start: the engine reset, no texts held and no alert open (each answered
  // with its first button), records kept in recordDir, and the shared state a new run starts
  // with, holding the 5 diamonds a new player has.
  static void resetFrontEnd(const std::string& recordDir) {
    resetFacilities();
    game::screens::texts::cleanUp();
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
    nv::Store::setDataDir(recordDir);
    game::g() = game::Globals{};
    game::g().playerData.achievement[game::kSlotDiamonds] = 5;
  }

  // Runs frames for ms of platform time (also after an exit request).
  static void run(double ms) {
    const double until = nv::app::getTimer() + ms - 1e-6;
    while (nv::app::getTimer() < until) nv::app::stepFrame();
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
  // The centre of the named control; fails the test when there is none.
  static void centreOf(const std::string& name, double& x, double& y) {
    nv::Object* o = find(name);
    ASSERT_NE(o, nullptr) << "no control named " << name;
    double x0, y0, x1, y1;
    o->contentBounds(x0, y0, x1, y1);
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
  }
  // A tap on the centre of the named control, delivered on the next frame.
  static void tap(const std::string& name) {
    double x = 0, y = 0;
    centreOf(name, x, y);
    nv::input::injectTap(x, y);
    nv::app::stepFrame();
  }
  // The system's back key, delivered on the next frame.
  static void backKey() {
    nv::input::injectKey("back", "up");
    nv::app::stepFrame();
  }

  // The titles of the open alerts, oldest first.
  static std::vector<std::string> alertTitles() {
    std::vector<std::string> titles;
    for (auto& a : nv::native::openAlerts()) titles.push_back(a.title);
    return titles;
  }
  // The player record as saved in the current record folder.
  static nv::Record onDisk() { return nv::Store::openRecord(game::kPlayerDataFile); }
};

// Drives the upgrade screen, the shop and the store-purchase module headless: a fresh record
// folder and globals per test, a store whose answers the test scripts, taps on controls found
// by name, the back key, and a record of every scene entered.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/sounds.h"
#include "game/lib/in_app_purchase.h"
#include "game/lib/services.h"
#include "game/screens/screen_texts.h"
#include "game/screens/upgrades.h"
#include "game/wiring/register.h"
#include "support/headless_app.h"
#include "support/screen_controls.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

inline constexpr const char* kStoreFile = "storeTransactions.json";

class ShopScreens : public ::testing::Test, protected ScreenControls {
 protected:
  static void SetUpTestSuite() { openFrontEndApp(); }

  void SetUp() override {
    resetFrontEnd(dir_.path());
    game::updateCost();
    game::screens::first_time = true;
    game::gameServices().init("google");
    // The store answers each purchase with the next scripted state, or holds the answer.
    game::purchaseService().setPurchaseConfirm(
        [this](const std::string& product, nv::PurchaseAnswer answer) {
          asked.push_back(product);
          if (answers.empty()) {
            held.push_back(answer);
            return;
          }
          std::string state = answers.front();
          answers.pop_front();
          answer(state);
        });
    game::inAppPurchase();
    game::registerScenes();
    for (const char* name : {"play", "playmenu", "menu"})
      if (!nv::scene::isDefined(name))
        nv::scene::define(name, [] { return std::make_shared<nv::scene::Scene>(); });
    nv::scene::setEventObserver([this](const std::string& scene, const std::string& event) {
      if (event == "enter") entered.push_back(scene);
    });
  }

  void TearDown() override {
    nv::scene::setEventObserver(nullptr);
    run(50);  // lets the store finish what is still queued, inside this test's folder
  }

  // Shows a scene and lets it settle; alerts it opened stay open.
  void show(const std::string& scene, double settleMs = 1200) {
    nv::scene::gotoScene(scene);
    run(settleMs);
    entered.clear();
  }

  static void dismissAlerts() {
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  }

  // A tap followed by the press animation, so the control's action has run.
  void tapAndAct(const std::string& name) {
    tap(name);
    run(250);
  }

  static double diamonds() { return game::g().playerData.achievement[game::kSlotDiamonds]; }
  static double credits() { return game::g().playerData.credits; }
  // Transactions the store still holds open (delivered again on its next start).
  static std::vector<std::string> unfinished() {
    return nv::Store::openRecord(kStoreFile).strings("ids");
  }
  // What a new run does: the store starts again and hands back what was left open.
  static void restartStore() {
    game::purchaseService().init(
        [](const nv::Transaction& t) { game::inAppPurchase().onStoreTransaction(t); });
  }

  std::deque<std::string> answers;
  std::vector<std::string> asked;
  std::vector<nv::PurchaseAnswer> held;
  std::vector<std::string> entered;
  TempDir dir_;  // this test's record folder
};

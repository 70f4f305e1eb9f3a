// A headless app on the game's data folder (the baked fonts), with both text modules and the
// shared globals back at their start for each test.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "game/core/globals.h"
#include "game/texts/score_popup.h"
#include "game/texts/title_texts.h"
#include "support/headless_app.h"
#include "support/require.h"

class GameTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { openHeadlessApp(headlessConfig()); }
  void SetUp() override {
    resetFacilities();
    game::scorePopup().cleanUp();
    game::titleTexts().cleanUp();
    game::g() = game::Globals{};
    game::g().playerData.achievement[game::kSlotDiamonds] = 5;
    game::updateCost();
    game::titleTexts().create();
    game::scorePopup().create();
  }
  void TearDown() override {
    game::scorePopup().cleanUp();
    game::titleTexts().cleanUp();
  }
  void run(double ms) { nv::app::advance(ms); }
  // True when the game's two fonts are baked. Without them the glyph checks are left out on a
  // developer's machine; under NV_REQUIRE_ALL their absence fails the test.
  static bool fontsBaked() {
    const bool baked = nv::bmtext::hasFont("FONT1") && nv::bmtext::hasFont("FONT2");
    if (!baked && requireAll())
      ADD_FAILURE() << "FONT1 and FONT2 are not baked in " << nv::display::dataDir();
    return baked;
  }
};

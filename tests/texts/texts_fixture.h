// A headless app on the game's data folder (the baked fonts), with both text modules and the
// shared globals back at their start for each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "game/core/globals.h"
#include "game/texts/score_popup.h"
#include "game/texts/title_texts.h"

class GameTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool opened = false;
    if (!opened) {
      nv::app::Config cfg;
      cfg.headless = true;
      const char* data = std::getenv("NV_DATA_DIR");
      cfg.dataDir = data ? data : "data";
      std::string err;
      ASSERT_TRUE(nv::app::init(cfg, &err)) << err;
      opened = true;
      // Closed at exit, so the texture cache's images are freed before leak checks run.
      static struct Closer {
        ~Closer() { nv::app::shutdown(); }
      } closer;
    }
  }
  void SetUp() override {
    nv::anim::reset();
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
  static bool fontsBaked() { return nv::bmtext::hasFont("FONT1") && nv::bmtext::hasFont("FONT2"); }
};

// What the whole-mission tests share: a record that opens the mission wanted, mission select
// reached through the real screens, GO, the engine's live counters, and a watch for run-time
// errors.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/input/input.h"
#include "engine/native/native.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "play_support/play_fixture.h"

namespace mission_run {

using game::g;
using game::play::ps;

// Platform time one mission may take from GO to the boss's destruction. The slowest missions
// take about two minutes with a few respawns.
inline constexpr double kMissionCapMs = 240000;
// Mission select's slide-in, with room for the background made again after a mission.
inline constexpr double kMissionSelectSettleMs = 1600;

// What the engine holds alive, by facility.
struct Counters {
  std::vector<std::pair<std::string, size_t>> values;

  static Counters now() {
    return {{{"display objects", nv::display::liveObjects()},
             {"physics bodies", nv::physics::liveBodies()},
             {"particle emitters", nv::particles::liveEmitters()},
             {"bitmap texts", nv::bmtext::liveTexts()},
             {"transitions", nv::anim::liveTransitions()},
             {"timers", nv::anim::liveTimers()},
             {"frame listeners", nv::app::liveFrameListeners()},
             {"input listeners", nv::input::liveListeners()}}};
  }
};

// Names the counters that differ, with both values.
inline std::string differences(const Counters& before, const Counters& after) {
  std::string out;
  for (size_t i = 0; i < before.values.size(); ++i)
    if (before.values[i].second != after.values[i].second)
      out += before.values[i].first + ": " + std::to_string(before.values[i].second) + " -> " +
             std::to_string(after.values[i].second) + "\n";
  return out;
}

class MissionRun : public play_test::PlayFixture {
 protected:
  // Exceptions escaping a listener show the "Runtime error" alert, as in the game's executable.
  static void SetUpTestSuite() {
    PlayFixture::SetUpTestSuite();
    nv::native::installErrorAlerts();
  }

  // A record that opens missions 1 to m - 1 as done, so mission select offers mission m, with a
  // fully upgraded ship and diamonds for several respawns. The rating request is already
  // answered, so every mission leads back to mission select.
  static void prepareRecord(int m) {
    game::PlayerData& pd = g().playerData;
    pd.wpnLvl = g().maxwpnLvl;
    pd.armLvl = g().maxarmLvl;
    pd.droLvl = g().maxdroLvl;
    pd.lasLvl = g().maxlasLvl;
    pd.missionCompleted = {};
    for (int i = 1; i < m; ++i) pd.missionCompleted[i] = true;
    pd.achievement[game::kSlotDiamonds] = 60;
    pd.achievement[game::kSlotRated] = 1;
    pd.achievement[game::kSlotSynced] = 1;
    game::savePlayerData();
  }

  // The middle of the one live object of that name.
  static void centreOf(const std::string& name, double& x, double& y) {
    const std::vector<nv::Object*> found = named(name);
    ASSERT_EQ(found.size(), 1u) << name;
    double x0, y0, x1, y1;
    found[0]->contentBounds(x0, y0, x1, y1);
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
  }
  static void tapObject(const nv::Ref<nv::Object>& obj) {
    ASSERT_TRUE(obj);
    double x0, y0, x1, y1;
    obj->contentBounds(x0, y0, x1, y1);
    nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
  }
  static void tapButton(const std::string& name) {
    double x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(centreOf(name, x, y));
    nv::input::injectTap(x, y);
  }
  static bool waitForScene(const std::string& name) {
    return runUntil([&] { return nv::scene::current() == name; }, 3000);
  }

  // Mission select, reached as a player does: back from mission select to the main menu, then
  // the main menu's play button (which acts on release), so each screen cleans up after itself.
  static void showMissionSelect() {
    if (nv::scene::current() == "playmenu") {
      ASSERT_NO_FATAL_FAILURE(tapButton("back"));
      ASSERT_TRUE(waitForScene("menu"));
    }
    ASSERT_EQ(nv::scene::current(), "menu");
    nv::app::advance(kMissionSelectSettleMs);
    double x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(centreOf("play", x, y));
    touch(nv::Phase::Began, x, y);
    frames(2);
    touch(nv::Phase::Ended, x, y);
    ASSERT_TRUE(waitForScene("playmenu"));
    nv::app::advance(kMissionSelectSettleMs);
  }

  // Taps GO on mission select and waits for the mission's scene.
  static void tapGo() {
    ASSERT_NO_FATAL_FAILURE(tapButton("go"));
    ASSERT_TRUE(waitForScene("play"));
  }

  // Fails on any run-time error alert; closes the alert that completing the last mission shows.
  static void watchAlerts(int m) {
    for (const nv::native::AlertInfo& a : nv::native::openAlerts()) {
      if (a.title == "Runtime error") ADD_FAILURE() << "mission " << m << ": " << a.text;
      const bool expected = a.title == "LEVELS COMPLETED" && m == g().all_missions;
      EXPECT_TRUE(a.title == "Runtime error" || expected) << "mission " << m << ": " << a.title;
    }
    closeAlerts();
  }
};

}  // namespace mission_run

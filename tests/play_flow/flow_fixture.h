// What the mission-flow tests share: a mission brought to "GO!", taps on the panels' buttons,
// the ship's and the boss's destruction through the game's own routines, and the record as
// saved on disk.
#pragma once
#include <memory>

#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/core/player_record.h"
#include "game/core/sounds.h"
#include "game/play/boss.h"
#include "game/play/combat.h"
#include "game/play/flow.h"
#include "game/play/flow_texts.h"
#include "game/play/hud_links.h"
#include "play_support/play_fixture.h"

namespace flow_test {

using game::g;
using game::play::ps;

class FlowFixture : public play_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // The menus the mission leads to, when the game is built without them.
    for (const char* name : {"playmenu", "ratemenu"})
      if (!nv::scene::isDefined(name))
        nv::scene::define(name, [] { return std::make_shared<nv::scene::Scene>(); });
    game::PlayerData& pd = g().playerData;
    pd.missionCompleted = {};
    pd.achievement[game::kSlotDiamonds] = 5;
    pd.achievement[game::kSlotRated] = 0;
    pd.credits = 7000;
    g().rateDisplayed = false;
    g().max_mission = 1;
    game::audio().setVolume(game::play::kMissionTrackChannel, 1);
    game::audio().setVolume(game::play::kBossTrackChannel, 0);
  }

  // The mission, counted down to "GO!".
  void startRunning(int mission = 1) {
    startMission(mission);
    ASSERT_TRUE(runToGo());
  }

  // A tap at the middle of an object as a finger would give it, and the 200-ms press after it.
  static void tap(const nv::Ref<nv::Object>& obj) {
    ASSERT_TRUE(obj);
    double x0, y0, x1, y1;
    obj->contentBounds(x0, y0, x1, y1);
    nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
    nv::app::advance(250);
  }

  static void backKey() {
    nv::input::injectKey("back", "down");
    nv::input::injectKey("back", "up");
    frames(1);
  }

  // The level's first plain enemy (not "last"), every other one moved far beyond the right
  // edge, so that what the test does reaches that one alone; empty when the level has none.
  static nv::Ref<nv::Object> loneEnemy() {
    nv::Ref<nv::Object> target;
    for (const auto& r : ps().currentLevel->layer("enemies")->objects) {
      if (!r) continue;
      if (!target && r->name != "last" && ps().kindOf(r.get()) == game::ObjKind::Enemy)
        target = r;
      else
        r->x = game::g().screenRight + 5000;
    }
    return target;
  }

  // Something solid put on the ship, in the ship's group: a sensor body with `hp` hit points,
  // which the ship's own collision listener meets on the next physics step as it meets a rock.
  static nv::Ref<nv::Object> ramShip(double hp) {
    auto& s = ps();
    EXPECT_TRUE(s.shipObject);
    if (!s.shipObject) return {};
    nv::Ref<nv::Object> ram =
        nv::display::newRect(s.shipGroup.get(), s.shipObject->x, s.shipObject->y, 40, 40);
    ram->name = "ram";
    game::play::setFullHP(ram.get(), hp);
    game::play::setCurrentHP(ram.get(), hp);
    nv::physics::BodyDef body;
    nv::physics::addBody(ram.get(), body);
    return ram;
  }
  // Waits out the shield a (re)spawned ship has, so that what it meets can hurt it.
  static void waitOutSpawnShield() {
    ASSERT_TRUE(runUntil([] { return ps().spawnTime > game::play::kSpawnShield; }, 5000));
  }
  // The ship lost as in play: it flies into something that outweighs its armour, and the game
  // does the rest (the explosion now, the respawn panel later).
  static void destroyShip() {
    ASSERT_TRUE(ps().shipAlive);
    ASSERT_NO_FATAL_FAILURE(waitOutSpawnShield());
    nv::Ref<nv::Object> ram = ramShip(game::play::currentHP(ps().shipObject.get()) + 1);
    ASSERT_TRUE(runUntil([] { return !ps().shipAlive; }, 100)) << "the ship outlived the hit";
    nv::remove(ram);
  }
  // Destroys the ship and waits for the respawn panel to have slid in.
  static void loseShipAndWaitForPanel() {
    destroyShip();
    ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 2500));
    nv::app::advance(450);
  }

  // The boss brought in at once (its last enemy taken away) and waited for until it arrives.
  static void bringBossIn() {
    ps().currentLevel->removeObject("enemies", "last");
    ASSERT_TRUE(runUntil([] { return ps().bossSpawned; }, 5000));
    nv::app::advance(game::play::kBossEntryMs + 50);
  }
  // The kill rule destroys the boss.
  static void destroyBoss() {
    nv::Ref<nv::Object> boss = ps().bossObject;
    ASSERT_TRUE(boss);
    game::play::setCurrentHP(boss.get(), 0);
    game::play::killCheck(boss);
  }

  // The record as saved on disk (memory is left as it was).
  static game::PlayerData savedRecord() {
    const game::PlayerData inMemory = g().playerData;
    game::openPlayerData();
    game::PlayerData saved = g().playerData;
    g().playerData = inMemory;
    return saved;
  }
};

}  // namespace flow_test

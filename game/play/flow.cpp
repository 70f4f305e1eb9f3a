// The mission's flow: pause and respawn panels, the back key, the paid respawn, and the three
// ends of a mission (complete, failed, quit) with their saves, texts and scene changes.
#include "game/play/flow.h"

#include <algorithm>
#include <memory>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/level/level.h"
#include "engine/native/native.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/lib/in_app_purchase.h"
#include "game/lib/services.h"
#include "game/play/boss.h"
#include "game/play/combat.h"
#include "game/play/flow_texts.h"
#include "game/play/hud_links.h"
#include "game/play/play_state.h"
#include "game/play/shell.h"
#include "game/play/weapons.h"
#include "game/texts/levels_completed.h"

namespace game::play {
namespace {

// The 5-diamond pack; the store-purchase module's own handler grants it later.
void buyDiamondPack() { inAppPurchase().buyItem4(); }

nv::anim::TransitionDef fadeDef(double ms, double alpha) {
  nv::anim::TransitionDef def;
  def.time = ms;
  def.alpha = alpha;
  return def;
}

// With no object nothing is started and done is not called, so whatever is chained on done runs
// only when obj exists.
void fade(const nv::Ref<nv::Object>& obj, double ms, double alpha,
          std::function<void()> done = nullptr) {
  if (!obj) return;
  nv::anim::TransitionDef def = fadeDef(ms, alpha);
  def.onComplete = std::move(done);
  nv::anim::to(obj, def);
}

// The callback holds its own reference, so the object lasts until the fade ends even if the caller
// drops its reference meanwhile. An alpha of 1 simply keeps it visible for ms and then takes it
// away.
void fadeAndRemove(const nv::Ref<nv::Object>& obj, double ms, double alpha) {
  fade(obj, ms, alpha, [obj] { nv::remove(obj); });
}

void slidePanel(const nv::Ref<nv::Group>& panel, double y, double ms,
                std::function<void()> done = nullptr) {
  if (!panel) return;
  // A slide still under way is dropped first; otherwise a quick open and close would leave two
  // transitions pulling y to different places.
  nv::anim::cancelAll(panel);
  nv::anim::TransitionDef def;
  def.time = ms;
  def.y = y;
  def.onComplete = std::move(done);
  nv::anim::to(panel, def);
}

// Runs fn after ms unless the mission it was started in has been left meanwhile.
void afterInThisMission(double ms, std::function<void()> fn) {
  // A weak reference lets the timer run without keeping a left mission's level in memory. The
  // comparison with currentLevel also covers an old level that something else still holds while a
  // new one is being played.
  std::weak_ptr<nv::level::Level> level = ps().currentLevel;
  nv::anim::timerAfter(ms, [level, fn = std::move(fn)] {
    auto now = level.lock();
    if (now && now == ps().currentLevel) fn();
  });
}

// The head-up display of the mission fades out at its end.
void fadeOutHud(double ms) {
  PlayState& s = ps();
  // A fade-in of a laser just charged must not bring the button back.
  nv::anim::cancelAll(s.laserButton);
  for (const nv::Ref<nv::Object>& obj :
       {s.laserButton, s.fireButton, s.hudDiamond, nv::Ref<nv::Object>(s.shotGroup)})
    fade(obj, ms, 0);
  for (HudLabel label : {HudLabel::Credits, HudLabel::Diamonds, HudLabel::ShipArmour,
                         HudLabel::DroidArmour, HudLabel::Laser})
    fade(hudLabel(label), ms, 0);
}

// The ship leaves its layer for good; the rest of the level fades away.
void clearShipAndFadeLevel(double ms) {
  PlayState& s = ps();
  // The ship goes before the loop below, so it is not faded with the other objects. With
  // shipObject reset, later code that tests for a ship skips its ship steps.
  if (s.currentLevel) s.currentLevel->removeObject("player", "player");
  nv::remove(s.shipObject);
  s.shipObject.reset();
  if (!s.currentLevel) return;
  for (auto& layer : s.currentLevel->layers)
    for (auto& obj : layer.objects) fade(obj, ms, 0);
}

// Scales to up, then to down, 100 ms each, and acts only after both, about 200 ms after the tap.
// The state can change in that time, so onButtonAction has to test it again when it runs.
void pressThenAct(const nv::Ref<nv::Object>& button, double up, double down) {
  nv::anim::TransitionDef first;
  first.time = 100;
  first.xScale = first.yScale = up;
  first.onComplete = [button, down] {
    nv::anim::TransitionDef second;
    second.time = 100;
    second.xScale = second.yScale = down;
    second.onComplete = [button] {
      if (nv::Object* b = button.get()) onButtonAction(b);
    };
    nv::anim::to(button, second);
  };
  nv::anim::to(button, first);
}

// missionComplete writes this name and the delayed scene change reads it through
// sceneAfterCompletion. It outlives the mission, so each completion must set it anew.
std::string& nextScene() {
  static std::string name = "playmenu";
  return name;
}

}  // namespace

// Mission 1 pays 2500 + 400 = 2900, mission 10 pays 2500 + 4000 = 6500.
double completionBonus(int mission) { return 2500 + 400.0 * mission; }

// Reads missionCompleted[4] directly, so the record needs at least five entries. missionComplete
// sets its flag before asking, so finishing mission 4 itself already counts.
bool ratingRequestDue() {
  const Globals& gl = g();
  return gl.playerData.missionCompleted[4] && gl.playerData.achievement[kSlotRated] == 0 &&
         !gl.rateDisplayed;
}

const std::string& sceneAfterCompletion() { return nextScene(); }

void togglePause() {
  PlayState& s = ps();
  const Globals& gl = g();
  if (!s.gamePaused) {
    // A pause opens only in a running mission whose end has not begun; bossAlive turns false at
    // completion, missionOver at failure or quit.
    if (s.missionOver || !s.bossAlive || !s.running()) return;
    s.panelBusy = false;
    s.gamePaused = true;
    freeze();
    slidePanel(s.pausePanel, kPausePanelShownY, kPauseSlideMs);
    if (s.pausePanel) s.pausePanel->toFront();
    return;
  }
  // Once the mission is over the panel is left alone, so a late call can neither disturb the
  // quit's own slide nor wake the world.
  if (s.missionOver) return;
  slidePanel(s.pausePanel, gl.screenTop - kPausePanelHiddenAbove, kPauseSlideMs);
  s.gamePaused = false;
  steerAsTouchesAre();
  // Under an open respawn panel the world stays frozen; the paid respawn wakes it.
  if (!s.respawnShown) wakeUp();
}

bool onPauseTap(const nv::TapEvent&) {
  if (!ps().respawnShown) togglePause();
  return true;
}

bool onBackKey(const nv::KeyEvent& event) {
  if (event.keyName != "back") return false;
  // Phases other than "up" are reported as handled but do nothing, so one press of the key acts
  // once.
  if (event.phase != "up") return true;
  PlayState& s = ps();
  if (!s.respawnShown) {
    // Between the loss of the ship and the opening of the respawn panel the key does nothing.
    if (s.shipAlive) togglePause();
  } else if (!s.panelBusy) {
    leaveFromRespawnPanel();
  }
  return true;
}

void leaveFromRespawnPanel() {
  PlayState& s = ps();
  // Set before the slide starts, so a second press or tap during its 400 ms cannot start the
  // failure twice. respawnShown stays true, which keeps the pause panel shut meanwhile.
  s.panelBusy = true;
  slidePanel(s.respawnPanel, g().screenBottom + kRespawnPanelHiddenBelow, kRespawnSlideMs,
             missionFailed);
}

void toggleRespawnPanel() {
  PlayState& s = ps();
  if (!s.respawnShown) {
    // Only for a lost ship: a late call from a ship lost in an earlier mission does nothing.
    if (s.missionOver || !s.bossAlive || !s.running() || s.shipAlive) return;
    s.panelBusy = false;
    s.respawnShown = true;
    freeze();
    slidePanel(s.respawnPanel, kRespawnPanelShownY, kRespawnSlideMs);
    if (s.respawnPanel) s.respawnPanel->toFront();
    return;
  }
  if (s.missionOver) return;
  slidePanel(s.respawnPanel, g().screenBottom + kRespawnPanelHiddenBelow, kRespawnSlideMs);
  // The frame clock restarts from now, so the time spent under the panel is not measured as one
  // huge frame. Closing does not wake the world; respawnShip does that later.
  s.lastFrameTime = nv::app::getTimer();
  s.respawnShown = false;
  steerAsTouchesAre();
}

void refreshDiamonds() {
  PlayState& s = ps();
  if (!s.respawnShown) return;
  // A bought pack is granted later by the store's handler, so the label is rewritten from the
  // record about once a second while the panel is open.
  s.diamondsClock += s.frameDelta;
  if (s.diamondsClock >= kDiamondsRefreshMs) {
    s.diamondsClock = 0;
    setHudText(HudLabel::Diamonds, numberText(g().playerData.achievement[kSlotDiamonds]));
  }
}

bool onButtonTap(const nv::TapEvent& event) {
  nv::Object* button = event.target;
  if (!button) return false;
  // The second factor is the scale the button keeps: 1 for these two, 0.6 for the others.
  const bool big = button->name == "respawn" || button->name == "dollar";
  pressThenAct(button->ref(), big ? 1.2 : 0.9, big ? 1 : 0.6);
  return true;
}

void onButtonAction(nv::Object* button) {
  if (!button) return;
  PlayState& s = ps();
  const std::string& name = button->name;
  if (name == "resume") {
    togglePause();
  } else if (name == "menu2") {
    if (!s.panelBusy) leaveFromRespawnPanel();
  } else if (name == "dollar") {
    buyDiamondPack();
  } else if (name == "respawn") {
    // Tested before paying, so a second tap whose action arrives after the first is not charged
    // again.
    if (s.panelBusy) return;
    double& diamonds = g().playerData.achievement[kSlotDiamonds];
    // With 5 diamonds and a cost of 2, 3 are left; respawnShip then raises the cost to 4, so the
    // next respawn is refused. The price must be taken before that call.
    if (diamonds >= s.respawnCost) {
      diamonds -= s.respawnCost;
      setHudText(HudLabel::Diamonds, numberText(diamonds));
      savePlayerData();
      toggleRespawnPanel();
      respawnShip();
      // Stays set until a panel next opens, so taps on the panel sliding away neither pay again
      // nor leave the mission.
      s.panelBusy = true;
    } else if (g().edit.IAP_on) {
      buyDiamondPack();
    } else {
      nv::native::showAlert("More diamonds needed",
                            "Not enough diamonds - enemy ships sometimes drop diamonds!", {"OK"});
    }
  } else if (name == "menu") {
    if (!s.panelBusy) quitMission();
  }
}

void clearNearEnemies() {
  PlayState& s = ps();
  if (!s.currentLevel) return;
  const Globals& gl = g();
  for (int position : {4, 5}) {
    nv::level::Layer* layer = s.currentLevel->layer(position);
    if (!layer) continue;
    const std::string layerName = layer->name;
    for (const nv::Ref<nv::Object>& obj : layer->objects) {
      nv::Object* o = obj.get();
      // Half-open range: with screenLeft 0 and centerX 480, objects from x = -200 up to but not
      // including 480 are cleared.
      if (!o || !(o->x >= gl.screenLeft - 200 && o->x < gl.centerX)) continue;
      ObjFields& f = s.of(o);
      f.alive = false;  // cleared away, never destroyed: no reward
      const std::string name = o->name;
      std::weak_ptr<nv::level::Level> level = s.currentLevel;
      // Removal waits for the end of the fade, so the layer's list is not changed while this loop
      // walks it. The names are copied and the level held weakly because the callback runs 500 ms
      // later, perhaps after the mission has been left.
      fade(obj, 500, 0, [level, layerName, name] {
        if (auto l = level.lock()) l->removeObject(layerName, name);
      });
      fadeAndRemove(f.rect, 200, 0);
    }
  }
}

void respawnShip() {
  PlayState& s = ps();
  const Globals& gl = g();
  // 1-2.
  s.respawnCost += kRespawnCostStep;
  setHudText(HudLabel::Cost, "COST: " + numberText(s.respawnCost));
  clearNearEnemies();
  // 3. The ship back at its start, with its body and its collision listener.
  nv::physics::BodyDef body;
  body.type = nv::physics::BodyType::Dynamic;
  nv::Object* ship = s.shipObject.get();
  if (ship) {
    ship->x = 200;
    ship->y = gl.centerY;
    nv::physics::addBody(ship, body);
    nv::physics::setCollisionListener(ship, onShipCollision);
  }
  // 4.
  fade(s.fireButton, 300, 1);
  holdFireAsTouchesAre();
  if (gl.playerData.lasLvl >= 1) fade(s.laserButton, 300, 1);
  // 5.
  if (nv::Object* droid = s.droidObject.get()) {
    s.droidAlive = true;
    setCurrentHP(droid, fullHP(droid));
    fade(s.droidObject, 300, 1);
    nv::physics::addBody(droid, body);
    nv::physics::setCollisionListener(droid, onDroidCollision);
    setHudText(HudLabel::DroidArmour, armourText("DROID ARMOR: ", currentHP(droid), fullHP(droid)));
    if (ship) {
      // Behind and above the ship: for a ship at (200, 320) measuring 100 x 60 the droid goes to
      // (150, 260). The ship must already be back at its start.
      droid->x = ship->x - ship->width / 2;
      droid->y = ship->y - ship->height;
    }
  }
  // 6. The countdown plays again.
  s.count3Clock = s.count2Clock = s.count1Clock = s.goClock = 0;
  s.spawnTime = 0;
  // 7. The world wakes two seconds later.
  afterInThisMission(kRespawnWakeMs, wakeWorld);
  // 8-10.
  stopLowArmourPulse();
  // From here the back key can pause again, and toggleRespawnPanel will not open until the ship is
  // lost once more.
  s.shipAlive = true;
  if (ship) {
    setCurrentHP(ship, fullHP(ship));
    setHudText(HudLabel::ShipArmour, armourText("SHIP ARMOR: ", currentHP(ship), fullHP(ship)));
  }
  if (gl.edit.tailVisible) {
    fade(s.flameLower, 300, 1);
    fade(s.flameUpper, 300, 1);
  }
  fade(s.shipObject, 300, 1);
}

void missionFailed() {
  PlayState& s = ps();
  if (s.bossSpawned) {
    crossFadeToMissionTrack();
    nv::anim::cancelAll(s.bossObject);
  }
  // Blocks both panels from opening or closing while the ending plays.
  s.missionOver = true;
  savePlayerData();
  // The ending is a chain: 50 ms of ship fade, then the title and the level's fade, and 2000 ms
  // after the title the scene change.
  fade(s.shipObject, 50, 0, [] {
    showEndTitle("gameover");
    clearShipAndFadeLevel(1500);
    afterInThisMission(kEndSceneDelayMs, [] { nv::scene::gotoScene("playmenu"); });
  });
  fadeAndRemove(s.flameLower, 50, 0);
  fadeAndRemove(s.flameUpper, 50, 0);
  fadeOutHud(200);
}

void quitMission() {
  PlayState& s = ps();
  s.panelBusy = true;
  s.missionOver = true;
  savePlayerData();
  if (s.bossSpawned) crossFadeToMissionTrack();
  fade(s.shipObject, 200, 0, [] {
    clearShipAndFadeLevel(1000);
    afterInThisMission(kQuitSceneDelayMs, [] { nv::scene::gotoScene("playmenu"); });
  });
  fadeAndRemove(s.flameLower, 200, 0);
  fadeAndRemove(s.flameUpper, 200, 0);
  fade(s.droidObject, 200, 0);
  // Slid directly, because togglePause refuses once missionOver is set and would otherwise wake
  // the world.
  slidePanel(s.pausePanel, g().screenTop - kPausePanelQuitAbove, 600);
  fadeOutHud(200);
}

void missionComplete() {
  PlayState& s = ps();
  Globals& gl = g();
  PlayerData& pd = gl.playerData;
  const int m = gl.mission_selected;
  // 1-2. The bar's fade-in may still run when the boss dies soon after arriving.
  crossFadeToMissionTrack();
  nv::anim::cancelAll(s.bossBar);
  if (nv::Rect* bar = s.bossBar.get()) bar->alpha = 0;
  s.bossAlive = false;
  nv::anim::cancelAll(s.bossObject);
  s.bossObject.reset();
  // 3-5. The bonus of the first completion, the flag and the achievements.
  if (m >= 1 && m < static_cast<int>(pd.missionCompleted.size())) {
    // The flag is tested before it is set below, so replaying a completed mission pays no bonus.
    if (!pd.missionCompleted[m]) {
      const double bonus = completionBonus(m);
      pd.credits += bonus;
      showFloatingText("BONUS " + numberText(bonus) + " CREDITS!", gl.centerX, gl.centerY + 200);
    }
    pd.missionCompleted[m] = true;
  }
  unlockMissionAchievements();
  // 6.
  if (pd.missionCompleted[gl.all_missions] && m == gl.all_missions)
    nv::native::showAlert(kLevelsCompletedTitle, kLevelsCompletedText, {"OK"});
  // 7-8.
  nextScene() = "playmenu";
  // Decided before rateDisplayed is set, since the test reads that flag; afterwards the request is
  // not due again in this run.
  if (ratingRequestDue()) {
    gl.rateDisplayed = true;
    nextScene() = "ratemenu";
  }
  // 8. The save follows the boss's own reward (destroyEnemy), so that the completion and the
  // reward reach the file together or not at all.
  // 9-10. The ship flies off to the right; the head-up display goes.
  nv::Object* ship = s.shipObject.get();
  // One millisecond per unit left to the right edge: from x = 200 to 960 takes 760 ms. A ship
  // already past the edge gets 0, not a negative time.
  const double flyMs = ship ? std::max(0.0, gl.screenRight - ship->x) : 0;
  // Runs when the flight ends, so it fetches the play state afresh; without a ship it is called at
  // once.
  auto arrived = [] {
    showEndTitle("lvlcomplete");
    PlayState& st = ps();
    clearShipAndFadeLevel(1500);
    fade(st.flameLower, 1500, 0);
    fade(st.flameUpper, 1500, 0);
    afterInThisMission(kEndSceneDelayMs, [] { nv::scene::gotoScene(sceneAfterCompletion()); });
  };
  if (ship) {
    nv::anim::TransitionDef fly;
    fly.time = flyMs;
    fly.x = gl.screenRight + 2 * ship->width;
    fly.y = gl.centerY;
    fly.onComplete = arrived;
    nv::anim::to(s.shipObject, fly);
  } else {
    arrived();
  }
  // Visible flames hold at 1 for the 1000 ms before removal; hidden ones stay at 0 instead of
  // appearing.
  const double flameAlpha = gl.edit.tailVisible ? 1 : 0;
  fadeAndRemove(s.flameLower, 1000, flameAlpha);
  fadeAndRemove(s.flameUpper, 1000, flameAlpha);
  fadeOutHud(200);
  fade(s.droidObject, flyMs, 0);
}

void unlockMissionAchievements() {
  const Globals& gl = g();
  if (!gl.edit.googlePlayServices_on) return;
  const int missions[] = {1, 5, 10, 15};
  for (int i = 0; i < 4; ++i) {
    const int k = missions[i];
    // With missions 1 and 5 complete and max_mission 5, k = 1 fails (5 <= 1) and k = 5 passes,
    // unlocking entry 2. The completion flag must be set before this call.
    if (gl.playerData.missionCompleted[k] && gl.max_mission <= k)
      gameServices().unlockAchievement(gl.edit.googlePlay_achievement[i + 1]);
  }
}

// Sends the score as the player record holds it at the call; does nothing with the game services
// switched off.
void sendLeaderboardScore() {
  const Globals& gl = g();
  if (!gl.edit.googlePlayServices_on) return;
  gameServices().setHighScore(gl.edit.googlePlay_higscore, gl.playerData.achievement[kSlotScore]);
}

}  // namespace game::play

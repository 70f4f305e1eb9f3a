// The mission scene's module state: one set of values, by the names the play code uses
// everywhere (shell, weapons, combat, enemies, boss, flow all read and write it here).
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/sprite.h"
#include "engine/level/level.h"
#include "game/levels/game_properties.h"
#include "game/play/counted_ms.h"

namespace game::play {

// Fields the scene keeps on level objects and on its own moving objects: the level's game
// properties as read when the level was built (hit points, kind, code, act states), then the
// scene's own.
struct ObjFields : GameProperties {
  bool available = false;  // a diamond pickup not yet taken
  bool PathLaunched = false;
  CountedMs timer = 1001;  // enemy fire accumulator
  bool alive = true;
  nv::Ref<nv::Rect> rect;                                                // HP bar
  CountedMs timer1 = 0, timer2 = 0, timer3 = 0, timer4 = 0, timer5 = 0;  // boss schedules
  // Weapon values of the ship and the droid.
  double shotSpeed = 0, shotPower = 0, shotV = 0;
  double power = 0;  // damage a projectile deals
};

// A point that may have no coordinates (the rocket target).
struct OptPoint {
  bool has = false;
  double x = 0, y = 0;
};

constexpr double kNoTarget = -200;
constexpr double kParked = -99999999;

struct PlayState {
  // The level and the mission clock.
  std::shared_ptr<nv::level::Level> currentLevel;
  double frameDelta = 0;
  double lastFrameTime = 0;
  CountedMs playTime = 0;
  CountedMs volleyClock = 0, droidShotClock = 0, rocketClock = 0;
  CountedMs count3Clock = 0, count2Clock = 0, count1Clock = 0, goClock = 0;
  CountedMs spawnTime = 2000;
  // Flags.
  bool gamePaused = false;
  bool respawnShown = false;
  bool missionOver = false;
  bool panelBusy = false;
  bool bossSpawned = false;
  bool bossAlive = true;
  int bossAlternate = 1;
  bool shipAlive = true;
  bool droidAlive = true;
  bool shipGrabbed = false;
  bool fingerDown = false;
  double targetX = kNoTarget, targetY = kNoTarget;
  bool fireHeld = false;
  double laserCharge = 0;
  OptPoint rocketTarget;
  bool alarmPulsing = false;
  CountedMs alarmClock = 0;
  int respawnCost = 2;
  CountedMs diamondsClock = 0;

  // Display objects of the scene.
  nv::Ref<nv::Object> shipObject;
  nv::Ref<nv::Group> shipGroup;
  nv::Ref<nv::Group> shotGroup;
  nv::Ref<nv::Object> bossObject;
  nv::Ref<nv::Group> bossGroup;
  nv::Ref<nv::Rect> bossBar;
  nv::Ref<nv::Object> lastEnemy;
  nv::Ref<nv::Object> laserButton, fireButton, pauseButton;
  nv::Ref<nv::Object> hudDiamond;
  nv::Ref<nv::Sprite> flameLower, flameUpper;
  nv::Ref<nv::Object> droidObject;
  nv::Ref<nv::Object> grabArrow;
  nv::Ref<nv::Group> criticalGroup;
  nv::Ref<nv::Rect> alarmRect;
  nv::Ref<nv::Group> pausePanel, respawnPanel;
  nv::Ref<nv::Object> pauseBackdrop, resumeButton, quitButton;
  nv::Ref<nv::Object> respawnBackdrop, leaveButton, respawnButton, panelDiamond, dollarButton;
  nv::Ref<nv::Object> playerBeam;  // the player's laser beam while it exists
  nv::Ref<nv::Object> bossBeam;
  // The sprites a panel's freeze stopped, to be played again when the world wakes.
  std::vector<nv::Ref<nv::Sprite>> frozenSprites;

  // Per-object fields, by handle.
  std::unordered_map<uint64_t, ObjFields> fields;
  ObjFields& of(const nv::Object* o) { return fields[o->handleKey()]; }
  // The fields of an object, or nullptr for one the scene keeps none for.
  const ObjFields* find(const nv::Object* o) const {
    auto it = o ? fields.find(o->handleKey()) : fields.end();
    return it == fields.end() ? nullptr : &it->second;
  }
  // The kind and behaviour code a level object was given; None and kNoCode for any other object.
  ObjKind kindOf(const nv::Object* o) const {
    const ObjFields* f = find(o);
    return f ? f->tojest : ObjKind::None;
  }
  int codeOf(const nv::Object* o) const {
    const ObjFields* f = find(o);
    return f ? f->shooting : kNoCode;
  }

  // The mission is running from "GO!" until a paid respawn restarts the countdown.
  bool running() const { return goClock < -1000; }
  bool panelShown() const { return gamePaused || respawnShown; }
};

// The one state of the mission being played (fresh for every visit of the scene).
PlayState& ps();
void resetPlayState();

}  // namespace game::play

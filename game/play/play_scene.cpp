// The mission scene: its four events. Create builds the mission's objects, enter starts it and
// registers the listeners in their fixed order (each frame they run in that order, the frame
// clock first), exit removes every listener and clears texts and particles, destroy removes
// every object the scene made.
#include "game/play/play_scene.h"

#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/display/sprite.h"
#include "engine/input/input.h"
#include "engine/level/level.h"
#include "engine/native/native.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/effects/background.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_rock.h"
#include "game/effects/hit_smoke.h"
#include "game/effects/sheets.h"
#include "game/effects/sparks.h"
#include "game/levels/create_level.h"
#include "game/lib/in_app_purchase.h"
#include "game/play/combat.h"
#include "game/play/enemies.h"
#include "game/play/flow.h"
#include "game/play/hud_links.h"
#include "game/play/play_state.h"
#include "game/play/scene_links.h"
#include "game/play/shell.h"
#include "game/play/weapons.h"

namespace game::play {
namespace {

constexpr double kLabelGap = 10;  // between the laser label and the pause button

// Listeners on the runtime that the exit event removes (the boss's think step too).
struct Listeners {
  std::vector<nv::app::ListenerId> frame;
  std::vector<nv::input::ListenerId> input;
  nv::app::ListenerId quit = 0;
  uint64_t visit = 0;  // which visit of the scene the 300-ms timer belongs to
};
Listeners& listeners() {
  static Listeners l;
  return l;
}

void onFrame(void (*fn)()) {
  listeners().frame.push_back(
      nv::app::addFrameListener([fn](const nv::app::FrameEvent&) { fn(); }));
}

void fadeIn(const nv::Ref<nv::Object>& obj, double alpha, double ms) {
  nv::anim::TransitionDef def;
  def.time = ms;
  def.alpha = alpha;
  nv::anim::to(obj, def);
}

nv::Ref<nv::Image> image(nv::Group* parent, const char* path, double x, double y) {
  auto img = nv::display::newImage(parent, path);
  img->x = x;
  img->y = y;
  return img;
}

// An image that stands at the right edge of the visible screen.
nv::Ref<nv::Image> rightEdgeImage(const char* path, double y) {
  auto img = nv::display::newImage(nullptr, path);
  img->x = g().screenRight - img->width / 2;
  img->y = y;
  return img;
}

// The diamond icon: a 20-frame sprite turning once a second, or the still gem.
nv::Ref<nv::Object> diamondIcon(nv::Group* parent) {
  if (g().edit.diamondAnimated && sceneSheets().gem) {
    auto spr = nv::display::newSprite(parent, sceneSheets().gem, {{"default", 1, 20, 1000, 0}});
    spr->play();
    return spr;
  }
  return nv::display::newImage(parent, "Images/gem2.png");
}

// An engine flame: 13 tail frames, one per display frame.
nv::Ref<nv::Sprite> flame(double rotation, double x, double y) {
  auto spr = nv::display::newSprite(nullptr, sceneSheets().tail,
                                    {{"default", 1, 13, 13 * 1000.0 / 60, 0}});
  spr->xScale = spr->yScale = 1.3;
  spr->rotation = rotation;
  spr->alpha = 0;
  spr->x = x;
  spr->y = y;
  return spr;
}

void dynamicSensor(nv::Object* obj) {
  nv::physics::BodyDef def;
  def.type = nv::physics::BodyType::Dynamic;
  nv::physics::addBody(obj, def);
}

void makeDroid() {
  PlayState& s = ps();
  const auto& pd = g().playerData;
  const nv::Object* ship = s.shipObject.get();
  nv::Ref<nv::Object> droid;
  if (g().edit.droidAnimated) {
    sceneSheets().droid = nv::display::newImageSheet("Images/droid.png", droid::getSheet());
    droid = nv::display::newSprite(nullptr, sceneSheets().droid, {{"default", 1, 18, 800, 0}});
  } else {
    droid = nv::display::newImage(nullptr, "Images/droid2.png");
  }
  droid->name = "droid";
  dynamicSensor(droid.get());
  setFullHP(droid.get(), 240 + 45.0 * (pd.droLvl + pd.armLvl));
  setCurrentHP(droid.get(), fullHP(droid.get()));
  droid->xScale = droid->yScale = 0.7;
  droid->alpha = 0;
  droid->x = ship->x;
  droid->y = ship->y - 150;
  setDroidWeapons(droid, pd.droLvl);
  s.droidObject = droid;
}

void makePanels() {
  PlayState& s = ps();
  const Globals& gl = g();
  s.pausePanel = nv::display::newGroup();
  s.pausePanel->x = gl.centerX;
  s.pausePanel->y = gl.screenTop - kPausePanelHiddenAbove;
  s.respawnPanel = nv::display::newGroup();
  s.respawnPanel->x = gl.centerX;
  s.respawnPanel->y = gl.screenBottom + kRespawnPanelHiddenBelow;

  nv::Group* rp = s.respawnPanel.get();
  auto backdrop = image(rp, "Images/part1.png", 0, -100);
  backdrop->rotation = 270;
  backdrop->yScale = 1.6;
  s.respawnBackdrop = backdrop;
  auto leave = image(rp, "Images/back.png", -350, -300);
  leave->name = "menu2";
  s.leaveButton = leave;
  auto respawn = image(rp, "Images/go.png", 330, -200);
  respawn->name = "respawn";
  s.respawnButton = respawn;
  hudLaunchRespawnCaptions(rp);
  auto gem = diamondIcon(rp);
  gem->xScale = gem->yScale = 0.8;
  gem->x = 120;
  gem->y = -100;
  s.panelDiamond = gem;
  auto dollar = image(rp, "Images/dollar.png", -350, -100);
  dollar->name = "dollar";
  if (!gl.edit.IAP_on) dollar->alpha = 0;  // neither seen nor tappable
  s.dollarButton = dollar;

  nv::Group* pp = s.pausePanel.get();
  auto pauseBack = image(pp, "Images/part1.png", 0, -100);
  pauseBack->rotation = 90;
  pauseBack->yScale = 1.6;
  s.pauseBackdrop = pauseBack;
  hudLaunchPauseCaptions(pp);
  auto resume = image(pp, "Images/go.png", 50, -80);
  resume->name = "resume";
  resume->xScale = resume->yScale = 0.6;
  s.resumeButton = resume;
  auto quit = image(pp, "Images/go.png", 300, 80);
  quit->name = "menu";
  quit->xScale = quit->yScale = 0.5;
  s.quitButton = quit;
}

// Level objects start hidden and active, with the fields the mission code keeps on them.
void readyLevelObjects() {
  PlayState& s = ps();
  for (auto& layer : s.currentLevel->layers)
    for (auto& r : layer.objects) {
      nv::Object* o = r.get();
      if (!o) continue;
      ObjFields& f = s.of(o);
      f.PathLaunched = false;
      f.timer = 1001;
      f.alive = true;
      o->alpha = 0;
      nv::physics::setActive(o, true);
      if (f.hasFullHP && f.tojest == ObjKind::Enemy) makeHpBar(r);
    }
}

class PlayScene : public nv::scene::Scene {
 public:
  void create() override;
  void enter() override;
  void exit() override;
  void destroy() override;

 private:
  bool broken_ = false;  // the level could not be built: the scene only leaves again
};

void PlayScene::create() {
  // The store connects with the mission at the latest: a purchase an earlier run left open is
  // delivered here, where its diamonds can pay a respawn.
  inAppPurchase();
  resetPlayState();
  sceneSheets() = {};
  PlayState& s = ps();
  Globals& gl = g();
  const auto& pd = gl.playerData;

  // 1-2. The groups of the ship and the boss, and the level.
  s.shipGroup = nv::display::newGroup();
  s.bossGroup = nv::display::newGroup();
  const std::string levelName = "level" + std::to_string(gl.mission_selected);
  std::string error;
  std::unique_ptr<nv::level::Level> level =
      createLevel(levelName, &error, [&s](nv::Object& obj, const GameProperties& read) {
        static_cast<GameProperties&>(s.of(&obj)) = read;
      });
  if (level) {
    s.currentLevel = std::move(level);
    s.currentLevel->startPathFollowing();
    s.shipObject = s.currentLevel->find("player", "player");
  }
  if (!s.shipObject) {
    broken_ = true;
    nv::log("play", "cannot play " + levelName + ": " + (error.empty() ? "no ship" : error));
    nv::native::showAlert("Mission not available",
                          "Mission " + std::to_string(gl.mission_selected) +
                              " could not be loaded. Your progress is kept.",
                          {"OK"});
    return;
  }
  s.currentLevel->setUpParallax();

  // 3. The ship: armour and weapons from the upgrades, in its own group in front of the level.
  nv::Object* ship = s.shipObject.get();
  setShipWeapons(s.shipObject);
  setFullHP(ship, 160 + 40.0 * pd.armLvl);
  setCurrentHP(ship, fullHP(ship));
  s.shipGroup->insert(ship);
  s.shipGroup->toFront();

  // 4. The shots' group and the fields of every level object, with the enemies' HP bars.
  s.shotGroup = nv::display::newGroup();
  readyLevelObjects();

  // 5. The boss and its bar.
  s.playTime = 0;
  s.lastEnemy = s.currentLevel->find("enemies", "last");
  s.bossObject = s.currentLevel->find("boss", "boss");
  s.bossSpawned = false;
  s.bossAlive = true;
  if (nv::Object* boss = s.bossObject.get()) {
    ObjFields& f = s.of(boss);
    f.timer1 = f.timer2 = f.timer3 = f.timer4 = f.timer5 = 0;
    s.bossGroup->insert(boss);
    s.bossGroup->toFront();
    s.bossBar =
        nv::display::newRect(nullptr, boss->x, boss->y - 0.6 * boss->height, boss->width, 20);
    s.bossBar->fill = {0.7, 0, 0, 1};
    s.bossBar->alpha = 0;
  }

  // 6. Weapon buttons, the diamond icon, the flames, the droid.
  s.laserButton = rightEdgeImage("Images/lasbut.png", gl.centerY);
  s.laserButton->alpha = 0;
  s.fireButton = rightEdgeImage("Images/shoot_b.png", 0);
  s.fireButton->y = gl.screenBottom - s.fireButton->height / 2;
  sceneSheets().gem = nv::display::newImageSheet("Images/gem.png", gem::getSheet());
  auto hudGem = diamondIcon(nullptr);
  hudGem->xScale = hudGem->yScale = 0.4;
  hudGem->x = gl.centerX + 35;
  hudGem->y = gl.screenTop + 75;
  hudGem->alpha = 0;
  s.hudDiamond = hudGem;
  sceneSheets().tail = nv::display::newImageSheet("Images/tail.png", tail::getSheet());
  s.flameLower = flame(340, ship->x, ship->y + ship->height / 10);
  s.flameUpper = flame(20, ship->x, ship->y - ship->height / 10);
  sceneSheets().energy = nv::display::newImageSheet("Images/energy.png", energy::getSheet());
  if (pd.droLvl >= 1) makeDroid();

  // 7. Fonts, effects and the head-up labels, in the order their draw depth needs.
  hudCreateTitleFont();
  hitSmoke::create();
  explosion::create();
  explosionRock::create();
  hudCreate();
  hudLaunchLabels(ship->x, ship->y + ship->height, pd.droLvl >= 1);
  sparks::create();

  // 8. Pause button, panels, grab arrow, the low-armour overlay.
  auto pause = nv::display::newImage(nullptr, "Images/pause.png");
  pause->x = gl.screenRight - pause->width / 2;
  pause->y = gl.screenTop + pause->height / 2;
  pause->name = "pause";
  s.pauseButton = pause;
  // The laser label ends where the pause button begins: at the screen's edge the button would
  // hide its charge and "LASER READY!".
  if (nv::Object* laser = hudLabel(HudLabel::Laser).get())
    laser->x = pause->x - pause->width / 2 - kLabelGap;
  makePanels();
  s.grabArrow = image(nullptr, "Images/arrow2.png", 20, gl.centerY);
  s.grabArrow->alpha = 0;
  s.criticalGroup = nv::display::newGroup();
  s.alarmRect = nv::display::newRect(s.criticalGroup.get(), gl.centerX, gl.centerY, gl.screenWidth,
                                     gl.screenHeight);
  s.alarmRect->fill = {0.7, 0, 0, 1};
  s.criticalGroup->alpha = 0;
  s.criticalGroup->toFront();
}

namespace {
void bindKeyFinger(const char* key, nv::Ref<nv::Object> button) {
  nv::input::bindKeyToPoint(key, [button](double& x, double& y) {
    if (nv::Object* b = button.get()) {
      x = b->x;
      y = b->y;
    }
  });
}
}  // namespace

void PlayScene::enter() {
  Listeners& l = listeners();
  ++l.visit;
  g().missionEntering = false;
  if (broken_) {
    nv::scene::gotoScene(nv::scene::isDefined("playmenu") ? "playmenu" : "menu");
    return;
  }
  PlayState& s = ps();
  Globals& gl = g();
  const auto& pd = gl.playerData;

  // 1.
  gl.playGo = true;
  s.panelBusy = false;
  s.alarmPulsing = false;

  // 2. Everything fades in over the first two seconds.
  for (HudLabel label : {HudLabel::Credits, HudLabel::Diamonds, HudLabel::ShipArmour,
                         HudLabel::DroidArmour, HudLabel::Laser, HudLabel::Grab})
    fadeIn(hudLabel(label), 1, 2000);
  fadeIn(s.hudDiamond, 0.6, 2000);
  if (gl.edit.tailVisible) {
    fadeIn(s.flameLower, 1, 2000);
    fadeIn(s.flameUpper, 1, 2000);
  }
  fadeIn(s.grabArrow, 1, 2000);
  if (pd.droLvl >= 1) fadeIn(s.droidObject, 1, 2000);
  for (auto& layer : s.currentLevel->layers)
    for (auto& r : layer.objects) fadeIn(r, 1, 2000);

  // 3.
  s.droidAlive = true;
  s.gamePaused = s.respawnShown = s.missionOver = s.shipGrabbed = false;
  s.bossAlternate = 1;
  s.shipAlive = true;
  s.fireHeld = false;
  s.count3Clock = s.count2Clock = s.count1Clock = s.goClock = 0;
  s.spawnTime = 2000;
  s.lastFrameTime = nv::app::getTimer();

  // 4. The listeners, in their fixed order.
  // A run that ends during the mission sends the score as leaving the mission would (start-up's
  // quit listener saves the record).
  l.quit = nv::app::addQuitListener(sendLeaderboardScore);
  l.input.push_back(nv::input::addKeyListener(onBackKey));
  s.pauseButton->onTap = onPauseTap;
  onFrame(updateFrameClock);
  onFrame(scrollLevel);
  l.input.push_back(nv::input::addTouchListener(setDragTarget));
  // The ship starts moving (and the countdown counting) 300 ms after the scene was entered.
  const uint64_t visit = l.visit;
  nv::anim::timerAfter(300, [visit] {
    if (listeners().visit != visit || !ps().shipObject) return;
    // Timers run before the frame listeners, and this frame's delta lies before the timer:
    // counting starts with the next frame.
    const uint64_t from = nv::app::frameCount() + 1;
    listeners().frame.push_back(nv::app::addFrameListener([from](const nv::app::FrameEvent& e) {
      if (e.frame >= from) updateShip();
    }));
  });
  onFrame(updateEnemies);
  onFrame(scheduleEnemyFire);
  nv::physics::setCollisionListener(s.shipObject.get(), onShipCollision);
  if (pd.droLvl >= 1) nv::physics::setCollisionListener(s.droidObject.get(), onDroidCollision);
  if (pd.lasLvl >= 1) {
    s.laserButton->onTouch = fireLaser;
    onFrame(chargeLaser);
  }
  s.fireButton->onTouch = onFireButton;
  onFrame(fireWeapons);
  // Desktop: Space holds the fire button and L touches the laser button, as a second finger
  // would, so a mouse player can steer and fire at once.
  bindKeyFinger("space", s.fireButton);
  bindKeyFinger("l", s.laserButton);
  l.input.push_back(nv::input::addTouchListener(trackFingerDown));
  onFrame(nv::particles::update);
  onFrame(pickRocketTarget);
  onFrame(refreshDiamonds);
  for (auto* button :
       {&s.resumeButton, &s.respawnButton, &s.dollarButton, &s.quitButton, &s.leaveButton})
    if (nv::Object* b = button->get()) b->onTap = onButtonTap;
  onFrame(checkBossSpawn);

  // 5. The ship at its mission scale, its followers and the first steering target.
  nv::Object* ship = s.shipObject.get();
  ship->xScale = ship->yScale = 0.8;
  placeFlames();
  s.targetX = gl.screenLeft + 100;
  s.targetY = gl.centerY;
  s.grabArrow->x = ship->x - ship->width / 2 - 50;
  s.grabArrow->y = ship->y;
  s.respawnCost = 2;
}

void PlayScene::exit() {
  Listeners& l = listeners();
  ++l.visit;  // a pending 300-ms timer adds nothing any more
  if (!broken_) {
    sendLeaderboardScore();
    // What was earned after the mission's last save (kills during the fly-out, say) is kept as
    // the score just sent is.
    savePlayerData();
  }
  nv::app::removeQuitListener(l.quit);
  l.quit = 0;
  g().playGo = false;
  hudCleanUp();
  nv::particles::cleanUp();
  nv::anim::timerAfter(200, [] { backgroundCreate(); });
  for (auto id : l.frame) nv::app::removeFrameListener(id);
  for (auto id : l.input) nv::input::removeListener(id);
  nv::input::unbindKey("space");
  nv::input::unbindKey("l");
  l.frame.clear();
  l.input.clear();
  PlayState& s = ps();
  if (nv::Object* ship = s.shipObject.get()) nv::physics::setCollisionListener(ship, nullptr);
  if (nv::Object* droid = s.droidObject.get()) nv::physics::setCollisionListener(droid, nullptr);
  nv::anim::cancelAll(s.criticalGroup);
  nv::scene::removeAll();
}

// Rockets and diamond pickups sit straight on the stage and go at the end of their own
// transitions; a mission left while they are frozen under a panel must take them along, or
// they would hang over mission select for good.
void removeLooseObjects() {
  std::vector<nv::Ref<nv::Object>> loose;
  for (nv::Object* o : nv::display::stage()->children())
    if (o->name == "playerRocket" || o->name == "gem") loose.emplace_back(o);
  for (const nv::Ref<nv::Object>& obj : loose) {
    nv::anim::cancelAll(obj);
    nv::remove(obj);
  }
}

void PlayScene::destroy() {
  PlayState& s = ps();
  // Every HP bar, also those still fading out beside an enemy already gone from its layer.
  for (auto& [key, fields] : s.fields) nv::remove(fields.rect);
  if (s.currentLevel) s.currentLevel->remove();
  // The enemies' beams live outside the level, each in a group of its own on the stage.
  removeRedLasers();
  s.laserCharge = 0;
  for (const nv::Ref<nv::Object>& obj :
       {nv::Ref<nv::Object>(s.flameLower), nv::Ref<nv::Object>(s.flameUpper), s.shipObject,
        s.droidObject, s.laserButton, s.fireButton, s.pauseButton, s.playerBeam,
        nv::Ref<nv::Object>(s.shipGroup), nv::Ref<nv::Object>(s.shotGroup), s.bossObject,
        nv::Ref<nv::Object>(s.bossGroup), s.bossBeam, nv::Ref<nv::Object>(s.bossBar),
        nv::Ref<nv::Object>(s.pausePanel), nv::Ref<nv::Object>(s.respawnPanel), s.grabArrow,
        s.hudDiamond, nv::Ref<nv::Object>(s.criticalGroup)})
    nv::remove(obj);
  removeLooseObjects();
  sceneSheets() = {};
}

}  // namespace

SceneSheets& sceneSheets() {
  static SceneSheets sheets;
  return sheets;
}

void addSceneFrameListener(std::function<void()> fn) {
  listeners().frame.push_back(
      nv::app::addFrameListener([fn = std::move(fn)](const nv::app::FrameEvent&) { fn(); }));
}

void registerPlayScene() {
  nv::scene::define("play", [] { return std::make_shared<PlayScene>(); });
}

}  // namespace game::play

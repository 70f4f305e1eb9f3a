// The mission's frame clock, scroll, steering, countdown, followers, low-armour warning, and the
// freeze and wake-up of the world under a panel.
#include "game/play/shell.h"

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/sprite.h"
#include "engine/level/level.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/core/sounds.h"
#include "game/play/combat.h"
#include "game/play/hud_links.h"
#include "game/play/play_state.h"

namespace game::play {
namespace {

void fadeTo(const nv::Ref<nv::Object>& obj, double alpha, double ms) {
  nv::anim::TransitionDef def;
  def.time = ms;
  def.alpha = alpha;
  nv::anim::to(obj, def);
}

nv::Sprite* spriteOf(const nv::Ref<nv::Object>& obj) {
  nv::Object* o = obj.get();
  return o && o->kind == nv::Kind::Sprite ? static_cast<nv::Sprite*>(o) : nullptr;
}

void playFollowers() {
  if (auto* f = ps().flameLower.get()) f->play();
  if (auto* f = ps().flameUpper.get()) f->play();
  if (g().playerData.droLvl >= 1 && g().edit.droidAnimated)
    if (auto* d = spriteOf(ps().droidObject)) d->play();
}

void pauseFollowers() {
  if (auto* f = ps().flameLower.get()) f->pause();
  if (auto* f = ps().flameUpper.get()) f->pause();
  if (g().edit.droidAnimated)
    if (auto* d = spriteOf(ps().droidObject)) d->pause();
}

// Every sprite of the mission that turns (energy balls, diamonds, ...) stops on its frame; the
// panels are left alone, since their own diamond turns while they are shown. Adds to what an
// earlier freeze stopped: the respawn panel may open over the pause panel.
void pauseSprites(nv::Object* o) {
  PlayState& s = ps();
  if (o == s.pausePanel.get() || o == s.respawnPanel.get()) return;
  if (o->kind == nv::Kind::Sprite) {
    auto* sprite = static_cast<nv::Sprite*>(o);
    if (sprite->isPlaying()) {
      sprite->pause();
      s.frozenSprites.push_back(nv::Ref<nv::Sprite>(sprite));
    }
  } else if (o->kind == nv::Kind::Group) {
    for (nv::Object* child : static_cast<nv::Group*>(o)->children()) pauseSprites(child);
  }
}

void playFrozenSprites() {
  for (const nv::Ref<nv::Sprite>& sprite : ps().frozenSprites)
    if (nv::Sprite* live = sprite.get()) live->play();
  ps().frozenSprites.clear();
}

void setLevelBodiesActive(bool active) {
  if (!ps().currentLevel) return;
  for (auto& layer : ps().currentLevel->layers)
    for (auto& r : layer.objects)
      if (nv::Object* o = r.get()) nv::physics::setActive(o, active);
}

// The red pulse: up to 0.25 and back down over 1100 ms each, again and again.
void pulseCritical(bool up) {
  nv::anim::TransitionDef def;
  def.time = 1100;
  def.alpha = up ? 0.25 : 0;
  // The end of one fade starts the opposite one, so the pulse runs on until stopLowArmourPulse
  // cancels it.
  def.onComplete = [up] { pulseCritical(!up); };
  nv::anim::to(ps().criticalGroup, def);
}

// Works in two stages: the ship first closes a share of the remaining distance per frame, then
// sticks to the target once near. At 16 ms a frame the share is 0.003 x 16 = 0.048, so from 200
// units away it moves 9.6.
void steer() {
  PlayState& s = ps();
  nv::Object* ship = s.shipObject.get();
  if (!s.fingerDown) {
    s.shipGrabbed = false;
    s.targetX = s.targetY = kNoTarget;
  }
  if (!s.shipGrabbed) {
    if (s.targetX == kNoTarget || s.targetY == kNoTarget) return;
    ship->x += (s.targetX - ship->x) * kSteerRate * s.frameDelta;
    ship->y += (s.targetY - ship->y) * kSteerRate * s.frameDelta;
    if (std::abs(s.targetX - ship->x) <= kGrabReach &&
        std::abs(s.targetY - ship->y) <= kGrabReach) {
      s.shipGrabbed = true;
      fadeTo(s.grabArrow, 0, 400);
      fadeTo(hudLabel(HudLabel::Grab), 0, 400);
    }
  }
  // Tested again rather than as an else, so in the frame of the grab the ship already jumps the
  // last 50 units or less.
  if (s.shipGrabbed) {
    ship->x = s.targetX;
    ship->y = s.targetY;
  }
}

void lowArmourWarning() {
  PlayState& s = ps();
  const nv::Object* ship = s.shipObject.get();
  const double full = fullHP(ship);
  // Testing full first keeps the division from a zero. With 150 full armour the warning starts at
  // 30, as 100 x 30 / 150 = 20.
  if (full <= 0 || 100 * currentHP(ship) / full > kLowArmourPercent) return;
  // The clock grows here only at low armour, so the mission's first alarm sounds after more than
  // 2200 ms of it, not at once.
  s.alarmClock += s.frameDelta;
  if (s.alarmClock > kAlarmPeriod) {
    s.alarmClock = 0;
    playSound(Snd::Alarm);
  }
  // Without this flag a new pulse would start in every frame of low armour.
  if (!s.alarmPulsing) {
    if (auto* c = s.criticalGroup.get()) c->toFront();
    pulseCritical(true);
    s.alarmPulsing = true;
  }
}

void follow() {
  PlayState& s = ps();
  const nv::Object* ship = s.shipObject.get();
  placeFlames();
  const int droLvl = g().playerData.droLvl;
  if (droLvl >= 1 && s.running())
    if (nv::Object* d = s.droidObject.get()) {
      // Higher levels trail closer: the factor is 1.0 at level 1 and 1.4 at level 3. The resting
      // place is 50 units left of the ship and 100 above it.
      const double pace = (0.8 + 0.2 * droLvl) * kSteerRate * s.frameDelta;
      d->x += pace * (ship->x - d->x - 50);
      d->y += pace * (ship->y - d->y - 100);
    }
  if (g().playerData.lasLvl >= 1)
    if (nv::Object* beam = s.playerBeam.get()) {
      beam->x = ship->x + beam->width / 2;
      beam->y = ship->y;
      nv::physics::fitToObject(beam);
    }
}

}  // namespace

void placeFlames() {
  PlayState& s = ps();
  const nv::Object* ship = s.shipObject.get();
  if (auto* f = s.flameLower.get()) {
    f->x = ship->x - ship->width / 7.5;
    f->y = ship->y + ship->height / 2.1;
  }
  if (auto* f = s.flameUpper.get()) {
    f->x = ship->x - ship->width / 7.5;
    f->y = ship->y - ship->height / 2.1;
  }
}

void updateFrameClock() {
  PlayState& s = ps();
  // Under a panel frameDelta and lastFrameTime keep their old values, so the per-frame steps that
  // use frameDelta must test for the panel themselves.
  if (s.panelShown()) return;
  const double now = nv::app::getTimer();
  s.frameDelta = now - s.lastFrameTime;
  s.lastFrameTime = now;
  s.playTime += s.frameDelta;
  s.volleyClock += s.frameDelta;
  s.droidShotClock += s.frameDelta;
  s.rocketClock += s.frameDelta;
}

void scrollLevel() {
  PlayState& s = ps();
  if (s.panelShown() || !s.running() || !s.currentLevel) return;
  // A layer of speed v moves 0.25 x 0.1 x v units per ms.
  s.currentLevel->move(0.25, 0, s.frameDelta);
}

namespace {
bool inStripOf(const nv::Object* button, double x) {
  return x >= g().screenRight - (button ? kFireStripWidths * button->width : 0);
}
}  // namespace

bool inTargetStrip(double x) { return inStripOf(ps().fireButton.get(), x); }

bool inFingerStrip(double x) { return inStripOf(ps().laserButton.get(), x); }

namespace {
// The steering target of a finger at (x, y) outside the fire strip.
void aimAtFinger(double x, double y) {
  PlayState& s = ps();
  s.targetX = x + s.shipObject->width / 2;
  s.targetY = y;
}
}  // namespace

bool setDragTarget(const nv::TouchEvent& event) {
  PlayState& s = ps();
  if (s.panelShown()) return false;
  if (inTargetStrip(event.x)) return false;
  if (!s.shipObject) return false;
  aimAtFinger(event.x, event.y);
  return false;
}

void steerAsTouchesAre() {
  PlayState& s = ps();
  // Touches under a panel reach neither steering listener: a finger lifted there would still
  // hold the ship, and one moved there would pull it across the screen in one frame.
  s.fingerDown = false;
  s.shipGrabbed = false;
  s.targetX = s.targetY = kNoTarget;
  for (const nv::input::HeldTouch& t : nv::input::heldTouches()) {
    // As the listeners would have counted it: the finger by where it began, the target by
    // where it is.
    if (inFingerStrip(t.xStart)) continue;
    s.fingerDown = true;
    if (s.shipObject && !inTargetStrip(t.x)) aimAtFinger(t.x, t.y);
  }
}

void advanceCountdown() {
  PlayState& s = ps();
  const double dt = s.frameDelta;
  s.count3Clock += dt;
  s.count2Clock += dt;
  s.count1Clock += dt;
  s.goClock += dt;
  s.spawnTime += dt;
  // Parking the clock far below zero makes the step fire once: it would need about 27.8 hours of
  // counted time to reach its mark again.
  if (s.count3Clock >= kCount3At) {
    s.count3Clock = kParked;
    hudLaunchTimer(3);
  }
  if (s.count2Clock >= kCount2At) {
    s.count2Clock = kParked;
    hudLaunchTimer(2);
  }
  if (s.count1Clock >= kCount1At) {
    s.count1Clock = kParked;
    hudLaunchTimer(1);
  }
  if (s.goClock >= kGoAt) {
    // Parking goClock is also what makes running() true, which opens steering, scrolling and the
    // weapons.
    s.goClock = kParked;
    hudLaunchTimer(0);
    playFollowers();
  }
}

void updateShip() {
  PlayState& s = ps();
  if (!s.shipObject || s.panelShown()) return;
  // Steering comes first so that the flames, droid and beam placed by follow use this frame's ship
  // position.
  if (s.bossAlive && s.running()) steer();
  advanceCountdown();
  lowArmourWarning();
  follow();
}

void stopLowArmourPulse() {
  PlayState& s = ps();
  nv::anim::cancelAll(s.criticalGroup);
  if (auto* c = s.criticalGroup.get()) c->alpha = 0;
  s.alarmPulsing = false;
}

void freeze() {
  nv::particles::freeze();
  pauseFollowers();
  pauseSprites(nv::display::stage());
  setLevelBodiesActive(false);
  nv::anim::pauseAll();
  // The floating scores' wobble and their end stand with the transitions that move them.
  nv::bmtext::pauseAnimations();
}

void wakeWorld() {
  nv::anim::resumeAll();
  nv::bmtext::resumeAnimations();
  nv::particles::wake();
  playFollowers();
  playFrozenSprites();
  setLevelBodiesActive(true);
}

void wakeUp() {
  wakeWorld();
  ps().lastFrameTime = nv::app::getTimer();
}

}  // namespace game::play

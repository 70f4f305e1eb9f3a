// The player's weapons: volleys, rockets, droid shots and the laser, each behind the same gate
// (the ship or droid present, no panel, the mission running), each with its own clock.
#include "game/play/weapons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/anim.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/core/sounds.h"
#include "game/play/combat.h"
#include "game/play/hud_links.h"
#include "game/play/play_scene.h"
#include "game/play/play_state.h"
#include "game/play/shell.h"

namespace game::play {
namespace {

using nv::physics::CollisionEvent;

// Weapons test this before their clocks, so a closed gate leaves a clock unspent. The clocks stop
// under a panel but keep growing while the mission is merely not running, so held fire can go off
// on the first frame the gate opens.
bool gateOpen(const nv::Ref<nv::Object>& shooter) {
  const PlayState& s = ps();
  return shooter && !s.gamePaused && !s.respawnShown && s.running();
}

// Every projectile is a dynamic sensor of its image's rectangle with a combat listener.
void arm(nv::Object* obj, const char* name, void (*hit)(const CollisionEvent&)) {
  obj->name = name;
  nv::physics::BodyDef def;
  def.type = nv::physics::BodyType::Dynamic;
  nv::physics::addBody(obj, def);
  nv::physics::setCollisionListener(obj, hit);
}

// Sets the transition's end handler, so it has to be called before the definition is handed to
// nv::anim::to.
void removeWhenDone(nv::anim::TransitionDef& def, const nv::Ref<nv::Object>& obj) {
  def.onComplete = [obj] { nv::remove(obj); };
}

nv::Ref<nv::Object> makeVolleyShot(const VolleyProjectile& p) {
  nv::Group* parent = ps().shotGroup.get();
  auto energySprite = [&](bool started) -> nv::Ref<nv::Object> {
    // Without the sheet the ball falls back to a still image, whatever the caller asked for in
    // started.
    const auto& sheet = sceneSheets().energy;
    if (!sheet) return nv::display::newImage(parent, "Images/energy2.png");
    // Five frames at one per display frame: the sheet has no pace of its own.
    auto spr = nv::display::newSprite(parent, sheet, {{"default", 1, 5, 5 * 1000.0 / 60, 0}});
    if (started) spr->play();
    return spr;
  };
  nv::Ref<nv::Object> obj;
  switch (p.shot) {
    case VolleyShot::Bullet:
      obj = nv::display::newImage(parent, "Images/shot.png");
      arm(obj.get(), "playerShot", onPlayerShotHit);
      break;
    case VolleyShot::EnergyBall:
      if (g().edit.energyAnimated)
        obj = energySprite(true);
      else
        obj = nv::display::newImage(parent, "Images/energy2.png");
      arm(obj.get(), "playerEnergy", onPlayerEnergyHit);
      break;
    case VolleyShot::StillEnergyBall:
      obj = energySprite(false);
      arm(obj.get(), "playerEnergy", onPlayerEnergyHit);
      break;
  }
  obj->x = p.x;
  obj->y = p.y;
  obj->rotation = p.rotation;
  nv::anim::TransitionDef flight;
  // Row 7 takes 50 off the distance, so a ship 40 units from the right edge would get -10 / 1.4,
  // about -7 ms; such a time becomes 0.
  flight.time = std::max(0.0, p.time);
  flight.x = p.endX;
  // A level flight leaves y out of the transition. With Y = 300 and d = 700, the upper shot of row
  // 2 starts at y 265 and ends at 300 - 0.45 x 700 = -15.
  if (p.endY != p.y) flight.y = p.endY;
  removeWhenDone(flight, obj);
  nv::anim::to(obj, flight);
  return obj;
}

// A rocket's end of flight: it bursts and fades, then goes.
void burstRocket(const nv::Ref<nv::Object>& rocket) {
  // The flight ends at a rotation of 720, so going to 360 here turns the rocket back one full turn
  // while it grows and fades.
  nv::anim::TransitionDef burst;
  burst.time = 300;
  burst.xScale = burst.yScale = 1.8;
  burst.alpha = 0;
  burst.rotation = 360;
  removeWhenDone(burst, rocket);
  nv::anim::to(rocket, burst);
}

}  // namespace

void setShipWeapons(const nv::Ref<nv::Object>& ship) {
  if (!ship) return;
  // fireVolley reads its pace and flight speed from these fields, and holds fire while shotSpeed
  // is zero or less.
  ObjFields& f = ps().of(ship.get());
  f.shotSpeed = kShipShotSpeed;
  f.shotPower = kShipShotPower;
  f.shotV = kShipShotV;
}

void setDroidWeapons(const nv::Ref<nv::Object>& droid, int droLvl) {
  if (!droid) return;
  ObjFields& f = ps().of(droid.get());
  f.shotSpeed = kDroidShotSpeed;
  // Droid level 1 gives 13, level 3 gives 19. shotV is not set here, since fireDroidShot takes its
  // flight time from the distance alone.
  f.shotPower = 10 + 3.0 * droLvl;
}

bool onFireButton(const nv::TouchEvent& event) {
  if (event.phase == nv::Phase::Began)
    ps().fireHeld = true;
  else if (event.phase == nv::Phase::Ended || event.phase == nv::Phase::Cancelled)
    ps().fireHeld = false;
  return false;
}

void holdFireAsTouchesAre() {
  PlayState& s = ps();
  // Cleared before the button is looked up, so a missing button leaves fire released.
  s.fireHeld = false;
  nv::Object* button = s.fireButton.get();
  if (!button) return;
  double x0, y0, x1, y1;
  // Touches are matched by where they began, edges included: a finger that slid off the button
  // still counts, one that slid onto it does not.
  button->contentBounds(x0, y0, x1, y1);
  for (const nv::input::HeldTouch& t : nv::input::heldTouches())
    if (t.xStart >= x0 && t.xStart <= x1 && t.yStart >= y0 && t.yStart <= y1) {
      s.fireHeld = true;
      nv::input::setFocus(button, t.id);
    }
}

bool trackFingerDown(const nv::TouchEvent& event) {
  PlayState& s = ps();
  // Touches under a panel are ignored here; steerAsTouchesAre rebuilds fingerDown from the held
  // touches when the panel closes.
  if (s.gamePaused || s.respawnShown) return false;
  if (inFingerStrip(event.x)) return false;
  if (event.phase == nv::Phase::Began)
    s.fingerDown = true;
  else if (event.phase == nv::Phase::Ended || event.phase == nv::Phase::Cancelled)
    s.fingerDown = false;
  return false;
}

void fireWeapons() {
  // The ship's life is checked here because the gate tests its presence, not shipAlive.
  if (!ps().fireHeld || !ps().shipAlive) return;
  fireVolley();
  fireDroidShot();
  fireRocket();
}

void fireVolley() {
  PlayState& s = ps();
  if (!gateOpen(s.shipObject)) return;
  nv::Object* ship = s.shipObject.get();
  const ObjFields& f = s.of(ship);
  // The zero test comes first and guards the division. A shotSpeed of 3 needs more than 333.3 ms;
  // the clock then restarts from 0 and drops the excess, so with 20 ms frames a volley leaves
  // every 340 ms.
  if (f.shotSpeed <= 0 || !(s.volleyClock > 1000 / f.shotSpeed)) return;
  s.volleyClock = 0;
  playSound(Snd::Laser);
  // Level 1 yields rows 1 and 2, both pairs, so four projectiles; level 8 yields twelve from seven
  // rows.
  for (const VolleyProjectile& p :
       planVolley(g().playerData.wpnLvl, ship->x, ship->y, ship->width, g().screenRight, f.shotV))
    makeVolleyShot(p);
}

void fireDroidShot() {
  PlayState& s = ps();
  if (!gateOpen(s.droidObject)) return;
  nv::Object* droid = s.droidObject.get();
  const ObjFields& f = s.of(droid);
  // At 1.6 a shot is due after more than 1250 ms.
  if (f.shotSpeed <= 0 || !(s.droidShotClock > 2000 / f.shotSpeed)) return;
  // Spent before the checks below, so a lost droid or one of level 0 waits out another full period
  // instead of saving up a shot.
  s.droidShotClock = 0;
  const int droLvl = g().playerData.droLvl;
  if (!s.droidAlive || droLvl < 1 || !s.shipObject) return;
  auto shot = nv::display::newImage(s.shotGroup.get(), "Images/shot2.png");
  arm(shot.get(), "droidShot", onDroidShotHit);
  shot->x = droid->x + s.shipObject->width / 2 + 1;
  shot->y = droid->y;
  shot->xScale = shot->yScale = 1 + 0.2 * droLvl;
  nv::anim::TransitionDef flight;
  flight.time = std::max(0.0, g().screenRight - droid->x);  // one unit per ms
  flight.x = g().screenRight;
  flight.rotation = 720;
  removeWhenDone(flight, shot);
  nv::anim::to(shot, flight);
}

void fireRocket() {
  PlayState& s = ps();
  if (!gateOpen(s.shipObject)) return;
  if (!(s.rocketClock > kRocketPeriod)) return;
  // The period is spent even if the weapon level is too low or no target is known yet.
  s.rocketClock = 0;
  if (g().playerData.wpnLvl < kRocketWpnLvl || !s.rocketTarget.has) return;
  nv::Object* ship = s.shipObject.get();
  auto rocket = nv::display::newImage(nullptr, "Images/rocket.png");
  arm(rocket.get(), "playerRocket", onPlayerRocketHit);
  rocket->x = ship->x;
  rocket->y = ship->y;
  rocket->rotation = 0;
  const double dist = std::hypot(s.rocketTarget.x - ship->x, s.rocketTarget.y - ship->y);
  nv::anim::TransitionDef flight;
  // Half a millisecond per unit: 600 units take 300 ms. The end point is fixed at launch, so the
  // rocket does not follow a target that moves.
  flight.time = 0.5 * dist;
  flight.x = s.rocketTarget.x;
  flight.y = s.rocketTarget.y;
  flight.rotation = 720;
  nv::Ref<nv::Object> r = rocket;
  flight.onComplete = [r] { burstRocket(r); };
  nv::anim::to(rocket, flight);
}

void pickRocketTarget() {
  PlayState& s = ps();
  if (!s.shipObject || g().playerData.wpnLvl < kRocketSearchWpnLvl || !s.currentLevel) return;
  const Globals& gl = g();
  const nv::Object* ship = s.shipObject.get();
  // With nothing in the window the target is a point 200 past the right edge at mid height, so
  // rockets still fly once a search has run.
  OptPoint best{true, gl.screenRight + 200, gl.centerY};
  double bestDist = 9999999;
  auto consider = [&](const nv::Object* o) {
    const double d = std::hypot(o->x - ship->x, o->y - ship->y);
    // The strict comparison keeps the first of two equally near objects, and rocks are considered
    // before enemies.
    if (d < bestDist) {
      bestDist = d;
      best = {true, o->x, o->y};
    }
  };
  auto inWindowX = [&](const nv::Object* o) {
    return o->x > gl.screenLeft && o->x < gl.screenRight + kNearScreenMargin;
  };
  // Rocks are tested on x alone; the enemies below must also be within the screen's height and be
  // of kind Enemy.
  if (auto* rocks = s.currentLevel->layer(4))
    for (const auto& r : rocks->objects)
      if (const nv::Object* o = r.get(); o && inWindowX(o)) consider(o);
  if (auto* enemies = s.currentLevel->layer(5))
    for (const auto& r : enemies->objects) {
      const nv::Object* o = r.get();
      if (!o || !inWindowX(o) || !(o->y > gl.screenTop && o->y < gl.screenBottom)) continue;
      if (s.kindOf(o) == ObjKind::Enemy) consider(o);
    }
  s.rocketTarget = best;
}

void chargeLaser() {
  PlayState& s = ps();
  // Leaving at a full charge makes the ready text and the button's fade-in start once per charge.
  if (s.laserCharge >= 100 || s.gamePaused || s.respawnShown || !s.running()) return;
  // Level 0 gains 0.01 per ms and fills in 10 s; level 5 gains 0.0135 and fills in about 7.4 s.
  s.laserCharge += s.frameDelta * laserChargeRate(g().playerData.lasLvl);
  if (s.laserCharge >= 100) {
    // The clamp must give exactly 100, because fireLaser compares the charge for equality.
    s.laserCharge = 100;
    setHudText(HudLabel::Laser, "LASER READY!");
    // Once the boss is gone the head-up display has faded out for good.
    if (!s.bossAlive || s.missionOver) return;
    nv::anim::TransitionDef show;
    show.time = 300;
    show.alpha = 1;
    nv::anim::to(s.laserButton, show);
    return;
  }
  // Rounded down, so 99.9 still reads 99%.
  setHudText(HudLabel::Laser,
             "LASER: " + std::to_string(static_cast<long long>(std::floor(s.laserCharge))) + "%");
}

bool fireLaser(const nv::TouchEvent& event) {
  PlayState& s = ps();
  if (event.phase != nv::Phase::Began) return false;
  if (s.gamePaused || s.respawnShown || s.missionOver || !s.shipAlive || s.laserCharge != 100)
    return false;
  // Checked before the charge is spent, so a tap without a ship or its group costs nothing.
  if (!s.shipObject || !s.shipGroup) return false;
  playSound(Snd::Laser2);
  nv::anim::TransitionDef hide;
  hide.time = 300;
  hide.alpha = 0;
  nv::anim::to(s.laserButton, hide);
  // Restarts chargeLaser and makes a second tap fail while the button is still fading.
  s.laserCharge = 0;

  nv::Object* ship = s.shipObject.get();
  auto beam = nv::display::newImage(s.shipGroup.get(), "Images/laser.png");
  beam->x = ship->x + beam->width / 2;
  beam->y = ship->y;
  arm(beam.get(), "biglaser", onBigLaserHit);
  beam->alpha = 0;
  beam->width = 1.3 * g().screenWidth;
  // The sensor covers the beam as drawn: widened now, taller as it grows (the ship's follower
  // step refits it each frame).
  nv::physics::fitToObject(beam.get());
  beam->toBack();
  // From laser level 1, follow() uses this reference to keep the beam at the ship and refit its
  // body.
  s.playerBeam = beam;

  const int lasLvl = g().playerData.lasLvl;
  // Three transitions share the beam, fading in by 200 ms, fading out from 500 to 700 ms and
  // growing until 600 ms. The fade-out ends last, so it is the one that removes the beam. At laser
  // level 2 the height grows to 1.6 times.
  nv::anim::TransitionDef in;
  in.time = 200;
  in.alpha = 1;
  nv::anim::to(beam, in);
  nv::anim::TransitionDef out;
  out.delay = 500;
  out.time = 200;
  out.alpha = 0;
  removeWhenDone(out, beam);
  nv::anim::to(beam, out);
  nv::anim::TransitionDef grow;
  grow.time = 600;
  grow.yScale = 1 + 0.3 * lasLvl;
  nv::anim::to(beam, grow);
  return false;
}

}  // namespace game::play

// The scripted pilot: reads what a player would see on the screen and answers with touches.
#include "game/play/pilot.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/level/level.h"
#include "game/core/globals.h"
#include "game/play/flow.h"
#include "game/play/play_state.h"

namespace game::play {
namespace {

constexpr long kSteerFinger = 1, kFireFinger = 2, kLaserFinger = 3;
constexpr double kMaxFingerStep = 12;  // content units per frame, about a quick swipe
constexpr double kShotClearance = 75;  // vertical room kept from an enemy shot's path

struct Threat {
  double x, y, halfHeight;
};

void centreOf(const nv::Object& obj, double& x, double& y) {
  double x0, y0, x1, y1;
  obj.contentBounds(x0, y0, x1, y1);
  x = (x0 + x1) / 2;
  y = (y0 + y1) / 2;
}

void collectFire(const nv::Object* o, std::vector<Threat>& out) {
  const std::string_view name = o->name;  // compares lengths first: most names differ there
  const bool beam = name == "redlaser";
  if (name == "enemyShot" || (beam && o->alpha > 0.05)) {
    double x, y;
    centreOf(*o, x, y);
    const double half = beam ? o->height * std::fabs(o->yScale) / 2 : 10;
    out.push_back({x, y, half});
  }
  if (o->kind == nv::Kind::Group)
    for (const nv::Object* c : static_cast<const nv::Group*>(o)->children()) collectFire(c, out);
}

// Enemy shots and beams on the stage, where they are now.
std::vector<Threat> fireOnScreen() {
  std::vector<Threat> out;
  collectFire(nv::display::stage(), out);
  return out;
}

}  // namespace

void Pilot::chooseCourse(const nv::Object& ship, double& x, double& y) const {
  const Globals& gl = g();
  PlayState& s = ps();
  x = gl.screenLeft + 260;
  // Aim at the nearest enemy on screen, or the boss once it is in.
  double aimY = gl.centerY;
  double nearest = 1e9;
  std::vector<Threat> bodies;
  auto consider = [&](nv::Object* e) {
    if (!e || !s.of(e).alive || e->x < gl.screenLeft || e->x > gl.screenRight) return;
    bodies.push_back({e->x, e->y, e->height / 2});
    if (e->x < nearest) {
      nearest = e->x;
      aimY = e->y;
    }
  };
  if (s.currentLevel)
    if (nv::level::Layer* enemies = s.currentLevel->layer(5))
      for (const auto& e : enemies->objects) consider(e.get());
  if (s.bossSpawned && s.bossObject) {
    nearest = 1e9;
    consider(s.bossObject.get());
  }
  const std::vector<Threat> fire = fireOnScreen();
  // Score every height: close to the aim, clear of fire ahead and of enemy bodies nearby.
  double best = aimY, bestCost = 1e18;
  for (double cy = gl.screenTop + 70; cy <= gl.screenBottom - 70; cy += 10) {
    double cost = std::fabs(cy - aimY) + 0.3 * std::fabs(cy - ship.y);
    for (const Threat& t : fire)
      if (t.x > ship.x - 150 && t.x < ship.x + 700 &&
          std::fabs(t.y - cy) < t.halfHeight + kShotClearance)
        cost += 5000;
    for (const Threat& t : bodies)
      if (t.x > ship.x - 200 && t.x < ship.x + 300 && std::fabs(t.y - cy) < t.halfHeight + 80)
        cost += 3000;
    if (cost < bestCost) {
      bestCost = cost;
      best = cy;
    }
  }
  y = best;
}

void Pilot::step() {
  PlayState& s = ps();
  if (s.respawnShown) {
    tapRespawn();
    return;
  }
  nv::Object* ship = s.shipObject.get();
  if (!ship || s.missionOver || !s.bossAlive) {
    release();
    return;
  }
  if (s.gamePaused) return;
  double x, y;
  chooseCourse(*ship, x, y);
  // The ship's centre sits half a ship width right of the finger.
  double fx = x - ship->width / 2, fy = y;
  if (!steering_) {
    nv::input::injectTouch(nv::Phase::Began, ship->x - ship->width / 2, ship->y, kSteerFinger);
    steering_ = true;
    fingerX_ = ship->x - ship->width / 2;
    fingerY_ = ship->y;
  } else {
    const double dx = fx - fingerX_, dy = fy - fingerY_;
    const double len = std::hypot(dx, dy);
    const double k = len > kMaxFingerStep ? kMaxFingerStep / len : 1;
    fingerX_ += dx * k;
    fingerY_ += dy * k;
    nv::input::injectTouch(nv::Phase::Moved, fingerX_, fingerY_, kSteerFinger);
  }
  holdFire();
  tapLaser();
}

void Pilot::holdFire() {
  nv::Object* button = ps().fireButton.get();
  if (firing_ || !button) return;
  double x, y;
  centreOf(*button, x, y);
  nv::input::injectTouch(nv::Phase::Began, x, y, kFireFinger);
  firing_ = true;
}

void Pilot::tapLaser() {
  if (laserCooldown_ > 0) {
    --laserCooldown_;
    return;
  }
  PlayState& s = ps();
  nv::Object* button = s.laserButton.get();
  if (!button || s.laserCharge < 100 || !s.running()) return;
  double x, y;
  centreOf(*button, x, y);
  nv::input::injectTouch(nv::Phase::Began, x, y, kLaserFinger);
  nv::input::injectTouch(nv::Phase::Ended, x, y, kLaserFinger);
  laserCooldown_ = 30;
}

void Pilot::tapRespawn() {
  PlayState& s = ps();
  if (respawnCooldown_ > 0) {
    --respawnCooldown_;
    return;
  }
  nv::Object* button = s.respawnButton.get();
  if (!button || s.panelBusy || !s.respawnPanel) return;
  // Wait until the panel has slid in.
  if (std::fabs(s.respawnPanel->y - kRespawnPanelShownY) > 1) return;
  double x, y;
  centreOf(*button, x, y);
  nv::input::injectTap(x, y);
  respawnCooldown_ = 60;
}

void Pilot::release() {
  if (steering_) nv::input::injectTouch(nv::Phase::Ended, fingerX_, fingerY_, kSteerFinger);
  if (firing_)
    if (nv::Object* button = ps().fireButton.get()) {
      double x, y;
      centreOf(*button, x, y);
      nv::input::injectTouch(nv::Phase::Ended, x, y, kFireFinger);
    }
  steering_ = firing_ = false;
}

}  // namespace game::play

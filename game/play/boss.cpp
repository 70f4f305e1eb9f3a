// The boss: spawn test, entry, arrival, movement loop, think step and attack primitives.
#include "game/play/boss.h"

#include <algorithm>

#include "engine/anim/anim.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/core/sounds.h"
#include "game/play/combat.h"
#include "game/play/enemies.h"
#include "game/play/play_scene.h"

namespace game::play {
namespace {

// A whole number from 1 to n, n counted by its whole part (at least 1).
double rnd(double n) { return nv::rng().wholeTo(std::max(1, static_cast<int>(n))); }

// Starts one timed move of obj; an axis passed as nullopt gets no target. The boss's movement loop
// is built from done, which starts the next leg.
nv::anim::Handle moveTo(const nv::Ref<nv::Object>& obj, std::optional<double> x,
                        std::optional<double> y, double ms, std::function<void()> done) {
  nv::anim::TransitionDef def;
  def.time = ms;
  def.x = x;
  def.y = y;
  def.onComplete = std::move(done);
  return nv::anim::to(obj, def);
}

// Where every boss shot starts, and the distance its flight times are measured by.
struct ShotBase {
  // x0 and by are the starting point, 30 units left of the boss's left edge at its own height. d
  // runs from boss.x to the left screen edge and doubles as milliseconds: with boss.x 900, width
  // 200 and screenLeft 0, x0 is 770 and d is 900, so flight time shrinks as the boss nears that
  // edge.
  double x0, by, d;
};
ShotBase shotBase(const nv::Object& boss) {
  return {boss.x - boss.width / 2 - 30, boss.y, boss.x - g().screenLeft};
}

// Every shot ends at the left screen edge. Level shots pass endY 0 with hasEndY false, so that 0
// is no target height.
void shot(int image, double rotation, double x, double y, double endY, bool hasEndY, double ms) {
  ShotEnd end;
  end.x = g().screenLeft;
  end.y = endY;
  end.hasY = hasEndY;
  makeEnemyShot(image, rotation, x, y, end, ms);
}

// Second leg of missions 1 to 4: down to the bottom, then the loop starts over.
void downLeg() {
  nv::Object* boss = ps().bossObject.get();
  // Returning without a new move ends the loop, since only a finished leg starts the next one.
  if (!boss || !(boss->height > 0)) return;
  moveTo(ps().bossObject, std::nullopt, g().screenBottom - boss->height / 2, 3000, moveBoss);
}

// Second leg of later missions: to a random x at the ship's height.
void towardShipLeg() {
  PlayState& s = ps();
  nv::Object* boss = s.bossObject.get();
  nv::Object* ship = s.shipObject.get();
  if (!boss || !ship || !(boss->width > 0)) return;
  const Globals& gl = g();
  // rnd starts at 1, so with a boss 200 wide on a screen of 1000 this gives 451 to 950. The ship's
  // height is read once, as the leg starts; the boss does not follow later moves of the ship.
  const double x = boss->width + gl.screenWidth / 4 + rnd(gl.screenWidth / 2);
  moveTo(s.bossObject, x, ship->y, 1500 + rnd(1000), moveBoss);
}

}  // namespace

void crossFadeToBossTrack() {
  audio().fadeTo(kMissionTrackChannel, 0, kMusicFadeMs);
  audio().fadeTo(kBossTrackChannel, 1, kMusicFadeMs);
}

void crossFadeToMissionTrack() {
  audio().fadeTo(kBossTrackChannel, 0, kMusicFadeMs);
  audio().fadeTo(kMissionTrackChannel, 1, kMusicFadeMs);
}

bool bossSpawnDue() {
  const PlayState& s = ps();
  if (s.bossSpawned || !(s.playTime > kBossEarliest) || s.missionOver) return false;
  const nv::Object* last = s.lastEnemy.get();
  // A last enemy that no longer exists counts as gone, as does one that has passed the left edge.
  return !last || last->x < g().screenLeft;
}

void checkBossSpawn() {
  PlayState& s = ps();
  nv::Object* boss = s.bossObject.get();
  if (!boss || !bossSpawnDue()) return;
  // Both values take the same factor, so the filled share of the bar stays as it was: 400 of 400
  // becomes 500 of 500. bossSpawned, set below, keeps a later call from raising them again.
  setFullHP(boss, fullHP(boss) * kBossHpFactor);
  setCurrentHP(boss, currentHP(boss) * kBossHpFactor);
  const Globals& gl = g();
  // Starts a full width beyond the right edge, out of sight. The stop leaves a small gap at the
  // edge: a boss 170 wide halts with its x 100 units inside, 15 more than half its width.
  boss->x = gl.screenRight + boss->width;
  moveTo(s.bossObject, gl.screenRight - boss->width / 1.7, std::nullopt, kBossEntryMs, bossArrived);
  s.bossSpawned = true;
  playSound(Snd::Warning);
  crossFadeToBossTrack();
}

void bossArrived() {
  // Added only on arrival, so the attack timers do not grow and nothing is fired during the
  // fly-in.
  addSceneFrameListener(bossThink);
  moveBoss();
  nv::anim::TransitionDef show;
  show.time = kBossBarFadeMs;
  show.alpha = 1;
  nv::anim::to(ps().bossBar, show);
}

// First leg of the loop; its completion calls downLeg or towardShipLeg, which calls back here when
// done. A missing boss breaks the chain.
void moveBoss() {
  PlayState& s = ps();
  nv::Object* boss = s.bossObject.get();
  if (!boss) return;
  const Globals& gl = g();
  if (gl.mission_selected <= 4) {
    moveTo(s.bossObject, std::nullopt, gl.screenTop + boss->height / 2, 3000, downLeg);
  } else {
    const double x = boss->width + gl.screenWidth / 4 + rnd(gl.screenWidth / 2);
    const double y = rnd(gl.screenHeight);
    moveTo(s.bossObject, x, y, 1500 + rnd(1000), towardShipLeg);
  }
}

void bossThink() {
  PlayState& s = ps();
  // Returning before the timers grow holds them still during a pause or the respawn panel, so no
  // attacks pile up for the moment play resumes.
  if (!s.bossAlive || s.gamePaused || s.respawnShown || s.missionOver || !s.running()) return;
  nv::Object* boss = s.bossObject.get();
  if (!boss) return;
  if (nv::Rect* bar = s.bossBar.get()) {
    const double full = fullHP(boss);
    bar->x = boss->x;
    bar->y = boss->y - boss->height * 0.6;
    // With a boss 200 wide and 125 of 500 hit points the bar is 50 wide. Hit points below zero are
    // held at an empty bar, and a full value of zero avoids the division.
    bar->width = full > 0 ? std::max(0.0, boss->width * currentHP(boss) / full) : 0;
  }
  if (nv::Object* beam = s.bossBeam.get()) {
    beam->x = boss->x - beam->width / 2;
    beam->y = boss->y;
    nv::physics::fitToObject(beam);  // taller as it stretches
  }
  ObjFields& f = s.of(boss);
  // The timers must grow before the schedule tests them. runBossSchedule takes them and
  // bossAlternate by reference, so its resets carry over to the next frame.
  for (CountedMs* t : {&f.timer1, &f.timer2, &f.timer3, &f.timer4, &f.timer5}) *t += s.frameDelta;
  // The whole list of due attacks is made before the first one fires.
  for (BossAttack a : runBossSchedule(f.shooting, f, s.bossAlternate)) bossAttack(a);
}

void bossAttack(BossAttack attack) {
  switch (attack) {
    case BossAttack::Straight:
      bossStraightShot();
      break;
    case BossAttack::Spread5:
      bossSpread5();
      break;
    case BossAttack::Aimed:
      bossAimedShot();
      break;
    case BossAttack::Laser:
      bossLaser();
      break;
    case BossAttack::Spread2:
      bossSpread2();
      break;
  }
}

void bossStraightShot() {
  const nv::Object* boss = ps().bossObject.get();
  if (!boss) return;
  const ShotBase b = shotBase(*boss);
  shot(1, 0, b.x0, b.by, 0, false, b.d);
}

// Two mirrored pairs around a level shot, since 330 and 315 degrees are 30 and 45 turned the other
// way. With d 900 the inner pair ends 405 units above and below the boss after 1080 ms, the outer
// pair 630 units after 900 ms.
void bossSpread5() {
  const nv::Object* boss = ps().bossObject.get();
  if (!boss) return;
  const ShotBase b = shotBase(*boss);
  shot(1, 30, b.x0, b.by - 35, b.by - 0.45 * b.d, true, 1.2 * b.d);
  shot(1, 45, b.x0, b.by - 45, b.by - 0.7 * b.d, true, b.d);
  shot(1, 0, b.x0, b.by, 0, false, 1.2 * b.d);
  shot(1, 330, b.x0, b.by + 35, b.by + 0.45 * b.d, true, 1.2 * b.d);
  shot(1, 315, b.x0, b.by + 45, b.by + 0.7 * b.d, true, b.d);
}

void bossAimedShot() {
  const nv::Object* boss = ps().bossObject.get();
  const nv::Object* ship = ps().shipObject.get();
  if (!boss || !ship) return;
  const ShotBase b = shotBase(*boss);
  // The ship's height is taken at the moment of firing, so a ship that moves on can dodge the
  // shot.
  shot(2, 0, b.x0, b.by, ship->y, true, 1.2 * b.d);
}

void bossSpread2() {
  const nv::Object* boss = ps().bossObject.get();
  if (!boss) return;
  const ShotBase b = shotBase(*boss);
  shot(1, 25, b.x0, b.by - 25, b.by - 0.35 * b.d, true, 1.2 * b.d);
  shot(1, 335, b.x0, b.by + 25, b.by + 0.35 * b.d, true, 1.2 * b.d);
}

void bossLaser() {
  PlayState& s = ps();
  const nv::Object* boss = s.bossObject.get();
  if (!boss || !s.bossGroup) return;
  nv::Ref<nv::Object> beam = makeRedLaser(s.bossGroup.get(), boss->x, boss->y);
  // Placed again because the offset needs the beam's own width, known only once it is made.
  beam->x = boss->x - beam->width / 2;
  beam->y = boss->y;
  beam->toBack();  // behind the boss in its group
  // Stored so that bossThink can keep the beam on the moving boss and refit its physics body.
  s.bossBeam = beam;
  flashRedLaser(beam);
}

}  // namespace game::play

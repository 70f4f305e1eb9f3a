// The boss of a mission: it comes in from the right once the level's last enemy is gone, the
// music crosses over to the boss track, and on arrival it moves by a pattern of the mission
// number and attacks by the schedule of its behaviour code (201 to 225), driven by five
// timers of its own. Its HP bar and its beam follow it.
#pragma once
#include <vector>

#include "game/play/play_state.h"
#include "game/play/scene_links.h"

namespace game::play {

constexpr double kBossEarliest = 3000;  // ms of play time before the boss may come in
constexpr double kBossEntryMs = 2000;   // the fly-in from the right
constexpr double kBossHpFactor = 1.25;  // full and current hit points, raised on entry
constexpr double kMusicFadeMs = 1000;   // cross-fade between the two music tracks
constexpr double kBossBarFadeMs = 500;
constexpr int kMissionTrackChannel = 1, kBossTrackChannel = 2;

// The boss's attack primitives.
enum class BossAttack { Straight, Spread5, Aimed, Laser, Spread2 };

// One think step of a code's schedule on timers that have already grown: the rules are tested
// in their order (a reset changes the tests after it) and the attacks due are given in the
// order they fire. bossAlternate is code 205's turn. Unknown codes do nothing.
std::vector<BossAttack> runBossSchedule(int code, ObjFields& timers, int& bossAlternate);

// Music: over 1000 ms, the mission track (channel 1) down and the boss track (channel 2) up,
// or back the other way.
void crossFadeToBossTrack();
void crossFadeToMissionTrack();

// The spawn test's condition on its own: not yet spawned, more than 3000 ms of play time, the
// mission not over, and the last enemy gone from the display or past the left screen edge.
bool bossSpawnDue();
// Runs when the entry move ends: the think step, the movement loop and the bar.
void bossArrived();
// The movement loop: up and down along the right side in missions 1 to 4, to random points
// and toward the ship's height later.
void moveBoss();
// Frame listener from the arrival on: bar and beam follow the boss, timers grow, attacks fire.
void bossThink();
// The attack primitives (shots as the enemies make them, the beam in bossGroup).
void bossStraightShot();
void bossSpread5();
void bossAimedShot();
void bossLaser();
void bossSpread2();
void bossAttack(BossAttack attack);

}  // namespace game::play

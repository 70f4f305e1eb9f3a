// Enemy behaviour codes: what each code does at an act (shots: image, turn, start and end, flight
// time; moves), its period, and the window of one own width around the visible screen.
#include "game/play/enemies.h"

#include <cmath>
#include <optional>

#include "combat_world.h"

using game::g;
using game::play::ps;

namespace {

// One enemy shot as it leaves: image 1 or 2, rotation, start, end and flight time.
struct Shot {
  // 1 means enemyshot.png; any other number is checked as enemyshot2.png.
  int image;
  // The end may lie off the screen, such as y -150, as it is the target of the flight. The time is
  // in milliseconds.
  double rotation, x0, y0, x1, y1, time;
};

// Act states an enemy starts with or is expected to hold; an unset one keeps its value and is
// not looked at.
struct States {
  // The fields are optional because 0 and false are real states; only an unset one can mean "do
  // not care".
  std::optional<int> trig;
  std::optional<bool> changer, launched, positioned;
  std::optional<double> rot;

  void give(game::play::ObjFields& f) const {
    if (trig) f.trig = *trig;
    if (changer) f.changer = *changer;
    if (launched) f.launched = *launched;
    if (positioned) f.positioned = *positioned;
    if (rot) f.rot = *rot;
  }
  // The checks do not stop at a failure, so one run names every state that differs.
  void expectHeldBy(const game::play::ObjFields& f) const {
    if (trig) {
      EXPECT_EQ(f.trig, *trig) << "trig";
    }
    if (changer) {
      EXPECT_EQ(f.changer, *changer) << "changer";
    }
    if (launched) {
      EXPECT_EQ(f.launched, *launched) << "launched";
    }
    if (positioned) {
      EXPECT_EQ(f.positioned, *positioned) << "positioned";
    }
    if (rot) {
      EXPECT_EQ(f.rot, *rot) << "rot";
    }
  }
};

struct CodeCase {
  int code;
  // The size is part of the case because shots start at a distance from the enemy's centre that
  // depends on its width.
  double w, h;
  States states;
  std::vector<Shot> shots;
};

// Enemy at (1000, 300), ship at (200, 500), screen 0..1280 x 0..800: D = 1000.
constexpr double kX = 1000, kY = 300;
// Aimed shots fly to the left edge at the ship's height, from (1000, 300) to (0, 500), and their
// time grows with this distance, about 1019.8. Code 103 takes 1.3 times that, about 1326 ms.
const double kAimed = std::sqrt(1000.0 * 1000 + 200 * 200);

}  // namespace

class EnemyCodes : public CombatWorld {
 protected:
  nv::Ref<nv::Object> foe(const CodeCase& c) {
    auto e = enemy("img_1", c.code, kX, kY, c.w, c.h, 100);
    // Comes after enemy(), so the states of the case replace whatever the enemy was created with.
    c.states.give(ps().of(e.get()));
    return e;
  }
  // One frame of counted time for the enemy, through the scheduler.
  void frame(double ms = 1000.0 / 60) {
    // Hands the scheduler a chosen frame length instead of a measured one. No app time passes
    // here, so shots and moves stay at their start until nv::app::advance is called.
    ps().frameDelta = ms;
    game::play::scheduleEnemyFire();
  }
  // Checks each shot's start and, some way into its flight, the point on its straight line.
  void expectShots(const std::vector<Shot>& want, double flownMs = 100) {
    // Shots are matched by position in the list, so the cases must name them in the order they are
    // fired.
    auto shots = enemyShots();
    ASSERT_EQ(shots.size(), want.size());
    // Taken before time advances, to measure how long the shots have really flown.
    const double t0 = nv::anim::now();
    for (size_t i = 0; i < want.size(); ++i) {
      const auto& w = want[i];
      EXPECT_EQ(shots[i]->path, w.image == 1 ? "Images/enemyshot.png" : "Images/enemyshot2.png")
          << i;
      EXPECT_EQ(shots[i]->rotation, w.rotation) << i;
      EXPECT_NEAR(shots[i]->x, w.x0, 1e-9) << i;
      EXPECT_NEAR(shots[i]->y, w.y0, 1e-9) << i;
    }
    // Plain pointers would dangle if a shot were removed during the advance; an empty Ref fails
    // the check below instead.
    std::vector<nv::Ref<nv::Object>> refs;
    for (auto* s : shots) refs.push_back(s->ref());
    nv::app::advance(flownMs);
    // The app may run a little past the time asked for, so the expected points use the time that
    // really passed.
    const double k0 = nv::anim::now() - t0;
    for (size_t i = 0; i < want.size(); ++i) {
      const auto& w = want[i];
      // The share of the flight done, at most 1. After 100 of 1000 ms, the shot from x 937 to 0
      // stands at 937 - 93.7 = 843.3.
      const double k = std::min(1.0, k0 / w.time);
      ASSERT_TRUE(refs[i]) << i;
      EXPECT_NEAR(refs[i]->x, w.x0 + (w.x1 - w.x0) * k, 1e-6) << i;
      EXPECT_NEAR(refs[i]->y, w.y0 + (w.y1 - w.y0) * k, 1e-6) << i;
    }
  }
};

class EnemyShotsByCode : public EnemyCodes, public ::testing::WithParamInterface<CodeCase> {};

// One ordinary frame is enough, as a new enemy's timer starts at 1001, already above the period.
TEST_P(EnemyShotsByCode, FirstActFires) {
  const auto& c = GetParam();
  foe(c);
  frame();
  expectShots(c.shots);
}

// Starts follow from the width: 101 fires from 1000 - 128 / 2 + 1 = 937, 104 from 1000 - 300 / 3 -
// 30 = 870. Code 105 takes 1.3 ms per unit to the edge it aims at: 280 to the right gives 364, 300
// up gives 390. Its diagonal volley climbs 0.7 per unit across, so 1000 to the left ends at 300 -
// 700 = -400. Code 112 first gets into position; then trig picks the fan or the aimed pair. Empty
// lists mean the first act only moves or counts.
INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyShotsByCode,
    ::testing::Values(
        CodeCase{101, 128, 169, {}, {{1, 0, 937, 300, 0, 300, 1000}}},
        CodeCase{
            102, 176, 186, {}, {{1, 0, 913, 280, 0, 280, 1000}, {1, 0, 913, 320, 0, 320, 1000}}},
        CodeCase{103, 145, 170, {}, {{2, 0, 1000, 300, 0, 500, 1.3 * kAimed}}},
        CodeCase{104,
                 300,
                 309,
                 {},
                 {{1, 30, 870, 265, 0, -150, 1200},
                  {1, 0, 870, 300, 0, 300, 1200},
                  {1, 330, 870, 335, 0, 750, 1200}}},
        CodeCase{105,
                 180,
                 180,
                 {.changer = true, .rot = 0},
                 {{2, 0, 1000, 300, 0, 300, 1300},
                  {2, 0, 1000, 300, 1280, 300, 364},
                  {2, 0, 1000, 300, 1000, 0, 390},
                  {2, 0, 1000, 300, 1000, 800, 650}}},
        CodeCase{105,
                 180,
                 180,
                 {.changer = false, .rot = 45},
                 {{2, 0, 1000, 300, 0, -400, 1300},
                  {2, 0, 1000, 300, 1280, 104, 364},
                  {2, 0, 1000, 300, 0, 1000, 1300},
                  {2, 0, 1000, 300, 1280, 496, 364}}},
        CodeCase{106, 170, 83, {.launched = false}, {}},
        CodeCase{107,
                 230,
                 158,
                 {},
                 {{1, 0, 1000 - 230.0 / 3 - 30, 300, 0, 300, 1000},
                  {1, 0, 1000 - 230.0 / 3, 330, 0, 330, 1000},
                  {1, 0, 1000 - 230.0 / 3, 270, 0, 270, 1000}}},
        CodeCase{108, 139, 200, {}, {{2, 0, 1000, 300, 0, 500, 1.1 * kAimed}}},
        CodeCase{109, 100, 94, {.launched = false}, {}},
        CodeCase{110, 132, 190, {}, {{1, 0, 935, 300, 0, 300, 900}}},
        CodeCase{111, 387, 300, {.trig = 0}, {}},
        CodeCase{112, 232, 300, {.trig = 0, .positioned = false}, {}},
        CodeCase{112,
                 232,
                 300,
                 {.trig = 0, .positioned = true},
                 {{1, 30, 1000 - 232.0 / 3 - 30, 265, 0, -150, 1200},
                  {1, 0, 1000 - 232.0 / 3 - 30, 300, 0, 300, 1200},
                  {1, 330, 1000 - 232.0 / 3 - 30, 335, 0, 750, 1200}}},
        CodeCase{
            112,
            232,
            300,
            {.trig = 1, .positioned = true},
            {{2, 0, 1000 - 232.0 / 3 - 30, 280, 0, 500, 1.3 * std::sqrt(1000.0 * 1000 + 220 * 220)},
             {2, 0, 1000 - 232.0 / 3 - 30, 320, 0, 500,
              1.3 * std::sqrt(1000.0 * 1000 + 180 * 180)}}},
        CodeCase{113, 156, 156, {.trig = 0, .positioned = false}, {}},
        CodeCase{114, 350, 296, {}, {{1, 0, 1000 - 350.0 / 3, 330, 0, 330, 600}}},
        CodeCase{115,
                 254,
                 217,
                 {},
                 {{1, 0, 1000 - 254.0 / 3 - 30, 300, 0, 300, 1000},
                  {1, 345, 1000 - 254.0 / 3, 330, 0, 600, 1000},
                  {1, 15, 1000 - 254.0 / 3, 270, 0, 0, 1000}}}),
    [](const auto& info) {
      // Codes 105 and 112 occur several times, so the index is needed to keep the test names
      // unique.
      return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
    });

// Where the first act moves the enemy, once its move has ended (the scroll is not running here).
struct MoveCase {
  int code;
  States states;
  // A little longer than the move itself, so that the position is read at rest.
  double after;                   // ms
  // Equal limits ask for an exact place; a range is used where the target is drawn at random.
  double xMin, xMax, yMin, yMax;  // where it stands then
  States statesAfter;
};

class EnemyMovesByCode : public EnemyCodes, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EnemyMovesByCode, FirstActMoves) {
  const auto& c = GetParam();
  ps().spawnTime = 0;  // a dive through the ship costs nothing here
  // The shot list is left empty because only the position and the states are looked at here.
  auto e = foe({c.code, 150, 150, c.states, {}});
  frame();
  nv::app::advance(c.after);
  EXPECT_GE(e->x, c.xMin);
  EXPECT_LE(e->x, c.xMax);
  EXPECT_GE(e->y, c.yMin);
  EXPECT_LE(e->y, c.yMax);
  c.statesAfter.expectHeldBy(ps().of(e.get()));
}

// The x range 641 to 1280 is the right half of the screen, where random targets lie. A y of 500 is
// the ship's height, 1 to 800 a random one. The -150 of codes 112 and 113 is one enemy height
// above the top. An x of -100 is the end of a single charge off the left edge, at the ship's
// height for 106 and at its own for 109. Code 101 stays where it was.
INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyMovesByCode,
    ::testing::Values(
        MoveCase{101, {}, 1100, 1000, 1000, 300, 300, {}},
        MoveCase{106, {.launched = false}, 1750, -100, -100, 500, 500, {.launched = true}},
        MoveCase{107, {}, 1050, 641, 1280, 500, 500, {}},
        MoveCase{108, {}, 1050, 641, 1280, 1, 800, {}},
        MoveCase{109, {.launched = false}, 1450, -100, -100, 300, 300, {.launched = true}},
        MoveCase{110, {}, 1050, 1000, 1000, 1, 800, {}},
        MoveCase{111, {.trig = 0}, 2050, 641, 1280, 500, 500, {.trig = 1}},
        // The ship is in the lower half: the flanker hides above the top, then cuts to the middle.
        MoveCase{112,
                 {.trig = 0, .positioned = false},
                 1050,
                 590,
                 590,
                 -150,
                 -150,
                 {.trig = 0, .positioned = true}},
        MoveCase{
            113, {.trig = 0, .positioned = false}, 1050, 1, 1280, -150, -150, {.positioned = true}},
        MoveCase{114, {}, 1050, 641, 1280, 500, 500, {}},
        MoveCase{115, {}, 1050, 641, 1280, 500, 500, {}}),
    [](const auto& info) { return "code" + std::to_string(info.param.code); });

TEST_F(EnemyCodes, RandomMovesCountFromHalfTheScreenWidthWhateverTheLetterbox) {
  auto& m = g();
  // The screen runs from -71 to 1351, which is 1422 wide. Targets lie from 1422 / 2 + 1 = 712 to
  // 1422, counted from 0 and not from the left edge; shifted by -71 they would be 641 to 1351.
  m.screenLeft = -71, m.screenWidth = 1422, m.screenRight = 1351;
  // One random draw could fall inside the limits by luck, so forty are taken.
  for (int i = 0; i < 40; ++i) {
    auto e = enemy("img_m" + std::to_string(i), 107, 1000, 300, 150, 150, 100);
    // Calls the act directly, past the timer and the window checked by the scheduler.
    game::play::enemyFire(e, 107);
    nv::app::advance(1020);
    EXPECT_GE(e->x, 712);
    EXPECT_LE(e->x, 1422);
    nv::remove(e);
  }
}

// How often each code acts: "115" after more than 650 ms, every other after more than 1000.
TEST_F(EnemyCodes, PeriodsOfTheCodes) {
  for (int code : {101, 115}) {
    auto e = enemy("img_p" + std::to_string(code), code, 1000, 300, 128, 169, 100);
    // 1001 + 10 is above either period, so the enemy acts and its timer goes back to 0. The waits
    // below are measured from there.
    frame(10);  // the first counted frame acts: the timer starts at 1001
    const double period = code == 115 ? 650 : 1000;
    size_t shots = enemyShots().size();
    // The timer now equals the period exactly, which must not be enough; the half millisecond
    // after it is.
    frame(period);
    EXPECT_EQ(enemyShots().size(), shots) << code;  // not above the period yet
    frame(0.5);
    EXPECT_GT(enemyShots().size(), shots) << code;
    nv::remove(e);
    // Clears the shots, so that the next code's counts start from nothing.
    for (auto* s : enemyShots()) nv::remove(s);
  }
}

TEST_F(EnemyCodes, OneMoveCodesOnlyResetTheirTimerLater) {
  for (int code : {106, 109}) {
    auto e = enemy("img_o" + std::to_string(code), code, 1000, 300, 100, 94, 20);
    ps().of(e.get()).launched = false;
    frame();
    EXPECT_TRUE(ps().of(e.get()).launched);
    // Stops the first charge and puts the enemy back inside the window. Otherwise it could not act
    // again, and a leftover move would look like a second one.
    nv::anim::cancelAll(e);
    e->x = 1000;
    frame(1001);
    // The timer is reset although nothing moved: the act took place, but launched keeps it from
    // charging again.
    EXPECT_EQ(ps().of(e.get()).timer, 0);
    nv::app::advance(100);
    EXPECT_EQ(e->x, 1000) << code;  // no second move
  }
}

// Each act flips changer, which picks the straight or the diagonal volley, so from true it reads
// false, true, false.
TEST_F(EnemyCodes, TurretAlternatesVolleysAndTurnsFortyFiveDegreesAnAct) {
  auto e = enemy("img_t", 105, 1000, 300, 180, 180, 220);
  ps().of(e.get()).changer = true;
  ps().of(e.get()).rot = 0;
  std::vector<bool> changers;
  for (int act = 1; act <= 3; ++act) {
    frame(1001);
    changers.push_back(ps().of(e.get()).changer);
    // Lets the 45 degree turn finish before the next act, so the angles add up to 45, 90 and 135.
    nv::app::advance(650);
    EXPECT_NEAR(e->rotation, 45 * act, 1e-9);
  }
  EXPECT_EQ(changers, (std::vector<bool>{false, true, false}));
}

// trig counts the acts: the one that finds 3 makes the beam and leaves 4, and the next goes back
// to 0. A cycle is therefore five acts, with one beam in it.
TEST_F(EnemyCodes, LaserGunnerFiresItsBeamAtTheFourthActOfEachCycle) {
  auto e = enemy("img_l", 111, 1000, 300, 387, 300, 550);
  ps().of(e.get()).trig = 0;
  auto beams = [] {
    int n = 0;
    // The beam sits in a group of its own inside the level, so the whole display tree is searched.
    // A lambda that calls itself needs a named std::function.
    std::function<void(nv::Group*)> walk = [&](nv::Group* g) {
      for (auto* c : g->children()) {
        if (c->name == "redlaser") ++n;
        // The kind is checked before the cast, as only a group has children to walk.
        if (c->kind == nv::Kind::Group) walk(static_cast<nv::Group*>(c));
      }
    };
    walk(nv::display::stage());
    return n;
  };
  std::vector<int> seen;
  std::vector<int> trigs;
  for (int act = 1; act <= 6; ++act) {
    frame(1001);
    seen.push_back(beams());
    trigs.push_back(ps().of(e.get()).trig);
    // Short enough that the beam of the fourth act is still there when it is counted.
    nv::app::advance(20);
  }
  EXPECT_EQ(trigs, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(seen[2], 0);
  EXPECT_EQ(seen[3], 1);  // made at the fourth act
  EXPECT_TRUE(enemyShots().empty());
  // The beam stays where it was made, with the enemy drawn in front of it; gone after 700 ms.
  nv::app::advance(800);
  EXPECT_EQ(beams(), 0);
}

TEST_F(EnemyCodes, LaserGroupsGoOnceTheirBeamHasEndedAndTheirGunnerHasLeft) {
  auto e = enemy("img_g", 111, 1000, 300, 387, 300, 550);
  auto fireBeam = [&] {
    // Skips the three counting acts, so that the next one makes the beam.
    ps().of(e.get()).trig = 3;
    frame(1001);
    nv::app::advance(800);  // the beam has ended
    // Firing moves the gunner into a group made for that beam, so its parent is the group to
    // watch.
    return e->parent()->ref();
  };
  auto first = fireBeam();
  ASSERT_TRUE(first);
  // The group has to outlive its beam as long as the gunner is inside, since removing it would
  // take the gunner off the stage.
  EXPECT_EQ(static_cast<nv::Group*>(first.get())->numChildren(), 1u);  // still draws its gunner
  auto second = fireBeam();
  EXPECT_FALSE(first);  // emptied when the gunner moved on
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  game::play::setCurrentHP(e.get(), 0);
  game::play::killCheck(e);
  nv::app::advance(200);
  EXPECT_FALSE(e);
  // The group goes when the scheduler runs after the gunner has gone, so one more frame is given.
  frame();
  EXPECT_FALSE(second);  // its gunner destroyed
}

TEST_F(EnemyCodes, LaserBeamIsWideAndPlacedByItsImageWidth) {
  auto e = enemy("img_b", 111, 1000, 300, 387, 300, 550);
  ps().of(e.get()).trig = 3;
  frame(1001);
  ASSERT_TRUE(e->parent());
  nv::Object* beam = nullptr;
  for (auto* c : e->parent()->children())
    if (c->name == "redlaser") beam = c;
  ASSERT_NE(beam, nullptr);
  // Children are drawn in order, so the first one lies behind the rest.
  EXPECT_EQ(e->parent()->children().front(), beam);  // behind the enemy
  EXPECT_EQ(beam->width, 1.3 * 1280);
  // The place goes by the width of the image file, not the stretched width of 1.3 * 1280 = 1664.
  // Using beam->width would give another x.
  EXPECT_EQ(beam->x, 1000 + 387.0 / 2 - game::play::redLaserImageWidth());
  EXPECT_EQ(beam->y, 300);
}

TEST_F(EnemyCodes, DiverDivesOnceAcrossToTheOtherEdgeAtTheShipsX) {
  auto e = enemy("img_d", 113, 1000, -156, 156, 156, 110);
  // Starts the enemy as if its first act were done, waiting one height above the top, so that the
  // next act is the dive.
  ps().of(e.get()).positioned = true;
  ps().of(e.get()).trig = 0;
  frame(1001);
  nv::app::advance(5050);
  EXPECT_NEAR(e->x, 200, 1e-9);
  // One own height below the bottom edge: 800 + 156.
  EXPECT_NEAR(e->y, 956, 1e-9);
  // Two full turns; either direction is accepted.
  EXPECT_NEAR(std::fabs(e->rotation), 720, 1e-9);
  frame(1001);
  // A second act leaves the diver where it ended, so it does not come back up.
  nv::app::advance(100);
  EXPECT_NEAR(e->y, 956, 1e-9);
  EXPECT_TRUE(enemyShots().empty());
}

// The window: strictly within one own width of the visible screen on either side.
TEST_F(EnemyCodes, EnemiesActOnlyWithinOneOwnWidthOfTheScreen) {
  // For a width of 128 the window is -128 < x < 1408. The cases stand exactly on each limit, which
  // is outside, and half a unit within it.
  struct Case {
    double x;
    bool acts;
  } cases[] = {{1280 + 128 - 0.5, true},
               {1280 + 128, false},
               {-128 + 0.5, true},
               {-128, false},
               {640, true}};
  for (const auto& c : cases) {
    auto e = enemy("img_w", 101, c.x, 300, 128, 169, 60);
    frame();
    EXPECT_EQ(!enemyShots().empty(), c.acts) << c.x;
    // The timer starts at 1001. An act sets it to 0; outside the window not even the frame's time
    // is added.
    EXPECT_EQ(ps().of(e.get()).timer, c.acts ? 0 : 1001) << c.x;  // outside, time stands still
    for (auto* s : enemyShots()) nv::remove(s);
    nv::remove(e);
    // Takes the removed enemy out of the layer's list as well, so that the next case has only its
    // own.
    layer(5).objects.clear();
  }
}

// Three levels of standstill: under a panel time does not count, during the countdown or without a
// ship it counts but nobody acts, and only then does an act follow.
TEST_F(EnemyCodes, NothingActsUnderAPanelWithoutTheShipOrBeforeGo) {
  auto e = enemy("img_n", 101, 900, 300, 128, 169, 60);
  auto idle = enemy("img_0", 100, 900, 300, 128, 169, 60);
  auto unknown = enemy("img_u", 199, 900, 300, 128, 169, 60);
  ps().gamePaused = true;
  frame();
  ps().gamePaused = false;
  ps().respawnShown = true;
  frame();
  ps().respawnShown = false;
  EXPECT_EQ(ps().of(e.get()).timer, 1001);
  // Zero is the start of the countdown; the fixture's kParked means it is over.
  ps().goClock = 0;  // the countdown is on: counts, does not act
  frame(10);
  EXPECT_EQ(ps().of(e.get()).timer, 1011);
  ps().goClock = game::play::kParked;
  ps().shipObject.reset();
  frame(10);
  EXPECT_TRUE(enemyShots().empty());
  ps().shipObject = ship_;
  frame(10);
  // The time kept counting, so the enemy fires in the first frame in which the ship is back.
  EXPECT_EQ(enemyShots().size(), 1u);
  EXPECT_EQ(ps().of(idle.get()).timer, 1001);     // "100" is never called
  // Three frames of 10 ms counted: the countdown, the one without the ship and the last. With no
  // act to reset it, the timer reads 1001 + 30.
  EXPECT_EQ(ps().of(unknown.get()).timer, 1031);  // counts but never acts
}

TEST_F(EnemyCodes, ShotsOfAnEnemyAlreadyLeftOfTheScreenFlyRight) {
  // x -50 is off the screen but within one width of it, so the enemy still acts.
  enemy("img_left", 101, -50, 300, 128, 169, 60);
  frame();
  // The start is the usual one, half a width to the left plus 1, which is -113. The end is still x
  // 0, so the shot flies right. Its time is the enemy's distance to that edge, 50 ms, so only 20
  // ms are flown to find it still in the air.
  expectShots({{1, 0, -50 - 64 + 1, 300, 0, 300, 50}}, 20);
}

TEST_F(EnemyCodes, EnemyShotHitsTheShipThroughThePhysics) {
  ps().spawnTime = 5000;
  // The enemy's left side is at 400 - 64 = 336, clear of the ship's right side at 200 + 121.5 =
  // 321.5. The loss of 10 is therefore the shot's; ramming would cost 60.
  enemy("img_s", 101, 400, 500, 128, 169, 60);
  frame();
  nv::app::advance(400);
  EXPECT_EQ(hp(ship_), 150);
  EXPECT_TRUE(enemyShots().empty());
}

// The boss's attack schedules: for every code, which attacks one think step fires from its five
// timers and which timers it starts again; and the rhythm of whole fights at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/play/boss.h"

using game::play::BossAttack;
using game::play::CountedMs;
using game::play::ObjFields;
using game::play::runBossSchedule;

namespace {

constexpr BossAttack B = BossAttack::Straight, S5 = BossAttack::Spread5, A = BossAttack::Aimed,
                     L = BossAttack::Laser, S2 = BossAttack::Spread2;

struct Timers {
  double t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0;
};

struct Case {
  int code;
  Timers in;
  std::vector<BossAttack> fired;
  Timers out;
};

// Timers a rule does not reset keep their values; "out" lists all five after the step.
const Case kCases[] = {
    {201, {801}, {B}, {0}},
    {201, {800}, {}, {800}},
    {202, {701, 5}, {S5}, {0, 5}},
    {203, {901}, {A}, {0}},
    {204, {801, 4999}, {S5}, {0, 4999}},
    {204, {801, 5000}, {}, {801, 5000}},
    {204, {0, 8001, 700}, {}, {0, 0, 700}},  // the reset comes before the aimed-shot test
    {204, {0, 6001, 601}, {A}, {0, 6001, 0}},
    {206, {751, 1501}, {S5, S2}, {0, 0}},
    {207, {1201, 2999, 0, 501}, {S5}, {0, 2999, 0, 501}},
    {207, {1201, 1000, 0, 501}, {S5, S2}, {0, 1000, 0, 0}},
    {207, {0, 5501, 701, 501}, {S2}, {0, 0, 701, 0}},
    {207, {0, 3501, 701}, {A}, {0, 3501, 0}},
    {208, {501, 2999}, {A}, {0, 2999}},
    {208, {501, 4001}, {}, {501, 0}},
    {209, {501, 751, 1999}, {S2, S5}, {0, 0, 1999}},
    {209, {501, 751, 2000}, {}, {501, 751, 2000}},
    {209, {0, 0, 3001}, {A}, {0, 0, 0}},
    {210, {801, 4999, 0, 8499}, {S5}, {0, 4999, 0, 8499}},
    {210, {801, 4999, 0, 8500}, {}, {801, 4999, 0, 8500}},
    {210, {0, 6001, 601}, {A}, {0, 6001, 0}},
    {210, {0, 0, 0, 9001}, {L}, {0, 0, 0, 0}},
    {211, {901, 4999, 0, 8499}, {S5}, {0, 4999, 0, 8499}},
    {211, {0, 5501, 901}, {A}, {0, 5501, 0}},
    {211, {0, 5501, 900}, {}, {0, 5501, 900}},
    {211, {901, 8001}, {}, {901, 0}},
    {211, {901, 0, 0, 9001}, {L}, {901}},  // no spread while timer4 is past 8500
    {212, {0, 5201, 1201}, {A}, {0, 5201, 0}},
    {212, {0, 5201, 1200}, {}, {0, 5201, 1200}},
    {212, {0, 0, 0, 9001}, {L}, {}},
    {213, {701, 2499, 0, 4499}, {S5}, {0, 2499, 0, 4499}},
    {213, {0, 2801, 601}, {A}, {0, 2801, 0}},
    {213, {0, 4001, 601}, {}, {0, 0, 601}},
    {213, {0, 0, 0, 5001}, {L}, {}},
    {214, {501, 2499, 0, 3999}, {S5}, {0, 2499, 0, 3999}},
    {214, {0, 3501, 501}, {A}, {0, 3501, 0}},
    {214, {0, 4101, 501}, {}, {0, 0, 501}},
    {214, {0, 0, 0, 4501}, {L}, {}},
    {215, {501, 3999, 0, 5499}, {S5}, {0, 3999, 0, 5499}},
    {215, {0, 4301, 601}, {A}, {0, 4301, 0}},
    {215, {0, 4501, 601}, {}, {0, 0, 601}},
    {215, {0, 0, 0, 6001}, {L}, {}},
    {216, {1201, 0, 1401, 3999}, {S5, A}, {0, 0, 0, 3999}},
    {216, {1201, 0, 1401, 4000}, {}, {1201, 0, 1401, 4000}},
    {216, {0, 0, 0, 4501}, {L}, {}},
    {217, {1201, 0, 0, 2399}, {S5}, {0, 0, 0, 2399}},
    {217, {1201, 0, 0, 2400}, {}, {1201, 0, 0, 2400}},
    {217, {1201, 0, 0, 2801}, {L, A}, {1201}},
    {218, {1201, 0, 0, 2801}, {L, A}, {}},
    {219, {1001, 3001, 0, 2001}, {L, A, S5}, {}},
    {220, {1001, 2001, 0, 1601}, {L, A, S5}, {}},
    {220, {1000, 2000, 0, 1600}, {}, {1000, 2000, 0, 1600}},
    {221, {0, 1401, 0, 1401}, {L, S5}, {}},
    {222, {0, 801, 0, 2001}, {L, S5}, {}},
    {223, {0, 0, 0, 1000, 2100}, {L}, {0, 0, 0, 0, 2100}},
    {223, {0, 0, 0, 1000, 2101}, {}, {0, 0, 0, 1000, 2101}},
    {223, {0, 0, 0, 0, 8001}, {}, {}},
    {223, {1799, 701}, {S5}, {1799, 0}},
    {223, {1800, 701}, {}, {1800, 701}},
    {223, {3001}, {A}, {}},
    {224, {0, 0, 0, 1000, 2100}, {L}, {0, 0, 0, 0, 2100}},
    {224, {0, 0, 0, 0, 6001}, {}, {}},
    {224, {0, 1301}, {S5}, {}},
    {224, {3001, 1301}, {A}, {0, 1301}},
    {224, {0, 0, 5001}, {S2}, {}},
    {225, {0, 0, 0, 700, 2200}, {L}, {0, 0, 0, 0, 2200}},
    {225, {0, 0, 0, 699}, {}, {0, 0, 0, 699}},
    {225, {0, 0, 0, 0, 7001}, {}, {}},
    {225, {3001, 901, 1801, 700, 2200}, {L, S5, A, S2}, {0, 0, 0, 0, 2200}},
};

std::string describe(const std::vector<BossAttack>& attacks) {
  static const char* names[] = {"B", "S5", "A", "L", "S2"};
  std::string out;
  for (BossAttack a : attacks) out += std::string(names[static_cast<int>(a)]) + " ";
  return out;
}

// Fights a code at 60 frames a second from the arrival, noting when each attack fires.
struct Fired {
  BossAttack attack;
  double at;
};
std::vector<Fired> fight(int code, double untilMs) {
  ObjFields f;
  int alternate = 1;
  std::vector<Fired> out;
  const double dt = 1000.0 / 60;
  for (double t = dt; t <= untilMs; t += dt) {
    for (CountedMs* timer : {&f.timer1, &f.timer2, &f.timer3, &f.timer4, &f.timer5}) *timer += dt;
    for (BossAttack a : runBossSchedule(code, f, alternate)) out.push_back({a, t});
  }
  return out;
}

std::vector<double> timesOf(const std::vector<Fired>& fired, BossAttack attack) {
  std::vector<double> out;
  for (const Fired& f : fired)
    if (f.attack == attack) out.push_back(f.at);
  return out;
}

}  // namespace

TEST(BossSchedule, EachCodeFiresAndResetsByItsRulesInOrder) {
  for (const Case& c : kCases) {
    ObjFields f;
    f.timer1 = c.in.t1;
    f.timer2 = c.in.t2;
    f.timer3 = c.in.t3;
    f.timer4 = c.in.t4;
    f.timer5 = c.in.t5;
    int alternate = 1;
    const auto fired = runBossSchedule(c.code, f, alternate);
    const std::string where = std::to_string(c.code) + " from " + std::to_string(c.in.t1) + ", " +
                              std::to_string(c.in.t2) + ", " + std::to_string(c.in.t3) + ", " +
                              std::to_string(c.in.t4) + ", " + std::to_string(c.in.t5);
    EXPECT_EQ(describe(fired), describe(c.fired)) << where;
    EXPECT_EQ(f.timer1, c.out.t1) << where;
    EXPECT_EQ(f.timer2, c.out.t2) << where;
    EXPECT_EQ(f.timer3, c.out.t3) << where;
    EXPECT_EQ(f.timer4, c.out.t4) << where;
    EXPECT_EQ(f.timer5, c.out.t5) << where;
  }
}

TEST(BossSchedule, CodeTwoHundredFiveAlternatesStartingWithTheSpread) {
  ObjFields f;
  int alternate = 1;  // as the scene's enter event sets it
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    f.timer1 = 901;
    seen += describe(runBossSchedule(205, f, alternate));
    EXPECT_EQ(f.timer1, 0);
  }
  EXPECT_EQ(seen, "S5 A S5 A ");
  EXPECT_EQ(alternate, 1);
}

TEST(BossSchedule, UnknownCodesDoNothing) {
  for (int code : {game::kNoCode, 200, 226, 111, -211}) {
    ObjFields f;
    f.timer1 = f.timer2 = f.timer3 = f.timer4 = f.timer5 = 99999;
    int alternate = 1;
    EXPECT_TRUE(runBossSchedule(code, f, alternate).empty()) << code;
    EXPECT_EQ(f.timer1, 99999) << code;
  }
}

TEST(BossSchedule, CodeTwoHundredElevenKeepsItsRhythmAtSixtyFramesASecond) {
  const auto fired = fight(211, 9100);
  const double frame = 1000.0 / 60;
  // Every rule is strict, so each attack comes on the first frame past its mark: frame n at
  // n x 1000/60 ms, exactly, however many frames have been summed.
  auto at = [&](int n) { return n * frame; };
  auto exact = [&](const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
  };
  const auto spreads = timesOf(fired, S5);
  ASSERT_GE(spreads.size(), 7u);
  // timer1 past 900 every 55 frames while timer2 is below 5000.
  exact({spreads.begin(), spreads.begin() + 5}, {at(55), at(110), at(165), at(220), at(275)});
  EXPECT_NEAR(spreads[5], at(482), 1e-6);  // the frame after timer2 passed 8000 and restarted
  // timer2 past 5500 (frame 331), then timer3 past 900 every 55 frames.
  exact(timesOf(fired, A), {at(331), at(386), at(441)});
  exact(timesOf(fired, L), {at(541)});  // timer4 past 9000
  // No spread while timer4 runs from 8500 to 9000; the next comes one frame after the laser.
  for (double t : spreads) EXPECT_FALSE(t > 8500 && t <= at(541)) << t;
  EXPECT_NEAR(spreads[6], at(542), 1e-6);
}

TEST(BossSchedule, CodeTwoHundredSeventeenFiresLaserWithAimedShotAndSpreadsEarlyInTheCycle) {
  const auto fired = fight(217, 12000);
  const auto lasers = timesOf(fired, L), aimed = timesOf(fired, A);
  ASSERT_GE(lasers.size(), 3u);
  EXPECT_EQ(lasers, aimed);
  for (size_t i = 1; i < lasers.size(); ++i) EXPECT_NEAR(lasers[i] - lasers[i - 1], 2817, 17);
  // A spread only while timer4, counted since the last laser, is below 2400.
  for (double t : timesOf(fired, S5)) {
    double since = t;
    for (double l : lasers)
      if (l <= t) since = t - l;
    EXPECT_LT(since, 2400) << t;
  }
}

TEST(BossSchedule, CodeTwoHundredTwentyOneFiresLaserAndSpreadTogether) {
  const auto fired = fight(221, 8000);
  const auto lasers = timesOf(fired, L);
  EXPECT_EQ(lasers, timesOf(fired, S5));
  ASSERT_GE(lasers.size(), 4u);
  for (size_t i = 1; i < lasers.size(); ++i) EXPECT_NEAR(lasers[i] - lasers[i - 1], 1400, 17);
}

TEST(BossSchedule, LateCodesFireLasersOnlyEarlyInTimerFiveCycles) {
  struct Late {
    int code;
    double cycle, window;
  };
  for (const Late& c : {Late{223, 8000, 2100}, Late{224, 6000, 2100}, Late{225, 7000, 2200}}) {
    ObjFields f;
    int alternate = 1;
    const double dt = 1000.0 / 60;
    int cycles = 0, lasers = 0;
    for (double t = dt; t <= 3 * c.cycle + 500; t += dt) {
      for (CountedMs* timer : {&f.timer1, &f.timer2, &f.timer3, &f.timer4, &f.timer5}) *timer += dt;
      const double timer5 = f.timer5;  // as the laser rule sees it, before any reset
      bool laser = false;
      for (BossAttack a : runBossSchedule(c.code, f, alternate)) laser = laser || a == L;
      lasers += laser;
      if (laser) {
        EXPECT_LE(timer5, c.window) << c.code << " at " << t;
      }
      if (f.timer5 == 0) ++cycles;
      // From the second cycle on, timer4 has grown past its mark: a laser on the first step.
      if (cycles > 0 && std::fabs(timer5 - dt) < 1e-6) {
        EXPECT_TRUE(laser) << c.code << " at " << t;
      }
    }
    EXPECT_EQ(cycles, 3) << c.code;
    EXPECT_GT(lasers, 3) << c.code;
  }
}

// The boss's attack schedules, one per behaviour code: which attacks a think step fires from the
// five timers, and which timers it starts again.
#include <functional>
#include <unordered_map>

#include "game/play/boss.h"

namespace game::play {
namespace {

using A = BossAttack;

// One think step's view of the timers; rules fire attacks and reset timers as they go.
struct Step {
  // These refer to the caller's own timers, so a reset made by a rule is still there at the next
  // think step. Rules compare timers and set them to 0; nothing here advances them.
  CountedMs &t1, &t2, &t3, &t4, &t5;
  // Only code 205 reads or changes this; it refers to the caller's variable so that the turn is
  // remembered between steps.
  int& alternate;
  std::vector<BossAttack> fired;
  // Only records the attack. One step may record several, and the list keeps the order of the
  // rules.
  void fire(BossAttack a) { fired.push_back(a); }
};

using Rules = std::function<void(Step&)>;

// The rules of each code, in their order; every comparison is strict unless written otherwise.
const std::unordered_map<int, Rules>& schedules() {
  // Built once, on the first call. The lambdas capture nothing, so whatever must last between
  // steps has to live behind the references in Step.
  static const std::unordered_map<int, Rules> table = {
      {201,
       [](Step& s) {
         // Timers count exactly, so the strict test matters: advanced by 1000/60 ms a step, t1 is
         // exactly 800 after 48 steps and does not fire, but does on the 49th.
         if (s.t1 > 800) {
           s.fire(A::Straight);
           s.t1 = 0;
         }
       }},
      {202,
       [](Step& s) {
         if (s.t1 > 700) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
       }},
      {203,
       [](Step& s) {
         if (s.t1 > 900) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
       }},
      {204,
       [](Step& s) {
         // Here t2 is a phase clock rather than an attack timer: Spread5 below 5000, a pause up to
         // 6000, then Aimed until the wrap above 8000. A t1 that ran past 800 meanwhile lets
         // Spread5 fire on the step after the wrap.
         if (s.t1 > 800 && s.t2 < 5000) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         // Wrapping before the Aimed test closes that phase at once: at 8010, t2 becomes 0 and the
         // test for 6000 fails in the same step.
         if (s.t2 > 8000) s.t2 = 0;
         if (s.t2 > 6000 && s.t3 > 600) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
       }},
      {205,
       [](Step& s) {
         if (s.t1 > 900) {
           // Any value other than 1 gives Aimed and sets 1, so a start at 0 runs Aimed, Spread5,
           // Aimed.
           if (s.alternate == 1) {
             s.fire(A::Spread5);
             s.alternate = 0;
           } else {
             s.fire(A::Aimed);
             s.alternate = 1;
           }
           s.t1 = 0;
         }
       }},
      {206,
       [](Step& s) {
         if (s.t1 > 750) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         // Independent of t1, so both attacks can come from one step, Spread5 first.
         if (s.t2 > 1500) {
           s.fire(A::Spread2);
           s.t2 = 0;
         }
       }},
      {207,
       [](Step& s) {
         if (s.t1 > 1200 && s.t2 < 3000) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 5500) s.t2 = 0;
         if (s.t2 > 3500 && s.t3 > 700) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         // Tested after the wrap, so Spread2 can fire in the very step that sets t2 to 0, while
         // Spread5, tested before it, waits for the next step.
         if (s.t2 < 1500 && s.t4 > 500) {
           s.fire(A::Spread2);
           s.t4 = 0;
         }
       }},
      {208,
       [](Step& s) {
         // The phase clock leaves a gap without attacks from 3000 until it wraps above 4000.
         if (s.t1 > 500 && s.t2 < 3000) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
         if (s.t2 > 4000) s.t2 = 0;
       }},
      {209,
       [](Step& s) {
         // t3 is both gate and attack timer: the spreads stop at 2000, and the Aimed shot above
         // 3000 sets it to 0, which opens them again.
         if (s.t1 > 500 && s.t3 < 2000) {
           s.fire(A::Spread2);
           s.t1 = 0;
         }
         if (s.t2 > 750 && s.t3 < 2000) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
         if (s.t3 > 3000) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
       }},
      {210,
       [](Step& s) {
         // The t4 bound silences Spread5 for the last 500 ms before the Laser. Aimed has no such
         // bound and may overlap it, since t2 and t4 wrap at different times.
         if (s.t1 > 800 && s.t2 < 5000 && s.t4 < 8500) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 8000) s.t2 = 0;
         if (s.t2 > 6000 && s.t3 > 600) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 9000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {211,
       [](Step& s) {
         if (s.t1 > 900 && s.t2 < 5000 && s.t4 < 8500) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 8000) s.t2 = 0;
         if (s.t2 > 5500 && s.t3 > 900) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 9000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {212,
       [](Step& s) {
         if (s.t1 > 900 && s.t2 < 5000 && s.t4 < 8500) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 8000) s.t2 = 0;
         if (s.t2 > 5200 && s.t3 > 1200) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 9000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {213,
       [](Step& s) {
         if (s.t1 > 700 && s.t2 < 2500 && s.t4 < 4500) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 4000) s.t2 = 0;
         // With t2 and t3 advancing together, this phase of 1200 ms holds at most two Aimed shots;
         // a third would need t2 above 4000, where it wraps.
         if (s.t2 > 2800 && s.t3 > 600) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 5000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {214,
       [](Step& s) {
         if (s.t1 > 500 && s.t2 < 2500 && s.t4 < 4000) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 4100) s.t2 = 0;
         if (s.t2 > 3500 && s.t3 > 500) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 4500) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {215,
       [](Step& s) {
         if (s.t1 > 500 && s.t2 < 4000 && s.t4 < 5500) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t2 > 4500) s.t2 = 0;
         // The phase lasts only from 4300 to 4500, shorter than the 600 ms t3 needs, so with both
         // timers advancing together a cycle has at most one Aimed shot.
         if (s.t2 > 4300 && s.t3 > 600) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 6000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {216,
       [](Step& s) {
         // No t2 phase here: t4 alone gates both attacks, leaving a pause from 4000 until the
         // Laser above 4500.
         if (s.t1 > 1200 && s.t4 < 4000) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         if (s.t3 > 1400 && s.t4 < 4000) {
           s.fire(A::Aimed);
           s.t3 = 0;
         }
         if (s.t4 > 4500) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
       }},
      {217,
       [](Step& s) {
         if (s.t1 > 1200 && s.t4 < 2400) {
           s.fire(A::Spread5);
           s.t1 = 0;
         }
         // One timer fires two attacks in the same step, Laser ahead of Aimed in the list.
         if (s.t4 > 2800) {
           s.fire(A::Laser);
           s.fire(A::Aimed);
           s.t4 = 0;
         }
       }},
      {218,
       [](Step& s) {
         if (s.t4 > 2800) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t1 > 1200) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
       }},
      {219,
       [](Step& s) {
         if (s.t4 > 2000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t1 > 1000) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
         if (s.t2 > 3000) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
       }},
      {220,
       [](Step& s) {
         if (s.t4 > 1600) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t1 > 1000) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
         if (s.t2 > 2000) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
       }},
      {221,
       [](Step& s) {
         // Both limits are 1400, so if t4 and t2 start level and advance together, the two attacks
         // share a step.
         if (s.t4 > 1400) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t2 > 1400) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
       }},
      {222,
       [](Step& s) {
         if (s.t4 > 2000) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t2 > 800) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
       }},
      {223,
       [](Step& s) {
         // Lasers come in bursts while t5 is at most 2100. With t4 already at 1000 when t5 wraps,
         // and steps of 1000/60 ms, they fire at t5 of about 17, 1017 and 2017: three in a cycle.
         if (s.t4 >= 1000 && s.t5 <= 2100) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t5 > 8000) s.t5 = 0;
         // t1 gates Spread5 as well as timing Aimed: the spread rests from 1800 until Aimed sets
         // t1 to 0, and can resume on the next step.
         if (s.t2 > 700 && s.t1 < 1800) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
         if (s.t1 > 3000) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
       }},
      {224,
       [](Step& s) {
         if (s.t4 >= 1000 && s.t5 <= 2100) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t5 > 6000) s.t5 = 0;
         if (s.t2 > 1300 && s.t1 < 1800) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
         if (s.t1 > 3000) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
         if (s.t3 > 5000) {
           s.fire(A::Spread2);
           s.t3 = 0;
         }
       }},
      {225,
       [](Step& s) {
         // The shorter interval fits four Lasers into the window under the same conditions as for
         // 223, at about 17, 717, 1417 and 2117.
         if (s.t4 >= 700 && s.t5 <= 2200) {
           s.fire(A::Laser);
           s.t4 = 0;
         }
         if (s.t5 > 7000) s.t5 = 0;
         // Unlike 224, Spread5 has no t1 bound, so it continues through the wait for Aimed.
         if (s.t2 > 900) {
           s.fire(A::Spread5);
           s.t2 = 0;
         }
         if (s.t1 > 3000) {
           s.fire(A::Aimed);
           s.t1 = 0;
         }
         if (s.t3 > 1800) {
           s.fire(A::Spread2);
           s.t3 = 0;
         }
       }},
  };
  return table;
}

}  // namespace

std::vector<BossAttack> runBossSchedule(int code, ObjFields& timers, int& bossAlternate) {
  auto it = schedules().find(code);
  // An unknown code fires nothing and leaves the timers and the alternate flag as they were.
  if (it == schedules().end()) return {};
  // The values follow the field order of Step; the last one starts the list of fired attacks
  // empty.
  Step step{
      timers.timer1, timers.timer2, timers.timer3, timers.timer4, timers.timer5, bossAlternate, {}};
  it->second(step);
  return step.fired;
}

}  // namespace game::play

/*
 * Drives transitions and timers through frames of a headless app and checks what they leave
 * behind: object properties, the order of callbacks and the frame each callback ran on. The clock
 * runs at 60 frames a second and is shared by the tests of the binary, so times are measured from
 * a test's own start. Pausing is global too, so a test that calls pauseAll() ends with
 * resumeAll(). Callbacks write to locals by reference, which means that they have to run or be
 * dropped before the test returns.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "headless_fixture.h"
#include "support/expect_error.h"

using nv::anim::TransitionDef;

class Transitions : public Headless {};

TEST_F(Transitions, DelayThenLinearProgressThenCompleteOnce) {
  auto r = nv::display::newRect(nullptr, 0, 0, 10, 10);
  int done = 0;
  double t0 = nv::app::getTimer();
  nv::anim::to(r, {.time = 1000, .delay = 500, .x = 100, .onComplete = [&] { ++done; }});
  run(400);
  EXPECT_EQ(r->x, 0) << "nothing moves during the delay";
  while (nv::app::getTimer() < t0 + 1000 - 1e-6) nv::app::stepFrame();
  // 1000 ms after the start, 500 went to the delay and 500 to the movement, so half of the 100
  // units is done. The tolerance allows for the frame grid.
  EXPECT_NEAR(r->x, 50, 1.0);
  run(600);
  EXPECT_EQ(r->x, 100);
  EXPECT_EQ(done, 1);
  // Runs on past the end to show that a finished transition does not call onComplete again.
  run(500);
  EXPECT_EQ(done, 1);
}

TEST_F(Transitions, PausedTransitionResumesWhereItStood) {
  auto r = nv::display::newRect(nullptr, 0, 0, 10, 10);
  nv::anim::to(r, {.time = 1000, .x = 1000});
  run(500);
  double at = r->x;
  nv::anim::pauseAll();
  auto late = nv::display::newRect(nullptr, 0, 0, 10, 10);
  nv::anim::to(late, {.time = 200, .alpha = 0});  // started while paused: runs
  run(3000);
  EXPECT_EQ(r->x, at);
  EXPECT_EQ(late->alpha, 0);
  nv::anim::resumeAll();
  run(250);
  // The speed is one unit a millisecond and a frame lasts about 16.7 ms, so a tolerance of 20 is
  // roughly one frame either way.
  EXPECT_NEAR(r->x, at + 250, 20);
  // With the 250 ms before, this is more than the 500 ms that were left, so x ends on the exact
  // target.
  run(300);
  EXPECT_EQ(r->x, 1000);
}

TEST_F(Transitions, CancelOneOrAllAndRemovedObjectsAreDropped) {
  auto a = nv::display::newRect(nullptr, 0, 0, 10, 10);
  auto b = nv::display::newRect(nullptr, 0, 0, 10, 10);
  bool called = false;
  auto h = nv::anim::to(a, {.time = 100, .x = 50, .onComplete = [&] { called = true; }});
  nv::anim::to(b, {.time = 100, .x = 50});
  nv::anim::to(b, {.time = 100, .y = 50});
  nv::anim::cancel(h);
  // Drops both transitions of b at once, the one on x and the one on y, without needing their
  // handles.
  nv::anim::cancelAll(b);
  run(200);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(b->x, 0);
  EXPECT_EQ(b->y, 0);
  EXPECT_FALSE(called);

  auto c = nv::display::newRect(nullptr, 0, 0, 10, 10);
  nv::anim::to(c, {.time = 100, .x = 50, .onComplete = [&] { called = true; }});
  // Removing the object ends its transition without onComplete, so callbacks cannot count on being
  // called for an object that may be removed.
  nv::remove(c);
  run(200);
  EXPECT_FALSE(called);
  EXPECT_EQ(nv::anim::liveTransitions(), 0u);
}

TEST_F(Transitions, RotationIsNotNormalised) {
  auto r = nv::display::newRect(nullptr, 0, 0, 10, 10);
  // Normalised to one turn, 700 and 720 would become 340 and 0, and the object would spin
  // backwards through almost a full turn.
  r->rotation = 700;
  nv::anim::to(r, {.time = 100, .rotation = 720});
  run(50);
  EXPECT_GT(r->rotation, 700);
  EXPECT_LT(r->rotation, 720);
}

class Timers : public Headless {};

TEST_F(Timers, RunInDueOrderUnderPauseAndCanBeCancelled) {
  std::vector<int> order;
  nv::anim::pauseAll();
  // Set in the order 3, 1, 2, so the expected result can come from the due times alone and not
  // from the order of the calls.
  nv::anim::timerAfter(300, [&] { order.push_back(3); });
  nv::anim::timerAfter(100, [&] { order.push_back(1); });
  auto h = nv::anim::timerAfter(200, [&] { order.push_back(2); });
  nv::anim::cancelTimer(h);
  run(400);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  nv::anim::resumeAll();
}

TEST_F(Timers, TimerSetInsideATimerWaitsForALaterFrame) {
  int inner = 0;
  uint64_t innerFrame = 0, outerFrame = 0;
  nv::anim::timerAfter(50, [&] {
    outerFrame = nv::app::frameCount();
    // A delay of 0 is due at once but still waits one frame. Otherwise a timer that keeps setting
    // itself again could hold a frame for ever.
    nv::anim::timerAfter(0, [&] {
      ++inner;
      innerFrame = nv::app::frameCount();
    });
  });
  run(100);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST_F(Timers, ExceptionInACallbackIsReportedAndTheFrameGoesOn) {
  std::string reported;
  nv::setErrorHook([&](const std::string& m) { reported = m; });
  bool later = false;
  nv::anim::timerAfter(10, [] { throw std::runtime_error("boom"); });
  // Due at the same time as the throwing timer and set after it, so it shows that the rest of the
  // frame's timers still run.
  nv::anim::timerAfter(10, [&] { later = true; });
  {
    testsupport::ExpectGameError expected;
    run(50);
  }
  // The hook writes to a local of this test, so it has to be taken off before the test returns.
  nv::setErrorHook(nullptr);
  EXPECT_NE(reported.find("boom"), std::string::npos);
  EXPECT_TRUE(later);
}

// Chains of timers and transitions whose steps are multiples of 50 ms: every step lands on the
// frame its time falls on, also deep into a run where the clock has summed many frames.
struct Chain {
  const char* label;
  double startMs;             // clock when the chain starts; a whole number of frames
  std::vector<double> steps;  // ms; even: a timer, odd: a transition of that time
};

class TimedChains : public Headless, public ::testing::WithParamInterface<Chain> {};

TEST_P(TimedChains, EachStepEndsOnTheFrameItsTimeFallsOn) {
  const Chain& c = GetParam();
  // The clock is shared by the binary's tests: start at the first whole 10 s past it if need be.
  uint64_t frameAtStart = static_cast<uint64_t>(std::llround(c.startMs * 60 / 1000));
  // If earlier tests have passed the wanted frame, the next multiple of 600 frames is used. At
  // frame 700 that is (700 / 600 + 1) x 600 = 1200, or 20 s.
  if (frameAtStart <= nv::app::frameCount()) frameAtStart = (nv::app::frameCount() / 600 + 1) * 600;
  while (nv::app::frameCount() < frameAtStart) nv::app::stepFrame();
  auto r = nv::display::newRect(nullptr, 0, 0, 10, 10);
  std::vector<uint64_t> endedOn;
  // A std::function, so that the body can start the next step by calling itself. The callbacks
  // refer to it and to the other locals, and the advance() below has to finish the chain while
  // they exist.
  std::function<void(size_t)> startStep = [&](size_t i) {
    if (i == c.steps.size()) return;
    // The index is copied, because the parameter of startStep is gone by the time the callback
    // runs.
    auto next = [&, i] {
      endedOn.push_back(nv::app::frameCount());
      startStep(i + 1);
    };
    if (i % 2 == 0)
      nv::anim::timerAfter(c.steps[i], next);
    else
      nv::anim::to(r, {.time = c.steps[i], .x = r->x + 10, .onComplete = next});
  };
  startStep(0);
  double total = 0;
  for (double ms : c.steps) total += ms;
  nv::app::advance(total + 200);
  ASSERT_EQ(endedOn.size(), c.steps.size());
  double sum = 0;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    sum += c.steps[i];
    // The expected frame comes from the summed time, so a step that slips a frame shows up in the
    // later ones too. Steps of 200, 600 and 200 ms from frame 600 end on frames 612, 648 and 660.
    EXPECT_EQ(endedOn[i], frameAtStart + static_cast<uint64_t>(std::llround(sum * 60 / 1000)))
        << "step " << i << " (" << c.steps[i] << " ms)";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, TimedChains, ::testing::Values(
  Chain{"LeavingTapAt10s", 10000, {200, 600, 200}},     // press, panels out, then the change
  Chain{"FiftyMsSteps", 20000, {50, 50, 50, 50, 50, 50}},
  Chain{"NineHundred", 30000, {900, 900, 900}},
  Chain{"AnHourIn", 3600000, {300, 2100, 800, 150}}),
  [](const auto& info) { return std::string(info.param.label); });
// clang-format on

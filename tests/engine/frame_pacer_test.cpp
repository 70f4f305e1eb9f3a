// The windowed loop's stepping policy, fed frame times from a made-up clock.
#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
constexpr double kStep = 1000.0 / 60.0;

struct VsyncCase {
  const char* name;
  double reportedHz;  // what the display mode says (whole hertz)
  double trueHz;      // what the screen really does
  double jitterMs;    // +- uniform timer jitter on every frame
  int refreshesPerStep;
};
}  // namespace

TEST(FramePacer, VsyncScreensOfTheStepsFamilyRunOneStepPerRefresh) {
  const VsyncCase cases[] = {
      {"60 Hz, clean", 60, 60, 0, 1},
      {"59.94 Hz reported as 60", 60, 59.94, 0, 1},
      {"59.94 Hz reported as 59", 59, 59.94, 0, 1},
      {"60 Hz with jitter", 60, 60, 0.4, 1},
      {"59.94 Hz with jitter", 60, 59.94, 0.4, 1},
      {"120 Hz", 120, 120, 0, 2},
      {"119.88 Hz with jitter", 120, 119.88, 0.3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nv::app::FramePacer pacer(kStep, c.reportedHz, true);
    EXPECT_TRUE(pacer.snapping());
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-c.jitterMs, c.jitterMs);
    // Two minutes of refreshes: long enough for the 59.94 Hz drift to show as a double step.
    const int refreshes = int(120 * c.trueHz);
    int wrong = 0, total = 0;
    for (int i = 0; i < refreshes; ++i) {
      const int steps = pacer.stepsFor(1000.0 / c.trueHz + jitter(rng));
      total += steps;
      const int want = (i % c.refreshesPerStep == c.refreshesPerStep - 1) ? 1 : 0;
      if (steps != want) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(total, refreshes / c.refreshesPerStep);
  }
}

TEST(FramePacer, MissedRefreshesCountAsWholeSteps) {
  nv::app::FramePacer pacer(kStep, 60, true);
  EXPECT_EQ(pacer.stepsFor(2 * 16.683 + 0.2), 2);  // one refresh missed
  EXPECT_EQ(pacer.stepsFor(3 * 16.683 - 0.3), 3);
  EXPECT_EQ(pacer.stepsFor(16.683), 1);
  EXPECT_NEAR(pacer.carried(), 0, 1e-9);
}

TEST(FramePacer, PlainAccumulatorWithoutVsyncOrForOtherRates) {
  // Without vsync, and on a 75 Hz screen, the measured time is kept as it is: the 59.94 Hz
  // frames fall behind until one frame runs two steps, and 75 Hz mixes 0 and 1 step frames.
  struct Case {
    const char* name;
    double hz;
    bool vsync;
    double frameMs;
    int frames;
  };
  const Case cases[] = {
      {"no vsync, 59.94 Hz frames", 60, false, 1000.0 / 59.94, 60 * 60},
      {"75 Hz with vsync", 75, true, 1000.0 / 75, 75 * 30},
      {"unknown rate", 0, true, 1000.0 / 59.94, 60 * 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nv::app::FramePacer pacer(kStep, c.hz, c.vsync);
    EXPECT_FALSE(pacer.snapping());
    long steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += pacer.stepsFor(c.frameMs);
    // Real time is kept: the steps run match the time measured, to within one step.
    const double ran = steps * kStep + pacer.carried();
    EXPECT_NEAR(ran, c.frames * c.frameMs, 1e-6);
  }
  nv::app::FramePacer plain(kStep, 0, false);
  int doubles = 0;
  for (int i = 0; i < 60 * 60; ++i) doubles += plain.stepsFor(1000.0 / 59.94) == 2;
  EXPECT_GE(doubles, 1);  // what snapping is there to avoid
}

TEST(FramePacer, SlowFramesKeepRealTimeUpToFourStepsThenDropTime) {
  struct Case {
    double frameMs;
    int steps;  // per frame once settled
  };
  const Case cases[] = {{2 * kStep, 2}, {3 * kStep, 3}, {4 * kStep, 4}, {10 * kStep, 4}, {500, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frameMs) + " ms frames");
    for (bool vsync : {false, true}) {
      nv::app::FramePacer pacer(kStep, 60, vsync);
      for (int i = 0; i < 20; ++i) EXPECT_EQ(pacer.stepsFor(c.frameMs), c.steps);
      EXPECT_LT(pacer.carried(), kStep);
    }
  }
  // Uneven slow frames (a software renderer at 20 to 30 pictures a second) still add up.
  nv::app::FramePacer pacer(kStep, 0, false);
  long steps = 0;
  double ms = 0;
  for (int i = 0; i < 300; ++i) {
    const double f = 35 + (i % 7) * 2.5;
    ms += f;
    steps += pacer.stepsFor(f);
  }
  EXPECT_NEAR(steps * kStep + pacer.carried(), ms, 1e-6);
  pacer.reset();
  EXPECT_EQ(pacer.carried(), 0);
  EXPECT_EQ(pacer.stepsFor(1), 0);
}

// A value watched frame by frame (a panel's position, a channel's volume) and what the tests
// hold it to: that it went from one value to another in the time it should, linearly.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/app/app.h"

struct TimedSample {
  double t, v;
};

// Each value now and after every frame for `ms` of platform time, one series per reader.
inline std::vector<std::vector<TimedSample>> sampleOver(
    const std::vector<std::function<double()>>& reads, double ms) {
  std::vector<std::vector<TimedSample>> out(reads.size());
  const double end = nv::app::getTimer() + ms;
  for (;;) {
    for (size_t i = 0; i < reads.size(); ++i) out[i].push_back({nv::app::getTimer(), reads[i]()});
    if (nv::app::getTimer() >= end) return out;
    nv::app::stepFrame();
  }
}
inline std::vector<TimedSample> sampleOver(const std::function<double()>& read, double ms) {
  return sampleOver(std::vector<std::function<double()>>{read}, ms)[0];
}

// The change from `from` to `to` in the samples: from the last frame the value stood at `from`
// to the first it stood at `to` takes `ms` (or up to one frame more, when it started between
// frames), and half-way through it the value is half-way.
inline void expectTimedChange(const std::vector<TimedSample>& samples, double from, double to,
                              double ms, double tolerance = 1e-6) {
  constexpr double kFrameMs = 1000.0 / 60;
  const TimedSample* lastAtStart = nullptr;
  const TimedSample* firstAtEnd = nullptr;
  for (const TimedSample& s : samples) {
    if (firstAtEnd) break;
    if (std::abs(s.v - from) <= tolerance) lastAtStart = &s;
    if (lastAtStart && std::abs(s.v - to) <= tolerance) firstAtEnd = &s;
  }
  ASSERT_NE(lastAtStart, nullptr) << "it never stood at " << from;
  ASSERT_NE(firstAtEnd, nullptr) << "it never reached " << to << " from " << from;
  const double took = firstAtEnd->t - lastAtStart->t;
  EXPECT_GE(took, ms - 1e-6) << "from " << from << " to " << to;
  EXPECT_LE(took, ms + kFrameMs + 1e-6) << "from " << from << " to " << to;
  for (const TimedSample& s : samples) {
    if (std::abs(s.t - (lastAtStart->t + ms / 2)) > kFrameMs / 2) continue;
    EXPECT_NEAR(s.v, (from + to) / 2, std::abs(to - from) * 0.03) << "half-way through";
  }
}

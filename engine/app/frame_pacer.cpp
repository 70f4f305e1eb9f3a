#include "engine/app/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace nv::app {

FramePacer::FramePacer(double stepMs, double refreshHz, bool vsync, int maxSteps, double snapTolMs)
    : step_(stepMs), tol_(snapTolMs), maxSteps_(std::max(1, maxSteps)) {
  if (!vsync || refreshHz <= 0 || stepMs <= 0) return;
  refresh_ = 1000.0 / refreshHz;
  // Display modes give whole hertz (59 or 60 for 59.94), so a rate counts as a step's kin when
  // a whole number of its intervals lies within the tolerance of the step, or the other way.
  const double perStep = std::round(step_ / refresh_);
  const double perRefresh = std::round(refresh_ / step_);
  if (perStep >= 1 && std::fabs(perStep * refresh_ - step_) <= tol_)
    snapInterval_ = step_ / perStep;
  else if (perRefresh >= 2 && std::fabs(refresh_ - perRefresh * step_) <= tol_ * perRefresh)
    snapInterval_ = step_ * perRefresh;
}

int FramePacer::stepsFor(double elapsedMs) {
  if (!(elapsedMs > 0)) elapsedMs = 0;
  double add = elapsedMs;
  if (snapInterval_ > 0) {
    const double n = std::round(elapsedMs / refresh_);
    if (n >= 1 && std::fabs(elapsedMs - n * refresh_) <= tol_) add = n * snapInterval_;
  }
  acc_ += add;
  // A hair of slack: 120 Hz halves of a step must make a whole one.
  const double eps = 1e-7 * step_;
  int steps = int(std::floor((acc_ + eps) / step_));
  if (steps > maxSteps_) {
    acc_ = std::fmod(acc_, step_);  // drop what cannot be run now
    return maxSteps_;
  }
  acc_ -= steps * step_;
  if (acc_ < 0) acc_ = 0;
  return steps;
}

}  // namespace nv::app

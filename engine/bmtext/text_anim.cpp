// The text registry, the global clean-up, and the animations and marquees that the Late hook
// advances on the platform clock.
#include <algorithm>
#include <cmath>

#include "engine/bmtext/font_data.h"
#include "engine/loop/loop.h"

namespace nv::bmtext {

// Plain pointers that own nothing. The order is not stable, because withdraw fills gaps from the
// end.
std::vector<Text*>& allTexts() {
  static std::vector<Text*> texts;
  return texts;
}

void enroll(Text* text) { allTexts().push_back(text); }

// Searches from the back, then overwrites the entry with the last one instead of shifting:
// withdrawing B from [A, B, C, D] leaves [A, D, C]. An unknown text changes nothing.
void withdraw(Text* text) {
  auto& v = allTexts();
  auto it = std::find(v.rbegin(), v.rend(), text);
  if (it == v.rend()) return;
  *it = v.back();
  v.pop_back();
}

void ensureHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  loop::addHook(loop::Hook::Late, [](double now) { tick(now); });
}

size_t liveTexts() { return allTexts().size(); }

void removeAll() {
  // Refs are gathered before anything is removed, since a withdraw during the walk would reorder
  // the list under the loop.
  std::vector<Ref<Text>> doomed;
  for (Text* t : allTexts())
    if (!t->keepOnRemoveAll_) doomed.emplace_back(t);
  for (auto& r : doomed) remove(r);  // a ref may already be gone with an earlier one's parent
}

void Text::animate(const AnimDef& def) {
  ensureHook();
  // A marquee that stands keeps its place; the new animation runs from now.
  if (paused_) resumeAt(loop::getTimer());
  anim_ = def;
  animating_ = true;
  animStart_ = loop::getTimer();
  animT_ = 0;
}

// Moves both start times on by the length of the pause. Started at 1000, paused at 1500 and
// resumed at 4000, the start becomes 3500, so 500 ms have still elapsed.
void Text::resumeAt(double nowMs) {
  if (!paused_) return;
  paused_ = false;
  animStart_ += nowMs - pausedAt_;
  marqueeStart_ += nowMs - pausedAt_;
}

void Text::stopAnimation() {
  animating_ = false;
  animT_ = 0;
}

void Text::startMarquee(const MarqueeDef& def) {
  ensureHook();
  if (paused_) resumeAt(loop::getTimer());
  marqueeDef_ = def;
  marquee_ = true;
  marqueeStart_ = loop::getTimer();
  marqueeOffset_ = 0;
  anchorX = 0;
  width = windowWidth_ = def.visibleChars * averageAdvance_;
}

void Text::stopMarquee() {
  if (!marquee_) return;
  marquee_ = false;
  marqueeOffset_ = 0;
  relayout();
}

// True only when an animation with removeAtEnd has just run out; tick then removes the text. A
// marquee alone never ends in removal.
bool Text::advance(double nowMs) {
  if (paused_) return false;
  if (marquee_ && lineAdvance_ > 0) {
    // speed counts units per sixtieth of a second: speed 2 after 500 ms gives 60.
    const double scrolled = marqueeDef_.speed * 60.0 * (nowMs - marqueeStart_) / 1000.0;
    // With loops at 0 or below the marquee runs on without end.
    if (marqueeDef_.loops > 0 && std::fabs(scrolled) >= marqueeDef_.loops * lineAdvance_) {
      marqueeOffset_ = 0;
    } else {
      marqueeOffset_ = std::fmod(scrolled, lineAdvance_);
      // fmod keeps the sign, so a leftward or rightward scroll both need to land in [0,
      // lineAdvance_): -30 with an advance of 200 becomes 170.
      if (marqueeOffset_ < 0) marqueeOffset_ += lineAdvance_;
    }
  }
  if (!animating_) return false;
  animT_ = nowMs - animStart_;
  // A time of 0 or less never runs out; only stopAnimation or a new animate ends it.
  if (anim_.time > 0 && animT_ >= anim_.time) {
    stopAnimation();
    return anim_.removeAtEnd;
  }
  return false;
}

void pauseAnimations() {
  const double now = loop::getTimer();
  for (Text* t : allTexts())
    if (!t->keepOnRemoveAll_ && !t->paused_ && (t->animating_ || t->marquee_)) {
      t->paused_ = true;
      t->pausedAt_ = now;
    }
}

void resumeAnimations() {
  const double now = loop::getTimer();
  for (Text* t : allTexts()) t->resumeAt(now);
}

void tick(double nowMs) {
  std::vector<Ref<Text>> ended;
  for (Text* t : allTexts())
    if (t->advance(nowMs)) ended.emplace_back(t);
  for (auto& r : ended) remove(r);
}

}  // namespace nv::bmtext

/*
 * Turns per-frame counter readings into a list of growths, one scene visit at a time. A scene
 * change resets the visit's state; on a front-end scene, later frames then fold their readings
 * into one, which finishReading stores as the baseline or compares with it. A baseline is never
 * replaced, so slow growth over many visits adds up instead of being absorbed. Object names are
 * gathered only to explain a growth, not to detect one.
 */
#include "leak_watch.h"

#include <cstdio>
#include <functional>

#include "engine/display/display.h"

namespace soak {

namespace {

// How many objects of each name (or "(kind N)" when unnamed) are on the stage and the overlay.
std::map<std::string, int> namesOnStage() {
  std::map<std::string, int> out;
  // A std::function, because the lambda has to call itself for nested groups; a group is counted
  // as well as its children.
  std::function<void(nv::Group*)> walk = [&](nv::Group* g) {
    for (nv::Object* o : g->children()) {
      ++out[o->name.empty() ? "(kind " + std::to_string(static_cast<int>(o->kind)) + ")" : o->name];
      if (o->kind == nv::Kind::Group) walk(static_cast<nv::Group*>(o));
    }
  };
  walk(nv::display::stage());
  walk(nv::display::overlay());
  return out;
}

}  // namespace

bool LeakWatch::isFrontEnd(const std::string& scene) {
  return scene == "menu" || scene == "about" || scene == "playmenu" || scene == "ratemenu" ||
         scene == "upgrademenu" || scene == "shop";
}

void LeakWatch::frame(const std::string& scene, double nowMs) {
  if (scene != scene_) {
    // Taken before scene_ is overwritten below. On the first call scene_ is empty, so that frame
    // counts as a change too.
    const bool fromMission = scene_ == kMissionScene;
    if (scene == kMissionScene) {
      ++missions_;
      std::printf("[%8.1f s] mission %d starts\n", nowMs / 1000, missions_);
    }
    if (fromMission)
      std::printf("[%8.1f s] mission %d over, back at %s\n", nowMs / 1000, missions_,
                  scene.c_str());
    scene_ = scene;
    // A reading cut short by a scene change is dropped; the new scene starts its own.
    settling_ = isFrontEnd(scene);
    // Looks back one scene only: going play, ratemenu, playmenu, the check at playmenu is reported
    // as "on a later visit".
    afterMission_ = fromMission;
    arrivedMs_ = nowMs;
    haveReading_ = false;
    return;
  }
  // Arriving at 10000 ms, readings run from 13000 and the first frame at or past 14000 closes
  // them.
  if (!settling_ || nowMs < arrivedMs_ + kSettleMs) return;
  const LiveCounts now = readLiveCounts();
  // The first reading replaces whatever the last visit left in reading_.
  reading_ = haveReading_ ? reading_.lowest(now) : now;
  haveReading_ = true;
  if (nowMs >= arrivedMs_ + kSettleMs + kWindowMs) finishReading(nowMs);
}

void LeakWatch::finishReading(double nowMs) {
  // Lets the caller send input again and stops further readings until the scene changes.
  settling_ = false;
  auto it = baseline_.find(scene_);
  if (it == baseline_.end()) {
    baseline_[scene_] = reading_;
    baselineNames_[scene_] = namesOnStage();
    std::printf("[%8.1f s] baseline at %s: %s\n", nowMs / 1000, scene_.c_str(),
                describe(reading_).c_str());
    return;
  }
  ++checks_;
  std::string growth;
  for (size_t i = 0; i < kCounterCount; ++i) {
    // Only a rise counts; an equal or lower value passes and leaves the baseline as it was.
    if (reading_.value[i] <= it->second.value[i]) continue;
    if (!growth.empty()) growth += ", ";
    growth += std::string(counterName(i)) + " " + std::to_string(it->second.value[i]) + " -> " +
              std::to_string(reading_.value[i]);
  }
  const std::string when =
      afterMission_ ? "after mission " + std::to_string(missions_) : "on a later visit";
  if (growth.empty()) {
    std::printf("[%8.1f s] %s, %s as at first: clean\n", nowMs / 1000, when.c_str(),
                scene_.c_str());
    return;
  }
  std::string extra;
  const auto& before = baselineNames_[scene_];
  // These counts come from this one moment, not from the lowest of the window, so passing objects
  // can appear among them.
  for (const auto& [name, n] : namesOnStage()) {
    auto b = before.find(name);
    // A name absent at the baseline counts as 0, so two new objects show as "+2".
    const int was = b == before.end() ? 0 : b->second;
    if (n > was) extra += (extra.empty() ? "" : ", ") + name + " +" + std::to_string(n - was);
  }
  if (!extra.empty()) growth += " (more on screen now: " + extra + ")";
  findings_.push_back(scene_ + " " + when + ": " + growth);
  std::printf("[%8.1f s] GROWTH %s\n", nowMs / 1000, findings_.back().c_str());
}

}  // namespace soak

// Operations of a built level: lookups by layer and name, removal, the parallax move.
#include <algorithm>

#include "engine/level/level.h"

namespace nv::level {

// Serves a level after it is built: objects are found by layer and name, taken out singly, shifted
// by the speed of their layer, or dropped together. The shift works only after setUpParallax and
// stops for good at remove, through the flags moveReady_ and removed_. Layer positions count from
// 1, so 1 gives layers[0] and 0 gives null.
Layer* Level::layer(int position) {
  if (position < 1 || position > static_cast<int>(layers.size())) return nullptr;
  return &layers[static_cast<size_t>(position - 1)];
}

Layer* Level::layer(const std::string& layerName) {
  for (Layer& l : layers)
    if (l.name == layerName) return &l;
  return nullptr;
}

Ref<Object> Level::find(const std::string& layerName, const std::string& objectName) const {
  for (const Layer& l : layers) {
    if (l.name != layerName) continue;
    for (const Ref<Object>& r : l.objects)
      if (Object* o = r.get(); o && o->name == objectName) return r;
    return {};
  }
  return {};
}

Ref<Object> Level::findAnywhere(const std::string& objectName) const {
  for (const Layer& l : layers)
    if (Ref<Object> r = find(l.name, objectName)) return r;
  return {};
}

void Level::removeObject(const std::string& layerName, const std::string& objectName) {
  Layer* l = layer(layerName);
  if (!l) return;
  auto it = std::find_if(l->objects.begin(), l->objects.end(), [&](const Ref<Object>& r) {
    Object* o = r.get();
    return o && o->name == objectName;
  });
  if (it == l->objects.end()) return;
  // This copy holds the reference while erase ends the use of the iterator.
  Ref<Object> victim = *it;
  l->objects.erase(it);
  nv::remove(victim);
}

void Level::setUpParallax() {
  parallaxInfinite = true;
  moveReady_ = true;
}

void Level::move(double dx, double dy, double dt) {
  if (!moveReady_ || removed_) return;
  for (Layer& l : layers) {
    if (!(l.speed.x > 0 || l.speed.y > 0)) continue;
    // With dx 10, speed 2 and dt 1 the shift is 10 * 2 * 1 * 0.1 = 2.
    double mx = dx * l.speed.x * dt * 0.1, my = dy * l.speed.y * dt * 0.1;
    for (const Ref<Object>& r : l.objects) {
      if (Object* o = r.get()) {
        o->x -= mx;
        o->y -= my;
      }
    }
  }
}

void Level::remove() {
  if (removed_) return;
  removed_ = true;
  moveReady_ = false;
  followers_.clear();
  paths_.clear();
  followPathProps_.clear();
  for (Layer& l : layers) {
    std::vector<Ref<Object>> objects;
    // The swap empties l.objects first, so the loop below does not depend on that list staying
    // unchanged.
    objects.swap(l.objects);
    for (const Ref<Object>& r : objects) nv::remove(r);
    nv::remove(l.group);
    l.group.reset();
  }
  nv::remove(group);
  group.reset();
}

}  // namespace nv::level

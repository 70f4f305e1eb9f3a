// Path following: path objects hold a shape (points relative to the object); a follower moves
// by the shape's change over the distance it has covered, on top of its layer's scroll, so it
// sets off from wherever it stands and keeps scrolling with its own layer.
#include <algorithm>
#include <cmath>

#include "engine/level/level.h"

namespace nv::level {
namespace {
// The point at `distance` along the polyline, clamped to its ends.
void pointAt(const std::vector<double>& pts, double distance, double& x, double& y) {
  // Starts at the first point, which is also the answer for a shape of a single point. The shape
  // must hold at least one x, y pair; followPath refuses shorter ones.
  x = pts[0];
  y = pts[1];
  for (size_t i = 2; i + 1 < pts.size(); i += 2) {
    const double dx = pts[i] - pts[i - 2], dy = pts[i + 1] - pts[i - 1];
    const double len = std::hypot(dx, dy);
    if (distance <= len) {
      // With points (0,0), (30,0), (30,40) and distance 50, the first leg uses up 30, so 20 of the
      // second leg's 40 remain: k is 0.5 and the result is (30,20). Repeated points give a leg of
      // length 0, where k = 1 avoids dividing by zero.
      const double k = len > 0 ? distance / len : 1;
      x = pts[i - 2] + dx * k;
      y = pts[i - 1] + dy * k;
      return;
    }
    distance -= len;
    x = pts[i];
    y = pts[i + 1];
  }
}

double lengthOf(const std::vector<double>& pts) {
  double sum = 0;
  for (size_t i = 2; i + 1 < pts.size(); i += 2)
    sum += std::hypot(pts[i] - pts[i - 2], pts[i + 1] - pts[i - 1]);
  return sum;
}
}  // namespace

void Level::addPath(const Ref<Object>& obj, std::vector<double> points) {
  // Shapes are only appended, and pathPoints returns the first match, so a second shape for the
  // same object would not be found.
  paths_.push_back({obj, std::move(points)});
}

void Level::addFollowPathProps(const Object* obj, const FollowPathProps& props) {
  followPathProps_[obj->handleKey()] = props;
}

const FollowPathProps* Level::followPathProps(const Object* obj) const {
  if (!obj || followPathProps_.empty()) return nullptr;
  auto it = followPathProps_.find(obj->handleKey());
  return it == followPathProps_.end() ? nullptr : &it->second;
}

const std::vector<double>* Level::pathPoints(const Object* obj) const {
  if (!obj) return nullptr;
  for (const PathShape& p : paths_)
    if (p.obj.get() == obj) return &p.points;
  return nullptr;
}

void Level::startPathFollowing() {
  for (const Layer& l : layers)
    for (const Ref<Object>& r : l.objects) {
      const FollowPathProps* props = followPathProps(r.get());
      if (!props || props->path.empty() || !props->autoStart) continue;
      // A path name that resolves to no object is skipped, and so is one whose object has no
      // shape, because followPath returns false for it.
      if (Ref<Object> path = findAnywhere(props->path)) followPath(r, path, *props);
    }
}

bool Level::followPath(const Ref<Object>& obj, const Ref<Object>& path,
                       const FollowPathProps& props) {
  const std::vector<double>* points = pathPoints(path.get());
  if (removed_ || !obj || !points || points->size() < 2) return false;
  // Asking again for the path already being followed changes nothing: the distance covered and the
  // earlier speed stay, and the call still succeeds.
  for (const Follower& f : followers_)
    if (f.obj == obj && f.path == path) return true;
  // An object has at most one follower. With two, stepPaths would add both movements to it in the
  // same step.
  followers_.erase(std::remove_if(followers_.begin(), followers_.end(),
                                  [&](const Follower& f) { return f.obj == obj; }),
                   followers_.end());
  followers_.push_back({obj, path, *points, props.speed, 0});
  return true;
}

bool Level::isFollowing(const Object* obj) const {
  if (!obj) return false;
  for (const Follower& f : followers_)
    if (f.obj.get() == obj) return true;
  return false;
}

void Level::stepPaths(double dtMs) {
  // Written as a negated comparison so that a NaN time step is refused along with zero and
  // negative ones.
  if (removed_ || followers_.empty() || !(dtMs > 0)) return;
  for (Follower& f : followers_) {
    Object* o = f.obj.get();
    if (!o) continue;
    double x0, y0, x1, y1;
    pointAt(f.points, f.distance, x0, y0);
    // Speed is in units per second: 100 over 16 ms adds 1.6. The cap makes the last step end
    // exactly on the path's end.
    f.distance = std::min(f.distance + f.speed * dtMs / 1000, lengthOf(f.points));
    pointAt(f.points, f.distance, x1, y1);
    o->x += x1 - x0;
    o->y += y1 - y0;
  }
  // Finished followers go only after their last partial move was applied. The capped distance
  // comes from the same lengthOf sum, so the comparison needs no tolerance.
  followers_.erase(
      std::remove_if(followers_.begin(), followers_.end(),
                     [](const Follower& f) { return !f.obj || f.distance >= lengthOf(f.points); }),
      followers_.end());
}

}  // namespace nv::level

// The hit-point bars over the enemies: made with the level, following their objects and
// shrinking with their hit points towards their centre; and the level's paths, stepped and
// started with them.
#include <algorithm>

#include "engine/level/level.h"
#include "game/core/globals.h"
#include "game/play/combat.h"
#include "game/play/play_state.h"

namespace game::play {

namespace {
// The object's width times its share of hit points left. Hit points never rise above the full
// ones in play; a share that does (or is no number) is a broken value, and is kept to the
// object's width so that the bar stays a bar.
double barWidth(const nv::Object* obj, const ObjFields& f) {
  const double cHP = f.cHP;
  if (!(cHP > 0)) return 0;
  const double share = f.HP / cHP;
  if (!(share > 0)) return 0;
  return obj->width * std::min(share, 1.0);
}
}  // namespace

void makeHpBar(const nv::Ref<nv::Object>& ref) {
  auto* obj = ref.get();
  if (!obj) return;
  auto bar =
      nv::display::newRect(ps().shotGroup.get(), obj->x, obj->y - 0.6 * obj->height, obj->width, 5);
  bar->fill = {0.7, 0, 0, 1};
  bar->alpha = 0.6;
  ps().of(obj).rect = bar;
}

// An object whose path-following properties name a path sets off along it once it nears the
// screen, a single time.
void startPathNearScreen(nv::level::Level& level, const nv::Ref<nv::Object>& ref) {
  const nv::level::FollowPathProps* props = level.followPathProps(ref.get());
  if (!props || props->path.empty()) return;
  ObjFields& f = ps().of(ref.get());
  if (f.PathLaunched || !(ref->x < g().screenRight + kNearScreenMargin)) return;
  f.PathLaunched = true;
  if (nv::Ref<nv::Object> path = level.findAnywhere(props->path))
    level.followPath(ref, path, *props);
}

void updateEnemies() {
  auto& st = ps();
  if (st.gamePaused || st.respawnShown || !st.running() || !st.currentLevel) return;
  nv::level::Level& level = *st.currentLevel;
  level.stepPaths(st.frameDelta);
  for (auto& layer : level.layers) {
    for (const auto& ref : layer.objects) {
      auto* obj = ref.get();
      if (!obj) continue;
      startPathNearScreen(level, ref);
      const ObjFields* f = st.find(obj);
      if (!f || f->tojest != ObjKind::Enemy) continue;
      auto* bar = f->rect.get();
      if (!bar) continue;
      bar->x = obj->x;
      bar->y = obj->y - 0.6 * obj->height;
      bar->width = barWidth(obj, *f);
    }
  }
}

}  // namespace game::play

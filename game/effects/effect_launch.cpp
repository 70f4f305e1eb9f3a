// Shared steps of the effect modules' create and Launch.
#include "game/effects/effect_launch.h"

#include "game/core/engine_start.h"

namespace game::effects {

void createOnce(nv::Ref<nv::particles::Emitter>& emitter, const nv::particles::EmitterDef& def,
                void (*defineTypes)(), std::initializer_list<Attachment> attachments) {
  startEngine();
  if (emitter) return;
  emitter = nv::particles::newEmitter(def);
  // With no emitter the types stay undefined, and the next call tries again from the start.
  if (!emitter) return;
  // Types come before attachments, which refer to them by name.
  defineTypes();
  for (const Attachment& a : attachments)
    emitter->attach(a.type, a.ratePerSecond, a.durationMs, a.delayMs);
}

void launchScaledAt(const nv::Ref<nv::particles::Emitter>& emitter,
                    const nv::Ref<nv::Object>& obj) {
  nv::Object* o = obj.get();
  if (!o || o->width <= 0 || o->height <= 0) return;
  // A 128 by 512 object has side 512 and gets scale 2; a 256 square gets 1.
  double side = o->height > o->width ? o->height : o->width;
  if (!emitter) return;
  emitter->x = o->x;
  emitter->y = o->y;
  emitter->emitterScale = side / 256.0;
  emitter->start();
}

// Leaves emitterScale alone, so a scale set by an earlier launchScaledAt on the same emitter still
// applies.
void launchAt(const nv::Ref<nv::particles::Emitter>& emitter, double x, double y) {
  if (!emitter) return;
  emitter->x = x;
  emitter->y = y;
  emitter->start();
}

}  // namespace game::effects

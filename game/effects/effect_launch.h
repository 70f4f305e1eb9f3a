// Shared steps of the effect modules' Launch.
#pragma once
#include "engine/particles/particles.h"

namespace game::effects {

// Moves the emitter to the object's x and y, scales it to the object's larger side / 256 and
// starts it. Does nothing for a gone emitter or an object that is gone or has no size.
void launchScaledAt(const nv::Ref<nv::particles::Emitter>& emitter, const nv::Ref<nv::Object>& obj);

// Moves the emitter to (x, y) and starts it (nothing when the emitter is gone).
void launchAt(const nv::Ref<nv::particles::Emitter>& emitter, double x, double y);

}  // namespace game::effects

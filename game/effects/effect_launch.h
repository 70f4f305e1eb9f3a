// Shared steps of the effect modules' create and Launch.
#pragma once
#include <initializer_list>

#include "engine/particles/particles.h"

namespace game::effects {

// One particle type on an effect's emitter (Emitter::attach).
struct Attachment {
  const char* type;
  double ratePerSecond, durationMs, delayMs;
};

// Starts the engine side, then makes the effect's emitter with its particle types
// (defineTypes) and their attachments. Nothing more while the emitter is live, so only the
// first call, or the first after the particle clean-up freed it, makes one.
void createOnce(nv::Ref<nv::particles::Emitter>& emitter, const nv::particles::EmitterDef& def,
                void (*defineTypes)(), std::initializer_list<Attachment> attachments);

// Moves the emitter to the object's x and y, scales it to the object's larger side / 256 and
// starts it. Does nothing for a gone emitter or an object that is gone or has no size.
void launchScaledAt(const nv::Ref<nv::particles::Emitter>& emitter, const nv::Ref<nv::Object>& obj);

// Moves the emitter to (x, y) and starts it (nothing when the emitter is gone).
void launchAt(const nv::Ref<nv::particles::Emitter>& emitter, double x, double y);

}  // namespace game::effects

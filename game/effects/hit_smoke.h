// `hitSmoke`: a puff of smoke and sparks where a shot strikes (emitter "eSMOKE2").
#pragma once
#include "engine/display/display.h"

namespace game::hitSmoke {
// Makes the emitter and its particle types (once; again only after the particle clean-up).
void create();
// Starts the puff at the striking object's x and y (nothing when it is gone).
void Launch(const nv::Ref<nv::Object>& obj);
}  // namespace game::hitSmoke

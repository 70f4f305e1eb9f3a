// `hitSmoke`: a puff of smoke and sparks where a shot strikes (emitter "eSMOKE2").
#pragma once
#include "engine/display/display.h"

namespace game::hitSmoke {
// Makes the emitter and its particle types. The argument (the ship) is not used.
void create(const nv::Ref<nv::Object>& ship = {});
// Starts the puff at the striking object's x and y (nothing when it is gone).
void Launch(const nv::Ref<nv::Object>& obj);
}  // namespace game::hitSmoke

// `explosionRock`: a destroyed rock breaking up (emitter "eRock": rock debris and smoke).
#pragma once
#include "engine/display/display.h"

namespace game::explosionRock {
// Makes the emitter and its particle types (once; again only after the particle clean-up).
void create();
// Starts the break-up at obj, scaled to its larger side / 256; nothing when obj has no size.
void Launch(const nv::Ref<nv::Object>& obj);
}  // namespace game::explosionRock

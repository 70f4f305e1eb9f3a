// `explosion`: the blast of a destroyed enemy, boss, droid or ship (emitter "eExpl": debris,
// two fireballs, a flash, smoke and sparks), scaled to the object it is launched at.
#pragma once
#include "engine/display/display.h"

namespace game::explosion {
// Makes the emitter and its particle types (once; again only after the particle clean-up).
void create();
// Starts the blast at obj, scaled to its larger side / 256; nothing when obj has no size.
void Launch(const nv::Ref<nv::Object>& obj);
}  // namespace game::explosion

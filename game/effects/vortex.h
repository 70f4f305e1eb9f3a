// `vortex`: the animated background of the front-end screens: a space picture with stars and
// clouds streaming out of the centre, the whole swinging slowly about the centre. It belongs to
// no scene, and while it exists its frame listener is what steps the particle facility.
#pragma once
#include "engine/display/display.h"

namespace game::vortex {
// The module's first load: the engine start (particle facility first, so its suspend handler
// runs before start-up's). create() calls it too; it runs once.
void load();
// Makes the background (fading in over 500 ms) and registers onEnterFrame. Does nothing while
// a background is shown; one that is fading out is replaced at once.
void create();
// Fades the background out over 250 ms, then removes the listener, runs the particle
// facility's clean-up and removes the background. With no background: the clean-up at once.
void cleanUp();
// The same three steps at once.
void instantCleanUp();
// The frame listener: recolours the two particle types, swings the group, steps the particles.
void onEnterFrame();
// The group holding the background (empty handle when there is none).
nv::Ref<nv::Group> Group();
}  // namespace game::vortex

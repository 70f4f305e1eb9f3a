// The game's sound effects, each a short synthesis recipe.
#pragma once

#include "dsp.h"

#include <string>

namespace bake {

// Renders the effect of the given file stem ("expl1", "laser", ...); false
// if there is no such effect.
bool renderEffect(const std::string& name, Stereo& out);

}  // namespace bake

// The game's sound effects, each a short synthesis recipe.
#pragma once

#include <string>

#include "dsp.h"

namespace bake {

// Renders the effect of the given file stem ("expl1", "laser", ...) and sets
// the peak level it should be mastered to; false if there is no such effect.
bool renderEffect(const std::string& name, Stereo& out, float& peakDb);

}  // namespace bake

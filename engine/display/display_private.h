// Display internals shared by the display's own source files.
#pragma once
#include "engine/display/display.h"

namespace nv::display::detail {
void applyDefaults(Object& obj);
void runRemoveHooks(Object* obj);
}  // namespace nv::display::detail

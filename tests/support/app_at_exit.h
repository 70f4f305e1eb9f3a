// Closes the app when the test binary exits, so the texture cache's images are freed before the
// sanitizer's leak check runs (its statics would otherwise drop the last pointers to them).
// Call right after a successful nv::app::init.
#pragma once
#include "engine/app/app.h"

inline void closeAppAtExit() {
  static struct Closer {
    ~Closer() { nv::app::shutdown(); }
  } closer;
}

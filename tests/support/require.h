// Checks whose data or tool may be missing on a developer's machine skip there, and fail where
// everything must be present: ./test.sh (and so CI) sets NV_REQUIRE_ALL=1.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool requireAll() {
  const char* v = std::getenv("NV_REQUIRE_ALL");
  return v && *v && std::strcmp(v, "0") != 0;
}

// Leaves the test when `present` is false: a skip on a developer's machine, a failure under
// NV_REQUIRE_ALL. Usable only in a function returning void (as GTEST_SKIP and FAIL are).
#define NV_SKIP_UNLESS(present, what)                                                 \
  if (!(present)) {                                                                   \
    if (requireAll()) FAIL() << what << " (NV_REQUIRE_ALL is set: it must be there)"; \
    GTEST_SKIP() << what;                                                             \
  }

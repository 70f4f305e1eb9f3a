/*
 * Fails an assertion on purpose and checks the text its hook gets; the hook refers to a local, so
 * it is removed before the test ends.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(AssertHook, InstalledHookSeesTheFailedExpression) {
  std::string seen;
  nv::setAssertHook([&](const char* e, const char*, int) { seen = e; });
  NV_ASSERT(1 + 1 == 3);
  nv::setAssertHook(nullptr);
  EXPECT_EQ(seen, "1 + 1 == 3");
}

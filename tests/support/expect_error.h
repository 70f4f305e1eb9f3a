// Game code that throws is caught by safeCall, logged and shown in an alert, and the game goes
// on; a test would pass over it. Every test binary's main (test_main.cpp) therefore fails a test
// during which game code raised an error. A test that provokes one on purpose says so with an
// ExpectGameError for the statements that raise it: the errors raised while it lives are the
// test's own, and raising none fails the test instead.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace testsupport {

// Errors excused so far by ExpectGameError scopes (read by the listener in test_main.cpp).
inline unsigned long& excusedErrors() {
  static unsigned long n = 0;
  return n;
}

class ExpectGameError {
 public:
  ExpectGameError() : before_(nv::errorsRaised()) {}
  ~ExpectGameError() {
    const unsigned long raised = nv::errorsRaised() - before_;
    excusedErrors() += raised;
    EXPECT_GT(raised, 0u) << "the game code was expected to raise an error here";
  }
  ExpectGameError(const ExpectGameError&) = delete;
  ExpectGameError& operator=(const ExpectGameError&) = delete;

 private:
  unsigned long before_;
};

}  // namespace testsupport

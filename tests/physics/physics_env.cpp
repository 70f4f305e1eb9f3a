// Headless app with the physics world started, shared by the physics tests.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "support/headless_app.h"

namespace {
class PhysicsEnvironment : public ::testing::Environment {
 public:
  // An empty data folder when the run names none: the app finds it beside the executable.
  void SetUp() override {
    openHeadlessApp(headlessConfig(""), [] { nv::physics::start(); });
  }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PhysicsEnvironment);
}  // namespace

// Headless app with the physics world started, shared by the physics tests.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/physics/physics.h"

namespace {
class PhysicsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    nv::app::Config cfg;
    cfg.headless = true;
    if (const char* dir = std::getenv("NV_DATA_DIR")) cfg.dataDir = dir;
    std::string error;
    ASSERT_TRUE(nv::app::init(cfg, &error)) << error;
    nv::physics::start();
  }
  void TearDown() override { nv::app::shutdown(); }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PhysicsEnvironment);
}  // namespace

// Headless app over a scratch data folder: tests write their level files into its levels/
// folder and any image they need into Images/ (others show as placeholders).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/physics/physics.h"
#include "level/level_fixture.h"

namespace fs = std::filesystem;

const std::string& scratchDataDir() {
  static const std::string dir = [] {
    fs::path p = fs::temp_directory_path() / ("nv_level_test_" + std::to_string(::getpid()));
    fs::create_directories(p / "levels");
    fs::create_directories(p / "Images");
    return p.string();
  }();
  return dir;
}

namespace {
class LevelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    nv::app::Config cfg;
    cfg.headless = true;
    cfg.dataDir = scratchDataDir();
    std::string error;
    ASSERT_TRUE(nv::app::init(cfg, &error)) << error;
    nv::physics::start();
  }
  void TearDown() override {
    nv::app::shutdown();
    std::error_code ec;
    fs::remove_all(scratchDataDir(), ec);
  }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LevelEnvironment);
}  // namespace

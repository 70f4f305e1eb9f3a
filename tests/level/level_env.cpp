// Headless app over a scratch data folder: tests write their level files into its levels/
// folder; Images/ points at the built images (when there are any).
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
    return p.string();
  }();
  return dir;
}

namespace {
class LevelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (const char* real = std::getenv("NV_DATA_DIR")) {
      std::error_code ec;
      fs::create_directory_symlink(fs::path(real) / "Images", fs::path(scratchDataDir()) / "Images", ec);
    }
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

// Headless app over a scratch data folder: tests write their level files into its levels/
// folder and any image they need into Images/ (others show as placeholders).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/physics.h"
#include "level/level_fixture.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

const std::string& scratchDataDir() {
  // Made before the app opens, so it is removed only after the app has closed at exit.
  static const TempDir dir;
  static const std::string path = [] {
    fs::create_directories(fs::path(dir.path()) / "levels");
    fs::create_directories(fs::path(dir.path()) / "Images");
    return dir.path();
  }();
  return path;
}

namespace {
class LevelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    nv::app::Config cfg;
    cfg.headless = true;
    cfg.dataDir = scratchDataDir();
    openHeadlessApp(cfg, [] { nv::physics::start(); });
  }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LevelEnvironment);
}  // namespace

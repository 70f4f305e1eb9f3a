// The engine names nothing of the game: another program's definition gives another user data
// folder, lock file, data folder layout, install folder, usage text and window defaults.
#include "engine/core/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/app/runner.h"
#include "engine/level/level.h"
#include "engine/store/store.h"
#include "game/wiring/game_program.h"
#include "support/temp_dir.h"

namespace {

// Keeps an environment variable as it was.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    // A variable set to empty text counts as set, so the destructor puts it back empty instead of
    // unsetting it.
    had_ = v != nullptr;
    // Copied, because a later setenv or unsetenv may invalidate the pointer getenv returned.
    if (had_) value_ = v;
  }
  ~KeptVariable() { had_ ? ::setenv(name_, value_.c_str(), 1) : ::unsetenv(name_); }

 private:
  // Not copied: the name must outlive the object, as the string literals passed below do.
  const char* name_;
  bool had_ = false;
  std::string value_;
};

class OtherProgram : public testing::Test {
 protected:
  void SetUp() override {
    nv::setProgram({.name = "other-game",
                    .title = "OTHER GAME",
                    .icon = "art/icon.png",
                    .dataFolders = {"maps", "art"},
                    .levelFolder = "maps",
                    .levelArtFolder = "art"});
  }
  // The program definition outlives a single test, so the game's own is put back for whichever
  // test runs next in this process.
  void TearDown() override {
    nv::Store::setDataDir("");
    nv::setProgram(game::gameProgram());
  }
  // Saved when the fixture is constructed, before SetUp, and restored after TearDown, so test
  // bodies may change these three freely.
  KeptVariable xdg_{"XDG_DATA_HOME"}, home_{"HOME"}, dataDir_{"NV_DATA_DIR"};
};

TEST_F(OtherProgram, TheStoreKeepsItsFolderAndLockUnderTheProgramsName) {
  nv::Store::setDataDir("");
  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(nv::Store::dataDir(), "/x/data/other-game");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/h", 1);
  // With XDG_DATA_HOME unset, the folder is built from HOME plus .local/share.
  EXPECT_EQ(nv::Store::dataDir(), "/h/.local/share/other-game");
  EXPECT_EQ(nv::Store::lockFileName(), "other-game.lock");
}

TEST_F(OtherProgram, ADataFolderHoldsTheProgramsFoldersAndAnInstallKeepsItUnderItsName) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("maps"));
  dir.write("maps/one.json", "{}");
  // maps already holds a file, so art alone is named.
  EXPECT_EQ(nv::app::missingGameData(dir.path()), "it holds no game data (missing or empty: art)");
  std::filesystem::create_directories(dir.file("art"));
  dir.write("art/icon.png", "png");
  EXPECT_EQ(nv::app::missingGameData(dir.path()), "") << "no Images, fonts or levels asked for";

  ::unsetenv("NV_DATA_DIR");
  std::string looked;
  EXPECT_EQ(nv::app::findDataDir(nullptr, &looked), "");
  // The search finds nothing, yet still reports the places it tried, the install folder relative
  // to the binary among them.
  EXPECT_NE(looked.find("/../share/other-game"), std::string::npos) << looked;
}

TEST_F(OtherProgram, UsageAndWindowDefaultsCarryTheProgramsNames) {
  // rfind from position 0 can match just at the start, so this is a prefix test.
  EXPECT_EQ(nv::app::usage().rfind("usage: other-game [--fullscreen]", 0), 0u) << nv::app::usage();
  EXPECT_NE(nv::app::usage().find("\n       other-game --headless"), std::string::npos);
  // Constructed after SetUp, so its defaults come from the other program.
  const nv::app::Config config;
  EXPECT_EQ(config.title, "OTHER GAME");
  EXPECT_EQ(config.icon, "art/icon.png");
}

TEST_F(OtherProgram, LevelsAreReadFromTheProgramsLevelFolder) {
  nv::level::Description d;
  std::string error;
  EXPECT_FALSE(nv::level::loadDescription("nowhere", d, &error));
  // The path is filled in even though loading fails, and the error starts with it.
  EXPECT_EQ(d.file, "maps/nowhere.json");
  EXPECT_EQ(error.rfind("maps/nowhere.json: ", 0), 0u) << error;
}

}  // namespace

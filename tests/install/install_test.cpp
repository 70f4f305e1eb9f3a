// `cmake --install` of this build, as a packager (a staging folder by DESTDIR, prefix /usr) and as
// a player (a prefix of their own) runs it: what lands where, the desktop entry as the desktop's
// validator and menu read it, and the installed game playing a mission from another folder on
// the data it was installed with.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/require.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Layout {
  const char* what;
  bool staged;  // DESTDIR is a staging folder and the prefix /usr; else the prefix is a folder
};
const Layout kLayouts[] = {{"a package's staging folder (DESTDIR, prefix /usr)", true},
                           {"a prefix of the player's own, no DESTDIR", false}};

// The build's install folders under the prefix (GNUInstallDirs: bin and share unless the build
// was configured with others).
const std::string kBinDir = NV_INSTALL_BINDIR;
const std::string kDataDir = NV_INSTALL_DATADIR;
const std::string kIcon = kDataDir + "/icons/hicolor/128x128/apps/nova-vanguard.png";

// One install of this build into a fresh folder.
struct Install {
  TempDir dir;
  std::string destdir;  // "" without one
  std::string prefix;
  ChildRun run;

  explicit Install(const Layout& layout) {
    destdir = layout.staged ? dir.file("stage") : "";
    prefix = layout.staged ? "/usr" : dir.file("home/.local");
    run = runShell((destdir.empty() ? "env -u DESTDIR" : "DESTDIR=" + ::quoted(destdir)) + " " +
                   ::quoted(NV_CMAKE) + " --install " + ::quoted(NV_BUILD_DIR) + " --prefix " +
                   ::quoted(prefix));
  }
  // Where a path under the prefix, or a path the installed files name, lies on this machine.
  std::string root() const { return destdir + prefix; }
  std::string onDisk(const std::string& installedPath) const { return destdir + installedPath; }
};

std::string readFile(const fs::path& p) { return TempDir::readPath(p.string()); }

// The regular files under dir, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) out.insert(fs::relative(it->path(), dir).string());
  return out;
}

// What an install must hold, relative to the prefix: the game, the baked data of this build, the
// levels from their sources, the desktop entry and the icon; and nothing else.
std::map<std::string, fs::path> expectedFiles() {
  std::map<std::string, fs::path> out;
  const std::string data = kDataDir + "/nova-vanguard/";
  out[kBinDir + "/nova-vanguard"] = "";
  out[kDataDir + "/applications/nova-vanguard.desktop"] = "";
  out[kIcon] = fs::path(NV_TEST_DATA_DIR) / "Images/window_icon.png";
  for (const char* sub : {"Images", "snd", "fonts"})
    for (const auto& f : filesUnder(fs::path(NV_TEST_DATA_DIR) / sub))
      out[data + sub + "/" + f] = fs::path(NV_TEST_DATA_DIR) / sub / f;
  for (const auto& e : fs::directory_iterator(fs::path(NV_SOURCE_DIR) / "levels"))
    if (e.path().extension() == ".json")
      out[data + "levels/" + e.path().filename().string()] = e.path();
  return out;
}

// The [Desktop Entry] group's keys.
std::map<std::string, std::string> readEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
    const auto eq = line.find('=');
    if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string item; std::getline(in, item, ';');)
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace

TEST(Install, LaysOutTheGameItsDataTheDesktopEntryAndTheIconUnderThePrefixOnly) {
  const auto expected = expectedFiles();
  ASSERT_GT(expected.size(), 100u) << "the build's data folder looks empty: " NV_TEST_DATA_DIR;
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    const Install in(layout);
    ASSERT_EQ(in.run.rc, 0) << in.run.output;

    // Everything the install wrote lies under the prefix (in the staging folder when there is
    // one): the whole test folder holds the install and nothing beside it.
    const fs::path rootRel = fs::relative(in.root(), in.dir.path());
    std::set<std::string> got;
    for (const auto& f : filesUnder(in.dir.path())) {
      const fs::path p(f);
      const auto [end, _] = std::mismatch(rootRel.begin(), rootRel.end(), p.begin(), p.end());
      EXPECT_TRUE(end == rootRel.end()) << f << " was installed outside " << in.root();
      got.insert(fs::relative(fs::path(in.dir.path()) / f, in.root()).string());
    }
    std::string missing, extra;
    for (const auto& [rel, source] : expected)
      if (!got.count(rel)) missing += "\n  " + rel;
    for (const auto& rel : got)
      if (!expected.count(rel)) extra += "\n  " + rel;
    EXPECT_EQ(missing, "") << "not installed";
    EXPECT_EQ(extra, "") << "installed but not the game's";

    for (const auto& [rel, source] : expected) {
      if (source.empty() || !got.count(rel)) continue;
      EXPECT_TRUE(readFile(fs::path(in.root()) / rel) == readFile(source))
          << rel << " differs from " << source;
    }
    struct stat st {};
    ASSERT_EQ(::stat((in.root() + "/" + kBinDir + "/nova-vanguard").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXOTH, 0u) << "the game is not executable for every user";

    // The theme's 128x128 folder holds a picture of that size.
    SDL_Surface* icon = IMG_Load((in.root() + "/" + kIcon).c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 128);
    EXPECT_EQ(icon->h, 128);
    SDL_FreeSurface(icon);
  }
}

TEST(Install, DesktopEntryPassesTheValidatorAndStartsTheInstalledGame) {
  const bool validator = runShell("command -v desktop-file-validate").rc == 0;
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    const Install in(layout);
    ASSERT_EQ(in.run.rc, 0) << in.run.output;
    const std::string path = in.root() + "/" + kDataDir + "/applications/nova-vanguard.desktop";
    auto entry = readEntry(readFile(path));

    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Name"], "Nova Vanguard");
    const auto categories = splitList(entry["Categories"]);
    for (const char* c : {"Game", "ArcadeGame"})
      EXPECT_NE(std::find(categories.begin(), categories.end(), c), categories.end())
          << "Categories=" << entry["Categories"] << " lacks " << c;
    // The menu starts the installed game by its path on the installed system.
    EXPECT_EQ(entry["Exec"], in.prefix + "/" + kBinDir + "/nova-vanguard");
    EXPECT_TRUE(fs::is_regular_file(in.onDisk(entry["Exec"]))) << entry["Exec"];
    EXPECT_TRUE(fs::is_regular_file(in.root() + "/" + kDataDir + "/icons/hicolor/128x128/apps/" +
                                    entry["Icon"] + ".png"))
        << "Icon=" << entry["Icon"] << " is no icon of the hicolor theme";
    // The window's own class (WindowStart checks the window against the entry).
    EXPECT_EQ(entry["StartupWMClass"], "nova-vanguard");

    if (!validator) continue;
    const ChildRun v = runShell("desktop-file-validate " + ::quoted(path));
    EXPECT_EQ(v.rc, 0) << v.output;
    EXPECT_EQ(v.output, "") << "the validator has remarks";
  }
  NV_SKIP_UNLESS(validator, "desktop-file-validate (desktop-file-utils) is not installed");
}

// From a folder that is neither the build's nor the install's, with no NV_DATA_DIR: the game
// finds the data it was installed with and plays the script of docs/playing-headless.md to the
// record it is known to leave.
TEST(Install, InstalledGamePlaysAMissionFromAnotherFolder) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    const Install in(layout);
    ASSERT_EQ(in.run.rc, 0) << in.run.output;
    const std::string game = in.onDisk(in.prefix + "/" + kBinDir + "/nova-vanguard");
    fs::create_directories(in.dir.file("elsewhere"));
    const ChildRun r =
        runShell("cd " + ::quoted(in.dir.file("elsewhere")) +
                 " && env -u NV_DATA_DIR NV_TRACE_SCENES=1 sh " +
                 ::quoted(std::string(NV_SOURCE_DIR) + "/tests/headless/check_flight.sh") + " " +
                 ::quoted(game) + " " +
                 ::quoted(std::string(NV_SOURCE_DIR) + "/docs/headless-mission1.txt") + " " +
                 ::quoted(in.dir.file("record")));
    EXPECT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("as expected"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_regular_file(in.dir.file("record/playerData.txt")));
  }
}

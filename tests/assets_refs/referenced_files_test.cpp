// Every image, sound and font that the level files and the game's code name exists after the
// build, at the size the level records give. The lists come from the levels and the sources
// themselves, so a new reference is checked without touching this test.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string dataDir() {
  return std::getenv("NV_DATA_DIR") ? std::getenv("NV_DATA_DIR") : NV_TEST_DATA_DIR;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool imageSize(const fs::path& p, int& w, int& h) {
  SDL_Surface* s = IMG_Load(p.c_str());
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}
}  // namespace

TEST(ReferencedFiles, EveryLevelAssetIsBakedAtItsRecordSize) {
  int checked = 0;
  for (auto& e : fs::directory_iterator(fs::path(NV_SOURCE_DIR) / "levels")) {
    if (e.path().extension() != ".json") continue;
    auto j = nlohmann::json::parse(readFile(e.path()));
    for (auto& [key, rec] : j["assets"].items()) {
      SCOPED_TRACE(e.path().filename().string() + ": " + key);
      fs::path file = fs::path(dataDir()) / "Images" / rec["file"].get<std::string>();
      int w = 0, h = 0;
      ASSERT_TRUE(imageSize(file, w, h)) << file << " is missing or unreadable";
      EXPECT_EQ(w, rec["width"].get<int>());
      EXPECT_EQ(h, rec["height"].get<int>());
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(ReferencedFiles, EveryImageSoundAndFontTheCodeNamesExists) {
  const std::regex literal("\"((Images|snd|fonts)/[^\"<>]+\\.(png|jpg|mp3|fnt))\"");
  std::set<std::string> named;
  for (auto& e : fs::recursive_directory_iterator(fs::path(NV_SOURCE_DIR) / "game")) {
    auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string text = readFile(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
      named.insert((*it)[1]);
  }
  ASSERT_GT(named.size(), 20u);
  for (const auto& n : named) EXPECT_TRUE(fs::exists(fs::path(dataDir()) / n)) << n;
}

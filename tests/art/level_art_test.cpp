// Level art: every baked level image is where the levels look for it, at its record's size and in
// the format its name promises, and every physics outline is a convex 8-gon inside its image that
// covers what is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "assets/level_art/level_images.h"

namespace art {
// Names the image in test output instead of dumping its bytes.
void PrintTo(const LevelImage& img, std::ostream* os) { *os << img.file; }
}  // namespace art

namespace {

using art::LevelImage;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string imagePath(const std::string& file) {
  const char* dir = std::getenv("NV_DATA_DIR");
  return std::string(dir ? dir : NV_TEST_DATA_DIR) + "/Images/" + file;
}

// Loads an image as 32-bit ARGB so alpha can be read directly.
SurfacePtr loadArgb(const std::string& file) {
  SurfacePtr raw(IMG_Load(imagePath(file).c_str()), SDL_FreeSurface);
  if (!raw) return {nullptr, SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

std::string magic(const std::string& file) {
  std::ifstream in(imagePath(file), std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  return head;
}

class BakedLevelImage : public testing::TestWithParam<LevelImage> {};

TEST_P(BakedLevelImage, LoadsAtItsRecordSizeInTheFormatItsNameSays) {
  const LevelImage& img = GetParam();
  SurfacePtr s = loadArgb(img.file);
  ASSERT_TRUE(s) << img.file << ": " << IMG_GetError();
  EXPECT_EQ(s->w, img.width) << img.file;
  EXPECT_EQ(s->h, img.height) << img.file;
  const std::string name = img.file;
  if (name.ends_with(".jpg")) {
    EXPECT_EQ(magic(name).substr(0, 3), "\xFF\xD8\xFF") << name << " is not a JPEG";
  } else {
    EXPECT_EQ(magic(name), "\x89PNG") << name << " is not a PNG";
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevelImages, BakedLevelImage, testing::ValuesIn(art::kLevelImages),
                         [](const testing::TestParamInfo<LevelImage>& info) {
                           std::string n;
                           for (char c : std::string(info.param.file))
                             n += std::isalnum(c) ? c : '_';
                           return n;
                         });

// The committed outline file, next to the art sources.
nlohmann::json loadOutlines() {
  const auto path =
      std::filesystem::path(__FILE__).parent_path() / "../../assets/level_art/outlines.json";
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

struct Vec {
  double x, y;
};

std::vector<Vec> vertices(const nlohmann::json& flat) {
  std::vector<Vec> v;
  for (size_t i = 0; i + 1 < flat.size(); i += 2)
    v.push_back({flat[i].get<double>(), flat[i + 1].get<double>()});
  return v;
}

double cross(Vec o, Vec a, Vec b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Distance by which q lies outside the convex polygon (0 when inside).
double outsideBy(const std::vector<Vec>& p, Vec q) {
  double worst = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec a = p[i], b = p[(i + 1) % p.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    worst = std::max(worst, -cross(a, b, q) / len);  // clockwise on screen: inside is positive
  }
  return worst;
}

TEST(LevelOutlines, EveryBodiedImageHasOneAndNoOtherImageDoes) {
  const nlohmann::json outlines = loadOutlines();
  ASSERT_TRUE(outlines.is_object()) << "outlines.json is missing or not valid JSON";
  size_t bodied = 0;
  for (const LevelImage& img : art::kLevelImages) {
    EXPECT_EQ(outlines.contains(img.file), img.bodied) << img.file;
    bodied += img.bodied;
  }
  EXPECT_EQ(outlines.size(), bodied);
}

TEST(LevelOutlines, AreConvexClockwiseEightGonsInsideTheirImages) {
  const nlohmann::json outlines = loadOutlines();
  ASSERT_TRUE(outlines.is_object());
  for (const LevelImage& img : art::kLevelImages) {
    if (!img.bodied || !outlines.contains(img.file)) continue;
    const auto p = vertices(outlines[img.file]);
    ASSERT_EQ(outlines[img.file].size(), 16u) << img.file;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vec a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
      EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 1.0) << img.file << ": degenerate edge at " << i;
      EXPECT_GT(cross(a, b, c), 0)
          << img.file << ": not convex and clockwise at vertex " << (i + 1) % p.size();
      // Whole units may round half a pixel past an odd-sized image's edge.
      EXPECT_LE(std::abs(b.x), img.width / 2.0 + 0.5) << img.file;
      EXPECT_LE(std::abs(b.y), img.height / 2.0 + 0.5) << img.file;
    }
  }
}

TEST(LevelOutlines, CoverWhatIsDrawn) {
  const nlohmann::json outlines = loadOutlines();
  ASSERT_TRUE(outlines.is_object());
  for (const LevelImage& img : art::kLevelImages) {
    if (!img.bodied || !outlines.contains(img.file)) continue;
    SurfacePtr s = loadArgb(img.file);
    ASSERT_TRUE(s) << img.file;
    const auto p = vertices(outlines[img.file]);
    long solid = 0, covered = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] >> 24) < 128) continue;
        ++solid;
        covered += outsideBy(p, {x + 0.5 - s->w / 2.0, y + 0.5 - s->h / 2.0}) <= 1.0;
      }
    }
    ASSERT_GT(solid, 0) << img.file << " is empty";
    // Shots and the ship must touch what the player sees, and the outline must not be far bigger.
    EXPECT_GE(double(covered) / solid, 0.97) << img.file;
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += cross({0, 0}, p[i], p[(i + 1) % p.size()]) / 2;
    EXPECT_GE(solid / area, 0.35) << img.file << ": outline is much larger than the art";
  }
}

TEST(LevelOutlines, KeepTheShipAndRockOutlinesOfTheLevelRecords) {
  const nlohmann::json outlines = loadOutlines();
  ASSERT_TRUE(outlines.is_object());
  const std::map<std::string, std::vector<int>> fixed = {
      {"ship_new.png", {-122, -5, 2, -64, 70, -64, 120, -2, 120, 1, 70, 64, 2, 64, -122, 4}},
      {"rock1.png", {-38, -10, 4, -37, 30, -28, 36, -15, 36, 11, 24, 37, 6, 37, -26, 21}},
      {"rock2.png",
       {-120, -124, -22, -202, 96, -122, 134, 90, 80, 190, 10, 202, -98, 110, -124, 62}},
      {"rock3.png",
       {-224, 133, -110, -162, -44, -181, 204, -170, 224, -138, 152, 23, 10, 174, -170, 180}},
  };
  for (const auto& [file, pts] : fixed) {
    ASSERT_TRUE(outlines.contains(file)) << file;
    EXPECT_EQ(outlines[file].get<std::vector<int>>(), pts) << file;
  }
}

}  // namespace

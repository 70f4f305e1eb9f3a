// A window draws what the headless run draws: the same runs, drawn headless and in a window by
// each renderer that can be made here, compared picture by picture. Needs an X display (the
// test command runs the suite under xvfb-run). Pictures and difference pictures are kept in
// window_parity/ under the build folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "window/x_windows.h"

namespace fs = std::filesystem;

namespace {
// A pixel is off when one of its channels differs by more than 12 % of full scale from every
// pixel of the other picture within one pixel of it (renderers sample scaled and turned
// pictures a little differently: edges move by up to a pixel); a picture is not the same when
// more than 2 % of its pixels are off, or more than a quarter of those of any 40 x 40 tile (a
// fault in one place, say a blob of wrong colour, is a small share of the whole).
constexpr int kPixelOff = 31;
constexpr double kShareOff = 0.02;
constexpr int kTile = 40;
constexpr double kTileShareOff = 0.25;

struct Renderer {
  const char* name;
  bool required;  // software and OpenGL must be checked; OpenGL ES 2 where the display has it
  // The software renderer draws with headless's own code: every pixel must be the same.
  bool exact;
};
constexpr Renderer kRenderers[] = {
    {"software", true, true}, {"opengl", true, false}, {"opengles2", false, false}};

// The environment of a child: headless, or a window on the X display the test has.
std::string env(const char* renderer) {
  return std::string(renderer ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=dummy") +
         " SDL_AUDIODRIVER=dummy NV_NO_MESSAGE_BOX=1 ";
}

fs::path freshDir(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
  fs::create_directories(p);
  return p;
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
Surface load(const fs::path& p) {
  SDL_Surface* raw = IMG_Load(p.c_str());
  SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  return Surface(argb, SDL_FreeSurface);
}

// Compares b with the headless picture a (exact: every pixel the same, else as told above); on
// a failure writes the difference (each channel's difference, four times brighter, the pixels
// that count as off in magenta) beside b as diff_<name>.
void expectSamePicture(const fs::path& a, const fs::path& b, const std::string& what, bool exact) {
  SCOPED_TRACE(what);
  Surface pa = load(a), pb = load(b);
  ASSERT_TRUE(pa) << a << ": " << IMG_GetError();
  ASSERT_TRUE(pb) << b << ": " << IMG_GetError();
  ASSERT_EQ(pa->w, pb->w);
  ASSERT_EQ(pa->h, pb->h);
  Surface diff(SDL_CreateRGBSurfaceWithFormat(0, pa->w, pa->h, 32, SDL_PIXELFORMAT_ARGB8888),
               SDL_FreeSurface);
  ASSERT_TRUE(diff);
  auto at = [](const Surface& sf, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<Uint8*>(sf->pixels) + y * sf->pitch)[x];
  };
  auto distance = [](Uint32 p, Uint32 q) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
      worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
    return worst;
  };
  const int limit = exact ? 0 : kPixelOff, reach = exact ? 0 : 1;
  const int tilesX = (pa->w + kTile - 1) / kTile, tilesY = (pa->h + kTile - 1) / kTile;
  std::vector<long> tileOff(size_t(tilesX) * tilesY, 0);
  long off = 0;
  for (int y = 0; y < pa->h; ++y) {
    auto* rd = reinterpret_cast<Uint32*>(static_cast<Uint8*>(diff->pixels) + y * diff->pitch);
    for (int x = 0; x < pa->w; ++x) {
      const Uint32 pb1 = at(pb, x, y);
      int best = 255;
      for (int dy = -reach; dy <= reach && best > limit; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= pa->w || ny >= pa->h) continue;
          best = std::min(best, distance(at(pa, nx, ny), pb1));
        }
      Uint32 d = 0xff000000u;
      const Uint32 pa1 = at(pa, x, y);
      for (int shift = 0; shift < 24; shift += 8)
        d |= Uint32(
                 std::min(255, 4 * std::abs(int((pa1 >> shift) & 255) - int((pb1 >> shift) & 255))))
             << shift;
      rd[x] = best > limit ? 0xffff00ffu : d;  // off pixels in magenta
      if (best > limit) {
        ++off;
        ++tileOff[size_t(y / kTile) * tilesX + x / kTile];
      }
    }
  }
  const double share = double(off) / (double(pa->w) * pa->h);
  // The worst tile, by its share of its own pixels (edge tiles may be smaller).
  double worstTile = 0;
  int worstX = 0, worstY = 0;
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      const int tw = std::min(kTile, pa->w - tx * kTile), th = std::min(kTile, pa->h - ty * kTile);
      const double t = double(tileOff[size_t(ty) * tilesX + tx]) / (double(tw) * th);
      if (t > worstTile) worstTile = t, worstX = tx * kTile, worstY = ty * kTile;
    }
  std::printf("  %-40s %6.3f %% of pixels off, worst tile %5.1f %% at (%d, %d)\n", what.c_str(),
              100 * share, 100 * worstTile, worstX, worstY);
  const fs::path out = b.parent_path() / ("diff_" + b.filename().string());
  if (exact ? off > 0 : share > kShareOff || worstTile > kTileShareOff)
    IMG_SavePNG(diff.get(), out.c_str());
  if (exact) {
    EXPECT_EQ(off, 0) << what << ": drawn by the same code as headless, yet " << off
                      << " pixels differ; difference picture: " << out;
    return;
  }
  EXPECT_LE(share, kShareOff) << what << ": " << 100 * share
                              << " % of pixels differ by over 12 % (at most " << 100 * kShareOff
                              << " % may); difference picture: " << out;
  EXPECT_LE(worstTile, kTileShareOff)
      << what << ": " << 100 * worstTile << " % of the pixels of the " << kTile << " x " << kTile
      << " tile at (" << worstX << ", " << worstY << ") differ by over 12 % (at most "
      << 100 * kTileShareOff << " % may); difference picture: " << out;
}

class WindowParity : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
    root_ = fs::absolute("window_parity");
  }
  // Runs make(renderer) for headless (nullptr) and every renderer at once; returns the runs in
  // the order of kRenderers, after the headless one.
  std::vector<ChildRun> runAll(const std::function<std::string(const char*)>& make) {
    std::vector<std::future<ChildRun>> jobs;
    jobs.push_back(std::async(std::launch::async, runShell, make(nullptr)));
    for (const Renderer& r : kRenderers)
      jobs.push_back(std::async(std::launch::async, runShell, make(r.name)));
    std::vector<ChildRun> out;
    for (auto& j : jobs) out.push_back(j.get());
    return out;
  }
  // True when the renderer's run is to be compared; a renderer that cannot be made fails the
  // test when it is required and is reported when not.
  bool usable(const Renderer& r, const ChildRun& run) {
    if (run.rc == 0) return true;
    const bool cannotMake = run.output.find("cannot make the") != std::string::npos;
    if (cannotMake && !r.required) {
      std::printf("  %s: cannot be made on this display, not checked:\n%s\n", r.name,
                  run.output.c_str());
      return false;
    }
    ADD_FAILURE() << r.name << " run failed (exit " << run.rc << "):\n" << run.output;
    return false;
  }
  fs::path root_;
};

}  // namespace

// The pilot flies missions 1 and 12 (a fight with hit smoke and sparks, the pause panel, the
// boss, the boss's explosion under "LEVEL COMPLETE!", the respawn panel, "MISSION FAILED").
TEST_F(WindowParity, MissionMomentsLookTheSame) {
  const fs::path base = root_ / "missions";
  auto dir = [&](const char* renderer) { return base / (renderer ? renderer : "headless"); };
  for (const char* r : {static_cast<const char*>(nullptr), "software", "opengl", "opengles2"})
    freshDir(dir(r));
  auto runs = runAll([&](const char* renderer) {
    return env(renderer) + quoted(NV_MISSION_SHOT_EXE) +
           (renderer ? std::string(" --renderer ") + renderer : "") + " " +
           quoted(dir(renderer).string()) + " 1 12";
  });
  ASSERT_EQ(runs[0].rc, 0) << runs[0].output;
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(dir(nullptr))) shots.push_back(e.path());
  std::sort(shots.begin(), shots.end());
  ASSERT_GE(shots.size(), 12u) << runs[0].output;
  for (size_t i = 0; i < std::size(kRenderers); ++i) {
    const Renderer& r = kRenderers[i];
    if (!usable(r, runs[i + 1])) continue;
    for (const fs::path& shot : shots)
      expectSamePicture(shot, dir(r.name) / shot.filename(),
                        std::string(r.name) + " " + shot.filename().string(), r.exact);
  }
}

// The game itself in a window, driven by the script of docs/headless-mission1.txt: mission
// select, a mission 1 flight with the fire button held (hit smoke piling up where the shots
// land), the pause panel and the laser's kill (an explosion's turned, scaled rays). Script and
// pictures follow game time, so the window's frames are the headless run's frames.
TEST_F(WindowParity, ScriptedWindowRunMatchesHeadless) {
  const fs::path base = root_ / "script";
  auto dir = [&](const char* renderer) { return base / (renderer ? renderer : "headless"); };
  struct Shot {
    int ms;
    const char* file;
  };
  const Shot shots[] = {{5600, "mission_select.png"},
                        {14000, "hit_smoke.png"},
                        {19200, "paused.png"},
                        {23300, "laser_kill.png"}};
  auto runs = runAll([&](const char* renderer) {
    const fs::path d = freshDir(dir(renderer));
    std::string cmd = env(renderer) + quoted(NV_GAME_EXE) +
                      (renderer ? std::string(" --renderer ") + renderer : " --headless") +
                      " --size 1280x800 --seconds 24 --seed 7 --stats --data-dir " +
                      quoted((d / "record").string()) + " --input " +
                      quoted(std::string(NV_SOURCE_DIR) + "/docs/headless-mission1.txt");
    for (const Shot& s : shots)
      cmd += " --screenshot " + std::to_string(s.ms) + ":" + quoted((d / s.file).string());
    return cmd;
  });
  ASSERT_EQ(runs[0].rc, 0) << runs[0].output;
  for (size_t i = 0; i < std::size(kRenderers); ++i) {
    const Renderer& r = kRenderers[i];
    if (!usable(r, runs[i + 1])) continue;
    // One clock step per frame stepped: 24 s of game time is 1440 frames, however many
    // pictures the window managed.
    EXPECT_NE(("\n" + runs[i + 1].output).find("\nframes 1440\n"), std::string::npos)
        << runs[i + 1].output;
    EXPECT_NE(runs[i + 1].output.find(std::string("\nrenderer ") + r.name + "\n"),
              std::string::npos)
        << runs[i + 1].output;
    for (const Shot& s : shots)
      expectSamePicture(dir(nullptr) / s.file, dir(r.name) / s.file,
                        std::string(r.name) + " " + s.file, r.exact);
  }
}

// A software window larger than the content draws its picture at the content's size and scales
// it to the window: that picture is headless's at 1280 x 800, pixel for pixel.
TEST_F(WindowParity, ALargeSoftwareWindowDrawsTheContentSizesPicture) {
  const fs::path base = root_ / "large";
  const char* shots[] = {"mission_select.png", "hit_smoke.png"};
  const int at[] = {5600, 14000};
  auto run = [&](const char* renderer, const char* size) {
    const fs::path d = freshDir(base / (renderer ? renderer : "headless"));
    std::string cmd = env(renderer) + quoted(NV_GAME_EXE) +
                      (renderer ? std::string(" --renderer ") + renderer + " --window "
                                : std::string(" --headless --size ")) +
                      size + " --seconds 15 --seed 7 --stats --data-dir " +
                      quoted((d / "record").string()) + " --input " +
                      quoted(std::string(NV_SOURCE_DIR) + "/docs/headless-mission1.txt");
    for (int i = 0; i < 2; ++i)
      cmd += " --screenshot " + std::to_string(at[i]) + ":" + quoted((d / shots[i]).string());
    return std::async(std::launch::async, runShell, cmd);
  };
  auto headless = run(nullptr, "1280x800"), software = run("software", "2560x1600");
  const ChildRun h = headless.get(), w = software.get();
  ASSERT_EQ(h.rc, 0) << h.output;
  ASSERT_EQ(w.rc, 0) << w.output;
  for (const char* shot : shots)
    expectSamePicture(base / "headless" / shot, base / "software" / shot,
                      std::string("software at 2560 x 1600, ") + shot, true);
}

// Screen-blended particles (and untextured rectangles) piled on one another come out as the screen
// blend says, 1 - (1 - d) (1 - k1) (1 - k2) ..., on every renderer: headless, and in a window by
// the software renderer, OpenGL and OpenGL ES 2. Each renderer is drawn in a process of its own
// (this binary again, with the renderer named in NV_SCREEN_BLEND_RENDERER), as the game opens one
// renderer a run. Needs an X display, as the rest of this suite.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/particles/particles.h"
#include "support/child_run.h"
#include "support/temp_dir.h"
#include "window/x_windows.h"

namespace {

constexpr const char* kRendererVar = "NV_SCREEN_BLEND_RENDERER";

// Under the particles: a colour with every channel different.
constexpr double kUnder[3] = {0.5, 0.25, 0};

struct Pile {
  const char* name;
  int count;  // particles on one spot
  nv::Color tint;
  double alpha;
  double rotation;  // degrees; the software renderer turns and samples these itself
  double scale;
  bool rects = false;  // untextured rectangles instead of particles
};
const Pile kPiles[] = {
    {"one white, half", 1, {1, 1, 1, 1}, 0.5, 0, 1},
    {"three white, 0.4", 3, {1, 1, 1, 1}, 0.4, 0, 1},
    {"five orange, 0.3", 5, {1, 0.39, 0, 1}, 0.3, 0, 1},
    {"four white, 0.35, turned", 4, {1, 1, 1, 1}, 0.35, 30, 1},
    {"six bluish, 0.25, turned and grown", 6, {0.3, 0.6, 1, 1}, 0.25, 75, 2.5},
    {"three orange rectangles, 0.4", 3, {1, 0.39, 0, 1}, 0.4, 0, 1, true},
    {"four white rectangles, 0.3, turned", 4, {1, 1, 1, 1}, 0.3, 20, 1, true},
};

Uint32 pixelAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return 0;
  const Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_FreeSurface(s);
  return v;
}

// Draws every pile on the renderer this process was started for and checks the middle of it.
class PilesOnOneRenderer : public ::testing::Test {
 public:
  explicit PilesOnOneRenderer(const char* renderer) : renderer_(renderer) {}
  void TestBody() override;

 private:
  const char* renderer_;
};

// The body of the child process alone: it exists only where the renderer is named, so a listing
// of this binary (ctest's) never shows a test that could only skip.
const bool kChildBodyRegistered = [] {
  const char* renderer = std::getenv(kRendererVar);
  if (!renderer) return false;
  ::testing::RegisterTest(
      "ScreenBlendOnOneRenderer", "PilesMatchTheFormula", nullptr, nullptr, __FILE__, __LINE__,
      [renderer]() -> ::testing::Test* { return new PilesOnOneRenderer(renderer); });
  return true;
}();

void PilesOnOneRenderer::TestBody() {
  const char* renderer = renderer_;
  TempDir dir;
  const std::string white = dir.file("white.png");
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    IMG_SavePNG(s, white.c_str());
    SDL_FreeSurface(s);
  }
  nv::app::Config cfg;
  cfg.headless = std::string(renderer) == "headless";
  if (!cfg.headless) cfg.renderer = renderer;
  cfg.exactWindowSize = true;
  cfg.dataDir = dir.path();
  cfg.stepMs = 1;
  std::string err;
  ASSERT_TRUE(nv::app::init(cfg, &err)) << err;
  nv::particles::load();
  auto stepper =
      nv::app::addFrameListener([](const nv::app::FrameEvent&) { nv::particles::update(); });
  nv::app::stepFrame();
  for (const Pile& p : kPiles) {
    SCOPED_TRACE(std::string(renderer) + ": " + p.name);
    nv::particles::cleanUp();
    nv::display::setBackground(kUnder[0], kUnder[1], kUnder[2]);
    nv::particles::TypeDef d;
    d.lifeMs = 1e7;
    d.images = {white};
    d.imageWidth = d.imageHeight = 40;
    d.color = p.tint;
    d.alphaStart = p.alpha;
    d.scaleStart = p.scale;
    d.blend = nv::BlendMode::Screen;
    nv::particles::defineType("pile", d);
    // One emitter a particle, all on one spot, one after another: drawn in one batch where the
    // renderer batches.
    std::vector<nv::Ref<nv::particles::Emitter>> emitters;
    std::vector<nv::Ref<nv::Rect>> rects;
    for (int i = 0; i < p.count && p.rects; ++i) {
      auto rect = nv::display::newRect(nullptr, 640, 400, 40 * p.scale, 40 * p.scale);
      rect->fill = p.tint;
      rect->alpha = p.alpha;
      rect->rotation = p.rotation;
      rect->blendMode = nv::BlendMode::Screen;
      rects.push_back(rect);
    }
    for (int i = 0; i < p.count && !p.rects; ++i) {
      auto em = nv::particles::newEmitter(
          {.name = "pile" + std::to_string(i), .x = 640, .y = 400, .direction = p.rotation});
      ASSERT_TRUE(em);
      em->attach("pile", 1000, 1, 0);
      em->start();
      emitters.push_back(em);
    }
    nv::app::advance(1);
    ASSERT_EQ(nv::particles::liveParticles(), p.rects ? 0 : size_t(p.count));
    const std::string png = dir.file("pile.png");
    ASSERT_TRUE(nv::app::renderPng(png));
    const Uint32 got = pixelAt(png, 640, 400);
    const double tint[3] = {p.tint.r, p.tint.g, p.tint.b};
    for (int ch = 0; ch < 3; ++ch) {
      const double k = tint[ch] * p.alpha;
      const double want = 255 * (1 - (1 - kUnder[ch]) * std::pow(1 - k, p.count));
      // Each layer rounds to whole bytes (the software renderer's two passes truncate, about one
      // a layer); a pile drawn wrong is off by tens.
      EXPECT_NEAR(int((got >> (16 - 8 * ch)) & 255), want, 2 + p.count) << "channel " << ch;
    }
    for (auto& em : emitters) nv::remove(em);
    for (auto& rect : rects) nv::remove(rect);
  }
  nv::particles::cleanUp();
  nv::app::removeFrameListener(stepper);
  nv::app::shutdown();
}

ChildRun runFor(const char* renderer) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd =
      std::string(kRendererVar) + "=" + renderer +
      " SDL_VIDEODRIVER=" + (std::string(renderer) == "headless" ? "dummy" : "x11") +
      " SDL_AUDIODRIVER=dummy '" + self + "' --gtest_filter=ScreenBlendOnOneRenderer.*";
  return runShell(cmd);
}

}  // namespace

TEST(ScreenBlend, PilesMatchTheFormula) {
  ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
  struct Renderer {
    const char* name;
    bool required;  // OpenGL ES 2 only where the display has it
  };
  for (const Renderer& r : {Renderer{"headless", true}, Renderer{"software", true},
                            Renderer{"opengl", true}, Renderer{"opengles2", false}}) {
    const ChildRun run = runFor(r.name);
    if (run.rc != 0 && !r.required && run.output.find("cannot make the") != std::string::npos) {
      std::printf("  %s: cannot be made on this display, not checked\n", r.name);
      continue;
    }
    if (run.rc != 0) {
      ADD_FAILURE() << r.name << ":\n" << run.output;
      continue;
    }
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos)
        << r.name << ": the piles were not drawn:\n"
        << run.output;
  }
}

// Drawing: particles show in their parent's coordinates, clamped colours, one draw call per
// texture and blend.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/display/display.h"
#include "engine/display/display_host.h"
// Internal: one case draws an emitter into a DrawList of its own, as if the renderer turned
// triangles itself.
#include "engine/display/draw_list.h"
#include "engine/display/soft_add_layer.h"
#include "fixture.h"
#include "support/temp_dir.h"

namespace {
using ptest::Particles;

// A white square image outside the data folder (absolute paths load as they are).
std::string whiteImage(int size = 8) {
  auto p = scratchFile("nv_particles_white" + std::to_string(size) + ".png");
  if (!std::filesystem::exists(p)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffff);
    IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
  }
  return p.string();
}

struct Pixel {
  int r, g, b;
};
Pixel pixelAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

nv::particles::TypeDef square(const nv::Color& c) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.images = {whiteImage()};
  d.imageWidth = d.imageHeight = 40;
  d.color = c;
  return d;
}

TEST_F(Particles, ParticleDrawsInItsParentsCoordinatesWithColoursClampedToOne) {
  nv::display::setBackground(0, 0, 0);
  auto group = nv::display::newGroup();
  group->x = 100;
  auto em = emitterWith("sq", square({2.0, 0.5, 30.0, 1}), 1000, 1, 0,
                        {.x = 300, .y = 200, .parent = group.get()});
  em->xScale = em->yScale = 5;  // the emitter's own transform does not apply to particles
  em->start();
  run(1);
  std::string png = scratchFile("nv_particles_draw.png").string();
  ASSERT_TRUE(nv::app::renderPng(png));
  Pixel in = pixelAt(png, 400, 200);
  EXPECT_EQ(in.r, 255);
  EXPECT_NEAR(in.g, 128, 1);
  EXPECT_EQ(in.b, 255);
  Pixel out = pixelAt(png, 430, 200);
  EXPECT_EQ(out.r + out.g + out.b, 0) << "drawn 40 units wide around (400, 200)";
  nv::remove(group);
}

TEST_F(Particles, ManyParticlesDrawInOneCallPerTextureAndBlend) {
  auto a = emitterWith("add", square({1, 1, 1, 1}), 100000, 10, 0, {.x = 640, .y = 400});
  nv::particles::editType("add")->blend = nv::BlendMode::Add;
  a->start();
  run(10);
  ASSERT_EQ(a->liveParticles(), 1000u);
  nv::display::DrawStats stats = nv::display::draw(1280, 800);
  EXPECT_LE(stats.drawCalls, 2) << "one batch for the particles (plus the background)";
}

// A white bar four times as wide as it is high, outside the data folder.
std::string whiteBar() {
  auto p = scratchFile("nv_particles_bar32x8.png");
  if (!std::filesystem::exists(p)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffff);
    IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
  }
  return p.string();
}

// Turned particles: the software renderer blits turned copies of the texture, so the bar must
// come out turned clockwise (down-right at 45 degrees on screen) and at its place.
TEST_F(Particles, TurnedParticleDrawsTurnedClockwiseAtItsPlace) {
  nv::display::setBackground(0, 0, 0);
  nv::particles::TypeDef d = ptest::steadyType();
  d.images = {whiteBar()};
  d.imageWidth = 80;
  d.imageHeight = 20;
  auto em = emitterWith("bar", d, 1000, 1, 0, {.x = 640, .y = 400, .direction = 45});
  em->start();
  run(1);
  ASSERT_EQ(em->liveParticles(), 1u);
  std::string png = scratchFile("nv_particles_turned.png").string();
  ASSERT_TRUE(nv::app::renderPng(png));
  for (int k : {-25, 0, 25})
    EXPECT_EQ(pixelAt(png, 640 + k, 400 + k).r, 255) << "along the bar, " << k;
  for (int k : {-25, 25}) EXPECT_EQ(pixelAt(png, 640 + k, 400 - k).r, 0) << "across the bar, " << k;
  EXPECT_EQ(pixelAt(png, 680, 400).r, 0) << "not drawn unturned";
}

// Two texels, black and white, drawn 200 x 100: sampled linearly, as a GPU samples, the middle
// half is a ramp from black to white (texel centres a quarter of the way in), turned as the
// particle is; drawn by nearest texel it would jump from black to white in the middle.
TEST_F(Particles, MagnifiedParticleIsSampledLinearlyAtAnyTurn) {
  const auto png = scratchFile("nv_particles_ramp2x1.png");
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<Uint32*>(s->pixels)[0] = 0xff000000u;
    static_cast<Uint32*>(s->pixels)[1] = 0xffffffffu;
    IMG_SavePNG(s, png.c_str());
    SDL_FreeSurface(s);
  }
  for (double direction : {0.0, 90.0, 30.0, 203.0}) {
    SCOPED_TRACE("turned " + std::to_string(direction));
    nv::particles::cleanUp();
    nv::display::setBackground(0, 0, 1);
    nv::particles::TypeDef d = ptest::steadyType();
    d.images = {png.string()};
    d.imageWidth = 200;
    d.imageHeight = 100;
    auto em = emitterWith("ramp", d, 1000, 1, 0, {.x = 640, .y = 400, .direction = direction});
    em->start();
    run(1);
    ASSERT_EQ(em->liveParticles(), 1u);
    const std::string out = scratchFile("nv_particles_ramp.png").string();
    ASSERT_TRUE(nv::app::renderPng(out));
    const double c = std::cos(direction * M_PI / 180), s = std::sin(direction * M_PI / 180);
    // Along the picture's length from its middle: black, the ramp, white.
    const struct {
      double along;
      int grey;
    } points[] = {{-75, 0}, {-25, 64}, {0, 128}, {25, 191}, {75, 255}};
    for (const auto& p : points) {
      const int x = int(std::floor(640 + p.along * c)), y = int(std::floor(400 + p.along * s));
      const Pixel got = pixelAt(out, x, y);
      EXPECT_NEAR(got.r, p.grey, 5) << p.along << " along, at " << x << ", " << y;
      EXPECT_EQ(got.r, got.b) << "opaque grey, nothing of the background";
    }
    nv::remove(em);
  }
  nv::particles::cleanUp();
}

// Renderers that fill turned triangles themselves get every particle, turned or not, in one
// batch per texture and blend.
TEST_F(Particles, TurnedParticlesBatchWhenTheRendererTurnsTriangles) {
  nv::particles::TypeDef d = square({1, 1, 1, 1});
  d.rotationSpread = 359;
  auto em = emitterWith("spun", d, 100000, 10, 0, {.x = 640, .y = 400});
  em->start();
  run(10);
  ASSERT_EQ(em->liveParticles(), 1000u);
  nv::DrawList list;
  list.renderer = nv::display::currentRenderer();
  list.softwareRenderer = false;
  em->drawSelf(list, nv::Affine{}, 1.0);
  list.flush();
  EXPECT_EQ(list.drawCalls, 1);
}

}  // namespace

namespace {
// The background picture swings about the centre far beyond the screen edges; the software
// renderer must draw such large turned images (from large textures) without failing.
TEST(SoftwareDrawing, LargeTurnedImageCrossingTheEdgesDraws) {
  ptest::ensureApp();
  auto group = nv::display::newGroup();
  group->x = 640;
  group->y = 400;
  auto img = nv::display::newImage(group.get(), whiteImage(1280), 1280, 1280);
  for (double rot : {0.0, 1.0, 30.0, -150.0}) {
    group->rotation = rot;
    img->xScale = img->yScale = 1.25;
    std::string png = scratchFile("nv_turned.png").string();
    EXPECT_TRUE(nv::app::renderPng(png));
    EXPECT_EQ(pixelAt(png, 640, 400).r, 255);
    EXPECT_EQ(pixelAt(png, 2, 2).r, 255) << "the corners are covered too";
  }
  nv::remove(group);
}
}  // namespace

// The screen blend gives d + k (1 - d) per channel, with k the source colour times its tint and
// alpha: never darker than what is under it, white at full strength, faded by alpha. Unturned
// particles, turned ones (blitted from turned copies) and an untextured rectangle.
TEST_F(Particles, ScreenBlendLightensByTintAndAlpha) {
  struct Case {
    const char* name;
    nv::Color tint;
    double alpha;
    double direction;
  };
  const Case cases[] = {
      {"white, full", {1, 1, 1, 1}, 1, 0},
      {"white, half", {1, 1, 1, 1}, 0.5, 0},
      {"orange, half", {1, 0.39, 0, 1}, 0.5, 0},
      {"orange, a fifth, turned", {1, 0.39, 0, 1}, 0.2, 45},
      {"white, half, turned", {1, 1, 1, 1}, 0.5, 30},
  };
  const double under[3] = {0.5, 0.25, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nv::particles::cleanUp();
    nv::display::setBackground(under[0], under[1], under[2]);
    nv::particles::TypeDef d = square(c.tint);
    d.alphaStart = c.alpha;
    d.blend = nv::BlendMode::Screen;
    auto em = emitterWith("screen", d, 1000, 1, 0, {.x = 640, .y = 400, .direction = c.direction});
    em->start();
    run(1);
    ASSERT_EQ(em->liveParticles(), 1u);
    std::string png = scratchFile("nv_particles_screen.png").string();
    ASSERT_TRUE(nv::app::renderPng(png));
    const Pixel p = pixelAt(png, 640, 400);
    const double tint[3] = {c.tint.r, c.tint.g, c.tint.b};
    const int got[3] = {p.r, p.g, p.b};
    for (int ch = 0; ch < 3; ++ch) {
      const double k = tint[ch] * c.alpha;
      EXPECT_NEAR(got[ch], 255 * (under[ch] + k * (1 - under[ch])), 3) << "channel " << ch;
    }
    nv::remove(em);
  }
  nv::particles::cleanUp();
  // Untextured: a rectangle.
  nv::display::setBackground(under[0], under[1], under[2]);
  auto rect = nv::display::newRect(nullptr, 640, 400, 100, 100);
  rect->fill = {1, 0.39, 0, 1};
  rect->alpha = 0.5;
  rect->blendMode = nv::BlendMode::Screen;
  std::string png = scratchFile("nv_particles_screen_rect.png").string();
  ASSERT_TRUE(nv::app::renderPng(png));
  const Pixel p = pixelAt(png, 640, 400);
  EXPECT_NEAR(p.r, 255 * 0.75, 3);
  EXPECT_NEAR(p.g, 255 * (0.25 + 0.195 * 0.75), 3);
  EXPECT_NEAR(p.b, 255 * 0.5 * 0, 3);
  nv::remove(rect);
}

// An emitter drawn through a layer of half the resolution gives the picture drawn at full
// resolution, where the layer is allowed (only additive types), placed the same; with another
// blend among its types it draws as usual.
TEST_F(Particles, HalfResolutionLayerAddsTheSamePicture) {
  struct Case {
    const char* name;
    nv::BlendMode blend;
  };
  const Case cases[] = {{"additive", nv::BlendMode::Add}, {"normal", nv::BlendMode::Normal}};
  auto draw = [&](const Case& c, double resolution, const std::string& png) {
    nv::particles::cleanUp();
    nv::display::setBackground(0.2, 0.1, 0.3);
    nv::particles::TypeDef d = square({0.6, 0.3, 0.2, 1});
    d.alphaStart = 0.5;
    d.blend = c.blend;
    d.imageWidth = d.imageHeight = 200;
    auto group = nv::display::newGroup();
    group->x = 100;
    group->rotation = 30;  // the layer follows its parent's transform as the particles do
    auto em =
        emitterWith("layered", d, 1000, 2, 0,
                    {.x = 500, .y = 300, .parent = group.get(), .layerResolution = resolution});
    em->start();
    run(1);
    ASSERT_TRUE(nv::app::renderPng(png));
    nv::remove(group);
  };
  const auto dir = scratchFile("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string full = (dir / "nv_layer_full.png").string(),
                      half = (dir / "nv_layer_half.png").string();
    draw(c, 1, full);
    draw(c, 0.5, half);
    // (500, 300) in a group at x 100 turned by 30 degrees lands at about (383, 510).
    for (auto [x, y] :
         {std::pair{383, 510}, std::pair{400, 520}, std::pair{300, 500}, std::pair{1000, 100}}) {
      const Pixel a = pixelAt(full, x, y), b = pixelAt(half, x, y);
      EXPECT_NEAR(a.r, b.r, 4) << x << "," << y;
      EXPECT_NEAR(a.g, b.g, 4) << x << "," << y;
      EXPECT_NEAR(a.b, b.b, 4) << x << "," << y;
    }
    EXPECT_GT(pixelAt(full, 383, 510).r, 0.2 * 255 + 30)
        << "the particles are where the points look";
  }
  nv::particles::cleanUp();
}

namespace {
// A soft dot, its alpha falling from the middle: red on the left, white on the right, so that
// turns show.
std::string softDotImage() {
  auto p = std::filesystem::temp_directory_path() /
           ("nv_particles_dot_" + std::to_string(getpid()) + ".png");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const double d = std::hypot(x - 23.5, y - 23.5) / 24;
      const Uint32 a = Uint32(std::clamp(1 - d, 0.0, 1.0) * 255);
      const Uint32 rgb = x < 20 ? 0xff4020u : 0xffffffu;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | rgb;
    }
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
  return p.string();
}
}  // namespace

// The software renderer sums an additive layer by hand into its output; SDL's own way (a target
// texture filled by its triangle filler, scaled up by its linear copy) gives the same picture:
// turned, scaled, tinted and overlapping particles, some summing past full.
TEST_F(Particles, HandSummedLayerMatchesTheRenderersOwn) {
  struct Case {
    const char* name;
    double alpha, scale, rotation;
    nv::Color color;
  };
  const Case cases[] = {{"faint, unturned", 0.3, 2, 0, {0.5, 0.4, 0.9, 1}},
                        {"bright, turned", 1, 3.5, 35, {1, 0.8, 0.3, 1}},
                        {"large, turned back", 0.7, 9, -20, {0.2, 0.9, 0.6, 1}}};
  const std::string dot = softDotImage();
  const auto dir = std::filesystem::temp_directory_path();
  const std::string hand = (dir / ("nv_layer_hand_" + std::to_string(getpid()) + ".png")).string(),
                    own = (dir / ("nv_layer_own_" + std::to_string(getpid()) + ".png")).string();
  SDL_Surface* target = nv::display::softwareTarget();
  ASSERT_NE(target, nullptr) << "the headless app tells the display its surface";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nv::particles::cleanUp();
    nv::display::setBackground(0.1, 0.05, 0.2);
    nv::particles::TypeDef d = ptest::steadyType();
    d.images = {dot};
    d.imageWidth = d.imageHeight = 48;
    d.color = c.color;
    d.alphaStart = c.alpha;
    d.scaleStart = c.scale;
    d.directionSpread = 360;
    d.speed = 150;
    d.spin = 40;
    d.blend = nv::BlendMode::Add;
    auto group = nv::display::newGroup();
    group->x = 100;
    group->rotation = c.rotation;
    auto em = emitterWith("summed", d, 40, 1000, 0,
                          {.x = 560, .y = 300, .parent = group.get(), .layerResolution = 0.5});
    em->start();
    run(1200);
    ASSERT_GT(em->liveParticles(), 20u);
    ASSERT_TRUE(nv::app::renderPng(hand));
    nv::display::setSoftwareTarget(nullptr);  // the renderer's own way
    const bool drew = nv::app::renderPng(own);
    nv::display::setSoftwareTarget(target);
    ASSERT_TRUE(drew);
    auto argb = [](const std::string& png) {
      SDL_Surface* raw = IMG_Load(png.c_str());
      SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      if (raw) SDL_FreeSurface(raw);
      return s;
    };
    SDL_Surface* a = argb(hand);
    SDL_Surface* b = argb(own);

    ASSERT_TRUE(a && b);
    // Summed the same, up to rounding and where the two sample the texture (by nearest texel,
    // which on a sprite scaled far up steps the soft edge in rings a little apart); scaled up,
    // the renderer's copy keeps the layer's pixels blocky where ours mixes them, so a pixel counts
    // as far off only when no pixel of the other picture within one of it comes within 12.
    auto at = [](SDL_Surface* s, int x, int y) {
      x = std::clamp(x, 0, s->w - 1);
      y = std::clamp(y, 0, s->h - 1);
      return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    };
    auto distance = [](Uint32 p, Uint32 q) {
      int worst = 0;
      for (int sh = 0; sh < 24; sh += 8)
        worst = std::max(worst, std::abs(int((p >> sh) & 255) - int((q >> sh) & 255)));
      return worst;
    };
    long lit = 0, far = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const Uint32 p = at(a, x, y), q = at(b, x, y);
        if ((q & 0xffffff) != 0x1a0d33u) ++lit;
        sum += distance(p, q);
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            best = std::min(best, distance(p, at(b, x + dx, y + dy)));
        if (best > 12) ++far;
      }
    const double n = double(a->w) * a->h;
    std::printf("  %-20s lit %.1f %%, mean difference %.2f, %.3f %% over 12\n", c.name,
                100 * lit / n, sum / n, 100 * far / n);
    EXPECT_GT(lit, long(0.05 * n)) << "the particles show";
    EXPECT_LT(sum / n, 2.0);
    EXPECT_LT(far, long(0.02 * n));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    nv::remove(group);
  }
  nv::particles::cleanUp();
  std::filesystem::remove(hand);
  std::filesystem::remove(own);
  std::filesystem::remove(dot);
}

// Frame cost with 2000 images moving by transitions: headless logic only, and drawn with the
// software renderer at 1280 x 800.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/display_host.h"

namespace {
void openOnce() {
  // Benchmark functions are entered several times in one process, and the app must be opened only
  // once.
  static bool open = false;
  if (open) return;
  open = true;
  auto dir = std::filesystem::temp_directory_path() / "nv_frame_bench";
  std::filesystem::create_directories(dir / "Images");
  // The picture is written before init and under the folder given as dataDir, because populate
  // loads it from there by its relative path.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xff40c0ff);
  IMG_SavePNG(s, (dir / "Images" / "dot.png").c_str());
  SDL_FreeSurface(s);
  nv::app::Config cfg;
  cfg.headless = true;
  cfg.dataDir = dir.string();
  std::string err;
  nv::app::init(cfg, &err);
}

void populate(int n, bool rotate) {
  for (int i = 0; i < n; ++i) {
    auto img = nv::display::newImage(nullptr, "Images/dot.png");
    img->x = nv::rng().real() * 1280;
    img->y = nv::rng().real() * 800;
    // At 1e9 ms, over eleven days, no transition finishes while timing runs, so the load stays at
    // n live transitions throughout.
    nv::anim::TransitionDef move{
        .time = 1e9, .x = nv::rng().real() * 1280, .y = nv::rng().real() * 800};
    if (rotate) move.rotation = 720;
    nv::anim::to(img, move);
  }
}

void clear() {
  // Transitions go first, as they refer to the objects; then the stage is emptied from the back so
  // the next run starts with none.
  nv::anim::reset();
  auto* st = nv::display::stage();
  while (st->numChildren()) nv::remove(st->children().back());
}

void BM_FrameHeadless(benchmark::State& state) {
  openOnce();
  populate(2000, true);
  for (auto _ : state) nv::app::stepFrame();
  clear();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

void BM_FrameSoftwareRendered(benchmark::State& state) {
  openOnce();
  // Arg(0) moves x and y only; Arg(1) also turns the images.
  populate(2000, state.range(0) != 0);
  for (auto _ : state) {
    nv::app::stepFrame();
    nv::display::draw(1280, 800);
  }
  clear();
}
BENCHMARK(BM_FrameSoftwareRendered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

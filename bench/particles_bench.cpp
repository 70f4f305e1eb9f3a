// Particle facility speed: 5000 live particles stepped, and drawn by the software renderer of
// the headless app (the slowest renderer the game meets). Run by hand:
//   build/bench/bench_particles_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/display_host.h"
#include "engine/particles/particles.h"
#include "game/core/engine_start.h"
#include "game/effects/vortex.h"

namespace {

constexpr size_t kParticles = 5000;

void ensureApp() {
  static const bool ready = [] {
    nv::app::Config c;
    c.headless = true;
    const char* dir = std::getenv("NV_DATA_DIR");
    c.dataDir = dir ? dir : "data";
    std::string err;
    return nv::app::init(c, &err);
  }();
  if (!ready) std::abort();
}

// 5000 glowing dots (25 to 75 units across at size 0.2) spread over the screen, drifting and
// spinning, never dying: a steady load.
nv::Ref<nv::particles::Emitter> fillScreen(nv::BlendMode blend, double size = 0.2) {
  nv::particles::cleanUp();
  nv::seedRandom(3);
  nv::particles::defineType("load", {.images = {"Images/fireball_medium.png", "Images/flare.png"},
                                     .imageWidth = 128,
                                     .imageHeight = 128,
                                     .emissionRadius = 380,
                                     .directionSpread = 360,
                                     .speed = 5,
                                     .speedVariation = 20,
                                     .rotationSpread = 360,
                                     .spin = 30,
                                     .alphaStart = 0.6,
                                     .scaleStart = size,
                                     .scaleVariation = size,
                                     .blend = blend,
                                     .lifeMs = 1e12});
  auto em =
      nv::particles::newEmitter({.name = "load", .x = 640, .y = 400, .maxParticles = kParticles});
  em->attach("load", 1e6, kParticles / 1000.0, 0);  // 5000 in 5 ms
  em->start();
  nv::app::stepFrame();
  nv::particles::update();
  if (nv::particles::liveParticles() != kParticles) std::abort();
  return em;
}

void BM_Update5000(benchmark::State& state) {
  ensureApp();
  fillScreen(nv::BlendMode::Add);
  for (auto _ : state) {
    nv::app::stepFrame();
    nv::particles::update();
  }
  state.counters["particles"] = double(nv::particles::liveParticles());
}
BENCHMARK(BM_Update5000)->Unit(benchmark::kMicrosecond);

void BM_Draw5000(benchmark::State& state) {
  ensureApp();
  fillScreen(static_cast<nv::BlendMode>(state.range(0)));
  nv::display::DrawStats stats;
  for (auto _ : state) stats = nv::display::draw(1280, 800);
  state.counters["particles"] = double(nv::particles::liveParticles());
  state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(BM_Draw5000)
    ->Arg(static_cast<int>(nv::BlendMode::Normal))
    ->Arg(static_cast<int>(nv::BlendMode::Add))
    ->Unit(benchmark::kMillisecond);

// Small sparks (about 8 units across): what a particle costs apart from its pixels.
void BM_DrawSmall5000(benchmark::State& state) {
  ensureApp();
  fillScreen(nv::BlendMode::Add, 0.03);
  for (auto _ : state) nv::display::draw(1280, 800);
  state.counters["particles"] = double(nv::particles::liveParticles());
}
BENCHMARK(BM_DrawSmall5000)->Unit(benchmark::kMillisecond);

void BM_Frame5000(benchmark::State& state) {
  ensureApp();
  fillScreen(nv::BlendMode::Add);
  for (auto _ : state) {
    nv::app::stepFrame();
    nv::particles::update();
    nv::display::draw(1280, 800);
  }
  state.counters["particles"] = double(nv::particles::liveParticles());
}
BENCHMARK(BM_Frame5000)->Unit(benchmark::kMillisecond);

// The menu background in its steady state: the turned picture and about ten screen-sized
// additive stars and clouds.
void BM_VortexFrame(benchmark::State& state) {
  ensureApp();
  nv::particles::cleanUp();
  game::startEngine();
  game::vortex::create();
  nv::app::advance(20000);
  for (auto _ : state) {
    nv::app::stepFrame();
    nv::display::draw(1280, 800);
  }
  state.counters["particles"] = double(nv::particles::liveParticles());
  game::vortex::instantCleanUp();
}
BENCHMARK(BM_VortexFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

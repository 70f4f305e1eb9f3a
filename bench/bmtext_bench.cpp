// Bitmap texts under load: 200 texts of 20 characters rewritten (setText) every frame, and the
// same texts drawn by the software renderer. Run by hand:
//   NV_DATA_DIR=build/data build/bench/bench_bmtext_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "engine/display/display_host.h"
#include "game/texts/game_fonts.h"
#include "game/texts/number_format.h"

namespace {

constexpr int kTexts = 200;

// Opens the headless app once and makes the 200 texts in FONT1.
std::vector<game::TextRef>& texts() {
  // The lambda runs on the first call only, so the benchmarks below share one app and one set of
  // texts, and whatever one leaves on a text is still there for the next. A failed start or a
  // missing font ends the process before anything is timed.
  static std::vector<game::TextRef> all = [] {
    nv::app::Config cfg;
    cfg.headless = true;
    const char* data = std::getenv("NV_DATA_DIR");
    cfg.dataDir = data ? data : "build/data";
    std::string err;
    if (!nv::app::init(cfg, &err)) {
      std::fprintf(stderr, "bench: %s\n", err.c_str());
      std::exit(1);
    }
    game::registerGameFont("FONT1", 30, {{":", 10}, {",", 20}, {".", 20}});
    if (!nv::bmtext::hasFont("FONT1")) {
      std::fprintf(stderr, "bench: no FONT1 in %s/fonts\n", cfg.dataDir.c_str());
      std::exit(1);
    }
    std::vector<game::TextRef> v;
    for (int i = 0; i < kTexts; ++i) {
      // Five columns by 40 rows: i / 5 is a whole-number division, so text 199 sits at x = 80 + 4
      // * 260 = 1120, y = 20 + 39 * 19.5 = 780.5, with its position still inside the 1280 x 800
      // drawing.
      auto t = nv::bmtext::newText({.font = "FONT1",
                                    .text = "CREDITS: 0000000000",
                                    .x = 80.0 + (i % 5) * 260,
                                    .y = 20.0 + (i / 5) * 19.5,
                                    .spacing = -5});
      t->xScale = t->yScale = 0.3;
      v.push_back(t);
    }
    return v;
  }();
  return all;
}

// A 20-character label that changes every frame, as the credits label does.
std::string label(long frame, int i) {
  std::string s = "CR: " + game::formatNumber(7000.5 + frame * 13 + i);
  // Pads or cuts to exactly 20 characters, so the glyph count stays the same however long the
  // formatted number grows.
  s.resize(20, '!');
  return s;
}

void BM_SetText200(benchmark::State& state) {
  auto& v = texts();
  long frame = 0;
  for (auto _ : state) {
    ++frame;
    // Building the label is inside the timed loop, so its cost is part of the figure.
    for (int i = 0; i < kTexts; ++i) v[i]->setText(label(frame, i));
  }
  state.counters["glyphs/frame"] = kTexts * 20.0;
}

void BM_SetTextAndDraw200(benchmark::State& state) {
  auto& v = texts();
  long frame = 0;
  int calls = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kTexts; ++i) v[i]->setText(label(frame, i));
    // Keeps the count of the last frame drawn, not a sum over the run.
    calls = nv::display::draw(1280, 800).drawCalls;
  }
  state.counters["drawCalls"] = calls;
}

// Leaves the wording alone and times the app step together with the draw.
void BM_DrawWobbling200(benchmark::State& state) {
  auto& v = texts();
  for (auto& t : v)
    t->animate({.perCharacter = true,
                .frequency = 300,
                .rotationRange = 15,
                .xScaleRange = 0.15,
                .yScaleRange = 0.15,
                .xRange = 8,
                .yRange = 10});
  for (auto _ : state) {
    nv::app::stepFrame();
    nv::display::draw(1280, 800);
  }
  // The texts outlive this benchmark, so the wobble must not stay on them.
  for (auto& t : v) t->stopAnimation();
}

}  // namespace

BENCHMARK(BM_SetText200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetTextAndDraw200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWobbling200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

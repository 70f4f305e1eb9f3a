// effects_shot <out-dir>: writes vortex.png (the menu background 6 s after it is made) and
// burst.png (an explosion, rock break-up, hit smoke and sparks a moment after launch).
#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/particles/particles.h"
#include "game/core/engine_start.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_rock.h"
#include "game/effects/hit_smoke.h"
#include "game/effects/sparks.h"
#include "game/effects/vortex.h"
#include "tools/tool_support/headless_app.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: effects_shot <out-dir>\n");
    return 2;
  }
  std::string out = argv[1];
  if (!tool::openHeadlessApp("effects_shot", tool::gameDataDir())) return 1;
  game::startEngine();
  game::vortex::create();
  nv::app::advance(6000);
  bool ok = nv::app::renderPng(out + "/vortex.png");
  game::vortex::instantCleanUp();

  // The mission's effects, stepped the way the play scene does.
  game::hitSmoke::create();
  game::explosion::create();
  game::explosionRock::create();
  game::sparks::create();
  nv::app::addFrameListener([](const nv::app::FrameEvent&) { nv::particles::update(); });
  auto big = nv::display::newRect(nullptr, 420, 400, 300, 200);
  auto rock = nv::display::newRect(nullptr, 900, 250, 128, 128);
  big->isVisible = rock->isVisible = false;
  game::explosion::Launch(big);
  game::explosionRock::Launch(rock);
  game::hitSmoke::Launch(nv::display::newRect(nullptr, 950, 600, 4, 4));
  game::sparks::Launch(1100, 450);
  nv::app::advance(350);
  ok = nv::app::renderPng(out + "/burst.png") && ok;
  std::printf("effects_shot: %s/vortex.png, %s/burst.png\n", out.c_str(), out.c_str());
  nv::app::shutdown();
  return ok ? 0 : 1;
}

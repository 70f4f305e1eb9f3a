// screens_shot <out-dir>: starts the game headless with a fresh record, walks menu -> about ->
// menu -> mission select -> upgrades (main panel, a detail panel, a purchase, credits short,
// another panel) -> mission select -> shop (with its first-visit alert) and then the rating
// request, tapping the controls as a player would, and writes one PNG a screen. With
// --renderer NAME first, the screens are drawn in a window by that renderer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/app/runner.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/wiring/startup.h"
#include "tools/tool_support/headless_app.h"

namespace {

std::string outDir;
bool allOk = true;

// The centre of the named control on the screen; false (with a line) when there is none.
bool centreOf(const std::string& name, double& x, double& y) {
  nv::Object* o = tool::findNamed(name);
  if (!o) {
    std::fprintf(stderr, "screens_shot: no control named \"%s\" in scene \"%s\"\n", name.c_str(),
                 nv::scene::current().c_str());
    allOk = false;
    return false;
  }
  double x0, y0, x1, y1;
  o->contentBounds(x0, y0, x1, y1);
  x = (x0 + x1) / 2;
  y = (y0 + y1) / 2;
  return true;
}

void tap(const std::string& name) {
  double x, y;
  if (centreOf(name, x, y)) nv::input::injectTap(x, y);
  nv::app::stepFrame();
}

// A finger down and up: the menu's play button acts on its release.
void press(const std::string& name) {
  double x, y;
  if (!centreOf(name, x, y)) return;
  nv::input::injectTouch(nv::Phase::Began, x, y);
  nv::app::stepFrame();
  nv::input::injectTouch(nv::Phase::Ended, x, y);
  nv::app::stepFrame();
}

void shot(const std::string& file) {
  const std::string path = outDir + "/" + file;
  if (nv::app::renderPng(path))
    std::printf("screens_shot: %s (%s)\n", path.c_str(), nv::scene::current().c_str());
  else
    allOk = false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string renderer;
  if (argc > 3 && std::string(argv[1]) == "--renderer") {
    renderer = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: screens_shot [--renderer NAME] <out-dir>\n");
    return 2;
  }
  outDir = argv[1];
  std::filesystem::create_directories(outDir);
  const tool::ScratchFolder records("nv_screens_shot");
  if (records.path().empty()) {
    std::fprintf(stderr, "screens_shot: cannot make a record folder\n");
    return 1;
  }
  if (!tool::openHeadlessApp("screens_shot", tool::gameDataDir(), renderer)) return 1;
  nv::app::RunOptions options;
  options.recordDir = records.path();
  tool::startGame(options);
  game::g().playerData.credits = 12000;  // enough for some upgrades, not for all

  nv::app::advance(3000);
  shot("menu.png");
  tap("about");
  nv::app::advance(3300);
  shot("about.png");
  tap("back");
  nv::app::advance(3000);
  press("play");
  nv::app::advance(3600);
  shot("mission_select.png");
  tap("upgrade");
  nv::app::advance(2200);
  shot("upgrades.png");
  tap("wpnUp");
  nv::app::advance(1200);
  shot("upgrade_detail.png");
  tap("wpnUpgrade");
  nv::app::advance(450);
  shot("upgrade_pop.png");
  nv::app::advance(1000);
  shot("upgrade_short.png");  // nothing affordable now: dimmed icons, the arrow at the dollar
  tap("droUp");
  nv::app::advance(1300);
  shot("upgrade_droid.png");
  tap("back");
  nv::app::advance(2500);
  tap("freeapps");
  nv::app::advance(1500);
  shot("shop_alert.png");
  while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  nv::app::advance(200);
  shot("shop.png");
  nv::scene::gotoScene("ratemenu");
  nv::app::advance(1500);
  shot("rate_request.png");

  nv::app::shutdown();
  return allOk ? 0 : 1;
}

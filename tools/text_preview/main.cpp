// text_preview DATA_DIR OUT.png [MS]: draws a page of the game's texts (title marquee, titles
// with their pulse, a wrapped text, head-up labels, floating scores in mid-wobble) and an open
// alert, MS ms of game time after they were made (default 700).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "engine/native/native.h"
#include "game/core/globals.h"
#include "game/texts/score_popup.h"
#include "game/texts/title_texts.h"
#include "tools/tool_support/headless_app.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: text_preview DATA_DIR OUT.png [MS]\n");
    return 2;
  }
  if (!tool::openHeadlessApp("text_preview", argv[1])) return 1;
  nv::bmtext::installOverlayText();
  nv::display::setBackground(0.03, 0.05, 0.12);
  auto& gl = game::g();
  gl.playerData.credits = 7070.7;
  game::updateCost();

  auto& tt = game::titleTexts();
  tt.create();
  tt.Launch("title");
  auto panel = nv::display::newGroup();
  panel->x = 560;
  panel->y = 330;
  auto back = nv::display::newRect(panel.get(), 150, 0, 900, 520);
  back->fill = {0.1, 0.16, 0.3, 0.8};
  for (const char* key : {"about", "abouttext", "plcredits"}) {
    tt.Launch(key);
    panel->insert(*tt.field(key));
  }
  tt.Launch("wpnLvlLab", 3);
  tt.wpnLvlLab->x = 300;
  tt.wpnLvlLab->y = 700;
  tt.Launch("lvlcomplete");

  auto& sp = game::scorePopup();
  sp.create();
  sp.LaunchCredits();
  sp.LaunchHP();
  sp.LaunchLaser();
  for (auto* t : {&sp.credits, &sp.HP, &sp.laser}) (*t)->alpha = 1;
  sp.Launch(125, 250, 520, 60);
  sp.Launch("BONUS 2900 CREDITS!", 300, 640);
  nv::native::showAlert("LEVELS COMPLETED", "You have completed every mission. Well done, pilot!",
                        {"OK"});

  nv::app::advance(argc > 3 ? std::atof(argv[3]) : 700);
  if (!nv::app::renderPng(argv[2])) {
    std::fprintf(stderr, "text_preview: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %zu texts\n", argv[2], nv::bmtext::liveTexts());
  nv::app::shutdown();
  return 0;
}

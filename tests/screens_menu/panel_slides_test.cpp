// The panel scenes' two panels as they move, measured frame by frame: mission select slides
// them in over 1300 ms when entered, the about screen and the rating request over 1000 ms when
// made, and a leaving action slides them out over 600 ms.
#include <functional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "support/timed_change.h"

namespace {

// The panel group that holds the named control, or the title text of that key.
nv::Ref<nv::Group> panelOf(const std::string& control, const std::string& titleKey) {
  nv::Object* o =
      control.empty() ? game::screens::texts::field(titleKey).get() : ScreenControls::find(control);
  EXPECT_NE(o, nullptr) << control << titleKey;
  return o ? nv::Ref<nv::Group>(o->parent()) : nv::Ref<nv::Group>();
}

}  // namespace

class PanelSlides : public FrontEnd {};

TEST_F(PanelSlides, PanelScenesSlideTheirPanelsInAndOutInTheirTimes) {
  const game::Globals& gl = game::g();
  struct Case {
    const char* scene;
    bool leave;  // the back button's action instead of the slide-in
    const char* topControl;
    const char* topTitle;
    double ms;
  };
  const Case cases[] = {
      {"playmenu", false, "go", "", 1300},   {"about", false, "", "about", 1000},
      {"ratemenu", false, "", "read", 1000}, {"playmenu", true, "go", "", 600},
      {"about", true, "", "about", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.leave ? ", leaving" : ""));
    if (c.leave) {
      show(c.scene);
    } else {
      nv::scene::gotoScene(c.scene);
    }
    nv::Ref<nv::Group> top = panelOf(c.topControl, c.topTitle);
    nv::Ref<nv::Group> bottom = panelOf("back", "");
    ASSERT_TRUE(top && bottom);
    ASSERT_FALSE(top == bottom);
    if (c.leave) {
      double x = 0, y = 0;
      centreOf("back", x, y);
      nv::input::injectTap(x, y);
    }
    const auto ys = sampleOver(
        {[top] { return top ? top->y : -1e9; }, [bottom] { return bottom ? bottom->y : -1e9; }},
        c.leave ? 900 : c.ms + 300);
    if (c.leave) {
      expectTimedChange(ys[0], 240, -300, c.ms);
      expectTimedChange(ys[1], 800, gl.screenBottom + 500, c.ms);
    } else {
      expectTimedChange(ys[0], -250, 240, c.ms);
      expectTimedChange(ys[1], gl.screenBottom + 400, 800, c.ms);
    }
    run(1500);
  }
}

// The main menu: what comes in when it is made (over 1500 ms, the rate icon over 1000 once
// mission 4 is complete) and what goes when it is left (the about icon over 600 ms, the rate
// icon over 800, the menu group over 2000).
TEST_F(PanelSlides, TheMainMenuComesAndGoesInItsTimes) {
  game::g().playerData.missionCompleted[4] = true;
  struct Watched {
    const char* what;
    std::function<double()> read;
    double from, to, ms;
  };
  for (bool leaving : {false, true}) {
    SCOPED_TRACE(leaving ? "leaving" : "coming in");
    if (leaving) {
      show("menu", 2700);
    } else {
      nv::scene::gotoScene("menu");
    }
    nv::Ref<nv::Object> about(find("about")), rate(find("rate"));
    ASSERT_TRUE(about && rate);
    nv::Ref<nv::Group> group(find("nutka")->parent());
    ASSERT_TRUE(group && group->numChildren() > 0);
    const double out = 1.2 * group->children().front()->width;  // the lower panel's width
    const double left = game::g().screenLeft;
    auto alpha = [](nv::Ref<nv::Object> o) { return [o] { return o ? o->alpha : -1e9; }; };
    auto scale = [](nv::Ref<nv::Object> o) { return [o] { return o ? o->xScale : -1e9; }; };
    const std::vector<Watched> watched =
        leaving ? std::vector<Watched>{{"about icon alpha", alpha(about), 1, 0, 600},
                                       {"about icon scale", scale(about), 1.4, 0.1, 600},
                                       {"rate icon", alpha(rate), 1, 0, 800},

                                       {"menu group", [group] { return group ? group->x : -1e9; },
                                        out, -out, 2000}}
                : std::vector<Watched>{
                      {"about icon alpha", alpha(about), 0, 1, 1500},
                      {"about icon scale", scale(about), 0.1, 1.4, 1500},
                      {"rate icon", alpha(rate), 0, 1, 1000},
                      {"menu group", [group] { return group ? group->x : -1e9; }, left, out, 1500}};
    if (leaving) {
      double x = 0, y = 0;
      centreOf("about", x, y);
      nv::input::injectTap(x, y);
    }
    std::vector<std::function<double()>> reads;
    for (const Watched& w : watched) reads.push_back(w.read);
    const auto series = sampleOver(reads, 2050);
    for (size_t i = 0; i < watched.size(); ++i) {
      SCOPED_TRACE(watched[i].what);
      expectTimedChange(series[i], watched[i].from, watched[i].to, watched[i].ms);
    }
    run(1000);
  }
}

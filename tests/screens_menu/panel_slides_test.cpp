// The panel scenes' two panels as they move, measured frame by frame: mission select slides
// them in over 1300 ms when entered, the about screen and the rating request over 1000 ms when
// made, and a leaving action slides them out over 600 ms.
#include <functional>
#include <string>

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

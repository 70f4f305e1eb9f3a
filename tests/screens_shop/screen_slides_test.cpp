// The upgrade screen's panels and the shop's buttons as they move, measured frame by frame:
// where each slides to when the screen is shown, a detail panel is opened or the screen is
// left, and how long that takes.
#include <functional>
#include <string>

#include "screens_shop/shop_fixture.h"
#include "support/timed_change.h"

namespace {

// What a case watches: the x or the y of an object.
struct Watch {
  const char* name;
  bool parent;  // the group that holds it rather than the object
  bool vertical;
};

nv::Ref<nv::Object> watched(const Watch& w) {
  nv::Object* o = ScreenControls::find(w.name);
  EXPECT_NE(o, nullptr) << w.name;
  if (!o) return {};
  return w.parent ? nv::Ref<nv::Object>(o->parent()) : nv::Ref<nv::Object>(o);
}

}  // namespace

using ScreenSlides = ShopScreens;

TEST_F(ScreenSlides, UpgradePanelsAndShopButtonsSlideToTheirPlacesInTheirTimes) {
  const game::Globals& gl = game::g();
  game::g().playerData.achievement[game::kSlotShopBonus] = 1;
  const auto half = [](const char* name, bool vertical) {
    nv::Object* o = ScreenControls::find(name);
    if (!o) return 0.0;
    double x0, y0, x1, y1;
    o->contentBounds(x0, y0, x1, y1);
    return (vertical ? y1 - y0 : x1 - x0) / 2;
  };
  struct Case {
    const char* what;
    const char* scene;
    const char* tapped;  // nullptr: the scene's own slide-in when it is shown
    Watch watch;
    std::function<double()> from, to;
    double ms;
  };
  const Case cases[] = {
      {"upgrade screen's main panel in",
       "upgrademenu",
       nullptr,
       {"wpnUp", true, false},
       [&] { return gl.screenLeft - 500; },
       [&] { return gl.screenLeft + 200; },
       1000},
      {"a detail panel opens",
       "upgrademenu",
       "wpnUp",
       {"wpnUpgrade", true, false},
       [&] { return gl.screenRight + 400; },
       [&] { return gl.screenRight - 200; },
       600},
      {"the main panel leaves",
       "upgrademenu",
       "back",
       {"wpnUp", true, false},
       [&] { return gl.screenLeft + 200; },
       [&] { return gl.screenLeft - 500; },
       400},
      {"the left column in",
       "shop",
       nullptr,
       {"credits80k", false, false},
       [&] { return gl.screenLeft - half("credits80k", false); },
       [&] { return gl.screenLeft + half("credits80k", false); },
       500},
      {"the right column in",
       "shop",
       nullptr,
       {"bundle", false, false},
       [&] { return gl.screenRight + half("bundle", false); },
       [&] { return gl.screenRight - half("bundle", false); },
       500},
      {"the back button in",
       "shop",
       nullptr,
       {"back", false, true},
       [&] { return gl.screenBottom + half("back", true); },
       [&] { return gl.screenBottom - half("back", true); },
       500},
      {"the shop's buttons leave",
       "shop",
       "back",
       {"gems5", false, false},
       [&] { return gl.screenRight - half("gems5", false); },
       [&] { return gl.screenRight + half("gems5", false); },
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::screens::first_time = true;
    nv::scene::gotoScene(c.scene);
    if (c.tapped) run(1500);
    nv::Ref<nv::Object> obj = watched(c.watch);
    ASSERT_TRUE(obj);
    const double from = c.from(), to = c.to();  // read before anything leaves
    if (c.tapped) tap(c.tapped);
    const bool vertical = c.watch.vertical;
    const auto samples =
        sampleOver([obj, vertical] { return obj ? (vertical ? obj->y : obj->x) : -1e9; }, 1300);
    expectTimedChange(samples, from, to, c.ms);
    dismissAlerts();
    nv::scene::gotoScene("playmenu");
    run(50);
  }
}

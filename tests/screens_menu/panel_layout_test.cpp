// The title texts of the panel scenes lie on the visible part of their panel and clear of one
// another once the panels are in: what the font's size and the wrapping decide.
#include "screens_menu/menu_fixture.h"
#include "support/text_layout.h"

namespace {

struct PanelScene {
  const char* scene;
  size_t topTexts, bottomTexts;
};

TEST_F(FrontEnd, PanelTextsLieOnTheirPanelsClearOfEachOther) {
  game::g().playerData.credits = 1234567.5;  // a long credits label in mission select
  const game::Globals& s = game::g();
  const layout::Box screen{s.screenLeft, s.screenTop, s.screenRight, s.screenBottom};
  for (const PanelScene& c :
       {PanelScene{"about", 2, 0}, PanelScene{"ratemenu", 2, 1}, PanelScene{"playmenu", 2, 3}}) {
    SCOPED_TRACE(c.scene);
    show(c.scene, 1600);
    std::vector<size_t> counts;
    for (nv::Object* o : nv::display::stage()->children()) {
      if (o->kind != nv::Kind::Group) continue;
      auto& panel = static_cast<nv::Group&>(*o);
      if (panel.children().empty()) continue;
      const layout::Box area =
          layout::intersect(layout::contentOf(*panel.children().front()), screen);
      counts.push_back(layout::expectTextsLaidOut(panel, area));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{c.topTexts, c.bottomTexts}));
  }
}

}  // namespace

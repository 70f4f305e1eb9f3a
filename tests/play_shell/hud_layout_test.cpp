// Where the head-up labels sit once the mission runs: along the top of the screen, inside it,
// clear of the pause button and of each other, with their longest texts.
#include <string>
#include <vector>

#include "game/play/hud_links.h"
#include "play_support/play_fixture.h"
#include "support/text_layout.h"

using game::play::HudLabel;
using game::play::ps;

class HudLayout : public play_test::PlayFixture {};

TEST_F(HudLayout, LabelsStayOnScreenAndClearOfThePauseButtonAndEachOther) {
  game::g().playerData.droLvl = 1;
  startMission(1);
  ASSERT_TRUE(runToGo());
  const game::Globals& gl = game::g();
  // The longest texts each label shows in a mission.
  const std::vector<std::pair<HudLabel, std::string>> longest = {
      {HudLabel::ShipArmour, "SHIP ARMOR: 100%"},
      {HudLabel::DroidArmour, "DROID ARMOR: 100%"},
      {HudLabel::Credits, "CREDITS: 9999999.99"},
      {HudLabel::Diamonds, "999"},
      {HudLabel::Laser, "LASER READY!"}};
  std::vector<layout::Box> inks;
  for (const auto& [label, text] : longest) {
    game::play::setHudText(label, text);
    auto* t = dynamic_cast<nv::bmtext::Text*>(game::play::hudLabel(label).get());
    ASSERT_NE(t, nullptr) << text;
    inks.push_back(layout::inkOf(*t));
  }
  const layout::Box pause = layout::contentOf(*ps().pauseButton.get());
  // The glyphs' glow may reach a little past a label's end.
  constexpr double kGlow = 5;
  for (size_t i = 0; i < inks.size(); ++i) {
    SCOPED_TRACE(longest[i].second);
    const layout::Box& b = inks[i];
    EXPECT_GE(b.x0, gl.screenLeft - kGlow);
    EXPECT_LE(b.x1, gl.screenRight + kGlow);
    EXPECT_GE(b.y0, gl.screenTop - kGlow);
    EXPECT_FALSE(layout::overlaps(b, pause)) << "under the pause button";
    for (size_t j = i + 1; j < inks.size(); ++j)
      EXPECT_FALSE(layout::overlaps(b, inks[j])) << "overlaps " << longest[j].second;
  }
}

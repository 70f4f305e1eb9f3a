// The rating request: RATE! remembers the rating in slot 60 and opens the popup over mission
// select; declining changes nothing.
#include "menu_fixture.h"

namespace {

using game::g;

struct RateCase {
  const char* what;
  bool useRate;  // RATE! or decline with the back button
  bool backKey;  // decline with the back key instead
  double slot60;
  bool popup;
};

std::ostream& operator<<(std::ostream& os, const RateCase& c) { return os << c.what; }

class RateRequest : public FrontEnd, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateRequest, SetsSlotSixtyOnlyWhenRatingIsChosen) {
  const RateCase& c = GetParam();
  show("ratemenu");
  if (c.backKey)
    backKey();
  else
    tap(c.useRate ? "rate" : "back");
  run(900);
  EXPECT_EQ(g().playerData.achievement[game::kSlotRated], 0) << "nothing before the change";
  run(200);
  EXPECT_EQ(nv::scene::current(), "playmenu");
  EXPECT_EQ(g().playerData.achievement[game::kSlotRated], c.slot60);
  EXPECT_EQ(onDisk().numbers("achievement").at(game::kSlotRated - 1), c.slot60);
  EXPECT_EQ(alertTitles().size(), c.popup ? 1u : 0u);
  // The scene change came first, so mission select's objects sit below the popup.
  if (c.popup) {
    EXPECT_NE(find("go"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, RateRequest,
                         ::testing::Values(RateCase{"Rate", true, false, 1, true},
                                           RateCase{"DeclineByButton", false, false, 0, false},
                                           RateCase{"DeclineByBackKey", false, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FrontEnd, RateAfterDeclineWithinTheLeavingChangesNothing) {
  show("ratemenu");
  tap("back");
  run(300);
  tap("rate");
  run(1200);
  EXPECT_EQ(g().playerData.achievement[game::kSlotRated], 0);
  EXPECT_TRUE(alertTitles().empty());
}

}  // namespace

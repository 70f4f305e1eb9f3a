// The respawn panel's purchase, as the player meets it in the real scene: the dollar button, and
// a respawn the diamonds cannot pay, both ask the store for the 5-diamond pack by its own
// product name; its grant shows under the panel at the next reading of the diamonds.
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "game/lib/services.h"

using namespace flow_test;
using game::play::HudLabel;
using game::play::hudText;

class RespawnPurchase : public FlowFixture {
 protected:
  void TearDown() override {
    game::usePurchaseDialog();
    FlowFixture::TearDown();
  }
};

TEST_F(RespawnPurchase, BothWaysBuyTheFiveDiamondPack) {
  double& diamonds = g().playerData.achievement[game::kSlotDiamonds];
  diamonds = 1;
  std::vector<std::string> asked;
  game::purchaseService().setPurchaseConfirm(
      [&asked](const std::string& product, nv::PurchaseAnswer answer) {
        asked.push_back(product);
        answer("purchased");
      });
  startRunning(1);
  ASSERT_NO_FATAL_FAILURE(loseShipAndWaitForPanel());
  struct Case {
    const char* what;
    nv::Ref<nv::Object> button;
  };
  // The respawn button first: with 1 diamond it cannot pay for the respawn.
  const Case cases[] = {{"respawn with too few diamonds", ps().respawnButton},
                        {"dollar button", ps().dollarButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double before = diamonds;
    asked.clear();
    tap(c.button);
    EXPECT_EQ(asked, std::vector<std::string>{g().edit.packageName + ".diamonds5"});
    frames(2);
    EXPECT_EQ(diamonds, before + 5);
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "5 diamonds received!");
    closeAlerts();
    const std::string want = game::play::numberText(before + 5);
    EXPECT_TRUE(runUntil([&] { return hudText(HudLabel::Diamonds) == want; }, 1100));
    EXPECT_TRUE(ps().respawnShown) << "the respawn still needs a tap";
  }
}

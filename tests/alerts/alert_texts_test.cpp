// Every alert the game shows the player, in the game's own words: title, text and buttons, each
// brought up the way a player brings it up (through the real scenes and the store's answers).
#include <functional>
#include <string>
#include <vector>

#include "engine/native/native.h"
#include "game/lib/in_app_purchase.h"
#include "game/lib/services.h"
#include "play_flow/flow_fixture.h"

using namespace flow_test;

namespace {

// Runs one parameterised test over a table of cases, each pairing a function that brings an alert
// up with the title, text and buttons expected of it. The fixture marks the one-time alerts as
// dealt with before each test, so that exactly one alert is open once the case's function has run.
// The table is built when the tests are registered, but its functions run later, inside the test,
// and drive the game through the fixture passed to them. The declaration comes first because case
// and fixture refer to each other.
class AlertTexts;

struct AlertCase {
  const char* name;
  std::function<void(AlertTexts&)> raise;
  const char* title;
  const char* text;
  std::vector<std::string> buttons;
};

// GoogleTest prints a failing parameter through this, so the output shows the case's name, not its
// raw bytes.
std::ostream& operator<<(std::ostream& os, const AlertCase& c) { return os << c.name; }

class AlertTexts : public FlowFixture, public ::testing::WithParamInterface<AlertCase> {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    game::PlayerData& pd = g().playerData;
    // No alert but the case's own: the achievements already synchronised, the shop's first
    // visit paid, the rating request answered.
    pd.achievement[game::kSlotSynced] = 1;
    pd.achievement[game::kSlotShopBonus] = 1;
    pd.achievement[game::kSlotRated] = 1;
  }
  void TearDown() override {
    closeAlerts();
    game::usePurchaseDialog();
    nv::scene::gotoScene("menu");
    nv::app::advance(300);
    FlowFixture::TearDown();
  }

 public:
  using FlowFixture::bringBossIn;
  using FlowFixture::destroyBoss;
  using FlowFixture::loseShipAndWaitForPanel;
  using FlowFixture::tap;

  // A scene shown and settled, with what opened on the way closed.
  void show(const char* scene) {
    // Alerts that open during the 1600 ms are closed here, so a case must raise its own alert
    // after this call.
    nv::scene::gotoScene(scene);
    nv::app::advance(1600);
    closeAlerts();
  }
  // A tap on the middle of the one control of that name, and its press animation.
  static void tapNamed(const std::string& name) {
    const std::vector<nv::Object*> found = named(name);
    // Also guards found[0]. A failure returns from this function only, hence the
    // ASSERT_NO_FATAL_FAILURE around its calls.
    ASSERT_EQ(found.size(), 1u) << name;
    tap(found[0]->ref());
  }
  // Mission `last` itself is not marked: 15 marks missions 1 to 14, 16 marks 1 to 15.
  void completeAllBut(int last) {
    for (int m = 1; m < last; ++m) g().playerData.missionCompleted[m] = true;
  }
  // The store answers the next purchase with `state`.
  static void storeAnswers(const std::string& state) {
    // The state is captured by copy because the service keeps the function after this call has
    // returned.
    game::purchaseService().setPurchaseConfirm(
        [state](const std::string&, nv::PurchaseAnswer answer) { answer(state); });
  }
  static void buy(void (game::InAppPurchase::*item)(), const std::string& state) {
    storeAnswers(state);
    (game::inAppPurchase().*item)();
    frames(2);
  }
  void startRunningMission(int m) { startRunning(m); }
};

std::vector<AlertCase> cases() {
  using IAP = game::InAppPurchase;
  // Written out instead of using kLevelsCompletedText, so a change to the game's wording makes
  // both cases fail.
  const char* levelsCompletedText =
      "Congratulations for completing all levels!\nIn the meantime rate my app and write a nice "
      "review if you haven't already done this before :)";
  std::vector<AlertCase> out = {
      {"LastMissionCompleted",
       [](AlertTexts& t) {
         t.completeAllBut(15);
         ASSERT_NO_FATAL_FAILURE(t.startRunningMission(15));
         ASSERT_NO_FATAL_FAILURE(AlertTexts::bringBossIn());
         ASSERT_NO_FATAL_FAILURE(AlertTexts::destroyBoss());
       },
       "LEVELS COMPLETED",
       levelsCompletedText,
       {"OK"}},
      {"MissionSelectRightArrowOnTheLastMission",
       [](AlertTexts& t) {
         // 16 is one past the last mission, so mission 15 counts as complete too.
         t.completeAllBut(16);
         t.show("playmenu");
         ASSERT_NO_FATAL_FAILURE(AlertTexts::tapNamed("right"));
       },
       "LEVELS COMPLETED",
       levelsCompletedText,
       {"OK"}},
      {"RespawnShortOfDiamondsWithPurchasesOff",
       [](AlertTexts& t) {
         g().edit.IAP_on = false;
         // A single diamond: the case holds only while a respawn costs more than that.
         g().playerData.achievement[game::kSlotDiamonds] = 1;
         ASSERT_NO_FATAL_FAILURE(t.startRunningMission(1));
         ASSERT_NO_FATAL_FAILURE(AlertTexts::loseShipAndWaitForPanel());
         ASSERT_NO_FATAL_FAILURE(AlertTexts::tap(ps().respawnButton));
       },
       "More diamonds needed",
       "Not enough diamonds - enemy ships sometimes drop diamonds!",
       {"OK"}},
      {"UpgradeShortOfCreditsWithPurchasesOff",
       [](AlertTexts& t) {
         g().edit.IAP_on = false;
         g().playerData.credits = 100;
         t.show("upgrademenu");
         ASSERT_NO_FATAL_FAILURE(AlertTexts::tapNamed("wpnUp"));
         // An icon's panel opens at once on the run's first tap and after 500 ms on later ones;
         // 1100 ms covers both, whichever tests ran before.
         nv::app::advance(1100);
         ASSERT_NO_FATAL_FAILURE(AlertTexts::tapNamed("wpnUpgrade"));
       },
       "More credits needed",
       "Not enough credits - destroy more enemy ships!",
       {"OK"}},
      {"FirstVisitOfTheShop",
       [](AlertTexts&) {
         // Takes back the mark set in SetUp, and must do so before the scene opens. show() would
         // not do here, as it would close the very alert the case is about.
         g().playerData.achievement[game::kSlotShopBonus] = 0;
         nv::scene::gotoScene("shop");
         nv::app::advance(1200);
       },
       "Bonus diamonds!",
       "You have just received 5 free diamonds for visiting shop for the first time!",
       {"OK"}},
      {"PurchaseFailed",
       [](AlertTexts&) { AlertTexts::buy(&IAP::buyItem4, "failed"); },
       "Oops!",
       "Please check your internet connection and try again.",
       {"Dismiss"}},
  };
  struct Product {
    const char* name;
    void (IAP::*buy)();
    const char* title;
    const char* text;
  };
  const Product products[] = {
      {"Bought10000Credits", &IAP::buyItem1, "Credits!", "10000 credits received!"},
      {"Bought50000Credits", &IAP::buyItem2, "Credits!", "50000 credits received!"},
      {"Bought80000Credits", &IAP::buyItem3, "Credits!", "80000 credits received!"},
      {"Bought5Diamonds", &IAP::buyItem4, "Diamonds!", "5 diamonds received!"},
      {"Bought15Diamonds", &IAP::buyItem5, "Diamonds!", "15 diamonds received!"},
      {"Bought25Diamonds", &IAP::buyItem6, "Diamonds!", "25 diamonds received!"},
      {"BoughtTheBundle", &IAP::buyItem8, "Diamonds and credits!",
       "100000 credits and 50 diamonds received!"},
  };
  // The member pointer is copied into the lambda, since `products` is gone by the time the test
  // runs.
  for (const Product& p : products)
    out.push_back({p.name,
                   [buy = p.buy](AlertTexts&) { AlertTexts::buy(buy, "purchased"); },
                   p.title,
                   p.text,
                   {"OK"}});
  return out;
}

TEST_P(AlertTexts, SayTheGamesOwnWords) {
  const AlertCase& c = GetParam();
  closeAlerts();
  ASSERT_NO_FATAL_FAILURE(c.raise(*this));
  frames(1);
  const std::vector<nv::native::AlertInfo> open = nv::native::openAlerts();
  // Fatal, because open[0] is read next.
  ASSERT_EQ(open.size(), 1u) << "one alert, the case's own";
  EXPECT_EQ(open[0].title, c.title);
  EXPECT_EQ(open[0].text, c.text);
  // Compares the labels in order as well as their number.
  EXPECT_EQ(open[0].buttons, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(EveryAlert, AlertTexts, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<AlertCase>& info) {
                           // Test names must be unique and free of blanks and punctuation, so
                           // every case name has to be too.
                           return std::string(info.param.name);
                         });

}  // namespace

// Mission select: the mission counters, the arrows, "LEVELS COMPLETED", READY!, hidden buttons
// and the one-time synchronisation of the achievements.
#include "menu_fixture.h"

namespace {

using game::g;

// One scripted visit to mission select: the flags and test switch set beforehand, the taps, and
// what must be shown before and after them. The text in what also becomes the test's name, so it
// must be unique and hold nothing but letters, digits and underscores.
struct ArrowCase {
  const char* what;
  std::vector<int> completed;
  bool testOn;
  int shownOnEntry;
  std::string taps;  // 'r' right, 'l' left
  int shownAfter;
  int levelsCompletedAlerts;
};

// Lets GoogleTest print the case by name in its messages instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const ArrowCase& c) { return os << c.what; }

class Arrows : public FrontEnd, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, MoveBetweenOneAndTheHighestOpenMission) {
  const ArrowCase& c = GetParam();
  // The flags and the switch must be set before show(), because the scene works out its counters
  // on entry.
  for (int m : c.completed) g().playerData.missionCompleted[m] = true;
  g().edit.testON = c.testOn;
  show("playmenu");
  EXPECT_EQ(game::screens::texts::textOf("missionSelected"), std::to_string(c.shownOnEntry));
  int alerts = 0;
  for (char t : c.taps) {
    tap(t == 'r' ? "right" : "left");
    run(250);
    // An open alert takes every tap, so each is answered before the next tap.
    while (!nv::native::openAlerts().empty()) {
      EXPECT_EQ(nv::native::openAlerts().back().title, "LEVELS COMPLETED");
      nv::native::pressAlertButton(1);
      ++alerts;
    }
  }
  // The global and the label are checked separately, since either could change without the other.
  EXPECT_EQ(g().mission_selected, c.shownAfter);
  EXPECT_EQ(game::screens::texts::textOf("missionSelected"), std::to_string(c.shownAfter));
  EXPECT_EQ(alerts, c.levelsCompletedAlerts);
}

// Mission numbers start at 1, so upTo(3) gives 1, 2, 3 and upTo(0) gives an empty list.
std::vector<int> upTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

// With 1, 2 and 5 complete, the count of three opens mission 4; stopping at the first gap would
// give 3. Its taps go 3, 2, 1, 1 and then 2, 3, 4, 4, 4, 4. With all fifteen complete the number
// stays at 15, and each tap on the right arrow raises an alert. With fourteen complete, 15 is open
// but unfinished, so no alert comes.
INSTANTIATE_TEST_SUITE_P(
    FrontEnd, Arrows,
    ::testing::Values(
        ArrowCase{"NothingComplete", {}, false, 1, "rrl", 1, 0},
        ArrowCase{"FlagsCountedNotScannedToAGap", {1, 2, 5}, false, 4, "llllrrrrrr", 4, 0},
        ArrowCase{"LeftStopsAtOne", {1, 2, 5}, false, 4, "lllll", 1, 0},
        ArrowCase{"AllCompleteRightOnFifteenAlertsEachTap", upTo(15), false, 15, "rrr", 15, 3},
        ArrowCase{"AllCompleteLeftGoesDownToOne", upTo(15), false, 15, std::string(16, 'l'), 1, 0},
        ArrowCase{"FifteenOpenButNotCompleteNoAlert", upTo(14), false, 15, "rr", 15, 0},
        ArrowCase{"TestSwitchPreselectsAboveTheHighest", {}, true, 10, "rrl", 9, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FrontEnd, CountersAreRecountedOnEveryEntry) {
  show("playmenu");
  tap("right");
  // Nothing is complete yet, so the tap on the right arrow had nowhere to go.
  EXPECT_EQ(g().max_mission, 1);
  g().playerData.missionCompleted[1] = true;  // as the play scene would
  tap("back");
  run(1200);
  show("playmenu");
  EXPECT_EQ(g().max_mission, 2);
  // The selection moves to the newly opened mission as well, not just the upper limit.
  EXPECT_EQ(g().mission_selected, 2);
  EXPECT_EQ(game::screens::texts::textOf("missionSelected"), "2");
}

struct ReadyCase {
  const char* what;
  double credits;
  int wpn, arm, dro, las;
  double alpha;
};

std::ostream& operator<<(std::ostream& os, const ReadyCase& c) { return os << c.what; }

class ReadyHint : public FrontEnd, public ::testing::WithParamInterface<ReadyCase> {};

// The comparison includes equality: at levels 1, 0, 0, 1 the cheapest step costs 4000, so 4000
// credits show the hint and 3999.5 do not. At 8, 10, 6, 6 there is no level left to buy, and even
// 1e9 credits leave it hidden.
TEST_P(ReadyHint, ShowsWhenANextLevelIsAffordable) {
  const ReadyCase& c = GetParam();
  auto& p = g().playerData;
  p.credits = c.credits;
  p.wpnLvl = c.wpn, p.armLvl = c.arm, p.droLvl = c.dro, p.lasLvl = c.las;
  show("playmenu");
  EXPECT_EQ(game::screens::texts::field("available")->alpha, c.alpha);
}

// Next levels from (1, 0, 0, 1) cost 8500, 4000, 5000 and 10500.
INSTANTIATE_TEST_SUITE_P(
    FrontEnd, ReadyHint,
    ::testing::Values(ReadyCase{"EqualToTheCheapest", 4000, 1, 0, 0, 1, 1},
                      ReadyCase{"BelowEveryCost", 3999.5, 1, 0, 0, 1, 0},
                      ReadyCase{"AMaxedUpgradeStillCountsItsNextCost", 36000, 8, 9, 6, 6, 1},
                      ReadyCase{"AllMaxedHidesItWhateverTheCredits", 1e9, 8, 10, 6, 6, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FrontEnd, SwitchedOffButtonsTakeNoTaps) {
  // Both switches are set before the scene is entered, as it is built with them.
  g().edit.IAP_on = false;
  g().edit.googlePlayServices_on = false;
  show("playmenu");
  tap("freeapps");
  run(1200);
  EXPECT_TRUE(entered.empty()) << "the hidden shop button leads nowhere";
  // The services corner is hidden, so its two buttons can never be revealed.
  nv::Object* corner = nullptr;
  // The corner is looked up by its picture's path among the stage's direct children; groups are
  // not searched.
  for (nv::Object* o : nv::display::stage()->children())
    if (o->kind == nv::Kind::Image && static_cast<nv::Image*>(o)->path == "Images/gp1.png")
      corner = o;
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->alpha, 0);
  nv::input::injectTap(corner->x, corner->y);
  run(300);
  for (nv::Object* o : nv::display::stage()->children()) {
    if (o->kind != nv::Kind::Image) continue;
    const bool servicesButton = static_cast<nv::Image*>(o)->path.rfind("Images/gp", 0) == 0;
    // Checks both directions: pictures whose path begins with Images/gp must be invisible, and the
    // other pictures directly on the stage must not be.
    EXPECT_EQ(o->alpha == 0, servicesButton);
  }
}

TEST_F(FrontEnd, GameServiceButtonsRevealAndHide) {
  show("playmenu");
  // Returns the first direct child of the stage with that picture, or null, which the assertion
  // below catches before the pointers are used.
  auto image = [](const std::string& path) -> nv::Object* {
    for (nv::Object* o : nv::display::stage()->children())
      if (o->kind == nv::Kind::Image && static_cast<nv::Image*>(o)->path == path) return o;
    return nullptr;
  };
  nv::Object* corner = image("Images/gp1.png");
  nv::Object* boards = image("Images/gp2.png");
  ASSERT_TRUE(corner && boards);
  nv::input::injectTap(corner->x, corner->y);
  run(250);
  EXPECT_NEAR(corner->alpha, 0.1, 1e-9);
  EXPECT_NEAR(boards->alpha, 1, 1e-9);
  nv::input::injectTap(corner->x, corner->y);  // dimmed, but still takes taps
  run(250);
  EXPECT_NEAR(corner->alpha, 1, 1e-9);
  EXPECT_EQ(boards->alpha, 0);
  // Opens the corner a third time, because the second tap hid the leaderboard button that is
  // tapped next.
  nv::input::injectTap(corner->x, corner->y);
  run(250);
  nv::input::injectTap(boards->x, boards->y);
  run(250);
  // Choosing a service also hides its button again, without another tap on the corner.
  EXPECT_EQ(boards->alpha, 0);
  EXPECT_EQ(alertTitles(), std::vector<std::string>{"LEADERBOARDS"});
}

TEST_F(FrontEnd, AchievementsAreSynchronisedOnceInTheLifeOfARecord) {
  const auto& id = g().edit.googlePlay_achievement;
  auto& p = g().playerData;
  // Missions 1 and 5 account for the first two achievements; the third stays locked, which leaves
  // something for a repeated synchronisation to unlock later.
  p.missionCompleted[1] = p.missionCompleted[5] = true;
  show("playmenu");
  run(100);  // answers come on a later frame
  auto& services = game::gameServices();
  EXPECT_TRUE(services.isUnlocked(id[1]));
  EXPECT_TRUE(services.isUnlocked(id[2]));
  EXPECT_FALSE(services.isUnlocked(id[3]));
  EXPECT_EQ(onDisk().numbers("achievement").at(game::kSlotSynced - 1), 1);

  // Completed between two visits, so a second pass over the flags would show up as id[3] being
  // unlocked.
  p.missionCompleted[10] = true;
  tap("back");
  run(1200);
  show("playmenu");
  EXPECT_FALSE(services.isUnlocked(id[3])) << "no second synchronisation";
}

// The saved mark says that the step has been passed, not that anything was unlocked: the
// achievement for mission 1 stays locked while the slot on disk becomes 1.
TEST_F(FrontEnd, SynchronisationIsMarkedDoneEvenWithGameServicesOff) {
  g().edit.googlePlayServices_on = false;
  g().playerData.missionCompleted[1] = true;
  show("playmenu");
  EXPECT_FALSE(game::gameServices().isUnlocked(g().edit.googlePlay_achievement[1]));
  EXPECT_EQ(onDisk().numbers("achievement").at(game::kSlotSynced - 1), 1);
}

}  // namespace

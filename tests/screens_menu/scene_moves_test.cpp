// The moves between the front-end scenes: which control leads where, and when the change comes.
#include <cmath>

#include "menu_fixture.h"

namespace {

enum class Act { Tap, Release, BackKey };

struct Move {
  const char* from;
  Act act;
  const char* control;  // for Tap and Release
  const char* to;
  double changeMs;  // from the tap, release or key
};

std::ostream& operator<<(std::ostream& os, const Move& m) {
  return os << m.from << " -> " << m.to << " by " << (m.control ? m.control : "back key");
}

class SceneMoves : public FrontEnd, public ::testing::WithParamInterface<Move> {
 protected:
  void act(const Move& m) {
    switch (m.act) {
      case Act::Tap:
        tap(m.control);
        break;
      case Act::Release:
        press(m.control);
        break;
      case Act::BackKey:
        backKey();
        break;
    }
  }
};

TEST_P(SceneMoves, LeadsToItsSceneAtItsTime) {
  const Move& m = GetParam();
  show(m.from);
  act(m);
  run(m.changeMs - 60);
  EXPECT_EQ(nv::scene::current(), m.from) << "changed too early";
  run(80);
  EXPECT_EQ(nv::scene::current(), m.to);
  EXPECT_EQ(entered, std::vector<std::string>{m.to});
}

// Acting on the frame at a whole 10 s of the clock, the change comes on exactly the frame its
// time falls on (a back tap at 10000 ms changes the scene at 11000 ms, not a frame later).
TEST_P(SceneMoves, ChangesOnTheFrameItsTimeFallsOn) {
  const Move& m = GetParam();
  show(m.from);
  const uint64_t actFrame = (nv::app::frameCount() / 600 + 1) * 600;  // a whole 10 s
  const uint64_t framesToDeliver = m.act == Act::Release ? 2 : 1;     // press() takes two
  while (nv::app::frameCount() + framesToDeliver < actFrame) nv::app::stepFrame();
  act(m);
  ASSERT_EQ(nv::app::frameCount(), actFrame);
  const uint64_t wantFrame = actFrame + static_cast<uint64_t>(std::llround(m.changeMs * 0.06));
  while (nv::scene::current() == m.from && nv::app::frameCount() < wantFrame + 10)
    nv::app::stepFrame();
  EXPECT_EQ(nv::app::frameCount(), wantFrame) << "changed at " << nv::app::getTimer() << " ms";
  EXPECT_EQ(nv::scene::current(), m.to);
}

// A tap acts after the 200 ms press animation, and the change follows 800 ms after the action;
// the back key acts at once; the main menu has no press animation and leaves over 2100 ms.
INSTANTIATE_TEST_SUITE_P(
    FrontEnd, SceneMoves,
    ::testing::Values(Move{"menu", Act::Release, "play", "playmenu", 2100},
                      Move{"menu", Act::Tap, "about", "about", 2100},
                      Move{"about", Act::Tap, "back", "menu", 1000},
                      Move{"about", Act::BackKey, nullptr, "menu", 800},
                      Move{"playmenu", Act::Tap, "go", "play", 1000},
                      Move{"playmenu", Act::Tap, "upgrade", "upgrademenu", 1000},
                      Move{"playmenu", Act::Tap, "freeapps", "shop", 1000},
                      Move{"playmenu", Act::Tap, "back", "menu", 1000},
                      Move{"playmenu", Act::BackKey, nullptr, "menu", 800},
                      Move{"ratemenu", Act::Tap, "rate", "playmenu", 1000},
                      Move{"ratemenu", Act::Tap, "back", "playmenu", 1000},
                      Move{"ratemenu", Act::BackKey, nullptr, "playmenu", 800}));

// Once a scene has begun to leave, a second leaving tap and the back key start nothing: the
// first action decides, and exactly one change happens.
struct SecondLeave {
  const char* from;
  const char* first;
  const char* second;  // nullptr: the back key
  const char* to;
};

std::ostream& operator<<(std::ostream& os, const SecondLeave& c) {
  return os << c.from << ": " << c.first << " then " << (c.second ? c.second : "back key");
}

class LeavingFlag : public FrontEnd, public ::testing::WithParamInterface<SecondLeave> {};

TEST_P(LeavingFlag, FirstLeavingActionDecides) {
  const SecondLeave& c = GetParam();
  show(c.from);
  catchPassedKeys();
  if (std::string(c.from) == "menu")
    press(c.first);
  else
    tap(c.first);
  run(300);
  if (c.second)
    std::string(c.second) == "play" ? press(c.second) : tap(c.second);
  else
    backKey();
  run(2500);
  EXPECT_EQ(entered, std::vector<std::string>{c.to});
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, LeavingFlag,
                         ::testing::Values(SecondLeave{"menu", "play", "about", "playmenu"},
                                           SecondLeave{"menu", "play", "play", "playmenu"},
                                           SecondLeave{"menu", "play", nullptr, "playmenu"},
                                           SecondLeave{"about", "back", nullptr, "menu"},
                                           SecondLeave{"playmenu", "upgrade", "back",
                                                       "upgrademenu"},
                                           SecondLeave{"playmenu", "back", "freeapps", "menu"},
                                           SecondLeave{"playmenu", "back", nullptr, "menu"},
                                           SecondLeave{"ratemenu", "back", "rate", "playmenu"}));

TEST_F(FrontEnd, BackKeyInPanelScenesIsHandledOnceAndThenSwallowed) {
  for (const char* scene : {"about", "playmenu", "ratemenu"}) {
    show(scene);
    catchPassedKeys();
    passedKeys = 0;
    backKey();
    backKey();
    nv::input::injectKey("back", "down");
    nv::input::injectKey("volumeUp", "up");
    nv::app::stepFrame();
    EXPECT_EQ(passedKeys, 2) << scene << ": the back key's release is handled, other keys pass";
    run(900);
    EXPECT_EQ(entered.size(), 1u) << scene;
  }
}

TEST_F(FrontEnd, MenuBackKeyAsksToExitOnlyUntilLeaving) {
  show("menu");
  catchPassedKeys();
  backKey();
  EXPECT_TRUE(nv::app::exitRequested());
  EXPECT_EQ(passedKeys, 0);
  press("play");
  backKey();
  EXPECT_EQ(passedKeys, 1) << "once leaving, the back key goes to the system";
}

TEST_F(FrontEnd, GoActsOncePerVisitAndClearsTheTextsBeforeTheChange) {
  show("playmenu");
  ASSERT_TRUE(game::screens::texts::field("mission"));
  tap("go");
  run(300);
  tap("go");  // its listener went with the first tap
  run(550);   // 650 ms after the action: title texts cleared, still here
  EXPECT_FALSE(game::screens::texts::field("mission"));
  EXPECT_EQ(nv::scene::current(), "playmenu");
  run(250);
  EXPECT_EQ(entered, std::vector<std::string>{"play"});
}

TEST_F(FrontEnd, PressAnimationEndsWhereEachButtonRests) {
  show("ratemenu");
  nv::Object* rate = find("rate");
  ASSERT_NE(rate, nullptr);
  EXPECT_DOUBLE_EQ(rate->xScale, 0.7);
  tap("rate");
  run(100);
  EXPECT_NEAR(rate->xScale, 1.2, 0.05);
  run(120);
  EXPECT_DOUBLE_EQ(rate->xScale, 1.0) << "RATE! ends at 1, not back at 0.7";
  run(1000);  // its scene change, with the popup
  while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);

  show("playmenu");
  nv::Object* upgrade = find("upgrade");
  ASSERT_NE(upgrade, nullptr);
  tap("upgrade");
  run(100);
  EXPECT_NEAR(upgrade->xScale, 0.9, 0.05);
  run(120);
  EXPECT_DOUBLE_EQ(upgrade->xScale, 0.7);
}

}  // namespace

namespace {

// GO after another leaving tap must not take the background away from the next menu screen.
TEST_F(FrontEnd, GoWithinAnotherLeavingLeavesTheBackground) {
  show("playmenu");
  tap("back");
  run(250);  // back's action ran: its two timers are set
  const size_t timersAfterBack = nv::anim::liveTimers();
  tap("go");
  run(250);  // GO's action ran too
  EXPECT_EQ(nv::anim::liveTimers(), timersAfterBack) << "no background clean-up was set";
  run(800);
  EXPECT_EQ(entered, std::vector<std::string>{"menu"});
}

TEST_F(FrontEnd, GoSetsTheBackgroundCleanUpBeforeItsOwnLeaving) {
  show("playmenu");
  const size_t before = nv::anim::liveTimers();
  tap("go");
  run(250);
  EXPECT_EQ(nv::anim::liveTimers(), before + 3) << "background, title texts and scene change";
}

}  // namespace

// Steering once a panel has closed follows the finger as it is then: one lifted under the panel
// steers no more, one put down or moved under it is eased toward, and the ship never jumps to a
// finger it was not already held by.
#include <algorithm>
#include <cmath>
#include <string>

#include "flow_fixture.h"
#include "game/play/shell.h"

using namespace flow_test;
using game::play::kGrabReach;

namespace {

constexpr long kFinger = 4;
// Where the finger steers before the panel (A) and where it is put or moved to (B), far apart
// so that a jump from one to the other cannot pass for easing.
constexpr double kAx = 350, kAy = 250, kBx = 700, kBy = 560;
// The most a ship eases in one frame (a twentieth of the way) plus the snap onto the finger.
constexpr double kMaxStep = 2 * kGrabReach;

// What the finger does while the panel is open.
enum class UnderPanel { Nothing, Lift, MoveToB, PutDownAtB };

struct Case {
  const char* name;
  bool heldBefore;   // the finger holds the ship at A when the panel opens
  bool fireKeyHeld;  // Space holds the fire button the whole time (a finger on the button)
  UnderPanel under;
  bool fingerAfter;  // a steering finger is down once the panel has closed
};

}  // namespace

class SteeringAfterPanels : public FlowFixture {
 protected:
  static nv::Object* ship() { return ps().shipObject.get(); }
  static double halfShip() { return ship()->width / 2; }

  static void holdShipAt(double x, double y) {
    touch(nv::Phase::Began, x, y, kFinger);
    frames(1);
    ASSERT_TRUE(runUntil([] { return ps().shipGrabbed; }, 5000)) << "the ship was never held";
    ASSERT_DOUBLE_EQ(ship()->x, x + halfShip());
  }

  static void actUnderPanel(UnderPanel under) {
    switch (under) {
      case UnderPanel::Nothing:
        break;
      case UnderPanel::Lift:
        touch(nv::Phase::Ended, kAx, kAy, kFinger);
        break;
      case UnderPanel::MoveToB:
        touch(nv::Phase::Moved, kBx, kBy, kFinger);
        break;
      case UnderPanel::PutDownAtB:
        touch(nv::Phase::Began, kBx, kBy, kFinger);
        break;
    }
    frames(2);
  }

  // Steps until the ship is held half a ship width right of the finger at (x, y); the largest
  // distance the ship went in one frame on the way from (fromX, fromY), or -1 when it was never
  // held there.
  static double largestStepUntilHeldAt(double x, double y, double fromX, double fromY) {
    double largest = 0;
    double px = fromX, py = fromY;
    const bool held = runUntil(
        [&] {
          largest = std::max(largest, std::hypot(ship()->x - px, ship()->y - py));
          px = ship()->x;
          py = ship()->y;
          return ps().shipGrabbed && ship()->x == x + halfShip() && ship()->y == y;
        },
        5000);
    return held ? largest : -1;
  }

  // After the panel: the ship stays where it is while no finger steers, and a finger put down
  // far away then draws it there by easing; a steering finger draws it to where it really is.
  // (x, y) is where the ship was when the panel closed.
  static void expectSteeringAsTheFingerIs(const Case& c, double fingerX, double fingerY, double x,
                                          double y) {
    frames(1);
    EXPECT_EQ(ps().fingerDown, c.fingerAfter);
    if (!c.fingerAfter) {
      nv::app::advance(500);
      EXPECT_EQ(ship()->x, x) << "the ship moved with no finger on it";
      EXPECT_EQ(ship()->y, y) << "the ship moved with no finger on it";
      touch(nv::Phase::Began, kBx, kBy, kFinger);
      fingerX = kBx;
      fingerY = kBy;
    }
    const double step = largestStepUntilHeldAt(fingerX, fingerY, x, y);
    EXPECT_GE(step, 0) << "the ship never came to the finger";
    EXPECT_LE(step, kMaxStep) << "the ship jumped to the finger";
    touch(nv::Phase::Ended, fingerX, fingerY, kFinger);
    frames(1);
  }
};

TEST_F(SteeringAfterPanels, ThePausePanel) {
  const Case cases[] = {
      {"lifted under the panel", true, false, UnderPanel::Lift, false},
      {"lifted under the panel, fire still held", true, true, UnderPanel::Lift, false},
      {"moved under the panel", true, false, UnderPanel::MoveToB, true},
      {"put down under the panel", false, false, UnderPanel::PutDownAtB, true},
      {"only the fire button held", false, true, UnderPanel::Nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leaveMission();
    startRunning(1);
    if (c.fireKeyHeld) nv::input::injectKey("space", "down");
    if (c.heldBefore) {
      ASSERT_NO_FATAL_FAILURE(holdShipAt(kAx, kAy));
    }
    backKey();
    ASSERT_TRUE(ps().gamePaused);
    actUnderPanel(c.under);
    const double x = ship()->x, y = ship()->y;
    backKey();
    ASSERT_FALSE(ps().gamePaused);
    const bool atB = c.under == UnderPanel::MoveToB || c.under == UnderPanel::PutDownAtB;
    expectSteeringAsTheFingerIs(c, atB ? kBx : kAx, atB ? kBy : kAy, x, y);
    if (c.fireKeyHeld) nv::input::injectKey("space", "up");
    frames(1);
  }
}

// A finger that holds the ship when the pause panel opens and stays where it is still holds it
// when the panel closes, and the ship goes on following it at once.
TEST_F(SteeringAfterPanels, AFingerHeldStillThroughThePauseKeepsTheShip) {
  startRunning(1);
  ASSERT_NO_FATAL_FAILURE(holdShipAt(kAx, kAy));
  backKey();
  nv::app::advance(1000);
  backKey();
  ASSERT_FALSE(ps().gamePaused);
  frames(1);
  EXPECT_TRUE(ps().fingerDown);
  EXPECT_TRUE(ps().shipGrabbed);
  touch(nv::Phase::Moved, kAx + 30, kAy + 20, kFinger);
  frames(1);
  EXPECT_DOUBLE_EQ(ship()->x, kAx + 30 + halfShip());
  EXPECT_DOUBLE_EQ(ship()->y, kAy + 20);
  touch(nv::Phase::Ended, kAx + 30, kAy + 20, kFinger);
  frames(1);
}

TEST_F(SteeringAfterPanels, TheRespawnPanel) {
  const Case cases[] = {
      {"lifted while the ship was lost", true, false, UnderPanel::Lift, false},
      {"held through the loss", true, false, UnderPanel::Nothing, true},
      {"moved while the ship was lost", true, false, UnderPanel::MoveToB, true},
      {"put down while the ship was lost", false, false, UnderPanel::PutDownAtB, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leaveMission();
    g().playerData.achievement[game::kSlotDiamonds] = 5;
    startRunning(1);
    if (c.heldBefore) {
      ASSERT_NO_FATAL_FAILURE(holdShipAt(kAx, kAy));
    }
    ASSERT_NO_FATAL_FAILURE(loseShipAndWaitForPanel());
    actUnderPanel(c.under);
    tap(ps().respawnButton);
    ASSERT_FALSE(ps().respawnShown);
    ASSERT_TRUE(runToGo());
    ASSERT_DOUBLE_EQ(ship()->x, 200) << "the ship moved before \"GO!\"";
    ASSERT_DOUBLE_EQ(ship()->y, g().centerY) << "the ship moved before \"GO!\"";
    const bool atB = c.under == UnderPanel::MoveToB || c.under == UnderPanel::PutDownAtB;
    expectSteeringAsTheFingerIs(c, atB ? kBx : kAx, atB ? kBy : kAy, 200, g().centerY);
  }
}

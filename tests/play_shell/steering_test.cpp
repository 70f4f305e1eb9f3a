// Steering: the ship eases toward the finger, sticks to it within reach, stays without a
// target, and touches in the strip along the right edge leave steering alone.
#include <cmath>

#include "game/play/shell.h"
#include "play_support/play_fixture.h"

using game::play::kNoTarget;
using game::play::ps;

// Steering is checked at two levels on a mission already past "GO!", since the ship doesn't steer
// before then. Some tests set the finger, target and frame time by hand and call updateShip once,
// so a single step can be computed exactly. The others send touches and run frames, which also
// covers how a touch becomes a target.
class Steering : public play_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    startMission(1);
    ASSERT_TRUE(runToGo());
  }
  nv::Object* ship() { return ps().shipObject.get(); }
};

TEST_F(Steering, GrabsWithinFiftyOnBothAxesBoundsIncluded) {
  struct Case {
    double dx, dy;
    bool grabbed;
  };
  // Both offsets must be within 50, bounds included: (120, 10) fails on x alone although y is well
  // within reach.
  const Case cases[] = {{0, 0, true},         {50, 50, true},     {-50, -50, true},
                        {50, -50, true},      {50.001, 0, false}, {0, -50.001, false},
                        {-50.001, 50, false}, {120, 10, false}};
  for (const Case& c : cases) {
    auto& s = ps();
    ship()->x = 500;
    ship()->y = 400;
    s.fingerDown = true;
    s.shipGrabbed = false;
    s.targetX = 500 + c.dx;
    s.targetY = 400 + c.dy;
    s.frameDelta = 0;  // no easing step: the reach alone decides
    game::play::updateShip();
    EXPECT_EQ(s.shipGrabbed, c.grabbed) << c.dx << ", " << c.dy;
    if (c.grabbed) {
      EXPECT_EQ(ship()->x, s.targetX);
      EXPECT_EQ(ship()->y, s.targetY);
    } else {
      EXPECT_EQ(ship()->x, 500);
    }
  }
}

TEST_F(Steering, EasesByTheShareOfTheDistanceAndIgnoresTheNoTargetMark) {
  struct Case {
    double tx, ty;
    double expectX, expectY;
  };
  // One 10-ms step moves 0.003 x 10 = 3 % of the way.
  const Case cases[] = {{700, 600, 506, 406},
                        {kNoTarget, 600, 500, 400},
                        {700, kNoTarget, 500, 400},
                        {kNoTarget, kNoTarget, 500, 400}};
  for (const Case& c : cases) {
    auto& s = ps();
    ship()->x = 500;
    ship()->y = 400;
    s.fingerDown = true;
    s.shipGrabbed = false;
    s.targetX = c.tx;
    s.targetY = c.ty;
    s.frameDelta = 10;
    game::play::updateShip();
    EXPECT_NEAR(ship()->x, c.expectX, 1e-9) << c.tx << ", " << c.ty;
    EXPECT_NEAR(ship()->y, c.expectY, 1e-9) << c.tx << ", " << c.ty;
    EXPECT_FALSE(s.shipGrabbed);
  }
}

TEST_F(Steering, FollowsTheFingerHalfAShipAheadAndStaysWhenLifted) {
  const double w = ship()->width;
  touch(nv::Phase::Began, 400, 300);
  frames(1);
  EXPECT_TRUE(ps().fingerDown);
  // Only x leads the finger, by half the ship's width; y is taken as it is.
  EXPECT_DOUBLE_EQ(ps().targetX, 400 + w / 2);
  ASSERT_TRUE(runUntil([] { return ps().shipGrabbed; }, 5000));
  // Once grabbed, the ship covers this 50-unit move in a single frame, with no easing.
  touch(nv::Phase::Moved, 450, 350);
  frames(1);
  EXPECT_DOUBLE_EQ(ship()->x, 450 + w / 2);
  EXPECT_DOUBLE_EQ(ship()->y, 350);
  touch(nv::Phase::Ended, 450, 350);
  frames(5);
  EXPECT_FALSE(ps().fingerDown);
  EXPECT_FALSE(ps().shipGrabbed);
  EXPECT_EQ(ps().targetX, kNoTarget);
  EXPECT_DOUBLE_EQ(ship()->x, 450 + w / 2);
  EXPECT_DOUBLE_EQ(ship()->y, 350);
}

TEST_F(Steering, TouchesInTheRightEdgeStripAreIgnored) {
  const auto& gl = game::g();
  const double fireStrip = gl.screenRight - 1.3 * ps().fireButton->width;
  const double laserStrip = gl.screenRight - 1.3 * ps().laserButton->width;
  // The two strips have separate effects: a touch sets the target only left of the fire strip, and
  // the finger flag only left of the laser strip. A touch exactly on a bound counts as inside the
  // strip.
  for (double x : {fireStrip - 1, fireStrip, laserStrip - 1, laserStrip, gl.screenRight - 1}) {
    auto& s = ps();
    // Reset by hand because a touch ending inside the laser strip doesn't clear the flag. The 123
    // differs from the touch's y of 250, so an untouched target shows.
    s.fingerDown = false;
    s.targetX = s.targetY = 123;
    touch(nv::Phase::Began, x, 250, 7);
    frames(1);
    EXPECT_EQ(s.targetY == 250, x < fireStrip) << x;
    EXPECT_EQ(s.fingerDown, x < laserStrip) << x;
    touch(nv::Phase::Cancelled, x, 250, 7);
    frames(1);
  }
}

TEST_F(Steering, ATouchEndingInTheStripLeavesTheFingerDown) {
  const double strip = game::g().screenRight - 1.3 * ps().laserButton->width;
  touch(nv::Phase::Began, 300, 300);
  frames(1);
  touch(nv::Phase::Moved, strip + 5, 300);
  // The end falls inside the strip, so the flag set by the touch at 300 stays.
  touch(nv::Phase::Ended, strip + 5, 300);
  frames(1);
  EXPECT_TRUE(ps().fingerDown);
}

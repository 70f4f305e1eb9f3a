// Freeze and wake, suspend and resume, the global clean-up and the kill rectangle.
#include "engine/display/display.h"
#include "fixture.h"

namespace {
using ptest::Particles;

// Gives the freeze tests something to see in position and rotation at once: 100 units a second
// over the full circle, turning 45 degrees a second. The steady type's long life keeps age from
// removing a particle, so the count follows the births.
nv::particles::TypeDef moving() {
  nv::particles::TypeDef d = ptest::steadyType();
  d.speed = 100;
  d.directionSpread = 360;
  d.spin = 45;
  return d;
}

// The emission window is 1000 ms at 100 births a second. The freeze falls 200 ms into it and
// outlasts the 800 ms still to go, so a window that ran on during the freeze would be over at the
// wake.
TEST_F(Particles, FreezeStopsMotionAgeingAndEmissionAndWakeHasNoJump) {
  auto em = emitterWith("move", moving(), 100, 1000, 0, {.x = 640, .y = 400});
  em->start();
  run(200);
  nv::particles::freeze();
  auto before = em->particles();
  run(3000);
  auto during = em->particles();
  ASSERT_EQ(before.size(), during.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(during[i].x, before[i].x);
    EXPECT_EQ(during[i].age, before[i].age);
    EXPECT_EQ(during[i].rotation, before[i].rotation);
  }
  nv::particles::wake();
  run(1);
  auto after = em->particles();
  // A birth may fall into this one millisecond, so the list may grow; the older particles keep
  // their indexes.
  ASSERT_GE(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].age, before[i].age + 1, 1e-9);
    // One millisecond at 100 units a second is 0.1 units. Catching up on the frozen 3000 ms would
    // show as a jump of about 300.
    EXPECT_NEAR(std::hypot(after[i].x - before[i].x, after[i].y - before[i].y), 0.1, 1e-6);
  }
  // 200 + 1 + 799 ms awake make up the full window of 1000 ms, hence 100 births.
  run(799);
  EXPECT_EQ(em->liveParticles(), 100u) << "the window goes on where it stood";
}

// A refused start is dropped, not kept for later: 100 ms after the wake there is still no
// particle, and the caller has to start again.
TEST_F(Particles, StartIsRefusedWhileFrozen) {
  auto em = emitterWith("move", moving(), 100, 1000, 0);
  nv::particles::freeze();
  EXPECT_FALSE(em->start());
  nv::particles::wake();
  run(100);
  EXPECT_EQ(em->liveParticles(), 0u);
  EXPECT_TRUE(em->start());
}

TEST_F(Particles, CleanUpLeavesNothingAndLeavesTheFacilityAwake) {
  size_t objectsBefore = nv::display::liveObjects();
  auto group = nv::display::newGroup();
  auto a = emitterWith("move", moving(), 100, 1000, 0, {.name = "a", .parent = group.get()});
  auto b = emitterWith("other", moving(), 100, 1000, 0, {.name = "b"});
  a->start();
  b->start();
  run(100);
  EXPECT_GT(nv::particles::liveParticles(), 0u);
  nv::particles::freeze();  // a panel was open when the mission was left
  nv::particles::cleanUp();
  EXPECT_EQ(nv::particles::liveEmitters(), 0u);
  EXPECT_EQ(nv::particles::liveParticles(), 0u);
  EXPECT_EQ(nv::particles::liveTypes(), 0u);
  // Both handles are still held here, yet they test false: a Ref does not keep a removed emitter
  // alive.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(group) << "only emitters go, not their parents";
  nv::remove(group);
  EXPECT_EQ(nv::display::liveObjects(), objectsBefore);
  EXPECT_FALSE(nv::particles::isFrozen());
  // The types went too, so the type is defined anew. The start would be refused if the freeze had
  // outlived the clean-up.
  auto again = emitterWith("move", moving(), 100, 1000, 0, {.name = "a"});
  EXPECT_TRUE(again->start()) << "a background made after the clean-up starts";
}

TEST_F(Particles, RemovingTheParentGroupRemovesTheEmitterAndItsParticles) {
  auto group = nv::display::newGroup();
  auto em = emitterWith("move", moving(), 100, 1000, 0, {.parent = group.get()});
  em->start();
  run(100);
  nv::remove(group);
  EXPECT_FALSE(em);
  EXPECT_EQ(nv::particles::liveEmitters(), 0u);
  EXPECT_EQ(nv::particles::liveParticles(), 0u);
  // emitterWith made this name from the type, as the definition gave none.
  EXPECT_FALSE(nv::particles::findEmitter("e_move"));
}

TEST_F(Particles, SuspendFreezesAndResumeWakes) {
  auto em = emitterWith("move", moving(), 100, 1000, 0);
  em->start();
  run(100);
  nv::app::suspend();
  EXPECT_TRUE(nv::particles::isFrozen());
  nv::app::resume();
  EXPECT_FALSE(nv::particles::isFrozen());
}

// Resume undoes the freeze that the suspend brought, not one that was already on; otherwise the
// game would run on behind an open pause panel.
TEST_F(Particles, ResumeKeepsAFreezeThatWasOnBeforeTheSuspend) {
  nv::particles::freeze();  // the pause panel
  nv::app::suspend();
  nv::app::resume();
  EXPECT_TRUE(nv::particles::isFrozen());
  nv::particles::wake();
}

TEST_F(Particles, FacilityHandlerRunsBeforeLaterSystemListeners) {
  bool frozenWhenSeen = false;
  auto id = nv::app::addSystemListener([&](nv::app::SystemEvent ev) {
    if (ev == nv::app::SystemEvent::Suspend) frozenWhenSeen = nv::particles::isFrozen();
  });
  nv::app::suspend();
  nv::app::resume();
  // The listener holds a reference to a local variable, so it has to go before the test returns.
  nv::app::removeSystemListener(id);
  EXPECT_TRUE(frozenWhenSeen);
}

struct KillCase {
  bool killOutside;
  double groupX;  // the emitter's parent is moved; the rectangle is in content units
  size_t leftAfter;
};

class KillRectangle : public Particles, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillRectangle, ParticlesLeavingTheContentAreaAreRemovedWhenMarked) {
  const KillCase c = GetParam();
  nv::particles::TypeDef d = ptest::steadyType();
  d.speed = 1000;
  d.killOutsideScreen = c.killOutside;
  auto group = nv::display::newGroup();
  group->x = c.groupX;
  // 1000 births a second for 1 ms give a single particle.
  auto em = emitterWith("fly", d, 1000, 1, 0,
                        {.x = 1000, .y = 400, .direction = 90, .parent = group.get()});
  em->start();
  run(1);
  run(200);  // 200 units on: content x = groupX + 1200
  EXPECT_EQ(em->liveParticles(), c.leftAfter);
  // The clean-up in TearDown takes emitters but leaves their parents, so the group is removed
  // here.
  nv::remove(group);
}

// The right edge is at 1280. With the group at 0 the particle ends at 1200 and stays; at 100 it
// ends at 1300 and goes, unless its type is not marked.
INSTANTIATE_TEST_SUITE_P(Cases, KillRectangle,
                         ::testing::Values(KillCase{true, 0, 1}, KillCase{true, 100, 0},
                                           KillCase{false, 100, 1}));

TEST_F(Particles, ScreenIsTheContentAreaCapturedAtLoad) {
  auto s = nv::particles::screen();
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.right, 1280);
  EXPECT_EQ(s.bottom, 800);
}

}  // namespace

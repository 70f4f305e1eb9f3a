// The armour the upgrade levels give the ship and the droid, measured in the real scene by what
// they survive: a body that rams them costs its full hit points, so the armour is the smallest
// total that destroys them. The armour labels show what is left of it.
#include <cmath>
#include <string>

#include "flow_fixture.h"

using namespace flow_test;
using game::play::HudLabel;
using game::play::hudText;

namespace {

std::string percentLeft(const char* label, double left, double full) {
  return label + std::to_string(static_cast<int>(std::floor(100 * left / full))) + "%";
}

}  // namespace

class ArmourLevels : public FlowFixture {
 protected:
  // Something solid with `hp` hit points put on `target` (in its group, small enough to touch it
  // alone); the target's collision listener meets it on the next physics step, as it meets a rock.
  static void ram(const nv::Ref<nv::Object>& target, double hp) {
    ASSERT_TRUE(target);
    nv::Ref<nv::Object> body = nv::display::newRect(target->parent(), target->x, target->y, 10, 10);
    body->name = "ram";
    game::play::setFullHP(body.get(), hp);
    game::play::setCurrentHP(body.get(), hp);
    nv::physics::BodyDef def;
    nv::physics::addBody(body.get(), def);
    frames(2);
    nv::remove(body);
    frames(1);
  }
};

TEST_F(ArmourLevels, ShipAndDroidLastAsLongAsTheirUpgradeLevelsSay) {
  struct Case {
    int armLvl, droLvl;
    double ship, droid;  // the hit points each can take
  };
  const Case cases[] = {
      {0, 1, 160, 285},
      {1, 2, 200, 375},
      {4, 1, 320, 465},
      {10, 6, 560, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("armour level " + std::to_string(c.armLvl) + ", droid level " +
                 std::to_string(c.droLvl));
    g().playerData.armLvl = c.armLvl;
    g().playerData.droLvl = c.droLvl;
    startRunning(1);
    ASSERT_NO_FATAL_FAILURE(waitOutSpawnShield());
    auto& s = ps();

    // The droid first: losing it leaves the ship as it was.
    ASSERT_NO_FATAL_FAILURE(ram(s.droidObject, 90));
    EXPECT_EQ(hudText(HudLabel::DroidArmour), percentLeft("DROID ARMOR: ", c.droid - 90, c.droid));
    ASSERT_NO_FATAL_FAILURE(ram(s.droidObject, c.droid - 90 - 1));
    EXPECT_TRUE(s.droidAlive) << "one hit point is left";
    ASSERT_NO_FATAL_FAILURE(ram(s.droidObject, 1));
    EXPECT_FALSE(s.droidAlive);
    EXPECT_EQ(hudText(HudLabel::DroidArmour), "DROID ARMOR: 0%");
    EXPECT_TRUE(s.shipAlive);

    ASSERT_NO_FATAL_FAILURE(ram(s.shipObject, 80));
    EXPECT_EQ(hudText(HudLabel::ShipArmour), percentLeft("SHIP ARMOR: ", c.ship - 80, c.ship));
    ASSERT_NO_FATAL_FAILURE(ram(s.shipObject, c.ship - 80 - 1));
    EXPECT_TRUE(s.shipAlive) << "one hit point is left";
    ASSERT_NO_FATAL_FAILURE(ram(s.shipObject, 1));
    EXPECT_FALSE(s.shipAlive);
    EXPECT_EQ(hudText(HudLabel::ShipArmour), "SHIP ARMOR: 0%");
    leaveMission();
  }
}

// A physics test fixture: a scratch group on the stage, small rectangles with bodies, and a log
// of the collision events the objects' listeners saw ("ship began rock").
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/physics/physics.h"

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::physics::reset();
    root = nv::display::newGroup();
  }
  void TearDown() override {
    nv::remove(root);
    nv::physics::reset();
  }

  // A named w x h rectangle at (x, y) in parent (default: the scratch group).
  nv::Ref<nv::Object> box(const std::string& name, double x, double y, double w = 20, double h = 20,
                          nv::Group* parent = nullptr) {
    auto r = nv::display::newRect(parent ? parent : root.get(), x, y, w, h);
    r->name = name;
    return r;
  }
  // Gives obj a body and a listener that writes to the log.
  void body(const nv::Ref<nv::Object>& obj) { body(obj, sensor(nv::physics::BodyType::Dynamic)); }
  void body(const nv::Ref<nv::Object>& obj, const nv::physics::BodyDef& def) {
    std::string why;
    ASSERT_TRUE(nv::physics::addBody(obj.get(), def, &why)) << why;
    listen(obj);
  }
  void listen(const nv::Ref<nv::Object>& obj) {
    nv::physics::setCollisionListener(obj.get(), [this](const nv::physics::CollisionEvent& e) {
      log.push_back(e.self->name + " " + nv::physics::phaseName(e.phase) + " " + e.other->name);
    });
  }
  // A body of that type; every body is a sensor to Box2D, so it only reports touches.
  static nv::physics::BodyDef sensor(nv::physics::BodyType type = nv::physics::BodyType::Dynamic) {
    nv::physics::BodyDef def;
    def.type = type;
    return def;
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) nv::app::stepFrame();
  }

  nv::Ref<nv::Group> root;
  std::vector<std::string> log;
};

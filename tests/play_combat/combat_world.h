// A small mission world for the combat and enemy tests: a headless app with physics, a level of
// six layers with objects placed by the test, the ship and the mission state running.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/play/combat.h"
#include "game/play/play_state.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

// Tests mostly call the game's collision listeners and schedulers by hand on this world, and let
// time run through nv::app::advance when delays, fades or real contacts matter.
class CombatWorld : public ::testing::Test {
 protected:
  // gtest runs this once per test suite, so each fixture class derived from this one opens the app
  // again.
  static void SetUpTestSuite() {
    openHeadlessApp(headlessConfig(), [] { nv::physics::start(); });
  }

  void SetUp() override {
    resetFacilities();
    // A fixed seed makes the random moves the same in every run.
    nv::seedRandom(7);
    // Saves go to this test's own folder, so no test reads a player record left by another.
    nv::Store::setDataDir(dir_.path());
    auto& g = game::g();
    // These values depend on each other: right is left plus width, and the centre is half of each
    // size. A test that changes one has to change its partners too.
    g.screenLeft = 0, g.screenTop = 0, g.screenWidth = 1280, g.screenHeight = 800;
    g.screenRight = 1280, g.screenBottom = 800, g.centerX = 640, g.centerY = 400;
    g.playerData = game::PlayerData{};
    g.playerData.achievement[game::kSlotDiamonds] = 5;
    // Has to come before the fields below are filled in, since it resets the state they belong to.
    game::play::resetPlayState();
    auto& st = game::play::ps();
    level_ = std::make_shared<nv::level::Level>();
    level_->group = nv::display::newGroup();
    // Layers follow the order of kLayerNames, and the positions 3, 4, 5 and 6 used by the tests
    // count on that order.
    for (const char* name : nv::level::kLayerNames) {
      nv::level::Layer layer;
      layer.name = name;
      layer.group = nv::display::newGroup(level_->group.get());
      level_->layers.push_back(layer);
    }
    st.currentLevel = level_;
    st.shotGroup = nv::display::newGroup();
    st.goClock = game::play::kParked;  // running since "GO!"
    // Above the 3500 ms of the spawn shield, so the ship can be hit unless a test lowers it.
    st.spawnTime = 5000;
    ship_ = place(3, "player", 200, 500, 243, 128);
    setHP(ship_, 160);
    st.of(ship_.get()).shotPower = 1.6;
    nv::physics::BodyDef sensor;
    nv::physics::addBody(ship_.get(), sensor);
    nv::physics::setCollisionListener(ship_.get(), game::play::onShipCollision);
    st.shipObject = ship_;
  }

  void TearDown() override {
    // The mission state and the fixture share ownership of the level; both have to let go before
    // it can be freed.
    game::play::ps().currentLevel.reset();
    level_.reset();
  }

  // Positions count from 1, so 5 is layers[4]. The position is not checked and must name an
  // existing layer.
  nv::level::Layer& layer(int position) { return level_->layers[position - 1]; }

  // An image in a layer, listed in its objects like the level runtime's.
  nv::Ref<nv::Object> place(int position, const std::string& name, double x, double y, double w,
                            double h) {
    auto& l = layer(position);
    nv::Ref<nv::Object> obj = nv::display::newImage(l.group.get(), "Images/enemy1.png", w, h);
    obj->name = name;
    obj->x = x;
    obj->y = y;
    // Being a child of the group only makes the object drawn; this list is what inLayer searches.
    l.objects.push_back(obj);
    return obj;
  }

  // Full and current start out equal. Rewards and ramming go by the full value, hits lower the
  // current one.
  static void setHP(const nv::Ref<nv::Object>& obj, double hp) {
    game::play::setFullHP(obj.get(), hp);
    game::play::setCurrentHP(obj.get(), hp);
  }

  // An enemy of the enemies layer with a static body and its HP bar, as the scene makes them.
  nv::Ref<nv::Object> enemy(const std::string& name, int code, double x, double y, double w,
                            double h, double hp) {
    auto e = place(5, name, x, y, w, h);
    setHP(e, hp);
    game::play::ObjFields& f = game::play::ps().of(e.get());
    // The kind and the code live in the mission state's fields for the object, not in the object
    // itself.
    f.tojest = game::ObjKind::Enemy;
    f.shooting = code;
    nv::physics::BodyDef body;
    body.type = nv::physics::BodyType::Static;
    nv::physics::addBody(e.get(), body);
    game::play::makeHpBar(e);
    return e;
  }

  nv::Ref<nv::Object> rock(const std::string& name, double x, double y, double hp) {
    // Unlike an enemy, a rock gets no HP bar and no behaviour code.
    auto r = place(4, name, x, y, 100, 100);
    setHP(r, hp);
    game::play::ps().of(r.get()).tojest = game::ObjKind::Rock;
    nv::physics::BodyDef body;
    body.type = nv::physics::BodyType::Static;
    nv::physics::addBody(r.get(), body);
    return r;
  }

  // A stand-in for a projectile or shot touching `other`, as a collision reports it.
  nv::Ref<nv::Object> projectile(const std::string& name, double x, double y) {
    // It gets no body and no listener, so nothing happens to it until a test passes it to touch()
    // or adds a body itself.
    nv::Ref<nv::Object> p =
        nv::display::newImage(game::play::ps().shotGroup.get(), "Images/shot.png");
    p->name = name;
    p->x = x;
    p->y = y;
    return p;
  }

  // Builds the event without the physics. The first object is the one whose listener is being
  // called, so swapping the two changes the meaning.
  static nv::physics::CollisionEvent touch(const nv::Ref<nv::Object>& self,
                                           const nv::Ref<nv::Object>& other,
                                           nv::physics::Phase phase = nv::physics::Phase::Began) {
    return {phase, self, other};
  }

  bool inLayer(int position, const nv::Ref<nv::Object>& obj) {
    for (const auto& o : layer(position).objects)
      if (o == obj) return true;
    return false;
  }

  static double hp(const nv::Ref<nv::Object>& obj) { return game::play::currentHP(obj.get()); }

  // The enemy shots in flight.
  static std::vector<nv::Image*> enemyShots() {
    // The list is a copy, so a caller may remove shots while walking it. The pointers are plain:
    // take a Ref before time advances, as a shot may be removed in flight.
    std::vector<nv::Image*> out;
    for (auto* c : game::play::ps().shotGroup->children())
      if (c->name == "enemyShot") out.push_back(static_cast<nv::Image*>(c));
    return out;
  }

  // gtest makes a new fixture object per test, so each test has its own folder.
  TempDir dir_;
  std::shared_ptr<nv::level::Level> level_;
  nv::Ref<nv::Object> ship_;
};

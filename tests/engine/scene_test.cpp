/*
 * Checks the order of scene life-cycle calls by letting Recorder scenes write each call into one
 * shared list, which the tests compare with the expected sequence. Scenes are defined by name with
 * a factory, and going to a name ends the current scene before the next is created.
 */
#include "headless_fixture.h"

namespace {
std::vector<std::string> events;

class Recorder : public nv::scene::Scene {
 public:
  explicit Recorder(std::string n, std::function<void()> onExit = nullptr)
      : name_(std::move(n)), onExit_(std::move(onExit)) {}
  void create() override { events.push_back(name_ + ":create"); }
  void enter() override { events.push_back(name_ + ":enter"); }
  void exit() override {
    events.push_back(name_ + ":exit");
    if (onExit_) onExit_();
  }
  void destroy() override { events.push_back(name_ + ":destroy"); }

 private:
  std::string name_;
  std::function<void()> onExit_;
};
}  // namespace

class Scenes : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    // Cleared after the base set-up, so that anything a leftover scene records during the reset
    // does not count in this test.
    events.clear();
  }
};

TEST_F(Scenes, OldExitAndRemoveAllFinishBeforeNewCreate) {
  // Scene a calls removeAll from its own exit, while the change to b is already taking it down. It
  // must still be destroyed just once, and before b is created.
  nv::scene::define("a",
                    [] { return std::make_shared<Recorder>("a", [] { nv::scene::removeAll(); }); });
  nv::scene::define("b", [] { return std::make_shared<Recorder>("b"); });
  nv::scene::gotoScene("a");
  nv::scene::gotoScene("b");
  EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enter", "a:exit", "a:destroy",
                                              "b:create", "b:enter"}));
  EXPECT_EQ(nv::scene::current(), "b");
}

TEST_F(Scenes, PurgeDestroysOldSceneOnceAndEachVisitIsFresh) {
  int made = 0;
  nv::scene::define("a", [&] {
    ++made;
    return std::make_shared<Recorder>("a");
  });
  nv::scene::define("b", [] { return std::make_shared<Recorder>("b"); });
  nv::scene::gotoScene("a");
  nv::scene::gotoScene("b");
  nv::scene::gotoScene("a");
  // The factory runs again on the second visit. That second a is still current, so only the first
  // one has been destroyed.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a:destroy"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "b:destroy"), 1);
}

TEST_F(Scenes, CrossFadeDelaysEnterAndChangeFromInsideAnEventIsQueued) {
  nv::scene::define("a", [] { return std::make_shared<Recorder>("a"); });
  nv::scene::define("b", [] {
    struct Jumper : Recorder {
      Jumper() : Recorder("b") {}
      void create() override {
        Recorder::create();
        // Asks for another scene while b is still being created. The request has to wait until b
        // has entered, or b would exit before its enter.
        nv::scene::gotoScene("a");
      }
    };
    return std::make_shared<Jumper>();
  });
  nv::scene::gotoScene("a", nv::scene::Effect::CrossFade);
  EXPECT_EQ(events, (std::vector<std::string>{"a:create"}));
  // The 20 ms beyond the fade leave room for the frame that finishes it and calls enter.
  run(nv::scene::kCrossFadeMs + 20);
  EXPECT_EQ(events.back(), "a:enter");
  events.clear();
  nv::scene::gotoScene("b");
  EXPECT_EQ(events, (std::vector<std::string>{"a:exit", "a:destroy", "b:create", "b:enter",
                                              "b:exit", "b:destroy", "a:create", "a:enter"}));
}

TEST_F(Scenes, UnknownSceneChangesNothing) {
  nv::scene::define("a", [] { return std::make_shared<Recorder>("a"); });
  nv::scene::gotoScene("a");
  nv::scene::gotoScene("nowhere");
  EXPECT_EQ(nv::scene::current(), "a");
  EXPECT_EQ(events.back(), "a:enter");
}

// Text animations and the marquee on the platform clock, the global clean-up and the overlay
// captions of alerts.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/native/native.h"
#include "support/require.h"
#include "tiny_font.h"

// The tests make texts in a tiny font, run the clock by some milliseconds and look at what is
// left. A reference turns false once its text is removed, and liveTexts is compared with a count
// taken earlier in the same test, so texts that already exist do not matter. Alert tests first
// install the overlay text factory and reset it at the end, since it is global state.
TEST_F(TextTest, AnimationWithAnEndRemovesTheTextWhenAsked) {
  ASSERT_TRUE(registerTiny("tiny"));
  auto gone = text("AB");
  auto kept = text("AB");
  auto forever = text("AB");
  gone->animate({.perCharacter = true, .time = 500, .removeAtEnd = true, .rotationRange = 15});
  kept->animate({.time = 500, .xScaleRange = 0.1});
  forever->animate({.xScaleRange = 0.1});
  // Taken with all three texts alive, so the one removal shows as live - 1.
  const size_t live = nv::bmtext::liveTexts();
  run(400);
  EXPECT_TRUE(gone);
  run(200);
  EXPECT_FALSE(gone);
  EXPECT_EQ(nv::bmtext::liveTexts(), live - 1);
  // Without removeAtEnd the text outlives its animation and merely stops moving.
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->isAnimating());
  // No time was given for this one, so it has no end to reach.
  run(5000);
  EXPECT_TRUE(forever->isAnimating());
}

TEST_F(TextTest, AnimationEndsEvenWhileTransitionsArePaused) {
  // Text animations have a pause of their own (below): the transitions' pause leaves them be.
  ASSERT_TRUE(registerTiny("tiny"));
  auto t = text("AB");
  t->animate({.time = 300, .removeAtEnd = true});
  nv::anim::to(t, {.time = 2000, .y = -100});
  nv::anim::pauseAll();
  run(400);
  EXPECT_FALSE(t);
  // The paused transition still aims at the removed text; resuming and running on shows that this
  // does no harm.
  nv::anim::resumeAll();
  run(100);
}

// Paused, a running animation and a marquee stand where they are and end as much later as
// they stood; one started while paused runs at once.
TEST_F(TextTest, PausedAnimationsStandAndGoOnFromWhereTheyStood) {
  ASSERT_TRUE(registerTiny("tiny"));
  auto floating = text("AB");
  auto scrolling = text("AB");
  floating->animate({.time = 500, .removeAtEnd = true, .rotationRange = 15});
  scrolling->startMarquee({.visibleChars = 20, .speed = 2.5});
  run(200);
  const double offset = scrolling->marqueeOffset();
  nv::bmtext::pauseAnimations();
  auto later = text("AB");
  later->animate({.time = 300, .removeAtEnd = true});
  run(1000);
  EXPECT_FALSE(later);
  EXPECT_TRUE(floating);
  EXPECT_DOUBLE_EQ(scrolling->marqueeOffset(), offset);
  nv::bmtext::resumeAnimations();
  run(250);
  EXPECT_TRUE(floating);
  EXPECT_NE(scrolling->marqueeOffset(), offset);
  run(100);
  EXPECT_FALSE(floating);
  scrolling->stopMarquee();
}

TEST_F(TextTest, MarqueeScrollsThroughItsWindow) {
  ASSERT_TRUE(registerTiny("tiny"));
  auto t = text("AB");  // one round is 22
  t->startMarquee({.visibleChars = 20, .speed = 2.5});
  EXPECT_DOUBLE_EQ(t->width, 20 * 11.0);  // twenty characters of the text's average advance
  run(200);
  // 200 ms is 12 steps of 1/60 s, so 30 scrolled; the offset wraps after each round of 22, leaving
  // 8.
  EXPECT_NEAR(t->marqueeOffset(), 30 - 22, 0.01);  // 2.5 per 1/60 s
  run(800);
  // 1000 ms in all: 60 steps make 150, less six rounds of 132, leaves 18.
  EXPECT_NEAR(t->marqueeOffset(), 150 - 6 * 22, 0.01);
  t->rotation = 90;
  run(100);
  // Rotating the text does not change the scroll: 6 more steps add 15.
  EXPECT_NEAR(t->marqueeOffset(), 165 - 7 * 22, 0.01);
  t->setText("ABAB");  // a new line keeps the window's character count
  EXPECT_DOUBLE_EQ(t->width, 220);
  t->stopMarquee();
  // Without the window the width is the text's own again: four characters of 11.
  EXPECT_DOUBLE_EQ(t->width, 44);

  auto twice = text("AB");
  twice->startMarquee({.visibleChars = 4, .speed = 1, .loops = 2});
  run(500);  // 30 scrolled: still in the second round
  EXPECT_NEAR(twice->marqueeOffset(), 8, 0.01);
  // 60 scrolled is past the two rounds of 44, so the marquee has ended and the offset is back at
  // 0.
  run(500);
  EXPECT_DOUBLE_EQ(twice->marqueeOffset(), 0);
}

TEST_F(TextTest, RemoveAllClearsEveryTextAndLeavesRefsEmpty) {
  ASSERT_TRUE(registerTiny("tiny"));
  const size_t before = nv::bmtext::liveTexts();
  auto panel = nv::display::newGroup();
  auto inPanel = nv::bmtext::newText({.font = "tiny", .text = "A", .parent = panel.get()});
  auto wobbling = text("AB");
  wobbling->animate({.perCharacter = true, .time = 2000, .removeAtEnd = true});
  auto scrolling = text("AB");
  scrolling->startMarquee({});
  auto keep = nv::bmtext::newText({.font = "tiny", .text = "A", .keepOnRemoveAll = true});
  nv::anim::to(wobbling, {.time = 1000, .alpha = 0});

  nv::bmtext::removeAll();
  EXPECT_FALSE(inPanel);
  EXPECT_FALSE(wobbling);
  EXPECT_FALSE(scrolling);
  // Only the text inside is removed; the group that held it stays, now without children.
  EXPECT_TRUE(panel);
  EXPECT_EQ(panel->numChildren(), 0u);
  EXPECT_TRUE(keep);
  EXPECT_EQ(nv::bmtext::liveTexts(), before + 1);
  run(3000);  // the animation and transition of a removed text are harmless
  // The reference is already empty, so this checks that removing it again is accepted.
  nv::remove(wobbling);
  nv::remove(keep);
  EXPECT_EQ(nv::bmtext::liveTexts(), before);
}

TEST_F(TextTest, TextsGoWithTheirGroupAndDoNotLeak) {
  ASSERT_TRUE(registerTiny("tiny"));
  const size_t texts = nv::bmtext::liveTexts(), objects = nv::display::liveObjects();
  for (int round = 0; round < 3; ++round) {
    auto g = nv::display::newGroup();
    for (int i = 0; i < 10; ++i)
      nv::bmtext::newText({.font = "tiny", .text = "AB", .parent = g.get()});
    text("loose");
    // Ten in the group and one outside it.
    EXPECT_EQ(nv::bmtext::liveTexts(), texts + 11);
    nv::remove(g);
    // Removing the group takes its ten texts along and leaves the loose one.
    EXPECT_EQ(nv::bmtext::liveTexts(), texts + 1);
    // Clears the loose text, so that each round starts from the same count.
    nv::bmtext::removeAll();
  }
  EXPECT_EQ(nv::bmtext::liveTexts(), texts);
  EXPECT_EQ(nv::display::liveObjects(), objects);
}

TEST_F(TextTest, AlertsWriteTheirCaptionsInTheUiFontAndSurviveTheCleanUp) {
  NV_SKIP_UNLESS(std::filesystem::exists(nv::display::dataDir() + "/fonts/ui.fnt"),
                 "no baked ui font in " << nv::display::dataDir());
  ASSERT_TRUE(nv::bmtext::installOverlayText());
  const size_t before = nv::bmtext::liveTexts();
  nv::native::showAlert("LEVELS COMPLETED", "All fifteen missions are done.", {"OK", "Later"});
  EXPECT_EQ(nv::bmtext::liveTexts(), before + 4);  // title, text, two buttons
  nv::bmtext::removeAll();                         // the game's clean-up under an open alert
  EXPECT_EQ(nv::bmtext::liveTexts(), before + 4);
  // Pressing a button closes the alert, which releases its four texts.
  EXPECT_TRUE(nv::native::pressAlertButton(1));
  EXPECT_EQ(nv::bmtext::liveTexts(), before);
  nv::native::setTextFactory(nullptr);
}

namespace {
const char* const kLongFolder =
    "/home/a-player-with-a-long-name/games/a-rather-long-folder-name-for-saved-games-1/"
    "a-rather-long-folder-name-for-saved-games-2/a-rather-long-folder-name-for-saved-games-3/"
    "a-rather-long-folder-name-for-saved-games-4/a-rather-long-folder-name-for-saved-games-5/"
    "nova-vanguard";
std::string lockTroubleIn(const std::string& dir) {
  return "The game cannot lock " + dir + " (No locks available), nor " + dir +
         "/nova-vanguard.lock in it (No locks available). So that no other copy of the game can "
         "overwrite its progress unseen, this copy saves nothing in " +
         dir + ": what you win in it is lost when it closes.";
}
std::string longestPath() {
  std::string path;
  while (path.size() + 44 <= 4095) path += "/a-rather-long-folder-name-for-saved-games-0";
  return path;
}
}  // namespace

// An alert's title, text and buttons never overlap and stay in its box, and the box on the
// screen, however long the text (a save folder's path is one long word).
TEST_F(TextTest, AnAlertsPartsStayApartInsideItsBoxForAnyText) {
  NV_SKIP_UNLESS(std::filesystem::exists(nv::display::dataDir() + "/fonts/ui.fnt"),
                 "no baked ui font in " << nv::display::dataDir());
  ASSERT_TRUE(nv::bmtext::installOverlayText());
  const std::string texts[] = {
      "All fifteen missions are done.",
      "/home/player/.local/share/nova-vanguard/playerData.txt cannot be written (/home/player/"
      ".local/share is a file, not a folder). Play goes on, but what you win from now on is lost "
      "at exit unless a later save works.",
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
      "sixteen seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three twenty-four "
      "twenty-five twenty-six twenty-seven twenty-eight twenty-nine thirty thirty-one thirty-two",
      // The kept file's path, one word wider than the widest box.
      "Your saved game could not be read and a new game starts. The damaged file was kept as "
      "/home/a-player-with-a-long-name/.local/share/nova-vanguard/saved-games/"
      "playerData.txt.damaged-20261230-214733-0001.",
      // A folder with a long path named three times: taller, at the usual size, than the box
      // can grow on the screen.
      lockTroubleIn(kLongFolder),
      // As long as a path can be (4095 bytes): too tall for the box even in small type.
      lockTroubleIn(longestPath()),
  };
  for (const std::string& body : texts) {
    SCOPED_TRACE(body.substr(0, 30));
    nv::native::showAlert("Progress not saved", body, {"OK"});
    nv::Group* overlay = nv::display::overlay();
    ASSERT_GT(overlay->numChildren(), 0u);
    struct Box {
      double x0, y0, x1, y1;
      double area() const { return (x1 - x0) * (y1 - y0); }
      bool holds(const Box& o) const {
        return o.x0 >= x0 - 1e-6 && o.x1 <= x1 + 1e-6 && o.y0 >= y0 - 1e-6 && o.y1 <= y1 + 1e-6;
      }
      bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    std::vector<Box> rects, texts;
    Box button{};
    std::function<void(nv::Object*)> collect = [&](nv::Object* o) {
      if (o->kind == nv::Kind::Group) {
        for (nv::Object* c : static_cast<nv::Group*>(o)->children()) collect(c);
        return;
      }
      Box b{};
      o->contentBounds(b.x0, b.y0, b.x1, b.y1);
      if (o->kind == nv::Kind::Rect)
        rects.push_back(b);
      else
        texts.push_back(b);
      if (o->name == "OK") button = b;
    };
    collect(overlay->children().back());
    // The rectangles from the largest: the dimming, the box's edge, the box, then the button.
    ASSERT_EQ(rects.size(), 4u);
    std::sort(rects.begin(), rects.end(),
              [](const Box& a, const Box& b) { return a.area() > b.area(); });
    const Box box = rects[2];
    std::vector<Box> parts{button};
    for (const Box& t : texts)  // the button's caption sits on the button
      if (!button.holds(t)) parts.push_back(t);
    ASSERT_EQ(parts.size(), 3u) << "the button, the title and the text";
    const Box screen{0, 0, 1280, 800};
    EXPECT_TRUE(screen.holds(rects[1])) << "the box's edge on the screen";
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(box.holds(parts[i])) << "part " << i << " inside the box";
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i].meets(parts[j])) << "parts " << i << " and " << j << " overlap";
    }
    EXPECT_TRUE(nv::native::pressAlertButton(1));
  }
  nv::native::setTextFactory(nullptr);
}

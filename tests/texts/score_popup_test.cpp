// The head-up texts of the mission scene.
#include "texts_fixture.h"

using game::scorePopup;

TEST_F(GameTexts, FloatingTextsStartAtTheObjectsEdgeAndMove) {
  struct Case {
    double y;
    std::optional<double> h;
    double start, end;
  };
  // The start is the top edge, y - h / 2, and the text rises 100 from there. When that edge is at
  // 50 or less it starts at the bottom edge and sinks 100 instead. The rows with y 80 and 81 pin
  // the switch: 80 - 30 = 50 gives 80 + 30 = 110, while 81 - 30 = 51 still rises.
  const Case cases[] = {
      {300, 100, 250, 150},  // above the object, rising
      {80, 60, 110, 210},    // top edge at 50: below it, sinking
      {81, 60, 51, -49},
      {600, {}, 600, 500},  // no height: from the point, rising
  };
  for (const auto& c : cases) {
    scorePopup().Launch(45, 400, c.y, c.h);
    // A copy of the handle, which turns false by itself when the text is removed.
    auto t = scorePopup().scorePop;
    EXPECT_EQ(t->text(), "45");
    EXPECT_EQ(t->fontName(), "FONT2");
    EXPECT_DOUBLE_EQ(t->y, c.start) << c.y;
    EXPECT_TRUE(t->isAnimating());
    run(1000);
    // Halfway in both place and opacity after 1000 ms; the first row is at (250 + 150) / 2 = 200.
    EXPECT_NEAR(t->y, (c.start + c.end) / 2, 1e-6) << c.y;
    EXPECT_NEAR(t->alpha, 0.5, 1e-6);
    // Brings the total to 1970 ms with the text still there; 20 ms more and it must be gone.
    run(970);
    ASSERT_TRUE(t);
    run(20);
    EXPECT_FALSE(t) << "the wobble's end removes the text";
  }
  const auto& gl = game::g();
  scorePopup().Launch("BONUS 2900 CREDITS!", gl.centerX, gl.centerY + 200);
  EXPECT_DOUBLE_EQ(scorePopup().scorePop->y, gl.centerY + 200);
  if (fontsBaked()) {
    // 5 + 4 + 8 characters; the two spaces make no glyph quads.
    EXPECT_EQ(scorePopup().scorePop->glyphs().size(), 17u);
  }
}

TEST_F(GameTexts, CreditsLabelFollowsTheRecordFromTheFirstFloatingText) {
  auto& sp = scorePopup();
  auto& pd = game::g().playerData;
  sp.LaunchCredits();
  EXPECT_EQ(sp.credits->text(), "CREDITS: 7000");
  pd.credits = 7100;
  // LaunchCredits only draws the label. Until a floating text is launched no listener follows the
  // record, so 7100 must not show yet.
  run(100);
  EXPECT_EQ(sp.credits->text(), "CREDITS: 7000");
  EXPECT_FALSE(sp.updatingCredits());
  const size_t listeners = nv::app::liveFrameListeners();
  sp.Launch(25, 100, 300, 40);
  sp.Launch(25, 100, 300, 40);  // the listener is added once
  EXPECT_EQ(nv::app::liveFrameListeners(), listeners + 1);
  nv::app::stepFrame();
  EXPECT_EQ(sp.credits->text(), "CREDITS: 7100");
  pd.credits = 7070.7;
  nv::app::stepFrame();
  EXPECT_EQ(sp.credits->text(), "CREDITS: 7070.7");
  // The listener is still registered at this point, so the next frame calls it with its label
  // gone.
  nv::remove(sp.credits);  // without the label it does nothing
  nv::app::stepFrame();
  sp.cleanUp();
  EXPECT_EQ(nv::app::liveFrameListeners(), listeners);
  EXPECT_FALSE(sp.updatingCredits());
}

TEST_F(GameTexts, CountdownStepsZoomAndFade) {
  auto& sp = scorePopup();
  const char* texts[] = {"GO!", "1", "2", "3"};
  // The number picks the text, with 0 as GO! and 1 to 3 as themselves; 4 and -1 below fall outside
  // and must create nothing.
  for (int n = 0; n <= 3; ++n) {
    sp.LaunchTimer(n);
    auto t = sp.launchTimer;
    EXPECT_EQ(t->text(), texts[n]);
    EXPECT_DOUBLE_EQ(t->x, game::g().centerX);
    // Half a second takes each step to four times its size and fully transparent, yet the text
    // object still exists then.
    run(500);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->xScale, 4, 1e-9);
    EXPECT_NEAR(t->alpha, 0, 1e-9);
  }
  const size_t before = nv::bmtext::liveTexts();
  sp.LaunchTimer(4);
  sp.LaunchTimer(-1);
  EXPECT_EQ(nv::bmtext::liveTexts(), before);
}

TEST_F(GameTexts, LabelsAndCaptionsSitWhereTheSceneWantsThem) {
  auto& sp = scorePopup();
  auto& gl = game::g();
  // Differs from the 5 set by the fixture, so the label must read the slot when it is launched.
  gl.playerData.achievement[game::kSlotDiamonds] = 7;
  sp.LaunchDiamonds();
  sp.LaunchHP();
  sp.LaunchHPDRO();
  sp.LaunchLaser();
  sp.LaunchGrab(200, 450);
  sp.LaunchRespawn();
  sp.LaunchCost(2);
  for (const char* kind : {"paused", "resume", "menu"}) sp.Launch2(kind);
  const size_t before = nv::bmtext::liveTexts();
  // One letter short of "paused": an unknown kind adds no text.
  sp.Launch2("pause");
  EXPECT_EQ(nv::bmtext::liveTexts(), before);

  EXPECT_EQ(sp.diamonds->text(), "7");
  EXPECT_EQ(sp.HP->text(), "SHIP ARMOR: 100%");
  EXPECT_EQ(sp.HPDRO->text(), "DROID ARMOR: 100%");
  EXPECT_EQ(sp.laser->text(), "LASER: 0%");
  EXPECT_EQ(sp.cost->text(), "COST: 2");
  EXPECT_EQ(sp.paused->text(), "GAME PAUSED");
  EXPECT_DOUBLE_EQ(sp.HP->alpha, 0);
  EXPECT_DOUBLE_EQ(sp.HPDRO->xScale, 0.6);
  EXPECT_DOUBLE_EQ(sp.cost->xScale, 0.8);
  EXPECT_DOUBLE_EQ(sp.menu->x, 100);
  EXPECT_DOUBLE_EQ(sp.resume->y, -80);
  // What follows measures drawn glyphs and so needs the baked fonts; the texts, scales and
  // positions above do not.
  if (!fontsBaked()) return;
  double x0, y0, x1, y1;
  sp.HP->contentBounds(x0, y0, x1, y1);  // left end at the screen's left edge
  EXPECT_NEAR(x0, gl.screenLeft, 1e-9);
  EXPECT_NEAR((y0 + y1) / 2, gl.screenTop + 25, 1e-9);
  sp.laser->contentBounds(x0, y0, x1, y1);  // right end at its right edge
  EXPECT_NEAR(x1, gl.screenRight, 1e-9);
  sp.grab->contentBounds(x0, y0, x1, y1);
  EXPECT_NEAR((x0 + x1) / 2, 200, 1e-9);
  // Rewriting a label keeps its end in place.
  sp.laser->setText("LASER READY!");
  sp.laser->contentBounds(x0, y0, x1, y1);
  EXPECT_NEAR(x1, gl.screenRight, 1e-9);
}

TEST_F(GameTexts, HeadUpCleanUpRemovesEveryTextAndStopsTheCreditsLabel) {
  auto& sp = scorePopup();
  // Belongs to the other text module, yet the head-up clean-up must take it as well.
  game::titleTexts().Launch("gameover");
  sp.LaunchCredits();
  sp.LaunchHP();
  sp.Launch(30, 500, 500, 20);
  auto rising = sp.scorePop;
  // Stops the floating text in mid-flight, so the clean-up has to deal with a running animation.
  run(300);
  sp.cleanUp();
  EXPECT_EQ(nv::bmtext::liveTexts(), 0u);
  EXPECT_FALSE(rising);
  EXPECT_FALSE(game::titleTexts().gameover);
  EXPECT_FALSE(sp.credits.slot());
  EXPECT_FALSE(sp.updatingCredits());
  // Runs well past the floating text's normal life, so a callback left behind would have time to
  // act.
  run(3000);
  EXPECT_EQ(nv::bmtext::liveTexts(), 0u);
}

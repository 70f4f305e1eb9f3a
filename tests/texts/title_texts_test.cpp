// The title-text module: every key of the table, the labels the screens rewrite, the pop
// texts and the clean-up.
#include <set>

#include "texts_fixture.h"

using game::titleTexts;

TEST_F(GameTexts, EveryTitleKeyMakesItsTextInItsField) {
  auto& tt = titleTexts();
  const auto& keys = game::TitleTexts::keys();
  EXPECT_EQ(keys.size(), 42u);
  // The set drops duplicates, so equal sizes mean that no key is listed twice.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  for (const auto& key : keys) {
    const size_t before = nv::bmtext::liveTexts();
    tt.Launch(key, 2);
    game::TextRef* f = tt.field(key);
    ASSERT_NE(f, nullptr) << key;
    ASSERT_TRUE(*f) << key;
    EXPECT_EQ((*f)->fontName(), "FONT1") << key;
    // Exactly one more text per key: a launch neither adds a second text nor replaces that of an
    // earlier key.
    EXPECT_EQ(nv::bmtext::liveTexts(), before + 1) << key;
    if (!fontsBaked()) continue;
    // Every character of every title is in the font's set: none is dropped.
    size_t shown = 0;
    // Adds 1 for each character other than a space, since spaces have no quad.
    for (char c : (*f)->text()) shown += c != ' ';
    EXPECT_EQ((*f)->glyphs().size(), shown) << key << ": " << (*f)->text();
  }
  // This key's field has a name of its own, so code that looks for a member called title will not
  // find it.
  EXPECT_EQ(tt.field("title"), &tt.MyTextBig2);
}

TEST_F(GameTexts, TitleTextsShowTheirValues) {
  auto& gl = game::g();
  gl.max_mission = 4;
  gl.playerData.credits = 7000;
  struct Case {
    const char* key;
    std::optional<double> value;
    std::string text;
  };
  // A row without a value makes the module take the text from the globals. The costs are those for
  // level 1, worked out by updateCost in the fixture's SetUp.
  const Case cases[] = {
      {"title", {}, gl.edit.gameTitle + "   "},
      {"mission", {}, "MISSION SELECT"},
      {"missionSelected", {}, "4"},
      {"plcredits", {}, "CREDITS: 7000"},
      {"wpnLvlLab", 3, "LEVEL 3"},
      {"lasLvlLab", {}, "LEVEL 1"},  // no value: the record's level
      {"armUpCostLab", {}, "4000"},
      {"wpnUpCostLab", {}, "8500"},
      {"droAvailableCr", {}, "7000"},
      {"lasUpgrLab", {}, "UPGRADE!"},
      {"abouttext", {}, gl.edit.aboutText},
      {"gameover", {}, "MISSION FAILED"},
  };
  for (const auto& c : cases) {
    titleTexts().Launch(c.key, c.value);
    EXPECT_EQ((*titleTexts().field(c.key))->text(), c.text) << c.key;
  }
  // Launching the key again makes a label with the current credits. The sum may carry a binary
  // rounding tail, which the number format cuts off at 14 significant digits.
  gl.playerData.credits = 7000 + 70 + 0.7 * 1;
  titleTexts().Launch("plcredits");
  EXPECT_EQ(titleTexts().plcredits->text(), "CREDITS: 7070.7");
}

TEST_F(GameTexts, UnknownKeysMakeNothing) {
  titleTexts().Launch("mission");
  auto held = titleTexts().mission;
  const size_t before = nv::bmtext::liveTexts();
  // Near misses of real names: another case, an extra letter, the front part of wpnLvlLab, and a
  // field that has its own launch method. Keys must match exactly.
  for (const char* key : {"", "Mission", "titles", "wpnLvl", "UpgradePop"})
    titleTexts().Launch(key);
  EXPECT_EQ(nv::bmtext::liveTexts(), before);
  // Even "Mission" must leave the text held under "mission" in place.
  EXPECT_TRUE(titleTexts().mission == held);
  EXPECT_EQ(titleTexts().field("nope"), nullptr);
}

TEST_F(GameTexts, TitleTextsLookAsTheScreensWantThem) {
  auto& tt = titleTexts();
  auto& gl = game::g();
  for (const auto& key : game::TitleTexts::keys()) tt.Launch(key);
  // The main menu's title: turned, doubled, scrolling, fading in near the right edge.
  auto& title = tt.MyTextBig2;
  EXPECT_DOUBLE_EQ(title->x, gl.screenRight - 100);
  EXPECT_DOUBLE_EQ(title->y, -100);
  EXPECT_DOUBLE_EQ(title->rotation, 90);
  EXPECT_DOUBLE_EQ(title->xScale, 2);
  EXPECT_TRUE(title->hasMarquee());
  EXPECT_DOUBLE_EQ(title->alpha, 0);
  EXPECT_DOUBLE_EQ(tt.available->xScale, 0.8);
  EXPECT_DOUBLE_EQ(tt.plcredits->xScale, 0.7);
  EXPECT_DOUBLE_EQ(tt.readtext->xScale, 0.7);
  if (fontsBaked()) {
    EXPECT_GT(tt.abouttext->lineCount(), 1);
  }
  EXPECT_TRUE(tt.mission->isAnimating());
  EXPECT_FALSE(tt.wpnLvlLab->isAnimating());
  EXPECT_DOUBLE_EQ(tt.gameover->x, gl.centerX);
  EXPECT_DOUBLE_EQ(tt.gameover->y, gl.centerY);
  EXPECT_DOUBLE_EQ(tt.lvlcomplete->alpha, 0);
  EXPECT_DOUBLE_EQ(tt.wpnUpgrLab->x, -150);
  EXPECT_DOUBLE_EQ(tt.wpnUpgrLab->y, 250);
  // Taken before any frame runs, to compare with the offset a second later.
  const double scrolled = title->marqueeOffset();
  run(1000);
  EXPECT_NEAR(tt.gameover->alpha, 1, 1e-9);
  EXPECT_TRUE(tt.gameover->isAnimating());
  // The bounds fit an even fade over about 2.5 s, where 1000 / 2500 gives 0.4; the title is fully
  // opaque after 1500 ms more.
  EXPECT_GT(title->alpha, 0.3);
  EXPECT_LT(title->alpha, 0.5);
  if (fontsBaked()) {
    EXPECT_NE(title->marqueeOffset(), scrolled);
  }
  run(1500);
  EXPECT_NEAR(title->alpha, 1, 1e-9);
  EXPECT_TRUE(tt.lvlcomplete->isAnimating());  // pulses while it exists
}

TEST_F(GameTexts, UpdateTextsRewritesTheTwelveUpgradeLabels) {
  auto& tt = titleTexts();
  auto& gl = game::g();
  // Four prefixes times three suffixes give the twelve labels. All start from the value 1, so a
  // label that updateTexts missed would still show it.
  for (const char* p : {"wpn", "arm", "dro", "las"})
    for (const char* s : {"LvlLab", "UpCostLab", "AvailableCr"}) tt.Launch(std::string(p) + s, 1);
  gl.playerData.wpnLvl = 2;
  gl.playerData.armLvl = 3;
  gl.playerData.droLvl = 4;
  gl.playerData.lasLvl = 5;
  gl.playerData.credits = 1234.5;
  // Must come before updateTexts so that the prices belong to the new levels: the weapon costs
  // 12000 at level 2 against 8500 at level 1.
  game::updateCost();
  tt.updateTexts();
  EXPECT_EQ(tt.wpnLvlLab->text(), "LEVEL 2");
  EXPECT_EQ(tt.armLvlLab->text(), "LEVEL 3");
  EXPECT_EQ(tt.droLvlLab->text(), "LEVEL 4");
  EXPECT_EQ(tt.lasLvlLab->text(), "LEVEL 5");
  EXPECT_EQ(tt.wpnUpCostLab->text(), "12000");
  EXPECT_EQ(tt.armUpCostLab->text(), "13000");
  EXPECT_EQ(tt.droUpCostLab->text(), "19000");
  EXPECT_EQ(tt.lasUpCostLab->text(), "28500");
  for (auto* f : {&tt.wpnAvailableCr, &tt.armAvailableCr, &tt.droAvailableCr, &tt.lasAvailableCr})
    EXPECT_EQ((*f)->text(), "1234.5");
  tt.cleanUp();
  tt.updateTexts();  // with the labels gone it does nothing
}

TEST_F(GameTexts, PopTextsAnimateIndependently) {
  auto& tt = titleTexts();
  tt.PopLaunch(300, 100);
  // The next PopLaunch puts its own text in the field, so the first can only be followed through
  // this copy.
  auto first = tt.UpgradePop;
  EXPECT_DOUBLE_EQ(first->xScale, 0.01);
  run(250);
  tt.PopLaunch(300, 100);
  EXPECT_FALSE(tt.UpgradePop == first);
  EXPECT_TRUE(first);
  // The first text is now 500 ms old and has reached full size and a whole turn; the second,
  // launched halfway, is only 250 ms old and must still be smaller.
  run(250);
  EXPECT_NEAR(first->xScale, 1.4, 1e-9);
  EXPECT_NEAR(first->rotation, 360, 1e-9);
  EXPECT_LT(tt.UpgradePop->xScale, 1.4);
  tt.Pop2Launch(10, 20);
  EXPECT_EQ(tt.MaxReachedPop->text(), "MAX LEVEL!");
  // Leaves the second text 2250 ms old and faded out.
  run(2000);
  EXPECT_NEAR(tt.UpgradePop->alpha, 0, 1e-9);
  EXPECT_TRUE(first);  // invisible until the clean-up
}

TEST_F(GameTexts, TitleCleanUpLeavesNoTextAndEmptyFields) {
  auto& tt = titleTexts();
  for (const auto& key : game::TitleTexts::keys()) tt.Launch(key, 1);
  tt.PopLaunch(0, 0);
  game::scorePopup().LaunchCredits();  // the clean-up takes every bitmap text
  auto panel = nv::display::newGroup();
  // Moves the text into a group, so the clean-up must also find texts that sit inside a panel.
  panel->insert(tt.mission);
  auto kept = tt.wpn;
  tt.cleanUp();
  EXPECT_EQ(nv::bmtext::liveTexts(), 0u);
  for (const auto& key : game::TitleTexts::keys()) EXPECT_FALSE(tt.field(key)->slot()) << key;
  EXPECT_FALSE(tt.UpgradePop.slot());
  // The copied handle must notice the removal too, not just the module's own field.
  EXPECT_FALSE(kept);
  EXPECT_FALSE(game::scorePopup().credits);
  // Gives animations of the removed texts a chance to run before the test ends.
  run(100);
  // The clean-up takes texts but not groups, so the test removes its own panel.
  nv::remove(panel);
}

// Every word the title-text module writes, key by key, as the player reads it: the titles and
// labels of the screens and the two pop texts. (The mission's own words are read off the real
// scene in tests/play_flow.)
#include <map>
#include <optional>
#include <string>

#include "texts_fixture.h"

using game::titleTexts;

// Sets the shared globals to known values, launches the keys one at a time and compares the string
// each field then holds with a table. No frame runs in between, so the words are read just as the
// launch left them.
TEST_F(GameTexts, EveryTitleKeyWritesItsOwnWords) {
  auto& gl = game::g();
  gl.max_mission = 4;
  gl.playerData.credits = 7000;
  gl.playerData.wpnLvl = 2;
  gl.playerData.armLvl = 3;
  gl.playerData.droLvl = 4;
  gl.playerData.lasLvl = 5;
  // SetUp worked out the costs from fresh globals, so they must be worked out again for the levels
  // set above, or the four cost labels would not match the table.
  game::updateCost();
  // The game title and about text are taken from the globals, so editing them there does not break
  // this table; the other words are spelled out.
  const std::map<std::string, std::string> words = {
      {"title", gl.edit.gameTitle + "   "},
      {"mission", "MISSION SELECT"},
      {"missionSelected", "4"},
      {"upgrade", "UPGRADES"},
      {"available", "READY!"},
      {"plcredits", "CREDITS: 7000"},
      {"about", "ABOUT"},
      {"abouttext", gl.edit.aboutText},
      {"read", "PLEASE READ"},
      {"readtext",
       "I WOULD BE GRATEFUL IF YOU RATE AND WRITE A REVIEW FOR THIS GAME. THIS WAY YOU CAN HELP "
       "ME PROMOTE IT, SO MORE USERS WILL PLAY!"},
      {"rate", "RATE!"},
      {"choose", "UPGRADES"},
      {"wpn", "BASIC WEAPON"},
      {"arm", "SHIP ARMOR"},
      {"dro", "DROID SUPPORT"},
      {"las", "LASER"},
      {"wpnLvlLab", "LEVEL 2"},
      {"armLvlLab", "LEVEL 3"},
      {"droLvlLab", "LEVEL 4"},
      {"lasLvlLab", "LEVEL 5"},
      {"wpnCostLab", "UPGRADE COST:"},
      {"armCostLab", "UPGRADE COST:"},
      {"droCostLab", "UPGRADE COST:"},
      {"lasCostLab", "UPGRADE COST:"},
      {"wpnUpCostLab", "12000"},  // 5000 + 3500 x 2
      {"armUpCostLab", "13000"},  // 4000 + 3000 x 3
      {"droUpCostLab", "19000"},  // 5000 + 3500 x 4
      {"lasUpCostLab", "28500"},  // 6000 + 4500 x 5
      {"wpnAvailable", "AVAILABLE:"},
      {"armAvailable", "AVAILABLE:"},
      {"droAvailable", "AVAILABLE:"},
      {"lasAvailable", "AVAILABLE:"},
      {"wpnAvailableCr", "7000"},
      {"armAvailableCr", "7000"},
      {"droAvailableCr", "7000"},
      {"lasAvailableCr", "7000"},
      {"wpnUpgrLab", "UPGRADE!"},
      {"armUpgrLab", "UPGRADE!"},
      {"droUpgrLab", "UPGRADE!"},
      {"lasUpgrLab", "UPGRADE!"},
      {"gameover", "MISSION FAILED"},
      {"lvlcomplete", "LEVEL COMPLETE!"},
  };
  const auto& keys = game::TitleTexts::keys();
  // Catches a key added to the module without a row here, which the loop over the table would
  // never visit.
  EXPECT_EQ(keys.size(), words.size());
  for (const auto& [key, text] : words) {
    // Only these four labels get their number through Launch; the other keys pass an empty
    // optional, and credits and costs come from the globals.
    const std::map<std::string, double> levels = {
        {"wpnLvlLab", 2}, {"armLvlLab", 3}, {"droLvlLab", 4}, {"lasLvlLab", 5}};
    auto level = levels.find(key);
    titleTexts().Launch(key, level == levels.end() ? std::optional<double>() : level->second);
    game::TextRef* field = titleTexts().field(key);
    // Both checks stop the test before a missing field or an empty reference is dereferenced
    // below.
    ASSERT_NE(field, nullptr) << key;
    ASSERT_TRUE(*field) << key;
    EXPECT_EQ((*field)->text(), text) << key;
  }
  // The two pop texts have their own launch calls and members, so they are checked apart from the
  // table.
  titleTexts().PopLaunch(0, 0);
  titleTexts().Pop2Launch(0, 0);
  EXPECT_EQ(titleTexts().UpgradePop->text(), "UPGRADED!");
  EXPECT_EQ(titleTexts().MaxReachedPop->text(), "MAX LEVEL!");
}

// The title-text module `titleTexts`: the titles and labels of the screens in "FONT1", made by
// key and held in a field named after the key, through which the screens place, change and
// drop them; the two upgrade pop texts; and the clean-up that clears every bitmap text.
// Depends on engine/bmtext, engine/anim and the shared globals.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts/game_fonts.h"

namespace game {

struct TitleTexts {
  // One field per key; the key "title" fills MyTextBig2. A field holds the text made last.
  TextRef MyTextBig2, mission, missionSelected, upgrade, available, plcredits;
  TextRef about, abouttext, read, readtext, rate, choose;
  TextRef wpn, arm, dro, las;
  TextRef wpnLvlLab, armLvlLab, droLvlLab, lasLvlLab;
  TextRef wpnCostLab, armCostLab, droCostLab, lasCostLab;
  TextRef wpnUpCostLab, armUpCostLab, droUpCostLab, lasUpCostLab;
  TextRef wpnAvailable, armAvailable, droAvailable, lasAvailable;
  TextRef wpnAvailableCr, armAvailableCr, droAvailableCr, lasAvailableCr;
  TextRef wpnUpgrLab, armUpgrLab, droUpgrLab, lasUpgrLab;
  TextRef gameover, lvlcomplete;
  // The pop texts of the upgrade screen.
  TextRef UpgradePop, MaxReachedPop;

  // Registers "FONT1"; every scene that shows bitmap texts calls it in its create event.
  void create();
  // Makes the text of key and stores it in the key's field. value is read by the four level
  // labels only (the record's level stands in when none is given). Unknown keys make nothing.
  void Launch(std::string_view key, std::optional<double> value = std::nullopt);
  // Rewrites the level, cost and credits labels of the four upgrade panels from the record.
  void updateTexts();
  // "UPGRADED!" / "MAX LEVEL!" at (x, y) on the screen, spinning up and fading out.
  void PopLaunch(double x, double y);
  void Pop2Launch(double x, double y);
  // Drops every field, then removes every bitmap text that exists.
  void cleanUp();

  // The field of a key, or nullptr for a key not in the table.
  TextRef* field(std::string_view key);
  // The 42 keys, in table order.
  static const std::vector<std::string>& keys();
};

// The one module instance.
TitleTexts& titleTexts();

}  // namespace game

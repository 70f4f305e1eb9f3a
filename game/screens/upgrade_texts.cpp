// Upgrade screen labels: the title-text module's panel keys, its label refresh and its pops.
#include "game/screens/upgrade_texts.h"

#include "game/texts/title_texts.h"

namespace game::screens::upgrade_texts {

void launchPanel(const std::string& prefix, int level, nv::Group* panel) {
  TitleTexts& t = titleTexts();
  // The empty suffix makes the bare prefix a key as well: "wpn" gives "wpn", "wpnLvlLab",
  // "wpnCostLab" and so on.
  for (const std::string suffix :
       {"", "LvlLab", "CostLab", "UpCostLab", "Available", "AvailableCr", "UpgrLab"}) {
    const std::string key = prefix + suffix;
    if (suffix == "LvlLab")
      t.Launch(key, level);
    else
      t.Launch(key);
    // Looked up after Launch, which fills the field. A key without a text is skipped, and a null
    // panel leaves the texts where Launch put them.
    TextRef* field = t.field(key);
    if (nv::bmtext::Text* text = field ? field->get() : nullptr; text && panel) panel->insert(text);
  }
}

void updateTexts() { titleTexts().updateTexts(); }
void popLaunch(double x, double y) { titleTexts().PopLaunch(x, y); }
void pop2Launch(double x, double y) { titleTexts().Pop2Launch(x, y); }

}  // namespace game::screens::upgrade_texts

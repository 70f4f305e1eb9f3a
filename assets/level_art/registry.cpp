// Level art registry: joins the families and holds the outlines the level records fix.
#include "assets/level_art/level_art.h"

namespace art {

// Joins the family lists in a fixed order, ships first and bosses last, without looking for
// duplicate names. It also keeps a small table of outlines, built on the first call and shared by
// reference afterwards. Drawers such as the rocks look their shape up there by file name while
// they draw.
std::vector<Drawer> allArt() {
  std::vector<Drawer> all;
  for (auto family : {shipArt, backgroundArt, decorationArt, rockArt, enemyArt, bossArt}) {
    for (Drawer& d : family()) all.push_back(std::move(d));
  }
  return all;
}

const std::vector<std::pair<std::string, Poly>>& fixedOutlines() {
  static const std::vector<std::pair<std::string, Poly>> outlines = {
      {"ship_new.png",
       {{-122, -5}, {2, -64}, {70, -64}, {120, -2}, {120, 1}, {70, 64}, {2, 64}, {-122, 4}}},
      {"rock1.png",
       {{-38, -10}, {4, -37}, {30, -28}, {36, -15}, {36, 11}, {24, 37}, {6, 37}, {-26, 21}}},
      {"rock2.png",
       {{-120, -124},
        {-22, -202},
        {96, -122},
        {134, 90},
        {80, 190},
        {10, 202},
        {-98, 110},
        {-124, 62}}},
      {"rock3.png",
       {{-224, 133},
        {-110, -162},
        {-44, -181},
        {204, -170},
        {224, -138},
        {152, 23},
        {10, 174},
        {-170, 180}}},
  };
  return outlines;
}

// Matches the whole name, case included, and returns a copy. An unknown name is not reported, so a
// caller sees it as a polygon without points.
Poly fixedOutline(const std::string& file) {
  for (const auto& [name, p] : fixedOutlines()) {
    if (name == file) return p;
  }
  return {};
}

}  // namespace art

// The key table of the title texts and how each key's text is made.
#include "game/texts/title_texts.h"

#include <functional>

#include "engine/anim/anim.h"
#include "game/core/engine_start.h"
#include "game/core/globals.h"
#include "game/texts/number_format.h"

namespace game {
namespace {

// Makes title and label texts from one table whose rows tie a key to its field, string function,
// position and look. Launch finds the row, reads its string and position at that moment, builds
// the text, applies the look and stores it in the field. updateTexts later rewrites the panel
// labels that exist, and cleanUp walks the same table to empty the fields. The table is built on
// first use and only read after that. create registers the font that the texts name, so scenes
// call it before they launch anything.
const char* const kFont = "FONT1";
constexpr double kSpacing = -5;

// How a key's text looks once made.
enum class Look { Plain, Pulse, Scale08, Scale07, Wrapped, Title, EndPulse };
// Where its position comes from.
enum class Place { Given, TitleCorner, Centre };

struct Row {
  std::string key;
  // A pointer to member, so the shared table names a field without being tied to a TitleTexts
  // instance.
  TextRef TitleTexts::*field;
  // A function and not a string, because credits, levels and costs must be read when the text is
  // launched, not when the table is built. Its argument is the value passed to Launch.
  std::function<std::string(std::optional<double>)> text;
  Place place;
  // Used only with Place::Given; the other places get their position from the screen globals in
  // Launch.
  double x, y;
  Look look;
};

// Gives a constant caption the signature the rows need. The lambda keeps its own copy of s, since
// it lives on in the static table.
std::function<std::string(std::optional<double>)> fixed(std::string s) {
  return [s](std::optional<double>) { return s; };
}
// Calls read each time a text is made, so the label starts with the current number; a value passed
// to Launch is ignored.
std::function<std::string(std::optional<double>)> number(std::function<double()> read) {
  return [read](std::optional<double>) { return formatNumber(read()); };
}
double credits() { return g().playerData.credits; }

// Per upgrade: key prefix, the panel title, its level in the record and its cost global.
struct Upgrade {
  const char* prefix;
  const char* title;
  int PlayerData::*level;
  double Globals::*cost;
  // The order is a contract: the suffix table in buildTable uses indices 1 to 6, and updateTexts
  // uses 1, 3 and 5. All entries have the same type, so a swap would compile and put texts in the
  // wrong fields.
  TextRef TitleTexts::*
      fields[7];  // title, LvlLab, CostLab, UpCostLab, Available, AvailableCr, UpgrLab
};
using T = TitleTexts;
const Upgrade kUpgrades[4] = {
    {"wpn",
     "BASIC WEAPON",
     &PlayerData::wpnLvl,
     &Globals::wpnUpgrCost,
     {&T::wpn, &T::wpnLvlLab, &T::wpnCostLab, &T::wpnUpCostLab, &T::wpnAvailable,
      &T::wpnAvailableCr, &T::wpnUpgrLab}},
    {"arm",
     "SHIP ARMOR",
     &PlayerData::armLvl,
     &Globals::armUpgrCost,
     {&T::arm, &T::armLvlLab, &T::armCostLab, &T::armUpCostLab, &T::armAvailable,
      &T::armAvailableCr, &T::armUpgrLab}},
    {"dro",
     "DROID SUPPORT",
     &PlayerData::droLvl,
     &Globals::droUpgrCost,
     {&T::dro, &T::droLvlLab, &T::droCostLab, &T::droUpCostLab, &T::droAvailable,
      &T::droAvailableCr, &T::droUpgrLab}},
    {"las",
     "LASER",
     &PlayerData::lasLvl,
     &Globals::lasUpgrCost,
     {&T::las, &T::lasLvlLab, &T::lasCostLab, &T::lasUpCostLab, &T::lasAvailable,
      &T::lasAvailableCr, &T::lasUpgrLab}},
};

// The row order is also the order keys() reports: 12 screen texts, 4 panel titles, 6 labels for
// each of 4 upgrades, then 2 mission-end texts, 42 in all.
std::vector<Row> buildTable() {
  std::vector<Row> rows = {
      {"title", &T::MyTextBig2, [](std::optional<double>) { return g().edit.gameTitle + "   "; },
       Place::TitleCorner, 0, 0, Look::Title},
      {"mission", &T::mission, fixed("MISSION SELECT"), Place::Given, 200, -200, Look::Pulse},
      {"missionSelected", &T::missionSelected, number([] { return double(g().max_mission); }),
       Place::Given, 0, 0, Look::Plain},
      {"upgrade", &T::upgrade, fixed("UPGRADES"), Place::Given, 50, -200, Look::Pulse},
      {"available", &T::available, fixed("READY!"), Place::Given, 50, -125, Look::Scale08},
      {"plcredits", &T::plcredits,
       [](std::optional<double>) { return "CREDITS: " + formatNumber(credits()); }, Place::Given,
       200, -50, Look::Scale07},
      {"about", &T::about, fixed("ABOUT"), Place::Given, 150, -200, Look::Pulse},
      {"abouttext", &T::abouttext, [](std::optional<double>) { return g().edit.aboutText; },
       Place::Given, 150, 0, Look::Wrapped},
      {"read", &T::read, fixed("PLEASE READ"), Place::Given, 150, -200, Look::Pulse},
      {"readtext", &T::readtext, [](std::optional<double>) { return g().edit.rateText; },
       Place::Given, 150, 0, Look::Wrapped},
      {"rate", &T::rate, fixed("RATE!"), Place::Given, 100, -200, Look::Pulse},
      {"choose", &T::choose, fixed("UPGRADES"), Place::Given, 100, -300, Look::Pulse},
  };
  for (const Upgrade& u : kUpgrades) {
    // The bare prefix is the key of the panel title, so "wpn" makes "BASIC WEAPON".
    std::string p = u.prefix;
    rows.push_back({p, u.fields[0], fixed(u.title), Place::Given, -80, -300, Look::Pulse});
  }
  struct Suffix {
    const char* name;
    int field;
    double x, y;
  };
  // Positions belong to the label kind, so the four upgrades share them: wpnCostLab and lasCostLab
  // both start at (-80, -100).
  const Suffix suffixes[] = {{"LvlLab", 1, -80, -200},     {"CostLab", 2, -80, -100},
                             {"UpCostLab", 3, -80, -50},   {"Available", 4, -80, 50},
                             {"AvailableCr", 5, -80, 100}, {"UpgrLab", 6, -150, 250}};
  for (const Suffix& s : suffixes) {
    for (const Upgrade& u : kUpgrades) {
      std::function<std::string(std::optional<double>)> text;
      switch (s.field) {
        case 1: {
          auto level = u.level;
          // Tests whether a value was given, not whether it is nonzero: an explicit 0 is shown as
          // 0, and only a missing value falls back to the record.
          text = [level](std::optional<double> v) {
            return "LEVEL " + formatNumber(v ? *v : double(g().playerData.*level));
          };
          break;
        }
        case 2:
          text = fixed("UPGRADE COST:");
          break;
        case 3: {
          auto cost = u.cost;
          text = number([cost] { return g().*cost; });
          break;
        }
        case 4:
          text = fixed("AVAILABLE:");
          break;
        case 5:
          text = number(credits);
          break;
        default:
          text = fixed("UPGRADE!");
          break;
      }
      // Prefix and suffix together must spell the field's name, as "las" and "CostLab" do for
      // lasCostLab.
      rows.push_back({std::string(u.prefix) + s.name, u.fields[s.field], text, Place::Given, s.x,
                      s.y, Look::Plain});
    }
  }
  rows.push_back(
      {"gameover", &T::gameover, fixed("MISSION FAILED"), Place::Centre, 0, 0, Look::EndPulse});
  rows.push_back({"lvlcomplete", &T::lvlcomplete, fixed("LEVEL COMPLETE!"), Place::Centre, 0, 0,
                  Look::EndPulse});
  return rows;
}

// The vector never changes once built, so pointers to its rows stay valid for the whole run.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = buildTable();
  return rows;
}

const Row* rowOf(std::string_view key) {
  for (const Row& r : table())
    if (r.key == key) return &r;
  return nullptr;
}

// The title pulse: the whole text breathing in scale while it exists.
void pulse(const TextRef& t) {
  t->animate(
      {.perCharacter = false, .time = 0, .frequency = 300, .xScaleRange = 0.1, .yScaleRange = 0.1});
}

// Launch and the pops both build through here, which keeps font and spacing the same for all of
// them.
TextRef makeText(const std::string& text, double x, double y, double wrapWidth = 0) {
  return nv::bmtext::newText(
      {.font = kFont, .text = text, .x = x, .y = y, .spacing = kSpacing, .wrapWidth = wrapWidth});
}

// Both tweens start together: growth and one full turn end after 500 ms, a quarter of the way
// through the 2000 ms fade.
TextRef makePop(const std::string& text, double x, double y) {
  TextRef t = makeText(text, x, y);
  t->xScale = t->yScale = 0.01;
  nv::anim::to(t, {.time = 500, .xScale = 1.4, .yScale = 1.4, .rotation = 360});
  nv::anim::to(t, {.time = 2000, .alpha = 0});
  return t;
}

}  // namespace

TitleTexts& titleTexts() {
  static TitleTexts module;
  return module;
}

const std::vector<std::string>& TitleTexts::keys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> out;
    for (const Row& r : table()) out.push_back(r.key);
    return out;
  }();
  return k;
}

// Returns the address of the field itself, so a caller can replace or reset the held text in
// place.
TextRef* TitleTexts::field(std::string_view key) {
  const Row* r = rowOf(key);
  return r ? &(this->*(r->field)) : nullptr;
}

void TitleTexts::create() {
  startEngine();  // the engine side starts with the first text module that needs it
  registerGameFont(kFont, 30, {{":", 10}, {",", 20}, {".", 20}, {"'", -4}, {"-", 20}});
}

// Launching a key again makes another text, and the field then refers to the newer one.
void TitleTexts::Launch(std::string_view key, std::optional<double> value) {
  const Row* r = rowOf(key);
  if (!r) return;
  double x = r->x, y = r->y;
  if (r->place == Place::TitleCorner) {
    // Read at launch so the title follows the actual screen edge: a screenRight of 1280 gives x =
    // 1180.
    x = g().screenRight - 100;
    y = -100;
  } else if (r->place == Place::Centre) {
    x = g().centerX;
    y = g().centerY;
  }
  TextRef t = makeText(r->text(value), x, y, r->look == Look::Wrapped ? 1200 : 0);
  switch (r->look) {
    case Look::Plain:
      break;
    case Look::Pulse:
      pulse(t);
      break;
    case Look::Scale08:
      t->xScale = t->yScale = 0.8;
      break;
    case Look::Scale07:
    case Look::Wrapped:
      t->xScale = t->yScale = 0.7;
      break;
    case Look::Title:
      t->xScale = t->yScale = 2;
      t->rotation = 90;
      // Starts invisible so that the tween below can fade it in over 2500 ms while the marquee
      // runs.
      t->alpha = 0;
      t->startMarquee({.visibleChars = 20, .speed = 2.5, .loops = 0});
      nv::anim::to(t, {.time = 2500, .alpha = 1});
      break;
    case Look::EndPulse:
      t->alpha = 0;
      // The pulse works on scale and the tween on alpha, so the two can run at once.
      pulse(t);
      nv::anim::to(t, {.time = 1000, .alpha = 1});
      break;
  }
  this->*(r->field) = t;
}

// Empty fields are skipped, so this may be called whichever labels exist. It reads the record, not
// the value given to Launch: a label launched with 3 while the record holds 2 shows 2 afterwards.
void TitleTexts::updateTexts() {
  const Globals& gl = g();
  for (const Upgrade& u : kUpgrades) {
    if (auto* t = (this->*(u.fields[1])).get())
      t->setText("LEVEL " + formatNumber(gl.playerData.*(u.level)));
    if (auto* t = (this->*(u.fields[3])).get()) t->setText(formatNumber(gl.*(u.cost)));
    if (auto* t = (this->*(u.fields[5])).get()) t->setText(formatNumber(gl.playerData.credits));
  }
}

void TitleTexts::PopLaunch(double x, double y) { UpgradePop = makePop("UPGRADED!", x, y); }
void TitleTexts::Pop2Launch(double x, double y) { MaxReachedPop = makePop("MAX LEVEL!", x, y); }

void TitleTexts::cleanUp() {
  for (const Row& r : table()) (this->*(r.field)).reset();
  // The pops have no table row, so the loop above does not reach them; a new field without a row
  // needs its own reset here too.
  UpgradePop.reset();
  MaxReachedPop.reset();
  nv::bmtext::removeAll();
}

}  // namespace game

// Game property rules of a level: every rock, enemy and boss carries its hit points, kind and
// code, with values the play scene can act on.
#include "game/levels/game_properties.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "game/levels/enemy_types.h"

namespace game {
namespace {

using Properties = std::vector<std::pair<std::string, std::string>>;

const std::string* find(const Properties& props, std::string_view key) {
  for (const auto& [k, v] : props)
    if (k == key) return &v;
  return nullptr;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s.substr(0, 40))
    out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return out + (s.size() > 40 ? "...\"" : "\"");
}

// Hit points are written as digits with an optional sign and fraction ("150", "-5", "12.5");
// the play scene reads them as numbers.
bool readHitPoints(const std::string& text, double& out) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t digits = 0, fraction = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    if (fraction == 0) return false;
  }
  if (digits == 0 || i != text.size()) return false;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), out);
  if (read.ec == std::errc::result_out_of_range) out = HUGE_VAL;  // digits beyond any double
  return true;
}

// Code 100 never acts, so no enemy type has it.
bool isEnemyCode(int code) { return code == 100 || levels::findEnemyType(code) != nullptr; }

bool isBossCode(int code) { return code >= 201 && code <= 225; }

// The checks of one object; `where` names it as the level parser's messages do.
class ObjectCheck {
 public:
  ObjectCheck(const std::string& file, std::string where, const nv::level::ObjectRecord& o,
              std::string* error)
      : file_(file), where_(std::move(where)), props_(o.properties), error_(error) {}

  bool fail(const std::string& what) const {
    if (error_) *error_ = file_ + ": " + where_ + ": " + what;
    return false;
  }

  // The text of a property the object must carry.
  bool needed(const char* key, const std::string*& out) const {
    out = find(props_, key);
    return out ? true : fail("properties has no \"" + std::string(key) + "\"");
  }

  bool hitPoints(const char* key, double& out) const {
    const std::string* text = find(props_, key);
    if (!text) return true;
    if (!readHitPoints(*text, out))
      return fail("properties." + std::string(key) + " " + quoted(*text) +
                  " is not a number of hit points written in digits (such as \"150\")");
    if (!(out > 0 && out <= kMaxHitPoints))
      return fail("properties." + std::string(key) + " " + quoted(*text) +
                  " is outside the hit points a level may give (above 0, at most 100000)");
    return true;
  }

  // cHP and HP: numbers in range, the same at the start; kept as read.
  bool hitPointsAgree() {
    double full = 0, now = 0;
    if (!hitPoints("cHP", full) || !hitPoints("HP", now)) return false;
    const std::string *cHP = find(props_, "cHP"), *HP = find(props_, "HP");
    if (cHP && HP && full != now)
      return fail("properties.HP " + quoted(*HP) + " differs from cHP " + quoted(*cHP) +
                  " (an object starts with its full hit points)");
    read_.hasFullHP = cHP != nullptr;
    read_.cHP = full;
    read_.HP = now;
    return true;
  }

  // What every rock, enemy and the boss carries: cHP, HP and its kind.
  bool hittable(const char* layer, const char* kind) {
    const std::string *unused, *tojest;
    if (!needed("cHP", unused) || !needed("HP", unused) || !hitPointsAgree() ||
        !needed("tojest", tojest))
      return false;
    if (*tojest != kind)
      return fail("properties.tojest " + quoted(*tojest) + " is not \"" + kind +
                  "\", the kind of every object of layer \"" + layer + "\"");
    return true;
  }

  bool code(bool boss) const {
    const std::string* shooting;
    if (!needed("shooting", shooting)) return false;
    const int code = levels::readCode(*shooting);
    if (boss ? !isBossCode(code) : !isEnemyCode(code))
      return fail("properties.shooting " + quoted(*shooting) +
                  (boss ? " is no boss code (\"201\" to \"225\")"
                        : " is no enemy code (\"100\" to \"115\")"));
    return true;
  }

  // Objects of the other layers need no game properties; the hit points and kind
  // they carry are held to the same rules.
  bool others() {
    if (!hitPointsAgree()) return false;
    const std::string* tojest = find(props_, "tojest");
    if (tojest && *tojest != "enemy" && *tojest != "rock")
      return fail("properties.tojest " + quoted(*tojest) + " is neither \"enemy\" nor \"rock\"");
    return true;
  }

  bool hasProperties() const { return !props_.empty(); }

  // The properties of an object that passed, as the play scene keeps them.
  GameProperties read() {
    if (const std::string* kind = find(props_, "tojest"))
      read_.tojest = *kind == "rock" ? ObjKind::Rock : ObjKind::Enemy;
    if (const std::string* code = find(props_, "shooting"))
      read_.shooting = levels::readCode(*code);
    const std::string* trig = find(props_, "trig");
    if (trig && trig->size() == 1 && (*trig)[0] >= '0' && (*trig)[0] <= '4')
      read_.trig = (*trig)[0] - '0';
    if (const std::string* changer = find(props_, "changer")) read_.changer = *changer == "1";
    if (const std::string* rot = find(props_, "rot")) {
      // The turn is read as far as it is a number; a text that is none turns from 0.
      double v = 0;
      std::from_chars(rot->data(), rot->data() + rot->size(), v);
      read_.rot = std::isfinite(v) ? v : 0;
    }
    if (const std::string* launched = find(props_, "launched")) read_.launched = *launched != "0";
    if (const std::string* pos = find(props_, "positioned")) read_.positioned = *pos != "0";
    return read_;
  }

 private:
  const std::string& file_;
  std::string where_;
  const Properties& props_;
  std::string* error_;
  GameProperties read_;
};

bool checkObject(const nv::level::Description& d, size_t layer, size_t index,
                 const nv::level::ObjectRecord& o, std::string* error, PropertyTable* read) {
  const char* layerName = nv::level::kLayerNames[layer];
  ObjectCheck c(d.file,
                "layers[" + std::to_string(layer) + "].objects[" + std::to_string(index) + "] (" +
                    o.name + ")",
                o, error);
  const bool rocks = layer == 3, enemies = layer == 4, boss = layer == 5;
  bool fit = false;
  if (!rocks && !enemies && !boss)
    fit = c.others();
  else if (!c.hasProperties())
    return c.fail(std::string("has no game properties (\"properties\" is missing or empty; "
                              "every object of layer \"") +
                  layerName + "\" carries them)");
  else if (rocks)
    fit = c.hittable(layerName, "rock");
  else
    fit = c.hittable(layerName, "enemy") && c.code(boss);
  if (fit && read && c.hasProperties()) (*read)[&o] = c.read();
  return fit;
}

}  // namespace

bool checkGameProperties(const nv::level::Description& d, std::string* error, PropertyTable* read) {
  for (size_t l = 0; l < d.layers.size() && l < 6; ++l) {
    const auto& objects = d.layers[l].objects;
    for (size_t i = 0; i < objects.size(); ++i)
      if (!objects[i].isPath() && !checkObject(d, l, i, objects[i], error, read)) return false;
  }
  return true;
}

}  // namespace game

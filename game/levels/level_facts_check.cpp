// Mission facts check: the content each mission promises, read from its facts file.
#include "game/levels/level_facts_check.h"

#include <algorithm>
#include <map>
#include <set>

namespace game::levels::check {

namespace {

// Compares a parsed level with the facts expected of it and adds a line to a shared Problems list
// for each difference, going on after a mismatch instead of stopping there. checkFacts is the way
// in: it reads layers by index into plain Obj lists and passes them to one check per subject. The
// checks share nothing but the Problems list, so their order only sets the order of the lines. A
// template leaves after checkTemplate and skips the enemy and boss checks. Facts of the wrong type
// can throw, which compareWithFacts turns into a line.
constexpr long long kSegment = 1280;
constexpr long long kScreenHeight = 800;

// An object record read leniently: fields that are missing or mistyped stay unset.
struct Obj {
  std::string name, asset;
  long long x = 0, y = 0, width = 0, height = 0, rotation = 0;
  double xScale = 1, yScale = 1;
  // Starts as an empty object, not null, so that a record without properties equals an expected {}
  // in compareObject.
  Json props = Json::object();
  // A missing property and one that is not text both read as "", so a "shooting" written as the
  // number 100 counts as no code.
  std::string prop(const char* k) const {
    auto it = props.find(k);
    return it != props.end() && it->is_string() ? it->get<std::string>() : "";
  }
};

// Gives 0 for a missing field and for a number written as a float, such as 12.0, so callers cannot
// tell these from a real 0. On the facts side, a "yMin" left out means 0 is expected.
long long intOf(const Json& o, const char* k) {
  auto it = o.find(k);
  return it != o.end() && it->is_number_integer() ? it->get<long long>() : 0;
}
// Takes integers and floats alike; d stands in for a missing field, which is how an absent scale
// becomes 1.
double numOf(const Json& o, const char* k, double d = 0) {
  auto it = o.find(k);
  return it != o.end() && it->is_number() ? it->get<double>() : d;
}
std::string strOf(const Json& o, const char* k) {
  auto it = o.find(k);
  return it != o.end() && it->is_string() ? it->get<std::string>() : "";
}

// Returns copies in file order, or an empty list when the layer is missing or malformed. Entries
// that are not objects are dropped, so a position in the result counts objects, not raw entries.
std::vector<Obj> layerObjects(const Json& level, size_t index) {
  std::vector<Obj> out;
  // The size is tested before the layer is indexed, because operator[] on a const array does no
  // bounds check.
  if (!level.is_object() || !level.contains("layers") || !level["layers"].is_array() ||
      level["layers"].size() <= index)
    return out;
  const Json& l = level["layers"][index];
  if (!l.is_object() || !l.contains("objects") || !l["objects"].is_array()) return out;
  for (const Json& o : l["objects"]) {
    if (!o.is_object()) continue;
    Obj r;
    r.name = strOf(o, "name");
    r.asset = strOf(o, "assetName");
    r.x = intOf(o, "x");
    r.y = intOf(o, "y");
    r.width = intOf(o, "width");
    r.height = intOf(o, "height");
    r.rotation = intOf(o, "rotation");
    r.xScale = numOf(o, "xScale", 1);
    r.yScale = numOf(o, "yScale", 1);
    if (o.contains("properties") && o["properties"].is_object()) r.props = o["properties"];
    out.push_back(std::move(r));
  }
  return out;
}

std::string at(long long x, long long y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Segments count from 1: x 0 to 1279 is segment 1, 1280 is 2, and 2600 is 3. Negative x needs its
// own case, since division rounds toward zero and -5 would otherwise land in segment 1; it gets 0.
long long segmentOf(long long x) { return x >= 0 ? x / kSegment + 1 : 0; }

// y is the object's centre. Both sides are doubled so that an odd height is not cut by integer
// halving. With height 128, y 64 just touches the top edge and passes, while y 63 (126 < 128) and
// y 737 (63 * 2 = 126) reach past.
bool reachesPast(const Obj& e) {
  return e.y * 2 < e.height || (kScreenHeight - e.y) * 2 < e.height;
}

// Compares a placed object with its description field by field.
void compareObject(const Obj& o, const Json& want, const std::string& w, Problems& p) {
  // Only fields the description gives as numbers are compared, so a description can be partial.
  // Comparing as doubles lets 128 match 128.0 in the facts.
  auto cmpInt = [&](const char* k, long long have) {
    if (want.contains(k) && want[k].is_number() && double(have) != want[k].get<double>())
      p.add(w, std::string(k) + " is " + std::to_string(have) + ", expected " + show(want[k]));
  };
  // Compared exactly, without a tolerance: the facts must give the same scale as the level, not a
  // rounded one.
  auto cmpNum = [&](const char* k, double have) {
    if (want.contains(k) && want[k].is_number() && have != want[k].get<double>())
      p.add(w, std::string(k) + " is " + Json(have).dump() + ", expected " + show(want[k]));
  };
  if (want.contains("asset") && o.asset != strOf(want, "asset"))
    p.add(w, "shows \"" + o.asset + "\", expected " + show(want["asset"]));
  cmpInt("x", o.x);
  cmpInt("y", o.y);
  cmpInt("width", o.width);
  cmpInt("height", o.height);
  cmpInt("rotation", o.rotation);
  cmpNum("xScale", o.xScale);
  cmpNum("yScale", o.yScale);
  // Json is nlohmann's ordered_json, whose objects compare member by member in order, so the same
  // properties in another order count as a difference.
  if (want.contains("properties") && Json(o.props) != want["properties"])
    p.add(w, "properties are " + show(o.props) + ", expected " + show(want["properties"]));
}

void checkTiles(const Json& level, const Json& facts, Problems& p) {
  if (!facts.contains("tiles")) return;
  const Json& t = facts["tiles"];
  std::vector<Obj> tiles = layerObjects(level, 0);
  // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
  // the function.
  const Json& list = t.value("tiles", Json::array());
  if (tiles.size() != list.size())
    p.add("LayerBg",
          std::to_string(tiles.size()) + " tiles, expected " + std::to_string(list.size()));
  // Tiles are paired by position. When the counts differ, the shared front part is still compared,
  // so one missing tile in the middle also gives mismatches for the tiles after it.
  for (size_t i = 0; i < tiles.size() && i < list.size(); ++i) {
    const Json& e = list[i];
    // An entry is a list with the name first and x second, such as ["bg", 640]. An entry that is
    // no list, or an empty one, expects an empty name.
    std::string want = e.is_array() && !e.empty() ? e[0].get<std::string>() : "";
    std::string w = "LayerBg tile " + std::to_string(i + 1) + " \"" + tiles[i].name + "\"";
    if (tiles[i].name != want) p.add(w, "expected the name \"" + want + "\"");
    // Tiles share one asset, size, scale and y, so a full description is put together here for
    // compareObject and just x comes from the entry. A shared value the facts leave out is
    // expected as its default, 0 for y or 1.0 for a scale.
    Json d = {{"asset", t.value("asset", "")},
              {"y", t.value("y", 0)},
              {"width", t.value("width", 0)},
              {"height", t.value("height", 0)},
              {"xScale", t.value("xScale", 1.0)},
              {"yScale", t.value("yScale", 1.0)},
              {"rotation", 0}};
    if (e.is_array() && e.size() > 1) d["x"] = e[1];
    compareObject(tiles[i], d, w, p);
    if (!tiles[i].props.empty()) p.add(w, "a background tile carries no game properties");
  }
}

void checkDecorations(const Json& level, const Json& facts, Problems& p) {
  if (!facts.contains("decorations")) return;
  const Json& list = facts["decorations"];
  std::vector<Obj> adds = layerObjects(level, 1);
  if (adds.size() != list.size())
    p.add("adds",
          std::to_string(adds.size()) + " decorations, expected " + std::to_string(list.size()));
  for (size_t i = 0; i < adds.size() && i < list.size(); ++i) {
    std::string w = "adds object \"" + adds[i].name + "\"";
    // The name is compared here because compareObject does not look at names.
    if (adds[i].name != strOf(list[i], "name"))
      p.add(w, "decoration " + std::to_string(i + 1) + " should be " + show(list[i]["name"]));
    compareObject(adds[i], list[i], w, p);
  }
}

void checkBoss(const Json& level, const Json& facts, Problems& p) {
  if (!facts.contains("boss")) return;
  const Json& b = facts["boss"];
  std::vector<Obj> boss = layerObjects(level, 5);
  if (boss.size() != 1 || boss[0].name != "boss") return;  // the form check reports it
  compareObject(boss[0], b, "boss", p);
  // The facts call these "hp" and "code" while the object keeps them as the properties "cHP" and
  // "shooting", so compareObject cannot match them up. Left out of the facts, they are expected to
  // be empty.
  if (boss[0].prop("cHP") != strOf(b, "hp"))
    p.add("boss", "cHP \"" + boss[0].prop("cHP") + "\", expected " + show(b.value("hp", Json())));
  if (boss[0].prop("shooting") != strOf(b, "code"))
    p.add("boss", "shooting \"" + boss[0].prop("shooting") + "\", expected " +
                      show(b.value("code", Json())));
}

// Groups enemies by segment and compares each group's codes and vertical range with the facts.
// Without a "segments" fact no segment is listed, so each one that holds enemies is reported.
void checkSegments(const std::vector<Obj>& enemies, const Json& facts, Problems& p) {
  std::map<long long, std::map<std::string, int>> have;
  std::map<long long, std::pair<long long, long long>> ys;
  for (const Obj& e : enemies) {
    long long s = segmentOf(e.x);
    have[s][e.prop("shooting")]++;
    // The first enemy of a segment sets both ends of the range and later ones widen it: y 300,
    // 120, 500 ends as 120 to 500.
    auto [it, fresh] = ys.try_emplace(s, e.y, e.y);
    if (!fresh) it->second = {std::min(it->second.first, e.y), std::max(it->second.second, e.y)};
  }
  std::set<long long> listed;
  for (const Json& s : facts.value("segments", Json::array())) {
    long long n = intOf(s, "segment");
    listed.insert(n);
    std::string w = "enemies segment " + std::to_string(n);
    std::map<std::string, int> want;
    for (auto it = s["codes"].begin(); it != s["codes"].end(); ++it)
      want[it.key()] = it->get<int>();
    // Whole maps are compared, so a code the facts do not list is a mismatch too, and so is a code
    // listed with count 0. Indexing have adds an empty entry for a segment without enemies, which
    // then prints as "nothing"; the last loop ignores that entry because the segment is listed.
    if (have[n] != want) {
      std::string h;
      for (auto& [c, k] : have[n]) h += (h.empty() ? "" : ", ") + c + " x" + std::to_string(k);
      p.add(w,
            "holds " + (h.empty() ? std::string("nothing") : h) + ", expected " + show(s["codes"]));
    }
    // The count test keeps an empty segment from being given a range of 0 to 0.
    if (ys.count(n) && (ys[n].first != intOf(s, "yMin") || ys[n].second != intOf(s, "yMax")))
      p.add(w, "y of centres runs " + std::to_string(ys[n].first) + " to " +
                   std::to_string(ys[n].second) + ", expected " + show(s["yMin"]) + " to " +
                   show(s["yMax"]));
  }
  for (auto& [n, codes] : have)
    if (!listed.count(n)) p.add("enemies segment " + std::to_string(n), "should hold no enemies");
}

// The code is compared even when the description has none, in which case it matches just enemies
// without a code. The other fields count only when given, so "segment" can place an enemy loosely
// where "x" would pin it.
bool matches(const Obj& e, const Json& want) {
  if (want.contains("name") && e.name != strOf(want, "name")) return false;
  if (e.prop("shooting") != strOf(want, "code")) return false;
  if (want.contains("x") && e.x != intOf(want, "x")) return false;
  if (want.contains("y") && e.y != intOf(want, "y")) return false;
  if (want.contains("segment") && segmentOf(e.x) != intOf(want, "segment")) return false;
  if (want.contains("hp") && e.prop("cHP") != strOf(want, "hp")) return false;
  return true;
}

void checkPlaced(const std::vector<Obj>& enemies, const Json& facts, Problems& p) {
  long long leadX = -1;
  size_t leads = 0;
  for (const Json& want : facts.value("placed", Json::array())) {
    // This asks only that some enemy fits, so one enemy can satisfy two descriptions.
    bool found =
        std::any_of(enemies.begin(), enemies.end(), [&](const Obj& e) { return matches(e, want); });
    if (!found) p.add("enemies", "no enemy matches " + show(want));
    if (want.value("lead", false)) {
      leadX = std::max(leadX, intOf(want, "x"));
      ++leads;
    }
  }
  if (leads) {
    // The leading enemies must be the foremost ones. With leads at x 900 and 1100, leadX is 1100
    // and leads is 2; another enemy at x 1000 makes ahead 3 and is reported.
    size_t ahead =
        std::count_if(enemies.begin(), enemies.end(), [&](const Obj& e) { return e.x <= leadX; });
    if (ahead != leads)
      p.add("enemies", std::to_string(ahead) + " enemies stand at x " + std::to_string(leadX) +
                           " or less; only the " + std::to_string(leads) + " leading ones should");
  }
}

void checkLast(const std::vector<Obj>& enemies, const Json& facts, Problems& p) {
  if (!facts.contains("last")) return;
  const Json& l = facts["last"];
  auto it =
      std::find_if(enemies.begin(), enemies.end(), [](const Obj& e) { return e.name == "last"; });
  if (it == enemies.end()) return;  // the form check reports it
  if (it->prop("shooting") != strOf(l, "code") || it->x != intOf(l, "x") ||
      it->y != intOf(l, "y") || it->prop("cHP") != strOf(l, "hp"))
    p.add("enemies object \"last\"", "is code \"" + it->prop("shooting") + "\" at " +
                                         at(it->x, it->y) + " with " + it->prop("cHP") +
                                         " hit points, expected " + show(l));
  // Counted from 0 as "recordIndex" is, while the message counts from 1: index 41 is shown as
  // record 42.
  long long index = it - enemies.begin();
  if (l.contains("recordIndex") && index != intOf(l, "recordIndex"))
    p.add("enemies object \"last\"", "is record " + std::to_string(index + 1) + ", expected " +
                                         std::to_string(intOf(l, "recordIndex") + 1));
  // Holds unless the facts set "rightmost" to false. An enemy level with "last" is reported too,
  // as the test is x at or past its x.
  if (l.value("rightmost", true))
    for (const Obj& e : enemies)
      if (e.name != "last" && e.x >= it->x)
        p.add("enemies object \"" + e.name + "\"",
              "stands at x " + std::to_string(e.x) + ", not left of \"last\"");
}

void checkNames(const std::vector<Obj>& enemies, const Json& facts, Problems& p) {
  if (!facts.contains("names")) return;
  const Json& n = facts["names"];
  std::set<long long> skip;
  for (const Json& s : n.value("skip", Json::array())) skip.insert(s.get<long long>());
  for (const Obj& e : enemies) {
    if (e.name == "last") continue;
    // Stays -1 for a name that is not "img_" and digits, which falls below a "from" of 0 or more.
    long long k = -1;
    // The length test is needed because a bare "img_" has no wrong character from position 4 on
    // and would leave stoll nothing to read.
    if (e.name.rfind("img_", 0) == 0 && e.name.size() > 4 &&
        e.name.find_first_not_of("0123456789", 4) == std::string::npos)
      k = std::stoll(e.name.substr(4));
    // Both ends are inclusive, and without "to" the numbering is open upward. With from 10, to 40
    // and skip 25, img_10 and img_40 pass while img_25 and img_41 do not.
    bool ok = k >= intOf(n, "from") && (!n.contains("to") || k <= intOf(n, "to")) && !skip.count(k);
    if (!ok) p.add("enemies object \"" + e.name + "\"", "name outside the mission's numbering");
  }
}

void checkReachPast(const std::vector<Obj>& enemies, const Json& facts, Problems& p) {
  if (!facts.contains("reachPast")) return;
  // Sets of names, so an enemy is reported whether it reaches past unannounced or is announced and
  // does not.
  std::set<std::string> want, have;
  for (const Json& s : facts["reachPast"]) want.insert(s.get<std::string>());
  for (const Obj& e : enemies)
    if (reachesPast(e)) have.insert(e.name);
  for (const auto& n : have)
    if (!want.count(n)) p.add("enemies object \"" + n + "\"", "reaches past the screen's height");
  for (const auto& n : want)
    if (!have.count(n))
      p.add("enemies object \"" + n + "\"", "should reach past the screen's height");
}

void checkAssets(const Json& level, const Json& facts, Problems& p) {
  if (!facts.contains("assets") || !level.contains("assets") || !level["assets"].is_object())
    return;
  const Json& assets = level["assets"];
  // Each fact is a [width, height] pair under the record's key. Records the facts do not mention
  // are not reported.
  for (auto it = facts["assets"].begin(); it != facts["assets"].end(); ++it) {
    if (!assets.contains(it.key())) {
      p.add("assets", "record \"" + it.key() + "\" missing");
      continue;
    }
    const Json& r = assets[it.key()];
    if (intOf(r, "width") != (*it)[0].get<long long>() ||
        intOf(r, "height") != (*it)[1].get<long long>())
      p.add(sub("assets", it.key()), "image is " + std::to_string(intOf(r, "width")) + " x " +
                                         std::to_string(intOf(r, "height")) + ", expected " +
                                         show(*it));
  }
}

void checkTemplate(const Json& level, const Json& facts, Problems& p) {
  std::vector<Obj> ship = layerObjects(level, 2);
  if (facts.contains("player")) {
    if (ship.size() != 1 || ship[0].name != "player")
      p.add("player", "expected the one object \"player\"");
    else
      compareObject(ship[0], facts["player"], "player object \"player\"", p);
  }
  std::vector<Obj> rocks = layerObjects(level, 3);
  // Without a "rocks" fact the template is expected to have none.
  const Json& want = facts.value("rocks", Json::array());
  if (rocks.size() != want.size())
    p.add("rocks",
          std::to_string(rocks.size()) + " rocks, expected " + std::to_string(want.size()));
  for (size_t i = 0; i < rocks.size() && i < want.size(); ++i)
    compareObject(rocks[i], want[i], "rocks object \"" + rocks[i].name + "\"", p);
  for (size_t layer : {size_t(4), size_t(5)})
    if (!layerObjects(level, layer).empty())
      p.add(layer == 4 ? "enemies" : "boss", "the template holds none");
}

}  // namespace

void checkFacts(const Json& level, const Json& facts, Problems& p) {
  if (!level.is_object() || !facts.is_object()) return;
  if (facts.contains("name") && level.value("name", Json()) != facts["name"])
    p.add("name", "is " + show(level.value("name", Json())) + ", expected " + show(facts["name"]));
  if (facts.contains("canvas") && facts["canvas"].is_array() && facts["canvas"].size() == 2 &&
      (level.value("canvasWidth", Json()) != facts["canvas"][0] ||
       level.value("canvasHeight", Json()) != facts["canvas"][1]))
    p.add("canvasWidth", "canvas is " + show(level.value("canvasWidth", Json())) + " x " +
                             show(level.value("canvasHeight", Json())) + ", expected " +
                             show(facts["canvas"]));
  checkTiles(level, facts, p);
  checkDecorations(level, facts, p);
  checkAssets(level, facts, p);
  // Must come before the enemy checks: a template has no enemies, so facts about them would not
  // apply.
  if (facts.value("template", false)) {
    checkTemplate(level, facts, p);
    return;
  }
  std::vector<Obj> enemies = layerObjects(level, 4);
  if (facts.contains("enemyCount") && (long long)enemies.size() != intOf(facts, "enemyCount"))
    p.add("enemies",
          std::to_string(enemies.size()) + " enemies, expected " + show(facts["enemyCount"]));
  // Looks at the listed codes alone. A listed count of 0 says that no enemy may have that code, as
  // a missing key reads as 0.
  if (facts.contains("countsByCode")) {
    std::map<std::string, int> have;
    for (const Obj& e : enemies) have[e.prop("shooting")]++;
    for (auto it = facts["countsByCode"].begin(); it != facts["countsByCode"].end(); ++it)
      if (have[it.key()] != it->get<int>())
        p.add("enemies", "code " + it.key() + ": " + std::to_string(have[it.key()]) +
                             " enemies, expected " + show(*it));
  }
  checkSegments(enemies, facts, p);
  checkPlaced(enemies, facts, p);
  checkLast(enemies, facts, p);
  checkNames(enemies, facts, p);
  checkReachPast(enemies, facts, p);
  checkBoss(level, facts, p);
  if (facts.value("uniqueNamesInLevel", false)) {
    // One set spans the six layers, so a rock and an enemy that share a name are reported.
    std::set<std::string> seen;
    for (size_t l = 0; l < 6; ++l)
      for (const Obj& o : layerObjects(level, l))
        if (!seen.insert(o.name).second)
          p.add("layers", "the name \"" + o.name + "\" is used twice");
  }
}

}  // namespace game::levels::check

// Level form check: what every committed level keeps beyond the rules the game itself refuses a
// level by (fixed field order and values, properties per enemy type, the head records, bodies).
#include "game/levels/level_form_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/levels/enemy_types.h"

namespace game::levels::check {

namespace {

// Holds a parsed level to a fixed form from the top down: the level's own fields, each asset
// record, then the six layers with their objects, with a line added to Problems for each
// departure. checkForm expects a level the game has already read, since it takes the assets and
// layers with at(), which throws when they are missing. ObjectCtx carries the asset table, the
// options and the Problems list to the object checks, which measure an object against its asset. A
// mission is also held to fixed head records, one ship and one boss; a template is not.
const std::vector<std::string> kTopKeys = {
    "name", "canvasWidth", "canvasHeight", "spriteSheetData", "assets", "layers"};
const std::vector<std::string> kPhysicsKeys = {
    "isEnabled",         "source",   "bodyType", "isFixedRotation",
    "isSleepingAllowed", "isSensor", "isBullet", "shapes"};
const std::vector<std::string> kShapeKeys = {"bodyShape",    "shape",    "bounce",
                                             "friction",     "density",  "radius",
                                             "categoryBits", "maskBits", "groupIndex"};
const std::vector<std::string> kObjectKeys = {"name",    "objType",  "class",      "width",
                                              "height",  "x",        "y",          "xScale",
                                              "yScale",  "rotation", "enableDrag", "referencePoint",
                                              "anchorX", "anchorY",  "assetName"};
// Eight vertices as x, y pairs, starting at (-122, -5), the layout isConvexOctagon reads. It is
// compared value by value, so the same outline begun at another vertex counts as different.
const Json kShipShape =
    Json::array({-122, -5, 2, -64, 70, -64, 120, -2, 120, 1, 70, 64, 2, 64, -122, 4});

struct LayerSpec {
  const char* name;
  int speed;
};
// The position is the layer's index in the level, which checkLayerObjects also switches on, so the
// two must stay in step. The speed is the x part; y is expected to be 0.
const LayerSpec kLayers[6] = {{"LayerBg", 1}, {"adds", 2},    {"player", 0},
                              {"rocks", 5},   {"enemies", 5}, {"boss", 0}};

// Turns the last underscore into the dot of the file name: "space_bg2_jpg" gives "space_bg2.jpg".
// Searching from the end keeps earlier underscores in the name.
std::string fileOf(const std::string& key) {
  auto i = key.rfind('_');
  if (i == std::string::npos) return key;
  return key.substr(0, i) + "." + key.substr(i + 1);
}

// Numbers compare by value, so an expected 1 accepts 1.0. Objects compare in member order, so an
// expected object also fixes the order of its fields.
void expectValue(const Json& obj, const std::string& key, const Json& want,
                 const std::string& where, Problems& p) {
  const Json* v = field(obj, key, where, p);
  if (v && *v != want) p.add(sub(where, key), "is " + show(*v) + ", expected " + show(want));
}

// Takes a record of whatever type and gives false unless "isEnabled" is the boolean true, so a
// text "true" is no body.
bool hasBody(const Json& record) {
  const Json* ph = record.is_object() && record.contains("physics") ? &record["physics"] : nullptr;
  return ph && ph->is_object() && ph->contains("isEnabled") && (*ph)["isEnabled"] == true;
}

void checkShape(const Json& s, const std::string& where, Problems& p) {
  expectKeys(s, kShapeKeys, where, p);
  std::string kind;
  if (!readString(s, "bodyShape", where, p, kind)) return;
  // The values read in these two loops are dropped; the reads are made for the problems they
  // report.
  for (const char* k : {"bounce", "friction", "density", "radius"}) {
    double d;
    readNumber(s, k, where, p, d);
  }
  for (const char* k : {"categoryBits", "maskBits", "groupIndex"}) {
    long long i;
    readInt(s, k, where, p, i);
  }
  // Just polygons have their vertices checked; another kind of shape ends here.
  if (kind != "Polygon") return;
  const Json* pts = field(s, "shape", where, p);
  if (pts && !isConvexOctagon(*pts))
    p.add(sub(where, "shape"), "is not a convex polygon of 8 vertices: " + show(*pts));
}

void checkPhysics(const Json& rec, const std::string& where, Problems& p) {
  const Json* ph = field(rec, "physics", where, p);
  if (!ph) return;
  std::string w = sub(where, "physics");
  expectKeys(*ph, kPhysicsKeys, w, p);
  // Starting as false, an "isEnabled" that cannot be read is treated as no body, so shapes on such
  // a record are reported as well.
  bool enabled = false, b;
  readBool(*ph, "isEnabled", w, p, enabled);
  for (const char* k : {"isFixedRotation", "isSleepingAllowed", "isSensor", "isBullet"})
    readBool(*ph, k, w, p, b);
  expectValue(*ph, "source", "Asset", w, p);
  std::string type;
  if (readString(*ph, "bodyType", w, p, type) && type != "static" && type != "dynamic")
    p.add(sub(w, "bodyType"), "is \"" + type + "\", not static or dynamic");
  const Json* shapes = field(*ph, "shapes", w, p);
  if (!shapes) return;
  if (!shapes->is_array()) {
    p.add(sub(w, "shapes"), "is not a list");
    return;
  }
  if (!enabled && !shapes->empty()) p.add(sub(w, "shapes"), "not empty on a record without a body");
  for (size_t i = 0; i < shapes->size(); ++i)
    checkShape((*shapes)[i], sub(w, "shapes") + "[" + std::to_string(i) + "]", p);
}

void checkAsset(const std::string& key, const Json& rec, Problems& p) {
  std::string w = sub("assets", key);
  if (!rec.is_object()) {
    p.add(w, "is not an object");
    return;
  }
  // Fixed fields, then any extra text properties, then the closing three.
  std::vector<std::string> have;
  // ordered_json yields keys in file order, which is what makes the order test below possible.
  for (auto it = rec.begin(); it != rec.end(); ++it) have.push_back(it.key());
  const std::vector<std::string> first = {
      "file",  "name",   "class", "anchorX",         "anchorY",
      "width", "height", "frame", "spriteSheetName", "frameCount"};
  const std::vector<std::string> last = {"sequenceData", "sequenceInfo", "physics"};
  // The size test comes first: with fewer than 13 fields the fixed front and back would overlap,
  // or the iterators would leave the list. What stands between them, such as the ship's "cHP" and
  // "shotPower", is free.
  bool ordered = have.size() >= first.size() + last.size() &&
                 std::equal(first.begin(), first.end(), have.begin()) &&
                 std::equal(last.begin(), last.end(), have.end() - last.size());
  if (!ordered) {
    p.add(w, "fields are (" + keyList(rec) +
                 "), expected file, name, class, anchorX, anchorY, "
                 "width, height, frame, spriteSheetName, frameCount, [text properties], "
                 "sequenceData, sequenceInfo, physics");
  }
  // Fields are looked up by name from here on, so a record with its fields out of order still has
  // its values checked.
  expectValue(rec, "file", fileOf(key), w, p);
  expectValue(rec, "class", "", w, p);
  expectValue(rec, "frame", 0, w, p);
  expectValue(rec, "spriteSheetName", "", w, p);
  expectValue(rec, "frameCount", 0, w, p);
  expectValue(rec, "sequenceData", Json::array(), w, p);
  expectValue(rec, "sequenceInfo", Json({{"default", ""}, {"play", false}}), w, p);
  for (const char* k : {"anchorX", "anchorY"}) {
    double a;
    // The value is looked at only after a successful read, as it is not initialised before.
    if (readNumber(rec, k, w, p, a) && (a < 0 || a > 1)) p.add(sub(w, k), "outside 0 to 1");
  }
  for (const char* k : {"width", "height"}) {
    long long v;
    if (readInt(rec, k, w, p, v) && v <= 0) p.add(sub(w, k), "not above 0");
  }
  checkPhysics(rec, w, p);
}

// The records that head every mission's asset table, compared field by field.
void checkMissionHead(const Json& assets, Problems& p) {
  const std::vector<std::string> heads = {"space_bg2_jpg", "ship_new_png", "add (1)_png",
                                          "add (2)_png"};
  size_t i = 0;
  // Compares positions up to the shorter of the two lists. A record slipped in at the front shifts
  // the rest, so it can give a line for each of the four places.
  for (auto it = assets.begin(); it != assets.end() && i < heads.size(); ++it, ++i)
    if (it.key() != heads[i])
      p.add("assets", "record " + std::to_string(i + 1) + " is \"" + it.key() + "\", expected \"" +
                          heads[i] + "\"");
  struct Head {
    const char* key;
    double anchor;
    int w, h;
  };
  // Looked up by key instead of position, so a head record that stands in the wrong place still
  // has its values checked.
  for (Head h : {Head{"space_bg2_jpg", 0, 1280, 800}, Head{"ship_new_png", 0.5, 243, 128},
                 Head{"add (1)_png", 0.5, 266, 216}, Head{"add (2)_png", 0.5, 256, 274}}) {
    if (!assets.contains(h.key)) {
      p.add("assets", std::string("head record \"") + h.key + "\" missing");
      continue;
    }
    const Json& r = assets[h.key];
    std::string w = sub("assets", h.key);
    expectValue(r, "anchorX", h.anchor, w, p);
    expectValue(r, "anchorY", h.anchor, w, p);
    expectValue(r, "width", h.w, w, p);
    expectValue(r, "height", h.h, w, p);
    // The ship is the one head record with a body, so the others are done once theirs is ruled
    // out.
    bool ship = std::string(h.key) == "ship_new_png";
    if (!ship) {
      if (hasBody(r)) p.add(sub(w, "physics"), "has a body; this record has none");
      continue;
    }
    // These are texts, not numbers: a "cHP" of 100 without quotes is reported.
    for (auto [k, v] :
         {std::pair{"cHP", "100"}, {"HP", "100"}, {"shotPower", "8"}, {"shotSpeed", "4"}})
      expectValue(r, k, v, w, p);
    // Guards the lookups below, which need "physics" to be an object.
    if (!r.is_object() || !r.contains("physics") || !r["physics"].is_object()) continue;
    const Json& ph = r["physics"];
    std::string pw = sub(w, "physics");
    expectValue(ph, "isEnabled", true, pw, p);
    expectValue(ph, "bodyType", "dynamic", pw, p);
    expectValue(ph, "isSensor", true, pw, p);
    expectValue(ph, "isFixedRotation", false, pw, p);
    expectValue(ph, "isSleepingAllowed", true, pw, p);
    expectValue(ph, "isBullet", false, pw, p);
    // Json::array keeps the single shape wrapped as a list of one, so a second shape on the ship
    // also counts as a difference.
    const Json want = Json::array({Json{{"bodyShape", "Polygon"},
                                        {"shape", kShipShape},
                                        {"bounce", 0},
                                        {"friction", 0},
                                        {"density", 1},
                                        {"radius", 0},
                                        {"categoryBits", 0},
                                        {"maskBits", 0},
                                        {"groupIndex", 0}}});
    if (ph.contains("shapes") && ph["shapes"] != want)
      p.add(sub(pw, "shapes"), "differ from the ship's outline: " + show(ph["shapes"]));
  }
}

// Holds references to checkForm's own values, so it must not outlive that call.
struct ObjectCtx {
  const Json& assets;
  const FormOptions& options;
  Problems& p;
};

// Fields every object record has, and the size its asset and scales give.
void checkObjectRecord(const Json& o, const std::string& w, bool withProps, ObjectCtx& c) {
  // The extra key goes at the end, which makes "properties" the last field of a record that has
  // it.
  std::vector<std::string> keys = kObjectKeys;
  if (withProps) keys.push_back("properties");
  expectKeys(o, keys, w, c.p);
  expectValue(o, "objType", "image", w, c.p);
  expectValue(o, "class", "", w, c.p);
  expectValue(o, "enableDrag", false, w, c.p);
  expectValue(o, "referencePoint", 0, w, c.p);
  expectValue(o, "anchorX", 0.5, w, c.p);
  expectValue(o, "anchorY", 0.5, w, c.p);
  long long x, y, width = 0, height = 0, rot;
  readInt(o, "x", w, c.p, x);
  readInt(o, "y", w, c.p, y);
  // A single & runs both reads where && would skip the second after a failure, so problems with
  // width and height are both reported. The scales below are read the same way.
  bool sized = readInt(o, "width", w, c.p, width) & readInt(o, "height", w, c.p, height);
  if (readInt(o, "rotation", w, c.p, rot) && (rot < 0 || rot > 359))
    c.p.add(sub(w, "rotation"), "outside 0 to 359");
  double xs = 1, ys = 1;
  bool scaled = readNumber(o, "xScale", w, c.p, xs) & readNumber(o, "yScale", w, c.p, ys);
  std::string asset;
  if (!readString(o, "assetName", w, c.p, asset)) return;
  if (!c.assets.contains(asset)) return;  // the template's: such an object is not made
  const Json& r = c.assets[asset];
  if (sized && scaled && r.is_object() && r.value("width", Json()).is_number() &&
      r.value("height", Json()).is_number()) {
    // A pixel of slack allows for rounding to whole sizes: an asset 243 wide at scale 0.5 wants
    // 121.5, so 121 and 122 pass and 120 does not.
    double wantW = r["width"].get<double>() * xs, wantH = r["height"].get<double>() * ys;
    if (std::fabs(wantW - double(width)) > 1 || std::fabs(wantH - double(height)) > 1)
      c.p.add(w, "placed " + std::to_string(width) + " x " + std::to_string(height) +
                     ", but the asset at these scales is " + std::to_string(std::lround(wantW)) +
                     " x " + std::to_string(std::lround(wantH)));
  }
}

std::string propString(const Json& props, const std::string& key) {
  auto it = props.find(key);
  return it != props.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Each pair is a key and its expected text. An empty text means the key must be there but its
// value is not compared; the pairs' order is the order expected of the keys.
void checkProperties(const Json& o, const std::vector<std::pair<std::string, std::string>>& want,
                     const std::string& w, Problems& p) {
  const Json* props = field(o, "properties", w, p);
  if (!props) return;
  std::string pw = sub(w, "properties");
  if (!props->is_object()) {
    p.add(pw, "is not an object");
    return;
  }
  std::vector<std::string> keys;
  for (auto& [k, v] : want) keys.push_back(k);
  expectKeys(*props, keys, pw, p);
  for (auto& [k, v] : want)
    if (!v.empty() && props->contains(k) && (*props)[k] != v)
      p.add(sub(pw, k), "is " + show((*props)[k]) + ", expected \"" + v + "\"");
}

void checkHittable(const Json& o, const std::string& w, ObjectCtx& c) {
  // An object whose asset is not in the table passes here without a line.
  std::string asset = textOr(o, "assetName");
  // w starts with the layer's name and a space, so cutting at the first space turns "enemies
  // object ..." into "enemies". A change to that wording would change this message.
  if (c.assets.contains(asset) && !hasBody(c.assets[asset]))
    c.p.add(sub("assets", asset), "has no body, but \"" + textOr(o, "name") + "\" in " +
                                      w.substr(0, w.find(' ')) + " needs one");
}

void checkEnemy(const Json& o, const std::string& w, ObjectCtx& c) {
  checkObjectRecord(o, w, true, c);
  checkHittable(o, w, c);
  const Json* props = o.is_object() && o.contains("properties") ? &o["properties"] : nullptr;
  std::string code = props && props->is_object() ? propString(*props, "shooting") : "";
  // Null when no type has this code, which includes the empty code of an enemy without properties.
  const EnemyType* t = findEnemyType(readCode(code));
  if (!t) {
    c.p.add(sub(w, "properties"), "shooting " +
                                      (props && props->is_object() && props->contains("shooting")
                                           ? show((*props)["shooting"])
                                           : std::string("missing")) +
                                      " is no enemy code");
    // Without a type there is nothing to compare values with, so just the four common keys are
    // checked.
    checkProperties(o, {{"cHP", ""}, {"HP", ""}, {"tojest", ""}, {"shooting", ""}}, w, c.p);
    return;
  }
  std::string name = textOr(o, "name");
  std::string hp = t->cHP;
  auto ov = c.options.hpOverrides.find(name);
  // An override goes by the object's name and replaces the type's hit points for both "cHP" and
  // "HP", so the two must stay equal.
  if (ov != c.options.hpOverrides.end()) hp = ov->second;
  std::vector<std::pair<std::string, std::string>> want = {
      {"cHP", hp}, {"HP", hp}, {"tojest", ""}, {"shooting", std::to_string(t->code)}};
  // The type's own state goes after the four common properties, and the record must keep that
  // order.
  want.insert(want.end(), t->state.begin(), t->state.end());
  checkProperties(o, want, w, c.p);
  // With scale 1 and the type's size fixed, the size comparison in checkObjectRecord also ties the
  // asset's image to that size, within a pixel.
  expectValue(o, "assetName", t->asset, w, c.p);
  expectValue(o, "width", t->width, w, c.p);
  expectValue(o, "height", t->height, w, c.p);
  expectValue(o, "xScale", 1, w, c.p);
  expectValue(o, "yScale", 1, w, c.p);
  expectValue(o, "rotation", 0, w, c.p);
}

void checkBoss(const Json& o, const std::string& w, ObjectCtx& c) {
  checkObjectRecord(o, w, true, c);
  checkHittable(o, w, c);
  // Hit points and code are left open because they belong to the mission; checkFacts compares them
  // when the facts describe a boss.
  checkProperties(o, {{"cHP", ""}, {"HP", ""}, {"tojest", ""}, {"shooting", ""}}, w, c.p);
  expectValue(o, "rotation", 0, w, c.p);
}

void checkLayerObjects(const Json& layer, int index, ObjectCtx& c) {
  const LayerSpec& spec = kLayers[index];
  std::string lw = "layers[" + std::to_string(index) + "] \"" + spec.name + "\"";
  // The game has read every object as a record with a name of its own in its layer.
  const Json& objs = layer.at("objects");
  for (const Json& o : objs) {
    const std::string name = textOr(o, "name");
    const std::string w = std::string(spec.name) + " object \"" + name + "\"";
    switch (index) {
      case 0:
      case 1:
        checkObjectRecord(o, w, false, c);
        break;
      case 2: {
        if (name != "player") c.p.add(w, "only the ship \"player\" stands in this layer");
        // The template's ship may carry properties and stand anywhere, while a mission's ship has
        // a fixed asset and place and no properties.
        if (c.options.isTemplate) {
          checkObjectRecord(o, w, o.contains("properties"), c);
          break;
        }
        checkObjectRecord(o, w, false, c);
        expectValue(o, "assetName", "ship_new_png", w, c.p);
        expectValue(o, "x", 154, w, c.p);
        expectValue(o, "y", 384, w, c.p);
        if (o.contains("properties")) c.p.add(w, "the ship carries no game properties");
        break;
      }
      case 3:
        checkObjectRecord(o, w, true, c);
        checkHittable(o, w, c);
        // A rock has no "shooting" key, unlike an enemy or the boss.
        checkProperties(o, {{"cHP", ""}, {"HP", ""}, {"tojest", ""}}, w, c.p);
        break;
      case 4:
        checkEnemy(o, w, c);
        break;
      case 5:
        if (name != "boss") c.p.add(w, "only the object \"boss\" stands in this layer");
        checkBoss(o, w, c);
        break;
    }
  }
  // The counts below bind missions alone; a template may leave these layers empty.
  if (c.options.isTemplate) return;
  if (index == 2 && objs.size() != 1)
    c.p.add(lw, "must hold exactly one object, the ship \"player\"");
  if (index == 5 && objs.size() != 1) c.p.add(lw, "must hold exactly one object, \"boss\"");
}

}  // namespace

// Takes 16 numbers as x, y pairs and accepts either winding direction. It walks the corners and
// asks that they turn the same way and make one full turn together.
bool isConvexOctagon(const Json& shape) {
  if (!shape.is_array() || shape.size() != 16) return false;
  double xs[8], ys[8];
  for (int i = 0; i < 8; ++i) {
    if (!shape[2 * i].is_number() || !shape[2 * i + 1].is_number()) return false;
    xs[i] = shape[2 * i].get<double>();
    ys[i] = shape[2 * i + 1].get<double>();
  }
  int sign = 0;
  double turn = 0;
  for (int i = 0; i < 8; ++i) {
    // i to j is the edge into corner j and j to k the edge out of it; the remainder closes the
    // ring. For the ship's first corner the edges are (124, -59) and (68, 0), with cross product
    // 124 * 0 + 59 * 68 = 4012, a positive turn.
    int j = (i + 1) % 8, k = (i + 2) % 8;
    double ax = xs[j] - xs[i], ay = ys[j] - ys[i], bx = xs[k] - xs[j], by = ys[k] - ys[j];
    double cross = ax * by - ay * bx;
    // Zero means the edges run along one line or a vertex is repeated, which leaves fewer than 8
    // real corners.
    if (cross == 0) return false;
    int s = cross > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
    // atan2 of the cross and dot products is the signed angle turned at this corner. A regular
    // octagon adds 45 degrees eight times, 360 in all; a star that joins each third vertex adds
    // 135 eight times, 1080, with equal signs throughout.
    turn += std::atan2(cross, ax * bx + ay * by);
  }
  // One full turn: a star that winds twice has the same signs but turns 4 pi.
  return std::fabs(std::fabs(turn) - 2 * std::numbers::pi) < 1e-6;
}

void checkForm(const Json& level, const FormOptions& options, Problems& p) {
  // The game has read the level: one record, its assets a record, six layers in their order.
  expectKeys(level, kTopKeys, "", p);
  long long ch;
  // Only the height is held to a fixed value here; a mission's facts can pin both sides through
  // "canvas".
  if (readInt(level, "canvasHeight", "", p, ch) && ch != 800)
    p.add("canvasHeight", "is " + std::to_string(ch) + ", expected 800");
  expectValue(level, "spriteSheetData", Json::object(), "", p);
  const Json& assets = level.at("assets");
  for (auto it = assets.begin(); it != assets.end(); ++it) checkAsset(it.key(), *it, p);
  // A template's asset table may start with other records, so it skips this.
  if (!options.isTemplate) checkMissionHead(assets, p);
  const Json& layers = level.at("layers");
  ObjectCtx ctx{assets, options, p};
  // Six is also the length of kLayers, which is indexed by i below.
  for (size_t i = 0; i < 6; ++i) {
    const Json& l = layers.at(i);
    const std::string lw = "layers[" + std::to_string(i) + "]";
    expectKeys(l, {"name", "speed", "repeated", "objects"}, lw, p);
    expectValue(l, "speed", Json({{"x", kLayers[i].speed}, {"y", 0}}), lw, p);
    expectValue(l, "repeated", false, lw, p);
    checkLayerObjects(l, int(i), ctx);
  }
}

}  // namespace game::levels::check

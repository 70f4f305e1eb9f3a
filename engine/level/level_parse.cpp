// Level description parser: JSON text -> Description, checking the form field by field so a
// broken file gives one line naming the file and the field, never a crash.
// Uses no other engine source but the physics outline check (the fuzz target builds just these).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/level/level.h"
#include "engine/physics/physics.h"

namespace nv::level {

// The order is part of the file form: parseLayer compares the name of layer i with entry i, and
// the mission check in parseRoot picks layers 2, 4 and 5 by position. Reordering here refuses
// every level file written in the old order.
const char* const kLayerNames[6] = {"LayerBg", "adds", "player", "rocks", "enemies", "boss"};

// Linear search by exact name. The pointer goes into the assets vector, so it holds only while
// that vector is neither grown nor replaced; nullptr when no asset has the name.
const AssetRecord* Description::asset(const std::string& assetName) const {
  for (const AssetRecord& a : assets)
    if (a.name == assetName) return &a;
  return nullptr;
}

namespace {
using Json = nlohmann::ordered_json;

// Quotes a piece of the file's own text for an error line. The cut to 80 bytes comes before
// escaping, so a long value cannot swell the line, and the dots inside the closing quote show that
// something was cut.
std::string inQuotes(const std::string& s) {
  std::string out = "\"";
  for (char c : s.substr(0, 80))
    out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return out + (s.size() > 80 ? "...\"" : "\"");
}

// Fifteen significant digits print 0.1 as 0.1 and 1e5 as 100000, so limits read as they would be
// written by hand. The longest such output, with sign and exponent, fits the 32 bytes.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Reads fields of one JSON object, reporting faults under a path such as "layers[4].objects[7]".
class Fields {
 public:
  // Keeps references to obj and file, so both must outlive the reader; only where is owned. It may
  // be made on a value that is not a record, which lets the caller report that very fault through
  // fail before reading any field.
  Fields(const Json& obj, std::string where, const std::string& file, std::string* error)
      : obj_(obj), where_(std::move(where)), file_(file), error_(error) {}

  // The result is false in every case, so a check can report and leave in one statement. The path
  // part is dropped when where is empty, as it is for the root record.
  bool fail(const std::string& what) const {
    if (error_) *error_ = file_ + ": " + (where_.empty() ? "" : where_ + ": ") + what;
    return false;
  }
  const std::string& where() const { return where_; }
  // An absent field gives nullptr, but a field holding JSON null is found. An optional field
  // written as null therefore goes on to its type check and is refused there, not taken as left
  // out.
  const Json* find(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  bool get(const char* key, const Json*& out) const {
    out = find(key);
    return out ? true : fail("missing field \"" + std::string(key) + "\"");
  }
  bool text(const char* key, std::string& out) const {
    const Json* v;
    if (!get(key, v)) return false;
    if (!v->is_string()) return fail("\"" + std::string(key) + "\" must be text");
    out = v->get<std::string>();
    return true;
  }
  bool flag(const char* key, bool& out) const {
    const Json* v;
    if (!get(key, v)) return false;
    if (!v->is_boolean()) return fail("\"" + std::string(key) + "\" must be true or false");
    out = v->get<bool>();
    return true;
  }
  // Reads a number, whole or not, and checks it against lo and hi, both included unless loOpen
  // shuts out lo. out is written before the range check, so after a failure it may hold the
  // refused value.
  bool real(const char* key, double& out, double lo, double hi, bool loOpen = false) const {
    const Json* v;
    if (!get(key, v)) return false;
    if (!v->is_number()) return fail("\"" + std::string(key) + "\" must be a number");
    out = v->get<double>();
    // The comparisons are written negated so that NaN, which compares false with everything,
    // counts as outside. With loOpen, a width of 0 gives: "width" is 0, outside (0, 100000].
    bool below = loOpen ? !(out > lo) : !(out >= lo);
    if (below || !(out <= hi) || !std::isfinite(out))
      return fail("\"" + std::string(key) + "\" is " + number(out) + ", outside " +
                  (loOpen ? "(" : "[") + number(lo) + ", " + number(hi) + "]");
    return true;
  }
  // Goes through real, so 3.0 is accepted as 3 and 3.5 is refused. The range is checked first and
  // lo and hi are ints, so the cast cannot overflow; out is untouched on failure.
  bool whole(const char* key, int& out, int lo, int hi) const {
    double d;
    if (!real(key, d, lo, hi)) return false;
    if (d != std::floor(d)) return fail("\"" + std::string(key) + "\" must be a whole number");
    out = static_cast<int>(d);
    return true;
  }
  bool list(const char* key, const Json*& out) const {
    if (!get(key, out)) return false;
    return out->is_array() ? true : fail("\"" + std::string(key) + "\" must be a list");
  }
  bool record(const char* key, const Json*& out) const {
    if (!get(key, out)) return false;
    return out->is_object() ? true : fail("\"" + std::string(key) + "\" must be a record");
  }

 private:
  const Json& obj_;
  std::string where_;
  const std::string& file_;
  std::string* error_;
};

constexpr double kMaxCoord = 1e6, kMaxSize = 1e5, kMaxScale = 1000;

// Fills a fresh record: the vertices are appended to s.shape, so one that already held numbers
// would keep them. Every field is required whatever the kind, so a Round shape still needs its
// "shape" list.
bool parseShape(const Json& j, const std::string& where, const std::string& file,
                std::string* error, ShapeRecord& s) {
  Fields f(j, where, file, error);
  if (!j.is_object()) return f.fail("must be a record");
  if (!f.text("bodyShape", s.bodyShape)) return false;
  if (s.bodyShape != "Polygon" && s.bodyShape != "Round" && s.bodyShape != "Rectangle")
    return f.fail("\"bodyShape\" " + inQuotes(s.bodyShape) + " is not Polygon, Round or Rectangle");
  const Json* pts;
  if (!f.list("shape", pts)) return false;
  for (const Json& p : *pts) {
    // The type test must come first, since get<double> throws on text. The limit holds for either
    // sign.
    if (!p.is_number() || !std::isfinite(p.get<double>()) || std::fabs(p.get<double>()) > kMaxSize)
      return f.fail("\"shape\" must hold numbers within " + number(kMaxSize));
    s.shape.push_back(p.get<double>());
  }
  // The bit and group ranges are those of uint16_t and int16_t, to which bodyDefOf narrows these
  // ints when the level is built; a wider range here would let values change in that cast.
  if (!f.real("bounce", s.bounce, 0, 1e6) || !f.real("friction", s.friction, 0, 1e6) ||
      !f.real("density", s.density, 0, 1e6) || !f.real("radius", s.radius, 0, kMaxSize) ||
      !f.whole("categoryBits", s.categoryBits, 0, 65535) ||
      !f.whole("maskBits", s.maskBits, 0, 65535) ||
      !f.whole("groupIndex", s.groupIndex, -32768, 32767))
    return false;
  if (s.bodyShape == "Polygon") {
    // Two numbers make a vertex, so 6 to 16 numbers are 3 to 8 vertices: 7 numbers fail as odd, 18
    // as too many.
    if (s.shape.size() % 2 != 0 || s.shape.size() < 6 || s.shape.size() > 16)
      return f.fail("\"shape\" must hold 3 to 8 vertices as x, y pairs (has " +
                    std::to_string(s.shape.size()) + " numbers)");
    std::string why;
    // Tested here at scale 1 by 1, so a bad outline is reported at its asset even when no object
    // uses it. parseLayer repeats the test at the scale of each object whose body is enabled.
    if (!physics::checkPolygon(s.shape, 1, 1, &why)) return f.fail("\"shape\": " + why);
  }
  // The range check above lets 0 through because the other kinds carry a radius as well; only a
  // circle needs a real one.
  if (s.bodyShape == "Round" && !(s.radius > 0)) return f.fail("\"radius\" must be above 0");
  return true;
}

// The caller has made sure that j is a record. All fields are checked even when isEnabled is
// false, so switching a body on later cannot uncover a malformed one.
bool parsePhysics(const Json& j, const std::string& where, const std::string& file,
                  std::string* error, PhysicsRecord& p) {
  Fields f(j, where, file, error);
  if (!f.flag("isEnabled", p.isEnabled) || !f.text("source", p.source) ||
      !f.text("bodyType", p.bodyType) || !f.flag("isFixedRotation", p.isFixedRotation) ||
      !f.flag("isSleepingAllowed", p.isSleepingAllowed) || !f.flag("isSensor", p.isSensor) ||
      !f.flag("isBullet", p.isBullet))
    return false;
  if (p.bodyType != "static" && p.bodyType != "dynamic" && p.bodyType != "kinematic")
    return f.fail("\"bodyType\" " + inQuotes(p.bodyType) + " is not static, dynamic or kinematic");
  const Json* shapes;
  if (!f.list("shapes", shapes)) return false;
  for (size_t i = 0; i < shapes->size(); ++i) {
    ShapeRecord s;
    if (!parseShape((*shapes)[i], where + ".shapes[" + std::to_string(i) + "]", file, error, s))
      return false;
    p.shapes.push_back(std::move(s));
  }
  // A disabled body may have an empty list; build makes no body for it.
  if (p.isEnabled && p.shapes.empty()) return f.fail("a body is enabled but has no shapes");
  return true;
}

// build joins this name to the art folder with a slash. A slash inside passes, as in
// "ships/a.png", but a leading one does not, and ".." is refused anywhere, so "a..b.png" fails
// too.
bool safeFileName(const std::string& name) {
  return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Reads one entry of the "assets" record, with key as its name there. The sequenceData list is
// only checked to be a list; its contents are not read.
bool parseAsset(const std::string& key, const Json& j, const std::string& file, std::string* error,
                AssetRecord& a) {
  std::string where = "assets[" + inQuotes(key) + "]";
  Fields f(j, where, file, error);
  if (!j.is_object()) return f.fail("must be a record");
  if (!f.text("file", a.file) || !f.text("name", a.name) || !f.text("class", a.className) ||
      !f.real("anchorX", a.anchorX, 0, 1) || !f.real("anchorY", a.anchorY, 0, 1) ||
      !f.real("width", a.width, 0, kMaxSize, true) ||
      !f.real("height", a.height, 0, kMaxSize, true) || !f.whole("frame", a.frame, 0, 1 << 20) ||
      !f.text("spriteSheetName", a.spriteSheetName) ||
      !f.whole("frameCount", a.frameCount, 0, 1 << 20))
    return false;
  // Description::asset searches by name, so the name must equal the key for objects to find the
  // asset under the key the file shows.
  if (a.name != key) return f.fail("\"name\" " + inQuotes(a.name) + " differs from its key");
  if (!safeFileName(a.file))
    return f.fail("\"file\" " + inQuotes(a.file) + " is not a plain file name");
  const Json *seqData, *seqInfo, *phys;
  if (!f.list("sequenceData", seqData) || !f.record("sequenceInfo", seqInfo) ||
      !f.record("physics", phys))
    return false;
  Fields info(*seqInfo, where + ".sequenceInfo", file, error);
  if (!info.text("default", a.sequenceDefault) || !info.flag("play", a.sequencePlay)) return false;
  if (!parsePhysics(*phys, where + ".physics", file, error, a.physics)) return false;
  // The fields read above. Any other field is kept in extra, in file order because the JSON type
  // is an ordered one, and must be text. A new field of another type has to be listed here as well
  // as read, or files that hold it are refused.
  static const std::set<std::string> known = {
      "file",         "name",         "class",  "anchorX",         "anchorY",
      "width",        "height",       "frame",  "spriteSheetName", "frameCount",
      "sequenceData", "sequenceInfo", "physics"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (known.count(it.key())) continue;
    if (!it.value().is_string()) return f.fail("\"" + it.key() + "\" must be text");
    a.extra.emplace_back(it.key(), it.value().get<std::string>());
  }
  return true;
}

// Counted in points, so the list may hold up to 128 numbers.
constexpr size_t kMaxPathPoints = 64;

// A path object: its place and its points, x, y pairs relative to it.
bool parsePathObject(const Fields& f, ObjectRecord& o) {
  // Only these two and the points are read for a path object. Scale, anchor, asset and
  // followPathProps keep their defaults even if the file gives them.
  if (!f.real("x", o.x, -kMaxCoord, kMaxCoord) || !f.real("y", o.y, -kMaxCoord, kMaxCoord))
    return false;
  const Json* pts;
  if (!f.list("points", pts)) return false;
  if (pts->size() % 2 != 0 || pts->size() < 4 || pts->size() > 2 * kMaxPathPoints)
    return f.fail("\"points\" must hold 2 to " + std::to_string(kMaxPathPoints) +
                  " points as x, y pairs (has " + std::to_string(pts->size()) + " numbers)");
  for (const Json& p : *pts) {
    if (!p.is_number() || !std::isfinite(p.get<double>()) || std::fabs(p.get<double>()) > kMaxCoord)
      return f.fail("\"points\" must hold numbers within " + number(kMaxCoord));
    o.points.push_back(p.get<double>());
  }
  bool moves = false;
  // Compares each later number with the same coordinate of the first point, as i % 2 is 0 for x
  // and 1 for y. For 5, 5, 5, 6 the number at index 3 is held against index 1, and 6 differs from
  // 5, so the path moves.
  for (size_t i = 2; i < o.points.size(); ++i) moves = moves || o.points[i] != o.points[i % 2];
  if (!moves) return f.fail("\"points\" all lie at one place: the path has no length");
  return true;
}

bool parseFollowPath(const Json& j, const Fields& f, std::string* error, const std::string& file,
                     ObjectRecord& o) {
  if (!j.is_object()) return f.fail("\"followPathProps\" must be a record");
  Fields pf(j, f.where() + ".followPathProps", file, error);
  // Unlike an asset's extra fields, an unknown one here is an error, so a misspelt optional
  // "speed" is reported instead of being passed over.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "path" && it.key() != "autoStart" && it.key() != "speed")
      return pf.fail("unknown field " + inQuotes(it.key()) +
                     " (the fields are path, autoStart, speed)");
  FollowPathProps& fp = o.followPathProps;
  if (!pf.text("path", fp.path) || !pf.flag("autoStart", fp.autoStart)) return false;
  // Without a path the speed means nothing, so 0 is as good as any; with one it must move.
  if (fp.path.empty() ? pf.find("speed") && !pf.real("speed", fp.speed, 0, 1e5)
                      : !pf.real("speed", fp.speed, 0, 1e5, true))
    return false;
  // Set last, once every field has passed. build goes by this flag, not by the path, so props with
  // an empty path are handed on as well.
  o.hasFollowPath = true;
  return true;
}

bool parseObject(const Json& j, const std::string& at, const std::string& file, std::string* error,
                 ObjectRecord& o) {
  // Until the name is known, faults are reported by index alone; from then on the second reader
  // adds the name, as in layers[4].objects[7] (last).
  Fields bare(j, at, file, error);
  if (!j.is_object()) return bare.fail("must be a record");
  if (!bare.text("name", o.name)) return false;
  if (o.name.empty()) return bare.fail("\"name\" is empty");
  Fields f(j, at + " (" + o.name + ")", file, error);
  if (!f.text("objType", o.objType)) return false;
  // Must come before the reads below, which demand image fields such as assetName that a path
  // object need not have.
  if (o.isPath()) return parsePathObject(f, o);
  if (!f.text("class", o.className) || !f.real("width", o.width, 0, kMaxSize) ||
      !f.real("height", o.height, 0, kMaxSize) || !f.real("x", o.x, -kMaxCoord, kMaxCoord) ||
      !f.real("y", o.y, -kMaxCoord, kMaxCoord) || !f.real("xScale", o.xScale, 0, kMaxScale, true) ||
      !f.real("yScale", o.yScale, 0, kMaxScale, true) ||
      !f.real("rotation", o.rotation, -kMaxCoord, kMaxCoord) ||
      !f.flag("enableDrag", o.enableDrag) ||
      !f.whole("referencePoint", o.referencePoint, -1000, 1000) ||
      !f.real("anchorX", o.anchorX, 0, 1) || !f.real("anchorY", o.anchorY, 0, 1) ||
      !f.text("assetName", o.assetName))
    return false;
  // Properties are optional, and their values must be text; they are kept as pairs in file order.
  if (const Json* props = f.find("properties")) {
    if (!props->is_object()) return f.fail("\"properties\" must be a record");
    for (auto it = props->begin(); it != props->end(); ++it) {
      if (!it.value().is_string()) return f.fail("properties.\"" + it.key() + "\" must be text");
      o.properties.emplace_back(it.key(), it.value().get<std::string>());
    }
  }
  if (const Json* path = f.find("followPathProps"))
    if (!parseFollowPath(*path, f, error, file, o)) return false;
  return true;
}

// The most objects a level may hold in all its layers together. The real levels hold 58 to 84
// (45 to 68 enemies); every object costs time each frame, so a file with far more is refused
// before its objects are read.
constexpr size_t kMaxObjects = 1000;

// index must be below 6, since it picks the expected name, and d must already hold all the assets,
// since each object's asset is looked up in it.
bool parseLayer(const Json& j, size_t index, const Description& d, const std::string& file,
                std::string* error, const ParseOptions& options, LayerRecord& layer) {
  std::string where = "layers[" + std::to_string(index) + "]";
  Fields f(j, where, file, error);
  if (!j.is_object()) return f.fail("must be a record");
  if (!f.text("name", layer.name)) return false;
  if (layer.name != kLayerNames[index])
    return f.fail("layer " + std::to_string(index + 1) + " must be " +
                  inQuotes(kLayerNames[index]) + ", not " + inQuotes(layer.name));
  const Json *speed, *objects;
  if (!f.record("speed", speed)) return false;
  Fields sf(*speed, where + ".speed", file, error);
  if (!sf.real("x", layer.speed.x, -1000, 1000) || !sf.real("y", layer.speed.y, -1000, 1000) ||
      !f.flag("repeated", layer.repeated) || !f.list("objects", objects))
    return false;
  // Names are unique within a layer only. Two layers may each have an object of the same name,
  // unless it is a path's, which checkPathNames refuses.
  std::set<std::string> names;
  for (size_t i = 0; i < objects->size(); ++i) {
    std::string at = where + ".objects[" + std::to_string(i) + "]";
    ObjectRecord o;
    if (!parseObject((*objects)[i], at, file, error, o)) return false;
    Fields of((*objects)[i], at + " (" + o.name + ")", file, error);
    if (!names.insert(o.name).second)
      return of.fail("the name is used twice in layer " + inQuotes(layer.name));
    const AssetRecord* asset = o.isPath() ? nullptr : d.asset(o.assetName);
    if (o.isPath()) {
      // a shape, not an image: no asset, no body
    } else if (!asset) {
      // Only a mission level needs every asset. Otherwise the object stays in the description, and
      // build passes over it when makeObject finds no asset.
      if (options.mission)
        return of.fail("assetName " + inQuotes(o.assetName) + " is not in assets");
    } else if (asset->physics.isEnabled) {
      // An outline accepted at scale 1 can still fail once stretched or shrunk, so it is tested
      // with this object's own scale. The error then names the object, not the asset's record.
      for (const ShapeRecord& s : asset->physics.shapes) {
        std::string why;
        if (s.bodyShape == "Polygon" && !physics::checkPolygon(s.shape, o.xScale, o.yScale, &why))
          return of.fail("the outline of " + inQuotes(o.assetName) + " at this scale: " + why);
      }
    }
    layer.objects.push_back(std::move(o));
  }
  return true;
}

// The deepest nesting of lists and records, strings skipped; the form needs 6.
size_t nestingDepth(std::string_view text) {
  // Works on raw text, so it can run before the JSON is parsed. For {"a": [1, "]"]} the result is
  // 2, as the bracket inside the string is skipped.
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closer without an opener is ignored, as the unsigned depth would wrap below 0; the JSON
      // parser reports such text.
      --depth;
    }
  }
  return deepest;
}

// Declared ahead because parse calls it before its body appears. The unnamed namespace reopened
// below is the same one, so both name one function.
bool parseRoot(const Json& root, const std::string& file, Description& out, std::string* error,
               const ParseOptions& options);

// A path is looked up by name in all layers, so its name is the level's alone, and every
// followPathProps names one.
bool checkPathNames(const Description& d, const std::string& file, std::string* error) {
  // Builds the same form of path as Fields does, but from the finished records, because the JSON
  // is not at hand here.
  auto fail = [&](size_t layer, size_t i, const ObjectRecord& o, const std::string& what) {
    if (error)
      *error = file + ": layers[" + std::to_string(layer) + "].objects[" + std::to_string(i) +
               "] (" + o.name + "): " + what;
    return false;
  };
  std::map<std::string, int> paths;  // name -> path objects of that name
  for (const LayerRecord& l : d.layers)
    for (const ObjectRecord& o : l.objects)
      if (o.isPath()) ++paths[o.name];
  // A second pass is needed because an object may follow a path that stands in a later layer; all
  // names must be counted first.
  for (size_t li = 0; li < d.layers.size(); ++li) {
    const auto& objects = d.layers[li].objects;
    for (size_t i = 0; i < objects.size(); ++i) {
      const ObjectRecord& o = objects[i];
      auto named = paths.find(o.name);
      // Two paths of one name fail by the count, at the first of them. A path and an enemy sharing
      // a name have a count of 1 and fail at the enemy, which is no path.
      if (named != paths.end() && (!o.isPath() || named->second > 1))
        return fail(li, i, o,
                    "a path has this name, and a path's name must be the only object "
                    "of that name in the level");
      if (o.hasFollowPath && !o.followPathProps.path.empty() &&
          !paths.count(o.followPathProps.path))
        return fail(li, i, o,
                    "followPathProps.path " + inQuotes(o.followPathProps.path) +
                        " names no path object of the level");
    }
  }
  return true;
}

bool hasObject(const LayerRecord& layer, const char* name) {
  for (const ObjectRecord& o : layer.objects)
    if (o.name == name) return true;
  return false;
}
}  // namespace

// Returns true with out filled, or false with out holding nothing but the file name, so no caller
// sees half a level. file must not refer to out.file, which is cleared before file is copied.
bool parse(std::string_view text, const std::string& file, Description& out, std::string* error,
           const ParseOptions& options) {
  out = Description{};
  out.file = file;
  // Checked before the parser sees the text, with ample room above what the form needs.
  if (nestingDepth(text) > 32) {
    if (error) *error = file + ": not a level: lists and records nest too deeply";
    return false;
  }
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    // The library starts its messages with a tag such as [json.exception.parse_error.101]; it is
    // cut off so the line tells only the reason.
    std::string why = e.what();
    if (why.rfind("[json.exception.", 0) == 0 && why.find("] ") != std::string::npos)
      why = why.substr(why.find("] ") + 2);
    if (error) *error = file + ": not JSON: " + why;
    return false;
  }
  // The checks report by returning false, but the library and the containers can throw; here both
  // end as an error line and a false result.
  try {
    if (parseRoot(root, file, out, error, options)) return true;
  } catch (const std::exception& e) {
    if (error) *error = file + ": " + e.what();
  }
  // Reached after a failed check and after an exception alike; it drops the assets and layers read
  // up to then.
  out = Description{};
  out.file = file;
  return false;
}

namespace {
// The order matters: assets go into out first because parseLayer looks them up there, and path
// names are checked last because they need all six layers.
bool parseRoot(const Json& root, const std::string& file, Description& out, std::string* error,
               const ParseOptions& options) {
  Fields f(root, "", file, error);
  if (!root.is_object()) return f.fail("the file must hold one record");
  const Json *sheets, *assets, *layers;
  if (!f.text("name", out.name) || !f.real("canvasWidth", out.canvasWidth, 0, 1e7, true) ||
      !f.real("canvasHeight", out.canvasHeight, 0, 1e7, true) ||
      !f.record("spriteSheetData", sheets) || !f.record("assets", assets) ||
      !f.list("layers", layers))
    return false;
  for (auto it = assets->begin(); it != assets->end(); ++it) {
    AssetRecord a;
    if (!parseAsset(it.key(), it.value(), file, error, a)) return false;
    out.assets.push_back(std::move(a));
  }
  if (layers->size() != 6)
    return f.fail("there must be 6 layers (LayerBg, adds, player, rocks, enemies, boss), not " +
                  std::to_string(layers->size()));
  size_t objects = 0;
  // Counts without judging: a layer that is not a record, or has no list of objects, adds 0 here
  // and is reported by parseLayer with its index.
  for (const Json& l : *layers)
    if (auto it = l.is_object() ? l.find("objects") : l.end(); it != l.end() && it->is_array())
      objects += it->size();
  if (objects > kMaxObjects)
    return f.fail("the layers hold " + std::to_string(objects) + " objects, more than the " +
                  std::to_string(kMaxObjects) + " a level may hold");
  for (size_t i = 0; i < 6; ++i) {
    LayerRecord layer;
    if (!parseLayer((*layers)[i], i, out, file, error, options, layer)) return false;
    out.layers.push_back(std::move(layer));
  }
  if (!checkPathNames(out, file, error)) return false;
  if (options.mission) {
    // Pairs of layer index and object name: index 4 is "enemies", so that layer must hold an
    // object named "last".
    const struct {
      size_t layer;
      const char* name;
    } needed[] = {{2, "player"}, {4, "last"}, {5, "boss"}};
    for (const auto& n : needed)
      if (!hasObject(out.layers[n.layer], n.name))
        return f.fail("layer " + inQuotes(kLayerNames[n.layer]) + " has no object named " +
                      inQuotes(n.name));
  }
  return true;
}
}  // namespace

}  // namespace nv::level

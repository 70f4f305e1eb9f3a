// A small level in the level file form: one background tile, a decoration with the same name as
// the tile, the ship (dynamic sensor polygon), an empty rocks layer, two enemies (one "last") and
// the boss, with game properties. Tests change it to make broken files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

// The data folder the level tests run over.
const std::string& scratchDataDir();

// Builds a complete level as JSON out of small record builders and writes level text to the
// scratch data folder. Bodies go into assets, assets and layered objects go into fixtureLevel, and
// objects refer to assets by key. Every call returns a new value, so a test can change or erase
// fields without touching another test's level. The JSON type keeps keys in insertion order, and
// the parse tests rely on that when they compare assets, extras and properties by position.
inline Json assetRecord(const std::string& key, const std::string& file, double w, double h,
                        Json physics) {
  return Json{{"file", file},
              {"name", key},
              {"class", ""},
              {"anchorX", 0.5},
              {"anchorY", 0.5},
              {"width", w},
              {"height", h},
              {"frame", 0},
              {"spriteSheetName", ""},
              {"frameCount", 0},
              {"sequenceData", Json::array()},
              {"sequenceInfo", {{"default", ""}, {"play", false}}},
              {"physics", physics}};
}

// Has every body field filled in but is switched off. The empty shapes list is accepted only while
// isEnabled is false; an enabled body without shapes is a parse error.
inline Json noBody() {
  return Json{{"isEnabled", false},       {"source", "Asset"},         {"bodyType", "static"},
              {"isFixedRotation", false}, {"isSleepingAllowed", true}, {"isSensor", false},
              {"isBullet", false},        {"shapes", Json::array()}};
}

// The shape is a flat list of x, y pairs and must hold 3 to 8 vertices. The enemy's 8 numbers make
// a four-cornered diamond reaching 90 from its centre, half of the 180 wide image.
inline Json polygonBody(const std::string& type, std::vector<double> shape) {
  Json p = noBody();
  p["isEnabled"] = true;
  p["bodyType"] = type;
  p["isSensor"] = true;
  p["shapes"] = Json::array({Json{{"bodyShape", "Polygon"},
                                  {"shape", shape},
                                  {"bounce", 0},
                                  {"friction", 0},
                                  {"density", 1},
                                  {"radius", 0},
                                  {"categoryBits", 0},
                                  {"maskBits", 0},
                                  {"groupIndex", 0}}});
  return p;
}

// The asset argument must be a key of the level's assets, and both scales must lie above 0 and at
// most 1000, or a mission level is refused.
inline Json objectRecord(const std::string& name, const std::string& asset, double x, double y,
                         double xScale = 1, double yScale = 1, double rotation = 0) {
  return Json{{"name", name},
              {"objType", "image"},
              {"class", ""},
              {"width", 0},
              {"height", 0},
              {"x", x},
              {"y", y},
              {"xScale", xScale},
              {"yScale", yScale},
              {"rotation", rotation},
              {"enableDrag", false},
              {"referencePoint", 0},
              {"anchorX", 0.5},
              {"anchorY", 0.5},
              {"assetName", asset}};
}

// A path object: points relative to (x, y).
inline Json pathRecord(const std::string& name, double x, double y, std::vector<double> points) {
  // Has no assetName, scale or anchors; parse accepts a path without them.
  return Json{{"name", name}, {"objType", "path"}, {"x", x}, {"y", y}, {"points", points}};
}

// hp fills both cHP and HP, and it is passed as text because property values that are numbers are
// refused.
inline Json enemy(const std::string& name, double x, double y, const std::string& hp,
                  const std::string& code) {
  Json o = objectRecord(name, "enemy_png", x, y);
  o["properties"] = {{"cHP", hp}, {"HP", hp}, {"tojest", "enemy"}, {"shooting", code}};
  return o;
}

// objects must be a JSON array even when there are none, which is why the rocks layer passes
// Json::array().
inline Json layerRecord(const std::string& name, double speedX, Json objects) {
  return Json{{"name", name},
              {"speed", {{"x", speedX}, {"y", 0}}},
              {"repeated", false},
              {"objects", objects}};
}

// The name goes only into the record; the file name is chosen separately in writeLevel. The six
// layers must keep this order, and a mission level needs "player", "last" and "boss" in their
// layers.
inline Json fixtureLevel(const std::string& name = "testlevel") {
  Json assets = Json::object();
  assets["space_bg2_jpg"] = assetRecord("space_bg2_jpg", "space_bg2.jpg", 1280, 800, noBody());
  assets["ship_new_png"] = assetRecord(
      "ship_new_png", "ship_new.png", 243, 128,
      polygonBody("dynamic", {-122, -5, 2, -64, 70, -64, 120, -2, 120, 1, 70, 64, 2, 64, -122, 4}));
  // These keys stand directly on the asset record rather than in a properties block, so parse
  // reports them as the asset's extra pairs.
  assets["ship_new_png"]["cHP"] = "100";
  assets["ship_new_png"]["HP"] = "100";
  assets["add (1)_png"] = assetRecord("add (1)_png", "add (1).png", 266, 216, noBody());
  assets["enemy_png"] = assetRecord("enemy_png", "enemy.png", 180, 180,
                                    polygonBody("static", {-90, 0, 0, -90, 90, 0, 0, 90}));
  assets["boss11_png"] =
      assetRecord("boss11_png", "boss11.png", 468, 415,
                  polygonBody("static", {-200, -200, 200, -200, 200, 200, -200, 200}));
  // With centred anchors the scaled tile is 1480 by 1054, so it spans x from -128 to 1352 and y
  // from -128 to 926.
  Json tile = objectRecord("img_1", "space_bg2_jpg", 612, 399, 1.15625, 1.3175);
  // Sharing the name img_1 with the tile is allowed because the two are in different layers; twice
  // in one layer is an error.
  Json deco = objectRecord("img_1", "add (1)_png", 900, 300, 1, 1, 30);
  Json ship = objectRecord("player", "ship_new_png", 154, 384);
  Json e1 = enemy("img_2", 1400, 400, "220", "105");
  // Added after the four common properties, so they come last in file order, where the parse test
  // expects them.
  e1["properties"]["changer"] = "1";
  e1["properties"]["rot"] = "0";
  Json last = enemy("last", 2000, -54, "150", "108");
  Json boss = objectRecord("boss", "boss11_png", 12300, 380);
  boss["properties"] = {{"cHP", "2000"}, {"HP", "2000"}, {"tojest", "enemy"}, {"shooting", "211"}};
  return Json{{"name", name},
              {"canvasWidth", 12800},
              {"canvasHeight", 800},
              {"spriteSheetData", Json::object()},
              {"assets", assets},
              {"layers", Json::array({layerRecord("LayerBg", 1, Json::array({tile})),
                                      layerRecord("adds", 2, Json::array({deco})),
                                      layerRecord("player", 0, Json::array({ship})),
                                      layerRecord("rocks", 5, Json::array()),
                                      layerRecord("enemies", 5, Json::array({e1, last})),
                                      layerRecord("boss", 0, Json::array({boss}))})}};
}

// Writes levels/<name>.json into the scratch data folder.
inline void writeLevel(const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // caller loads the level. An existing file of that name is replaced.
  std::ofstream(scratchDataDir() + "/levels/" + name + ".json", std::ios::binary) << text;
}

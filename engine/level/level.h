// Level runtime: reads a level description (<level folder>/<name>.json, the form in
// docs/level-format.md) into plain records, checks it, and builds it: a level group holding one
// group per layer, each object an image with the body its asset describes. The built Level finds
// and removes objects by layer and name and moves its layers (the parallax scroll).
//
// Layer membership is the layer's `objects` list, not the display parent: an object the game
// moves into a group of its own still scrolls with its layer and is removed with the level.
// Path objects (objType "path") are shapes that objects follow: an object carried along a path
// moves by the path's changes, on top of its layer's scroll, as the game steps the paths.
// Depends on engine/display and engine/physics.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/display/display.h"

namespace nv::level {

// ---------------------------------------------------------------------------------------------
// The description, as read

struct ShapeRecord {
  std::string bodyShape;      // "Polygon", "Round" or "Rectangle"
  std::vector<double> shape;  // polygon: flat x1, y1, ... in image units around the image centre
  double bounce = 0, friction = 0, density = 1, radius = 0;
  int categoryBits = 0, maskBits = 0, groupIndex = 0;
};

struct PhysicsRecord {
  bool isEnabled = false;
  std::string source = "Asset";
  std::string bodyType = "static";  // "static", "dynamic" or "kinematic"
  bool isFixedRotation = false, isSleepingAllowed = true, isSensor = false, isBullet = false;
  std::vector<ShapeRecord> shapes;
};

struct AssetRecord {
  std::string file, name, className;
  double anchorX = 0.5, anchorY = 0.5;
  double width = 0, height = 0;
  int frame = 0;
  std::string spriteSheetName;
  int frameCount = 0;
  // Other text fields of the record (the ship's cHP, HP, ...), in file order; never copied.
  std::vector<std::pair<std::string, std::string>> extra;
  std::string sequenceDefault;
  bool sequencePlay = false;
  PhysicsRecord physics;
};

// Path-following block of an object record, copied onto the object it makes.
struct FollowPathProps {
  std::string path;        // name of a path object of the level; "" for none
  bool autoStart = false;  // follow from the start (Level::startPathFollowing)
  double speed = 0;        // content units per second along the path
};

struct ObjectRecord {
  std::string name, objType, className;
  double width = 0, height = 0, x = 0, y = 0;
  double xScale = 1, yScale = 1, rotation = 0;
  bool enableDrag = false;
  int referencePoint = 0;
  double anchorX = 0.5, anchorY = 0.5;
  std::string assetName;
  // Game properties as texts, in the order they are set.
  std::vector<std::pair<std::string, std::string>> properties;
  bool hasFollowPath = false;
  FollowPathProps followPathProps;
  // A path object (objType "path"): its points, flat x1, y1, ... relative to (x, y).
  std::vector<double> points;
  bool isPath() const { return objType == "path"; }
};

struct Speed {
  double x = 0, y = 0;
};

struct LayerRecord {
  std::string name;
  Speed speed;
  bool repeated = false;
  std::vector<ObjectRecord> objects;
};

struct Description {
  std::string file;  // "<level folder>/<name>.json" (ProgramDef::levelFolder), for messages
  std::string name;
  double canvasWidth = 0, canvasHeight = 0;
  std::vector<AssetRecord> assets;  // file order
  std::vector<LayerRecord> layers;  // position order
  const AssetRecord* asset(const std::string& name) const;
};

// The six layers every level has, in position order.
extern const char* const kLayerNames[6];

struct ParseOptions {
  // A mission level needs "player", "last" and "boss" and every assetName in its assets.
  // Off for the template, whose objects may name assets it lacks (they are then not made).
  bool mission = true;
};

// Parses JSON text. On a fault returns false with one line naming file and field, e.g.
// `levels/level3.json: layers[4].objects[7] (img_88): assetName "enemyX_png" is not in assets`.
bool parse(std::string_view text, const std::string& file, Description& out, std::string* error,
           const ParseOptions& options = {});
// Reads and parses <data dir>/<level folder>/<name>.json.
bool loadDescription(const std::string& name, Description& out, std::string* error,
                     const ParseOptions& options = {});
// Reads and parses the level file at path, as loadDescription does, naming it `file` in the
// message; the text read is left in *text when asked (empty when it could not be read).
bool loadDescriptionFile(const std::string& path, const std::string& file, Description& out,
                         std::string* error, const ParseOptions& options = {},
                         std::string* text = nullptr);

// ---------------------------------------------------------------------------------------------
// The built level

struct Layer {
  std::string name;
  Speed speed;
  bool repeated = false;
  Ref<Group> group;
  std::vector<Ref<Object>> objects;  // creation order; removed objects are taken out
};

struct Level {
  std::string name;
  std::vector<AssetRecord> assets;
  bool parallaxEnabled = false;
  bool parallaxInfinite = false;
  double canvasWidth = 0, canvasHeight = 0;
  Ref<Group> group;
  std::vector<Layer> layers;  // position order

  // Layer by 1-based position or by name; nullptr when there is none.
  Layer* layer(int position);
  Layer* layer(const std::string& layerName);
  // The first live object of that name in that layer, or an empty Ref.
  Ref<Object> find(const std::string& layerName, const std::string& objectName) const;
  // The first live object of that name in any layer, in position order.
  Ref<Object> findAnywhere(const std::string& objectName) const;
  // Takes the object out of its layer and removes it with its body; no-op when it is not there.
  void removeObject(const std::string& layerName, const std::string& objectName);
  // Readies move(); before this, move() does nothing.
  void setUpParallax();
  // Per layer in order with speed x or y > 0, per object: x -= dx*speed.x*dt*0.1, y likewise.
  void move(double dx, double dy, double dt);
  // Removes every object of every layer (wherever it is parented), the layer groups and the
  // level group. Safe to call again.
  void remove();
  bool isRemoved() const { return removed_; }

  // Path following.
  // The followPathProps of the record obj was made from; nullptr when it had none.
  const FollowPathProps* followPathProps(const Object* obj) const;
  // The points of a path object (flat x1, y1, ... relative to it); nullptr for other objects.
  const std::vector<double>* pathPoints(const Object* obj) const;
  // Starts every object whose followPathProps name a path and have autoStart on that path,
  // looked up by name in all layers. Called once, right after the level is built.
  void startPathFollowing();
  // Makes obj follow the path object `path` at props.speed from the path's first point on.
  // False, and nothing changes, when `path` is no live path object. An object that already
  // follows that path goes on where it is.
  bool followPath(const Ref<Object>& obj, const Ref<Object>& path, const FollowPathProps& props);
  bool isFollowing(const Object* obj) const;
  // Carries every follower dtMs further along its path; one at the path's end stops there.
  void stepPaths(double dtMs);

  // Made by build(): path objects' points and the objects' followPathProps, by object.
  void addPath(const Ref<Object>& obj, std::vector<double> points);
  void addFollowPathProps(const Object* obj, const FollowPathProps& props);

 private:
  struct PathShape {
    Ref<Object> obj;
    std::vector<double> points;
  };
  struct Follower {
    Ref<Object> obj;
    Ref<Object> path;
    std::vector<double> points;  // the path's points when the follow began
    double speed = 0;
    double distance = 0;  // along the path, content units
  };
  bool moveReady_ = false;
  bool removed_ = false;
  std::vector<PathShape> paths_;
  std::unordered_map<uint64_t, FollowPathProps> followPathProps_;  // by object handle
  std::vector<Follower> followers_;
};

// Called for each object made, so the game can set its properties.
using ObjectMade = std::function<void(Object& obj, const ObjectRecord& record, Layer& layer)>;

// Builds the level into parent (nullptr: the stage). Each call makes new objects with the start
// values of the description. An object whose outline cannot be made logs and gets no body.
std::unique_ptr<Level> build(const Description& description, const ObjectMade& onObject = {},
                             Group* parent = nullptr);

}  // namespace nv::level

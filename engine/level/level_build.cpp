// Building a level from its description: the level group, six layer groups in position order,
// each object an image at its placed size with the body of its asset, and the path objects.
#include "engine/core/log.h"
#include "engine/core/program.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"

namespace nv::level {
namespace {
physics::BodyDef bodyDefOf(const PhysicsRecord& p, const ObjectRecord& o) {
  physics::BodyDef def;
  def.type = p.bodyType == "dynamic"     ? physics::BodyType::Dynamic
             : p.bodyType == "kinematic" ? physics::BodyType::Kinematic
                                         : physics::BodyType::Static;
  def.isBullet = p.isBullet;
  def.xScale = o.xScale;
  def.yScale = o.yScale;
  for (const ShapeRecord& s : p.shapes) {
    physics::ShapeDef sd;
    sd.kind = s.bodyShape == "Polygon" ? physics::ShapeKind::Polygon
              : s.bodyShape == "Round" ? physics::ShapeKind::Circle
                                       : physics::ShapeKind::Rectangle;
    sd.vertices = s.shape;
    sd.radius = s.radius;
    sd.density = s.density;
    sd.friction = s.friction;
    sd.bounce = s.bounce;
    sd.categoryBits = static_cast<uint16_t>(s.categoryBits);
    sd.maskBits = static_cast<uint16_t>(s.maskBits);
    sd.groupIndex = static_cast<int16_t>(s.groupIndex);
    def.shapes.push_back(std::move(sd));
  }
  return def;
}

// A path object: an empty, unseen group at the path's place, so it is found by name and scrolls
// with its layer like any other object.
Object* makePath(Level& level, Layer& layer, const ObjectRecord& o) {
  Ref<Group> g = display::newGroup(layer.group.get());
  g->x = o.x;
  g->y = o.y;
  g->isVisible = false;
  g->name = o.name;
  layer.objects.push_back(g);
  level.addPath(g, o.points);
  return g.get();
}

// Makes one object into layer; nothing when its asset is not in the description.
Object* makeObject(const Description& d, Layer& layer, const ObjectRecord& o) {
  const AssetRecord* asset = d.asset(o.assetName);
  if (!asset) return nullptr;
  Ref<Image> img =
      display::newImage(layer.group.get(), program().levelArtFolder + "/" + asset->file,
                        asset->width * o.xScale, asset->height * o.yScale);
  img->x = o.x;
  img->y = o.y;
  // The outline sits around the image centre, which the anchor decides: set it before the body.
  img->anchorX = o.anchorX;
  img->anchorY = o.anchorY;
  img->rotation = o.rotation;
  if (asset->physics.isEnabled) {
    std::string why;
    if (!physics::addBody(img.get(), bodyDefOf(asset->physics, o), &why))
      log("level", d.file + ": " + layer.name + "/" + o.name + ": no body: " + why);
  }
  img->name = o.name;
  layer.objects.push_back(img);
  img->alpha = 1;
  return img.get();
}
}  // namespace

std::unique_ptr<Level> build(const Description& d, const ObjectMade& onObject, Group* parent) {
  auto level = std::make_unique<Level>();
  level->name = d.name;
  level->assets = d.assets;
  level->group = display::newGroup(parent);
  level->layers.reserve(d.layers.size());
  for (const LayerRecord& rec : d.layers) {
    Layer& layer = level->layers.emplace_back();
    layer.name = rec.name;
    layer.speed = rec.speed;
    layer.repeated = rec.repeated;
    layer.group = display::newGroup(level->group.get());
    for (const ObjectRecord& o : rec.objects) {
      Object* obj = o.isPath() ? makePath(*level, layer, o) : makeObject(d, layer, o);
      if (!obj) continue;
      if (o.hasFollowPath) level->addFollowPathProps(obj, o.followPathProps);
      if (onObject) onObject(*obj, o, layer);
    }
  }
  level->canvasWidth = d.canvasWidth;
  level->canvasHeight = d.canvasHeight;
  return level;
}

}  // namespace nv::level

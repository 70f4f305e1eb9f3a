// `vortex`: the front-end background. Group (at the screen centre) holds, back to front, the
// picture scaled to 1.25 x screenWidth and the looping emitter "vortex" with its stars and
// clouds, which live in the group's coordinates and turn with it.
#include "game/effects/vortex.h"

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/core/random.h"
#include "engine/particles/particles.h"
#include "game/core/engine_start.h"
#include "game/core/globals.h"

namespace game::vortex {
namespace {
nv::Ref<nv::Group> group;
bool fadingOut = false;
const int listenerKey = 0;  // its address keys the frame listener

void defineTypes() {
  using nv::BlendMode;
  using nv::particles::defineType;
  defineType("Stars1", {.images = {"Images/stars1.png", "Images/stars3.png"},
                        .imageWidth = 256,
                        .imageHeight = 256,
                        .directionSpread = 360,
                        .speed = 100,
                        .alphaStart = 0,
                        .fadeIn = 1,
                        .fadeOutDelay = 2000,
                        .fadeOut = -0.5,
                        .scaleStart = 0.15,
                        .scaleVariation = 0.15,
                        .growth = 1.5,
                        .colorChangeR = 0.19,
                        .colorChangeG = 0.19,
                        .colorChangeB = 0.19,
                        .blend = BlendMode::Add,
                        .lifeMs = 5000});
  defineType("Cloud", {.images = {"Images/starcloud.png"},
                       .imageWidth = 256,
                       .imageHeight = 256,
                       .directionSpread = 360,
                       .speed = 75,
                       .alphaStart = 0,
                       .fadeIn = 0.3,
                       .fadeOutDelay = 2500,
                       .fadeOut = -0.2,
                       .scaleStart = 0.15,
                       .scaleVariation = 0.15,
                       .growth = 2,
                       .blend = BlendMode::Add,
                       .lifeMs = 8000});
}
}  // namespace

void load() { startEngine(); }

nv::Ref<nv::Group> Group() { return group; }

void create() {
  load();
  // A background that lost its emitter (every emitter goes when a mission ends) is made again.
  if (group && !fadingOut && nv::particles::findEmitter("vortex")) return;
  if (group) instantCleanUp();
  const Globals& gl = g();
  // 1-2: the group at the centre, the picture filling 1.25 x the visible width.
  group = nv::display::newGroup();
  group->x = gl.centerX;
  group->y = gl.centerY;
  auto picture = nv::display::newImage(group.get(), "Images/background_space2.jpg");
  double scale = 1.25 * gl.screenWidth / picture->width;
  picture->xScale = picture->yScale = scale;
  picture->x = picture->y = 0;
  // 3: the emitter, pointing right, looping.
  // Its soft stars and clouds grow to cover the screen several times over: drawn at half the
  // resolution, they look the same at a quarter of the fill.
  auto emitter = nv::particles::newEmitter({.name = "vortex",
                                            .x = 0,
                                            .y = 0,
                                            .direction = 90,
                                            .looping = true,
                                            .parent = group.get(),
                                            .layerResolution = 0.5});
  // 4: transparent, behind everything that exists now.
  group->alpha = 0;
  group->toBack();
  // 5-7: the types, attached and started.
  defineTypes();
  if (emitter) {
    emitter->attach("Stars1", 1, 99999, 0);
    emitter->attach("Cloud", 1, 99999, 0);
    emitter->start();
  }
  // 8-9: fade in, then step every frame.
  fadingOut = false;
  nv::anim::to(group, {.time = 500, .alpha = 1});
  nv::app::addFrameListener([](const nv::app::FrameEvent&) { onEnterFrame(); }, &listenerKey);
}

void instantCleanUp() {
  nv::app::removeFrameListenerByKey(&listenerKey);
  nv::particles::cleanUp();
  nv::remove(group);
  group.reset();
  fadingOut = false;
}

void cleanUp() {
  if (!group) {
    instantCleanUp();
    return;
  }
  // The fade-in may still run; the fade-out takes over the alpha.
  nv::anim::cancelAll(group);
  fadingOut = true;
  // The completion only comes while this group lives; a group removed meanwhile takes it along.
  nv::anim::to(group, {.time = 250, .alpha = 0, .onComplete = [] { instantCleanUp(); }});
}

void onEnterFrame() {
  nv::Random& rnd = nv::rng();
  // 1: stars are born blue (blue above 1 shows as full) and whiten as they age.
  double c = 0.19 + rnd.real() * 0.78;
  if (auto* stars = nv::particles::editType("Stars1")) stars->color = {c, c, c + 25, 1};
  // 2: clouds in dim purples; r1 is drawn before r2.
  double r1 = rnd.real();
  double r2 = rnd.real();
  if (auto* cloud = nv::particles::editType("Cloud"))
    cloud->color = {0.23 + r1 * 0.09, 0.19, 0.21 + r2 * 0.19, 1};
  // 3: the swing follows the application clock, so a new background continues it.
  if (group) group->rotation = std::sin(nv::app::getTimer() / 4500.0) * 180.0;
  // 4: one step of the particles.
  nv::particles::update();
}

}  // namespace game::vortex

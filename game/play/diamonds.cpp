// The rare diamond a destroyed enemy drops, and its pickup by the ship.
#include "engine/anim/anim.h"
#include "engine/display/sprite.h"
#include "engine/physics/physics.h"
#include "game/core/globals.h"
#include "game/effects/sheets.h"
#include "game/play/combat.h"
#include "game/play/combat_links.h"
#include "game/play/play_state.h"

namespace game::play {

namespace {

nv::Ref<nv::Object> makePickupImage() {
  if (!g().edit.diamondAnimated) return nv::display::newImage(nullptr, "Images/gem2.png");
  auto sheet = nv::display::newImageSheet("Images/gem.png", gem::getSheet());
  nv::SequenceDef seq;
  seq.start = 1;
  seq.count = 20;
  seq.time = 1000;
  auto sprite = nv::display::newSprite(nullptr, sheet, {seq});
  sprite->play();
  return sprite;
}

// With removeAtEnd the object goes when the fade completes; otherwise it stays, merely at the new
// alpha, and the caller must see to its removal.
void fade(const nv::Ref<nv::Object>& obj, double ms, double alpha, bool removeAtEnd) {
  nv::anim::TransitionDef def;
  def.time = ms;
  def.alpha = alpha;
  if (removeAtEnd) def.onComplete = [obj] { nv::remove(obj); };
  nv::anim::to(obj, def);
}
}  // namespace

void dropDiamond(double x, double y) {
  nv::Ref<nv::Object> gem = makePickupImage();
  nv::physics::BodyDef body;
  nv::physics::addBody(gem.get(), body);
  gem->x = x;
  gem->y = y;
  gem->xScale = gem->yScale = 0.6;
  gem->name = "gem";
  // Without this mark pickUpDiamond ignores the gem.
  ps().of(gem.get()).available = true;
  gem->alpha = 0;
  fade(gem, 500, 1, false);
  // A transition that changes nothing: its end is the pickup's end.
  nv::anim::TransitionDef life;
  life.time = 3000;
  life.onComplete = [gem] { nv::remove(gem); };
  nv::anim::to(gem, life);
  // Fading from 2400 to 2900 ends just before the removal at 3000. The reference is tested because
  // the gem may have been picked up and removed by then.
  nv::anim::timerAfter(2400, [gem] {
    if (gem) fade(gem, 500, 0, false);
  });
}

void pickUpDiamond(const nv::Ref<nv::Object>& gem) {
  auto* obj = gem.get();
  ObjFields* f = obj ? &ps().of(obj) : nullptr;
  if (!f || !f->available) return;
  // Cleared first, so further contacts during the 500 ms fade cannot count the same gem again.
  f->available = false;
  auto& diamonds = g().playerData.achievement[kSlotDiamonds];
  diamonds += 1;
  savePlayerData();
  setDiamondsText(diamonds);
  // Ends the gem's running transitions before the new fade takes over its removal. Otherwise a gem
  // taken at 2800 would vanish at 3000, partway through that fade.
  nv::anim::cancelAll(gem);
  fade(gem, 500, 0, true);
}

}  // namespace game::play

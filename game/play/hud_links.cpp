// The head-up labels of the mission, reached through the head-up text module's fields.
#include "game/play/hud_links.h"

#include "game/texts/score_popup.h"
#include "game/texts/title_texts.h"

namespace game::play {
namespace {

// Returns the address of the module's own reference, not a copy, so a lookup sees whatever object
// the field holds at that moment. The switch has no default; a value outside the enumerators falls
// through to nullptr, which the callers below check for.
TextRef* field(HudLabel label) {
  ScorePopup& p = scorePopup();
  switch (label) {
    case HudLabel::Credits:
      return &p.credits;
    case HudLabel::Diamonds:
      return &p.diamonds;
    case HudLabel::ShipArmour:
      return &p.HP;
    case HudLabel::DroidArmour:
      return &p.HPDRO;
    case HudLabel::Laser:
      return &p.laser;
    case HudLabel::Grab:
      return &p.grab;
    case HudLabel::Respawn:
      return &p.respawn;
    case HudLabel::Cost:
      return &p.cost;
    case HudLabel::Paused:
      return &p.paused;
    case HudLabel::Resume:
      return &p.resume;
    case HudLabel::Menu:
      return &p.menu;
    case HudLabel::Countdown:
      return &p.launchTimer;
  }
  return nullptr;
}

// Looks the label up at the moment of the call, so the caption must be launched before this runs.
void insertInto(nv::Group* panel, HudLabel label) {
  if (panel) panel->insert(hudLabel(label));
}

}  // namespace

void hudCreateTitleFont() { titleTexts().create(); }
void hudCreate() { scorePopup().create(); }

// Without a droid its armour label is not launched here, and the accessors below tolerate a field
// that is still empty.
void hudLaunchLabels(double grabX, double grabY, bool withDroid) {
  ScorePopup& p = scorePopup();
  p.LaunchCredits();
  p.LaunchDiamonds();
  p.LaunchHP();
  p.LaunchGrab(grabX, grabY);
  if (withDroid) p.LaunchHPDRO();
  p.LaunchLaser();
}

void hudLaunchRespawnCaptions(nv::Group* respawnPanel) {
  scorePopup().LaunchRespawn();
  // The 2 matches the respawnCost that the scene sets on entering.
  scorePopup().LaunchCost(2);
  insertInto(respawnPanel, HudLabel::Respawn);
  insertInto(respawnPanel, HudLabel::Cost);
}

void hudLaunchPauseCaptions(nv::Group* pausePanel) {
  for (const char* kind : {"paused", "resume", "menu"}) scorePopup().Launch2(kind);
  insertInto(pausePanel, HudLabel::Paused);
  insertInto(pausePanel, HudLabel::Resume);
  insertInto(pausePanel, HudLabel::Menu);
}

nv::Ref<nv::Object> hudLabel(HudLabel label) {
  TextRef* f = field(label);
  return f ? nv::Ref<nv::Object>(*f) : nv::Ref<nv::Object>();
}

// Text for a label that has no object is dropped, not kept for a later launch; hudText then
// returns an empty string.
void setHudText(HudLabel label, const std::string& text) {
  if (TextRef* f = field(label); f && *f) (*f)->setText(text);
}

std::string hudText(HudLabel label) {
  TextRef* f = field(label);
  return f && *f ? (*f)->text() : std::string();
}

void hudLaunchTimer(int n) { scorePopup().LaunchTimer(n); }

// The title texts of the screens around the mission and its failure title are dropped first; the
// head-up clean-up then clears every bitmap text.
void hudCleanUp() {
  TitleTexts& tt = titleTexts();
  // The list holds pointers so that reset() empties the module's own references; a list of TextRef
  // values would only reset copies.
  for (TextRef* field : {&tt.MyTextBig2, &tt.mission, &tt.upgrade, &tt.gameover}) field->reset();
  scorePopup().cleanUp();
}

}  // namespace game::play

// The head-up texts of the mission scene.
#include "game/texts/score_popup.h"

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "game/core/engine_start.h"
#include "game/core/globals.h"
#include "game/texts/number_format.h"

namespace game {
namespace {

constexpr double kSpacing = -5;
// Which part of the text sits at x: its left edge, its middle or its right edge.
constexpr double kLeft = 0, kCentre = 0.5, kRight = 1;

// Makes a text centred vertically on y. One made with alpha 0 stays invisible until its alpha is
// raised through the field that holds it.
TextRef make(const char* font, const std::string& text, double x, double y, double originX,
             double scale, double alpha) {
  TextRef t = nv::bmtext::newText({.font = font,
                                   .text = text,
                                   .x = x,
                                   .y = y,
                                   .spacing = kSpacing,
                                   .originX = originX,
                                   .originY = 0.5});
  t->xScale = t->yScale = scale;
  t->alpha = alpha;
  return t;
}

std::string creditsText() { return "CREDITS: " + formatNumber(g().playerData.credits); }

}  // namespace

// One instance serves the whole run; its address is also the key of its frame listener.
ScorePopup& scorePopup() {
  static ScorePopup module;
  return module;
}

void ScorePopup::create() {
  startEngine();  // the engine side starts with the first text module that needs it
  registerGameFont("FONT2", 20, {{":", 4}, {",", 14}, {".", 15}, {"'", -4}, {"_", 14}});
}

void ScorePopup::Launch(const std::string& text, double x, double y, std::optional<double> h) {
  // Above the object, unless its top edge is within 50 of the content's top: then below it.
  double start = y, move = -100;
  // At y 300 with height 80 the top edge is 260, so the text starts there and rises to 160. At y
  // 80 the top edge is 40, too near the top, so it starts at the bottom edge, 120, and sinks to
  // 220. Without a height it starts at y and rises.
  if (h) {
    if (y - *h / 2 > 50) {
      start = y - *h / 2;
    } else {
      start = y + *h / 2;
      move = 100;
    }
  }
  TextRef t = make("FONT2", text, x, start, kCentre, 1, 1);
  t->animate({.perCharacter = true,
              .time = 2000,
              .removeAtEnd = true,
              .frequency = 300,
              .rotationRange = 15,
              .xScaleRange = 0.15,
              .yScaleRange = 0.15,
              .xRange = 8,
              .yRange = 10});
  // Takes the same 2000 ms as the animation above, whose removeAtEnd takes the text away just as
  // it has faded out.
  nv::anim::to(t, {.time = 2000, .y = start + move, .alpha = 0});
  // Holds only the latest popup; earlier ones play on and remove themselves.
  scorePop = t;
  // The first popup starts the per-frame refresh of the credits text, and the flag keeps later
  // ones from adding another listener. cleanUp resets it, so the next popup starts the refresh
  // again.
  if (!updating_) {
    updating_ = true;
    nv::app::addFrameListener([this](const nv::app::FrameEvent&) { UpdateCredits(); }, this);
  }
}

void ScorePopup::Launch(double number, double x, double y, std::optional<double> h) {
  Launch(formatNumber(number), x, y, h);
}

void ScorePopup::LaunchTimer(int n) {
  static const char* const kSteps[] = {"GO!", "1", "2", "3"};
  // n indexes the steps, so a countdown passes 3, 2, 1 and then 0 for "GO!". Other values show
  // nothing.
  if (n < 0 || n > 3) return;
  TextRef t = make("FONT1", kSteps[n], g().centerX, g().centerY, kCentre, 1, 1);
  nv::anim::to(t, {.time = 500, .xScale = 4, .yScale = 4, .alpha = 0});
  launchTimer = t;
}

void ScorePopup::Launch2(std::string_view kind) {
  // The panel captions keep the text facility's default origin (the centre).
  if (kind == "paused")
    paused = make("FONT1", "GAME PAUSED", 0, -200, kCentre, 1, 1);
  else if (kind == "resume")
    resume = make("FONT1", "RESUME", -220, -80, kCentre, 1, 1);
  else if (kind == "menu")
    menu = make("FONT1", "MENU", 100, 80, kCentre, 1, 1);
}

void ScorePopup::LaunchCredits() {
  credits = make("FONT1", creditsText(), g().centerX, g().screenTop + 25, kCentre, 0.7, 0);
}

void ScorePopup::LaunchDiamonds() {
  diamonds = make("FONT1", formatNumber(g().playerData.achievement[kSlotDiamonds]),
                  g().centerX - 25, g().screenTop + 75, kCentre, 0.7, 0);
}

void ScorePopup::LaunchHP() {
  HP = make("FONT1", "SHIP ARMOR: 100%", g().screenLeft, g().screenTop + 25, kLeft, 0.7, 0);
}

void ScorePopup::LaunchHPDRO() {
  HPDRO = make("FONT1", "DROID ARMOR: 100%", g().screenLeft, g().screenTop + 65, kLeft, 0.6, 0);
}

void ScorePopup::LaunchLaser() {
  // Held by its right edge, so a longer value such as 100% grows to the left and stays on the
  // screen.
  laser = make("FONT1", "LASER: 0%", g().screenRight, g().screenTop + 25, kRight, 0.7, 0);
}

void ScorePopup::LaunchGrab(double x, double y) {
  grab = make("FONT1", "GRAB YOUR SHIP", x, y, kCentre, 0.6, 0);
}

void ScorePopup::LaunchRespawn() { respawn = make("FONT1", "RESPAWN!", 0, -200, kCentre, 1, 1); }

void ScorePopup::LaunchCost(double n) {
  cost = make("FONT1", "COST: " + formatNumber(n), -50, -100, kCentre, 0.8, 1);
}

void ScorePopup::UpdateCredits() {
  // Frames may come with no credits text launched, or after it was removed; the field is then
  // empty and nothing is done.
  if (auto* t = credits.get()) t->setText(creditsText());
}

void ScorePopup::cleanUp() {
  // Uses the key given when the listener was added, and goes first so that no refresh is left
  // running for the texts dropped below.
  nv::app::removeFrameListenerByKey(this);
  updating_ = false;
  for (TextRef* f : {&scorePop, &launchTimer, &credits, &diamonds, &HP, &HPDRO, &laser, &grab,
                     &respawn, &cost, &paused, &resume, &menu})
    f->reset();
  // Also clears texts that no field holds any longer, such as popups replaced by a later one.
  nv::bmtext::removeAll();
}

}  // namespace game

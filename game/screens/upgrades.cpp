// The upgrade screen: a main panel with the four upgrade icons slides in from the left; an icon
// opens that upgrade's detail panel from the right, whose button buys the next level. A
// purchase takes the cost, raises the level and saves at once. Short of credits the screen
// leads to the shop (purchases on) or explains how to earn them.
#include "game/screens/upgrades.h"

#include <array>
#include <string>
#include <vector>

#include "engine/native/native.h"
#include "game/core/globals.h"
#include "game/lib/in_app_purchase.h"
#include "game/lib/services.h"
#include "game/screens/frame.h"
#include "game/screens/screen_texts.h"
#include "game/screens/upgrade_texts.h"

namespace game::screens {

// Lives outside the class, so it carries over from one visit to the next: the first icon chosen
// while it is true opens its panel at once, and later choices wait kOpenDelayMs.
bool first_time = true;

namespace {

constexpr double kMainInMs = 1000, kMainOutMs = 400;
// The opening delay (500) outlasts the slide out (400), so the old panel is off the screen 100 ms
// before the next one starts in.
constexpr double kDetailInMs = 600, kDetailOutMs = 400, kOpenDelayMs = 500;
constexpr double kAffordFadeMs = 500, kTitleFadeMs = 800;
constexpr double kArrowDelayMs = 500, kArrowInMs = 500, kArrowOutMs = 400, kPulseMs = 400;
constexpr double kDimmed = 0.4;
const nv::Color kMaxTint{0.7, 0.7, 1};

// One upgrade: where its level, maximum and cost live, and its controls' names.
struct Upgrade {
  // The key prefix handed to upgrade_texts::launchPanel. The two control names below are also what
  // onButtonAction matches, so they must differ across all rows.
  const char* prefix;
  const char* icon;
  const char* iconName;
  const char* buyName;
  // Members, not values: each read goes through g() again, so a row shows the current record and
  // costs.
  int PlayerData::*level;
  int Globals::*maximum;
  double Globals::*cost;
};

// The row index is shared by icons_, iconFades_, buyButtons_, details_ and detailSlides_, and it
// sets the grid place: wpn and arm in the first row, dro and las in the second.
const std::array<Upgrade, 4> kUpgrades = {{
    {"wpn", "Images/wpn.png", "wpnUp", "wpnUpgrade", &PlayerData::wpnLvl, &Globals::maxwpnLvl,
     &Globals::wpnUpgrCost},
    {"arm", "Images/arm.png", "armUp", "armUpgrade", &PlayerData::armLvl, &Globals::maxarmLvl,
     &Globals::armUpgrCost},
    {"dro", "Images/dro.png", "droUp", "droUpgrade", &PlayerData::droLvl, &Globals::maxdroLvl,
     &Globals::droUpgrCost},
    {"las", "Images/las.png", "lasUp", "lasUpgrade", &PlayerData::lasLvl, &Globals::maxlasLvl,
     &Globals::lasUpgrCost},
}};

// Returns a reference, so buyNextLevel raises the level in the player record itself.
int& levelOf(const Upgrade& u) { return g().playerData.*u.level; }
int maxOf(const Upgrade& u) { return g().*u.maximum; }
double costOf(const Upgrade& u) { return g().*u.cost; }
// A level above the maximum counts as maxed too.
bool atMax(const Upgrade& u) { return levelOf(u) >= maxOf(u); }

bool allAtMax() {
  for (const Upgrade& u : kUpgrades)
    if (!atMax(u)) return false;
  return true;
}

class UpgradeScreen : public FrontScene {
 public:
  void create() override {
    inAppPurchase();  // the screen's unit loads the store-purchase module with it
    const Globals& s = g();
    texts::create();

    mainPanel_ = own(nv::display::newGroup());
    mainPanel_->x = s.screenLeft - 500;
    mainPanel_->y = s.centerY;
    auto backing = addImage(mainPanel_.get(), "Images/part1.png", 0, 0);
    backing->xScale = 1.6;
    backing->yScale = 1.2;
    place(texts::launch("choose"), mainPanel_.get());
    for (size_t i = 0; i < kUpgrades.size(); ++i) {
      icons_[i] = addImage(mainPanel_.get(), kUpgrades[i].icon, 0, 0, kUpgrades[i].iconName);
    }
    // A 2 x 2 grid from (-50, -100), one icon's size apart.
    const double w = icons_[0]->width, h = icons_[0]->height;
    // With icons 100 wide and 120 high the four places are (-50, -100), (50, -100), (-50, 20) and
    // (50, 20).
    const double gridX[4] = {-50, -50 + w, -50, -50 + w};
    const double gridY[4] = {-100, -100, -100 + h, -100 + h};
    for (size_t i = 0; i < icons_.size(); ++i) {
      icons_[i]->x = gridX[i];
      icons_[i]->y = gridY[i];
    }
    back_ = addImage(mainPanel_.get(), "Images/back.png", 430, 300, "back");
    dollar_ = addImage(mainPanel_.get(), "Images/dollar.png", 380, -260, "dollar");
    if (!s.edit.IAP_on) dollar_->alpha = 0;
    arrow_ = addImage(mainPanel_.get(), "Images/arrow2.png", 230, -260);
    arrow_->alpha = 0;
    // The handle is kept so that leaving early can cancel a slide-in still under way.
    mainSlide_ = nv::anim::to(mainPanel_, {.time = kMainInMs, .x = s.screenLeft + 200});

    for (size_t i = 0; i < kUpgrades.size(); ++i) {
      const Upgrade& u = kUpgrades[i];
      auto panel = own(nv::display::newGroup());
      // The parked place off the right edge; closeDetailPanels sends the panels back to this same
      // x.
      panel->x = s.screenRight + 400;
      panel->y = s.centerY;
      auto image = addImage(panel.get(), "Images/part1.png", 0, 0);
      image->rotation = 180;
      image->xScale = image->yScale = 1.2;
      buyButtons_[i] = addImage(panel.get(), "Images/ok.png", 100, 250, u.buyName);
      upgrade_texts::launchPanel(u.prefix, levelOf(u), panel.get());
      details_[i] = panel;
    }
  }

  void enter() override {
    std::vector<nv::Ref<nv::Object>> controls(icons_.begin(), icons_.end());
    controls.push_back(dollar_);
    controls.push_back(back_);
    controls.insert(controls.end(), buyButtons_.begin(), buyButtons_.end());
    listenTaps(controls);
    FrontScene::enter();
    // The costs are updated before refreshAffordance compares the credits with them.
    updateCost();
    refreshAffordance();
    pulseArrow();
  }

  void exit() override {
    for (auto& c : icons_) clearTap(c);
    for (auto& c : buyButtons_) clearTap(c);
    clearTap(dollar_);
    clearTap(back_);
    nv::anim::cancelAll(arrow_);  // ends the pulse
    FrontScene::exit();
  }

  void onButtonAction(const std::string& name) override {
    for (size_t i = 0; i < kUpgrades.size(); ++i) {
      if (name == kUpgrades[i].iconName) return chooseIcon(i);
      if (name == kUpgrades[i].buyName) {
        // The maximum is checked here and not in buyNextLevel, which relies on it.
        if (!atMax(kUpgrades[i])) buyNextLevel(i);
        return;
      }
    }
    if (name == "back")
      leaveScene("playmenu");
    else if (name == "dollar")
      onCreditsShort();
  }

 protected:
  // Replaces the default for the top and bottom panels, which this scene does not make. The slides
  // take 400 ms, so they end before leaveScene clears the texts at 600 ms and changes the scene at
  // 800 ms.
  void movePanelsOut() override {
    nv::anim::cancel(mainSlide_);
    mainSlide_ = nv::anim::to(mainPanel_, {.time = kMainOutMs, .x = g().screenLeft - 500});
    closeDetailPanels();
  }

 private:
  static void clearTap(const nv::Ref<nv::Image>& c) {
    if (c) c->onTap = nullptr;
  }

  void chooseIcon(size_t i) {
    nv::anim::to(texts::field("choose"), {.time = kTitleFadeMs, .alpha = 0.0});
    closeDetailPanels();
    // Only the latest choice opens: an earlier delayed opening must not put a second panel up.
    const int serial = ++choice_;
    if (first_time) {
      openChosen(i);
    } else {
      std::weak_ptr<nv::scene::Scene> self = weak_from_this();
      // Say first_time is false, arm is tapped at 0 ms (serial 1) and las at 300 ms (serial 2). At
      // 500 ms the first timer finds choice_ at 2 and does nothing; at 800 ms the second opens
      // las.
      nv::anim::timerAfter(kOpenDelayMs, [self, i, serial] {
        auto s = self.lock();
        auto* screen = static_cast<UpgradeScreen*>(s.get());
        // Once the screen is leaving its texts are cleared: a late "MAX LEVEL!" would stay.
        if (screen && screen->choice_ == serial && !screen->isLeaving()) screen->openChosen(i);
      });
    }
    first_time = false;
  }

  // A maxed upgrade has nothing to buy, so its panel stays out and "MAX LEVEL!" pops up instead.
  void openChosen(size_t i) {
    const Globals& s = g();
    if (!atMax(kUpgrades[i])) {
      // On the undelayed path chooseIcon has just started this panel's slide out; without the
      // cancel two animations would drive the same x.
      nv::anim::cancel(detailSlides_[i]);
      detailSlides_[i] = nv::anim::to(details_[i], {.time = kDetailInMs, .x = s.screenRight - 200});
    } else {
      upgrade_texts::pop2Launch(s.screenLeft + 280, s.centerY - 300);
      fadeArrow(0, kArrowOutMs);
    }
  }

  // Expects an upgrade below its maximum. With 500 credits, a cost of 300 and level 2 of 5, it
  // leaves 200 credits and level 3, pops "UPGRADED!" and rewrites the labels. Going from 4 to 5
  // closes the panels and pops "MAX LEVEL!" instead.
  void buyNextLevel(size_t i) {
    const Upgrade& u = kUpgrades[i];
    PlayerData& p = g().playerData;
    if (p.credits < costOf(u)) return onCreditsShort();
    // The cost is taken before the level rises and updateCost runs, so the price paid is the one
    // just checked.
    p.credits -= costOf(u);
    levelOf(u) += 1;
    keepBoughtLevel(u.level);
    // Must follow the raise, since allAtMax reads the levels from the record.
    unlockUpgradesAchievement();
    const Globals& s = g();
    const bool reachedMax = atMax(u);
    if (!reachedMax) upgrade_texts::popLaunch(s.screenLeft + 280, s.centerY - 300);
    updateCost();
    refreshAffordance();
    if (!reachedMax) {
      upgrade_texts::updateTexts();
    } else {
      closeDetailPanels();
      upgrade_texts::pop2Launch(s.screenLeft + 280, s.centerY - 300);
    }
    // Both outcomes of a purchase reach this save; the early return for missing credits has
    // changed nothing to save.
    savePlayerData();
  }

  // Reached from the dollar button as well as from a purchase the credits do not cover.
  void onCreditsShort() {
    if (g().edit.IAP_on) {
      leaveScene("shop");
      return;
    }
    nv::native::showAlert("More credits needed", "Not enough credits - destroy more enemy ships!",
                          {"OK"});
  }

  void refreshAffordance() {
    const Globals& s = g();
    const double credits = s.playerData.credits;
    bool noneAffordable = true;
    for (const Upgrade& u : kUpgrades)
      if (credits >= costOf(u)) noneAffordable = false;
    // The arrow stands level with the dollar button, 150 to its left, and is shown only when the
    // shop can be offered.
    if (noneAffordable && s.edit.IAP_on) {
      std::weak_ptr<nv::scene::Scene> self = weak_from_this();
      nv::anim::timerAfter(kArrowDelayMs, [self] {
        if (auto sc = self.lock()) static_cast<UpgradeScreen*>(sc.get())->fadeArrow(1, kArrowInMs);
      });
      if (auto choose = texts::field("choose")) {
        // A fade still running on the title would overwrite the alpha set next.
        nv::anim::cancelAll(choose);
        choose->alpha = 0;
      }
    }
    for (size_t i = 0; i < kUpgrades.size(); ++i) {
      const Upgrade& u = kUpgrades[i];
      double target = credits < costOf(u) ? kDimmed : 1.0;
      if (atMax(u)) {
        // Maxed icons are dimmed whatever the credits, so the tint is what tells them from those
        // that are too expensive.
        icons_[i]->fill = kMaxTint;
        target = kDimmed;
      }
      nv::anim::cancel(iconFades_[i]);
      iconFades_[i] = nv::anim::to(icons_[i], {.time = kAffordFadeMs, .alpha = target});
    }
  }

  // Sends all four out without tracking which is open; a panel already parked just animates to
  // where it is.
  void closeDetailPanels() {
    const double out = g().screenRight + 400;
    for (size_t i = 0; i < details_.size(); ++i) {
      nv::anim::cancel(detailSlides_[i]);
      detailSlides_[i] = nv::anim::to(details_[i], {.time = kDetailOutMs, .x = out});
    }
  }

  // Cancels only the previous fade. Using cancelAll here would also stop the pulse, which runs on
  // the same arrow's scale.
  void fadeArrow(double alpha, double ms) {
    nv::anim::cancel(arrowFade_);
    arrowFade_ = nv::anim::to(arrow_, {.time = ms, .alpha = alpha});
  }

  // Shrinks to 0.8, grows to 1.2 and calls itself again, a round of 800 ms that goes on until exit
  // cancels it. The arrow pulses even while its alpha is 0, so a fade in shows it already moving.
  void pulseArrow() {
    std::weak_ptr<nv::scene::Scene> self = weak_from_this();
    nv::anim::to(
        arrow_, {.time = kPulseMs, .xScale = 0.8, .yScale = 0.8, .onComplete = [self, this] {
                   // The weak handle is tested before arrow_ is reached through this, and being
                   // weak it does not let the endless pulse keep the scene alive.
                   if (!self.lock()) return;
                   nv::anim::to(
                       arrow_,
                       {.time = kPulseMs, .xScale = 1.2, .yScale = 1.2, .onComplete = [self, this] {
                          if (self.lock()) pulseArrow();
                        }});
                 }});
  }

  static void unlockUpgradesAchievement() {
    const Globals& s = g();
    if (s.edit.googlePlayServices_on && allAtMax())
      gameServices().unlockAchievement(s.edit.googlePlay_achievement[5]);
  }

  nv::Ref<nv::Group> mainPanel_;
  nv::anim::Handle mainSlide_;
  std::array<nv::Ref<nv::Image>, 4> icons_, buyButtons_;
  std::array<nv::anim::Handle, 4> iconFades_;
  std::array<nv::Ref<nv::Group>, 4> details_;
  std::array<nv::anim::Handle, 4> detailSlides_;
  nv::Ref<nv::Image> back_, dollar_, arrow_;
  nv::anim::Handle arrowFade_;
  // Counts the icon choices of this scene; a delayed opening runs only if its serial is still the
  // latest.
  int choice_ = 0;
};

}  // namespace

// The scene has to be held by a shared_ptr, because its timers and pulse take weak_from_this.
std::shared_ptr<nv::scene::Scene> makeUpgradeScreen() { return std::make_shared<UpgradeScreen>(); }

}  // namespace game::screens

// Mission select ("playmenu"): the arrows choose among the open missions, GO starts the chosen
// one, and buttons lead to the upgrade screen, the shop and back to the menu. The corner button
// reveals the game service's leaderboards and achievements. Each entry recounts the missions;
// the first entry of a player record unlocks the achievements it already earned.
#include <memory>
#include <string>

#include "engine/native/native.h"
#include "game/core/globals.h"
#include "game/effects/background.h"
#include "game/lib/services.h"
#include "game/screens/frame.h"
#include "game/screens/screen_texts.h"
#include "game/screens/screens.h"
#include "game/texts/levels_completed.h"

namespace game::screens {
namespace {

constexpr double kSlideInMs = 1300;
constexpr double kBackgroundCleanUpMs = 200;
constexpr double kRevealMs = 200;

// What the record has earned, in the order the achievements are unlocked.
bool allUpgradesAtMax() {
  const Globals& s = g();
  const PlayerData& p = s.playerData;
  return p.wpnLvl == s.maxwpnLvl && p.armLvl == s.maxarmLvl && p.droLvl == s.maxdroLvl &&
         p.lasLvl == s.maxlasLvl;
}

class MissionSelect : public FrontScene {
 public:
  void create() override {
    const Globals& s = g();
    texts::create();
    makePanels();
    nv::Group* top = topPanel.get();
    place(texts::launch("mission"), top);
    place(texts::launch("missionSelected"), top);
    go_ = addImage(top, "Images/go.png", 500, 0, "go");
    addImage(top, "Images/window.png", 0, 0);
    left_ = addImage(top, "Images/left.png", -200, 0, "left");
    right_ = addImage(top, "Images/right.png", 200, 0, "right");

    nv::Group* bottom = bottomPanel.get();
    place(texts::launch("upgrade"), bottom);
    place(texts::launch("available"), bottom);
    place(texts::launch("plcredits"), bottom);
    upgrade_ = addImage(bottom, "Images/go.png", 350, -200, "upgrade");
    upgrade_->xScale = upgrade_->yScale = 0.7;
    back_ = addImage(bottom, "Images/back.png", -350, -200, "back");
    shop_ = addImage(bottom, "Images/freeapps.png", -200, -100, "freeapps");
    if (!s.edit.IAP_on) shop_->alpha = 0;

    services_ = addImage(nullptr, "Images/gp1.png", 0, 0);
    services_->x = s.screenLeft + services_->width / 2;
    services_->y = s.screenBottom - services_->height / 2;
    if (!s.edit.googlePlayServices_on) services_->alpha = 0;
    leaderboards_ = addImage(nullptr, "Images/gp2.png", 0, 0);
    leaderboards_->x = s.screenLeft + leaderboards_->width / 2;
    leaderboards_->y = s.screenBottom - 2 * leaderboards_->height;
    leaderboards_->alpha = 0;
    achievements_ = addImage(nullptr, "Images/gp3.png", 0, 0);
    achievements_->x = s.screenLeft + achievements_->width / 2;
    achievements_->y = s.screenBottom - 3.5 * achievements_->height;
    achievements_->alpha = 0;
  }

  void enter() override {
    Globals& s = g();
    listenTaps({go_, left_, right_, upgrade_, back_, shop_});
    std::weak_ptr<nv::scene::Scene> self = weak_from_this();
    auto on = [self](void (MissionSelect::*fn)()) {
      return [self, fn](const nv::TapEvent&) {
        if (auto sc = self.lock()) (static_cast<MissionSelect*>(sc.get())->*fn)();
        return true;
      };
    };
    services_->onTap = on(&MissionSelect::toggleGameServiceButtons);
    leaderboards_->onTap = on(&MissionSelect::showLeaderboards);
    achievements_->onTap = on(&MissionSelect::showAchievements);
    FrontScene::enter();
    servicesShown_ = false;

    countMissions();
    if (s.edit.testON) s.mission_selected = s.edit.testMission;
    showMission();
    updateCost();
    refreshReadyHint();
    slidePanelsIn(kSlideInMs);

    // Once in the life of a record, whether or not game services are on.
    if (s.playerData.achievement[kSlotSynced] == 0) {
      syncAchievements();
      s.playerData.achievement[kSlotSynced] = 1;
      savePlayerData();
    }
  }

  void exit() override {
    for (auto& obj : {left_, right_, shop_, services_, leaderboards_, achievements_})
      if (obj) obj->onTap = nullptr;
    FrontScene::exit();
  }

  void onButtonAction(const std::string& name) override {
    Globals& s = g();
    if (name == "go") {
      // Only a GO that starts the leaving clears the background: after back, shop or upgrade
      // the next screen still needs it.
      if (leaveScene("play")) {
        s.missionEntering = true;
        nv::anim::timerAfter(kBackgroundCleanUpMs, [] { backgroundCleanUp(); });
      }
    } else if (name == "upgrade") {
      leaveScene("upgrademenu");
    } else if (name == "freeapps") {
      leaveScene("shop");
    } else if (name == "back") {
      leaveScene("menu");
    } else if (name == "left") {
      if (s.mission_selected > 1) {
        --s.mission_selected;
        showMission();
      }
    } else if (name == "right") {
      if (s.mission_selected == s.all_missions && s.playerData.missionCompleted[s.all_missions])
        showLevelsCompleted();
      if (s.mission_selected < s.max_mission) {
        ++s.mission_selected;
        showMission();
      }
    }
  }

  // READY! shows when the credits pay for at least one next level, unless all four are maxed.
  void refreshReadyHint() {
    const Globals& s = g();
    const double credits = s.playerData.credits;
    const bool affordable = credits >= s.wpnUpgrCost || credits >= s.armUpgrCost ||
                            credits >= s.droUpgrCost || credits >= s.lasUpgrCost;
    if (nv::Object* hint = texts::field("available").get())
      hint->alpha = affordable && !allUpgradesAtMax() ? 1 : 0;
  }

  // Unlocks every achievement the record shows as earned; nothing waits for the answers.
  void syncAchievements() {
    const Globals& s = g();
    if (!s.edit.googlePlayServices_on) return;
    const auto& done = s.playerData.missionCompleted;
    const auto& id = s.edit.googlePlay_achievement;
    if (done[1]) gameServices().unlockAchievement(id[1]);
    if (done[5]) gameServices().unlockAchievement(id[2]);
    if (done[10]) gameServices().unlockAchievement(id[3]);
    if (done[15]) gameServices().unlockAchievement(id[4]);
    if (allUpgradesAtMax()) gameServices().unlockAchievement(id[5]);
  }

  static void showLevelsCompleted() {
    nv::native::showAlert(kLevelsCompletedTitle, kLevelsCompletedText, {"OK"});
  }

  void toggleGameServiceButtons() {
    if (servicesShown_) {
      hideGameServiceButtons();
      return;
    }
    servicesShown_ = true;
    fadeGameServiceButtons(0.1, 1);
  }
  void showLeaderboards() {
    hideGameServiceButtons();
    gameServices().showLeaderboards();
  }
  void showAchievements() {
    hideGameServiceButtons();
    gameServices().showAchievements();
  }

 private:
  void showMission() { texts::setText("missionSelected", std::to_string(g().mission_selected)); }

  void hideGameServiceButtons() {
    servicesShown_ = false;
    fadeGameServiceButtons(1, 0);
  }
  // The corner button to cornerAlpha, the two it reveals to shownAlpha, over 200 ms.
  void fadeGameServiceButtons(double cornerAlpha, double shownAlpha) {
    for (auto& b : {services_, leaderboards_, achievements_}) nv::anim::cancelAll(b);
    nv::anim::to(services_, {.time = kRevealMs, .alpha = cornerAlpha});
    nv::anim::to(leaderboards_, {.time = kRevealMs, .alpha = shownAlpha});
    nv::anim::to(achievements_, {.time = kRevealMs, .alpha = shownAlpha});
  }

  nv::Ref<nv::Image> go_, left_, right_, upgrade_, back_, shop_;
  nv::Ref<nv::Image> services_, leaderboards_, achievements_;
  bool servicesShown_ = false;
};

}  // namespace

std::shared_ptr<nv::scene::Scene> makeMissionSelect() { return std::make_shared<MissionSelect>(); }

}  // namespace game::screens

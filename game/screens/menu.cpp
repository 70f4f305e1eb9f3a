// The main menu ("menu"): header, play button, music and sound switches, the about icon, the
// rate icon once mission 4 is complete, and the title marquee. Its buttons act at once (no press
// animation); leaving takes 2100 ms, and the back key asks the system to exit.
#include <memory>

#include "engine/native/native.h"
#include "game/core/globals.h"
#include "game/core/sounds.h"
#include "game/screens/frame.h"
#include "game/screens/press_button.h"
#include "game/screens/screen_texts.h"
#include "game/screens/screens.h"

namespace game::screens {
namespace {

constexpr double kSlideInMs = 1500;
constexpr double kSlideOutMs = 2000;
constexpr double kMenuTextsCleanUpMs = 800;
constexpr double kMenuSceneChangeMs = 2100;
constexpr double kSwitchFadeMs = 300;
constexpr double kSwitchOffAlpha = 0.3;

class MainMenu : public FrontScene {
 public:
  void create() override {
    const Globals& s = g();
    texts::create();
    title_ = texts::launch("title");

    header_ = own(nv::display::newImage(nullptr, "Images/part3.png"));
    header_->x = s.centerX;
    header_->y = -header_->height;
    nv::anim::to(header_, {.time = kSlideInMs, .y = s.screenTop + 80});

    group_ = own(nv::display::newGroup());
    group_->x = s.screenLeft;
    group_->y = s.screenTop;
    panel_ = own(nv::display::newImage(group_.get(), "Images/part1.png"));
    panel_->x = -panel_->width;
    panel_->y = s.screenHeight - panel_->height / 2.2;

    std::weak_ptr<nv::scene::Scene> self = weak_from_this();
    play_ = own(newPressButton(group_.get(), "Images/part2a.png", "Images/part2b.png", [self] {
      if (auto sc = self.lock()) static_cast<MainMenu*>(sc.get())->leaveMenu("play");
    }));
    play_->name = "play";
    play_->x = 1.1 * panel_->x;
    play_->y = panel_->y - panel_->height / 2.2;
    const double buttonH = play_->children().empty() ? 0 : play_->children().front()->height;
    const double switchY = play_->y + buttonH / 2 + 0.75 * buttonH;
    music_ = addImage(group_.get(), "Images/nutka.png", -700, switchY, "nutka");
    sound_ = addImage(group_.get(), "Images/speaker.png", -500, switchY, "speaker");
    nv::anim::to(group_, {.time = kSlideInMs, .x = 1.2 * panel_->width});

    about_ = addImage(nullptr, "Images/web_alpha.png", s.centerX + 150, s.centerY + 80, "about");
    about_->alpha = 0;
    about_->xScale = about_->yScale = 0.1;
    nv::anim::to(about_, {.time = kSlideInMs, .xScale = 1.4, .yScale = 1.4, .alpha = 1.0});

    rate_ = addImage(nullptr, "Images/rate.png", s.centerX + 200, 0, "rate");
    rate_->y = s.screenBottom - rate_->height / 2;
    rate_->alpha = 0;
  }

  void enter() override {
    FrontScene::enter();
    std::weak_ptr<nv::scene::Scene> self = weak_from_this();
    auto menu = [self]() { return std::static_pointer_cast<MainMenu>(self.lock()); };
    for (auto& sw : {music_, sound_})
      sw->onTap = [menu](const nv::TapEvent& e) {
        if (auto m = menu()) m->toggleAudio(e.target ? e.target->name : "");
        return true;
      };
    about_->onTap = [menu](const nv::TapEvent&) {
      if (auto m = menu()) m->leaveMenu("about");
      return true;
    };
    rate_->onTap = [menu](const nv::TapEvent&) {
      if (auto m = menu()) m->openRatePopup();
      return true;
    };
    const PlayerData& pd = g().playerData;
    if (!pd.musicOn) music_->alpha = kSwitchOffAlpha;
    if (!pd.soundsOn) sound_->alpha = kSwitchOffAlpha;
    if (pd.missionCompleted[4]) nv::anim::to(rate_, {.time = 1000, .alpha = 1.0});
  }

  void exit() override {
    for (auto& obj : {music_, sound_, rate_})
      if (obj) obj->onTap = nullptr;
    FrontScene::exit();
  }

  // The menu leaves only through leaveMenu; no control of it runs the frame's actions.
  void onButtonAction(const std::string&) override {}

  // "back" released while the menu stays asks the system to exit; once leaving, it is passed on.
  bool onBackKey(const nv::KeyEvent& event) override {
    if (event.keyName != "back" || event.phase != "up" || leaving) return false;
    nv::native::requestExit();
    return true;
  }

  // The play button's release and the about icon's tap: everything leaves over 2000 ms and the
  // scene changes at 2100 ms, to "about" for the about icon, else to mission select.
  void leaveMenu(const std::string& targetName) {
    if (!leaving) {
      nv::anim::cancelAll(header_);
      nv::anim::cancelAll(group_);
      nv::anim::cancelAll(about_);
      nv::anim::to(title_, {.time = kMenuTextsCleanUpMs, .alpha = 0.0});
      nv::anim::timerAfter(kMenuTextsCleanUpMs, [] { texts::cleanUp(); });
      const std::string next = targetName == "about" ? "about" : "playmenu";
      auto self = shared_from_this();
      nv::anim::timerAfter(kMenuSceneChangeMs, [self, next] { nv::scene::gotoScene(next); });
      if (header_) nv::anim::to(header_, {.time = kSlideOutMs, .y = -header_->height});
      if (panel_) nv::anim::to(group_, {.time = kSlideOutMs, .x = -1.2 * panel_->width});
      nv::anim::to(about_, {.time = 600, .xScale = 0.1, .yScale = 0.1, .alpha = 0.0});
      nv::anim::to(rate_, {.time = 800, .alpha = 0.0});
    }
    leaving = true;
  }

  // The music and sound switches; each change is saved at once. Music off stops channel 1
  // only; music on starts both tracks again (channel 2 keeps its volume, so the boss track
  // stays silent until a boss comes in).
  void toggleAudio(const std::string& name) {
    PlayerData& pd = g().playerData;
    nv::Ref<nv::Image> sw;
    bool on = false;
    if (name == "nutka") {
      sw = music_;
      pd.musicOn = !pd.musicOn;
      on = pd.musicOn;
      if (on) {
        playTrack(Snd::Music, 1);
        playTrack(Snd::Music2, 2);
      } else {
        audio().stop(1);
      }
    } else if (name == "speaker") {
      sw = sound_;
      pd.soundsOn = !pd.soundsOn;
      on = pd.soundsOn;
    } else {
      return;
    }
    savePlayerData();
    nv::anim::to(sw, {.time = kSwitchFadeMs, .alpha = on ? 1.0 : kSwitchOffAlpha});
  }

  // The rate icon: once mission 4 is complete, the store's rating page, remembered and saved.
  void openRatePopup() {
    Globals& s = g();
    if (!s.playerData.missionCompleted[4]) return;
    nv::native::showRatePopup(s.edit.packageName, {"google", "samsung", "amazon", "nook"});
    s.playerData.achievement[kSlotRated] = 1;
    savePlayerData();
  }

 private:
  nv::Ref<nv::Object> title_;
  nv::Ref<nv::Image> header_, panel_, music_, sound_, about_, rate_;
  nv::Ref<nv::Group> group_, play_;
};

}  // namespace

std::shared_ptr<nv::scene::Scene> makeMenu() { return std::make_shared<MainMenu>(); }

}  // namespace game::screens

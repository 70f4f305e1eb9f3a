// The rating request ("ratemenu"): a plea, RATE! (the store's rating page, remembered in the
// record) and back (decline). Both lead to mission select; the first one tapped decides.
#include <memory>

#include "engine/native/native.h"
#include "game/core/globals.h"
#include "game/screens/frame.h"
#include "game/screens/screen_texts.h"
#include "game/screens/screens.h"

namespace game::screens {
namespace {

constexpr double kSlideInMs = 1000;

class RateRequest : public FrontScene {
 public:
  void create() override {
    texts::create();
    makePanels();
    place(texts::launch("read"), topPanel.get());
    place(texts::launch("readtext"), topPanel.get());
    place(texts::launch("rate"), bottomPanel.get());
    rate_ = addImage(bottomPanel.get(), "Images/go.png", 350, -200, "rate");
    rate_->xScale = rate_->yScale = 0.7;
    back_ = addImage(bottomPanel.get(), "Images/back.png", -350, -200, "back");
    slidePanelsIn(kSlideInMs);
  }

  void enter() override {
    FrontScene::enter();
    listenTaps({rate_, back_});
  }

  void onButtonAction(const std::string& name) override {
    if (name == "back") leaveScene("playmenu");
    // Mission select is shown first, so the store's popup opens over it.
    if (name == "rate")
      leaveScene("playmenu", [] {
        Globals& s = g();
        s.playerData.achievement[kSlotRated] = 1;
        savePlayerData();
        nv::native::showRatePopup(s.edit.packageName, {"google", "samsung", "amazon", "nook"});
      });
  }

 private:
  nv::Ref<nv::Image> rate_, back_;
};

}  // namespace

std::shared_ptr<nv::scene::Scene> makeRateRequest() { return std::make_shared<RateRequest>(); }

}  // namespace game::screens

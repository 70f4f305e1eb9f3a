// The about screen ("about"): the title "ABOUT", the credits text and a back button to the menu.
#include <memory>

#include "game/screens/frame.h"
#include "game/screens/screen_texts.h"
#include "game/screens/screens.h"

namespace game::screens {
namespace {

constexpr double kSlideInMs = 1000;

class About : public FrontScene {
 public:
  void create() override {
    texts::create();
    makePanels();
    place(texts::launch("about"), topPanel.get());
    place(texts::launch("abouttext"), topPanel.get());
    back_ = addImage(bottomPanel.get(), "Images/back.png", -350, -200, "back");
    slidePanelsIn(kSlideInMs);
  }

  void enter() override {
    FrontScene::enter();
    listenTaps({back_});
  }

  void onButtonAction(const std::string& name) override {
    if (name == "back") leaveScene("menu");
  }

 private:
  nv::Ref<nv::Image> back_;
};

}  // namespace

std::shared_ptr<nv::scene::Scene> makeAbout() { return std::make_shared<About>(); }

}  // namespace game::screens

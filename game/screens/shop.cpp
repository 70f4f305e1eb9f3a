// The shop: seven product buttons slide in from the left and right screen edges and a back
// button from the bottom. A product tap only starts its purchase; the store-purchase module
// grants it when the store answers. The first visit of a player record pays 5 diamonds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "game/core/globals.h"
#include "game/lib/in_app_purchase.h"
#include "game/screens/frame.h"
#include "game/screens/screens.h"

namespace game::screens {
namespace {

constexpr double kSlideMs = 500;
constexpr double kColumnGap = 20;
constexpr double kFirstVisitDiamonds = 5;

enum class Edge { Left, Right, Bottom };

struct ButtonDef {
  const char* image;
  const char* name;
  Edge edge;
  void (InAppPurchase::*buy)();  // null for the back button
};

// Top to bottom within each column.
const ButtonDef kButtons[] = {
    {"Images/credits10k.png", "credits10k", Edge::Left, &InAppPurchase::buyItem1},
    {"Images/credits50k.png", "credits50k", Edge::Left, &InAppPurchase::buyItem2},
    {"Images/credits80k.png", "credits80k", Edge::Left, &InAppPurchase::buyItem3},
    {"Images/gems5.png", "gems5", Edge::Right, &InAppPurchase::buyItem4},
    {"Images/gems15.png", "gems15", Edge::Right, &InAppPurchase::buyItem5},
    {"Images/gems25.png", "gems25", Edge::Right, &InAppPurchase::buyItem6},
    {"Images/bundle.png", "bundle", Edge::Right, &InAppPurchase::buyItem8},
    {"Images/back.png", "back", Edge::Bottom, nullptr},
};

struct Placed {
  nv::Ref<nv::Image> image;
  double hiddenX, hiddenY, shownX, shownY;
  nv::anim::Handle slide;
};

class Shop : public FrontScene {
 public:
  void create() override {
    inAppPurchase();  // the first screen that offers purchases connects to the store
    const Globals& s = g();
    double nextY[2] = {s.screenTop, s.screenTop};  // top edge of the next button per column
    for (const ButtonDef& def : kButtons) {
      auto img = addImage(nullptr, def.image, 0, 0, def.name);
      const double w = img->width, h = img->height;
      Placed p{img, 0, 0, 0, 0, {}};
      if (def.edge == Edge::Bottom) {
        p.hiddenX = p.shownX = s.centerX;
        p.hiddenY = s.screenBottom + h / 2;
        p.shownY = s.screenBottom - h / 2;
      } else {
        const bool left = def.edge == Edge::Left;
        double& top = nextY[left ? 0 : 1];
        p.hiddenY = p.shownY = top + h / 2;
        top += h + kColumnGap;
        p.hiddenX = left ? s.screenLeft - w / 2 : s.screenRight + w / 2;
        p.shownX = left ? s.screenLeft + w / 2 : s.screenRight - w / 2;
        // With purchases off nothing here may be bought: hidden, so it takes no taps.
        if (!s.edit.IAP_on) img->alpha = 0;
      }
      img->x = p.hiddenX;
      img->y = p.hiddenY;
      buttons_.push_back(p);
    }
  }

  void enter() override {
    payFirstVisitBonus();
    std::vector<nv::Ref<nv::Object>> controls;
    for (const Placed& p : buttons_) controls.push_back(p.image);
    listenTaps(controls);
    FrontScene::enter();
    slideShopIn();
  }

  void exit() override {
    for (const Placed& p : buttons_)
      if (p.image) p.image->onTap = nullptr;
    FrontScene::exit();
  }

  void onButtonAction(const std::string& name) override {
    if (name == "back") {
      leaveScene("playmenu");
      return;
    }
    // Products act whatever the leaving flag says.
    for (const ButtonDef& def : kButtons)
      if (def.buy && name == def.name) (inAppPurchase().*def.buy)();
  }

 protected:
  void movePanelsOut() override { slideShopOut(); }
  bool usesTitleTexts() const override { return false; }

 private:
  void payFirstVisitBonus() {
    PlayerData& p = g().playerData;
    if (p.achievement[kSlotShopBonus] != 0) return;
    p.achievement[kSlotShopBonus] = 1;
    p.achievement[kSlotDiamonds] += kFirstVisitDiamonds;
    savePlayerData();
    nv::native::showAlert("Bonus diamonds!",
                          "You have just received 5 free diamonds for visiting shop for the first "
                          "time!",
                          {"OK"});
  }

  void slideShopIn() {
    for (Placed& p : buttons_)
      p.slide = nv::anim::to(p.image, {.time = kSlideMs, .x = p.shownX, .y = p.shownY});
  }

  void slideShopOut() {
    for (Placed& p : buttons_) {
      nv::anim::cancel(p.slide);  // from wherever the slide-in has got to
      p.slide = nv::anim::to(p.image, {.time = kSlideMs, .x = p.hiddenX, .y = p.hiddenY});
    }
  }

  std::vector<Placed> buttons_;
};

}  // namespace

std::shared_ptr<nv::scene::Scene> makeShop() { return std::make_shared<Shop>(); }

}  // namespace game::screens

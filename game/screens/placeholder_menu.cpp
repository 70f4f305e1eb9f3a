/*
 * Shows one still image, made when the scene is created and removed when it is destroyed. It
 * handles no input, and each factory call gives a fresh scene.
 */
#include "game/screens/placeholder_menu.h"

#include "engine/display/display.h"

namespace game {
namespace {
class PlaceholderMenu : public nv::scene::Scene {
 public:
  void create() override {
    title_ = nv::display::newImage(nullptr, "Images/part2a.png");
    title_->x = 640;
    title_->y = 400;
  }
  void destroy() override { nv::remove(title_); }

 private:
  nv::Ref<nv::Image> title_;
};
}  // namespace

std::shared_ptr<nv::scene::Scene> makePlaceholderMenu() { return std::make_shared<PlaceholderMenu>(); }
}  // namespace game

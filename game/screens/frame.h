// The frame every front-end scene is built on: the three handler roles (onButtonTap, the press
// animation; onButtonAction, the scene's action by control name; onBackKey, the key listener),
// the leaving flag, the two panels of the panel scenes, the title-text clean-up and the delayed
// scene change, and the display objects a scene owns and removes itself.
//
// A visit: create (objects made) -> enter (listeners, flags reset) -> taps and keys ->
// leaving (flag set, panels out, title texts cleared at 600 ms, scene change at 800 ms) ->
// exit (key listener removed, all scenes removed) -> destroy (owned objects removed).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace game::screens {

// Timing of a leaving action (ms after it runs).
constexpr double kPressStepMs = 100;     // each half of the press animation
constexpr double kTextsCleanUpMs = 600;  // titleTexts cleanUp
constexpr double kSceneChangeMs = 800;   // the scene change
constexpr double kPanelsOutMs = 600;     // panels of a panel scene slide out

// The base of every front-end scene.
class FrontScene : public nv::scene::Scene {
 public:
  // The scene's action for the control of this name; the back key calls it with "back".
  virtual void onButtonAction(const std::string& name) = 0;

  // The tap listener of a scene's buttons: the press animation on the tapped control, then
  // onButtonAction with its name. "go" and "upgrade" lose their tap listener at the first tap;
  // "upgrade" scales 0.9 then 0.7, every other control 1.2 then 1. Always handled.
  bool onButtonTap(const nv::TapEvent& event);

  // The key listener: "back" in phase "up" runs the "back" action once (not while leaving) and
  // is handled; every other key is passed on (false).
  virtual bool onBackKey(const nv::KeyEvent& event);

  // True once an action that leaves the scene has run in this visit.
  bool isLeaving() const { return leaving; }

 protected:
  // Defaults of the scene events: enter adds the key listener and clears the leaving flag,
  // exit removes the key listener and removes all scenes, destroy removes the owned objects.
  void enter() override;
  void exit() override;
  void destroy() override;

  // Keeps a display object to remove, in order, when the scene is destroyed.
  template <class T>
  nv::Ref<T> own(nv::Ref<T> obj) {
    owned_.push_back(nv::Ref<nv::Object>(obj));
    return obj;
  }
  // Makes onButtonTap the tap listener of each control.
  void listenTaps(const std::vector<nv::Ref<nv::Object>>& controls);
  // Adds / removes onBackKey on the runtime's key events (enter and exit call them).
  void listenBackKey();
  void stopBackKey();

  // Leaves the scene when it is not leaving yet: movePanelsOut(), titleTexts cleanUp after
  // 600 ms (when usesTitleTexts()), and after 800 ms the change to `next` followed by
  // `afterChange`. Then sets the leaving flag. Returns whether this call started the leaving.
  bool leaveScene(const std::string& next, std::function<void()> afterChange = {});
  // How the scene's panels leave; the default is the panel scenes' (see makePanels).
  virtual void movePanelsOut();
  // False for a scene that shows no title texts (nothing to clean up).
  virtual bool usesTitleTexts() const { return true; }

  // The two panels of the about screen, mission select and the rating request: the top group at
  // x = centerX - 150 from y = -250, the bottom group at x = centerX from y = screenBottom + 400,
  // each holding the panel image scaled 1.6 along its y axis (top: turned 90 deg at (150, -100);
  // bottom: turned 270 deg at its origin). Both are owned.
  void makePanels();
  // Both panels slide in (top to y = 240, bottom to y = 800) over ms.
  void slidePanelsIn(double ms);
  // An image in a panel (or on the stage when parent is null) at (x, y), named, owned.
  nv::Ref<nv::Image> addImage(nv::Group* parent, const std::string& path, double x, double y,
                              const std::string& name = {});
  // Puts a title text into a panel where the title-text module placed it (when it exists).
  static void place(const nv::Ref<nv::Object>& text, nv::Group* panel);

  bool leaving = false;
  nv::Ref<nv::Group> topPanel, bottomPanel;
  nv::anim::Handle topSlide, bottomSlide;

 private:
  std::vector<nv::Ref<nv::Object>> owned_;
  nv::input::ListenerId keyListener_ = 0;
};

}  // namespace game::screens

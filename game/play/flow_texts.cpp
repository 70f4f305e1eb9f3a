// The flow's texts through the title-text and head-up text modules.
#include "game/play/flow_texts.h"

#include <memory>

#include "game/play/play_state.h"
#include "game/texts/number_format.h"
#include "game/texts/score_popup.h"
#include "game/texts/title_texts.h"

namespace game::play {
namespace {
// The caption, and the mission it was shown in.
struct Shown {
  std::string caption;
  std::weak_ptr<nv::level::Level> mission;
};
Shown& shown() {
  static Shown s;
  return s;
}
}  // namespace

void showEndTitle(const char* key) {
  const std::string k = key;
  shown().caption = k == "lvlcomplete" ? "LEVEL COMPLETE!"
                    : k == "gameover"  ? "MISSION FAILED"
                                       : "";
  shown().mission = ps().currentLevel;
  titleTexts().Launch(k);  // the module centres it on the screen
}

std::string endTitleShown() {
  const auto mission = shown().mission.lock();
  return mission && mission == ps().currentLevel ? shown().caption : std::string();
}

void showFloatingText(const std::string& text, double x, double y) {
  scorePopup().Launch(text, x, y);
}

std::string numberText(double value) { return formatNumber(value); }

}  // namespace game::play

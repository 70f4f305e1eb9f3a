// The flow's texts through the title-text and head-up text modules; while the game is built
// without them, only the end title's caption is kept.
#include "game/play/flow_texts.h"

#if __has_include("game/texts/title_texts.h")
#include "game/texts/score_popup.h"
#include "game/texts/title_texts.h"
#define NV_FLOW_TEXTS 1
#else
#define NV_FLOW_TEXTS 0
#endif

namespace game::play {
namespace {
std::string& shownTitle() {
  static std::string caption;
  return caption;
}
}  // namespace

void showEndTitle(const char* key) {
  const std::string k = key;
  shownTitle() = k == "lvlcomplete" ? "LEVEL COMPLETE!" : k == "gameover" ? "MISSION FAILED" : "";
#if NV_FLOW_TEXTS
  titleTexts().Launch(k);  // the module centres it on the screen
#endif
}

std::string endTitleShown() { return shownTitle(); }

void clearEndTitle() { shownTitle().clear(); }

void showFloatingText(const std::string& text, double x, double y) {
#if NV_FLOW_TEXTS
  scorePopup().Launch(text, x, y);
#else
  (void)text;
  (void)x;
  (void)y;
#endif
}

}  // namespace game::play

#if __has_include("game/texts/number_format.h")
#include "game/texts/number_format.h"
std::string game::play::numberText(double value) { return formatNumber(value); }
#else
#include <cmath>
std::string game::play::numberText(double value) {
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  return std::to_string(value);
}
#endif

// The pause panel: when the pause button and the back key open and close it, what it freezes,
// and that the mission's clocks stand under it while one-shot timers run on.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "flow_fixture.h"
#include "game/texts/score_popup.h"
#include "support/temp_dir.h"

using namespace flow_test;

class Pause : public FlowFixture {
 protected:
  // Every level object with a body, with whether it is active.
  static std::vector<bool> levelBodiesActive() {
    std::vector<bool> out;
    for (auto& layer : ps().currentLevel->layers)
      for (auto& obj : layer.objects)
        if (obj && nv::physics::hasBody(obj.get())) out.push_back(nv::physics::isActive(obj.get()));
    return out;
  }
};

TEST_F(Pause, PauseButtonAndBackKeyDoNothingBeforeGo) {
  startMission(1);
  frames(30);
  tap(ps().pauseButton);
  EXPECT_FALSE(ps().gamePaused);
  backKey();
  EXPECT_FALSE(ps().gamePaused);
  ASSERT_TRUE(runToGo());
  tap(ps().pauseButton);
  EXPECT_TRUE(ps().gamePaused);
}

TEST_F(Pause, FreezesTheMissionAndItsClocksWhileTimersRunOn) {
  startRunning(1);
  auto& s = ps();
  // A transition under way when the panel opens stands still until it closes.
  auto marker = nv::display::newRect(nullptr, 0, 0, 10, 10);
  nv::anim::TransitionDef move;
  move.time = 1000;
  move.x = 1000;
  nv::anim::to(marker, move);
  frames(10);
  bool timerRan = false;
  nv::anim::timerAfter(300, [&] { timerRan = true; });

  tap(s.pauseButton);
  ASSERT_TRUE(s.gamePaused);
  nv::app::advance(550);
  EXPECT_NEAR(s.pausePanel->y, game::play::kPausePanelShownY, 1e-6);
  EXPECT_TRUE(nv::particles::isFrozen());
  EXPECT_FALSE(s.flameLower->isPlaying());
  EXPECT_FALSE(s.flameUpper->isPlaying());
  for (bool active : levelBodiesActive()) EXPECT_FALSE(active);
  const double markerX = marker->x, playTime = s.playTime, volley = s.volleyClock;
  const double shipX = s.shipObject->x, goClock = s.goClock;
  nv::app::advance(2000);
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(marker->x, markerX);
  EXPECT_EQ(s.playTime, playTime);
  EXPECT_EQ(s.volleyClock, volley);
  EXPECT_EQ(s.goClock, goClock);
  EXPECT_EQ(s.shipObject->x, shipX);

  // Resume: everything goes on, and the first frame counts only the time since the closing.
  tap(s.resumeButton);
  EXPECT_FALSE(s.gamePaused);
  EXPECT_FALSE(nv::particles::isFrozen());
  EXPECT_TRUE(s.flameLower->isPlaying());
  for (bool active : levelBodiesActive()) EXPECT_TRUE(active);
  EXPECT_LT(s.playTime - playTime, 250 + 2 * 1000.0 / 60);
  frames(5);
  EXPECT_GT(marker->x, markerX);
  nv::app::advance(550);
  EXPECT_NEAR(s.pausePanel->y, g().screenTop - 250, 1e-6);
  nv::remove(marker);
}

TEST_F(Pause, BackKeyOpensAndClosesAndIsAlwaysHandled) {
  startRunning(1);
  auto& s = ps();
  backKey();
  EXPECT_TRUE(s.gamePaused);
  backKey();
  EXPECT_FALSE(s.gamePaused);
  EXPECT_TRUE(game::play::onBackKey({"back", "up"}));
  EXPECT_TRUE(game::play::onBackKey({"back", "down"}));
  EXPECT_FALSE(game::play::onBackKey({"volumeUp", "up"}));
  EXPECT_FALSE(game::play::onBackKey({"volumeDown", "down"}));
}

TEST_F(Pause, BetweenShipLossAndRespawnPanelOnlyThePauseButtonOpensIt) {
  startRunning(1);
  auto& s = ps();
  destroyShip();
  frames(5);
  backKey();
  EXPECT_FALSE(s.gamePaused);
  tap(s.pauseButton);
  EXPECT_TRUE(s.gamePaused);
  // The respawn panel's delay ends under the pause panel: it opens as well.
  ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 2500));
  EXPECT_TRUE(s.gamePaused);
  // The pause button leaves the panels alone while the respawn panel is shown.
  tap(s.pauseButton);
  EXPECT_TRUE(s.gamePaused);
}

TEST_F(Pause, ClosingUnderTheRespawnPanelLeavesTheWorldFrozen) {
  startRunning(1);
  auto& s = ps();
  destroyShip();
  tap(s.pauseButton);
  ASSERT_TRUE(s.gamePaused);
  ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 2500));
  tap(s.resumeButton);
  EXPECT_FALSE(s.gamePaused);
  EXPECT_TRUE(nv::particles::isFrozen());
  for (bool active : levelBodiesActive()) EXPECT_FALSE(active);
}

TEST_F(Pause, NoPanelAfterTheBossIsDestroyedOrTheMissionIsOver) {
  startRunning(1);
  auto& s = ps();
  s.missionOver = true;
  game::play::togglePause();
  EXPECT_FALSE(s.gamePaused);
  s.missionOver = false;
  bringBossIn();
  destroyBoss();
  ASSERT_FALSE(s.bossAlive);
  game::play::togglePause();
  backKey();
  EXPECT_FALSE(s.gamePaused);
}

namespace {

// The pixels of a square of the content around (x, y), as drawn now.
std::vector<uint32_t> pictureAround(const TempDir& dir, double x, double y, int half) {
  const std::string file = dir.file("now.png");
  EXPECT_TRUE(nv::app::renderPng(file));
  SDL_Surface* raw = IMG_Load(file.c_str());
  SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  std::vector<uint32_t> out;
  if (!argb) return out;
  // The headless picture is the content at 1280 x 800.
  for (int py = int(y) - half; py < int(y) + half; ++py)
    for (int px = int(x) - half; px < int(x) + half; ++px)
      if (px >= 0 && py >= 0 && px < argb->w && py < argb->h)
        out.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        py * argb->pitch)[px]);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace

// A floating score stands still under either panel, its wobble as well as its rise, and its
// 2000 ms run only while the mission runs: it is gone once it has been seen moving for 2000 ms.
TEST_F(Pause, FloatingScoresStandStillUnderEitherPanel) {
  constexpr double kX = 300, kY = 650;
  for (bool respawnPanel : {false, true}) {
    SCOPED_TRACE(respawnPanel ? "respawn panel" : "pause panel");
    leaveMission();
    g().playerData.achievement[game::kSlotDiamonds] = 5;
    startRunning(1);
    auto& s = ps();
    TempDir dir;
    if (respawnPanel) {
      destroyShip();
      nv::app::advance(1500);  // the panel opens 2000 ms after the loss
    }
    game::play::showFloatingScore(123, kX, kY, 40);
    game::TextRef popup = game::scorePopup().scorePop;
    ASSERT_TRUE(popup);
    double movingMs = 0;
    auto step = [&] {
      const bool frozen = nv::particles::isFrozen();
      nv::app::stepFrame();
      if (!frozen) movingMs += nv::app::config().stepMs;
    };
    for (int i = 0; i < 6; ++i) step();
    const auto moving = pictureAround(dir, kX, kY - 60, 80);
    for (int i = 0; i < 6; ++i) step();
    ASSERT_NE(pictureAround(dir, kX, kY - 60, 80), moving) << "the score does not move at all";

    if (respawnPanel)
      while (!s.respawnShown) step();
    else
      tap(s.pauseButton);
    ASSERT_TRUE(nv::particles::isFrozen());
    // The panel slides in over 500 ms; then nothing about the score moves for 3 s.
    for (int i = 0; i < 40; ++i) step();
    const auto frozen = pictureAround(dir, kX, kY - 60, 80);
    for (int i = 0; i < 180; ++i) step();
    EXPECT_TRUE(popup) << "the score ran out under the panel";
    EXPECT_EQ(pictureAround(dir, kX, kY - 60, 80), frozen) << "the score moved under the panel";

    // The button acts after its 200-ms press; every frame from the tap on is counted here.
    const nv::Ref<nv::Object>& button = respawnPanel ? s.respawnButton : s.resumeButton;
    double x0, y0, x1, y1;
    button->contentBounds(x0, y0, x1, y1);
    nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
    while (popup && movingMs < 3000) step();
    EXPECT_FALSE(popup);
    EXPECT_NEAR(movingMs, 2000, 2 * nv::app::config().stepMs);
  }
  leaveMission();
}

namespace {

nv::Ref<nv::Sprite> asSprite(nv::Object* o) {
  EXPECT_TRUE(o && o->kind == nv::Kind::Sprite) << "not a sprite";
  if (!o || o->kind != nv::Kind::Sprite) return {};
  return nv::Ref<nv::Sprite>(static_cast<nv::Sprite*>(o));
}

std::vector<int> framesOf(const std::vector<nv::Ref<nv::Sprite>>& sprites) {
  std::vector<int> out;
  for (const auto& s : sprites) out.push_back(s ? s->frame() : -1);
  return out;
}

}  // namespace

// The mission's sprites stand on their frames under either panel: a volley's energy balls, the
// head-up diamond and a dropped diamond. The respawn panel's own diamond turns on, and the
// mission's sprites turn again once the world wakes, also when the respawn panel opened while
// the pause panel was shown.
TEST_F(Pause, SpritesStandStillUnderEitherPanel) {
  enum class Panels { Pause, Respawn, RespawnOverPause };
  for (Panels panels : {Panels::Pause, Panels::Respawn, Panels::RespawnOverPause}) {
    SCOPED_TRACE(panels == Panels::Pause     ? "pause panel"
                 : panels == Panels::Respawn ? "respawn panel"
                                             : "respawn panel over the pause panel");
    const bool respawnPanel = panels != Panels::Pause;
    leaveMission();
    g().playerData.wpnLvl = 4;  // two energy balls in every volley
    g().playerData.achievement[game::kSlotDiamonds] = 5;
    startRunning(1);
    auto& s = ps();
    std::vector<nv::Ref<nv::Sprite>> watched{asSprite(s.hudDiamond.get())};
    auto dropGem = [&] {
      game::play::dropDiamond(900, 700);
      const auto gems = named("gem");
      ASSERT_EQ(gems.size(), 1u);
      watched.push_back(asSprite(gems[0]));
    };
    if (respawnPanel) {
      destroyShip();
      nv::app::advance(1000);
      ASSERT_NO_FATAL_FAILURE(dropGem());
      if (panels == Panels::RespawnOverPause) tap(s.pauseButton);
      ASSERT_TRUE(runUntil([] { return ps().respawnShown; }, 1500));
    } else {
      nv::input::injectKey("space", "down");
      ASSERT_TRUE(runUntil([] { return named("playerEnergy").size() == 2; }, 1000));
      nv::input::injectKey("space", "up");
      for (nv::Object* ball : named("playerEnergy")) watched.push_back(asSprite(ball));
      ASSERT_NO_FATAL_FAILURE(dropGem());
      tap(s.pauseButton);
      ASSERT_TRUE(s.gamePaused);
    }
    const std::vector<int> frozen = framesOf(watched);
    const int panelGem = asSprite(s.panelDiamond.get())->frame();
    frames(31);
    EXPECT_EQ(framesOf(watched), frozen);
    for (const auto& sprite : watched) EXPECT_FALSE(sprite && sprite->isPlaying());
    if (respawnPanel) {
      EXPECT_NE(asSprite(s.panelDiamond.get())->frame(), panelGem);
    }

    if (respawnPanel) {
      if (panels == Panels::RespawnOverPause) {
        tap(s.resumeButton);
        ASSERT_FALSE(s.gamePaused);
        frames(7);
        EXPECT_EQ(framesOf(watched), frozen) << "awake under the respawn panel";
      }
      tap(s.respawnButton);
      ASSERT_TRUE(runUntil([] { return !nv::particles::isFrozen(); }, 2500));
    } else {
      tap(s.resumeButton);
      ASSERT_FALSE(s.gamePaused);
    }
    const std::vector<int> woken = framesOf(watched);
    frames(7);
    const std::vector<int> later = framesOf(watched);
    for (size_t i = 0; i < watched.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(watched[i]) << "gone before it could be seen turning again";
      EXPECT_TRUE(watched[i]->isPlaying());
      EXPECT_NE(later[i], woken[i]);
    }
  }
  leaveMission();
}

// Start-up: runs once at launch, in the order the game depends on (numbered as in the design).
#include "game/wiring/startup.h"

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/engine_start.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/sounds.h"
#include "game/effects/background.h"
#include "game/lib/services.h"
#include "game/wiring/register.h"

namespace game {
namespace {

void onSystemEvent(nv::app::SystemEvent ev) {
  // During a mission the particle facility looks after itself.
  if (g().playGo || g().missionEntering) return;
  if (ev == nv::app::SystemEvent::Suspend)
    backgroundInstantCleanUp();
  else
    backgroundCreate();
}

// However the run ends (the window closed, a quit signal, the end of a scripted run, the main
// menu's exit), the player keeps what the record holds in memory: what a mission earned so far
// is saved as leaving it through the pause panel would save it.
void keepProgressAtQuit() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The last save decides the exit code: the player was told in the game, but a script or a
  // launcher learns only from the process.
  nv::app::addQuitListener([] {
    std::string why;
    const bool saved = savePlayerData(&why);
    nv::app::failRun(saved ? "" : notSavedLine(nv::Store::pathOf(kPlayerDataFile), why));
  });
}

}  // namespace

void startUp(const nv::app::RunOptions& options) { startUpWith(options, Settings{}); }

void startUpWith(const nv::app::RunOptions& options, const Settings& settings) {
  Globals& s = g();
  if (!options.recordDir.empty()) nv::Store::setDataDir(options.recordDir);
  // 1. Settings: compiled in (Settings' defaults) unless a caller gives others.
  s = Globals{};
  s.edit = settings;
  // 2. Purge on scene change.
  nv::scene::setPurgeOnChange(true);
  registerScenes();
  // 3. The background's unit loads, which starts the engine side once.
  startEngine();
  // 4. Key-value store and game-services client.
  readyServices();
  // 5. No status bar on a desktop.
  // 6. The nine sounds.
  startAudio(nv::app::isHeadless());
  loadSounds();
  // 7., 8. Flags and constants: their start values are in Globals.
  // 9. The player record, with first-run defaults.
  RecordOpenResult opened = openPlayerData();
  // 10. Saved on every start (a copy of the game on a folder another copy holds, or one it
  // cannot lock, saves nothing).
  savePlayerData();
  if (opened.inUseElsewhere || opened.noLock) {
    // Quitting is the first answer, and the back key's: playing on would be play the player
    // cannot keep, so only the button that says so plays on.
    nv::native::showAlert(opened.alertTitle, opened.alertText, {kInUseQuit, kInUsePlay},
                          [](int button) {
                            if (button != 2) nv::native::requestExit();
                          });
  } else if (!opened.alertTitle.empty()) {
    nv::native::showAlert(opened.alertTitle, opened.alertText, {"OK"});
  }
  // 11. Test overrides, in memory only (after the save).
  if (s.edit.testON) applyTestLevels();
  // 12. Upgrade costs. 13. Mission counters.
  updateCost();
  countMissions();
  keepProgressAtQuit();
  // 15. Suspend and resume outside a mission.
  nv::app::addSystemListener(onSystemEvent);
  // 16. The background after 250 ms.
  nv::anim::timerAfter(250, [] { backgroundCreate(); });
  // 17. Multitouch, so the fire button can be held while another finger steers.
  nv::input::setMultitouch(true);
  // 18. The first scene.
  nv::scene::gotoScene("menu", nv::scene::Effect::CrossFade);
  // 19. Game-services sign-in chain; answers are not acted on.
  if (s.edit.googlePlayServices_on) {
    gameServices().init("google", [](const nv::ServiceAnswer&) {
      gameServices().login([](const nv::ServiceAnswer&) { gameServices().loadLocalPlayer(); });
    });
  }
  // Damaged service files are found by the record's open (the store's open purchases) and by
  // the sign-in's start (the achievements); the player hears of them after the record's news.
  tellFileTroubles();
  // 20. Volumes. 21. Music. 22. The boss track runs silent until the boss comes in.
  for (int ch = 1; ch <= nv::Audio::kChannels; ++ch) audio().setVolume(ch, 1);
  audio().setMasterVolume(1);
  if (s.playerData.musicOn) {
    playTrack(Snd::Music, 1);
    playTrack(Snd::Music2, 2);
  }
  audio().setVolume(2, 0);
}

}  // namespace game

// Ending a run in the middle of a mission keeps what the mission earned, however it ends: the
// end of a scripted run, a quit signal, the window closed or lost. The game's own executable is run
// as a child on a fresh record: it flies mission 1 with fire held, then opens the pause panel,
// under which nothing more is earned, and is ended there. Its record must be the one that leaving
// the mission through the panel's MENU button saves. The window cases (WindowQuit) need the X
// display the test command provides (xvfb-run).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game_child.h"
#include "own_x_server.h"
#include "support/temp_dir.h"
#include "window/x_windows.h"

using quit_test::GameChild;

namespace {

// From the main menu into mission 1 (as docs/headless-mission1.txt), a flight with fire held,
// and the back key's pause panel at 18500 ms.
constexpr const char* kFlightThenPause =
    "2000 down 255 233\n"
    "2100 up 255 233\n"
    "6000 tap 990 240\n"
    "9500 down 140 400 1\n"
    "9600 move 200 400 1\n"
    "9700 keydown space\n"
    "11000 move 260 250 1\n"
    "13000 move 260 550 1\n"
    "15000 move 280 400 1\n"
    "18000 keyup space\n"
    "18500 key back\n";
// The pause panel's MENU button, slid in by then: the quit that saves what was earned.
constexpr const char* kMenuTap = "19500 tap 940 320\n";
// A picture at this game time tells the test that the child stands under the pause panel.
constexpr int kPausedAtMs = 19000;
constexpr double kStartCredits = 7000;
// Game seconds that a run "with no end" asks for: a headless run steps a frozen mission far
// faster than real time, and must still be going when the test ends it.
constexpr const char* kNoEnd = "1000000";

struct RunResult {
  int rc = -1;
  std::string record;  // playerData.txt as the run left it
  std::string log;
};

double numberAfter(const std::string& record, const std::string& key) {
  const size_t at = record.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::atof(record.c_str() + at + key.size() + 3);
}

class QuitMidMission : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The flight quit through the pause panel, ended before mission select comes back.
    reference_ =
        new RunResult(runToEnd({"--seconds", "21"}, std::string(kFlightThenPause) + kMenuTap));
  }
  static void TearDownTestSuite() {
    delete reference_;
    reference_ = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(reference_->rc, 0) << reference_->log;
    // The flight earned something, or the comparisons below would prove nothing.
    ASSERT_GT(numberAfter(reference_->record, "credits"), kStartCredits) << reference_->record;
  }

  static std::vector<std::string> baseArgs(const TempDir& dir) {
    return {"--seed", "7", "--data-dir", dir.file("record"), "--input", dir.file("script.txt")};
  }

  // A headless run of `script` that ends by itself (its own end options in `end`).
  static RunResult runToEnd(const std::vector<std::string>& end, const std::string& script) {
    TempDir dir;
    dir.write("script.txt", script);
    std::vector<std::string> args = {"--headless"};
    for (const auto& a : baseArgs(dir)) args.push_back(a);
    args.insert(args.end(), end.begin(), end.end());
    GameChild child;
    RunResult r;
    if (!child.start(args, "dummy", dir.file("out.txt"))) return r;
    r.rc = child.wait(120000);
    r.log = dir.read("out.txt");
    r.record = dir.read("record/playerData.txt");
    return r;
  }

  // The flight and its pause in a run with no end of its own (headless, or a window when
  // `window`), ended by `end` once it stands under the pause panel.
  template <class End>
  static RunResult runAndEndUnderThePanel(bool window, End end) {
    TempDir dir;
    dir.write("script.txt", kFlightThenPause);
    std::vector<std::string> args;
    if (window)
      args = {"--renderer", "software", "--size", "1280x800"};
    else
      args = {"--headless"};
    for (const auto& a : baseArgs(dir)) args.push_back(a);
    const std::string shot = dir.file("paused.png");
    for (const std::string& a :
         {std::string("--seconds"), std::string(kNoEnd), std::string("--screenshot"),
          std::to_string(kPausedAtMs) + ":" + shot})
      args.push_back(a);
    GameChild child;
    RunResult r;
    if (!child.start(args, window ? "x11" : "dummy", dir.file("out.txt"))) return r;
    // A window runs in real time: about 20 s to get there, more on a loaded machine.
    if (GameChild::waitForFile(shot, 120000)) {
      end(child);
      r.rc = child.wait(20000);
    }
    r.log = dir.read("out.txt");
    r.record = dir.read("record/playerData.txt");
    return r;
  }

  static std::string figures(const std::string& record) {
    return "credits " + std::to_string(numberAfter(record, "credits")) + ", record of " +
           std::to_string(record.size()) + " bytes";
  }
  static void expectThePanelQuitsRecord(const RunResult& run, int rc = 0) {
    EXPECT_EQ(run.rc, rc) << run.log;
    EXPECT_TRUE(run.record == reference_->record)
        << "the record holds " << figures(run.record) << "; the quit through the panel saves "
        << figures(reference_->record) << "\n"
        << run.log;
  }

  static RunResult* reference_;
};
RunResult* QuitMidMission::reference_ = nullptr;

TEST_F(QuitMidMission, TheEndOfAScriptedRunSavesWhatThePanelQuitWould) {
  const std::vector<std::vector<std::string>> ends = {{"--frames", "1200"}, {"--seconds", "20"}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end[0]);
    expectThePanelQuitsRecord(runToEnd(end, kFlightThenPause));
  }
}

TEST_F(QuitMidMission, AQuitSignalHeadlessSavesAndEndsTheRun) {
  // SIGHUP: the terminal the game was started from closed.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    expectThePanelQuitsRecord(
        runAndEndUnderThePanel(false, [sig](GameChild& c) { kill(c.pid, sig); }));
  }
}

// In flight, not paused: what the record holds at the signal is at least what the flight had
// earned by the time the signal was sent.
TEST_F(QuitMidMission, AQuitSignalInFlightKeepsWhatWasEarnedByThen) {
  // The flight's first kills come at about 17200 ms; fire is held until 18000.
  constexpr int kFlyingAtMs = 17600;
  const RunResult byThen = runToEnd({"--seconds", "17.6"}, kFlightThenPause);
  ASSERT_EQ(byThen.rc, 0) << byThen.log;
  const double earned = numberAfter(byThen.record, "credits");
  ASSERT_GT(earned, kStartCredits) << byThen.record;

  TempDir dir;
  dir.write("script.txt", kFlightThenPause);
  std::vector<std::string> args = {"--headless"};
  for (const auto& a : baseArgs(dir)) args.push_back(a);
  const std::string shot = dir.file("flying.png");
  for (const std::string& a :
       {std::string("--seconds"), std::string(kNoEnd), std::string("--screenshot"),
        std::to_string(kFlyingAtMs) + ":" + shot})
    args.push_back(a);
  GameChild child;
  ASSERT_TRUE(child.start(args, "dummy", dir.file("out.txt")));
  ASSERT_TRUE(GameChild::waitForFile(shot, 120000)) << dir.read("out.txt");
  kill(child.pid, SIGTERM);
  EXPECT_EQ(child.wait(20000), 0) << dir.read("out.txt");
  EXPECT_GE(numberAfter(dir.read("record/playerData.txt"), "credits"), earned);
}

// The same in a window, on the test run's X display (the sanitized run leaves these out with
// the other window checks).
class WindowQuit : public QuitMidMission {};

TEST_F(WindowQuit, AQuitSignalSavesAndEndsTheRun) {
  ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
  expectThePanelQuitsRecord(
      runAndEndUnderThePanel(true, [](GameChild& c) { kill(c.pid, SIGTERM); }));
}

TEST_F(WindowQuit, ClosingTheWindowSavesAndEndsTheRun) {
  ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
  bool asked = false;
  expectThePanelQuitsRecord(runAndEndUnderThePanel(true, [&](GameChild& c) {
    asked = xwin::askToClose(xwin::findWindowOfProcess(c.pid, 10000));
  }));
  EXPECT_TRUE(asked) << "the game's window was not found on the display";
}

// Destroyed by another program, the window is gone before the game knows: what was earned is
// kept all the same, and the run ends (exit 1, the loss named) instead of dying in Xlib or
// waiting for ever on a window that is no more.
TEST_F(WindowQuit, AWindowDestroyedFromOutsideSavesAndEndsTheRun) {
  ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
  bool destroyed = false;
  const RunResult run = runAndEndUnderThePanel(true, [&](GameChild& c) {
    destroyed = xwin::destroyWindow(xwin::findWindowOfProcess(c.pid, 10000));
  });
  ASSERT_TRUE(destroyed) << "the game's window was not found on the display";
  expectThePanelQuitsRecord(run, 1);
  EXPECT_NE(run.log.find("the window was lost"), std::string::npos) << run.log;
}

// Destroyed while hidden (minimised), when nothing is drawn into it that would fail: the loss
// is found all the same, and the run ends as above.
TEST_F(WindowQuit, AWindowDestroyedWhileHiddenSavesAndEndsTheRun) {
  ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
  bool destroyed = false;
  const RunResult run = runAndEndUnderThePanel(true, [&](GameChild& c) {
    const unsigned long window = xwin::findWindowOfProcess(c.pid, 10000);
    if (!xwin::unmapWindow(window)) return;
    // Time for the game to see itself hidden and stop drawing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    destroyed = xwin::destroyWindow(window);
  });
  ASSERT_TRUE(destroyed) << "the game's window was not found on the display";
  expectThePanelQuitsRecord(run, 1);
  EXPECT_NE(run.log.find("the window was lost"), std::string::npos) << run.log;
}

// The X server itself gone (it ended, or the connection broke): the game cannot go on, and
// keeps what was earned before Xlib ends it. On an X server of the test's own, which it ends.
TEST_F(WindowQuit, TheXServerGoneSavesBeforeTheEnd) {
  quit_test::OwnXServer server;
  ASSERT_FALSE(server.display().empty()) << server.error();
  const char* before = std::getenv("DISPLAY");
  const std::string previous = before ? before : "";
  setenv("DISPLAY", server.display().c_str(), 1);
  const RunResult run =
      runAndEndUnderThePanel(true, [&](GameChild&) { kill(server.pid(), SIGTERM); });
  if (before)
    setenv("DISPLAY", previous.c_str(), 1);
  else
    unsetenv("DISPLAY");
  expectThePanelQuitsRecord(run, 1);
  EXPECT_NE(run.log.find("the connection to the X server was lost"), std::string::npos) << run.log;
}

}  // namespace

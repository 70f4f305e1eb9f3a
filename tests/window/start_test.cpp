// Starting in a window where things are missing: a GL driver that fails in the X server's
// answer leaves `auto` drawing with the software renderer (an explicit --renderer opengl stops
// with a message), and a start that fails before the window opens shows its message in a
// message box on the display as well as on the terminal, which a quit signal closes with the
// start. Needs an X display (xvfb-run).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_run.h"
#include "support/temp_dir.h"
#include "window/x_windows.h"

namespace fs = std::filesystem;

namespace {

class WindowStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
    fs::create_directories(dir_.file("no_gl_drivers"));
  }
  // The game in a window whose GL finds no driver: Mesa then asks the X server for a context it
  // refuses (Xvfb makes no indirect ones), an X error.
  ChildRun runWithoutGlDriver(const std::string& renderer) {
    return runShell("cd " + quoted(dir_.path()) +
                    " && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy NV_NO_MESSAGE_BOX=1 "
                    "LIBGL_DRIVERS_PATH=" +
                    quoted(dir_.file("no_gl_drivers")) + " timeout -k 5 60 " + quoted(NV_GAME_EXE) +
                    " --renderer " + renderer + " --data-dir rec --frames 20 --stats");
  }
  TempDir dir_;
};

}  // namespace

TEST_F(WindowStart, AutoFallsBackToSoftwareWhereGlFailsInTheDriver) {
  const ChildRun r = runWithoutGlDriver("auto");
  EXPECT_EQ(r.rc, 0) << r.output;
  EXPECT_NE(r.output.find("renderer software\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("frames 20\n"), std::string::npos) << r.output;
}

TEST_F(WindowStart, ExplicitOpenGlOnAFailingDriverStopsWithAMessage) {
  const ChildRun r = runWithoutGlDriver("opengl");
  EXPECT_EQ(r.rc, 1) << r.output;
  EXPECT_NE(r.output.find("nova-vanguard: cannot make the \"opengl\" renderer here: the driver "
                          "failed: "),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("X Error of failed request"), std::string::npos) << r.output;
}

// Where OpenGL is Mesa's software rasteriser (Xvfb's llvmpipe), `auto` draws with the software
// renderer and says so in one line; asked for by name, OpenGL is still made.
TEST_F(WindowStart, AutoTakesTheSoftwareRendererOverOpenGlOnTheCpu) {
  struct Case {
    const char* renderer;
    const char* drawnBy;
    bool saysWhy;
  };
  const Case cases[] = {{"auto", "software", true}, {"opengl", "opengl", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer);
    const ChildRun r = runShell("cd " + quoted(dir_.path()) +
                                " && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy NV_NO_MESSAGE_BOX=1 "
                                "timeout -k 5 60 " +
                                quoted(NV_GAME_EXE) + " --renderer " + c.renderer +
                                " --data-dir rec --frames 20 --stats");
    EXPECT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find(std::string("\nrenderer ") + c.drawnBy + "\n"), std::string::npos)
        << r.output;
    const size_t why = r.output.find("OpenGL here is llvmpipe");
    EXPECT_EQ(why != std::string::npos, c.saysWhy) << r.output;
    if (why != std::string::npos) {
      EXPECT_NE(r.output.find("draws on the CPU; drawing with the software renderer", why),
                std::string::npos)
          << r.output;
    }
  }
}

// The processes of session sid that are still running (not waiting to be reaped).
std::vector<long> liveProcessesOfSession(long sid) {
  std::vector<long> out;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = TempDir::readPath(entry.path() / "stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0, pgrp = 0, session = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld %ld", &state, &ppid, &pgrp, &session) ==
            4 &&
        session == sid && state != 'Z')
      out.push_back(std::stol(name));
  }
  return out;
}

// The title of the box a failed start shows its message in.
const char* const kBoxTitle = "NOVA VANGUARD cannot start";

// Waits up to 2 s for the display to hold no such box; true when it holds none.
bool noBoxLeft() {
  for (int i = 0; i < 40 && xwin::findWindowTitled(kBoxTitle); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return xwin::findWindowTitled(kBoxTitle) == 0;
}

// A process of the game started by a test, in a session of its own so that whatever it starts
// can be found however it groups its processes (the box is shown from a child process), ended
// with all of them when the test is over.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::string& outFile,
              const std::vector<std::pair<std::string, std::string>>& env = {},
              const std::string& exe = NV_GAME_EXE) {
    pid_ = fork();
    if (pid_ != 0) return;
    setsid();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("NV_NO_MESSAGE_BOX");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // Both streams to the file: a process left over must not hold the test runner's pipe.
    if (!std::freopen(outFile.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(120);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(121);
  }
  ~GameProcess() {
    if (pid_ <= 0) return;
    for (long pid : liveProcessesOfSession(pid_)) kill(static_cast<pid_t>(pid), SIGKILL);
    if (!exited_) waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // True once the process has ended; its exit code then in exitCode().
  bool exited() {
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }
  int exitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  // Waits up to ms for the process to end; true when it has.
  bool exitsWithin(int ms) {
    for (int waited = 0; waited < ms && !exited(); waited += 50)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return exited();
  }
  // The start-failure box once it shows, looked for up to 15 s while the process runs; else 0.
  unsigned long waitForBox() {
    unsigned long box = 0;
    for (int i = 0; i < 300 && !box && !exited(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      box = xwin::findWindowTitled(kBoxTitle);
    }
    return box;
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool exited_ = false;
};

// A data folder without the game's data: the message on the terminal, and a box with it on the
// display that holds the start until the player closes it.
TEST_F(WindowStart, AFailedStartShowsItsMessageInABox) {
  fs::create_directories(dir_.file("empty"));
  const std::string log = dir_.file("out.txt");
  GameProcess game({"--game-data", dir_.file("empty"), "--data-dir", dir_.file("rec")}, log);
  ASSERT_TRUE(game.started());
  const unsigned long box = game.waitForBox();
  ASSERT_NE(box, 0u) << "no message box on the display; the start "
                     << (game.exited() ? "ended without one:\n" : "waits on something else:\n")
                     << TempDir::readPath(log);
  EXPECT_FALSE(game.exited());
  EXPECT_NE(TempDir::readPath(log).find("--game-data \"" + dir_.file("empty") +
                                        "\" is not the game's data folder"),
            std::string::npos)
      << TempDir::readPath(log);
  // Closed as a window manager closes it: the start then ends, failed.
  EXPECT_TRUE(xwin::askToClose(box));
  ASSERT_TRUE(game.exitsWithin(10000)) << "the box did not close";
  EXPECT_EQ(game.exitCode(), 1);
  EXPECT_FALSE(fs::exists(dir_.file("rec")));
}

// The box fits on the screen when the message names a folder with a long path: SDL sizes the box
// to its longest line, so the path is broken across lines.
TEST_F(WindowStart, TheBoxFitsOnTheScreenWhateverThePathInIt) {
  std::string missing = dir_.path();
  for (int i = 1; i <= 6; ++i)
    missing += "/a-rather-long-folder-name-for-game-data-" + std::to_string(i);
  const std::string log = dir_.file("out.txt");
  GameProcess game({"--game-data", missing, "--data-dir", dir_.file("rec")}, log);
  ASSERT_TRUE(game.started());
  const unsigned long box = game.waitForBox();
  ASSERT_NE(box, 0u) << "no message box:\n" << TempDir::readPath(log);
  ASSERT_NE(TempDir::readPath(log).find(missing), std::string::npos) << TempDir::readPath(log);
  int width = 0, screenWidth = 0;
  ASSERT_TRUE(xwin::widthOf(box, &width, &screenWidth));
  EXPECT_GT(width, 0);
  EXPECT_LE(width, screenWidth) << "the box runs off the screen";
  EXPECT_TRUE(xwin::askToClose(box));
  EXPECT_TRUE(game.exitsWithin(10000)) << "the box did not close";
}

// Asked not to (NV_NO_MESSAGE_BOX, or a run with no display to use), the failure is reported on
// the terminal only and the start ends at once.
TEST_F(WindowStart, NoBoxWhenAskedNotToOrWithoutADisplay) {
  fs::create_directories(dir_.file("empty"));
  for (const char* env : {"SDL_VIDEODRIVER=x11 NV_NO_MESSAGE_BOX=1", "SDL_VIDEODRIVER=dummy"}) {
    SCOPED_TRACE(env);
    const ChildRun r =
        runShell(std::string(env) + " timeout -k 5 20 " + quoted(NV_GAME_EXE) + " --game-data " +
                 quoted(dir_.file("empty")) + " --data-dir " + quoted(dir_.file("rec")));
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find("is not the game's data folder"), std::string::npos) << r.output;
  }
}

// A desktop ties a window to its menu entry and icon by the entry's StartupWMClass: the window's
// class is that, also for a game whose executable a packager gave another name.
TEST_F(WindowStart, WindowClassIsTheDesktopEntrysWhateverTheExecutableIsCalled) {
  std::string wmClass;
  {
    std::istringstream entry(
        TempDir::readPath(std::string(NV_SOURCE_DIR) + "/packaging/nova-vanguard.desktop.in"));
    for (std::string line; std::getline(entry, line);)
      if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
  }
  ASSERT_FALSE(wmClass.empty()) << "the desktop entry names no StartupWMClass";
  const std::string renamed = dir_.file("nv-renamed");
  fs::copy_file(NV_GAME_EXE, renamed);
  fs::permissions(renamed, fs::perms::owner_exec, fs::perm_options::add);
  const std::string log = dir_.file("out.txt");
  ::unsetenv("SDL_VIDEO_X11_WMCLASS");  // a class of the tester's own would win over the game's
  GameProcess game({"--renderer", "software", "--data-dir", dir_.file("rec"), "--seconds", "60"},
                   log, {}, renamed);
  ASSERT_TRUE(game.started());
  const unsigned long window = xwin::findWindowOfProcess(game.pid(), 20000);
  ASSERT_NE(window, 0u) << "the game opened no window:\n" << TempDir::readPath(log);
  std::string instance, className;
  ASSERT_TRUE(xwin::classOf(window, &instance, &className)) << "the window has no WM_CLASS";
  EXPECT_EQ(className, wmClass);
  EXPECT_EQ(instance, wmClass);
}

// A quit signal (a kill, Ctrl+C, the terminal closing) while the box is open closes the box and
// ends the failed start at once, leaving no process of the game behind (nor does a SIGKILL): for a
// start that fails before SDL starts (no data folder) and for one that fails with SDL's video
// running (a renderer that cannot be made).
TEST_F(WindowStart, AQuitSignalClosesTheBoxAndEndsTheStart) {
  fs::create_directories(dir_.file("empty"));
  struct Start {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
  };
  const Start starts[] = {
      {"no data folder", {"--game-data", dir_.file("empty"), "--data-dir", dir_.file("rec")}, {}},
      {"no renderer",
       {"--renderer", "opengl", "--data-dir", dir_.file("rec")},
       {{"LIBGL_DRIVERS_PATH", dir_.file("no_gl_drivers")}}},
  };
  for (const Start& start : starts) {
    // Killed outright (SIGKILL), the game cannot end the start itself, but leaves nothing either.
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
      SCOPED_TRACE(std::string(start.name) + ", " + strsignal(sig));
      noBoxLeft();  // the box of the run before
      const std::string log = dir_.file("out.txt");
      GameProcess game(start.args, log, start.env);
      ASSERT_TRUE(game.started());
      const unsigned long box = game.waitForBox();
      ASSERT_NE(box, 0u) << "no message box:\n" << TempDir::readPath(log);
      ASSERT_EQ(kill(game.pid(), sig), 0);
      ASSERT_TRUE(game.exitsWithin(5000)) << "the start waits on after the signal";
      EXPECT_EQ(game.exitCode(), sig == SIGKILL ? -1 : 1);
      for (int i = 0; i < 40 && !liveProcessesOfSession(game.pid()).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_TRUE(liveProcessesOfSession(game.pid()).empty()) << "a process of the game is left";
      EXPECT_TRUE(noBoxLeft()) << "the box stayed";
      EXPECT_FALSE(fs::exists(dir_.file("rec")));
    }
  }
}

// Full screen where no window manager runs (the test's bare X display): the X window itself
// takes the whole screen, so the picture drawn and the touches mapped for the screen's size are
// not cut to the window's old size. F11 takes it back to its window and to full screen again.
TEST_F(WindowStart, FullScreenWithoutAWindowManagerFillsTheScreen) {
  const std::string log = dir_.file("out.txt");
  GameProcess game({"--fullscreen", "--data-dir", dir_.file("rec"), "--seconds", "60"}, log);
  ASSERT_TRUE(game.started());
  unsigned long window = xwin::findWindowOfProcess(game.pid(), 20000);
  ASSERT_NE(window, 0u) << TempDir::readPath(log);
  const xwin::Box screen = xwin::screenBox();
  // Waits up to 10 s for the window's box to be what ok() wants; the box it had last. The
  // window is looked for each time: making an OpenGL renderer makes the window anew.
  auto settle = [&](const std::function<bool(const xwin::Box&)>& ok) {
    xwin::Box box;
    for (int i = 0; i < 200; ++i) {
      window = xwin::findWindowOfProcess(game.pid(), 1000);
      if (xwin::windowBox(window, box) && ok(box)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return box;
  };
  auto fills = [&](const xwin::Box& b) {
    return b.x == 0 && b.y == 0 && b.width == screen.width && b.height == screen.height;
  };
  auto describe = [](const xwin::Box& b) {
    return std::to_string(b.width) + "x" + std::to_string(b.height) + "+" + std::to_string(b.x) +
           "+" + std::to_string(b.y);
  };
  xwin::Box box = settle(fills);
  EXPECT_TRUE(fills(box)) << "full screen on a " << describe(screen) << " screen, the window is "
                          << describe(box);
  ASSERT_TRUE(xwin::pressKey(window, "F11"));
  box = settle([&](const xwin::Box& b) { return !fills(b); });
  // Back in its window: the game's own shape, within the screen.
  EXPECT_FALSE(fills(box)) << describe(box);
  EXPECT_EQ(box.width * 5, box.height * 8) << describe(box);
  EXPECT_LE(box.x + box.width, screen.width) << describe(box);
  EXPECT_LE(box.y + box.height, screen.height) << describe(box);
  ASSERT_TRUE(xwin::pressKey(window, "F11"));
  box = settle(fills);
  EXPECT_TRUE(fills(box)) << "full screen again, the window is " << describe(box);
  EXPECT_TRUE(xwin::askToClose(window));
  ASSERT_TRUE(game.exitsWithin(10000)) << TempDir::readPath(log);
  EXPECT_EQ(game.exitCode(), 0) << TempDir::readPath(log);
}

// Choosing the software renderer over OpenGL on the CPU, `auto` asks for OpenGL's name in a
// child process: the game's own process never loads the GL driver it will not draw with.
TEST_F(WindowStart, AutoLeavesTheUnusedGlDriverOutOfTheGame) {
  const std::string log = dir_.file("out.txt");
  GameProcess game({"--renderer", "auto", "--data-dir", dir_.file("rec"), "--seconds", "60"}, log);
  ASSERT_TRUE(game.started());
  const unsigned long window = xwin::findWindowOfProcess(game.pid(), 20000);
  ASSERT_NE(window, 0u) << TempDir::readPath(log);
  // The renderer is made by the time the window is found.
  for (int i = 0; i < 100 && TempDir::readPath(log).find("OpenGL here is") == std::string::npos;
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string maps = TempDir::readPath("/proc/" + std::to_string(game.pid()) + "/maps");
  ASSERT_FALSE(maps.empty());
  EXPECT_NE(TempDir::readPath(log).find("OpenGL here is"), std::string::npos)
      << TempDir::readPath(log);
  EXPECT_EQ(maps.find("_dri.so"), std::string::npos) << "a GL driver is loaded in the game";
  EXPECT_EQ(maps.find("libLLVM"), std::string::npos) << "LLVM is loaded in the game";
  EXPECT_TRUE(xwin::askToClose(window));
  ASSERT_TRUE(game.exitsWithin(10000)) << TempDir::readPath(log);
  EXPECT_EQ(game.exitCode(), 0) << TempDir::readPath(log);
}

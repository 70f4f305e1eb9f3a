// Starting in a window where things are missing: a GL driver that fails in the X server's
// answer leaves `auto` drawing with the software renderer (an explicit --renderer opengl stops
// with a message), and a start that fails before the window opens shows its message in a
// message box on the display as well as on the terminal. Needs an X display (xvfb-run).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_run.h"
#include "support/temp_dir.h"
#include "window/x_windows.h"

namespace fs = std::filesystem;

namespace {

class WindowStart : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display)
        << "no X display: run the tests under xvfb-run, as ./test.sh does";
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

// A process of the game started by a test, in a process group of its own (SDL shows its box
// from a child process), ended with everything it started when the test is over.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::string& outFile) {
    pid_ = fork();
    if (pid_ != 0) return;
    setpgid(0, 0);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("NV_NO_MESSAGE_BOX");
    // Both streams to the file: a process left over must not hold the test runner's pipe.
    if (!std::freopen(outFile.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(120);
    std::vector<char*> argv{const_cast<char*>(NV_GAME_EXE)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(NV_GAME_EXE, argv.data());
    _exit(121);
  }
  ~GameProcess() {
    if (pid_ <= 0 || exited_) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // True once the process has ended; its exit code then in exitCode().
  bool exited() {
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }
  int exitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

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
  unsigned long box = 0;
  for (int i = 0; i < 300 && !box && !game.exited(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    box = xwin::findWindowTitled("NOVA VANGUARD cannot start");
  }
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
  for (int i = 0; i < 200 && !game.exited(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(game.exited()) << "the box did not close";
  EXPECT_EQ(game.exitCode(), 1);
  EXPECT_FALSE(fs::exists(dir_.file("rec")));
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
  for (int i = 0; i < 200 && !game.exited(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(game.exited()) << TempDir::readPath(log);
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
  for (int i = 0; i < 200 && !game.exited(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(game.exited()) << TempDir::readPath(log);
  EXPECT_EQ(game.exitCode(), 0) << TempDir::readPath(log);
}

// The game's executable as a child process of a quit test: started with its own record folder
// and output file, told to end the way a player or the system ends it, and waited for.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quit_test {

struct GameChild {
  pid_t pid = -1;
  std::string output;  // the file its stdout and stderr go to

  // Starts the game with args; `video` is SDL's video driver ("dummy" headless, "x11").
  bool start(const std::vector<std::string>& args, const std::string& video,
             const std::string& outputFile) {
    output = outputFile;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string kv = *e;
      if (kv.rfind("SDL_VIDEODRIVER=", 0) != 0) env.push_back(kv);
    }
    env.push_back("SDL_VIDEODRIVER=" + video);
    std::vector<std::string> argv = {NV_GAME_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // The quit signals as a terminal gives them, whatever this test run ignores (nohup).
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    const int rc = posix_spawn(&pid, NV_GAME_EXE, &files, &attr, cargv.data(), cenv.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) pid = -1;
    return pid > 0;
  }

  // Waits up to `ms` of wall time for the file to exist and to have stopped growing.
  static bool waitForFile(const std::string& path, int ms) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::uintmax_t last = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!fs::exists(path, ec)) continue;
      const std::uintmax_t size = fs::file_size(path, ec);
      if (!ec && size > 0 && size == last) return true;
      last = ec ? 0 : size;
    }
    return false;
  }

  // Waits up to `ms` for the child to end; its exit code, -1 when it did not end by itself
  // (it is then killed), or 128 + the signal that ended it.
  int wait(int ms) {
    if (pid <= 0) return -1;
    int status = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         std::chrono::steady_clock::now() < end;) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = -1;
    return -1;
  }

  ~GameChild() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      int status;
      waitpid(pid, &status, 0);
    }
  }
};

}  // namespace quit_test

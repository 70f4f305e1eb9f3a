// An X server of a test's own (Xvfb), for a check that ends the server under the game. The server
// picks a free display number itself and reports it on a pipe (-displayfd) only once it accepts
// connections, so the test neither guesses a number another server may hold nor sleeps and hopes.
#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace quit_test {

class OwnXServer {
 public:
  // Starts the server and waits up to waitMs for it to answer; on failure display() is "" and
  // error() says why.
  explicit OwnXServer(int waitMs = 20000) {
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = "no pipe for Xvfb's display number";
      return;
    }
    const std::string fd = std::to_string(fds[1]);
    std::vector<char*> argv = {const_cast<char*>("Xvfb"),
                               const_cast<char*>("-displayfd"),
                               const_cast<char*>(fd.c_str()),
                               const_cast<char*>("-screen"),
                               const_cast<char*>("0"),
                               const_cast<char*>("1280x1024x24"),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      pid_ = -1;
      close(fds[0]);
      error_ = "Xvfb is needed for this check";
      return;
    }
    const std::string number = readLine(fds[0], waitMs);
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
      error_ = "Xvfb did not report a display it serves within " + std::to_string(waitMs) + " ms";
      return;
    }
    display_ = ":" + number;
  }
  ~OwnXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }

 private:
  // The first line written to fd within waitMs, without its newline; "" when none came (the
  // server ended or took too long).
  static std::string readLine(int fd, int waitMs) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds(waitMs);
    std::string line;
    while (clock::now() < end) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now());
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) break;
      char c;
      if (read(fd, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return "";
  }

  pid_t pid_ = -1;
  std::string display_, error_;
};

}  // namespace quit_test

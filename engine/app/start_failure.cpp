#include "engine/app/start_failure.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/program.h"

namespace nv::app {
namespace {
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL's box neither wraps nor fits itself to the screen: each line of the message at most
// about 80 characters, broken between words. A word longer than a whole line (a path) breaks
// inside itself, as the game's own texts break one: after its last "/" that leaves the line at
// least half full, else at the line's end; a path in the box would otherwise widen it past
// the screen.
std::string wrapped(const std::string& message) {
  constexpr size_t kWidth = 80;
  std::string out, line, word;
  auto endLine = [&] {
    out += line + "\n";
    line.clear();
  };
  auto endWord = [&] {
    while (!word.empty()) {
      const size_t used = line.empty() ? 0 : line.size() + 1;
      const size_t room = used < kWidth ? kWidth - used : 0;
      if (word.size() <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        word.clear();
      } else if (!line.empty() && (word.size() <= kWidth || room < kWidth / 2)) {
        endLine();
      } else {
        size_t cut = room;
        const size_t slash = word.rfind('/', room - 1);
        if (slash != std::string::npos && slash + 1 >= room / 2) cut = slash + 1;
        if (!line.empty()) line += ' ';
        line.append(word, 0, cut);
        word.erase(0, cut);
        endLine();
      }
    }
  };
  for (char c : message + "\n") {
    if (c == ' ' || c == '\n') {
      endWord();
      if (c == '\n') endLine();
    } else {
      word += c;
    }
  }
  out.pop_back();
  // The terminal's line reads "<program>: cannot ..."; the box's starts a sentence.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}
// True when SDL could show the box; otherwise says why on the terminal.
bool showBox(const std::string& text) {
  const std::string title = program().title + " cannot start";
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
    return true;
  std::fprintf(stderr, "%s: (no message box either: %s)\n", program().name.c_str(), SDL_GetError());
  return false;
}

void endBoxGroup(int) { kill(0, SIGKILL); }

// The box waits for the player, but a quit signal (a kill, Ctrl+C, the terminal closing) must
// still end the start at once. SDL's own wait for its box ignores signals, and it shows the box
// from a process of its own that would outlive the game, so the box is shown from a child in a
// process group of its own, which a quit signal ends whole. The signals are blocked from before
// the child exists, so none can slip past the wait.
void showBoxUntilAnsweredOrQuit(const std::string& text) {
  sigset_t quit, wake, before;
  sigemptyset(&quit);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // A game started with the hang-up ignored (nohup) keeps ignoring it here too.
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    sigaddset(&quit, sig);
  }
  wake = quit;
  sigaddset(&wake, SIGCHLD);  // the box answered: no need to wait for the next look
  sigprocmask(SIG_BLOCK, &wake, &before);
  const pid_t game = getpid();
  const pid_t box = fork();
  if (box < 0) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
    showBox(text);
    return;
  }
  if (box == 0) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
      if (sigismember(&quit, sig)) signal(sig, SIG_DFL);
    // Nor may the box stay when the game is killed outright: the end of the game is told to this
    // process as a SIGTERM, which takes its whole group (SDL's process with the box too).
    if (setpgid(0, 0) == 0) {
      signal(SIGTERM, endBoxGroup);
      prctl(PR_SET_PDEATHSIG, SIGTERM);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (getppid() != game) _exit(1);
    _exit(showBox(text) ? 0 : 1);
  }
  setpgid(box, box);  // from this side too: the group exists before any signal is sent to it
  for (;;) {
    const pid_t done = waitpid(box, nullptr, WNOHANG);
    if (done == box || (done < 0 && errno != EINTR)) break;
    const timespec look{0, 100 * 1000 * 1000};
    const int sig = sigtimedwait(&wake, nullptr, &look);
    if (sig > 0 && sigismember(&quit, sig)) {
      kill(-box, SIGKILL);
      waitpid(box, nullptr, 0);
      break;
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}
}  // namespace

bool canShowMessageBox() {
  if (set("NV_NO_MESSAGE_BOX")) return false;
  // SDL shows its box through X11 or Wayland itself, whatever video driver is asked for, so a
  // run asked to use no display (SDL_VIDEODRIVER=dummy) must not get one either.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver && std::string(driver) != "x11" && std::string(driver) != "wayland")
    return false;
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void reportStartFailure(const std::string& message, bool headless) {
  const std::string& name = program().name;
  std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
  std::fflush(stderr);
  if (headless || !canShowMessageBox()) return;
  // Needs no window or renderer of the game's; a box that cannot be shown leaves the terminal's
  // message as the only one.
  showBoxUntilAnsweredOrQuit(wrapped(message));
}

}  // namespace nv::app

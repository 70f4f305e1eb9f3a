#include "engine/app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "engine/app/app.h"
#include "engine/input/input.h"

namespace nv::app {

bool readScriptFile(const std::string& path, std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Not blocking: opening a named pipe would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat info {};
  std::string why;
  if (::fstat(fd, &info) != 0)
    why = std::strerror(errno);
  else if (S_ISDIR(info.st_mode))
    why = "it is a folder, not a file";
  else if (!S_ISREG(info.st_mode))
    why = "it is not a regular file (a pipe, a device or a socket)";
  else if (info.st_size > kMaxScriptBytes)
    why = "it is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
  text.clear();
  char buf[65536];
  while (why.empty()) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // A file that grows while it is read stops at the same limit.
    if (static_cast<long>(text.size()) > kMaxScriptBytes)
      why = "it is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
  }
  ::close(fd);
  if (!why.empty()) {
    text.clear();
    return fail(why);
  }
  return true;
}

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(n) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    ScriptEvent ev;
    if (!(ls >> ev.time)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return fail("expected a time in ms first");
    }
    if (ev.time < 0) return fail("time must not be negative");
    if (!(ls >> ev.kind)) return fail("expected an event after the time");
    if (ev.kind == "tap" || ev.kind == "down" || ev.kind == "move" || ev.kind == "up") {
      if (!(ls >> ev.x >> ev.y)) return fail(ev.kind + " needs x and y");
      // A finger that does not read as one would otherwise end the line unseen, and the
      // event would go to finger 0.
      std::string finger;
      if (ls >> finger) {
        std::istringstream fs(finger);
        char rest = 0;
        if (!(fs >> ev.finger) || fs >> rest)
          return fail("finger \"" + finger + "\" is not a whole number");
      }
    } else if (ev.kind == "key" || ev.kind == "keydown" || ev.kind == "keyup") {
      if (!(ls >> ev.key)) return fail(ev.kind + " needs a key name");
    } else if (ev.kind != "suspend" && ev.kind != "resume") {
      return fail("unknown event \"" + ev.kind + "\"");
    }
    std::string extra;
    if (ls >> extra) return fail("unexpected \"" + extra + "\"");
    out.push_back(ev);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return true;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void ScriptPlayer::due(double now) {
  while (next_ < events_.size() && events_[next_].time <= now) {
    const ScriptEvent& e = events_[next_++];
    if (e.kind == "tap")
      input::injectTap(e.x, e.y);
    else if (e.kind == "down")
      input::injectTouch(Phase::Began, e.x, e.y, e.finger);
    else if (e.kind == "move")
      input::injectTouch(Phase::Moved, e.x, e.y, e.finger);
    else if (e.kind == "up")
      input::injectTouch(Phase::Ended, e.x, e.y, e.finger);
    else if (e.kind == "key") {
      input::injectKey(e.key, "down");
      input::injectKey(e.key, "up");
    } else if (e.kind == "keydown")
      input::injectKey(e.key, "down");
    else if (e.kind == "keyup")
      input::injectKey(e.key, "up");
    else if (e.kind == "suspend")
      suspend();
    else if (e.kind == "resume")
      resume();
  }
}

}  // namespace nv::app

/*
 * Turns a text script into a time-ordered list of events and feeds them to the input system as the
 * clock advances. parseScript checks the whole text before anything plays, so a mistake on the
 * last line is found at the start. ScriptPlayer depends on the sorted order: it keeps one position
 * and stops at the first event still in the future.
 */
#include "engine/app/script.h"

#include <algorithm>
#include <sstream>

#include "engine/app/app.h"
#include "engine/core/file_read.h"
#include "engine/input/input.h"

namespace nv::app {

bool readScriptFile(const std::string& path, std::string& text, std::string* error) {
  return readWholeFile(path, static_cast<size_t>(kMaxScriptBytes), text, error);
}

// Appends to out without clearing it; on failure the events before the bad line remain there,
// unsorted.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(n) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file.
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
        // The second read catches what follows the number: "2x" reads 2, then finds x and is
        // refused, as is "1.5".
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
  // Stable, so events with equal times play in file order and a "down" written before an "up"
  // stays before it.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return true;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void ScriptPlayer::due(double now) {
  // A late call catches up on overdue events in order; next_ only moves forward, so none plays
  // twice.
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
      // Both halves go in during the same call, with no clock step between press and release.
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

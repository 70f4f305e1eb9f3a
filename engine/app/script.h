// Scripted input for headless runs: a small text format of timed touches, taps and keys in
// content coordinates, one event a line ("#" starts a comment):
//   2000 tap 640 400        2500 down 300 400      2600 move 320 410
//   2700 up 320 410         3000 key back          3100 keyup space
//   4000 suspend            5000 resume
// Times are ms on the platform clock. `key NAME` is a press and release; `keydown`/`keyup` hold.
#pragma once
#include <string>
#include <vector>

namespace nv::app {

struct ScriptEvent {
  double time = 0;
  std::string kind;  // tap, down, move, up, key, keydown, keyup, suspend, resume
  double x = 0, y = 0;
  std::string key;
  long finger = 0;
};

// The largest script read: far beyond any written by hand or by a tool.
constexpr long kMaxScriptBytes = 4 << 20;
// Reads a script file. Only a regular file is read (a pipe or a device would block or never
// end), and at most kMaxScriptBytes; otherwise false with why in error.
bool readScriptFile(const std::string& path, std::string& text, std::string* error);

// Parses a script; on a bad line returns false with "line N: why" in error.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string* error);

// Plays a parsed script: injects every event whose time has come. The runner calls due() before
// every clock step, with the time that step reaches.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events);
  void due(double now);
  bool done() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace nv::app

#include "engine/app/start_failure.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/program.h"

namespace nv::app {
namespace {
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL's box neither wraps nor fits itself to the screen: each line of the message at most
// about 80 characters, broken between words (a longer word, such as a path, stays whole).
std::string wrapped(const std::string& message) {
  constexpr size_t kWidth = 80;
  std::string out, line, word;
  auto endWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : message + "\n") {
    if (c == ' ' || c == '\n') {
      endWord();
      if (c == '\n') {
        out += line + "\n";
        line.clear();
      }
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
  const std::string title = program().title + " cannot start";
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped(message).c_str(),
                               nullptr) != 0)
    std::fprintf(stderr, "%s: (no message box either: %s)\n", name.c_str(), SDL_GetError());
}

}  // namespace nv::app

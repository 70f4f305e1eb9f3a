// Fuzz target for the level file parser and the game's property check that follows it: any
// bytes must give a description or one error line, never a crash, a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/level/level.h"
#include "game/levels/game_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool mission : {true, false}) {
    nv::level::Description d;
    std::string error;
    bool ok = nv::level::parse(text, "levels/fuzz.json", d, &error, {.mission = mission});
    if (ok && !error.empty()) std::abort();  // success never leaves an error behind
    if (!ok && error.rfind("levels/fuzz.json: ", 0) != 0) std::abort();
    if (ok && d.layers.size() != 6) std::abort();
    if (!ok) continue;
    bool fit = game::checkGameProperties(d, &error);
    if (fit && !error.empty()) std::abort();
    if (!fit && (error.rfind("levels/fuzz.json: ", 0) != 0 || error.find('\n') != error.npos))
      std::abort();
  }
  return 0;
}

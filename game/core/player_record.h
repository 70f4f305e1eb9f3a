// The player record on disk: "playerData.txt" in the key-value store, mapped to the typed
// PlayerData of globals.h. Lists are kept 0-based in the file (entry n of the game at n - 1).
#pragma once
#include <string>

#include "game/core/globals.h"

namespace game {

inline constexpr const char* kPlayerDataFile = "playerData.txt";

// What opening the record found, for the player-facing message.
struct RecordOpenResult {
  bool firstRun = false;     // no credits value: the first-run defaults were written
  bool repaired = false;     // fields were missing or of the wrong kind and got first-run values
  std::string alertTitle;    // non-empty when the player must be told something
  std::string alertText;
};

// Opens the record into g().playerData (first-run defaults when it has no credits).
RecordOpenResult openPlayerData();

}  // namespace game

// The player record on disk: "playerData.txt" in the key-value store, mapped to the typed
// PlayerData of globals.h. Lists are kept 0-based in the file (entry n of the game at n - 1).
#pragma once
#include <string>

#include "game/core/globals.h"

namespace game {

inline constexpr const char* kPlayerDataFile = "playerData.txt";

// What opening the record found, for the player-facing message.
struct RecordOpenResult {
  bool firstRun = false;   // no credits value: the first-run defaults were written
  bool repaired = false;   // fields were missing or of the wrong kind and got first-run values
  std::string alertTitle;  // non-empty when the player must be told something
  std::string alertText;
};

// Opens the record into g().playerData (first-run defaults when it has no credits). Starts a
// new run's count of save failures told to the player.
RecordOpenResult openPlayerData();

// The alert of the first save of a run that fails (savePlayerData): where the record should
// be and why it could not be written.
inline constexpr const char* kSaveFailedTitle = "Progress not saved";
std::string saveFailedText(const std::string& path, const std::string& why);

}  // namespace game

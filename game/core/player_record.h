// The player record on disk: "playerData.txt" in the key-value store, mapped to the typed
// PlayerData of globals.h. Lists are kept 0-based in the file (entry n of the game at n - 1).
#pragma once
#include <string>

#include "game/core/globals.h"

namespace game {

inline constexpr const char* kPlayerDataFile = "playerData.txt";

// What opening the record found, for the player-facing message.
struct RecordOpenResult {
  bool firstRun = false;        // no credits value: the first-run defaults were written
  bool repaired = false;        // fields were missing or of the wrong kind and got first-run values
  bool inUseElsewhere = false;  // another copy of the game holds the data folder
  bool noLock = false;          // the data folder cannot be locked, so nothing is saved there
  std::string keptAs;           // where the file as it was is kept, when it was repaired
  std::string alertTitle;       // non-empty when the player must be told something
  std::string alertText;
};

// Claims the data folder for this run and opens the record into g().playerData (first-run
// defaults when it has no credits). A record that had to be repaired, or that held progress
// but no credits, is first kept as "playerData.txt.damaged-<time>" (the store does the same
// with the backup of a missing record), and the player is told. The ids of paid purchases
// the store can no longer deliver are dropped. Starts a new run's count
// of save failures told to the player; in a folder another copy of the game holds, that
// copy's alert (kInUseTitle) is all the player is told about saves, and so is the alert of a
// folder that cannot be locked (kNoLockTitle).
RecordOpenResult openPlayerData();

// The alert of a second copy of the game on a data folder in use, with its two answers; the
// back key answers Quit.
inline constexpr const char* kInUseTitle = "Game already running";
inline constexpr const char* kInUseQuit = "Quit";
inline constexpr const char* kInUsePlay = "Play without saving";
std::string inUseText(const std::string& dataDir);
// The alert of a data folder that no lock can be had on (why says what stood in the way),
// with the same two answers.
inline constexpr const char* kNoLockTitle = "Saved game cannot be locked";
std::string noLockText(const std::string& dataDir, const std::string& why);

// The alert of the first save of a run that fails (savePlayerData): where the record should
// be and why it could not be written.
inline constexpr const char* kSaveFailedTitle = "Progress not saved";
std::string saveFailedText(const std::string& path, const std::string& why);
// The line for whoever started the run when its last save failed.
std::string notSavedLine(const std::string& path, const std::string& why);

}  // namespace game

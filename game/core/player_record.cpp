// Loading and saving the player record. A record that holds credits keeps every value it has;
// missing or unusable fields get their first-run values. A damaged file is never dropped:
// the store falls back to its backup or keeps the damaged file aside, and the player is told.
// A record that had a value thrown away, or that held progress but no credits, is kept as it
// was beside the new one, and the player is told once; so is the backup of a missing record.
// Of the purchases paid, only those the store may still deliver again are remembered.
#include "game/core/player_record.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/native/native.h"
#include "engine/store/store.h"
#include "game/core/service_clients.h"

namespace game {
namespace {

// One flag for the run, shared by openPlayerData, which clears it, and savePlayerData, which sets
// it at the first failed save.
bool& saveFailureTold() {
  static bool told = false;
  return told;
}

// Each read leaves `out` at its first-run value when the key is missing. `repaired` is set
// when the file held a value that could not be used as it was (of another kind, out of range,
// a list longer than the game's), since then something of the file is lost. A list's elements
// are its fields: an element the store could not read (a hole, already counted as a repair)
// keeps its first-run value, and the others are kept.
struct ListReader {
  const nv::Record& r;
  const std::vector<nv::ListHole>& holes;
  bool& repaired;

  bool isHole(const char* key, size_t index) const {
    return !holes.empty() &&
           std::find(holes.begin(), holes.end(), nv::ListHole{key, index}) != holes.end();
  }

  // The list held by `key`, or nullptr when it is missing or (repaired) of another kind.
  template <class List>
  const List* find(const char* key) const {
    const nv::Value* v = r.find(key);
    if (!v) return nullptr;
    const auto* list = std::get_if<List>(v);
    if (!list) {
      // An empty list reads back as numbers whatever it was saved as.
      const auto* numbers = std::get_if<nv::NumberList>(v);
      if (!numbers || !numbers->empty()) repaired = true;
    }
    return list;
  }

  template <class List, size_t N, class T>
  void into(const char* key, std::array<T, N>& out) const {
    const List* list = find<List>(key);
    if (!list) return;
    if (list->size() > N - 1) repaired = true;
    for (size_t i = 0; i < list->size() && i + 1 < N; ++i)
      if (!isHole(key, i)) out[i + 1] = (*list)[i];
  }

  // Holes carry no id, so they are left out.
  void strings(const char* key, std::vector<std::string>& out) const {
    const auto* list = find<nv::StringList>(key);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i)
      if (!isHole(key, i)) out.push_back((*list)[i]);
  }
};

void readNumber(const nv::Record& r, const char* key, double& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  if (!v) return;
  if (const auto* d = std::get_if<double>(v))
    out = *d;
  else
    repaired = true;
}

void readLevel(const nv::Record& r, const char* key, int& out, int lo, int hi, bool& repaired) {
  if (!r.has(key)) return;
  double d = out;
  readNumber(r, key, d, repaired);
  // Checked as a number first: a huge value does not fit an int.
  if (!(d >= lo && d <= hi) || d != std::floor(d)) {
    repaired = true;
    return;
  }
  out = static_cast<int>(d);
}

void readBool(const nv::Record& r, const char* key, bool& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  if (!v) return;
  if (const auto* b = std::get_if<bool>(v))
    out = *b;
  else
    repaired = true;
}

// Only a transaction the store may still deliver can be paid twice; the ids of all others go,
// so the list does not grow with every purchase a player ever made.
void keepDeliverableOnly(std::vector<std::string>& credited) {
  const std::vector<std::string> open = purchaseService().openTransactionIds();
  std::erase_if(credited, [&](const std::string& id) {
    return std::find(open.begin(), open.end(), id) == open.end();
  });
}

PlayerData firstRunDefaults() {
  PlayerData p;
  // The one first-run value that differs from PlayerData's own initial values.
  p.achievement[kSlotDiamonds] = 5;
  return p;
}

nv::Record toRecord(const PlayerData& p) {
  // Field order of the first run.
  nv::Record r(kPlayerDataFile);
  r.setBool("musicOn", p.musicOn);
  r.setBool("soundsOn", p.soundsOn);
  r.setNumber("wpnLvl", p.wpnLvl);
  r.setNumber("armLvl", p.armLvl);
  r.setNumber("droLvl", p.droLvl);
  r.setNumber("lasLvl", p.lasLvl);
  // Leaves out slot 0, the reverse of the shift in readNumbers and readBools; both sides must
  // change together.
  r.set("enemiesDestroyed",
        nv::NumberList(p.enemiesDestroyed.begin() + 1, p.enemiesDestroyed.end()));
  r.set("achievement", nv::NumberList(p.achievement.begin() + 1, p.achievement.end()));
  r.set("missionCompleted", nv::BoolList(p.missionCompleted.begin() + 1, p.missionCompleted.end()));
  r.setNumber("credits", p.credits);
  // Written only when there is something to keep, which is why openPlayerData does not count its
  // absence as a repair.
  if (!p.creditedTransactions.empty()) r.set("creditedTransactions", p.creditedTransactions);
  return r;
}

// What the store did with the backup of a record it found missing or read cleanly.
void tellOfBackup(const nv::OpenReport& report, RecordOpenResult& res) {
  std::string text;
  if (!report.backupKeptAs.empty()) {
    // Beside a record that is there, the alert has already said that a new game starts.
    if (report.outcome == nv::OpenOutcome::Fresh)
      text = "Your saved game was not found, so a new game starts. ";
    text += "Its last backup, with the progress it holds, is kept as " + report.backupKeptAs + ".";
    if (res.alertTitle.empty()) res.alertTitle = "Saved game not found";
  } else if (!report.movedAside.empty()) {
    text = "The backup of your saved game could not be read; it is kept as " +
           report.movedAside.front() + ", and the next save makes a new one.";
    if (res.alertTitle.empty()) res.alertTitle = "Backup damaged";
  }
  if (text.empty()) return;
  res.alertText += (res.alertText.empty() ? "" : " ") + text;
}

}  // namespace

RecordOpenResult openPlayerData() {
  saveFailureTold() = false;
  RecordOpenResult res;
  std::string unclaimed;
  const nv::DataDirClaim claim = nv::Store::claimDataDir(&unclaimed);
  res.inUseElsewhere = claim == nv::DataDirClaim::InUse;
  res.noLock = claim == nv::DataDirClaim::NoLock;
  const bool savesNothing = res.inUseElsewhere || res.noLock;
  // The player hears of that once, in its own alert, not again at every failed save.
  if (savesNothing) saveFailureTold() = true;
  nv::OpenReport report;
  nv::Record rec = nv::Store::openRecord(kPlayerDataFile, &report);
  for (const std::string& d : report.dropped) nv::log("record", "left out " + d);
  PlayerData p = firstRunDefaults();
  // A record with values but no credits is taken as a first run, as the game has always
  // recognised one; what it held is kept aside all the same.
  bool progressSetAside = false;
  if (!rec.has("credits")) {
    res.firstRun = true;
    progressSetAside = rec.size() > 0 || !report.dropped.empty();
    // The new game's saves would replace the backup, which may hold the progress this file
    // does not: it is kept as for a missing record.
    if (report.outcome == nv::OpenOutcome::Loaded && !savesNothing)
      nv::Store::keepBackupAside(kPlayerDataFile, report);
  } else {
    bool rep = false;
    readNumber(rec, "credits", p.credits, rep);
    readBool(rec, "musicOn", p.musicOn, rep);
    readBool(rec, "soundsOn", p.soundsOn, rep);
    readLevel(rec, "wpnLvl", p.wpnLvl, 1, g().maxwpnLvl, rep);
    readLevel(rec, "armLvl", p.armLvl, 0, g().maxarmLvl, rep);
    readLevel(rec, "droLvl", p.droLvl, 0, g().maxdroLvl, rep);
    readLevel(rec, "lasLvl", p.lasLvl, 1, g().maxlasLvl, rep);
    const ListReader lists{rec, report.holes, rep};
    lists.into<nv::NumberList>("enemiesDestroyed", p.enemiesDestroyed);
    lists.into<nv::NumberList>("achievement", p.achievement);
    lists.into<nv::BoolList>("missionCompleted", p.missionCompleted);
    // Of another kind, the ids are lost: the copy kept below is what shows which purchases
    // were paid, should the store deliver one again.
    lists.strings("creditedTransactions", p.creditedTransactions);
    res.repaired = rep || !report.dropped.empty();
    if (res.repaired)
      nv::log("record", "player record had values it could not use; they got first-run values");
  }
  // Read on every start, so a damaged file of open purchases is found (and told) at once.
  keepDeliverableOnly(p.creditedTransactions);
  g().playerData = p;
  if ((res.repaired || progressSetAside) && !savesNothing)
    if (auto kept = nv::Store::keepCopy(kPlayerDataFile, report.text)) res.keptAs = *kept;
  const std::string keptNote =
      res.keptAs.empty() ? std::string() : " The file as it was is kept as " + res.keptAs + ".";

  switch (report.outcome) {
    case nv::OpenOutcome::RecoveredFromBackup:
      res.alertTitle = "Saved game restored";
      res.alertText =
          "Your saved game could not be read, so it was restored from the last good "
          "copy. The most recent progress may be missing.";
      if (res.repaired || progressSetAside)
        res.alertText += " Some values in that copy could not be read and start again." + keptNote;
      break;
    case nv::OpenOutcome::Damaged:
      res.alertTitle = "Saved game damaged";
      res.alertText =
          "Your saved game could not be read and a new game starts. The damaged "
          "file was kept" +
          (report.movedAside.empty() ? std::string(".") : " as " + report.movedAside.front() + ".");
      break;
    default:
      if (progressSetAside || (res.firstRun && !report.backupKeptAs.empty() &&
                               report.outcome == nv::OpenOutcome::Loaded)) {
        res.alertTitle = "Saved game not recognised";
        res.alertText = "Your saved game holds no credits, so a new game starts." + keptNote;
      } else if (res.repaired) {
        res.alertTitle = "Saved game repaired";
        res.alertText =
            "Some values in your saved game could not be read and start again; the rest "
            "of your progress is kept." +
            keptNote;
      }
      tellOfBackup(report, res);
      break;
  }
  if (res.inUseElsewhere) {
    res.alertTitle = kInUseTitle;
    res.alertText = inUseText(nv::Store::dataDir());
  } else if (res.noLock) {
    res.alertTitle = kNoLockTitle;
    res.alertText = noLockText(nv::Store::dataDir(), unclaimed);
  }
  return res;
}

std::string inUseText(const std::string& dataDir) {
  return "Another copy of the game is using the saved game in " + dataDir +
         ". This copy saves nothing there: what you win in it is lost when it closes. Quit, "
         "and play on in the other copy to keep your progress.";
}

std::string noLockText(const std::string& dataDir, const std::string& why) {
  std::string reason = why;
  if (!reason.empty())
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  return reason +
         ". So that no other copy of the game can overwrite its progress unseen, this copy saves "
         "nothing in " +
         dataDir +
         ": what you win in it is lost when it closes. Quit, and let the game lock that folder to "
         "keep your progress.";
}

bool savePlayerData(std::string* whyOut) {
  PlayerData p = g().playerData;
  if (g().storedLevels) {
    const Globals::UpgradeLevels& stored = *g().storedLevels;
    p.wpnLvl = stored.wpnLvl;
    p.armLvl = stored.armLvl;
    p.droLvl = stored.droLvl;
    p.lasLvl = stored.lasLvl;
  }
  std::string why;
  if (nv::Store::saveRecord(toRecord(p), &why)) return true;
  if (whyOut) *whyOut = why;
  // Every later save would fail the same way; one alert a run is enough for the player.
  if (!saveFailureTold()) {
    saveFailureTold() = true;
    nv::native::showAlert(kSaveFailedTitle, saveFailedText(nv::Store::pathOf(kPlayerDataFile), why),
                          {"OK"});
  }
  return false;
}

std::string saveFailedText(const std::string& path, const std::string& why) {
  return path + " cannot be written (" + why +
         "). Play goes on, but what you win from now on is lost at exit unless a later save "
         "works.";
}

std::string notSavedLine(const std::string& path, const std::string& why) {
  return "progress not saved: " + path + " cannot be written (" + why + ")";
}

}  // namespace game

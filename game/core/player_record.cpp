// Loading and saving the player record. A record that holds credits keeps every value it has;
// missing or unusable fields get their first-run values. A damaged file is never dropped:
// the store falls back to its backup or keeps the damaged file aside, and the player is told.
// A record that had a value thrown away, or that held progress but no credits, is kept as it
// was beside the new one, and the player is told once.
#include "game/core/player_record.h"

#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/native/native.h"
#include "engine/store/store.h"

namespace game {
namespace {

bool& saveFailureTold() {
  static bool told = false;
  return told;
}

// Each read leaves `out` at its first-run value when the key is missing. `repaired` is set
// when the file held a value that could not be used as it was (of another kind, out of range,
// a list longer than the game's), since then something of the file is lost.
template <class List, size_t N, class T>
void readList(const nv::Record& r, const char* key, std::array<T, N>& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  if (!v) return;
  const auto* list = std::get_if<List>(v);
  if (!list) {
    // An empty list reads back as numbers whatever it was saved as.
    const auto* numbers = std::get_if<nv::NumberList>(v);
    if (!numbers || !numbers->empty()) repaired = true;
    return;
  }
  if (list->size() > N - 1) repaired = true;
  for (size_t i = 0; i < list->size() && i + 1 < N; ++i) out[i + 1] = (*list)[i];
}

template <size_t N>
void readNumbers(const nv::Record& r, const char* key, std::array<double, N>& out, bool& repaired) {
  readList<nv::NumberList>(r, key, out, repaired);
}

template <size_t N>
void readBools(const nv::Record& r, const char* key, std::array<bool, N>& out, bool& repaired) {
  readList<nv::BoolList>(r, key, out, repaired);
}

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

PlayerData firstRunDefaults() {
  PlayerData p;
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
  r.set("enemiesDestroyed",
        nv::NumberList(p.enemiesDestroyed.begin() + 1, p.enemiesDestroyed.end()));
  r.set("achievement", nv::NumberList(p.achievement.begin() + 1, p.achievement.end()));
  r.set("missionCompleted", nv::BoolList(p.missionCompleted.begin() + 1, p.missionCompleted.end()));
  r.setNumber("credits", p.credits);
  if (!p.creditedTransactions.empty()) r.set("creditedTransactions", p.creditedTransactions);
  return r;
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
  } else {
    bool rep = false;
    readNumber(rec, "credits", p.credits, rep);
    readBool(rec, "musicOn", p.musicOn, rep);
    readBool(rec, "soundsOn", p.soundsOn, rep);
    readLevel(rec, "wpnLvl", p.wpnLvl, 1, g().maxwpnLvl, rep);
    readLevel(rec, "armLvl", p.armLvl, 0, g().maxarmLvl, rep);
    readLevel(rec, "droLvl", p.droLvl, 0, g().maxdroLvl, rep);
    readLevel(rec, "lasLvl", p.lasLvl, 1, g().maxlasLvl, rep);
    readNumbers(rec, "enemiesDestroyed", p.enemiesDestroyed, rep);
    readNumbers(rec, "achievement", p.achievement, rep);
    readBools(rec, "missionCompleted", p.missionCompleted, rep);
    if (const nv::Value* v = rec.find("creditedTransactions"))
      if (const auto* s = std::get_if<nv::StringList>(v)) p.creditedTransactions = *s;
    res.repaired = rep || !report.dropped.empty();
    if (res.repaired)
      nv::log("record", "player record had values it could not use; they got first-run values");
  }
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
      if (progressSetAside) {
        res.alertTitle = "Saved game not recognised";
        res.alertText = "Your saved game holds no credits, so a new game starts." + keptNote;
      } else if (res.repaired) {
        res.alertTitle = "Saved game repaired";
        res.alertText =
            "Some values in your saved game could not be read and start again; the rest "
            "of your progress is kept." +
            keptNote;
      }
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

// Loading and saving the player record. A record that holds credits keeps every value it has;
// missing or mistyped fields get their first-run values. A damaged file is never dropped:
// the store falls back to its backup or keeps the damaged file aside, and the player is told.
#include "game/core/player_record.h"

#include "engine/core/log.h"
#include "engine/native/native.h"
#include "engine/store/store.h"

namespace game {
namespace {

// One flag for the run, shared by openPlayerData, which clears it, and savePlayerData, which sets
// it at the first failed save.
bool& saveFailureTold() {
  static bool told = false;
  return told;
}

// Slot 0 of the array has no entry in the file, so a full list holds N - 1 values and entry i
// lands in slot i + 1. A list of another length is still used as far as it goes: with N = 4 and
// two stored values, slots 1 and 2 are filled, slot 3 keeps its default and repaired is set.
template <size_t N>
void readNumbers(const nv::Record& r, const char* key, std::array<double, N>& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  const auto* list = v ? std::get_if<nv::NumberList>(v) : nullptr;
  if (!list || list->size() != N - 1) repaired = true;
  if (!list) return;
  // The second bound drops surplus entries of a list that is too long, which would otherwise be
  // written past the end of the array.
  for (size_t i = 0; i < list->size() && i + 1 < N; ++i) out[i + 1] = (*list)[i];
}

template <size_t N>
void readBools(const nv::Record& r, const char* key, std::array<bool, N>& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  const auto* list = v ? std::get_if<nv::BoolList>(v) : nullptr;
  if (!list || list->size() != N - 1) repaired = true;
  if (!list) return;
  for (size_t i = 0; i < list->size() && i + 1 < N; ++i) out[i + 1] = (*list)[i];
}

// On a missing or mistyped field out is left alone, so the caller must have put the default there
// beforehand. repaired is only ever raised, so one flag can gather the result of a whole series of
// reads.
void readNumber(const nv::Record& r, const char* key, double& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  if (const auto* d = v ? std::get_if<double>(v) : nullptr)
    out = *d;
  else
    repaired = true;
}

void readLevel(const nv::Record& r, const char* key, int& out, int lo, int hi, bool& repaired) {
  // Starting from the current level means that a field readNumber cannot read is checked as the
  // default.
  double d = out;
  readNumber(r, key, d, repaired);
  int lvl = static_cast<int>(d);
  // Rejects fractions as well as levels out of range: 2.5 becomes 2, which differs from 2.5, so
  // the default stays. A stored level above the maximum is not clamped but replaced by the
  // default.
  if (lvl != d || lvl < lo || lvl > hi) {
    repaired = true;
    return;
  }
  out = lvl;
}

void readBool(const nv::Record& r, const char* key, bool& out, bool& repaired) {
  const nv::Value* v = r.find(key);
  if (const auto* b = v ? std::get_if<bool>(v) : nullptr)
    out = *b;
  else
    repaired = true;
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

}  // namespace

// The maximum levels are read from g(), so they must be set before this runs. Nothing is written
// here: startUp saves afterwards, which puts defaults and repaired fields on disk.
RecordOpenResult openPlayerData() {
  saveFailureTold() = false;
  RecordOpenResult res;
  nv::OpenReport report;
  nv::Record rec = nv::Store::openRecord(kPlayerDataFile, &report);
  // Defaults go in first because the readers below leave a field untouched when they cannot read
  // it.
  PlayerData p = firstRunDefaults();
  // Only the presence of credits decides. Without it other stored fields are ignored; with credits
  // of the wrong type the remaining fields are still read and only credits falls back.
  if (!rec.has("credits")) {
    res.firstRun = true;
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
    res.repaired = rep;
    if (rep)
      nv::log("record",
              "player record had missing or unreadable fields; they got first-run values");
  }
  g().playerData = p;

  // Independent of firstRun and repaired: a record restored from the backup may also need repairs.
  // For other outcomes the title stays empty, which tells startUp to show no alert.
  switch (report.outcome) {
    case nv::OpenOutcome::RecoveredFromBackup:
      res.alertTitle = "Saved game restored";
      res.alertText =
          "Your saved game could not be read, so it was restored from the last good "
          "copy. The most recent progress may be missing.";
      break;
    case nv::OpenOutcome::Damaged:
      res.alertTitle = "Saved game damaged";
      res.alertText =
          "Your saved game could not be read and a new game starts. The damaged "
          "file was kept" +
          (report.movedAside.empty() ? std::string(".") : " as " + report.movedAside.front() + ".");
      break;
    default:
      break;
  }
  return res;
}

bool savePlayerData() {
  // Works on a copy, so putting in the stored levels below changes what is written and not the
  // levels in play.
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
  // Every later save would fail the same way; one alert a run is enough for the player.
  if (!saveFailureTold()) {
    // A later successful save does not clear this, so a second failure in the same run stays
    // quiet; only openPlayerData resets it.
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

}  // namespace game

// Store: where records live, opening with fall-back to the backup, and the atomic save.
//
// Save order, chosen so that a crash at any point leaves "<name>" holding the old or the new
// record in full:
//   1. write "<name>.tmp" and fsync it;
//   2. when "<name>" reads as a good record, hard-link it to "<name>.bak" (via a staging
//      name, so the backup too is always whole);
//   3. rename "<name>.tmp" over "<name>"; 4. fsync the folder.
#include "engine/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/store/file_io.h"

namespace nv {
namespace {

std::string& dataDirOverride() {
  static std::string dir;
  return dir;
}

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/nova-vanguard";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (home && home[0]) return std::string(home) + "/.local/share/nova-vanguard";
  return "nova-vanguard-data";
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// One file's state on disk.
struct ReadAttempt {
  enum Kind { Missing, Good, Bad } kind = Missing;
  Record record;
  std::string why;
};

ReadAttempt readRecordFile(const std::string& path, const std::string& name) {
  ReadAttempt attempt;
  std::string ioError;
  auto text = file_io::readFile(path, &ioError);
  if (!ioError.empty()) {
    attempt.kind = ReadAttempt::Bad;
    attempt.why = ioError;
    return attempt;
  }
  if (!text) return attempt;
  if (text->empty()) {
    attempt.kind = ReadAttempt::Bad;
    attempt.why = "the file is empty";
    return attempt;
  }
  auto record = Record::fromJson(name, *text, &attempt.why);
  if (!record) {
    attempt.kind = ReadAttempt::Bad;
    return attempt;
  }
  attempt.kind = ReadAttempt::Good;
  attempt.record = std::move(*record);
  return attempt;
}

void moveDamagedAside(const std::string& path, const std::string& why, OpenReport& report) {
  if (!report.problem.empty()) report.problem += "; ";
  report.problem += path + ": " + why;
  std::string error;
  if (auto moved = file_io::moveAside(path, &error)) {
    log("store", path + " is damaged (" + why + "); kept as " + *moved);
    report.movedAside.push_back(*moved);
  } else {
    log("store", path + " is damaged (" + why + ") and could not be moved aside: " + error);
  }
}

}  // namespace

const char* toString(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::Fresh:
      return "fresh";
    case OpenOutcome::Loaded:
      return "loaded";
    case OpenOutcome::RecoveredFromBackup:
      return "recovered from backup";
    case OpenOutcome::Damaged:
      return "damaged";
  }
  return "?";
}

void Store::setDataDir(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  dataDirOverride() = std::move(path);
}

std::string Store::dataDir() {
  return dataDirOverride().empty() ? defaultDataDir() : dataDirOverride();
}

std::string Store::pathOf(const std::string& fileName) { return dataDir() + "/" + fileName; }

Record Store::openRecord(const std::string& name, OpenReport* reportOut) {
  OpenReport report;
  Record result(name);
  if (!isPlainFileName(name)) {
    log("store", "'" + name + "' is not a plain file name; using an empty record");
    report.problem = "not a plain file name";
  } else {
    const std::string path = pathOf(name);
    const std::string backup = path + ".bak";
    ReadAttempt main = readRecordFile(path, name);
    if (main.kind == ReadAttempt::Good) {
      report.outcome = OpenOutcome::Loaded;
      result = std::move(main.record);
    } else if (main.kind == ReadAttempt::Missing) {
      // Saves replace the file atomically, so the game never leaves it missing: a missing
      // file is a player starting over. The backup stays until the next save replaces it.
      if (file_io::exists(backup))
        log("store", name + ": no record file; its backup is left as it is");
    } else {
      if (main.kind == ReadAttempt::Bad) moveDamagedAside(path, main.why, report);
      ReadAttempt bak = readRecordFile(backup, name);
      if (bak.kind == ReadAttempt::Good) {
        report.outcome = OpenOutcome::RecoveredFromBackup;
        result = std::move(bak.record);
        log("store", name + ": read from its backup " + backup);
      } else {
        if (bak.kind == ReadAttempt::Bad) moveDamagedAside(backup, bak.why, report);
        report.outcome = OpenOutcome::Damaged;
        log("store", name + ": nothing readable; starting with an empty record");
      }
    }
  }
  if (reportOut) *reportOut = std::move(report);
  return result;
}

bool Store::saveRecord(const Record& record, std::string* whyOut) {
  const std::string& name = record.name();
  auto refuse = [&](const std::string& why) {
    log("store", "could not save " + name + ": " + why);
    // For the player the system's own reason is enough ("Permission denied"); a reason that
    // is ours ("<path> is a file, not a folder") is given whole.
    const size_t colon = why.rfind(": ");
    if (whyOut) *whyOut = colon == std::string::npos ? why : why.substr(colon + 2);
    return false;
  };
  if (!isPlainFileName(name)) return refuse("not a plain file name");
  std::string why;
  auto text = record.toJson(&why);
  if (!text) return refuse(why);

  const std::string dir = dataDir();
  const std::string path = pathOf(name);
  const std::string temp = path + ".tmp";
  if (!file_io::makeDirs(dir, &why)) return refuse(why);
  if (!file_io::writeDurably(temp, *text, &why)) {
    ::unlink(temp.c_str());
    return refuse(why);
  }
  // Only a good record becomes the backup; a damaged one would push out the last good copy.
  if (readRecordFile(path, name).kind == ReadAttempt::Good &&
      !file_io::replaceLink(path, path + ".bak", &why))
    log("store", name + ": backup not updated (" + why + ")");
  if (!file_io::renameOver(temp, path, &why)) {
    ::unlink(temp.c_str());
    return refuse(why);
  }
  if (!file_io::syncDir(dir, &why)) log("store", name + ": saved, but " + why);
  return true;
}

}  // namespace nv

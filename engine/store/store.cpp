// Store: where records live, opening with fall-back to the backup, and the atomic save.
//
// Save order, chosen so that a crash at any point leaves "<name>" holding the old or the new
// record in full:
//   1. write "<name>.tmp-<process id>" and fsync it;
//   2. when "<name>" reads as a good record, hard-link it to "<name>.bak" (via a staging
//      name, so the backup too is always whole);
//   3. rename the temporary file over "<name>"; 4. fsync the folder.
// The temporary names carry the process id, so two writers never share one, and a lock on the
// folder keeps a second copy of the game from writing at all.
//
// Recovery order, chosen so that the backup's progress survives a kill or a failed write at
// any step: the backup is only ever read; the damaged "<name>" is first kept under a new name
// (a hard link, so "<name>" itself stays), then a copy of the backup is written and renamed
// over it. Until that rename the folder looks as it did, and the next open recovers again.
#include "engine/store/store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/store/file_io.h"

namespace nv {

static_assert(Store::kMaxRecordBytes < file_io::kMaxFileBytes,
              "the reader must take every record the writer can write");

namespace {

std::string& dataDirOverride() {
  static std::string dir;
  return dir;
}

// The data folder's lock, held for the run.
struct DirLock {
  std::string dir;
  int fd = -1;
  bool inUse = false;  // another process holds it
};

DirLock& dirLock() {
  static DirLock lock;
  return lock;
}

void releaseLock() {
  DirLock& lock = dirLock();
  if (lock.fd >= 0) ::close(lock.fd);
  lock = DirLock{};
}

std::string inUseReason(const std::string& dir) {
  return "another copy of the game is using " + dir;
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
  std::string text;
  std::vector<std::string> dropped;
  std::vector<ListHole> holes;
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
  auto record = Record::fromJson(name, *text, &attempt.why, &attempt.dropped, &attempt.holes);
  if (!record) {
    attempt.kind = ReadAttempt::Bad;
    return attempt;
  }
  attempt.kind = ReadAttempt::Good;
  attempt.record = std::move(*record);
  attempt.text = std::move(*text);
  return attempt;
}

void noteProblem(const std::string& path, const std::string& why, OpenReport& report) {
  if (!report.problem.empty()) report.problem += "; ";
  report.problem += path + ": " + why;
}

void moveDamagedAside(const std::string& path, const std::string& why, OpenReport& report) {
  noteProblem(path, why, report);
  if (Store::inUseElsewhere()) {
    log("store",
        path + " is damaged (" + why + "); left as it is: " + inUseReason(Store::dataDir()));
    return;
  }
  std::string error;
  if (auto moved = file_io::moveAside(path, &error)) {
    log("store", path + " is damaged (" + why + "); kept as " + *moved);
    report.movedAside.push_back(*moved);
  } else {
    log("store", path + " is damaged (" + why + ") and could not be moved aside: " + error);
  }
}

// Renames the backup of a missing record to a free "<name>.damaged-<time>" (one step, so a
// kill leaves it under one name or the other), where no later save can replace it.
void keepOrphanBackup(const std::string& path, OpenReport& report) {
  const std::string backup = path + ".bak";
  if (Store::inUseElsewhere()) {
    log("store",
        path + " is missing; its backup is left as it is: " + inUseReason(Store::dataDir()));
    return;
  }
  const std::string target = file_io::damagedName(path);
  std::string error;
  if (!file_io::renameOver(backup, target, &error)) {
    log("store", path + " is missing and its backup could not be kept aside: " + error);
    return;
  }
  if (!file_io::syncDir(Store::dataDir(), &error)) log("store", path + ": " + error);
  log("store", path + " is missing; a new record starts, and its backup is kept as " + target);
  report.backupKeptAs = target;
}

// Puts a copy of the backup's bytes where the damaged file is, keeping the damaged one aside.
// Stops at the first step that fails: whatever is left, the backup is as it was.
void restoreFromBackup(const std::string& path, const std::string& backupText,
                       const std::string& why, OpenReport& report) {
  noteProblem(path, why, report);
  const std::string dir = Store::dataDir();
  if (Store::inUseElsewhere()) {
    log("store", path + " is damaged (" + why + "); left as it is: " + inUseReason(dir));
    return;
  }
  auto giveUp = [&](const std::string& temp, const std::string& error) {
    if (!temp.empty()) ::unlink(temp.c_str());
    log("store", path + ": not restored from its backup yet (" + error +
                     "); the backup is untouched and is read again next time");
  };
  struct stat st {};
  const bool linkable =
      ::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
  const std::string temp = file_io::tempName(path);
  std::string error;
  if (linkable) {
    auto kept = file_io::keepAside(path, &error);
    if (!kept) return giveUp("", error);
    log("store", path + " is damaged (" + why + "); kept as " + *kept);
    report.movedAside.push_back(*kept);
    if (!file_io::writeDurably(temp, backupText, &error) ||
        !file_io::renameOver(temp, path, &error))
      return giveUp(temp, error);
  } else {
    // A pipe, a device or a folder cannot be linked: it is swapped with the restored copy in
    // one step where the file system can, and only then moved aside.
    if (!file_io::writeDurably(temp, backupText, &error)) return giveUp(temp, error);
    const std::string target = file_io::damagedName(path);
    if (file_io::exchange(temp, path, &error)) {
      if (file_io::renameOver(temp, target, &error))
        report.movedAside.push_back(target);
      else
        log("store", path + ": the damaged entry is left as " + temp + " (" + error + ")");
    } else if (errno == EINVAL || errno == ENOSYS) {
      if (!file_io::renameOver(path, target, &error)) return giveUp(temp, error);
      report.movedAside.push_back(target);
      if (!file_io::renameOver(temp, path, &error)) return giveUp(temp, error);
    } else {
      return giveUp(temp, error);
    }
    log("store", path + " is damaged (" + why + "); kept as " + report.movedAside.back());
  }
  if (!file_io::syncDir(dir, &error)) log("store", path + ": restored, but " + error);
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
  if (dirLock().dir != dataDir()) releaseLock();
}

DataDirClaim Store::claimDataDir(std::string* why) {
  const std::string dir = dataDir();
  DirLock& lock = dirLock();
  if (lock.dir == dir && lock.fd >= 0) return DataDirClaim::Ours;
  releaseLock();
  lock.dir = dir;
  std::string error;
  auto unavailable = [&](const std::string& reason) {
    log("store", "no lock on " + dir + " (" + reason + "); saves go ahead without one");
    if (why) *why = reason;
    return DataDirClaim::Unavailable;
  };
  if (!file_io::makeDirs(dir, &error)) return unavailable(error);
  const std::string lockPath = dir + "/" + kLockFile;
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return unavailable("cannot open " + lockPath + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK)
      return unavailable("cannot lock " + lockPath + ": " + std::strerror(err));
    lock.inUse = true;
    log("store", inUseReason(dir) + "; this copy writes nothing there");
    if (why) *why = inUseReason(dir);
    return DataDirClaim::InUse;
  }
  lock.fd = fd;
  // No other writer can be at work in the folder now.
  file_io::removeStaleTemps(dir);
  return DataDirClaim::Ours;
}

bool Store::inUseElsewhere() { return dirLock().inUse && dirLock().dir == dataDir(); }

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
    ReadAttempt bak = readRecordFile(backup, name);
    if (main.kind == ReadAttempt::Good) {
      report.outcome = OpenOutcome::Loaded;
      result = std::move(main.record);
      report.dropped = std::move(main.dropped);
      report.holes = std::move(main.holes);
      report.text = std::move(main.text);
      // A backup that does not read (a folder, say) would stop every later backup.
      if (bak.kind == ReadAttempt::Bad) moveDamagedAside(backup, bak.why, report);
    } else if (main.kind == ReadAttempt::Missing) {
      // Saves replace the file atomically, so the game never leaves it missing: a missing
      // file is a player starting over. What the backup holds is not part of the new record,
      // and the second save would replace it: it is kept under a name no save touches.
      if (bak.kind == ReadAttempt::Good && bak.record.size() > 0)
        keepOrphanBackup(path, report);
      else if (bak.kind == ReadAttempt::Bad)
        moveDamagedAside(backup, bak.why, report);
    } else {
      if (bak.kind == ReadAttempt::Good) {
        report.outcome = OpenOutcome::RecoveredFromBackup;
        restoreFromBackup(path, bak.text, main.why, report);
        result = std::move(bak.record);
        report.dropped = std::move(bak.dropped);
        report.holes = std::move(bak.holes);
        report.text = std::move(bak.text);
        log("store", name + ": read from its backup " + backup);
      } else {
        moveDamagedAside(path, main.why, report);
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
  if (inUseElsewhere()) return refuse(inUseReason(dataDir()));
  std::string why;
  auto text = record.toJson(&why);
  if (!text) return refuse(why);
  if (text->size() > kMaxRecordBytes)
    return refuse("the record is " + std::to_string(text->size()) + " bytes, more than the " +
                  std::to_string(kMaxRecordBytes) + " a saved record may hold");

  const std::string dir = dataDir();
  const std::string path = pathOf(name);
  const std::string temp = file_io::tempName(path);
  if (!file_io::makeDirs(dir, &why)) return refuse(why);
  if (!file_io::writeDurably(temp, *text, &why)) {
    ::unlink(temp.c_str());
    return refuse(why);
  }
  // Only a good record becomes the backup; a damaged one would push out the last good copy.
  if (readRecordFile(path, name).kind == ReadAttempt::Good) {
    const std::string backup = path + ".bak";
    // A folder or a device cannot be replaced by the backup: it is kept aside as damaged.
    struct stat st {};
    if (::lstat(backup.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      if (auto moved = file_io::moveAside(backup, &why))
        log("store", backup + " is not a regular file; kept as " + *moved);
    }
    if (!file_io::replaceLink(path, backup, &why))
      log("store", name + ": backup not updated (" + why + ")");
  }
  if (!file_io::renameOver(temp, path, &why)) {
    ::unlink(temp.c_str());
    return refuse(why);
  }
  if (!file_io::syncDir(dir, &why)) log("store", name + ": saved, but " + why);
  return true;
}

std::optional<std::string> Store::keepCopy(const std::string& name, const std::string& text,
                                           std::string* whyOut) {
  std::string why;
  if (!isPlainFileName(name))
    why = "not a plain file name";
  else if (inUseElsewhere())
    why = inUseReason(dataDir());
  if (why.empty()) {
    const std::string target = file_io::damagedName(pathOf(name));
    if (file_io::writeDurably(target, text, &why)) {
      file_io::syncDir(dataDir(), &why);
      log("store", name + ": the file as it was is kept as " + target);
      return target;
    }
    ::unlink(target.c_str());
  }
  log("store", name + ": no copy of the file as it was (" + why + ")");
  if (whyOut) *whyOut = why;
  return std::nullopt;
}

}  // namespace nv

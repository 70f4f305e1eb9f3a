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
#include <map>

#include "engine/core/log.h"
#include "engine/core/program.h"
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
  std::string dir;  // the folder claimed; "" while none is (nothing is then refused)
  DataDirClaim state = DataDirClaim::Unavailable;
  std::string why;       // why state is not Ours
  int fd = -1;           // the locked folder, or its lock file (viaFile)
  bool viaFile = false;  // the file system cannot lock the folder itself
  dev_t dev = 0;         // the folder locked, to see that the path still names it
  ino_t ino = 0;
};

DirLock& dirLock() {
  static DirLock lock;
  return lock;
}

// A record file as this process last read or wrote it. Another process's save gives the file
// another time of change (to the nanosecond where the file system keeps them). The inode
// number is not asked: a file system whose numbers do not stay put would otherwise stop
// every save of a run.
struct FileId {
  bool exists = false;
  off_t size = 0;
  struct timespec mtime {};

  static FileId of(const std::string& path) {
    FileId id;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return id;
    id.exists = true;
    id.size = st.st_size;
    id.mtime = st.st_mtim;
    return id;
  }
  bool operator==(const FileId& o) const {
    return exists == o.exists && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// The record files of the data folder as this process knows them (Seen::dir).
struct Seen {
  std::string dir;
  std::map<std::string, FileId> files;  // by file name
};

Seen& seen() {
  static Seen s;
  return s;
}

// Notes a record file as this process now knows it (just read or written).
void noteSeen(const std::string& name) {
  Seen& s = seen();
  const std::string dir = Store::dataDir();
  if (s.dir != dir) s = Seen{dir, {}};
  s.files[name] = FileId::of(Store::pathOf(name));
}

// The first record file that another process wrote since this one read or wrote it, or "".
// One that is gone (the folder made anew) holds nothing this process would write over.
std::string changedSinceSeen(const std::string& dir) {
  const Seen& s = seen();
  if (s.dir != dir) return {};
  for (const auto& [name, id] : s.files) {
    const FileId now = FileId::of(dir + "/" + name);
    if (now.exists && !(now == id)) return name;
  }
  return {};
}

void releaseLock() {
  DirLock& lock = dirLock();
  if (lock.fd >= 0) ::close(lock.fd);
  lock = DirLock{};
}

std::string inUseReason(const std::string& dir) {
  return "another copy of the game is using " + dir;
}

bool sameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while the lock still covers the folder at its path: the path names the folder that was
// locked and, with a lock file, that file is still the one under its name. A folder moved away
// and made anew, or a lock file removed, would otherwise let a second copy lock what this one
// writes into.
bool lockCovers(const DirLock& lock) {
  if (lock.fd < 0) return false;
  struct stat now {};
  if (::stat(lock.dir.c_str(), &now) != 0 || now.st_dev != lock.dev || now.st_ino != lock.ino)
    return false;
  if (!lock.viaFile) return true;
  struct stat held {};
  struct stat named {};
  const std::string lockPath = lock.dir + "/" + Store::lockFileName();
  return ::fstat(lock.fd, &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
         sameEntry(held, named);
}

// 0 when the lock is taken, EWOULDBLOCK when another process holds it, else why not.
int tryLock(int fd) {
  if (fd < 0) return errno;
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

// Locks lock.dir: the folder itself, else (a file system that locks only files opened for
// writing, a folder that cannot be listed) its lock file. Sets state, why and the lock.
void takeLock(DirLock& lock) {
  const std::string& dir = lock.dir;
  lock.state = DataDirClaim::Unavailable;
  if (!file_io::makeDirs(dir, &lock.why)) return;
  auto held = [&](int fd, bool viaFile) {
    struct stat st {};
    if (viaFile ? ::stat(dir.c_str(), &st) != 0 : ::fstat(fd, &st) != 0) return false;
    lock.fd = fd;
    lock.viaFile = viaFile;
    lock.dev = st.st_dev;
    lock.ino = st.st_ino;
    if (lockCovers(lock)) return true;
    lock.fd = -1;  // replaced while it was taken
    return false;
  };
  auto inUse = [&](int fd) {
    ::close(fd);
    lock.state = DataDirClaim::InUse;
    lock.why = inUseReason(dir);
  };
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int err = tryLock(fd);
  if (err == EWOULDBLOCK) return inUse(fd);
  if (err == 0 && held(fd, false)) {
    lock.state = DataDirClaim::Ours;
    return;
  }
  const std::string folderError = err == 0 ? "replaced while it was locked" : std::strerror(err);
  if (fd >= 0) ::close(fd);

  const std::string lockPath = dir + "/" + Store::lockFileName();
  fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  std::string fileError;
  struct stat st {};
  if (fd < 0) {
    fileError = std::strerror(errno);
  } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    fileError = "not a regular file";  // a pipe or a device never stands in for the lock
  } else if ((err = tryLock(fd)) == EWOULDBLOCK) {
    return inUse(fd);
  } else if (err == 0 && held(fd, true)) {
    lock.state = DataDirClaim::Ours;
    return;
  } else {
    fileError = err == 0 ? "replaced while it was locked" : std::strerror(err);
  }
  if (fd >= 0) ::close(fd);
  lock.state = DataDirClaim::NoLock;
  lock.why = "the game cannot lock " + dir + " (" + folderError + "), nor " + lockPath +
             " in it (" + fileError + ")";
}

// Claims the data folder unless this process holds it already (Store::claimDataDir).
DataDirClaim claimFolder(bool logIt) {
  const std::string dir = Store::dataDir();
  DirLock& lock = dirLock();
  if (lock.dir == dir && lock.state == DataDirClaim::Ours && lockCovers(lock))
    return DataDirClaim::Ours;
  releaseLock();
  lock.dir = dir;
  takeLock(lock);
  switch (lock.state) {
    case DataDirClaim::Ours:
      // No other writer can be at work in the folder now.
      file_io::removeStaleTemps(dir);
      break;
    case DataDirClaim::InUse:
    case DataDirClaim::NoLock:
      if (logIt) log("store", lock.why + "; this copy writes nothing there");
      break;
    case DataDirClaim::Unavailable:
      if (logIt)
        log("store", "no lock on " + dir + " (" + lock.why +
                         "); nothing is written there until it can be made");
      break;
  }
  return lock.state;
}

// Why this process must not write in the data folder now, or "" when it may. A folder that
// was never claimed (tools, tests) is written without a lock.
std::string writeRefusal() {
  DirLock& lock = dirLock();
  const std::string dir = Store::dataDir();
  if (lock.dir.empty() || lock.dir != dir) return {};
  switch (lock.state) {
    case DataDirClaim::InUse:
    case DataDirClaim::NoLock:
      return lock.why;
    case DataDirClaim::Ours:
      if (lockCovers(lock)) return {};
      log("store", "the lock no longer covers " + dir +
                       " (the folder or its lock file was replaced); claiming it again");
      break;
    case DataDirClaim::Unavailable:
      break;  // the folder may be there by now
  }
  // Quiet while the folder still cannot be made: each refused save says so itself.
  if (claimFolder(lock.state == DataDirClaim::Ours) != DataDirClaim::Ours) return dirLock().why;
  // While no lock of this process covered the folder, another copy may have locked it, saved
  // and gone: this process's picture of what it read is then older than the folder's, and its
  // saves would put back what the other copy won. That holds for the rest of the run.
  if (const std::string changed = changedSinceSeen(dir); !changed.empty()) {
    releaseLock();
    lock.dir = dir;
    lock.state = DataDirClaim::InUse;
    lock.why =
        "another copy of the game has saved " + changed + " in " + dir + " since this one read it";
    log("store", lock.why + "; this copy writes nothing there");
    return lock.why;
  }
  return {};
}

std::string defaultDataDir() {
  const std::string& name = program().name;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + name;
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (home && home[0]) return std::string(home) + "/.local/share/" + name;
  return name + "-data";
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
  if (const std::string refused = writeRefusal(); !refused.empty()) {
    log("store", path + " is damaged (" + why + "); left as it is: " + refused);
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

// Renames the backup of a record the game starts over (missing, or not taken as progress) to
// a free "<name>.damaged-<time>" (one step, so a kill leaves it under one name or the other),
// where no later save can replace it. `state` says why a new record starts, for the log.
void keepOrphanBackup(const std::string& path, const char* state, OpenReport& report) {
  const std::string backup = path + ".bak";
  if (const std::string refused = writeRefusal(); !refused.empty()) {
    log("store", path + " " + state + "; its backup is left as it is: " + refused);
    return;
  }
  const std::string target = file_io::damagedName(path);
  std::string error;
  if (!file_io::renameOver(backup, target, &error)) {
    log("store", path + " " + state + " and its backup could not be kept aside: " + error);
    return;
  }
  if (!file_io::syncDir(Store::dataDir(), &error)) log("store", path + ": " + error);
  log("store", path + " " + state + "; a new record starts, and its backup is kept as " + target);
  report.backupKeptAs = target;
}

// Puts a copy of the backup's bytes where the damaged file is, keeping the damaged one aside.
// Stops at the first step that fails: whatever is left, the backup is as it was.
void restoreFromBackup(const std::string& path, const std::string& backupText,
                       const std::string& why, OpenReport& report) {
  noteProblem(path, why, report);
  const std::string dir = Store::dataDir();
  if (const std::string refused = writeRefusal(); !refused.empty()) {
    log("store", path + " is damaged (" + why + "); left as it is: " + refused);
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
  const DataDirClaim claim = claimFolder(true);
  if (why && claim != DataDirClaim::Ours) *why = dirLock().why;
  return claim;
}

bool Store::inUseElsewhere() {
  return dirLock().state == DataDirClaim::InUse && dirLock().dir == dataDir();
}

std::string Store::dataDir() {
  return dataDirOverride().empty() ? defaultDataDir() : dataDirOverride();
}

std::string Store::pathOf(const std::string& fileName) { return dataDir() + "/" + fileName; }

std::string Store::lockFileName() { return program().name + ".lock"; }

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
        keepOrphanBackup(path, "is missing", report);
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
  if (isPlainFileName(name)) noteSeen(name);
  if (reportOut) *reportOut = std::move(report);
  return result;
}

void Store::keepBackupAside(const std::string& name, OpenReport& report) {
  if (!isPlainFileName(name)) return;
  const std::string path = pathOf(name);
  const ReadAttempt bak = readRecordFile(path + ".bak", name);
  // A backup the same as the record holds nothing the record's own copy would not.
  if (bak.kind == ReadAttempt::Good && bak.record.size() > 0 && bak.text != report.text)
    keepOrphanBackup(path, "is not taken as it is", report);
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
  if (const std::string refused = writeRefusal(); !refused.empty()) return refuse(refused);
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
  noteSeen(name);
  if (!file_io::syncDir(dir, &why)) log("store", name + ": saved, but " + why);
  return true;
}

std::optional<std::string> Store::keepCopy(const std::string& name, const std::string& text,
                                           std::string* whyOut) {
  std::string why;
  if (!isPlainFileName(name))
    why = "not a plain file name";
  else
    why = writeRefusal();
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

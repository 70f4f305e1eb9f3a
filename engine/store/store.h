// Key-value store: named records of numbers, booleans, texts and lists of those, kept as
// JSON files in one data folder. Saves are atomic (temp file, fsync, rename) and keep the
// previous good file as "<name>.bak"; a damaged file is never loaded half-way and never
// silently thrown away. Depends on engine/core/log.h and nlohmann::json (private).
#pragma once
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nv {

// List kinds a record can hold; the game indexes them from 1, the store from 0.
using NumberList = std::vector<double>;
using BoolList = std::vector<bool>;
using StringList = std::vector<std::string>;

// One value of a record. An empty list read back from a file is a NumberList.
using Value = std::variant<double, bool, std::string, NumberList, BoolList, StringList>;

// An element of a list that a record cannot hold (null, an object, a list, or one of another
// kind than most of the list's elements): the list keeps its place with the kind's empty value
// (0, false or ""), so that the other elements keep their indices.
struct ListHole {
  std::string key;
  size_t index = 0;  // 0-based

  bool operator==(const ListHole& other) const = default;
};

// A named set of values in insertion order. The name is the file name ("playerData.txt").
class Record {
 public:
  explicit Record(std::string name = {});

  // The file name this record is saved under.
  const std::string& name() const { return name_; }

  // True when the key holds a value of any kind.
  bool has(const std::string& key) const;
  // The value of a key, or nullptr when it is missing.
  const Value* find(const std::string& key) const;
  // Keys in insertion (and file) order.
  std::vector<std::string> keys() const;
  // Removes a key; does nothing when it is missing.
  void erase(const std::string& key);
  // Number of keys.
  size_t size() const { return entries_.size(); }

  // Scalar reads: the fallback when the key is missing or holds another kind.
  double getNumber(const std::string& key, double fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  // Writes replace whatever the key held; a new key goes to the end.
  void set(const std::string& key, Value value);
  void setNumber(const std::string& key, double v) { set(key, v); }
  void setBool(const std::string& key, bool v) { set(key, v); }
  void setString(const std::string& key, std::string v) { set(key, std::move(v)); }

  // The list held by a key, for reading and writing in place; a missing key gets an empty
  // list. A key holding another kind logs one line and is replaced by an empty list.
  // The reference stays valid until that key is set or erased (other keys do not matter).
  NumberList& numbers(const std::string& key);
  BoolList& bools(const std::string& key);
  StringList& strings(const std::string& key);

  // The JSON text of this record: one object, one key per line, numbers that read back
  // exactly. Fails (nullopt, reason in *why) on a number that is not finite or a text
  // that is not UTF-8, since JSON cannot hold them.
  std::optional<std::string> toJson(std::string* why = nullptr) const;
  // Reads a record from JSON text. The text must be one object; a text that is not (not JSON,
  // cut short, a list) gives nullopt with the reason in *why. Within the object, a value of a
  // kind a record does not hold (null, an object, a number out of range) is left out and its
  // key, with the reason, added to *dropped (optional), so one odd value costs that key alone.
  // An odd element of a list costs that element alone: it becomes a hole, listed in *holes
  // (optional) and in *dropped as "key[index]: reason".
  static std::optional<Record> fromJson(std::string name, const std::string& text,
                                        std::string* why = nullptr,
                                        std::vector<std::string>* dropped = nullptr,
                                        std::vector<ListHole>* holes = nullptr);

  bool operator==(const Record& other) const = default;

 private:
  template <class List>
  List& listOf(const std::string& key, const char* kindName);
  Value* findMutable(const std::string& key);

  std::string name_;
  std::list<std::pair<std::string, Value>> entries_;  // a list, so references stay put
};

// What openRecord found on disk.
enum class OpenOutcome {
  Fresh,                // no record file: an empty record (a backup beside it is kept aside)
  Loaded,               // the record file read cleanly
  RecoveredFromBackup,  // the record file was damaged; "<name>.bak" was read
  Damaged,              // nothing readable: damaged files moved aside, an empty record
};

// Details of an open, for the log and for tests.
struct OpenReport {
  OpenOutcome outcome = OpenOutcome::Fresh;
  std::string problem;                  // why a damaged file was refused (empty when none)
  std::vector<std::string> movedAside;  // full paths damaged files were kept under
  std::vector<std::string> dropped;     // "key: reason" of values left out of the record
  std::vector<ListHole> holes;          // list elements left out (also in dropped)
  std::string text;                     // the bytes the record was read from
  // A good backup beside a missing record: the record starts empty, so the first save that
  // replaces the backup would lose what it holds. A copy of it is kept here first (full path).
  std::string backupKeptAs;
};

// Whether this process may write in the data folder (Store::claimDataDir).
enum class DataDirClaim {
  Ours,         // locked for this run; a killed process gives the lock up with its life
  InUse,        // another running process holds it: the store writes nothing there
  Unavailable,  // the folder cannot be made: nothing can be written until it can
  NoLock,       // the folder is there but cannot be locked: the store writes nothing there
};

// Short name of an outcome ("fresh", "loaded", ...), for log lines.
const char* toString(OpenOutcome outcome);

// The store's files live in one data folder; all calls are synchronous, on the caller's thread.
class Store {
 public:
  // Uses this folder from now on (created on the first save when missing).
  static void setDataDir(std::string path);
  // The folder in use: the one set, else $XDG_DATA_HOME/<program>, else
  // ~/.local/share/<program>, <program> being the program's name (core/program.h).
  static std::string dataDir();
  // Full path of a file in the data folder.
  static std::string pathOf(const std::string& fileName);

  // Locks the data folder for the rest of the run (until setDataDir names another), so that
  // two copies of the game never write one record. The lock is on the folder itself, so no
  // entry in it can stand in its way; only where the file system cannot lock a folder is
  // lockFileName() in it locked instead. Creates the folder when missing and clears what killed
  // writers left. Once claimed, every write goes under a lock that still covers the folder at
  // its path: a folder moved away or a lock file removed under this process is claimed again
  // before the next write, and when another process holds it then, or no lock can be had,
  // the write is refused. InUse and NoLock hold for the rest of the run, since this process's
  // picture of the record may be older than the folder's. *why (optional) says why a claim is
  // not Ours.
  static DataDirClaim claimDataDir(std::string* why = nullptr);
  // True when another process holds the data folder's lock (claimDataDir said InUse).
  static bool inUseElsewhere();
  // Name of the lock file, used only where the folder itself cannot be locked: the program's
  // name with ".lock".
  static std::string lockFileName();

  // Opens the record saved under this file name; never fails. A missing file (or a folder
  // that cannot exist, because part of its path is a file) gives an empty record; a backup
  // beside it that holds values is renamed to "<file>.damaged-<time>" (report.backupKeptAs),
  // and one that does not read is moved aside, as is a backup that does not read beside a
  // record that does (a folder where the backup should be would stop every backup). A damaged
  // file is kept as "<file>.damaged-<time>" and, when the backup reads, replaced by a copy
  // of it; the backup is never touched, so a kill or a failed write at any step leaves a
  // folder the next open recovers from again. When neither reads, damaged files are moved
  // aside and the record starts empty. The report (optional) says which happened.
  static Record openRecord(const std::string& name, OpenReport* report = nullptr);
  // For a record openRecord read (report) that the caller does not take as it is and starts
  // over instead: its backup, when that reads and holds values the record's own bytes do not,
  // is renamed as for a missing record (report.backupKeptAs), since the next saves would
  // replace it. Does nothing where this process may not write.
  static void keepBackupAside(const std::string& name, OpenReport& report);
  // Largest record text saveRecord writes; a bigger one is refused. Reading takes files well
  // beyond it, so whatever a save wrote (or an older build wrote) is always read back.
  static constexpr size_t kMaxRecordBytes = 4u << 20;

  // Writes the whole record atomically; on failure logs why, returns false with a short
  // reason for the player in *why (optional) and leaves the files on disk as they were.
  static bool saveRecord(const Record& record, std::string* why = nullptr);
  // Keeps these bytes (a record as it was before the game repaired it) under a new
  // "<name>.damaged-<time>"; its full path, or nullopt with *why.
  static std::optional<std::string> keepCopy(const std::string& name, const std::string& text,
                                             std::string* why = nullptr);
};

}  // namespace nv

// Private to the store: the POSIX file steps an atomic save is made of.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace nv::file_io {

// Largest file readFile accepts: twice the largest record a save writes
// (Store::kMaxRecordBytes), so a record is always read back, even one an older build wrote a
// little over that size. Anything bigger is not a record (a link to /dev/zero, say) and is
// refused instead of filling the memory.
inline constexpr size_t kMaxFileBytes = 8u << 20;

// Whole contents of a regular file; nullopt when it does not exist. *error is set when it
// exists but cannot be read, is not a regular file (a named pipe, a device, a folder) or is
// larger than kMaxFileBytes; opening never waits on a pipe.
std::optional<std::string> readFile(const std::string& path, std::string* error);
bool exists(const std::string& path);
// True when the path is a regular file (links followed).
bool isRegularFile(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path, std::string* error);
// Writes the file, flushes it to the disk and closes it; false with *error on any failure.
bool writeDurably(const std::string& path, const std::string& contents, std::string* error);
// Makes "to" another name of "from", replacing any "to" (hard link, so "from" stays in place).
bool replaceLink(const std::string& from, const std::string& to, std::string* error);
// Makes "to" a durable copy of the regular file "from", replacing any "to" atomically; "to"
// never shares its bytes with "from", so a later change to one cannot reach the other.
bool replaceCopy(const std::string& from, const std::string& to, std::string* error);
// Atomic rename over any existing "to".
bool renameOver(const std::string& from, const std::string& to, std::string* error);
// Atomically swaps two names; false with errno EINVAL or ENOSYS where the file system
// cannot.
bool exchange(const std::string& a, const std::string& b, std::string* error);
// Flushes the folder's entries (renames and links) to the disk.
bool syncDir(const std::string& dir, std::string* error);
// A free name "<path>.damaged-<UTC time>" (with a counter when that name is taken).
std::string damagedName(const std::string& path);
// Moves a file to damagedName(path) and returns the new path, or nullopt with *error.
std::optional<std::string> moveAside(const std::string& path, std::string* error);
// Keeps the bytes of a regular file under damagedName(path) and leaves the file in place
// (a hard link, else a durable copy); returns the new path, or nullopt with *error.
std::optional<std::string> keepAside(const std::string& path, std::string* error);
// The name this process writes "<path>" through before renaming it into place; no two
// processes share one.
std::string tempName(const std::string& path);
// Removes what a killed process left of its writes of files in this folder (tempName files).
void removeStaleTemps(const std::string& dir);

// For tests: called before each step that changes the disk ("create", "write", "flush",
// "link", "rename", "exchange", "sync folder") with the path it acts on. Returning false makes
// the step fail as on a full disk (ENOSPC); the hook may also end the process there, as a
// kill would. An empty hook (the default) lets every step run.
using StepHook = std::function<bool(const char* step, const std::string& path)>;
void setStepHook(StepHook hook);

}  // namespace nv::file_io

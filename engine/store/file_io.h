// Private to the store: the POSIX file steps an atomic save is made of.
#pragma once
#include <optional>
#include <string>

namespace nv::file_io {

// Whole contents of a file; nullopt when it does not exist. *error is set when it exists
// but cannot be read.
std::optional<std::string> readFile(const std::string& path, std::string* error);
bool exists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path, std::string* error);
// Writes the file, flushes it to the disk and closes it; false with *error on any failure.
bool writeDurably(const std::string& path, const std::string& contents, std::string* error);
// Makes "to" another name of "from", replacing any "to" (hard link, so "from" stays in place).
bool replaceLink(const std::string& from, const std::string& to, std::string* error);
// Atomic rename over any existing "to".
bool renameOver(const std::string& from, const std::string& to, std::string* error);
// Flushes the folder's entries (renames and links) to the disk.
bool syncDir(const std::string& dir, std::string* error);
// Moves a file to "<path>.damaged-<UTC time>" (with a counter when that name is taken) and
// returns the new path, or nullopt with *error.
std::optional<std::string> moveAside(const std::string& path, std::string* error);

}  // namespace nv::file_io

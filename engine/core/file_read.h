// Engine core: reading a whole file the game loads (a level, an image, a font, a sound, an
// input script) under one rule. Depends on nothing.
#pragma once
#include <cstddef>
#include <string>

namespace nv {

// Reads the whole of a regular file (links followed) of at most maxBytes into out. Opening
// never waits: a named pipe, a device, a socket or a folder is refused at once, as is a file
// larger than maxBytes (or one that grows past it while it is read). On failure returns false,
// leaves out empty and sets *why to what was wrong ("it is a folder, not a file", "it is not
// a regular file (a pipe, a device or a socket)", "it is larger than 4 MB", or the system's
// reason such as "No such file or directory"). *openErrno, when asked, is the open's errno
// when the file could not be opened at all, else 0 (so a caller can tell a missing file).
bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string* why,
                   int* openErrno = nullptr);

}  // namespace nv

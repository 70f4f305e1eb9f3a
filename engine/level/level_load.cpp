// Reading a level file from the data folder.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/level/level.h"

namespace nv::level {

// Turns a level name into the path of its JSON file, reads the whole file in binary and hands the
// text to parse, whose result it returns.
bool loadDescription(const std::string& name, Description& out, std::string* error,
                     const ParseOptions& options) {
  std::string file = "levels/" + name + ".json";
  out = Description{};
  out.file = file;
  // A slash, a backslash or two dots could lead out of the levels folder, so such a name is
  // refused before a file is opened.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      name.find('\\') != std::string::npos) {
    if (error) *error = file + ": not a level name";
    return false;
  }
  std::ifstream in(display::dataDir() + "/" + file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot read the file (" + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    if (error) *error = file + ": cannot read the file";
    return false;
  }
  return parse(text.str(), file, out, error, options);
}

}  // namespace nv::level

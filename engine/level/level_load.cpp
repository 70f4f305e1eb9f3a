// Reading a level file from the data folder.
#include "engine/core/file_read.h"
#include "engine/core/program.h"
#include "engine/level/level.h"

namespace nv::level {
namespace {

// The shipped levels are under 50 KB; a file over a thousand times that is no level.
constexpr size_t kMaxLevelBytes = 64u << 20;

}  // namespace

bool loadDescription(const std::string& name, Description& out, std::string* error,
                     const ParseOptions& options) {
  std::string file = program().levelFolder + "/" + name + ".json";
  out = Description{};
  out.file = file;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      name.find('\\') != std::string::npos) {
    if (error) *error = file + ": not a level name";
    return false;
  }
  return loadDescriptionFile(display::dataDir() + "/" + file, file, out, error, options);
}

bool loadDescriptionFile(const std::string& path, const std::string& file, Description& out,
                         std::string* error, const ParseOptions& options, std::string* text) {
  out = Description{};
  out.file = file;
  std::string bytes, why;
  if (!readWholeFile(path, kMaxLevelBytes, bytes, &why)) {
    if (error) *error = file + ": cannot read the file (" + why + ")";
    if (text) text->clear();
    return false;
  }
  const bool parsed = parse(bytes, file, out, error, options);
  if (text) *text = std::move(bytes);
  return parsed;
}

}  // namespace nv::level

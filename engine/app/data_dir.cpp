#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/program.h"

// The shared-data folder of an installed program, seen from its executable's folder: the build
// sets it from its install folders; this is where the default ones put it. The program's own
// data folder is the one named after it there.
#ifndef NV_INSTALL_SHARE_FROM_BIN
#define NV_INSTALL_SHARE_FROM_BIN "../share"
#endif

namespace nv::app {
namespace {
namespace fs = std::filesystem;

bool holdsAFile(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}
}  // namespace

std::string missingGameData(const std::string& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return "there is no such folder";
  if (!fs::is_directory(dir, ec)) return "it is not a folder";
  std::string missing;
  for (const std::string& sub : program().dataFolders)
    if (!holdsAFile(fs::path(dir) / sub)) missing += (missing.empty() ? "" : ", ") + sub;
  if (missing.empty()) return "";
  return "it holds no game data (missing or empty: " + missing + ")";
}

std::string findDataDir(const char* argv0, std::string* looked) {
  std::vector<fs::path> tries;
  if (const char* env = std::getenv("NV_DATA_DIR")) tries.emplace_back(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    tries.push_back(exe.parent_path() / "data");
    tries.push_back(exe.parent_path() / NV_INSTALL_SHARE_FROM_BIN / program().name);
  }
  std::string list;
  for (const auto& p : tries) {
    if (missingGameData(p.string()).empty()) return fs::weakly_canonical(p, ec).string();
    list += (list.empty() ? "" : ", ") + p.string();
  }
  if (looked) *looked = list;
  return "";
}

}  // namespace nv::app

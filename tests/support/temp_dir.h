// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nv-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs the string's writable buffer; path_ copies
    // the finished name.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would share the folder, and the first of the two destroyed would delete it under the
  // other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const { return readPath(file(name)); }
  static std::string readPath(const std::string& fullPath) {
    // A missing file reads as an empty string; use has() to tell the two apart.
    std::ifstream in(fullPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  std::string path_;
};

// This test process's own folder, for pictures and files a test writes and reads back: ctest
// runs tests side by side, and a fixed name under /tmp would be shared by all of them. Removed
// when the process ends.
inline const TempDir& scratchDir() {
  static const TempDir dir;
  return dir;
}
inline std::filesystem::path scratchFile(const std::string& name) {
  return std::filesystem::path(scratchDir().path()) / name;
}

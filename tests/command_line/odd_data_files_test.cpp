// A data file that is no regular file (a named pipe, a folder) or is far larger than any such
// file, played through the game's executable from the main menu into mission 1: the run neither
// hangs nor fails, it logs one line naming the file and what it is, and the record is written
// at the end as always. Each run has a time limit, so a file opened in a way that waits for a
// pipe's writer fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_run.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Through the menu to mission select and GO, which loads mission 1's level.
constexpr const char* kToMissionOne = "2000 down 255 233\n2100 up 255 233\n6000 tap 990 240\n";

enum class Odd { Pipe, Folder, Huge };

struct OddFile {
  const char* file;  // in the data folder
  Odd odd;
  const char* line;  // what the log says of it
};

const OddFile kOddFiles[] = {
    {"levels/level1.json", Odd::Pipe,
     "levels/level1.json: cannot read the file (it is not a regular file (a pipe, a device or a "
     "socket))"},
    {"levels/level1.json", Odd::Folder,
     "levels/level1.json: cannot read the file (it is a folder, not a file)"},
    {"levels/level1.json", Odd::Huge,
     "levels/level1.json: cannot read the file (it is larger than"},
    {"Images/back.png", Odd::Pipe,
     "cannot load image \"Images/back.png\": it is not a regular file (a pipe, a device or a "
     "socket)"},
    {"Images/back.png", Odd::Huge, "cannot load image \"Images/back.png\": it is larger than"},
    {"fonts/FONT1.fnt", Odd::Pipe,
     "cannot read \"fonts/FONT1.fnt\" (it is not a regular file (a pipe, a device or a socket))"},
    {"fonts/FONT1.png", Odd::Pipe,
     "cannot load image \"fonts/FONT1.png\": it is not a regular file (a pipe, a device or a "
     "socket)"},
    {"snd/music.mp3", Odd::Pipe,
     "snd/music.mp3 (it is not a regular file (a pipe, a device or a socket)); it will play "
     "nothing"},
    {"snd/expl1.mp3", Odd::Folder,
     "snd/expl1.mp3 (it is a folder, not a file); it will play nothing"},
};

// A data folder under dir: every file of the real one linked by name, so that one of them can
// be replaced.
std::string linkedData(const TempDir& dir) {
  const fs::path real = fs::absolute(NV_TEST_DATA_DIR);
  const fs::path data = fs::path(dir.path()) / "data";
  for (const char* sub : {"Images", "snd", "fonts", "levels"}) {
    fs::create_directories(data / sub);
    for (const auto& entry : fs::directory_iterator(real / sub))
      fs::create_symlink(entry.path(), data / sub / entry.path().filename());
  }
  return data.string();
}

void makeOdd(const std::string& path, Odd odd) {
  fs::remove(path);
  switch (odd) {
    case Odd::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Odd::Folder:
      fs::create_directory(path);
      break;
    case Odd::Huge:  // sparse: large on paper, nothing on the disk
      std::ofstream(path).close();
      ASSERT_EQ(::truncate(path.c_str(), off_t(1) << 30), 0);
      break;
  }
}

}  // namespace

TEST(OddDataFiles, EachIsNamedInOneLineAndThePlayGoesOnToItsRecord) {
  for (const OddFile& c : kOddFiles) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    const std::string data = linkedData(dir);
    makeOdd(data + "/" + c.file, c.odd);
    dir.write("go.txt", kToMissionOne);
    const ChildRun r = runShell("cd " + quoted(dir.path()) +
                                " && NV_TRACE_SCENES=1 timeout -k 5 30 " + quoted(NV_GAME_EXE) +
                                " --headless --seconds 11 --seed 7 --data-dir rec --input go.txt"
                                " --game-data " +
                                quoted(data));
    EXPECT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[scene] playmenu enter"), std::string::npos)
        << "mission select was never reached\n"
        << r.output;
    EXPECT_TRUE(dir.has("rec/playerData.txt")) << r.output;
  }
}

// The game's executable refuses a bad command line, a bad input script and a folder without the
// game's data with one message on the terminal that names what was wrong, and a non-zero exit,
// before anything starts: no record folder is made. Each run has a time limit, so a start that
// blocks (a named pipe opened for reading waits for a writer) fails instead of hanging.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "support/child_run.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the game (exe, with the environment prefix env) with args (already quoted where needed)
// from dir, at most 20 s.
ChildRun runGame(const TempDir& dir, const std::string& args, const std::string& exe = NV_GAME_EXE,
                 const std::string& env = "") {
  const std::string cmd =
      "cd " + quoted(dir.path()) + " && " + env + " timeout -k 5 20 " + quoted(exe) + " " + args;
  return runShell(cmd);
}

// A folder holding the given folders of a data folder (Images, fonts, levels), each with a file.
void makeDataLike(const TempDir& dir, const std::string& name, std::vector<std::string> folders) {
  fs::create_directories(dir.file(name));
  for (const auto& sub : folders) {
    fs::create_directories(dir.file(name + "/" + sub));
    dir.write(name + "/" + sub + "/x", "x");
  }
}

struct BadCase {
  const char* args;     // after --headless --data-dir rec; DIR stands for the test's folder
  int rc;               // the exit code
  const char* message;  // a piece of the message naming the option and its value
};

const BadCase kBadCases[] = {
    {"--seed -1", 2, "--seed \"-1\": needs a whole number from 0 to 18446744073709551615"},
    {"--seed 18446744073709551616", 2, "--seed \"18446744073709551616\": needs a whole number"},
    {"--seed 12abc", 2, "--seed \"12abc\""},
    {"--seed ' 5'", 2, "--seed \" 5\""},
    {"--seed ''", 2, "--seed \"\""},
    {"--seed 0x10", 2, "--seed \"0x10\""},
    {"--frames -5", 2, "--frames \"-5\": needs a whole number of frames"},
    {"--frames 1e3", 2, "--frames \"1e3\""},
    {"--frames 99999999999999999999", 2, "--frames \"99999999999999999999\""},
    {"--frames 60000001", 2, "--frames \"60000001\""},
    {"--seconds -1", 2, "--seconds \"-1\": needs a number of seconds"},
    {"--seconds 1e300", 2, "--seconds \"1e300\""},
    {"--seconds nan", 2, "--seconds \"nan\""},
    {"--seconds inf", 2, "--seconds \"inf\""},
    {"--seconds 2.", 2, "--seconds \"2.\""},
    {"--seconds 1000001", 2, "--seconds \"1000001\""},
    {"--screenshot 1e300:F.png", 2, "--screenshot \"1e300:F.png\": needs MS:FILE"},
    {"--screenshot -5:F.png", 2, "--screenshot \"-5:F.png\""},
    {"--screenshot 1.5:F.png", 2, "--screenshot \"1.5:F.png\""},
    {"--screenshot 100", 2, "--screenshot \"100\""},
    {"--screenshot 100:", 2, "--screenshot \"100:\""},
    {"--size 10x10", 2, "--size \"10x10\": needs WxH"},
    {"--size 1280x800x3", 2, "--size \"1280x800x3\""},
    {"--size +1280x800", 2, "--size \"+1280x800\""},
    {"--size 99999x800", 2, "--size \"99999x800\""},
    {"--size 4294968576x800", 2, "--size \"4294968576x800\""},
    {"--frames", 2, "--frames needs a number of frames"},
    {"--bogus", 2, "unknown option \"--bogus\""},
    {"--renderer opengl", 2, "--renderer is for a window"},
    {"--game-data DIR/none", 1,
     "--game-data \"DIR/none\" is not the game's data folder: there is no such folder"},
    {"--game-data DIR/empty", 1,
     "--game-data \"DIR/empty\" is not the game's data folder: it holds no game data (missing or "
     "empty: Images, fonts, levels)"},
    {"--game-data DIR/images_only", 1, "(missing or empty: fonts, levels)"},
    {"--game-data DIR/hollow", 1, "(missing or empty: levels)"},
    {"--game-data DIR/script.txt", 1,
     "\"DIR/script.txt\" is not the game's data folder: it is not a folder"},
    {"--input DIR/none.txt", 2,
     "--input \"DIR/none.txt\": cannot read it: No such file or directory"},
    {"--input DIR", 2, "--input \"DIR\": cannot read it: it is a folder, not a file"},
    {"--input DIR/fifo", 2, "--input \"DIR/fifo\": cannot read it: it is not a regular file"},
    {"--input /dev/zero", 2, "--input \"/dev/zero\": cannot read it: it is not a regular file"},
    {"--input DIR/huge.txt", 2, "--input \"DIR/huge.txt\": cannot read it: it is larger than 4 MB"},
    {"--input DIR/bad.txt", 2, "--input \"DIR/bad.txt\": line 2: unknown event \"jump\""},
};

std::string withDir(std::string s, const std::string& dir) {
  for (size_t at; (at = s.find("DIR")) != std::string::npos;) s.replace(at, 3, dir);
  return s;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("script.txt", "100 tap 640 400\n");
    dir_.write("bad.txt", "100 tap 640 400\n200 jump\n");
    dir_.write("huge.txt", std::string((4 << 20) + 1, '\n'));
    makeDataLike(dir_, "empty", {});
    makeDataLike(dir_, "images_only", {"Images"});
    makeDataLike(dir_, "hollow", {"Images", "fonts"});
    fs::create_directories(dir_.file("hollow/levels"));  // there, but with nothing in it
    ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0600), 0);
  }
  TempDir dir_;
};

}  // namespace

TEST_F(CommandLine, EachBadStartIsOneClearMessageAndNothingStarts) {
  for (const BadCase& c : kBadCases) {
    const std::string args = withDir(c.args, dir_.path());
    SCOPED_TRACE(args);
    const ChildRun r = runGame(dir_, "--headless --data-dir rec " + args);
    EXPECT_EQ(r.rc, c.rc) << r.output;
    EXPECT_NE(r.output.find(withDir(c.message, dir_.path())), std::string::npos) << r.output;
    // One message (and the line pointing at --help): no run-time output after it.
    EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 3) << r.output;
    EXPECT_FALSE(fs::exists(dir_.file("rec"))) << "the game started and made its record folder";
  }
}

// The same options, well formed, start the game: the refusals above are not a parser that
// refuses everything.
TEST_F(CommandLine, GoodOptionsStartTheGame) {
  const ChildRun r = runGame(dir_,
                             "--headless --data-dir rec --size 320x200 --frames 6 --seconds 0.05 "
                             "--seed 18446744073709551615 --input script.txt "
                             "--screenshot 0:first.png --stats --game-data " +
                                 quoted(NV_TEST_DATA_DIR));
  EXPECT_EQ(r.rc, 0) << r.output;
  EXPECT_TRUE(dir_.has("first.png")) << r.output;
  EXPECT_TRUE(fs::exists(dir_.file("rec")));
  // --seconds 0.05 ends the run first: at the third step (50 ms).
  EXPECT_NE(r.output.find("frames 3\n"), std::string::npos) << r.output;
}

struct UnsavedCase {
  const char* label;
  const char* shell;      // run before the game, in the shell that starts it
  const char* recordDir;  // --data-dir; DIR stands for the test's folder
  const char* why;        // the reason the line gives
};

// A run whose last save fails (the player was told in the game) ends with a failure and one
// line saying so, for the script or launcher that started it.
TEST_F(CommandLine, ARunWhoseLastSaveFailsEndsWithAFailureSayingSo) {
  const UnsavedCase cases[] = {
      {"a record folder that cannot be made", "", "DIR/script.txt/rec",
       "DIR/script.txt is a file, not a folder"},
      // No file may grow (and the signal that would end the game for it is ignored), as files
      // cannot on a full disk.
      {"files that cannot grow", "trap '' XFSZ; ulimit -f 0;", "DIR/rec", "File too large"},
      // The system's signal for a file past the limit would end the game unsaved and untold.
      {"files that cannot grow, the signal for it as the system sets it", "ulimit -f 0;", "DIR/rec",
       "File too large"},
  };
  for (const UnsavedCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string recordDir = withDir(c.recordDir, dir_.path());
    const ChildRun r = runGame(dir_,
                               "--headless --frames 6 --data-dir " + quoted(recordDir) +
                                   " --game-data " + quoted(NV_TEST_DATA_DIR),
                               NV_GAME_EXE, c.shell);
    EXPECT_EQ(r.rc, nv::app::kExitRunFailed) << r.output;
    const std::string line = "nova-vanguard: progress not saved: " + recordDir +
                             "/playerData.txt cannot be written (" + withDir(c.why, dir_.path()) +
                             ")\n";
    const size_t at = r.output.find(line);
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("nova-vanguard: ", at + 1), std::string::npos) << "one line";
  }
}

// Without --game-data the game looks in $NV_DATA_DIR and beside itself; a folder there without
// the game's data is passed over as missing, and with none left the start stops saying where
// it looked.
TEST_F(CommandLine, NoDataFolderFoundStopsSayingWhereItLooked) {
  fs::create_directories(dir_.file("bin"));
  fs::copy_file(NV_GAME_EXE, dir_.file("bin/nova-vanguard"));
  makeDataLike(dir_, "bin/data", {"Images", "levels"});
  const ChildRun r =
      runGame(dir_, "--headless --frames 1 --data-dir rec", dir_.file("bin/nova-vanguard"),
              "NV_DATA_DIR=" + quoted(dir_.file("hollow")));
  EXPECT_EQ(r.rc, 1) << r.output;
  EXPECT_NE(r.output.find("cannot find the game's data folder"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Looked in: " + dir_.file("hollow") + ", " + dir_.file("bin/data")),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir_.file("rec")));
}

// The local game-services client: answers on later frames, achievements and best scores kept
// across a restart.
#include <gtest/gtest.h>

#include "engine/services/services.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

// Each test drives real clients against a store pointed at the fixture's own folder, so
// "gameServices.json" is what carries state from one client to the next. A call only queues its
// answer, and a later update() delivers it, while reads such as isUnlocked() and highScore()
// reflect the client's state at once. Restarts are played out by making a second client on the
// same folder.
class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }
  TempDir dir;
};

// Each callback makes the next call, so every answer is requested during the update() that
// delivers the one before it. The lambdas hold client and steps by reference, and both must
// outlive the chain.
TEST_F(GameServicesTest, TheSignInChainAnswersOneFrameAtATime) {
  nv::GameServicesClient client;
  std::vector<std::string> steps;
  client.init("google", [&](const nv::ServiceAnswer& a) {
    steps.push_back(a.isError ? "init failed" : "init");
    client.login([&](const nv::ServiceAnswer& a) {
      steps.push_back(a.isError ? "login failed" : "login");
      client.loadLocalPlayer([&](const nv::ServiceAnswer& a) { steps.push_back(a.playerAlias); });
    });
  });
  EXPECT_TRUE(steps.empty());
  // Only "init" may arrive here: the login asked for inside its callback waits for update(33), and
  // the player's alias for update(50).
  client.update(16);
  EXPECT_EQ(steps, (std::vector<std::string>{"init"}));
  client.update(33);
  client.update(50);
  EXPECT_EQ(steps, (std::vector<std::string>{"init", "login", "Pilot"}));
}

TEST_F(GameServicesTest, AchievementsAndBestScoresSurviveARestart) {
  {
    nv::GameServicesClient client;
    client.init("google");
    client.unlockAchievement("ach.mission1");
    client.unlockAchievement("ach.upgrades");
    // A repeated unlock must not add a second entry; the overlay list further down shows the id
    // once.
    client.unlockAchievement("ach.mission1");
    client.setHighScore("board.score", 12345.6);
    // A lower score leaves the best one alone: 99 after 12345.6 still reads back as 12345.6.
    client.setHighScore("board.score", 99);
    client.update(16);
  }
  ASSERT_TRUE(dir.has("gameServices.json"));
  nv::GameServicesClient restarted;
  restarted.init("google");
  EXPECT_TRUE(restarted.isUnlocked("ach.mission1"));
  EXPECT_TRUE(restarted.isUnlocked("ach.upgrades"));
  EXPECT_FALSE(restarted.isUnlocked("ach.mission5"));
  EXPECT_EQ(restarted.highScore("board.score"), 12345.6) << "the best score, fractions kept";

  std::vector<std::string> shown;
  restarted.setOverlay([&](const std::vector<std::string>& lines) { shown = lines; });
  restarted.showAchievements();
  EXPECT_EQ(shown, (std::vector<std::string>{"ACHIEVEMENTS", "ach.mission1", "ach.upgrades"}));
  restarted.showLeaderboards();
  EXPECT_EQ(shown, (std::vector<std::string>{"LEADERBOARDS", "board.score: 12345.6"}));
}

TEST_F(GameServicesTest, CallsBeforeInitRecordNothingAndAnswerAnError) {
  nv::GameServicesClient client;
  bool error = false;
  // The flag starts false, so it turns true only if the callback really ran with an error.
  client.unlockAchievement("ach.mission1", [&](const nv::ServiceAnswer& a) { error = a.isError; });
  client.update(16);
  EXPECT_TRUE(error);
  // A later init must not bring back the unlock that was refused before it.
  client.init("google");
  EXPECT_FALSE(client.isUnlocked("ach.mission1"));
}

TEST_F(GameServicesTest, AnUnknownProviderIsRefused) {
  nv::GameServicesClient client;
  // Being optional, it tells "no answer came" apart from an answer without an error.
  std::optional<nv::ServiceAnswer> answer;
  client.init("elsewhere", [&](const nv::ServiceAnswer& a) { answer = a; });
  client.update(16);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->isError);
}

TEST_F(GameServicesTest, ADamagedFileIsKeptAndTheClientStartsEmpty) {
  dir.write("gameServices.json", "{\"achievements\": [\"ach.mission1\"");
  nv::GameServicesClient client;
  client.init("google");
  EXPECT_FALSE(client.isUnlocked("ach.mission1"));
  // The new client reads this unlock with no update() in between and the first client still alive,
  // so the unlock itself has to write the file.
  client.unlockAchievement("ach.mission5");
  nv::GameServicesClient restarted;
  restarted.init("google");
  EXPECT_TRUE(restarted.isUnlocked("ach.mission5"));
}

}  // namespace

namespace {

// A file of achievements and scores with odd entries: the rest is kept, the file as it was is
// kept beside it, and the trouble is reported once.
TEST_F(GameServicesTest, OddEntriesCostThemselvesAndAreReportedOnce) {
  // Scores pair with leaderboards by position: "lb.a" gets 12.5, while "lb.b" meets "lots" and
  // ends up with no score.
  const std::string text =
      R"({"achievements": ["ach.1", null, "ach.3"], "leaderboards": ["lb.a", "lb.b"], )"
      R"("bestScores": [12.5, "lots"]})";
  dir.write("gameServices.json", text);
  {
    nv::GameServicesClient client;
    client.init("google");
    EXPECT_TRUE(client.isUnlocked("ach.1"));
    EXPECT_TRUE(client.isUnlocked("ach.3"));
    // The null entry is dropped, not turned into an achievement with an empty id.
    EXPECT_FALSE(client.isUnlocked(""));
    EXPECT_EQ(client.highScore("lb.a"), 12.5);
    EXPECT_FALSE(client.highScore("lb.b")) << "its score could not be read";
    auto trouble = client.takeFileTrouble();
    ASSERT_TRUE(trouble);
    EXPECT_TRUE(trouble->lost);
    EXPECT_FALSE(trouble->restored);
    EXPECT_TRUE(trouble->keptAs.starts_with(dir.file("gameServices.json.damaged-")))
        << trouble->keptAs;
    EXPECT_EQ(TempDir::readPath(trouble->keptAs), text);
    // Taking the report clears it, so a second call finds nothing.
    EXPECT_FALSE(client.takeFileTrouble());
  }
  nv::GameServicesClient next;
  next.init("google");
  EXPECT_FALSE(next.takeFileTrouble()) << "the file was written clean";
  EXPECT_TRUE(next.isUnlocked("ach.3"));
  EXPECT_EQ(next.highScore("lb.a"), 12.5);
}

}  // namespace

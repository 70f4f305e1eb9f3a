// The main of every test binary: gtest's, with the game's names given to the engine, plus a
// listener that fails any test during which game code raised an error that no ExpectGameError
// (expect_error.h) asked for.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/wiring/game_program.h"
#include "support/expect_error.h"

namespace {

class GameErrorListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    raisedAtStart_ = nv::errorsRaised();
    excusedAtStart_ = testsupport::excusedErrors();
  }
  // Runs before the result printer's (end events go to listeners last-added first), so the
  // failure shows in this test's own verdict.
  void OnTestEnd(const testing::TestInfo&) override {
    const unsigned long raised = nv::errorsRaised() - raisedAtStart_;
    const unsigned long excused = testsupport::excusedErrors() - excusedAtStart_;
    if (raised > excused)
      ADD_FAILURE() << raised - excused
                    << " error(s) raised by game code during this test (see the [error] lines)";
  }

 private:
  unsigned long raisedAtStart_ = 0, excusedAtStart_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // The engine knows the game by the names the game's executable gives it.
  nv::setProgram(game::gameProgram());
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new GameErrorListener);
  return RUN_ALL_TESTS();
}

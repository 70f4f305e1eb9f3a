// Local game-services client: sign-in always succeeds for the local player; achievements and
// best scores live in a store record that is saved after every change.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/answer_queue.h"
#include "engine/services/service_file.h"
#include "engine/services/services.h"
#include "engine/store/store.h"

namespace nv {
namespace {

// Carries out each request on the in-memory State at once, while the answer to its callback waits
// in a queue until update() hands it over. init must come first: it loads the file into State, and
// requests made before it are refused with an error or just logged. Changes to achievements or
// scores go through save(), which writes the whole State back. The two show calls are the
// exception to the queue, since they reach the overlay or the log inside the call.
const char* const kProvider = "google";
const char* const kPlayerId = "local-player";
const char* const kPlayerAlias = "Pilot";

ServiceAnswer errorAnswer(std::string message) {
  ServiceAnswer a;
  a.isError = true;
  a.errorMessage = std::move(message);
  return a;
}

std::string formatScore(double value) {
  // Up to 14 significant digits without trailing zeros: 1500.0 gives "1500" and 12.5 gives "12.5",
  // while 1e14 and above turn to exponent form. The longest result is 21 characters, so it fits
  // the buffer with its terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", value);
  return text;
}

}  // namespace

struct GameServicesClient::State {
  std::string fileName;
  bool started = false;
  bool signedIn = false;
  StringList achievements;  // in unlock order
  // leaderboards[i] owns bestScores[i], so the two lists must grow, shrink and be cleared
  // together.
  StringList leaderboards;  // parallel to bestScores
  NumberList bestScores;
  OverlayHook overlay;
  services_detail::AnswerQueue queue;

  // An empty callback queues nothing. The answer is stored by value, so it stays as it was at the
  // time of the request even if State changes before update().
  void answer(ServiceCallback callback, ServiceAnswer a) {
    if (callback) queue.post([callback = std::move(callback), a = std::move(a)] { callback(a); });
  }

  std::optional<FileTrouble> trouble;

  // An achievement or a score whose entry is odd, or a list of another kind, is left out, with
  // the file kept as it was.
  void load() {
    auto [record, report] = services_detail::openServiceFile(fileName);
    bool otherKind = false;
    const StringList& unlocked = services_detail::texts(record, "achievements", otherKind);
    const StringList& boards = services_detail::texts(record, "leaderboards", otherKind);
    const NumberList& scores = services_detail::numbers(record, "bestScores", otherKind);
    const std::set<size_t> oddUnlocked = services_detail::holesIn(report, {"achievements"});
    // A hole in either list counts for both. With three boards and a hole at index 1 of
    // bestScores, entries 0 and 2 are loaded and the second board goes with its score.
    const std::set<size_t> oddBoards =
        services_detail::holesIn(report, {"leaderboards", "bestScores"});
    // The lists are emptied first because init may run more than once; without this a second load
    // would double each entry.
    achievements.clear();
    for (size_t i = 0; i < unlocked.size(); ++i)
      if (!oddUnlocked.count(i)) achievements.push_back(unlocked[i]);
    leaderboards.clear();
    bestScores.clear();
    // Only indexes present in both lists form an entry: three boards with two scores load two
    // entries, and the unequal lengths make `lost` true below.
    const size_t n = std::min(boards.size(), scores.size());
    for (size_t i = 0; i < n; ++i) {
      if (oddBoards.count(i)) continue;
      leaderboards.push_back(boards[i]);
      bestScores.push_back(scores[i]);
    }
    const bool lost = otherKind || !report.dropped.empty() || boards.size() != scores.size();
    // True comes back only when values were lost and a copy of the old file was kept, so this save
    // cannot destroy the sole copy of what was left out.
    if (services_detail::noteTrouble(fileName, report, lost, trouble)) save();
  }

  void save() const {
    Record record(fileName);
    record.strings("achievements") = achievements;
    record.strings("leaderboards") = leaderboards;
    record.numbers("bestScores") = bestScores;
    Store::saveRecord(record);
  }

  // Gives the index shared by both lists, or -1 for a board without a score. The search is linear
  // because the lists keep the order in which boards were first scored, which is also the display
  // order.
  int leaderboardIndex(const std::string& id) const {
    for (size_t i = 0; i < leaderboards.size(); ++i)
      if (leaderboards[i] == id) return static_cast<int>(i);
    return -1;
  }

  void show(std::vector<std::string> lines) const {
    if (overlay) {
      overlay(lines);
      return;
    }
    for (const std::string& line : lines) log("services", line);
  }
};

GameServicesClient::GameServicesClient(std::string fileName) : state_(std::make_unique<State>()) {
  state_->fileName = std::move(fileName);
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
GameServicesClient::~GameServicesClient() = default;

void GameServicesClient::init(const std::string& provider, ServiceCallback callback) {
  // A refused provider leaves everything as it was, so a client that is already started stays
  // started.
  if (provider != kProvider) {
    state_->answer(std::move(callback), errorAnswer("unknown provider '" + provider + "'"));
    return;
  }
  state_->started = true;
  state_->load();
  state_->answer(std::move(callback), ServiceAnswer{});
}

void GameServicesClient::login(ServiceCallback callback) {
  if (!state_->started) {
    state_->answer(std::move(callback), errorAnswer("game services not started"));
    return;
  }
  // Set at once, not when the answer arrives, so loadLocalPlayer called right after login in the
  // same frame succeeds.
  state_->signedIn = true;
  ServiceAnswer a;
  a.playerId = kPlayerId;
  a.playerAlias = kPlayerAlias;
  state_->answer(std::move(callback), a);
}

void GameServicesClient::loadLocalPlayer(ServiceCallback callback) {
  // This covers init as well, since signedIn is set only by a login that found the client started.
  if (!state_->signedIn) {
    state_->answer(std::move(callback), errorAnswer("not signed in"));
    return;
  }
  ServiceAnswer a;
  a.playerId = kPlayerId;
  a.playerAlias = kPlayerAlias;
  state_->answer(std::move(callback), a);
}

void GameServicesClient::unlockAchievement(const std::string& achievementId,
                                           ServiceCallback callback) {
  // Saving before init would write the still empty lists plus this one id over the file's
  // contents. Being started is enough here; no login is needed.
  if (!state_->started) {
    log("services",
        "achievement " + achievementId + " unlocked before game services started; ignored");
    state_->answer(std::move(callback), errorAnswer("game services not started"));
    return;
  }
  // The check keeps ids unique in the list and spares a file write on a repeat.
  if (!isUnlocked(achievementId)) {
    state_->achievements.push_back(achievementId);
    state_->save();
  }
  state_->answer(std::move(callback), ServiceAnswer{});
}

void GameServicesClient::setHighScore(const std::string& leaderboardId, double value,
                                      ServiceCallback callback) {
  if (!state_->started) {
    log("services", "score for " + leaderboardId + " sent before game services started; ignored");
    state_->answer(std::move(callback), errorAnswer("game services not started"));
    return;
  }
  // NaN or positive infinity stored as a best score could never be beaten, because `value > best`
  // would be false from then on.
  if (!std::isfinite(value)) {
    state_->answer(std::move(callback), errorAnswer("the score is not a finite number"));
    return;
  }
  int i = state_->leaderboardIndex(leaderboardId);
  // The first score is taken whatever its size: -5 on a new board is stored, then -8 changes
  // nothing and 3 replaces it. An equal score does not write the file.
  if (i < 0) {
    state_->leaderboards.push_back(leaderboardId);
    state_->bestScores.push_back(value);
    state_->save();
  } else if (value > state_->bestScores[i]) {
    state_->bestScores[i] = value;
    state_->save();
  }
  state_->answer(std::move(callback), ServiceAnswer{});
}

void GameServicesClient::showLeaderboards() {
  if (!state_->started)
    return log("services", "leaderboards asked for before game services started");
  std::vector<std::string> lines{"LEADERBOARDS"};
  for (size_t i = 0; i < state_->leaderboards.size(); ++i)
    lines.push_back(state_->leaderboards[i] + ": " + formatScore(state_->bestScores[i]));
  // One line means that only the title is there.
  if (lines.size() == 1) lines.push_back("NO SCORES YET");
  state_->show(std::move(lines));
}

void GameServicesClient::showAchievements() {
  if (!state_->started)
    return log("services", "achievements asked for before game services started");
  std::vector<std::string> lines{"ACHIEVEMENTS"};
  for (const std::string& id : state_->achievements) lines.push_back(id);
  if (lines.size() == 1) lines.push_back("NO ACHIEVEMENTS YET");
  state_->show(std::move(lines));
}

void GameServicesClient::setOverlay(OverlayHook hook) { state_->overlay = std::move(hook); }

// The time is not used. A request made from inside a callback is answered at the next update,
// because the queue is swapped out before delivery.
void GameServicesClient::update(double) { state_->queue.deliver(); }

std::optional<FileTrouble> GameServicesClient::takeFileTrouble() {
  // Emptying the slot matters: noteTrouble keeps the first trouble and drops later ones while the
  // slot is full.
  return std::exchange(state_->trouble, std::nullopt);
}

bool GameServicesClient::isUnlocked(const std::string& achievementId) const {
  for (const std::string& id : state_->achievements)
    if (id == achievementId) return true;
  return false;
}

std::optional<double> GameServicesClient::highScore(const std::string& leaderboardId) const {
  int i = state_->leaderboardIndex(leaderboardId);
  if (i < 0) return std::nullopt;
  return state_->bestScores[i];
}

}  // namespace nv

// Services: the store-purchase service and the game-services client, as local stand-ins
// with the interfaces a phone's real services have (no real store or game service exists on
// a desktop). Every answer is queued and handed over by update(), never from inside the call
// that caused it. State that a real service keeps on its servers (unfinished transactions,
// achievements, best scores) is kept in files of the key-value store.
// Depends on engine/store/store.h and engine/core/log.h.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nv {

// A service's file that could not be read as it was, for the player to hear of once.
struct FileTrouble {
  std::string fileName;   // in the store's data folder
  bool restored = false;  // read from its backup: the latest changes may be missing
  bool lost = false;      // something it held is not in what the service now holds
  std::string keptAs;     // full path of the file as it was (empty when none could be kept)
};

// ---- Store purchases ---------------------------------------------------------------------

// One store transaction. Until finishTransaction(), it is delivered again on every init
// (as a real store does after a crash), so credit a purchase once per `id`.
struct Transaction {
  std::string id;                 // unique and never reused
  std::string productIdentifier;  // what was bought (or tried)
  std::string state;              // "purchased", "cancelled" or "failed"
  std::string errorString;        // why, when "failed"
};

// Receives every transaction, on the frame after its outcome is known.
using TransactionListener = std::function<void(const Transaction&)>;
// Gives the outcome of one purchase: "purchased", "cancelled" or "failed". Call it once,
// at any later time.
using PurchaseAnswer = std::function<void(const std::string& state)>;
// Asks the player to confirm a purchase (an engine dialog in the game, a script in tests).
using PurchaseConfirm = std::function<void(const std::string& productId, PurchaseAnswer answer)>;

// Answer to loadProducts: which identifiers this store sells.
struct ProductList {
  std::vector<std::string> valid;
  std::vector<std::string> invalid;
};

class PurchaseService {
 public:
  // Unfinished transactions are kept in `fileName` in the store's data folder.
  explicit PurchaseService(std::string fileName = "storeTransactions.json");
  ~PurchaseService();

  // Starts the service; unfinished transactions from earlier runs are delivered again.
  void init(TransactionListener listener);
  // Lists the products on sale. The local store sells every identifier it is told about
  // here; the answer (optional) comes on a later frame.
  void loadProducts(const std::vector<std::string>& productIds,
                    std::function<void(const ProductList&)> answer = {});
  // Starts one purchase and returns at once; the outcome reaches the listener later. An
  // identifier the store does not sell fails without asking the player.
  void purchase(const std::string& productId);
  // Closes a delivered transaction for good, so it is not delivered again.
  void finishTransaction(const Transaction& transaction);
  // True when this unfinished transaction is in the service's file, so that a new run
  // delivers it again; false while its save has failed (it is then kept in memory only).
  bool isKept(const std::string& transactionId) const;
  // Ids of every transaction that may still reach the listener: unfinished in this run or in
  // the service's file (read now, so this may be asked before init). Any other id is never
  // delivered again.
  std::vector<std::string> openTransactionIds();
  // What went wrong reading the service's file since the last call, once.
  std::optional<FileTrouble> takeFileTrouble();
  // Replaces the confirm step. Until one is set, every purchase is answered "cancelled".
  void setPurchaseConfirm(PurchaseConfirm confirm);
  // Delivers queued answers; call once per frame with the platform clock (ms).
  void update(double nowMs);

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with answers that may outlive a call
};

// ---- Game services -----------------------------------------------------------------------

// Answer to a game-services request.
struct ServiceAnswer {
  bool isError = false;
  std::string errorMessage;
  std::string playerId;     // loadLocalPlayer and login
  std::string playerAlias;  // loadLocalPlayer and login
};
using ServiceCallback = std::function<void(const ServiceAnswer&)>;
// Shows a services screen (leaderboards or achievements) as lines of text, title first.
using OverlayHook = std::function<void(const std::vector<std::string>& lines)>;

class GameServicesClient {
 public:
  // Achievements and best scores are kept in `fileName` in the store's data folder.
  explicit GameServicesClient(std::string fileName = "gameServices.json");
  ~GameServicesClient();

  // Starts the client for a provider ("google"); reads the local file.
  void init(const std::string& provider, ServiceCallback callback = {});
  // Signs the local player in.
  void login(ServiceCallback callback = {});
  // Answers with the local player (an error before login).
  void loadLocalPlayer(ServiceCallback callback = {});
  // Unlocks an achievement; a repeat changes nothing and answers like the first.
  void unlockAchievement(const std::string& achievementId, ServiceCallback callback = {});
  // Submits a score; the leaderboard keeps the best (highest), fractions and all.
  void setHighScore(const std::string& leaderboardId, double value, ServiceCallback callback = {});
  // Shows the leaderboards / achievements through the overlay hook (default: logs them).
  void showLeaderboards();
  void showAchievements();
  void setOverlay(OverlayHook hook);
  // Delivers queued answers; call once per frame with the platform clock (ms).
  void update(double nowMs);

  // What went wrong reading the service's file since the last call, once.
  std::optional<FileTrouble> takeFileTrouble();

  // What the local service holds (for tests and tools).
  bool isUnlocked(const std::string& achievementId) const;
  std::optional<double> highScore(const std::string& leaderboardId) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace nv

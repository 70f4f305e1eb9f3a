// Local store-purchase service: a confirm step decides each purchase, every outcome becomes a
// transaction that is saved as unfinished before it is delivered, and stays saved until the
// game finishes it, so a crash between the two delivers it again on the next run.
#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/answer_queue.h"
#include "engine/services/service_file.h"
#include "engine/services/services.h"
#include "engine/store/store.h"

namespace nv {

// Turns each purchase into a Transaction that passes through conclude(), the file, the queue and
// then the listener on update(). It stays in `unfinished` until finishTransaction removes it. init
// loads the file and sends what it finds down the same delivery path. `unfinished` is what this
// run believes and `keptIds` is what the last good save or load put on disk, so the two differ
// after a failed save. Save before queueing, or a listener could see a transaction that the file
// does not hold.
struct PurchaseService::State {
  std::string fileName;
  TransactionListener listener;
  bool started = false;
  std::set<std::string> onSale;
  PurchaseConfirm confirm;
  std::vector<Transaction> unfinished;
  std::set<std::string> queuedIds;
  std::set<std::string> keptIds;  // unfinished ids as the file last saved holds them
  double nextSerial = 1;
  std::string runStamp;
  services_detail::AnswerQueue queue;

  std::optional<FileTrouble> trouble;

  // What the file holds. A transaction whose four entries are not all there and usable (an
  // odd element, lists of unequal length or of another kind) is left out, with the file kept as
  // it was.
  std::vector<Transaction> readFile(double& serial) {
    auto [record, report] = services_detail::openServiceFile(fileName);
    // A missing or too small serial becomes 1, so numbering never starts below it.
    serial = std::max(1.0, record.getNumber("nextSerial", 1));
    bool otherKind = false;
    const StringList& ids = services_detail::texts(record, "ids", otherKind);
    const StringList& products = services_detail::texts(record, "products", otherKind);
    const StringList& states = services_detail::texts(record, "states", otherKind);
    const StringList& errors = services_detail::texts(record, "errors", otherKind);
    const std::set<size_t> holes =
        services_detail::holesIn(report, {"ids", "products", "states", "errors"});
    const size_t n = std::min({ids.size(), products.size(), states.size(), errors.size()});
    std::vector<Transaction> out;
    // The four lists are parallel, so a hole in one drops the whole transaction: with three
    // entries and a hole at index 1 of `products`, entries 0 and 2 remain.
    for (size_t i = 0; i < n; ++i)
      if (!holes.count(i)) out.push_back({ids[i], products[i], states[i], errors[i]});
    // Entries beyond the shortest list count as lost: three ids with two states give n = 2, and 3
    // > 2 sets this.
    const bool lost = otherKind || !report.dropped.empty() ||
                      std::max({ids.size(), products.size(), states.size(), errors.size()}) > n;
    // Rewrites the file without the unusable entries, but only once noteTrouble has kept a copy of
    // the old text. This means that a read can also write.
    if (services_detail::noteTrouble(fileName, report, lost, trouble)) save(out, serial);
    return out;
  }

  void loadUnfinished() {
    unfinished = readFile(nextSerial);
    keptIds.clear();
    for (const Transaction& t : unfinished) keptIds.insert(t.id);
  }

  bool save(const std::vector<Transaction>& transactions, double serial) const {
    Record record(fileName);
    record.setNumber("nextSerial", serial);
    for (const Transaction& t : transactions) {
      record.strings("ids").push_back(t.id);
      record.strings("products").push_back(t.productIdentifier);
      record.strings("states").push_back(t.state);
      record.strings("errors").push_back(t.errorString);
    }
    // The lists are built from an empty Record, so the saved file holds exactly these transactions
    // and not a merge with older ones.
    return Store::saveRecord(record);
  }

  bool saveUnfinished() {
    // On failure keptIds keeps describing the older file. If "a" was saved and saving "b" fails,
    // isKept("b") is false until a later save succeeds, which then writes both.
    if (!save(unfinished, nextSerial)) return false;
    keptIds.clear();
    for (const Transaction& t : unfinished) keptIds.insert(t.id);
    return true;
  }

  bool isUnfinished(const std::string& id) const {
    for (const Transaction& t : unfinished)
      if (t.id == id) return true;
    return false;
  }

  void queueDelivery(const Transaction& transaction) {
    // An id waits in the queue at most once, so calling init twice before an update does not
    // deliver a transaction twice.
    if (!queuedIds.insert(transaction.id).second) return;
    // The transaction is captured by value, so the listener may finish it, which erases the entry
    // in `unfinished`, and still use its argument.
    queue.post([this, transaction] {
      // Erased before the listener runs, so the listener can cause the same id to be queued again
      // for a later update.
      queuedIds.erase(transaction.id);
      // Checked at delivery, not when queued: a transaction finished in between is skipped.
      if (listener && isUnfinished(transaction.id)) listener(transaction);
    });
  }

  void conclude(const std::string& productId, const std::string& outcome, std::string error) {
    Transaction t;
    // The serial is raised before the save below, so the file holds the next free number: with
    // nextSerial 7 the id ends in "-7" and 8 is saved.
    t.id = "T" + runStamp + "-" + std::to_string(static_cast<long long>(nextSerial++));
    t.productIdentifier = productId;
    t.state = outcome;
    t.errorString = std::move(error);
    unfinished.push_back(t);
    if (!saveUnfinished())
      log("services", "transaction " + t.id + " could not be saved; a crash now would lose it");
    // Queued even when the save failed, so the player still gets the outcome in this run.
    queueDelivery(t);
  }
};

PurchaseService::PurchaseService(std::string fileName) : state_(std::make_shared<State>()) {
  state_->fileName = std::move(fileName);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Part of each new id, so ids of different runs stay apart even when the serial begins at 1
  // again because the file was missing.
  state_->runStamp = std::to_string(ms.count());
}

PurchaseService::~PurchaseService() = default;

void PurchaseService::init(TransactionListener listener) {
  state_->listener = std::move(listener);
  state_->started = true;
  state_->loadUnfinished();
  // Must follow the load, which replaces `unfinished`.
  for (const Transaction& t : state_->unfinished) state_->queueDelivery(t);
}

void PurchaseService::loadProducts(const std::vector<std::string>& productIds,
                                   std::function<void(const ProductList&)> answer) {
  ProductList list;
  for (const std::string& id : productIds) {
    (id.empty() ? list.invalid : list.valid).push_back(id);
    // Products go on sale at once, so a purchase may follow without waiting for the answer.
    // Earlier products stay on sale, and an empty id is listed as invalid.
    if (!id.empty()) state_->onSale.insert(id);
  }
  if (answer) state_->queue.post([answer = std::move(answer), list] { answer(list); });
}

void PurchaseService::purchase(const std::string& productId) {
  if (!state_->started) {
    log("services", "purchase of " + productId + " before the store service started; ignored");
    return;
  }
  if (!state_->onSale.count(productId)) {
    state_->conclude(productId, "failed", "this store does not sell " + productId);
    return;
  }
  // The dialog may hold the answer for longer than the service lives; a weak pointer turns such a
  // late answer into a no-op instead of keeping State alive.
  std::weak_ptr<State> weak = state_;
  // Shared because std::function can be copied: whichever copy is called first sets the flag for
  // them all, so one purchase makes one transaction.
  auto answered = std::make_shared<bool>(false);
  PurchaseAnswer answer = [weak, answered, productId](const std::string& outcome) {
    auto state = weak.lock();
    if (!state || *answered) return;
    *answered = true;
    state->conclude(productId, outcome,
                    outcome == "failed" ? "the payment did not go through" : std::string());
  };
  if (state_->confirm) {
    // The confirm step may answer inside this call; the listener still hears of it only on an
    // update, since conclude queues the delivery.
    state_->confirm(productId, std::move(answer));
  } else {
    log("services", "no purchase dialog installed; " + productId + " answered cancelled");
    answer("cancelled");
  }
}

void PurchaseService::finishTransaction(const Transaction& transaction) {
  auto& list = state_->unfinished;
  // Matched by id alone, so the other fields of the caller's copy do not matter.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Transaction& t) { return t.id == transaction.id; });
  if (it == list.end()) {
    log("services", "transaction " + transaction.id + " was already finished");
    return;
  }
  list.erase(it);
  state_->saveUnfinished();
}

bool PurchaseService::isKept(const std::string& transactionId) const {
  return state_->keptIds.count(transactionId) > 0;
}

std::vector<std::string> PurchaseService::openTransactionIds() {
  // A throwaway serial: the file is read only for its ids, and nextSerial must not go back to the
  // saved value.
  double serial = 0;
  std::vector<std::string> ids;
  auto add = [&](const Transaction& t) {
    if (std::find(ids.begin(), ids.end(), t.id) == ids.end()) ids.push_back(t.id);
  };
  for (const Transaction& t : state_->unfinished) add(t);
  // The file can hold ids that memory does not: all of them before init, or a finished one whose
  // removal could not be saved. `add` drops those already listed.
  for (const Transaction& t : state_->readFile(serial)) add(t);
  return ids;
}

std::optional<FileTrouble> PurchaseService::takeFileTrouble() {
  return std::exchange(state_->trouble, std::nullopt);
}

void PurchaseService::setPurchaseConfirm(PurchaseConfirm confirm) {
  state_->confirm = std::move(confirm);
}

void PurchaseService::update(double) { state_->queue.deliver(); }

}  // namespace nv

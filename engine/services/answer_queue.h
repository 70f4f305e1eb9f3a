// Private to services: answers waiting for the next update(). An answer posted while the
// queue is being delivered waits for the update after, so nothing answers in the same call.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace nv::services_detail {

class AnswerQueue {
 public:
  void post(std::function<void()> answer) { waiting_.push_back(std::move(answer)); }
  void deliver() {
    std::vector<std::function<void()>> due;
    due.swap(waiting_);
    for (auto& answer : due) answer();
  }
  bool empty() const { return waiting_.empty(); }

 private:
  std::vector<std::function<void()>> waiting_;
};

}  // namespace nv::services_detail

// Record: an ordered key-value set with typed reads and in-place list access.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace nv {

// Lookups walk the entries from the front and compare keys, so their cost grows with the size of
// the record. The typed reads go through find and return the fallback for a missing key or another
// kind. set and listOf look up the key first and append only when that finds nothing, so keys stay
// unique and a rewritten key keeps its place in the file.
Record::Record(std::string name) : name_(std::move(name)) {}

const Value* Record::find(const std::string& key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

Value* Record::findMutable(const std::string& key) {
  // Casting away const is sound here because this method is itself non-const, so the entry pointed
  // at belongs to a modifiable record.
  return const_cast<Value*>(std::as_const(*this).find(key));
}

bool Record::has(const std::string& key) const { return find(key) != nullptr; }

std::vector<std::string> Record::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out.push_back(entry.first);
  return out;
}

void Record::erase(const std::string& key) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
}

double Record::getNumber(const std::string& key, double fallback) const {
  const Value* v = find(key);
  // Kinds are matched exactly, never converted: a key holding true gives the fallback here, not 1.
  return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : fallback;
}

bool Record::getBool(const std::string& key, bool fallback) const {
  const Value* v = find(key);
  return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : fallback;
}

std::string Record::getString(const std::string& key, const std::string& fallback) const {
  const Value* v = find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
}

void Record::set(const std::string& key, Value value) {
  if (Value* v = findMutable(key)) {
    *v = std::move(value);
    return;
  }
  entries_.emplace_back(key, std::move(value));
}

namespace {
// An empty list of any kind carries no data, so it may change kind freely (a list saved
// empty reads back as a NumberList).
bool isEmptyList(const Value& v) {
  return std::visit(
      [](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, NumberList> || std::is_same_v<T, BoolList> ||
                      std::is_same_v<T, StringList>)
          return x.empty();
        else
          return false;
      },
      v);
}
}  // namespace

template <class List>
List& Record::listOf(const std::string& key, const char* kindName) {
  Value* v = findMutable(key);
  if (!v) {
    entries_.emplace_back(key, List{});
    return std::get<List>(entries_.back().second);
  }
  if (!std::holds_alternative<List>(*v)) {
    // Log only when data is lost. bools() on a key holding the numbers {1, 2} logs and drops them,
    // while on an empty NumberList it changes the kind silently.
    if (!isEmptyList(*v))
      log("store", name_ + ": '" + key + "' did not hold a list of " + kindName +
                       "; it now holds an empty one");
    *v = List{};
  }
  return std::get<List>(*v);
}

NumberList& Record::numbers(const std::string& key) { return listOf<NumberList>(key, "numbers"); }
BoolList& Record::bools(const std::string& key) { return listOf<BoolList>(key, "booleans"); }
StringList& Record::strings(const std::string& key) { return listOf<StringList>(key, "texts"); }

}  // namespace nv

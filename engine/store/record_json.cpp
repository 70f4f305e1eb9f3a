// Record <-> JSON text. Reading goes through a SAX handler that keeps exactly the shapes a
// record can hold (one object of scalars and flat one-kind lists) and steps over any other
// value by counting its depth, so deep nesting never builds a tree. One odd value costs its own
// key only, and one odd element of a list costs that element only: it keeps its place, so the
// others keep their indices.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/store/store.h"

namespace nv {
namespace {

using json = nlohmann::json;

// One element of a list being read; monostate for an element the list cannot hold.
using Element = std::variant<std::monostate, double, bool, std::string>;

const char* kindName(size_t kind) {
  static const char* const names[] = {"", "a number", "a boolean", "a text"};
  return names[kind];
}

const char* listName(size_t kind) {
  static const char* const names[] = {"", "numbers", "booleans", "texts"};
  return names[kind];
}

class RecordReader : public nlohmann::json_sax<json> {
 public:
  RecordReader(Record& out, std::vector<std::string>& dropped, std::vector<ListHole>& holes)
      : out_(out), dropped_(dropped), holes_(holes) {}

  std::string why;

  bool null() override { return odd("null is not a value a record can hold"); }
  bool boolean(bool v) override { return scalar(v); }
  bool number_integer(number_integer_t v) override { return scalar(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override {
    if (!std::isfinite(v)) return odd("a number is out of range");
    return scalar(v);
  }
  bool string(string_t& v) override { return scalar(std::move(v)); }
  bool binary(binary_t&) override { return odd("binary data is not a value a record can hold"); }

  bool start_object(std::size_t) override {
    if (skipDepth_ > 0) return enterSkipped();
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    odd("an object is not a value a record can hold");
    return enterSkipped();
  }
  bool key(string_t& k) override {
    if (skipDepth_ == 0) key_ = std::move(k);
    return true;
  }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override {
    if (skipDepth_ > 0) return enterSkipped();
    if (depth_ == 0) return fail("the top level is a list, not an object");
    if (depth_ == 2) {
      odd("a list inside a list");
      return enterSkipped();
    }
    depth_ = 2;
    forget(key_);
    return true;
  }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    if (why.empty()) why = "not JSON (" + std::string(e.what()) + ")";
    return false;
  }

 private:
  bool fail(std::string reason) {
    why = std::move(reason);
    return false;
  }

  // A value the record cannot hold: its key is left out (once), the rest reads on.
  bool odd(const std::string& reason) {
    if (skipDepth_ > 0) return true;
    if (depth_ == 0) return fail("the top level is not an object");
    if (depth_ == 2) {
      elements_.emplace_back(std::monostate{});
      oddReasons_.push_back(reason);
      return true;
    }
    dropped_.push_back(key_ + ": " + reason);
    forget(key_);
    return true;
  }

  // A later value of a key replaces an earlier one, with whatever was left out of it.
  void forget(const std::string& key) {
    out_.erase(key);
    std::erase_if(holes_, [&](const ListHole& h) { return h.key == key; });
  }

  // Inside a value that is being left out, containers only count their depth.
  bool enterSkipped() {
    ++skipDepth_;
    return true;
  }

  // The list's kind is the one most of its elements have (the first one's on a tie); every
  // other element is a hole holding that kind's empty value. A list with no element it can
  // hold is an odd value as a whole.
  void finishList() {
    size_t count[4] = {};
    size_t first = 0;
    for (const Element& e : elements_) {
      ++count[e.index()];
      if (!first && e.index()) first = e.index();
    }
    if (!elements_.empty() && !first) {
      dropped_.push_back(key_ + ": no element of the list is a value a record can hold (" +
                         oddReasons_.front() + ")");
      elements_.clear();
      oddReasons_.clear();
      return;
    }
    size_t kind = first ? first : 1;
    for (size_t k = 1; k < 4; ++k)
      if (count[k] > count[kind]) kind = k;
    Value list = kind == 1 ? Value(NumberList{}) : kind == 2 ? Value(BoolList{}) : StringList{};
    size_t odd = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
      const Element& e = elements_[i];
      if (e.index() != kind) {
        const std::string reason =
            e.index() ? std::string(kindName(e.index())) + " in a list of " + listName(kind)
                      : oddReasons_[odd++];
        dropped_.push_back(key_ + "[" + std::to_string(i) + "]: " + reason);
        holes_.push_back({key_, i});
      }
      std::visit(
          [&](auto& l) {
            using L = std::decay_t<decltype(l)>;
            if constexpr (std::is_same_v<L, NumberList> || std::is_same_v<L, BoolList> ||
                          std::is_same_v<L, StringList>) {
              using T = typename L::value_type;
              const T* v = std::get_if<T>(&e);
              l.push_back(v ? *v : T{});
            }
          },
          list);
    }
    out_.set(key_, std::move(list));
    elements_.clear();
    oddReasons_.clear();
  }

  bool leave() {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return true;
    }
    if (depth_ == 2) {
      depth_ = 1;
      finishList();
      return true;
    }
    depth_ = 0;
    return true;
  }

  template <class T>
  bool scalar(T v) {
    if (skipDepth_ > 0) return true;
    if (depth_ == 0) return fail("the top level is not an object");
    if (depth_ == 1) {
      forget(key_);
      out_.set(key_, std::move(v));
      return true;
    }
    elements_.emplace_back(std::move(v));
    return true;
  }

  Record& out_;
  std::vector<std::string>& dropped_;
  std::vector<ListHole>& holes_;
  int depth_ = 0;      // 0 outside, 1 in the record object, 2 in a list
  int skipDepth_ = 0;  // containers open inside a value being left out
  std::string key_;
  std::vector<Element> elements_;        // of the list being read
  std::vector<std::string> oddReasons_;  // one per monostate element, in order
};

// JSON text of one value; throws json::type_error on a text that is not UTF-8.
json toJsonValue(const Value& v) {
  return std::visit([](const auto& x) { return json(x); }, v);
}

bool allFinite(const Value& v) {
  if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d);
  if (auto* list = std::get_if<NumberList>(&v))
    for (double d : *list)
      if (!std::isfinite(d)) return false;
  return true;
}

}  // namespace

std::optional<Record> Record::fromJson(std::string name, const std::string& text, std::string* why,
                                       std::vector<std::string>* droppedOut,
                                       std::vector<ListHole>* holesOut) {
  Record record(std::move(name));
  std::vector<std::string> dropped;
  std::vector<ListHole> holes;
  RecordReader reader(record, dropped, holes);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &reader, json::input_format_t::json, true);
  } catch (const json::exception& e) {
    reader.why = std::string("not JSON (") + e.what() + ")";
  }
  if (ok) {
    if (droppedOut) *droppedOut = std::move(dropped);
    if (holesOut) *holesOut = std::move(holes);
    return record;
  }
  if (why) *why = reader.why.empty() ? "not a record" : reader.why;
  return std::nullopt;
}

std::optional<std::string> Record::toJson(std::string* why) const {
  std::string out = "{";
  try {
    bool first = true;
    for (const auto& [key, value] : entries_) {
      // Checked before dumping because the library writes NaN and infinity as null, which
      // RecordReader would refuse on the next load.
      if (!allFinite(value)) {
        if (why) *why = "'" + key + "' holds a number that is not finite";
        return std::nullopt;
      }
      out += first ? "\n  " : ",\n  ";
      first = false;
      // dump throws on a key or text that is not UTF-8; the catch below turns that into a reason,
      // and the partial output is discarded.
      out += json(key).dump() + ": " + toJsonValue(value).dump();
    }
  } catch (const json::exception& e) {
    if (why) *why = std::string("cannot be written as JSON (") + e.what() + ")";
    return std::nullopt;
  }
  out += entries_.empty() ? "}\n" : "\n}\n";
  return out;
}

}  // namespace nv

// Record <-> JSON text. Reading goes through a SAX handler that keeps exactly the shapes a
// record can hold (one object of scalars and flat one-kind lists) and steps over any other
// value by counting its depth, so deep nesting never builds a tree and one odd value costs
// its own key only.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/store/store.h"

namespace nv {
namespace {

using json = nlohmann::json;

class RecordReader : public nlohmann::json_sax<json> {
 public:
  RecordReader(Record& out, std::vector<std::string>& dropped) : out_(out), dropped_(dropped) {}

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
      odd("it holds nested lists");
      return enterSkipped();
    }
    depth_ = 2;
    list_ = NumberList{};
    listKindChosen_ = false;
    listBad_ = false;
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
      if (!listBad_) dropped_.push_back(key_ + ": " + reason);
      listBad_ = true;
      return true;
    }
    dropped_.push_back(key_ + ": " + reason);
    out_.erase(key_);
    return true;
  }

  // Inside a value that is being left out, containers only count their depth.
  bool enterSkipped() {
    ++skipDepth_;
    if (depth_ == 2) listBad_ = true;
    return true;
  }

  bool leave() {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return true;
    }
    if (depth_ == 2) {
      depth_ = 1;
      if (listBad_)
        out_.erase(key_);
      else
        out_.set(key_, std::move(list_));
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
      out_.set(key_, std::move(v));
      return true;
    }
    return appendToList(std::move(v));
  }

  template <class T>
  bool appendToList(T v) {
    using List =
        std::conditional_t<std::is_same_v<T, double>, NumberList,
                           std::conditional_t<std::is_same_v<T, bool>, BoolList, StringList>>;
    if (listBad_) return true;
    if (!listKindChosen_) {
      list_ = List{};
      listKindChosen_ = true;
    }
    auto* list = std::get_if<List>(&list_);
    if (!list) return odd("it mixes kinds in one list");
    list->push_back(std::move(v));
    return true;
  }

  Record& out_;
  std::vector<std::string>& dropped_;
  int depth_ = 0;      // 0 outside, 1 in the record object, 2 in a list
  int skipDepth_ = 0;  // containers open inside a value being left out
  std::string key_;
  Value list_;
  bool listKindChosen_ = false;
  bool listBad_ = false;  // the list being read is left out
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
                                       std::vector<std::string>* droppedOut) {
  Record record(std::move(name));
  std::vector<std::string> dropped;
  RecordReader reader(record, dropped);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &reader, json::input_format_t::json, true);
  } catch (const json::exception& e) {
    reader.why = std::string("not JSON (") + e.what() + ")";
  }
  if (ok) {
    if (droppedOut) *droppedOut = std::move(dropped);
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
      if (!allFinite(value)) {
        if (why) *why = "'" + key + "' holds a number that is not finite";
        return std::nullopt;
      }
      out += first ? "\n  " : ",\n  ";
      first = false;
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

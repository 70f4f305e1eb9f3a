// Record <-> JSON text. Reading goes through a SAX handler that accepts exactly the shapes a
// record can hold (one object of scalars and flat one-kind lists), so a hostile file is
// refused early and deep nesting never builds a tree.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/store/store.h"

namespace nv {
namespace {

using json = nlohmann::json;

// Converts between a Record and JSON text. While reading, the parser calls RecordReader for each
// token: depth_ tells where the token sits, key_ which entry it belongs to, and list_ gathers
// elements until the closing bracket stores them in the record. A handler that returns false stops
// the parse, and its reason in why is passed on by fromJson. Writing walks the entries in order
// and gives up at the first value JSON cannot hold.
class RecordReader : public nlohmann::json_sax<json> {
 public:
  explicit RecordReader(Record& out) : out_(out) {}

  std::string why;

  bool null() override { return fail("null is not a value a record can hold"); }
  bool boolean(bool v) override { return scalar(v); }
  // Integers become doubles, so those beyond 2^53 may round: 9007199254740993 reads as
  // 9007199254740992.
  bool number_integer(number_integer_t v) override { return scalar(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override {
    if (!std::isfinite(v)) return fail("a number is out of range");
    return scalar(v);
  }
  bool string(string_t& v) override { return scalar(std::move(v)); }
  bool binary(binary_t&) override { return fail("binary data is not a value a record can hold"); }

  bool start_object(std::size_t) override {
    if (depth_ != 0) return fail("nested objects are not values a record can hold");
    depth_ = 1;
    return true;
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    depth_ = 0;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return fail("the top level is a list, not an object");
    if (depth_ == 2) return fail("'" + key_ + "' holds nested lists");
    depth_ = 2;
    // The kind is provisional until the first element arrives; for [] none does, and end_array
    // stores this empty NumberList.
    list_ = NumberList{};
    listKindChosen_ = false;
    return true;
  }
  bool end_array() override {
    depth_ = 1;
    out_.set(key_, std::move(list_));
    return true;
  }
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

  template <class T>
  bool scalar(T v) {
    if (depth_ == 0) return fail("the top level is not an object");
    if (depth_ == 1) {
      // A repeated key overwrites the earlier value, so {"a":1,"a":2} gives one entry, a = 2.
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
    // The first element fixes the kind. [1, 2.5] is accepted because both arrive as doubles;
    // [true, 1] picks BoolList, and then the lookup for a NumberList below finds none and refuses.
    if (!listKindChosen_) {
      list_ = List{};
      listKindChosen_ = true;
    }
    auto* list = std::get_if<List>(&list_);
    if (!list) return fail("'" + key_ + "' mixes kinds in one list");
    list->push_back(std::move(v));
    return true;
  }

  Record& out_;
  int depth_ = 0;  // 0 outside, 1 in the record object, 2 in a list
  std::string key_;
  Value list_;
  bool listKindChosen_ = false;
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

std::optional<Record> Record::fromJson(std::string name, const std::string& text,
                                       std::string* why) {
  Record record(std::move(name));
  RecordReader reader(record);
  bool ok = false;
  try {
    // The final true makes the parser demand the end of the text after the object, so "{} x" is
    // refused. On failure the partly filled record is dropped, not returned.
    ok = json::sax_parse(text, &reader, json::input_format_t::json, true);
  } catch (const json::exception& e) {
    reader.why = std::string("not JSON (") + e.what() + ")";
  }
  if (ok) return record;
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

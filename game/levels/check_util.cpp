// Problem list and typed field reads for the level checks.
#include "game/levels/check_util.h"

#include <cctype>

namespace game::levels::check {

// An empty `where` stands for the top level and gives the bare message; otherwise add("boss.HP",
// "missing") stores "boss.HP: missing".
void Problems::add(const std::string& where, const std::string& what) {
  lines_.push_back(where.empty() ? what : where + ": " + what);
}

// An underscore counts as plain too: sub("boss", "max_hp") gives boss.max_hp, while the key "max
// hp" or an empty key is put in quotes.
std::string sub(const std::string& where, const std::string& key) {
  bool plain = !key.empty();
  // The cast matters for bytes above 127, as isalnum is undefined for negative values.
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') plain = false;
  std::string k = plain ? key : "\"" + key + "\"";
  return where.empty() ? k : where + "." + k;
}

// Texts keep their quotes, so a message can tell "5" from 5.
std::string show(const Json& v) { return v.dump(); }

std::string textOr(const Json& obj, const std::string& key) {
  if (!obj.is_object()) return "";
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : "";
}

// The test for an object must come first, because key() throws on the iterator of an array.
std::string keyList(const Json& obj) {
  std::string s;
  if (!obj.is_object()) return s;
  for (auto it = obj.begin(); it != obj.end(); ++it) s += (s.empty() ? "" : ", ") + it.key();
  return s;
}

// The result points into `obj`, so it holds only while `obj` lives unchanged. A field whose value
// is null counts as present.
const Json* field(const Json& obj, const std::string& key, const std::string& where, Problems& p) {
  if (!obj.is_object()) {
    p.add(where, "is not an object");
    return nullptr;
  }
  auto it = obj.find(key);
  if (it == obj.end()) {
    p.add(sub(where, key), "missing");
    return nullptr;
  }
  return &*it;
}

namespace {
// Adds at most one problem per read. With "5" stored under HP, a read of a whole number at "boss"
// reports: boss.HP: is "5", not a whole number.
template <class Test>
const Json* typed(const Json& obj, const std::string& key, const std::string& where, Problems& p,
                  const char* kind, Test test) {
  const Json* v = field(obj, key, where, p);
  // field() has already reported the reason.
  if (!v) return nullptr;
  if (!test(*v)) {
    p.add(sub(where, key), std::string("is ") + show(*v) + ", not " + kind);
    return nullptr;
  }
  return v;
}
}  // namespace

// Like the other reads, leaves `out` untouched on failure, so a value set beforehand survives.
bool readString(const Json& obj, const std::string& key, const std::string& where, Problems& p,
                std::string& out) {
  const Json* v = typed(obj, key, where, p, "a text", [](const Json& j) { return j.is_string(); });
  if (v) out = v->get<std::string>();
  return v != nullptr;
}

bool readInt(const Json& obj, const std::string& key, const std::string& where, Problems& p,
             long long& out) {
  // 5.0 is refused here, since the parser stores it as a floating-point number.
  const Json* v = typed(obj, key, where, p, "a whole number",
                        [](const Json& j) { return j.is_number_integer(); });
  if (v) out = v->get<long long>();
  return v != nullptr;
}

// Whole numbers pass as well: 5 is read as 5.0.
bool readNumber(const Json& obj, const std::string& key, const std::string& where, Problems& p,
                double& out) {
  const Json* v =
      typed(obj, key, where, p, "a number", [](const Json& j) { return j.is_number(); });
  if (v) out = v->get<double>();
  return v != nullptr;
}

bool readBool(const Json& obj, const std::string& key, const std::string& where, Problems& p,
              bool& out) {
  const Json* v =
      typed(obj, key, where, p, "true or false", [](const Json& j) { return j.is_boolean(); });
  if (v) out = v->get<bool>();
  return v != nullptr;
}

void expectKeys(const Json& obj, const std::vector<std::string>& keys, const std::string& where,
                Problems& p) {
  // Stays silent for a non-object, which field() reports when a field is read.
  if (!obj.is_object()) return;
  std::vector<std::string> have;
  for (auto it = obj.begin(); it != obj.end(); ++it) have.push_back(it.key());
  // Compares order as well as names, which works because ordered_json keeps the keys as written:
  // (y, x) fails against (x, y).
  if (have == keys) return;
  std::string want;
  for (const auto& k : keys) want += (want.empty() ? "" : ", ") + k;
  p.add(where, "fields are (" + keyList(obj) + "), expected (" + want + ")");
}

}  // namespace game::levels::check

// Helpers shared by the level checks: a problem list and typed field reads that
// report a missing or mistyped field instead of throwing.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::levels::check {

using Json = nlohmann::ordered_json;

// Collects "where: what" lines.
class Problems {
 public:
  // Records one problem found at `where`.
  void add(const std::string& where, const std::string& what);
  // Everything recorded so far.
  const std::vector<std::string>& list() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The field `key` of `obj`, or nullptr (reported) when `obj` is no object or lacks it.
const Json* field(const Json& obj, const std::string& key, const std::string& where, Problems& p);

// Typed reads: true and `out` set when the field exists with that type, else reported.
bool readString(const Json& obj, const std::string& key, const std::string& where, Problems& p,
                std::string& out);
bool readInt(const Json& obj, const std::string& key, const std::string& where, Problems& p,
             long long& out);
bool readNumber(const Json& obj, const std::string& key, const std::string& where, Problems& p,
                double& out);
bool readBool(const Json& obj, const std::string& key, const std::string& where, Problems& p,
              bool& out);

// Reports when the object's keys are not exactly `keys` in this order.
void expectKeys(const Json& obj, const std::vector<std::string>& keys, const std::string& where,
                Problems& p);

// The keys of an object in order ("" joined by ", "), for messages.
std::string keyList(const Json& obj);

// The text field `key` of `obj`, or "" when it is missing or no text; never throws.
std::string textOr(const Json& obj, const std::string& key);

// A JSON value as compact text, for messages.
std::string show(const Json& v);

// "where.key" with the key quoted when it holds anything but letters and digits.
std::string sub(const std::string& where, const std::string& key);

}  // namespace game::levels::check

// Level file check: reads the file and its facts, runs the form and facts checks.
#include "game/levels/level_check.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/levels/level_facts_check.h"
#include "game/levels/level_form_check.h"

namespace nv {

namespace {

using levelcheck::Json;

// Parses the JSON file at `path`; on failure returns false with `error` set.
bool readJson(const std::filesystem::path& path, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // When parsing throws, the assignment does not happen and `out` keeps its earlier value.
    out = Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    error = std::string("is not valid JSON: ") + e.what();
    return false;
  }
  return true;
}

levelcheck::FormOptions optionsFor(const Json& level, const Json* facts) {
  levelcheck::FormOptions o;
  // Facts, when given, decide alone, and the level's name counts only without them. Comparing as
  // Json makes a "template" of the wrong type count as false instead of throwing.
  o.isTemplate = facts ? (facts->is_object() && facts->value("template", Json(false)) == true)
                       : levelcheck::textOr(level, "name") == "szablon";
  if (facts && facts->is_object() && facts->contains("hpOverrides") &&
      (*facts)["hpOverrides"].is_object())
    for (auto it = (*facts)["hpOverrides"].begin(); it != (*facts)["hpOverrides"].end(); ++it)
      if (it->is_string()) o.hpOverrides[it.key()] = it->get<std::string>();
  return o;
}

}  // namespace

std::vector<std::string> checkLevel(const Json& level, const Json* facts) {
  levelcheck::Problems p;
  // Form and facts have separate try blocks, so an exception in the first does not keep the second
  // from running. The list lives outside both, so problems found before an exception are kept.
  try {
    levelcheck::checkForm(level, optionsFor(level, facts), p);
  } catch (const std::exception& e) {
    p.add("", std::string("level form could not be read: ") + e.what());
  }
  if (facts) {
    try {
      levelcheck::checkFacts(level, *facts, p);
    } catch (const std::exception& e) {
      p.add("facts", std::string("could not be read: ") + e.what());
    }
  }
  return p.list();
}

std::vector<std::string> checkLevelFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  Json level;
  std::string error;
  if (!readJson(path, level, error)) return {path + ": " + error};
  // The facts file has the same file name one folder down: levels/level1.json is paired with
  // levels/facts/level1.json.
  fs::path factsPath = fs::path(path).parent_path() / "facts" / fs::path(path).filename();
  Json facts;
  const Json* factsPtr = nullptr;
  std::string factsError;
  // Unreadable facts become a problem line of their own, and the null pointer then limits
  // checkLevel to the form.
  if (readJson(factsPath, facts, factsError))
    factsPtr = &facts;
  else
    out.push_back(path + ": facts file " + factsPath.string() + " " + factsError);
  for (const std::string& line : checkLevel(level, factsPtr)) out.push_back(path + ": " + line);
  return out;
}

}  // namespace nv

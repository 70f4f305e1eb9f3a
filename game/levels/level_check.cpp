// Level file check: the game's own load and check of the level, then the stricter form every
// committed level keeps and the mission's facts.
#include "game/levels/level_check.h"

#include <filesystem>

#include "engine/core/file_read.h"
#include "engine/level/level.h"
#include "game/levels/game_properties.h"
#include "game/levels/level_facts_check.h"
#include "game/levels/level_form_check.h"

namespace game::levels {

namespace {

using check::Json;

// A facts file is a few kilobytes.
constexpr size_t kMaxFactsBytes = 4u << 20;

// The facts file at `path`; on failure false with `error` set.
bool readFacts(const std::filesystem::path& path, Json& out, std::string& error) {
  std::string text, why;
  if (!nv::readWholeFile(path.string(), kMaxFactsBytes, text, &why)) {
    error = "cannot be read (" + why + ")";
    return false;
  }
  try {
    out = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = std::string("is not valid JSON: ") + e.what();
    return false;
  }
  return true;
}

bool isTemplate(const Json& level, const Json* facts) {
  return facts ? (facts->is_object() && facts->value("template", Json(false)) == true)
               : check::textOr(level, "name") == "szablon";
}

// The game's steps for a mission's level after reading it (game::createLevel): the runtime's
// parse, then the game properties check. The template is read as the runtime reads it, without
// the mission's objects.
bool gameAccepts(const std::string& text, const std::string& file, bool templateLevel,
                 std::string* refusal) {
  nv::level::Description d;
  return nv::level::parse(text, file, d, refusal, {.mission = !templateLevel}) &&
         game::checkGameProperties(d, refusal);
}

check::FormOptions optionsFor(const Json* facts, bool templateLevel) {
  check::FormOptions o;
  o.isTemplate = templateLevel;
  if (facts && facts->is_object() && facts->contains("hpOverrides") &&
      (*facts)["hpOverrides"].is_object())
    for (auto it = (*facts)["hpOverrides"].begin(); it != (*facts)["hpOverrides"].end(); ++it)
      if (it->is_string()) o.hpOverrides[it.key()] = it->get<std::string>();
  return o;
}

// What a level the game accepts must also keep to be one of the committed levels.
std::vector<std::string> compareWithFacts(const Json& level, const Json* facts,
                                          bool templateLevel) {
  check::Problems p;
  try {
    check::checkForm(level, optionsFor(facts, templateLevel), p);
  } catch (const std::exception& e) {
    p.add("", std::string("level form could not be read: ") + e.what());
  }
  if (facts) {
    try {
      check::checkFacts(level, *facts, p);
    } catch (const std::exception& e) {
      p.add("facts", std::string("could not be read: ") + e.what());
    }
  }
  return p.list();
}

}  // namespace

std::vector<std::string> checkLevel(const Json& level, const Json* facts) {
  const bool templateLevel = isTemplate(level, facts);
  std::string refusal;
  if (!gameAccepts(level.dump(), "level", templateLevel, &refusal)) return {refusal};
  return compareWithFacts(level, facts, templateLevel);
}

std::vector<std::string> checkLevelFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  const fs::path factsPath = fs::path(path).parent_path() / "facts" / fs::path(path).filename();
  Json facts;
  const Json* factsPtr = nullptr;
  std::string factsError;
  if (readFacts(factsPath, facts, factsError))
    factsPtr = &facts;
  else
    out.push_back(path + ": facts file " + factsPath.string() + " " + factsError);
  // The file is read and refused as the game reads and refuses it.
  const bool templateLevel = factsPtr ? facts.is_object() && facts.value("template", false)
                                      : fs::path(path).stem() == "szablon";
  nv::level::Description d;
  std::string text, refusal;
  if (!nv::level::loadDescriptionFile(path, path, d, &refusal, {.mission = !templateLevel},
                                      &text) ||
      !game::checkGameProperties(d, &refusal))
    return {refusal};                    // the game's one line, as a mission would log it
  const Json level = Json::parse(text);  // the game has read it as JSON already
  for (const std::string& line : compareWithFacts(level, factsPtr, templateLevel))
    out.push_back(path + ": " + line);
  return out;
}

}  // namespace game::levels

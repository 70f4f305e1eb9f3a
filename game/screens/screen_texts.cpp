// Stand-in title texts until the bitmap-text title module is merged: each key gets an empty
// group at the position the title module gives it, holding what the text would read, so the
// scenes place, change and clear their titles exactly as they will with the real module.
#include "game/screens/screen_texts.h"

#include <cstdio>
#include <map>

#include "game/core/globals.h"

namespace game::screens::texts {
namespace {

struct Held {
  nv::Ref<nv::Object> text;
  std::string shows;
};

std::map<std::string, Held>& held() {
  static std::map<std::string, Held> h;
  return h;
}

std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

struct KeyLook {
  double x, y;
  std::string text;
};

KeyLook lookOf(const std::string& key) {
  const Globals& s = g();
  if (key == "title") return {s.screenRight - 100, -100, s.edit.gameTitle + "   "};
  if (key == "mission") return {200, -200, "MISSION SELECT"};
  if (key == "missionSelected") return {0, 0, number(s.max_mission)};
  if (key == "upgrade") return {50, -200, "UPGRADES"};
  if (key == "available") return {50, -125, "READY!"};
  if (key == "plcredits") return {200, -50, "CREDITS: " + number(s.playerData.credits)};
  if (key == "about") return {150, -200, "ABOUT"};
  if (key == "abouttext") return {150, 0, s.edit.aboutText};
  if (key == "read") return {150, -200, "PLEASE READ"};
  if (key == "readtext") return {150, 0, s.edit.rateText};
  if (key == "rate") return {100, -200, "RATE!"};
  return {0, 0, key};
}

}  // namespace

void create() {}

nv::Ref<nv::Object> launch(const std::string& key) {
  KeyLook look = lookOf(key);
  auto text = nv::display::newGroup();
  text->x = look.x;
  text->y = look.y;
  if (key == "title") text->rotation = 90;
  held()[key] = {nv::Ref<nv::Object>(text), look.text};
  return text;
}

nv::Ref<nv::Object> field(const std::string& key) {
  auto it = held().find(key);
  return it == held().end() ? nv::Ref<nv::Object>() : it->second.text;
}

void setText(const std::string& key, const std::string& text) {
  auto it = held().find(key);
  if (it != held().end() && it->second.text) it->second.shows = text;
}

std::string textOf(const std::string& key) {
  auto it = held().find(key);
  return it != held().end() && it->second.text ? it->second.shows : std::string();
}

void cleanUp() {
  for (auto& [key, h] : held()) nv::remove(h.text);
  held().clear();
}

}  // namespace game::screens::texts

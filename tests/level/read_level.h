// A level built by the game's createLevel, with the game properties each object was handed as
// they were read, so tests see the values the play scene is given.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "game/levels/create_level.h"

struct ReadLevel {
  std::unique_ptr<nv::level::Level> level;
  std::unordered_map<uint64_t, game::GameProperties> read;  // by object handle

  // What the object of that name in that layer was given; nullptr when it got nothing.
  const game::GameProperties* of(const std::string& layer, const std::string& name) const {
    nv::Ref<nv::Object> obj = level ? level->find(layer, name) : nv::Ref<nv::Object>();
    auto it = obj ? read.find(obj->handleKey()) : read.end();
    return it == read.end() ? nullptr : &it->second;
  }
};

inline ReadLevel createReadLevel(const std::string& name, std::string* error = nullptr) {
  ReadLevel out;
  out.level = game::createLevel(
      name, error,
      [&out](nv::Object& obj, const game::GameProperties& p) { out.read[obj.handleKey()] = p; });
  return out;
}

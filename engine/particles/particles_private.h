// Particle internals shared by the facility (particles.cpp) and the emitter (emitter.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particles.h"

namespace nv::particles {

// A defined type: its definition plus the textures resolved from its images.
struct Type {
  std::string name;
  TypeDef def;
  std::vector<std::string> loadedPaths;  // the images the textures were resolved from
  std::vector<int> textures;
  // Re-resolves textures when the definition's images were changed.
  void resolveTextures();
};

struct Particle {
  double x, y;          // parent coordinates
  double dirX, dirY;    // unit direction of motion
  double speed;         // units/s before the emitter scale
  double emitterScale;  // the emitter's scale at birth
  double rotation;
  double alpha, scale, age;
  double r, g, b;  // unclamped tint
  int image;       // index into the type's textures
};

struct Attachment {
  Type* type;
  double rate, duration, delay;
  double count = 0;                 // emission count not yet spent
  std::vector<Particle> particles;  // oldest first
};

namespace detail {
// The facility clock: platform ms minus the time spent frozen.
double clockNow();
bool frozen();
const Screen& screenRect();
Type* findType(const std::string& name);
void enroll(Emitter* e);
void withdraw(Emitter* e);
}  // namespace detail

}  // namespace nv::particles

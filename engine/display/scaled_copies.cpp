// Copies of unturned art scaled beforehand to the size they are drawn at, for the software
// renderer. Its scaled, blended copy stretches the picture linearly into a scratch surface of the
// drawn size and blends that in, every picture; the front end's panels, title and buttons are
// drawn at the same size picture after picture, so the stretch is kept and only the blend is
// left. The stretch is SDL's own, from the texture's own format, so the pixels are the same.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/display/display_private.h"

namespace nv::display::detail {
namespace {
struct Key {
  SDL_Texture* tex;
  int sx, sy, sw, sh, w, h;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.tex);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
  }
};
struct Scaled {
  SDL_Texture* texture = nullptr;  // nullptr: could not be made, not tried again
  uint64_t lastUsed = 0;
  size_t bytes = 0;
  bool pending = false;  // seen once, not made yet
};
struct Cache {
  std::unordered_map<Key, Scaled, KeyHash> copies;
  uint64_t picture = 0;
  size_t bytes = 0;
};
// Never destroyed: the display may shut down from an exit handler.
Cache& cache() {
  static auto* c = new Cache;
  return *c;
}
// Sizes drawn only while art grows or shrinks are let go once unused this many pictures, and the
// whole kept within this many bytes.
constexpr uint64_t kUnusedPictures = 60;
constexpr size_t kMaxBytes = size_t(24) << 20;

void drop(Cache& c, std::unordered_map<Key, Scaled, KeyHash>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  c.bytes -= it->second.bytes;
  c.copies.erase(it);
}

SDL_Texture* make(SDL_Renderer* renderer, const SDL_Surface* kept, const SDL_Rect& src, int w,
                  int h, Uint32 format) {
  // The kept pixels (ARGB8888) back in the texture's own format: the stretch and the blend then
  // see what the renderer's own copy sees.
  SDL_Surface* from = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(kept), format, 0);
  if (!from) return nullptr;
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format);
  SDL_Texture* made = nullptr;
  SDL_Rect part = src;
  if (to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0) {
    made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (made && SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch) != 0) {
      SDL_DestroyTexture(made);
      made = nullptr;
    }
  }
  if (to) SDL_FreeSurface(to);
  SDL_FreeSurface(from);
  return made;
}
}  // namespace

SDL_Texture* scaledCopy(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, int w,
                        int h) {
  if (!renderer || !tex || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  if (size_t(w) * size_t(h) * 4 > kMaxBytes / 6) return nullptr;
  Uint32 format = 0;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 || SDL_BYTESPERPIXEL(format) != 4 ||
      format == SDL_PIXELFORMAT_ARGB2101010 || src.x < 0 || src.y < 0 || src.x + src.w > tw ||
      src.y + src.h > th)
    return nullptr;
  const SDL_Surface* kept = spritePixels(tex);
  if (!kept) kept = quarterTurnedPixels(tex);
  if (!kept || kept->w != tw || kept->h != th) return nullptr;
  Cache& c = cache();
  const Key key{tex, src.x, src.y, src.w, src.h, w, h};
  auto it = c.copies.find(key);
  if (it == c.copies.end()) {
    // Made only for a size drawn in two pictures running: art that grows, shrinks or scrolls
    // its part every picture would make a copy each time and never use it again.
    c.copies.emplace(key, Scaled{nullptr, c.picture, 0, true});
    return nullptr;
  }
  Scaled& s = it->second;
  if (s.pending) {
    if (s.lastUsed + 1 < c.picture) {  // not drawn in the picture before: start again
      s.lastUsed = c.picture;
      return nullptr;
    }
    if (s.lastUsed == c.picture) return nullptr;  // drawn twice in one picture
    s.pending = false;
    s.texture = make(renderer, kept, src, w, h, format);
    s.bytes = s.texture ? size_t(w) * size_t(h) * 4 : 0;
    c.bytes += s.bytes;
  }
  s.lastUsed = c.picture;
  return s.texture;
}

void ageScaledCopies() {
  Cache& c = cache();
  ++c.picture;
  for (auto it = c.copies.begin(); it != c.copies.end();) {
    auto next = std::next(it);
    if (c.picture - it->second.lastUsed > kUnusedPictures || c.bytes > kMaxBytes) drop(c, it);
    it = next;
  }
}

void dropScaledCopies() {
  Cache& c = cache();
  for (auto& [key, s] : c.copies)
    if (s.texture) SDL_DestroyTexture(s.texture);
  c.copies.clear();
  c.bytes = 0;
}

}  // namespace nv::display::detail

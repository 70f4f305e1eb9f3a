// Texture cache and the display's global state (stage, defaults, remove hooks).
#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/display/display_private.h"

namespace nv::display {
namespace {
struct Tex {
  std::string path;
  // The loaded pixels: kept for small textures (turned copies and the screen blend's darkening
  // are made from them), freed once a renderer has made a larger one.
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* sprite = nullptr;  // a larger picture's pixels for the software renderer (ARGB8888)
  int w = 0, h = 0;
};
struct State {
  SDL_Renderer* renderer = nullptr;
  std::string dataDir = ".";
  Group* stage = nullptr;
  Group* overlay = nullptr;
  Color background{0, 0, 0, 1};
  double defAnchorX = 0.5, defAnchorY = 0.5;
  bool wireframe = false;
  double contentW = 1280, contentH = 800;
  std::vector<Tex> textures;
  // Keyed by the path as it was asked for; -1 marks an image that failed to load.
  std::unordered_map<std::string, int> byPath;
  std::vector<std::function<void(Object*)>> removeHooks;
};
State& st() {
  static State s;
  return s;
}
}  // namespace

// Copies the defaults in force at the time of the call, so changing them later leaves this object
// as it is.
void detail::applyDefaults(Object& o) {
  o.anchorX = st().defAnchorX;
  o.anchorY = st().defAnchorY;
}

// Hooks run in the order they were added. A hook must not add another, since growing the list
// would invalidate this loop.
void detail::runRemoveHooks(Object* obj) {
  for (auto& h : st().removeHooks) h(obj);
}

void addRemoveHook(std::function<void(Object*)> hook) {
  st().removeHooks.push_back(std::move(hook));
}

void init(SDL_Renderer* renderer, const std::string& dataDir) {
  State& s = st();
  s.renderer = renderer;
  s.dataDir = dataDir;
  // The groups are made once and survive further calls, so objects already on the stage stay there
  // when a renderer arrives later.
  if (!s.stage) {
    s.stage = new Group();
    s.overlay = new Group();
  }
}

void shutdown() {
  State& s = st();
  detail::dropTurnedCopies();
  detail::dropScreenDarkenings();
  detail::dropRasterSources();
  detail::dropSoftAddLayerPixels();
  detail::dropQuarterTurns();
  detail::dropScaledCopies();
  for (auto& t : s.textures) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    if (t.sprite) SDL_FreeSurface(t.sprite);
    t.texture = nullptr;
    t.surface = nullptr;
    t.sprite = nullptr;
  }
  s.textures.clear();
  s.byPath.clear();
  s.renderer = nullptr;
}

const std::string& dataDir() { return st().dataDir; }

Group* stage() {
  // Lets objects be created before the display has a renderer; the data directory is passed back
  // unchanged.
  if (!st().stage) init(nullptr, st().dataDir);
  return st().stage;
}
Group* overlay() {
  if (!st().overlay) init(nullptr, st().dataDir);
  return st().overlay;
}

void setBackground(double r, double g, double b) { st().background = {r, g, b, 1}; }
Color background() { return st().background; }
void setDefaultAnchor(double ax, double ay) {
  st().defAnchorX = ax;
  st().defAnchorY = ay;
}
void setWireframe(bool on) { st().wireframe = on; }
bool wireframe() { return st().wireframe; }
void setContentSize(double w, double h) {
  st().contentW = w;
  st().contentH = h;
}
double contentWidth() { return st().contentW; }
double contentHeight() { return st().contentH; }

SDL_Surface* loadImageFile(const std::string& fullPath, std::string* why) {
  std::string bytes;
  if (!readWholeFile(fullPath, kMaxImageBytes, bytes, why)) return nullptr;
  SDL_Surface* surf =
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!surf && why) *why = IMG_GetError();
  return surf;
}

int loadTexture(const std::string& path) {
  State& s = st();
  auto it = s.byPath.find(path);
  if (it != s.byPath.end()) return it->second;
  std::string full = path.size() && path[0] == '/' ? path : s.dataDir + "/" + path;
  std::string why;
  SDL_Surface* surf = loadImageFile(full, &why);
  int idx = -1;
  if (!surf) {
    nv::log("display", "cannot load image \"" + path + "\": " + why);
  } else {
    Tex t;
    t.path = path;
    t.surface = surf;
    t.w = surf->w;
    t.h = surf->h;
    s.textures.push_back(t);
    idx = static_cast<int>(s.textures.size()) - 1;
  }
  s.byPath[path] = idx;
  return idx;
}

// On false, w and h keep what the caller put in them, and callers in this program rely on that for
// their fallback sizes.
bool textureSize(int texture, int& w, int& h) {
  State& s = st();
  if (texture < 0 || texture >= static_cast<int>(s.textures.size())) return false;
  w = s.textures[texture].w;
  h = s.textures[texture].h;
  return true;
}

SDL_Texture* sdlTexture(int texture) {
  State& s = st();
  if (texture < 0 || texture >= static_cast<int>(s.textures.size()) || !s.renderer) return nullptr;
  Tex& t = s.textures[texture];
  if (!t.texture && t.surface) {
    t.texture = SDL_CreateTextureFromSurface(s.renderer, t.surface);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // Backgrounds and large art: the renderer holds their pixels now, a second copy only costs
    // memory.
    if (t.texture && (t.w > detail::kMaxTurnedSize || t.h > detail::kMaxTurnedSize)) {
      // Except for the software renderer, which draws some pictures from these (as ARGB8888)
      // itself: opaque ones turned (rather than through its own whole-picture turned copy),
      // additive sprites (soft_add_layer.h), quarter turns (quarter_turns.cpp).
      SDL_RendererInfo info;
      SDL_Surface* keep = nullptr;
      const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(t.surface->format->format);
      if (SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        keep = SDL_ConvertSurfaceFormat(t.surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(t.surface);
      // Kept apart from the loaded pixels: what else is made from those (the screen blend's
      // darkening) stays as it was for such a texture.
      (opaque ? t.surface : t.sprite) = keep;
      if (!opaque) t.surface = nullptr;
    }
  }
  return t.texture;
}

const SDL_Surface* detail::spritePixels(SDL_Texture* tex) {
  if (!tex) return nullptr;
  for (const Tex& t : st().textures)
    if (t.texture == tex) return t.surface ? t.surface : t.sprite;
  return nullptr;
}

const SDL_Surface* detail::textureSurface(SDL_Texture* tex) {
  if (!tex) return nullptr;
  // A plain search through the loaded textures. The result is null for a large texture whose
  // pixels were freed; a texture not found here is looked up among the screen darkenings.
  for (const Tex& t : st().textures)
    if (t.texture == tex) return t.surface;
  return screenDarkeningSurface(tex);
}

SDL_Renderer* currentRenderer() { return st().renderer; }

}  // namespace nv::display

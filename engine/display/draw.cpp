// Drawing: walks the tree in order and batches quads into SDL_RenderGeometry calls.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"

namespace nv {

namespace display {
SDL_Renderer* currentRenderer();
}

namespace {
SDL_BlendMode sdlBlend(BlendMode m, SDL_Renderer* r) {
  switch (m) {
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::Screen: {
      // 1 - (1 - s)(1 - d); the software renderer lacks custom modes, where additive stands in.
      static SDL_BlendMode screen = SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
      SDL_RendererInfo info;
      if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        return SDL_BLENDMODE_ADD;
      return screen;
    }
    default:
      return SDL_BLENDMODE_BLEND;
  }
}
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
}  // namespace

void DrawList::quad(SDL_Texture* tex, BlendMode blend, const Affine& w, double x0, double y0,
                    double x1, double y1, const Color& c, double u0, double v0, double u1,
                    double v1) {
  // SDL 2.26's software renderer crashes on large turned triangles (its triangle blitter
  // overflows), so a turned quad is cut into cells of at most kMaxCell output pixels a side.
  constexpr double kMaxCell = 256;
  int cols = 1, rows = 1;
  if (std::fabs(w.b) > 1e-9 || std::fabs(w.c) > 1e-9) {
    double across = std::hypot(w.a, w.b) * std::fabs(x1 - x0) * scale;
    double down = std::hypot(w.c, w.d) * std::fabs(y1 - y0) * scale;
    cols = static_cast<int>(std::clamp(std::ceil(across / kMaxCell), 1.0, 64.0));
    rows = static_cast<int>(std::clamp(std::ceil(down / kMaxCell), 1.0, 64.0));
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int r = 0; r < rows; ++r) {
    for (int col = 0; col < cols; ++col) {
      double fx0 = double(col) / cols, fx1 = double(col + 1) / cols;
      double fy0 = double(r) / rows, fy1 = double(r + 1) / rows;
      double cx0 = x0 + (x1 - x0) * fx0, cx1 = x0 + (x1 - x0) * fx1;
      double cy0 = y0 + (y1 - y0) * fy0, cy1 = y0 + (y1 - y0) * fy1;
      double cu0 = u0 + (u1 - u0) * fx0, cu1 = u0 + (u1 - u0) * fx1;
      double cv0 = v0 + (v1 - v0) * fy0, cv1 = v0 + (v1 - v0) * fy1;
      double px[4], py[4];
      w.apply(cx0, cy0, px[0], py[0]);
      w.apply(cx1, cy0, px[1], py[1]);
      w.apply(cx1, cy1, px[2], py[2]);
      w.apply(cx0, cy1, px[3], py[3]);
      const double us[4] = {cu0, cu1, cu1, cu0}, vs[4] = {cv0, cv0, cv1, cv1};
      DrawVertex v[6];
      for (int i = 0; i < 6; ++i) {
        int k = order[i];
        v[i] = {static_cast<float>(px[k]), static_cast<float>(py[k]), static_cast<float>(c.r),
                static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a),
                static_cast<float>(us[k]), static_cast<float>(vs[k])};
      }
      triangles(tex, blend, v, 6);
    }
  }
}

void DrawList::triangles(SDL_Texture* tex, BlendMode blend, const DrawVertex* v, int count) {
  if (tex != tex_ || blend != blend_) {
    flush();
    tex_ = tex;
    blend_ = blend;
  }
  for (int i = 0; i < count; ++i) {
    xy_.push_back(static_cast<float>(v[i].x * scale + offsetX));
    xy_.push_back(static_cast<float>(v[i].y * scale + offsetY));
    uv_.push_back(v[i].u);
    uv_.push_back(v[i].v);
    rgba_.push_back(toByte(v[i].r));
    rgba_.push_back(toByte(v[i].g));
    rgba_.push_back(toByte(v[i].b));
    rgba_.push_back(toByte(v[i].a));
  }
}

void DrawList::flush() {
  if (xy_.empty() || !renderer) {
    xy_.clear();
    uv_.clear();
    rgba_.clear();
    return;
  }
  int n = static_cast<int>(xy_.size() / 2);
  if (tex_) {
    SDL_SetTextureBlendMode(tex_, sdlBlend(blend_, renderer));
  } else {
    SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend_, renderer));
  }
  SDL_RenderGeometryRaw(renderer, tex_, xy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(rgba_.data()), 4, uv_.data(),
                        2 * sizeof(float), n, nullptr, 0, 0);
  ++drawCalls;
  xy_.clear();
  uv_.clear();
  rgba_.clear();
}

void DrawList::line(double x0, double y0, double x1, double y1, double width, const Color& c) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len <= 0) return;
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  const double px[4] = {x0 + nx, x1 + nx, x1 - nx, x0 - nx}, py[4] = {y0 + ny, y1 + ny, y1 - ny, y0 - ny};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  DrawVertex v[6];
  for (int i = 0; i < 6; ++i) {
    int k = order[i];
    v[i] = {float(px[k]), float(py[k]), float(c.r), float(c.g), float(c.b), float(c.a), 0, 0};
  }
  triangles(nullptr, BlendMode::Normal, v, 6);
}

void Image::drawSelf(DrawList& list, const Affine& world, double alpha) {
  double x0, y0, x1, y1;
  localBounds(x0, y0, x1, y1);
  SDL_Texture* tex = display::sdlTexture(texture);
  Color c = fill;
  c.a *= alpha;
  if (!tex) {  // missing image: a visible magenta placeholder
    c = {1, 0, 1, 0.6 * alpha};
  }
  list.quad(tex, blendMode, world, x0, y0, x1, y1, c);
}

void Rect::drawSelf(DrawList& list, const Affine& world, double alpha) {
  double x0, y0, x1, y1;
  localBounds(x0, y0, x1, y1);
  Color c = fill;
  c.a *= alpha;
  list.quad(nullptr, blendMode, world, x0, y0, x1, y1, c);
}

namespace display {

Mapping mappingFor(int outW, int outH) {
  Mapping m;
  m.scale = std::min(outW / 1280.0, outH / 800.0);
  m.offsetX = (outW - 1280.0 * m.scale) / 2.0;
  m.offsetY = (outH - 800.0 * m.scale) / 2.0;
  return m;
}

namespace {
void drawTree(Object* o, const Affine& parentWorld, double parentAlpha, DrawList& list,
              DrawStats& stats) {
  if (!o->isVisible || o->alpha <= 0) return;
  Affine world = Affine::compose(parentWorld, o->localTransform());
  double a = parentAlpha * std::clamp(o->alpha, 0.0, 1.0);
  if (o->kind == Kind::Group) {
    // Copy: a custom drawable must not change the tree, but be safe anyway.
    auto* g = static_cast<Group*>(o);
    for (Object* c : g->children()) drawTree(c, world, a, list, stats);
    return;
  }
  ++stats.objects;
  o->drawSelf(list, world, a);
  if (wireframe() && o->width > 0 && o->height > 0) {
    double x0, y0, x1, y1, px[4], py[4];
    o->localBounds(x0, y0, x1, y1);
    world.apply(x0, y0, px[0], py[0]);
    world.apply(x1, y0, px[1], py[1]);
    world.apply(x1, y1, px[2], py[2]);
    world.apply(x0, y1, px[3], py[3]);
    for (int i = 0; i < 4; ++i) list.line(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], 1.5, {1, 1, 1, 0.8});
  }
}
}  // namespace

DrawStats draw(int outW, int outH) {
  DrawStats stats;
  SDL_Renderer* r = currentRenderer();
  if (!r) return stats;
  Color bg = background();
  SDL_SetRenderDrawColor(r, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
  SDL_RenderClear(r);
  Mapping m = mappingFor(outW, outH);
  DrawList list;
  list.renderer = r;
  list.scale = m.scale;
  list.offsetX = m.offsetX;
  list.offsetY = m.offsetY;
  drawTree(stage(), Affine{}, 1.0, list, stats);
  drawTree(overlay(), Affine{}, 1.0, list, stats);
  list.flush();
  stats.drawCalls = list.drawCalls;
  return stats;
}

namespace {
void hitTree(Object* o, double cx, double cy, std::vector<Object*>& out) {
  bool shown = o->isVisible && o->alpha > 0;
  if (!shown && !o->isHitTestable) return;
  if (o->kind == Kind::Group) {
    auto* g = static_cast<Group*>(o);
    size_t before = out.size();
    const auto& kids = g->children();
    for (size_t i = kids.size(); i-- > 0;) hitTree(kids[i], cx, cy, out);
    if (out.size() > before && o != stage() && o != overlay()) out.push_back(o);
    return;
  }
  if (o->width <= 0 || o->height <= 0) return;
  if (o->containsContentPoint(cx, cy)) out.push_back(o);
}
}  // namespace

std::vector<Object*> hitTest(double cx, double cy, bool overlayOnly) {
  std::vector<Object*> out;
  hitTree(overlay(), cx, cy, out);
  if (!overlayOnly) hitTree(stage(), cx, cy, out);
  return out;
}

}  // namespace display
}  // namespace nv

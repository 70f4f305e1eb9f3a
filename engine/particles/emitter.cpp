// Emitter: emission windows, particle motion and fading, and batched drawing.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/draw_list.h"
#include "engine/display/soft_add_layer.h"
#include "engine/particles/particles_private.h"

namespace nv::particles {
namespace {

constexpr double kDegToRad = M_PI / 180.0;
// Whole emission units are counted with a little slack, so 50/s over 100 ms gives 5, not 4.
constexpr double kCountSlack = 1e-9;

// Time of [t0, t1] that falls before `edge` (ms).
double partBefore(double t0, double dt, double edge) { return std::clamp(edge - t0, 0.0, dt); }

}  // namespace

// The pool is never smaller than 1, even for a maxParticles of 0. enroll stores the raw pointer
// and files it under emitterName_, so that member has to be set by the time the body runs.
Emitter::Emitter(const EmitterDef& def)
    : direction(def.direction),
      looping(def.looping),
      showMarker(def.showMarker),
      layerResolution(def.layerResolution),
      emitterName_(def.name),
      maxParticles_(std::max<size_t>(1, def.maxParticles)) {
  name = def.name;
  x = def.x;
  y = def.y;
  detail::enroll(this);
}

// withdraw looks the emitter up by emitterName(), which still works here because members are
// destroyed only after this body ends.
Emitter::~Emitter() { detail::withdraw(this); }

// The type is kept as a raw pointer into the registry, so emitters must go before types, as
// cleanUp does. Attaching a type twice gives two independent windows, each with its own particles.
// Windows are measured from the last start, so one attached after its end has passed stays silent
// until the next round.
bool Emitter::attach(const std::string& type, double rate, double durationMs, double delayMs) {
  Type* t = detail::findType(type);
  if (!t) {
    log("particles", "emitter \"" + emitterName_ + "\": no particle type \"" + type + "\"");
    return false;
  }
  attachments_.push_back({t, rate, durationMs, delayMs});
  return true;
}

bool Emitter::start() {
  if (detail::frozen()) return false;
  for (auto& a : attachments_) a.count = 0;
  elapsed_ = 0;
  // Without this the first step would also count the time since the previous run's last step as
  // window time.
  lastMs_ = detail::clockNow();
  running_ = true;
  return true;
}

size_t Emitter::liveParticles() const {
  size_t n = 0;
  for (const auto& a : attachments_) n += a.particles.size();
  return n;
}

size_t Emitter::liveParticles(const std::string& type) const {
  size_t n = 0;
  for (const auto& a : attachments_)
    if (a.type->name == type) n += a.particles.size();
  return n;
}

// An empty type selects every attachment. Particles come in attachment order, oldest first within
// each, and the scale already includes the emitter scale at birth.
std::vector<ParticleView> Emitter::particles(const std::string& type) const {
  std::vector<ParticleView> out;
  for (const auto& a : attachments_) {
    if (!type.empty() && a.type->name != type) continue;
    for (const Particle& p : a.particles)
      out.push_back({p.x, p.y, p.alpha, p.scale * p.emitterScale, p.rotation, p.age,
                     Color{p.r, p.g, p.b, 1}});
  }
  return out;
}

// Drops the emitter's `count` oldest particles (each attachment keeps its own oldest first).
void Emitter::makeRoom(size_t count) {
  // drop[i] counts the particles to take from the front of attachment i. Each pass compares the
  // oldest remaining particle of each list: with ages {900, 400} and {700}, a count of 2 drops
  // 900, then 700. Each list is then cut once.
  std::vector<size_t> drop(attachments_.size(), 0);
  for (size_t k = 0; k < count; ++k) {
    int oldest = -1;
    for (size_t i = 0; i < attachments_.size(); ++i) {
      const auto& ps = attachments_[i].particles;
      if (drop[i] < ps.size() &&
          (oldest < 0 || ps[drop[i]].age > attachments_[oldest].particles[drop[oldest]].age))
        oldest = static_cast<int>(i);
    }
    if (oldest < 0) break;
    ++drop[oldest];
  }
  for (size_t i = 0; i < attachments_.size(); ++i) {
    auto& ps = attachments_[i].particles;
    ps.erase(ps.begin(), ps.begin() + static_cast<long>(drop[i]));
  }
}

void Emitter::emit(Attachment& a, size_t count) {
  const TypeDef& d = a.type->def;
  // editType can change the image list after the type was defined, so the textures are loaded
  // again when the paths differ.
  if (a.type->loadedPaths != d.images) a.type->resolveTextures();
  Random& rnd = rng();
  // A full pool gives the oldest particles' places to the new ones.
  count = std::min<size_t>(count, maxParticles_);
  // With count capped at the pool size, the excess can never be more than the live particles: pool
  // 100, 95 alive and 10 new drops 5.
  size_t live = liveParticles();
  if (live + count > maxParticles_) makeRoom(live + count - maxParticles_);
  for (size_t i = 0; i < count; ++i) {
    Particle p{};
    int images = static_cast<int>(a.type->textures.size());
    // wholeTo counts from 1, the texture index from 0. resolveTextures leaves at least one entry,
    // so index 0 exists even for a type without images.
    p.image = images > 1 ? rnd.wholeTo(images) - 1 : 0;
    p.emitterScale = emitterScale;
    p.x = x;
    p.y = y;
    if (d.emissionRadius > 0) {
      // Angle 0 points up and y grows downwards, hence sine for x and minus cosine for y: 90
      // degrees gives (1, 0), to the right.
      double ang = rnd.real() * 2 * M_PI, rad = d.emissionRadius * emitterScale;
      p.x += std::sin(ang) * rad;
      p.y -= std::cos(ang) * rad;
    }
    double dir = direction;
    if (d.directionSpread > 0) dir += (rnd.real() - 0.5) * d.directionSpread;
    p.dirX = std::sin(dir * kDegToRad);
    p.dirY = -std::cos(dir * kDegToRad);
    p.speed = d.speed + rnd.real() * d.speedVariation;
    if (d.turnToMotion) {
      p.rotation = dir;
    } else {
      p.rotation = direction;
      // The spread is cut to a whole number, so 45.9 acts as 45, and below 1 nothing is added.
      if (d.rotationSpread >= 1) p.rotation += rnd.wholeTo(static_cast<int>(d.rotationSpread));
    }
    p.alpha = std::min(1.0, d.alphaStart + rnd.real() * d.alphaVariation);
    p.scale = d.scaleStart + rnd.real() * d.scaleVariation;
    p.r = d.color.r;
    p.g = d.color.g;
    p.b = d.color.b;
    p.age = 0;
    a.particles.push_back(p);
  }
}

// Living particles advance before new ones are born, so a newborn keeps its birth place and age 0
// until the next step. Emission measures its own time from lastMs_, because start() may fall
// between two updates: updates at 1000 and 1016 with a start at 1010 move particles by 16 ms but
// open the windows for 6.
void Emitter::step(double dt, double nowMs) {
  // Phase 1: living particles move, fade, scale and age; the dead are dropped in order.
  Affine toContent = parent() ? parent()->worldTransform() : Affine{};
  const Screen& scr = detail::screenRect();
  double sec = dt / 1000.0;
  for (auto& a : attachments_) {
    const TypeDef& d = a.type->def;
    // Exact solution for a speed changing in proportion to itself, so the path does not depend on
    // the frame rate. Speed 100 with speedChange -1 covers about 63.2 units in one second and ends
    // at about 36.8. A speedChange of 0 needs its own branch, as the distance formula divides by
    // it.
    double decay = d.speedChange != 0 ? std::exp(d.speedChange * sec) : 1.0;
    auto alive = [&](Particle& p) {
      double dist = d.speedChange != 0 ? p.speed * (decay - 1) / d.speedChange : p.speed * sec;
      p.speed *= decay;
      p.x += p.dirX * dist * p.emitterScale;
      p.y += p.dirY * dist * p.emitterScale;
      if (!d.turnToMotion) p.rotation += d.spin * sec;
      // A step that crosses the delay is split there: age 90, dt 20 and a delay of 100 give 10 ms
      // of fadeIn and 10 ms of fadeOut. This needs the age at the start of the step, so age is
      // advanced only further down.
      double inFade = partBefore(p.age, dt, d.fadeOutDelay);
      if (inFade > 0) p.alpha = std::min(1.0, p.alpha + d.fadeIn * inFade / 1000.0);
      p.alpha += d.fadeOut * (dt - inFade) / 1000.0;
      if (d.hasShrink) {
        // With hasShrink, growth applies up to the delay and shrink after it. Shrink is added, so
        // only a negative value makes the particle smaller.
        double grow = partBefore(p.age, dt, d.shrinkDelay);
        p.scale += (d.growth * grow + d.shrink * (dt - grow)) / 1000.0;
      } else {
        p.scale += d.growth * sec;
      }
      p.r += d.colorChangeR * sec;
      p.g += d.colorChangeG * sec;
      p.b += d.colorChangeB * sec;
      p.age += dt;
      if (p.age >= d.lifeMs - 1e-9) return false;
      // Alpha counts only past the delay, so a particle born at alpha 0 lives long enough to fade
      // in.
      if (p.age >= d.fadeOutDelay && p.alpha <= 1e-9) return false;
      if (p.scale < 0.001) return false;
      if (d.killOutsideScreen) {
        double cx, cy;
        // Only the position is tested, in content units after the parent's transform. The image's
        // size plays no part.
        toContent.apply(p.x, p.y, cx, cy);
        if (cx < scr.left || cx > scr.right || cy < scr.top || cy > scr.bottom) return false;
      }
      return true;
    };
    if (dt > 0) {
      auto end = std::remove_if(a.particles.begin(), a.particles.end(),
                                [&](Particle& p) { return !alive(p); });
      // The survivors keep their order, oldest first, which makeRoom relies on.
      a.particles.erase(end, a.particles.end());
    }
  }
  // Phase 2: open windows gain rate x their share of the time since the last emission step.
  if (!running_) return;
  double e0 = elapsed_, e1 = elapsed_ + std::max(0.0, nowMs - lastMs_);
  lastMs_ = nowMs;
  elapsed_ = e1;
  double lastEnd = 0;
  for (auto& a : attachments_) {
    // Overlap of this step with the attachment's window, zero or negative when they do not meet. A
    // window from 100 to 300 ms and a step from 90 to 110 share 10 ms, which at 50 per second adds
    // half a particle.
    double open = std::min(e1, a.delay + a.duration) - std::max(e0, a.delay);
    if (open > 0) {
      a.count += a.rate * open / 1000.0;
      int whole = static_cast<int>(std::floor(a.count + kCountSlack));
      if (whole > 0) {
        // The fraction is carried to the next step. The slack can round up to a whole particle,
        // which would leave the count just below 0.
        a.count = std::max(0.0, a.count - whole);
        emit(a, static_cast<size_t>(whole));
      }
    }
    lastEnd = std::max(lastEnd, a.delay + a.duration);
  }
  // The run lasts until the latest window has closed. With nothing attached lastEnd is 0, so a run
  // that does not loop ends at its first step.
  if (e1 >= lastEnd) {
    if (looping) {
      for (auto& a : attachments_) a.count = 0;
      elapsed_ = 0;
    } else {
      running_ = false;
    }
  }
}

// A true result from drawLayer means the particles are dealt with, even if there were none. The
// emitter's own transform places only the marker.
void Emitter::drawSelf(DrawList& list, const Affine& world, double alpha) {
  if (!drawLayer(list, alpha)) drawParticles(list, alpha);
  if (showMarker) {
    Color c{1, 1, 0, alpha};
    list.quad(nullptr, BlendMode::Normal, world, -5, -5, 5, 5, c);
  }
}

// Returning false makes drawSelf draw the particles directly at full resolution.
bool Emitter::drawLayer(DrawList& list, double alpha) {
  if (!(layerResolution > 0 && layerResolution < 1) || !list.renderer || list.outWidth <= 0 ||
      list.outHeight <= 0 || !SDL_RenderTargetSupported(list.renderer))
    return false;
  bool any = false;
  for (const auto& a : attachments_) {
    if (a.type->def.blend != BlendMode::Add) return false;  // only a sum can be taken apart
    any = any || !a.particles.empty();
  }
  if (!any) return true;
  // An output of 1280 x 800 at 0.25 gives a layer of 320 x 200. The floor of 1 keeps a tiny output
  // from asking for an empty texture.
  const int w = std::max(1, int(std::lround(list.outWidth * layerResolution)));
  const int h = std::max(1, int(std::lround(list.outHeight * layerResolution)));
  if (list.softwareRenderer && drawLayerByHand(list, alpha, w, h)) return true;
  // Made afresh each frame: it never outlives the renderer, and making it costs little next to
  // the fill it saves.
  SDL_Texture* layer =
      SDL_CreateTexture(list.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!layer) return false;
  SDL_SetTextureScaleMode(layer, SDL_ScaleModeLinear);
  // What is already queued belongs to the current target and beneath the particles, so it must be
  // drawn before the target changes.
  list.flush();
  SDL_Texture* before = SDL_GetRenderTarget(list.renderer);
  if (SDL_SetRenderTarget(list.renderer, layer) != 0) {
    SDL_DestroyTexture(layer);
    return false;
  }
  SDL_SetRenderDrawColor(list.renderer, 0, 0, 0, 255);
  SDL_RenderClear(list.renderer);
  DrawList sub;
  sub.renderer = list.renderer;
  // The same view in fewer pixels: at scale 1, a 320 wide layer for a 1280 wide output gets scale
  // 0.25.
  sub.scale = list.scale * w / list.outWidth;
  sub.offsetX = list.offsetX * w / list.outWidth;
  sub.offsetY = list.offsetY * h / list.outHeight;
  sub.outWidth = w;
  sub.outHeight = h;
  sub.softwareRenderer = list.softwareRenderer;
  sub.maxEdge = list.maxEdge;
  drawParticles(sub, alpha);
  // The queued particles have to reach the layer before the old target is restored.
  sub.flush();
  SDL_SetRenderTarget(list.renderer, before);
  // The sum of additive particles over black, added once: the same as adding each of them.
  SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(list.renderer, layer, nullptr, nullptr);
  SDL_DestroyTexture(layer);
  list.drawCalls += sub.drawCalls + 1;
  return true;
}

bool Emitter::drawLayerByHand(DrawList& list, double alpha, int w, int h) {
  using display::SoftAddLayer;
  if (!SoftAddLayer::usable(list.renderer)) return false;
  // Every texture in use is checked before any summing, as one without pixels would leave its
  // particles out of the layer.
  for (const auto& a : attachments_) {
    if (a.particles.empty()) continue;
    for (int t : a.type->textures)
      if (!SoftAddLayer::hasPixels(display::sdlTexture(t))) return false;
  }
  // One buffer shared by all emitters, so each drawing has to begin it anew at its own size.
  static SoftAddLayer layer;
  layer.begin(w, h);
  // Content to layer pixels as the output's mapping, shrunk (the layer's own DrawList would
  // use the same).
  const double k = list.scale * w / list.outWidth;
  const Affine toLayer{
      k, 0, 0, k, list.offsetX * w / list.outWidth, list.offsetY * h / list.outHeight};
  const Affine base = Affine::compose(toLayer, parent() ? parent()->worldTransform() : Affine{});
  auto byte = [](double v) { return uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  for (const auto& a : attachments_) {
    const Type& t = *a.type;
    const TypeDef& d = t.def;
    for (const Particle& p : a.particles) {
      // A living particle keeps its image index when the type's image list is edited, so the index
      // may lie past the end of a shorter list.
      if (p.alpha <= 0 || p.image < 0 || size_t(p.image) >= t.textures.size()) continue;
      SDL_Texture* tex = display::sdlTexture(t.textures[size_t(p.image)]);
      int tw = 1, th = 1;
      if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) continue;
      const double s = p.scale * p.emitterScale;
      // A 64 pixel wide texture drawn 32 units wide is scaled by 0.5, and an anchor of 0.5 shifts
      // it by -16, so it spans -16 to 16 around the particle.
      const double pw = d.imageWidth * s, ph = d.imageHeight * s;
      const double rad = p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
      // Texture pixel -> the particle's box -> turned about and moved to its place.
      const Affine box{pw / tw, 0, 0, ph / th, -d.anchorX * pw, -d.anchorY * ph};
      const Affine placed = Affine::compose(Affine{cs, sn, -sn, cs, p.x, p.y}, box);
      layer.sprite(tex, Affine::compose(base, placed), byte(p.r), byte(p.g), byte(p.b),
                   byte(std::clamp(p.alpha, 0.0, 1.0) * alpha));
    }
  }
  // The sum is added to what the target holds, so earlier drawing must be there first. If addTo
  // fails, drawLayer goes on to its render target.
  list.flush();
  if (!layer.addTo(list.renderer, list.outWidth, list.outHeight)) return false;
  ++list.drawCalls;
  return true;
}

void Emitter::drawParticles(DrawList& list, double alpha) {
  // Particles are in the parent's coordinates: the emitter's own transform does not apply to
  // them (its alpha and visibility do).
  Affine parentWorld = parent() ? parent()->worldTransform() : Affine{};
  // Kept between calls to reuse its memory. It is shared by all emitters, so drawParticles must
  // not be entered again while it runs.
  static std::vector<DrawVertex> verts;
  for (const auto& a : attachments_) {
    if (a.particles.empty()) continue;
    const Type& t = *a.type;
    const TypeDef& d = t.def;
    // One pass per image lets its particles share a draw call. Particles therefore stack by
    // attachment, then image, then age.
    for (size_t img = 0; img < t.textures.size(); ++img) {
      SDL_Texture* tex = display::sdlTexture(t.textures[img]);
      verts.clear();
      for (const Particle& p : a.particles) {
        if (static_cast<size_t>(p.image) != img || p.alpha <= 0) continue;
        double s = p.scale * p.emitterScale;
        double w = d.imageWidth * s, h = d.imageHeight * s;
        double lx0 = -d.anchorX * w, ly0 = -d.anchorY * h, lx1 = lx0 + w, ly1 = ly0 + h;
        double rad = p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        const double cx[4] = {lx0, lx1, lx1, lx0}, cy[4] = {ly0, ly0, ly1, ly1};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        float px[4], py[4];
        // Each corner is turned about the anchor, moved to the particle's place, then taken
        // through the parent. At 90 degrees the top middle (0, -16) lands at (16, 0), pointing
        // right.
        for (int k = 0; k < 4; ++k) {
          double ox, oy;
          parentWorld.apply(p.x + cx[k] * cs - cy[k] * sn, p.y + cx[k] * sn + cy[k] * cs, ox, oy);
          px[k] = static_cast<float>(ox);
          py[k] = static_cast<float>(oy);
        }
        float r = static_cast<float>(std::clamp(p.r, 0.0, 1.0));
        float g = static_cast<float>(std::clamp(p.g, 0.0, 1.0));
        float b = static_cast<float>(std::clamp(p.b, 0.0, 1.0));
        float al = static_cast<float>(std::clamp(p.alpha, 0.0, 1.0) * alpha);
        if (!tex) {  // missing image: the same magenta stand-in as images
          r = 1, g = 0, b = 1, al *= 0.6f;
        } else if (list.softwareRenderer) {
          // The software renderer fills triangles slowly and by nearest texel: a particle is
          // drawn on its own, sampled linearly, after the particles before it (so the order
          // holds).
          const Affine turned = Affine::compose(parentWorld, Affine{cs, sn, -sn, cs, p.x, p.y});
          if (!verts.empty())
            list.triangles(tex, d.blend, verts.data(), static_cast<int>(verts.size()));
          verts.clear();
          // If smoothQuad declines, the particle goes into the emptied verts as two triangles and
          // is sent before the next particle or after the loop.
          if (list.smoothQuad(tex, d.blend, turned, lx0, ly0, lx1, ly1, {r, g, b, al})) continue;
        }
        static const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) verts.push_back({px[k], py[k], r, g, b, al, us[k], vs[k]});
      }
      if (!verts.empty())
        list.triangles(tex, d.blend, verts.data(), static_cast<int>(verts.size()));
    }
  }
}

}  // namespace nv::particles

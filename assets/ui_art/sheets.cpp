// UI art: the four animated sheets (engine flame, energy ball, diamond, droid) and the
// three still images used when animation is switched off. Each frame is one step of a
// cyclic motion, drawn in the full frame and clipped to that frame's box from sheets.json,
// then packed at the frame's rectangle in the sheet.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// Draws frame `k` of `count` whose content must stay inside `box` of the full frame.
using FrameDraw = std::function<void(cairo_t*, int k, int count, const SheetFrame& box)>;

// ---- engine flame: points left, its base on the right at x = 120 -------------------------

void drawFlame(cairo_t* cr, int k, int count, const SheetFrame& box) {
  const double ph = 2 * M_PI * k / count, cy = box.y + box.h / 2.0;
  const double baseX = box.x + box.w, tipX = box.x + 1;
  const double len = baseX - tipX;
  // Drawn as a group and faded into the nozzle, so the flame has no hard edge at its base.
  cairo_push_group(cr);
  // Overlapping soft blobs from the tip back to the nozzle: red and thin at the tip,
  // white-hot and wide at the base. The wobble travels down the flame over the cycle.
  const int steps = 40;
  for (int i = steps - 1; i >= 0; --i) {
    double t = double(i) / (steps - 1);
    double x = baseX - 6 - t * (len - 12);
    double r = 16 * (1 - 0.7 * t) * (1 + 0.08 * std::sin(ph * 2 - t * 7));
    double y = cy + 2.2 * std::sin(ph + t * 5) * t;
    Rgb c = t < 0.12   ? mix(pal::white, hex(0xffc860), t / 0.12)
            : t < 0.45 ? mix(hex(0xffc860), pal::engine, (t - 0.12) / 0.33)
                       : mix(pal::engine, hex(0xd8341a), (t - 0.55) / 0.45);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.8, 1);
    halo(cr, 0, 0, r, c, 0.38 * std::sqrt(1 - t), 1.3);
    cairo_restore(cr);
  }
  halo(cr, baseX - 9, cy, 7, pal::white, 0.7, 1.2);
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(baseX - 14, 0, baseX, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.2);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// ---- energy ball: a cyan-white ball flying right with a short tail ------------------------

void drawEnergy(cairo_t* cr, int k, int count, const SheetFrame& box) {
  const double ph = 2 * M_PI * k / count;
  const double cy = box.y + box.h / 2.0, r = box.h / 2.0 - 4, cx = box.x + box.w - r - 3;
  // Tail: a stretched glow reaching back to the left edge of the box.
  cairo_save(cr);
  cairo_translate(cr, (box.x + cx) / 2, cy);
  cairo_scale(cr, (cx - box.x) / 2 / (r * 0.6), 1);
  halo(cr, 0, 0, r * 0.6, pal::cyan, 0.6, 1.4);
  cairo_restore(cr);
  halo(cr, cx, cy, r + 3, pal::cyan, 0.9, 1.3);
  // Two arcs of energy swirl round the ball; a full turn is two frames' worth of symmetry.
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    double a = ph / 2 + i * M_PI;
    cairo_arc(cr, cx, cy, r * 0.78, a, a + 1.9);
    glowStroke(cr, pal::cyan, mix(pal::cyan, pal::white, 0.7), 2.2, 2.5);
  }
  halo(cr, cx, cy, r * 0.62, pal::white, 1.0, 0.9);
}

// ---- diamond: a brilliant-cut gem turning about its upright axis --------------------------

void drawGem(cairo_t* cr, int k, int count, const SheetFrame& box) {
  const int facets = 8;
  // One cycle turns the gem by one facet, so the last frame leads back to the first.
  const double spin = 2 * M_PI / facets * k / count;
  const double cx = 97, top = box.y + 16, bottom = box.y + box.h - 12;
  const double girdle = top + (bottom - top) * 0.33, R = 74, Rt = 42;
  const double light = -0.7;
  halo(cr, cx, (top + bottom) / 2, 96, pal::diamond, 0.5, 1.8);
  auto shade = [&](double a) {
    double l = 0.3 + 0.7 * std::max(0.0, std::cos(a - light));
    return l < 0.6 ? mix(hex(0x0c3a66), pal::diamond, l / 0.6)
                   : mix(pal::diamond, pal::white, (l - 0.6) / 0.4 * 0.8);
  };
  for (int j = 0; j < facets; ++j) {
    double a0 = spin + 2 * M_PI * j / facets, a1 = a0 + 2 * M_PI / facets;
    double mid = (a0 + a1) / 2;
    if (std::cos(mid) <= -0.05) continue;  // facing away
    double s0 = std::sin(a0), s1 = std::sin(a1);
    // Crown facet.
    cairo_move_to(cr, cx + Rt * s0, top);
    cairo_line_to(cr, cx + Rt * s1, top);
    cairo_line_to(cr, cx + R * s1, girdle);
    cairo_line_to(cr, cx + R * s0, girdle);
    cairo_close_path(cr);
    setColor(cr, shade(mid));
    cairo_fill_preserve(cr);
    setColor(cr, pal::white, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Pavilion facet, a little darker.
    cairo_move_to(cr, cx + R * s0, girdle);
    cairo_line_to(cr, cx + R * s1, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_close_path(cr);
    setColor(cr, mix(shade(mid + 0.5), hex(0x0a3050), 0.25));
    cairo_fill_preserve(cr);
    setColor(cr, pal::white, 0.4);
    cairo_stroke(cr);
  }
  // Table edge and girdle rim lights.
  cairo_move_to(cr, cx - Rt, top);
  cairo_line_to(cr, cx + Rt, top);
  cairo_move_to(cr, cx - R, girdle);
  cairo_line_to(cr, cx + R, girdle);
  glowStroke(cr, pal::diamond, pal::white, 1.6, 3);
  // Glints: each flares once per cycle at its own moment.
  const double glints[2][3] = {{cx - 30, top + 8, 0.0}, {cx + 40, girdle + 6, 0.5}};
  for (const auto& g : glints) {
    double t = std::pow(std::max(0.0, std::cos(2 * M_PI * (double(k) / count - g[2]))), 6);
    if (t < 0.02) continue;
    halo(cr, g[0], g[1], 10 * t + 2, pal::white, t, 1.2);
    for (int i = 0; i < 2; ++i) {
      cairo_save(cr);
      cairo_translate(cr, g[0], g[1]);
      cairo_rotate(cr, i * M_PI / 2);
      cairo_scale(cr, 12 * t + 1, 1);
      halo(cr, 0, 0, 1.6, pal::white, t, 1.1);
      cairo_restore(cr);
    }
  }
}

// ---- droid: a hovering gun pod facing right, thruster below, beacon on its antenna -------

void drawDroid(cairo_t* cr, int k, int count, const SheetFrame& box) {
  const double ph = 2 * M_PI * k / count;
  const double cx = 68, cy = 46;
  const double flameTip = box.y + box.h - 1;
  // Thruster flame from the nozzle down to the bottom of the box.
  const double nozzle = 72;
  if (flameTip > nozzle + 2) {
    double len = flameTip - nozzle;
    cairo_move_to(cr, cx - 9, nozzle);
    cairo_curve_to(cr, cx - 8, nozzle + len * 0.5, cx - 2, flameTip - 2, cx, flameTip);
    cairo_curve_to(cr, cx + 2, flameTip - 2, cx + 8, nozzle + len * 0.5, cx + 9, nozzle);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, nozzle, 0, flameTip);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, pal::engine.r, pal::engine.g, pal::engine.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::engine.r, 0.3, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Antenna with a beacon; when it flashes its glow reaches the top of the box.
  cairo_move_to(cr, cx - 14, cy - 18);
  cairo_line_to(cr, cx - 20, 12);
  setColor(cr, pal::steel);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  double beacon = std::clamp((7.0 - box.y) / 7.0, 0.0, 1.0);
  if (beacon > 0) halo(cr, cx - 20, 11, 11 - box.y * 0.5, pal::cyan, 0.5 + 0.5 * beacon, 1.3);
  cairo_arc(cr, cx - 20, 11, 3.2, 0, 2 * M_PI);
  setColor(cr, mix(pal::steel, pal::white, beacon));
  cairo_fill(cr);
  // Rear fin and gun barrel.
  cairo_move_to(cr, cx - 40, cy - 4);
  cairo_line_to(cr, 12, cy - 22);
  cairo_line_to(cr, 20, cy + 2);
  cairo_line_to(cr, cx - 40, cy + 10);
  cairo_close_path(cr);
  setColor(cr, pal::steelBlue);
  cairo_fill(cr);
  roundedRect(cr, cx + 30, cy + 2, 34, 9, 3);
  cairo_pattern_t* gun = cairo_pattern_create_linear(0, cy + 2, 0, cy + 11);
  cairo_pattern_add_color_stop_rgb(gun, 0, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(gun, 1, pal::gunmetal.r, pal::gunmetal.g, pal::gunmetal.b);
  cairo_set_source(cr, gun);
  cairo_fill(cr);
  cairo_pattern_destroy(gun);
  // Hull.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.5);
  cairo_arc(cr, 0, 0, 46, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* hull = cairo_pattern_create_linear(0, cy - 23, 0, cy + 23);
  cairo_pattern_add_color_stop_rgb(hull, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(hull, 0.45, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(hull, 1, pal::steelBlue.r * 0.8, pal::steelBlue.g * 0.8,
                                   pal::steelBlue.b * 0.8);
  cairo_set_source(cr, hull);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hull);
  setColor(cr, pal::cyan, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Nozzle housing under the hull.
  roundedRect(cr, cx - 11, cy + 18, 22, nozzle - cy - 18, 4);
  setColor(cr, pal::gunmetal);
  cairo_fill(cr);
  // Side lights chase round the hull once per cycle.
  for (int i = 0; i < 3; ++i) {
    double on = std::pow(std::max(0.0, std::cos(ph - i * 2 * M_PI / 3)), 3);
    double lx = cx - 24 + i * 16;
    cairo_arc(cr, lx, cy + 9, 3, 0, 2 * M_PI);
    setColor(cr, mix(pal::gunmetal, pal::cyan, on));
    cairo_fill(cr);
    halo(cr, lx, cy + 9, 7, pal::cyan, 0.8 * on, 1.2);
  }
  // The eye: a visor on the nose with a scanning glint.
  cairo_save(cr);
  cairo_translate(cr, cx + 28, cy - 4);
  cairo_scale(cr, 1.5, 1);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, pal::navy);
  cairo_fill(cr);
  double scan = std::sin(ph) * 6;
  halo(cr, cx + 28 + scan, cy - 4, 9, pal::cyan, 1.0, 1.2);
  halo(cr, cx + 28 + scan, cy - 5, 3, pal::white, 1.0, 1.0);
}

// Draws frame i of a sheet into a full-frame surface, clipped to its box.
cairo_surface_t* renderFrame(const SheetLayout& l, std::size_t i, const FrameDraw& draw) {
  cairo_surface_t* f = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.frameWidth, l.frameHeight);
  cairo_t* cr = cairo_create(f);
  SheetFrame box = l.box(i);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  draw(cr, int(i), int(l.frames.size()), box);
  cairo_destroy(cr);
  return f;
}

void drawSheet(cairo_t* cr, const SheetLayout& l, const FrameDraw& draw) {
  for (std::size_t i = 0; i < l.frames.size(); ++i) {
    cairo_surface_t* f = renderFrame(l, i, draw);
    const SheetFrame& r = l.frames[i];
    SheetFrame box = l.box(i);
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, f, r.x - box.x, r.y - box.y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(f);
  }
}

void drawStill(cairo_t* cr, const SheetLayout& l, std::size_t frame, const FrameDraw& draw) {
  cairo_surface_t* f = renderFrame(l, frame, draw);
  cairo_set_source_surface(cr, f, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(f);
}

const SheetLayout& findSheet(const std::vector<SheetLayout>& sheets, const std::string& file) {
  for (const SheetLayout& l : sheets)
    if (l.file == file) return l;
  throw std::runtime_error("sheets.json has no sheet \"" + file + "\"");
}

}  // namespace

void addSheetArt(std::vector<ArtPiece>& out, const std::vector<SheetLayout>& sheets) {
  struct Animated {
    const char* sheet;
    const char* still;
    std::size_t stillFrame;
    FrameDraw draw;
  };
  // The stills show one frame at the full frame size, so they sit on screen exactly where
  // the animated versions would. The diamond's still is its untrimmed frame 18.
  const Animated animated[] = {
      {"tail.png", nullptr, 0, drawFlame},
      {"energy.png", "energy2.png", 0, drawEnergy},
      {"gem.png", "gem2.png", 17, drawGem},
      {"droid.png", "droid2.png", 0, drawDroid},
  };
  for (const Animated& a : animated) {
    const SheetLayout& l = findSheet(sheets, a.sheet);
    out.push_back({l.file, l.sheetWidth, l.sheetHeight,
                   [&l, draw = a.draw](cairo_t* cr) { drawSheet(cr, l, draw); }});
    if (a.still)
      out.push_back(
          {a.still, l.frameWidth, l.frameHeight,
           [&l, f = a.stillFrame, draw = a.draw](cairo_t* cr) { drawStill(cr, l, f, draw); }});
  }
}

}  // namespace nv::art

// UI art: front-end and play-scene buttons. Each shows its meaning as a white glowing
// pictogram on a round or rounded glass face.
#include <cmath>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// Each draw function paints one image at fixed pixel coordinates that fit the canvas size listed
// beside it in addButtonArt, which only appends name, size and painter to the caller's list. A
// painter lays down its glass face first, if it has one, then builds a path and hands it to
// iconFill, iconStroke or the glow helpers. The current cairo path is the state they share:
// triangleRight, chevron and starPath only add to it, and the glow helpers consume it. A shape
// that needs its own paint must therefore be painted before the next one is begun.
const Rgb iconWhite = pal::hero;

// Fills the current path as a button pictogram.
void iconFill(cairo_t* cr, Rgb glow = pal::cyan) { glowFill(cr, glow, iconWhite, 7); }

// Strokes the current path as a button pictogram.
void iconStroke(cairo_t* cr, double width, Rgb glow = pal::cyan) {
  glowStroke(cr, glow, iconWhite, width, 7);
}

// The shape is deliberately uneven about cx: 0.45 s to the left, 0.65 s to the right. In drawGo, s
// = 60 at (94, 90) puts the corners at x 67, 67 and 133, so their average is 89, close to the
// face's centre at 90.
void triangleRight(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.45, cy - s * 0.6);
  cairo_line_to(cr, cx + s * 0.65, cy);
  cairo_line_to(cr, cx - s * 0.45, cy + s * 0.6);
  cairo_close_path(cr);
}

void drawGo(cairo_t* cr) {
  roundButton(cr, 90, 90, 74);
  triangleRight(cr, 94, 90, 60);
  iconFill(cr);
}

void drawBack(cairo_t* cr) {
  roundButton(cr, 90, 90, 74);
  // A U-turn arrow: an arc coming back to the left, with its head at the upper left.
  cairo_new_path(cr);
  // With y growing downward this runs clockwise from (98, 68) through (128, 98) to (98, 128), so
  // the next line continues from the bottom of the arc.
  cairo_arc(cr, 98, 98, 30, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 62, 128);
  cairo_move_to(cr, 98, 68);
  // The shaft stops at x 70, inside the head that spans 44 to 76, so the filled head hides its
  // round cap.
  cairo_line_to(cr, 70, 68);
  iconStroke(cr, 12);
  cairo_move_to(cr, 44, 68);
  cairo_line_to(cr, 76, 44);
  cairo_line_to(cr, 76, 92);
  cairo_close_path(cr);
  iconFill(cr);
}

// Leaves an open path, so it has to be stroked; a fill would close it into a triangle. dir must be
// 1 or -1, since it also scales the horizontal reach.
void chevron(cairo_t* cr, double cx, double cy, double s, int dir) {
  cairo_move_to(cr, cx - dir * s * 0.3, cy - s * 0.6);
  cairo_line_to(cr, cx + dir * s * 0.35, cy);
  cairo_line_to(cr, cx - dir * s * 0.3, cy + s * 0.6);
}

void drawPagingArrow(cairo_t* cr, int dir) {
  pillButton(cr, 12, 12, 106, 126, 30);
  // The shift by dir keeps the two arrows exact mirrors on the 130 px canvas: right spans x 48 to
  // 93.5, left spans 82 down to 36.5.
  chevron(cr, 65 + dir * 4, 75, 70, dir);
  iconStroke(cr, 16);
}

void drawMusic(cairo_t* cr) {
  roundButton(cr, 55, 55, 44);
  // Two beamed eighth notes.
  cairo_arc(cr, 40, 72, 9, 0, 2 * M_PI);
  // Painting each note head at once clears the path. Otherwise cairo_arc would join the second
  // head to the first with a straight line.
  iconFill(cr);
  cairo_arc(cr, 70, 66, 9, 0, 2 * M_PI);
  iconFill(cr);
  cairo_move_to(cr, 47, 72);
  cairo_line_to(cr, 47, 34);
  cairo_move_to(cr, 77, 66);
  cairo_line_to(cr, 77, 28);
  iconStroke(cr, 5);
  cairo_move_to(cr, 45, 31);
  cairo_line_to(cr, 79, 24);
  cairo_line_to(cr, 79, 33);
  cairo_line_to(cr, 45, 40);
  cairo_close_path(cr);
  iconFill(cr);
}

void drawSpeaker(cairo_t* cr) {
  roundButton(cr, 55, 55, 44);
  cairo_move_to(cr, 26, 46);
  cairo_line_to(cr, 38, 46);
  cairo_line_to(cr, 54, 32);
  cairo_line_to(cr, 54, 78);
  cairo_line_to(cr, 38, 64);
  cairo_line_to(cr, 26, 64);
  cairo_close_path(cr);
  iconFill(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    // Both waves are centred on the cone's edge at x 54, with radii 12 and 23, and open about 56
    // degrees above and below the horizontal.
    cairo_arc(cr, 54, 55, 12 + i * 11, -M_PI / 3.2, M_PI / 3.2);
    iconStroke(cr, 4.5);
  }
}

void drawAbout(cairo_t* cr) {
  roundButton(cr, 60, 60, 48);
  cairo_arc(cr, 60, 36, 7, 0, 2 * M_PI);
  iconFill(cr);
  roundedRect(cr, 53, 50, 14, 38, 4);
  iconFill(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
  for (int i = 0; i < points * 2; ++i) {
    double r = i % 2 ? ri : ro;
    // Starts at the top and steps half a point at a time, with even steps on the outer radius and
    // odd ones on the inner. Five points give ten corners 36 degrees apart.
    double a = -M_PI / 2 + i * M_PI / points;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void drawRate(cairo_t* cr) {
  roundButton(cr, 55, 55, 44, pal::gold);
  starPath(cr, 55, 58, 32, 13, 5);
  glowFill(cr, pal::gold, mix(pal::gold, pal::white, 0.35), 7);
}

void drawShopButton(cairo_t* cr) {
  roundButton(cr, 75, 75, 60, pal::gold);
  // A shopping cart.
  cairo_move_to(cr, 34, 48);
  cairo_line_to(cr, 48, 48);
  cairo_line_to(cr, 60, 92);
  cairo_line_to(cr, 106, 92);
  cairo_line_to(cr, 116, 60);
  // The sloping side has reached x 51.3 at y 60, so ending at 52 makes the basket look closed.
  // Closing the path instead would draw a line back to the handle at (34, 48).
  cairo_line_to(cr, 52, 60);
  iconStroke(cr, 7, pal::gold);
  cairo_arc(cr, 64, 106, 7, 0, 2 * M_PI);
  iconFill(cr, pal::gold);
  cairo_arc(cr, 100, 106, 7, 0, 2 * M_PI);
  iconFill(cr, pal::gold);
}

void drawGameServices(cairo_t* cr) {
  roundButton(cr, 55, 55, 44);
  // A game pad.
  roundedRect(cr, 22, 40, 66, 34, 16);
  iconFill(cr);
  // The save keeps the glass colour from leaking out. The controls are painted over the white pad
  // in that colour to look like cut-outs; nothing is erased.
  cairo_save(cr);
  setColor(cr, pal::panelGlass);
  cairo_rectangle(cr, 31, 54, 16, 5);
  // Both bars are centred on (39, 56.5) and filled together. The default winding rule keeps their
  // overlap solid, where even-odd would leave a hole.
  cairo_rectangle(cr, 36.5, 48.5, 5, 16);
  cairo_fill(cr);
  cairo_arc(cr, 70, 52, 3.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 77, 60, 3.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawLeaderboards(cairo_t* cr) {
  roundButton(cr, 55, 55, 44);
  // A podium: three blocks, the winner's in the middle.
  cairo_rectangle(cr, 26, 56, 18, 24);
  // Each block's y and height add up to 80, so changing a block's height means moving its top as
  // well to keep the shared floor.
  cairo_rectangle(cr, 46, 38, 18, 42);
  cairo_rectangle(cr, 66, 48, 18, 32);
  iconFill(cr);
  starPath(cr, 55, 28, 8, 3.5, 5);
  glowFill(cr, pal::gold, pal::gold, 4);
}

void drawAchievements(cairo_t* cr) {
  roundButton(cr, 55, 55, 44, pal::gold);
  // A trophy cup.
  cairo_move_to(cr, 36, 26);
  cairo_line_to(cr, 74, 26);
  cairo_curve_to(cr, 74, 52, 66, 60, 55, 62);
  cairo_curve_to(cr, 44, 60, 36, 52, 36, 26);
  cairo_close_path(cr);
  Rgb cup = mix(pal::gold, pal::white, 0.3);
  glowFill(cr, pal::gold, cup, 6);
  cairo_new_path(cr);
  cairo_arc(cr, 36, 38, 9, M_PI / 2, 3 * M_PI / 2);
  // Without a new subpath, cairo would draw a line across the cup from the left handle's end at
  // (36, 29) to the right one's start at (74, 29).
  cairo_new_sub_path(cr);
  cairo_arc(cr, 74, 38, 9, -M_PI / 2, M_PI / 2);
  glowStroke(cr, pal::gold, cup, 4, 4);
  cairo_rectangle(cr, 51, 62, 8, 12);
  cairo_rectangle(cr, 40, 74, 30, 8);
  glowFill(cr, pal::gold, cup, 5);
}

void drawDollar(cairo_t* cr) {
  roundButton(cr, 75, 75, 60, pal::gold);
  // A gold coin with a dollar sign.
  cairo_arc(cr, 75, 75, 44, 0, 2 * M_PI);
  // The small inner circle sits up and left of the coin's centre, which moves the highlight there
  // and makes the flat disc look domed.
  cairo_pattern_t* coin = cairo_pattern_create_radial(62, 60, 4, 75, 75, 46);
  cairo_pattern_add_color_stop_rgb(coin, 0, 1, 0.97, 0.75);
  cairo_pattern_add_color_stop_rgb(coin, 0.6, pal::gold.r, pal::gold.g, pal::gold.b);
  cairo_pattern_add_color_stop_rgb(coin, 1, pal::amber.r * 0.8, pal::amber.g * 0.7,
                                   pal::amber.b * 0.3);
  cairo_set_source(cr, coin);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(coin);
  cairo_arc(cr, 75, 75, 37, 0, 2 * M_PI);
  setColor(cr, hex(0x8a5a10), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  drawText(cr, "$", 75, 97, 62, hex(0x5a3500), pal::gold, Align::Centre, 1);
}

void drawBuy(cairo_t* cr) {
  roundButton(cr, 75, 75, 60, pal::gold);
  // Two stacked up chevrons: "raise the level".
  for (int i = 0; i < 2; ++i) {
    // The centre lines span y 48 to 76 and then 76 to 104, so the thick strokes stack closely with
    // the lower chevron painted last.
    double y = 64 + i * 28;
    cairo_move_to(cr, 45, y + 12);
    cairo_line_to(cr, 75, y - 16);
    cairo_line_to(cr, 105, y + 12);
    glowStroke(cr, pal::gold, i == 0 ? pal::white : mix(pal::gold, pal::white, 0.4), 13, 7);
  }
}

void drawPointer(cairo_t* cr) {
  // A fat arrow pointing right.
  cairo_move_to(cr, 14, 32);
  cairo_line_to(cr, 70, 32);
  cairo_line_to(cr, 70, 14);
  cairo_line_to(cr, 116, 45);
  cairo_line_to(cr, 70, 76);
  cairo_line_to(cr, 70, 58);
  cairo_line_to(cr, 14, 58);
  cairo_close_path(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(14, 0, 116, 0);
  cairo_pattern_add_color_stop_rgba(fill, 0, pal::cyan.r, pal::cyan.g, pal::cyan.b, 0.5);
  cairo_pattern_add_color_stop_rgba(fill, 1, 1, 1, 1, 1);
  // Strokes from 18 px down to 3 px pile up toward the outline, so the glow is strongest there.
  // The path is preserved until the final white stroke, which consumes it.
  for (int i = 6; i >= 1; --i) {
    cairo_set_line_width(cr, i * 3);
    setColor(cr, pal::cyan, 0.07);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColor(cr, pal::white, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void drawPlay(cairo_t* cr, bool pressed) {
  // Only the triangle and label move, by 2 px right and down, while the face stays put. That makes
  // the content look pushed in without shifting the button's outline.
  const double off = pressed ? 2 : 0;
  pillButton(cr, 14, 14, 352, 112, 56, pressed ? mix(pal::cyan, pal::white, 0.4) : pal::cyan,
             pressed);
  triangleRight(cr, 92 + off, 70 + off, 50);
  iconFill(cr);
  drawText(cr, "PLAY", 222 + off, 92 + off, 60,
           pressed ? mix(pal::hero, pal::cyan, 0.3) : pal::hero, pal::cyan);
}

void drawLaserButton(cairo_t* cr) {
  roundButton(cr, 75, 75, 62);
  // An emitter on the left firing a beam to the right.
  cairo_move_to(cr, 56, 75);
  cairo_line_to(cr, 118, 75);
  glowStroke(cr, pal::cyan, pal::white, 10, 10);
  // Drawn after the beam so that the disc, which reaches x 64, covers the beam's rounded start at
  // 56.
  cairo_arc(cr, 48, 75, 16, 0, 2 * M_PI);
  iconFill(cr);
  for (int i = -1; i <= 1; i += 2) {
    cairo_move_to(cr, 70, 75 + i * 18);
    cairo_line_to(cr, 110, 75 + i * 14);
    glowStroke(cr, pal::cyan, pal::cyan, 2, 4);
  }
}

void drawFire(cairo_t* cr) {
  roundButton(cr, 85, 85, 72, hex(0xff7a4a));
  // A target reticle.
  cairo_new_path(cr);
  cairo_arc(cr, 85, 85, 36, 0, 2 * M_PI);
  iconStroke(cr, 6, hex(0xff7a4a));
  for (int i = 0; i < 4; ++i) {
    // Each tick runs from radius 22 to 54 and so crosses the ring at 36. For i = 1 it points down,
    // from (85, 107) to (85, 139).
    double a = i * M_PI / 2;
    cairo_move_to(cr, 85 + 22 * std::cos(a), 85 + 22 * std::sin(a));
    cairo_line_to(cr, 85 + 54 * std::cos(a), 85 + 54 * std::sin(a));
  }
  iconStroke(cr, 6, hex(0xff7a4a));
  cairo_arc(cr, 85, 85, 8, 0, 2 * M_PI);
  glowFill(cr, pal::eye, hex(0xffd0b0), 6);
}

void drawPause(cairo_t* cr) {
  roundButton(cr, 50, 50, 40);
  roundedRect(cr, 35, 30, 11, 40, 3);
  // Both bars can share one fill because roundedRect starts its own subpath. They span x 35 to 46
  // and 54 to 65, symmetric about 50.
  roundedRect(cr, 54, 30, 11, 40, 3);
  iconFill(cr);
}

}  // namespace

// Round faces are centred at half the canvas size, such as 90 for 180, so a size changed here
// needs its painter's coordinates changed too. The lambdas bind the extra argument of painters
// that draw two variants.
void addButtonArt(std::vector<ArtPiece>& out) {
  out.push_back({"part2a.png", 380, 140, [](cairo_t* cr) { drawPlay(cr, false); }});
  out.push_back({"part2b.png", 380, 140, [](cairo_t* cr) { drawPlay(cr, true); }});
  out.push_back({"nutka.png", 110, 110, drawMusic});
  out.push_back({"speaker.png", 110, 110, drawSpeaker});
  out.push_back({"web_alpha.png", 120, 120, drawAbout});
  out.push_back({"rate.png", 110, 110, drawRate});
  out.push_back({"go.png", 180, 180, drawGo});
  out.push_back({"back.png", 180, 180, drawBack});
  out.push_back({"left.png", 130, 150, [](cairo_t* cr) { drawPagingArrow(cr, -1); }});
  out.push_back({"right.png", 130, 150, [](cairo_t* cr) { drawPagingArrow(cr, 1); }});
  out.push_back({"freeapps.png", 150, 150, drawShopButton});
  out.push_back({"gp1.png", 110, 110, drawGameServices});
  out.push_back({"gp2.png", 110, 110, drawLeaderboards});
  out.push_back({"gp3.png", 110, 110, drawAchievements});
  out.push_back({"ok.png", 150, 150, drawBuy});
  out.push_back({"dollar.png", 150, 150, drawDollar});
  out.push_back({"arrow2.png", 130, 90, drawPointer});
  out.push_back({"lasbut.png", 150, 150, drawLaserButton});
  out.push_back({"shoot_b.png", 170, 170, drawFire});
  out.push_back({"pause.png", 100, 100, drawPause});
}

}  // namespace nv::art

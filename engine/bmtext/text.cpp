// Text objects: layout of lines (blanks, spacing, wrapping, alignment, per-glyph y offsets)
// and drawing as batched glyph quads.
#include <algorithm>
#include <cmath>

#include "engine/bmtext/font_data.h"
#include "engine/core/log.h"
#include "engine/display/draw_list.h"

namespace nv::bmtext {

Text::Text() { enroll(this); }
Text::~Text() { withdraw(this); }

Ref<Text> newText(const TextDef& def) {
  ensureHook();
  auto t = std::make_unique<Text>();
  t->font_ = findFont(def.font);
  if (!t->font_) nv::log("bmtext", "no font \"" + def.font + "\": the text shows nothing");
  t->fontName_ = def.font;
  t->spacing_ = def.spacing;
  t->wrapWidth_ = def.wrapWidth;
  t->lineSpacing_ = def.lineSpacing;
  t->align_ = def.align;
  t->keepOnRemoveAll_ = def.keepOnRemoveAll;
  t->x = def.x;
  t->y = def.y;
  t->anchorX = def.originX;
  t->anchorY = def.originY;
  t->fill = def.color;
  t->text_ = def.text;
  t->relayout();
  return display::adopt(def.parent, std::move(t));
}

void Text::setText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8);
  relayout();
}

void Text::relayout() {
  glyphs_.clear();
  lines_ = 0;
  lineAdvance_ = 0;
  if (!font_) {
    width = height = 0;
    return;
  }
  const FontData& f = *font_;
  utf8ToLatin1(text_, latin1_);

  // Pass 1: pen positions per line, breaking at "\n" and, when wrapping, at the last blank
  // before the line grows wider than the wrap width. A word wider than the whole width (a
  // file's path) breaks inside itself: after its last "/" on the line when that leaves the
  // line at least half full, else before the character that would cross the edge.
  struct Line {
    size_t first;
    double width;
  };
  static std::vector<Line> lines;  // scratch: one thread, no allocation once grown
  lines.clear();
  lines.push_back({0, 0});
  double pen = 0;
  int items = 0;  // characters on this line (blanks included)
  int firstLineItems = -1;
  double blankPen = -1;   // pen where the last blank of this line starts
  size_t blankGlyph = 0;  // glyphs_ size at that blank
  size_t slashGlyph = 0;  // glyphs_ size just after the last "/" (on this line when > first)
  auto endLine = [&](double w) {
    lines.back().width = std::max(0.0, w);
    if (firstLineItems < 0) {
      firstLineItems = items;
      lineAdvance_ = pen;
    }
  };
  for (unsigned char b : latin1_) {
    if (b == '\n') {
      endLine(items ? pen - spacing_ : 0);
      lines.push_back({glyphs_.size(), 0});
      pen = 0;
      items = 0;
      blankPen = -1;
      continue;
    }
    if (b == ' ' || b == '\t') {
      blankPen = pen;
      blankGlyph = glyphs_.size();
      pen += f.blankAdvance + spacing_;
      ++items;
      continue;
    }
    int gi = f.glyphOf[b];
    if (gi < 0) continue;  // outside the character set
    const FontData::Glyph& g = f.glyphs[gi];
    if (wrapWidth_ > 0 && blankPen > 0 && pen + g.advance > wrapWidth_) {
      // Move what follows the blank onto a new line; the blank itself is dropped.
      endLine(blankPen - spacing_);
      const double shift = blankPen + f.blankAdvance + spacing_;
      for (size_t k = blankGlyph; k < glyphs_.size(); ++k) {
        glyphs_[k].penX -= shift;
        glyphs_[k].line += 1;
      }
      lines.push_back({blankGlyph, 0});
      pen -= shift;
      items = static_cast<int>(glyphs_.size() - blankGlyph);
      blankPen = -1;
    }
    if (wrapWidth_ > 0 && blankPen <= 0 && pen + g.advance > wrapWidth_ &&
        glyphs_.size() > lines.back().first) {
      // No blank to break at: the word itself breaks, and nothing is dropped.
      size_t cut = glyphs_.size();
      if (slashGlyph > lines.back().first && slashGlyph < cut &&
          glyphs_[slashGlyph].penX >= wrapWidth_ / 2)
        cut = slashGlyph;
      const double shift = cut < glyphs_.size() ? glyphs_[cut].penX : pen;
      endLine(shift - spacing_);
      for (size_t k = cut; k < glyphs_.size(); ++k) {
        glyphs_[k].penX -= shift;
        glyphs_[k].line += 1;
      }
      lines.push_back({cut, 0});
      pen -= shift;
      items = static_cast<int>(glyphs_.size() - cut);
      blankPen = -1;
    }
    GlyphQuad q;
    q.penX = pen;
    q.x0 = g.xoffset;
    q.y0 = g.yoffset + f.yOffset[b];
    q.x1 = g.xoffset + g.width;
    q.y1 = q.y0 + g.height;
    q.u0 = g.u0;
    q.v0 = g.v0;
    q.u1 = g.u1;
    q.v1 = g.v1;
    q.page = g.page;
    q.line = static_cast<int>(lines.size()) - 1;
    glyphs_.push_back(q);
    pen += g.advance + spacing_;
    ++items;
    if (b == '/') slashGlyph = glyphs_.size();
  }
  endLine(items ? pen - spacing_ : 0);
  lines_ = static_cast<int>(lines.size());

  // Pass 2: the block's size, then each line placed by the alignment.
  double blockW = 0;
  for (const Line& l : lines) blockW = std::max(blockW, l.width);
  const double step = f.lineHeight + lineSpacing_;
  double along = align_ == LineAlign::Left ? 0 : align_ == LineAlign::Center ? 0.5 : 1;
  for (GlyphQuad& q : glyphs_) {
    double lx = (blockW - lines[q.line].width) * along + q.penX;
    double ly = q.line * step;
    q.x0 += lx;
    q.x1 += lx;
    q.y0 += ly;
    q.y1 += ly;
  }
  width = blockW;
  height = f.lineHeight + (lines_ - 1) * step;
  averageAdvance_ = firstLineItems > 0 ? lineAdvance_ / firstLineItems : f.blankAdvance;
  if (marquee_) width = windowWidth_ = marqueeDef_.visibleChars * averageAdvance_;
}

namespace {
// The local transform of a glyph swung about (cx, cy).
Affine swing(double cx, double cy, double dx, double dy, double rotDeg, double sx, double sy) {
  double r = rotDeg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
  Affine t;
  t.a = cs * sx;
  t.b = sn * sx;
  t.c = -sn * sy;
  t.d = cs * sy;
  t.e = cx + dx - (t.a * cx + t.c * cy);
  t.f = cy + dy - (t.b * cx + t.d * cy);
  return t;
}
}  // namespace

Affine Text::animated(const Affine& world, double cx, double cy, double index) const {
  const double p = M_PI * animT_ / std::max(1.0, anim_.frequency) + index;
  const double s = std::sin(p);
  return Affine::compose(
      world, swing(cx, cy, anim_.xRange * std::cos(p), anim_.yRange * s, anim_.rotationRange * s,
                   1 + anim_.xScaleRange * s, 1 + anim_.yScaleRange * s));
}

void Text::drawSelf(DrawList& list, const Affine& worldIn, double alpha) {
  if (!font_ || glyphs_.empty()) return;
  Color c = fill;
  c.a *= alpha;
  const double ox = -anchorX * width, oy = -anchorY * height;
  Affine world = worldIn;
  const bool perChar = animating_ && anim_.perCharacter;
  if (animating_ && !perChar) world = animated(worldIn, ox + width / 2, oy + height / 2, 0);

  auto emit = [&](const GlyphQuad& q, double x0, double x1, double u0, double u1, int index) {
    SDL_Texture* tex = display::sdlTexture(font_->pageTextures[q.page]);
    if (!tex) return;
    const double y0 = q.y0 + oy, y1 = q.y1 + oy;
    if (perChar) {
      Affine w = animated(world, (x0 + x1) / 2, (y0 + y1) / 2, index);
      list.quad(tex, blendMode, w, x0, y0, x1, y1, c, u0, q.v0, u1, q.v1);
    } else {
      list.quad(tex, blendMode, world, x0, y0, x1, y1, c, u0, q.v0, u1, q.v1);
    }
  };

  if (!marquee_) {
    int i = 0;
    for (const GlyphQuad& q : glyphs_) emit(q, q.x0 + ox, q.x1 + ox, q.u0, q.u1, i++);
    return;
  }
  // Marquee: rounds of the first line shifted back by the scroll, cut to the window.
  if (lineAdvance_ <= 0 || windowWidth_ <= 0) return;
  int i = 0;
  for (double base = -marqueeOffset_; base < windowWidth_; base += lineAdvance_) {
    for (const GlyphQuad& q : glyphs_) {
      if (q.line != 0) break;
      double x0 = q.x0 + base, x1 = q.x1 + base;
      ++i;
      if (x1 <= 0 || x0 >= windowWidth_ || x1 <= x0) continue;
      double u0 = q.u0, u1 = q.u1, span = q.x1 - q.x0;
      if (x0 < 0) {
        u0 += (q.u1 - q.u0) * (-x0 / span);
        x0 = 0;
      }
      if (x1 > windowWidth_) {
        u1 -= (q.u1 - q.u0) * ((x1 - windowWidth_) / span);
        x1 = windowWidth_;
      }
      emit(q, x0 + ox, x1 + ox, u0, u1, i);
    }
  }
}

}  // namespace nv::bmtext

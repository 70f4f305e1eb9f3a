// Where a scene's bitmap texts end up on the screen: the rectangle their glyphs (glow included)
// are drawn in, and the checks that a text lies on its panel and clear of the panel's other
// texts. The rectangles are taken at rest, without a running pulse.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"

namespace layout {

struct Box {
  double x0, y0, x1, y1;
};

// The content rectangle of the text's glyph quads.
inline Box inkOf(const nv::bmtext::Text& text) {
  double lx0, ly0, lx1, ly1;
  text.localBounds(lx0, ly0, lx1, ly1);
  const nv::Affine w = text.worldTransform();
  const double inf = std::numeric_limits<double>::infinity();
  Box b{inf, inf, -inf, -inf};
  for (const nv::bmtext::GlyphQuad& q : text.glyphs()) {
    for (double x : {q.x0, q.x1})
      for (double y : {q.y0, q.y1}) {
        double cx, cy;
        w.apply(lx0 + x, ly0 + y, cx, cy);
        b = {std::min(b.x0, cx), std::min(b.y0, cy), std::max(b.x1, cx), std::max(b.y1, cy)};
      }
  }
  return b;
}

inline Box contentOf(const nv::Object& o) {
  Box b;
  o.contentBounds(b.x0, b.y0, b.x1, b.y1);
  return b;
}

inline Box intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

inline bool overlaps(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The bitmap texts directly inside a group.
inline std::vector<nv::bmtext::Text*> textsIn(nv::Group& group) {
  std::vector<nv::bmtext::Text*> out;
  for (nv::Object* o : group.children())
    if (auto* t = dynamic_cast<nv::bmtext::Text*>(o)) out.push_back(t);
  return out;
}

// Every text of the group lies within `area` (the visible part of its panel) and no two of them
// overlap. Returns how many texts it looked at.
inline size_t expectTextsLaidOut(nv::Group& group, const Box& area) {
  std::vector<nv::bmtext::Text*> texts = textsIn(group);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("\"" + texts[i]->text() + "\"");
    const Box b = inkOf(*texts[i]);
    EXPECT_GE(b.x0, area.x0);
    EXPECT_LE(b.x1, area.x1);
    EXPECT_GE(b.y0, area.y0);
    EXPECT_LE(b.y1, area.y1);
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(overlaps(b, inkOf(*texts[j]))) << "overlaps \"" << texts[j]->text() << "\"";
  }
  return texts.size();
}

}  // namespace layout

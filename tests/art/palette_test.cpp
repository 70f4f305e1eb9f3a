// The palette both image bakers draw with: colours decode channel by channel, blends land where
// asked, and the cairo source colour carries the colour and its alpha.
#include "assets/palette/palette.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One colour packed as 0xRRGGBB and the channels it should give, each a byte divided by 255, so
// 0x3f becomes 63 / 255.
struct HexCase {
  std::uint32_t v;
  double r, g, b;
};

TEST(Palette, HexDecodesEachChannel) {
  // The three pure primaries would expose swapped channels, and the mixed values a wrong scale.
  const HexCase cases[] = {
      {0xff0000, 1, 0, 0},
      {0x00ff00, 0, 1, 0},
      {0x0000ff, 0, 0, 1},
      {0x3fd8ff, 63 / 255.0, 216 / 255.0, 1},
      {0x070a1a, 7 / 255.0, 10 / 255.0, 26 / 255.0},
  };
  for (const HexCase& c : cases) {
    const art::Rgb got = art::hex(c.v);
    EXPECT_DOUBLE_EQ(got.r, c.r) << std::hex << c.v;
    EXPECT_DOUBLE_EQ(got.g, c.g) << std::hex << c.v;
    EXPECT_DOUBLE_EQ(got.b, c.b) << std::hex << c.v;
  }
}

TEST(Palette, BlendsGoFromTheFirstColourToTheSecond) {
  const art::Rgb a = art::hex(0x204060), b = art::hex(0xa0c0e0);
  struct Case {
    art::Rgb got, want;
  };
  // Both ends of each blend, plus points between: halfway from 0x20 to 0xa0 is (32 + 160) / 2 =
  // 96, or 0x60, and white darkened by 0.25 keeps 0.75.
  const Case cases[] = {
      {art::mix(a, b, 0), a},
      {art::mix(a, b, 1), b},
      {art::mix(a, b, 0.5), art::hex(0x6080a0)},
      {art::lighten(a, 0), a},
      {art::lighten(a, 1), art::pal::white},
      {art::darken(a, 1), art::pal::black},
      {art::darken(art::pal::white, 0.25), {0.75, 0.75, 0.75}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(cases[i].got.r, cases[i].want.r, 1e-12) << "case " << i;
    EXPECT_NEAR(cases[i].got.g, cases[i].want.g, 1e-12) << "case " << i;
    EXPECT_NEAR(cases[i].got.b, cases[i].want.b, 1e-12) << "case " << i;
  }
}

TEST(Palette, SetColorPaintsTheColourAtItsAlpha) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(s);
  // SOURCE writes colour and alpha straight into the pixel instead of blending them over what is
  // there.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  art::setColor(cr, art::hex(0xff8040), 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo needs a flush before its pixel memory is read directly.
  cairo_surface_flush(s);
  // ARGB32 is premultiplied: each channel is scaled by the alpha.
  const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
  // The pixel was copied out first, because the data goes with the surface.
  cairo_surface_destroy(s);
  // Alpha 0.5 of 255 is 127.5, which may round either way, hence the tolerance of 1. Green 0x80
  // halves to 64 and blue 0x40 to 32.
  EXPECT_NEAR(int(px >> 24), 128, 1);
  EXPECT_NEAR(int((px >> 16) & 255), 128, 1);
  EXPECT_NEAR(int((px >> 8) & 255), 64, 1);
  EXPECT_NEAR(int(px & 255), 32, 1);
}

}  // namespace

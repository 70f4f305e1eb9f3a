// The .fnt reader: what it takes from a file and the damaged files it turns down.
#include <gtest/gtest.h>

#include "engine/bmtext/bmfont_file.h"

using nv::bmtext::FntFile;
using nv::bmtext::parseFnt;

TEST(FntFile, ReadsInfoCommonPagesAndChars) {
  // The text mixes forms the reader has to take: a CRLF line end, quoted and bare values, runs of
  // spaces between fields, and lines it has no check for here, such as kernings.
  const std::string text =
      "info face=\"Deja Vu Sans\" size=-24 bold=0\r\n"
      "common lineHeight=28 base=23 scaleW=512 scaleH=256 pages=2\n"
      "page id=0 file=\"ui 0.png\"\n"
      "page id=1 file=ui_1.png\n"
      "chars count=2\n"
      "char id=65 x=3 y=4 width=10 height=12 xoffset=-1 yoffset=5 xadvance=11 page=1 chnl=15\n"
      "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"
      "kernings count=1\nkerning first=65 second=65 amount=-1\n";
  FntFile f;
  std::string err;
  ASSERT_TRUE(parseFnt(text, f, err)) << err;
  // The file says size=-24; the reader keeps the magnitude and drops the sign.
  EXPECT_EQ(f.size, 24);
  EXPECT_EQ(f.lineHeight, 28);
  ASSERT_EQ(f.pages.size(), 2u);
  EXPECT_EQ(f.pages[0], "ui 0.png");
  EXPECT_EQ(f.pages[1], "ui_1.png");
  ASSERT_EQ(f.chars.size(), 2u);
  // Chars keep the order of the file, not of their ids: 65 comes before 32, so index 0 is the
  // glyph with xoffset -1.
  EXPECT_EQ(f.chars[0].xoffset, -1);
  EXPECT_EQ(f.chars[0].page, 1);
  EXPECT_EQ(f.chars[1].xadvance, 8);
}

TEST(FntFile, TurnsDownDamagedFiles) {
  // From the fifth entry on, the common line is a good one, so the refusal has to come from the
  // char or page line after it.
  const char* cases[] = {
      "",                                                            // nothing
      "info size=20\n",                                              // no common line
      "common lineHeight=0 base=0\n",                                // no height
      "common lineHeight=abc base=2\n",                              // not a number
      "common lineHeight=20 base=16\nchar id=65 x=1 y=1 width=3\n",  // fields missing
      "common lineHeight=20 base=16\nchar id=65 x=1 y=1 width=-3 height=2 xoffset=0 yoffset=0 "
      "xadvance=1\n",                                            // negative size
      "common lineHeight=20 base=16\npage id=999 file=a.png\n",  // absurd page
      "common lineHeight=20 base=16\nchar id=65 x=1e9999 y=1 width=3 height=2 xoffset=0 "
      "yoffset=0 xadvance=1\n",  // out of range
  };
  for (const char* c : cases) {
    // A new result and message for each case, so the check on err cannot pass on text left by the
    // case before.
    FntFile f;
    std::string err;
    EXPECT_FALSE(parseFnt(c, f, err)) << c;
    EXPECT_FALSE(err.empty());
  }
}

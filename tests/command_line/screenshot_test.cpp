// Headless screenshots are pictures of a screen: every pixel opaque, as a window's read back
// are, so comparing the two sees only what differs in the picture. Mission select is drawn
// with much translucent art, which once left the target's alpha below 255 on most pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/child_run.h"
#include "support/temp_dir.h"

TEST(HeadlessScreenshot, MissionSelectIsWrittenOpaque) {
  TempDir dir;
  dir.write("select.txt", "2000 down 255 233\n2100 up 255 233\n");
  const ChildRun r =
      runShell("cd " + quoted(dir.path()) + " && timeout -k 5 30 " + quoted(NV_GAME_EXE) +
               " --headless --seed 7 --data-dir rec --input select.txt"
               " --screenshot 6000:select.png --frames 370 --game-data " +
               quoted(NV_TEST_DATA_DIR));
  ASSERT_EQ(r.rc, 0) << r.output;
  SDL_Surface* loaded = IMG_Load(dir.file("select.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  long translucent = 0;
  int lowest = 255;
  for (int y = 0; y < shot->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) +
                                                        y * shot->pitch);
    for (int x = 0; x < shot->w; ++x) {
      const int alpha = static_cast<int>(row[x] >> 24);
      if (alpha < 255) ++translucent;
      if (alpha < lowest) lowest = alpha;
    }
  }
  EXPECT_EQ(translucent, 0) << "lowest alpha " << lowest << " of " << shot->w << "x" << shot->h;
  // The picture is mission select, not a blank screen: it holds more than one colour.
  const uint32_t first = *static_cast<const uint32_t*>(shot->pixels);
  bool varied = false;
  for (int y = 0; y < shot->h && !varied; y += 7) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) +
                                                        y * shot->pitch);
    for (int x = 0; x < shot->w && !varied; x += 7) varied = row[x] != first;
  }
  EXPECT_TRUE(varied);
  SDL_FreeSurface(shot);
}

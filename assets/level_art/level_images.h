// The level images: every file a level description names, with its size at scale 1 and
// whether its record carries a physics outline. The baker draws exactly these; tests check them.
#pragma once

namespace art {

// One level image file.
struct LevelImage {
  // Bare file name, matched by exact text elsewhere: "ship_new.png" and "rock1.png" are spelt the
  // same way in the drawer lists and in fixedOutlines(). Spaces and brackets count, and the
  // numbering has gaps (there is no "add (9).png"), so names can't be produced by counting.
  // Compare the characters, since == on two of these pointers compares addresses.
  const char* file;
  // In pixels. Fixed outlines are measured from the image centre, so their x runs to about half
  // this value: rock2.png is 269 wide and its outline spans -124 to 134. The rock and ship_new.png
  // drawers ignore the size passed to them, so a new number here would not rescale their art.
  int width;
  // In pixels, halved the same way for y: rock1.png is 74 high and its outline spans -37 to 37.
  int height;
  // True does not mean fixedOutline() knows the file: that table holds ship_new.png and the three
  // rocks, while enemy1.png is also true here and gets an empty polygon.
  bool bodied;  // has an outline in assets/level_art/outlines.json
};

// Every level image, grouped by family.
inline constexpr LevelImage kLevelImages[] = {
    // Ships.
    {"ship_new.png", 243, 128, true},
    {"ship.png", 128, 128, false},
    // Backgrounds.
    {"space_bg2.jpg", 1280, 800, false},
    {"space_bg2_.jpg", 1280, 800, false},
    {"7.jpg", 1280, 800, false},
    {"space_bg.png", 1280, 800, false},
    // Rocks.
    {"rock1.png", 75, 74, true},
    {"rock2.png", 269, 405, true},
    {"rock3.png", 449, 362, true},
    // Decorations.
    {"add.png", 346, 253, false},
    {"add1.png", 512, 235, false},
    {"add (1).png", 266, 216, false},
    {"add (2).png", 256, 274, false},
    {"add (3).png", 330, 283, false},
    {"add (4).png", 346, 280, false},
    {"add (5).png", 256, 256, false},
    {"add (6).png", 256, 260, false},
    {"add (7).png", 262, 258, false},
    {"add (8).png", 335, 298, false},
    {"add (10).png", 587, 446, false},
    {"add (11).png", 302, 315, false},
    {"add (12).png", 164, 192, false},
    {"add (13).png", 376, 472, false},
    {"add (14).png", 363, 367, false},
    {"add (15).png", 250, 246, false},
    {"add (16).png", 438, 356, false},
    {"add (18).png", 384, 344, false},
    {"add (19).png", 384, 390, false},
    {"add (20).png", 384, 376, false},
    {"add (21).png", 384, 381, false},
    {"add (22).png", 385, 368, false},
    {"add (23).png", 384, 413, false},
    {"add (24).png", 232, 238, false},
    {"add (25).png", 384, 379, false},
    {"add (26).png", 384, 412, false},
    {"add (27).png", 384, 394, false},
    {"add (28).png", 384, 385, false},
    // Enemies.
    {"enemy1.png", 128, 169, true},
    {"enemy1c.png", 176, 186, true},
    {"enemy2a.png", 145, 170, true},
    {"enemy3.png", 300, 309, true},
    {"enemy.png", 180, 180, true},
    {"Blackship (11).png", 170, 83, true},
    {"enemy (2).png", 230, 158, true},
    {"enemy (3).png", 139, 200, true},
    {"enemy1b.png", 100, 94, true},
    {"enemy (4).png", 132, 190, true},
    {"enemy (5).png", 387, 300, true},
    {"enemy22.png", 232, 300, true},
    {"enemy21.png", 156, 156, true},
    {"enemy11.png", 350, 296, true},
    {"enemy (7).png", 254, 217, true},
    // Bosses.
    {"boss11.png", 468, 415, true},
    {"boss03.png", 258, 498, true},
    {"boss18.png", 326, 345, true},
    {"boss25.png", 589, 581, true},
    {"boss23.png", 311, 400, true},
    {"boss19.png", 412, 228, true},
    {"boss22.png", 389, 555, true},
    {"boss20.png", 633, 438, true},
    {"boss15.png", 346, 335, true},
    {"boss14.png", 539, 351, true},
    {"boss21.png", 479, 656, true},
    {"boss17.png", 355, 277, true},
    {"boss24.png", 439, 514, true},
    {"boss13.png", 202, 522, true},
};

}  // namespace art

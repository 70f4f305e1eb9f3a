// levelcheck: reads level files as the game does, then checks them against the form the committed
// levels keep and their mission facts.
//   levelcheck levels/*.json
// Prints every problem and exits with 1 when there is any.
#include <cstdio>

#include "game/levels/level_check.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: levelcheck LEVEL.json...\n");
    return 2;
  }
  int bad = 0;
  for (int i = 1; i < argc; ++i) {
    auto problems = game::levels::checkLevelFile(argv[i]);
    for (const auto& line : problems) std::printf("%s\n", line.c_str());
    if (!problems.empty()) ++bad;
  }
  std::printf("%d of %d level files have problems\n", bad, argc - 1);
  return bad ? 1 : 0;
}

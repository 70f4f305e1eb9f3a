// levelview: loads a level file, scrolls it as a mission does and writes a PNG with the body
// outlines drawn, printing every collision on the way. For checking levels and outlines by eye:
//   levelview FILE.json OUT.png [--ms 3000] [--mode hybrid|debug] [--data-dir DIR] [--template]
#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "tools/tool_support/headless_app.h"

// Reads the options, opens the app headless, parses the level into a description and builds it
// with physics already started. Two listeners then do the work while the clock is advanced: one
// scrolls the level each frame, the other prints collisions. Exit code 2 means a bad command line,
// 1 a failed open, load or picture.
int main(int argc, char** argv) {
  tool::nameTheGame();
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: levelview FILE.json OUT.png [--ms N] [--mode hybrid|debug] "
                 "[--data-dir DIR] [--template]\n");
    return 2;
  }
  std::string file = argv[1], out = argv[2], mode = "hybrid", dataDir;
  double ms = 3000;
  nv::level::ParseOptions options;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    // An option that takes a value matches only if another argument follows, so a trailing "--ms"
    // ends up in the last branch and is reported as unknown.
    if (a == "--ms" && i + 1 < argc)
      ms = std::atof(argv[++i]);
    else if (a == "--mode" && i + 1 < argc)
      mode = argv[++i];
    else if (a == "--data-dir" && i + 1 < argc)
      dataDir = argv[++i];
    else if (a == "--template")
      options.mission = false;
    else {
      std::fprintf(stderr, "levelview: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (!tool::openHeadlessApp("levelview",
                             dataDir.empty() ? nv::app::findDataDir(argv[0], nullptr) : dataDir))
    return 1;
  std::string error;
  nv::level::Description description;
  if (!nv::level::loadDescriptionFile(file, file, description, &error, options)) {
    std::fprintf(stderr, "levelview: %s\n", error.c_str());
    return 1;
  }
  nv::physics::start();
  // The mode text is checked only here, so a misspelt one is reported after the level file has
  // loaded.
  if (!nv::physics::setDrawMode(mode)) {
    std::fprintf(stderr, "levelview: unknown draw mode %s\n", mode.c_str());
    return 2;
  }
  auto level = nv::level::build(description);
  level->setUpParallax();
  nv::physics::addGlobalListener([](const nv::physics::CollisionEvent& e) {
    std::printf("%7.0f ms  %s  %s - %s\n", nv::app::getTimer(), nv::physics::phaseName(e.phase),
                e.self->name.c_str(), e.other->name.c_str());
  });
  // Must be registered before advance(), which runs the frames. It holds `level` by reference, so
  // that variable has to outlive the stepping.
  nv::app::addFrameListener(
      [&](const nv::app::FrameEvent&) { level->move(0.25, 0, nv::app::config().stepMs); });
  nv::app::advance(ms);
  bool ok = nv::app::renderPng(out);
  // Counted before the level is removed, while its bodies still exist.
  std::printf("%zu bodies; wrote %s\n", nv::physics::liveBodies(), out.c_str());
  level->remove();
  nv::app::shutdown();
  return ok ? 0 : 1;
}

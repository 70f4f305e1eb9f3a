// The engine's own captions (alerts) in the ui font, plugged into the native overlay.
#include <filesystem>

#include "engine/bmtext/bmtext.h"
#include "engine/core/log.h"
#include "engine/core/program.h"
#include "engine/native/native.h"

namespace nv::bmtext {
namespace {
// Registers the overlay font under this name, then gives the native overlay a factory that turns
// each caption into a text object. When the font cannot be had, the factory is cleared instead.
const char* const kUiFont = "nv.ui";
}  // namespace

bool installOverlayText() {
  const std::string& file = program().overlayFont;
  std::error_code ec;
  // Passing ec makes a failed lookup count as missing instead of throwing.
  if (file.empty() || !std::filesystem::exists(display::dataDir() + "/" + file, ec) ||
      !registerFont({.name = kUiFont, .glyphFile = file})) {
    nv::log("bmtext", "no \"" + file + "\": alerts show their boxes without text");
    native::setTextFactory(nullptr);
    return false;
  }
  native::setTextFactory([](Group* group, const std::string& text, double x, double y, double size,
                            double wrapWidth, const Color& color) {
    // Size 24 in a font baked at 48 gives scale 0.5; a wrap width of 300 is then passed as 600,
    // since wrapping happens before scaling.
    const double px = fontSize(kUiFont) > 0 ? size / fontSize(kUiFont) : 1;
    auto t = newText({.font = kUiFont,
                      .text = text,
                      .x = x,
                      .y = y,
                      .wrapWidth = wrapWidth > 0 ? wrapWidth / px : 0,
                      .parent = group,
                      .color = color,
                      .keepOnRemoveAll = true});
    t->xScale = t->yScale = px;
  });
  return true;
}

}  // namespace nv::bmtext

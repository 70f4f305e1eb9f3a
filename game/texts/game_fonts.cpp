#include "game/texts/game_fonts.h"

namespace game {

// Split literals so that a hex escape never swallows the letter after it.
const std::string kGameCharset =
    "0123456789A"
    "\xC4"
    "BCDEFGHIJKLMNO"
    "\xD6"
    "PQRSTU"
    "\xDC"
    "VWXYZ'*@():,$.!-%+?;#/_";

void registerGameFont(const std::string& name, double blankWidth,
                      const std::vector<CharOffset>& offsets) {
  nv::bmtext::registerFont({.name = name,
                            .glyphFile = "fonts/" + name + ".fnt",
                            .imageFile = "fonts/" + name + ".png",
                            .charset = kGameCharset,
                            .blankWidth = blankWidth});
  for (const CharOffset& o : offsets) nv::bmtext::setCharYOffset(name, o.ch, o.dy);
}

}  // namespace game

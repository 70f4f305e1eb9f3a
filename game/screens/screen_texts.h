// The title texts as the front-end scenes use them: made by key, held by key, changed, and all
// cleared at once before a scene change. A narrow seam over the title-text module (titleTexts),
// so the scenes reach its fields by key name; the keys are the module's table keys plus its two
// pop texts "UpgradePop" and "MaxReachedPop".
#pragma once
#include <string>

#include "engine/display/display.h"

namespace game::screens::texts {

// Registers the font the titles use (every scene that shows titles calls it when created).
void create();
// Makes the text of a title key ("title", "mission", "missionSelected", ...) and holds it under
// that key; returns it (an empty handle when it cannot be made).
nv::Ref<nv::Object> launch(const std::string& key);
// The text held under a key (an empty handle when there is none).
nv::Ref<nv::Object> field(const std::string& key);
// Changes what the text under a key shows; nothing when there is none.
void setText(const std::string& key, const std::string& text);
// What the text under a key shows ("" when there is none).
std::string textOf(const std::string& key);
// Drops every held text and clears all bitmap texts (titleTexts cleanUp).
void cleanUp();

}  // namespace game::screens::texts

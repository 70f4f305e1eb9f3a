// The scenes' title texts are the title-text module's: this seam only finds a key's field.
#include "game/screens/screen_texts.h"

#include "game/texts/title_texts.h"

namespace game::screens::texts {
namespace {

// The field of a key: a key of the table, or one of the two pop texts.
TextRef* fieldOf(const std::string& key) {
  TitleTexts& t = titleTexts();
  if (key == "UpgradePop") return &t.UpgradePop;
  if (key == "MaxReachedPop") return &t.MaxReachedPop;
  return t.field(key);
}

}  // namespace

void create() { titleTexts().create(); }

nv::Ref<nv::Object> launch(const std::string& key) {
  titleTexts().Launch(key);
  return field(key);
}

nv::Ref<nv::Object> field(const std::string& key) {
  TextRef* f = fieldOf(key);
  return f ? nv::Ref<nv::Object>(*f) : nv::Ref<nv::Object>();
}

void setText(const std::string& key, const std::string& text) {
  TextRef* f = fieldOf(key);
  if (nv::bmtext::Text* t = f ? f->get() : nullptr) t->setText(text);
}

std::string textOf(const std::string& key) {
  TextRef* f = fieldOf(key);
  nv::bmtext::Text* t = f ? f->get() : nullptr;
  return t ? t->text() : std::string();
}

void cleanUp() { titleTexts().cleanUp(); }

}  // namespace game::screens::texts

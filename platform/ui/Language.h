// The active interface language of the module: 1 Portuguese, 2 Spanish,
// 3 English. The language dispatcher sets it; the toolbar translations and
// the message dialogs read it.
//
//   ui::setActiveLanguage(3);
//   ui::onLanguageChanged([](int lang) { ... });   // returns an id for removal
#pragma once

#include <functional>

namespace ui {

int activeLanguage();
// Values outside 1..3 are taken as 1.
void setActiveLanguage(int language);

// Listeners are called after every change of the active language.
int addLanguageListener(std::function<void(int language)> listener);
void removeLanguageListener(int id);

} // namespace ui

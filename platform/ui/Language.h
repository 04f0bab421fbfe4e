// The active interface language of the module: 1 Portuguese, 2 Spanish,
// 3 English. The language dispatcher sets it; the toolbar translations and
// the message dialogs read it.
//
//   ui::setActiveLanguage(3);
//   ui::onLanguageChanged([](int lang) { ... });   // returns an id for removal
//   ui::systemErrorText(ENOSPC);                   // "No space left on device"
//   ui::say("Página", "Página", "Page");            // the active language's text
#pragma once

#include <QString>

#include <functional>

namespace ui {

int activeLanguage();
// Values outside 1..3 are taken as 1.
void setActiveLanguage(int language);

// The text of the active language among its three forms (UTF-8).
QString say(const char* pt, const char* es, const char* en);

// Listeners are called after every change of the active language.
int addLanguageListener(std::function<void(int language)> listener);
void removeLanguageListener(int id);

// The system's text for an errno in the active language (the C library's catalogue through a
// locale of that language, pt_BR, es_ES or C), or in the process's locale when that locale is
// not installed. Independent of the process locale otherwise, and of Qt's translations. EFBIG
// under a file size limit (ulimit -f) names the limit instead.
QString systemErrorText(int error);

} // namespace ui

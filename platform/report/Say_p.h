// A text of the report layer in the module's interface language (the main dispatcher's; Portuguese
// while there is none), as the print dialog and the devices' messages speak it.
//
//   throw Error(say("Falha na impressão.", "Falla en la impresión.", "Printing failed."));
#pragma once

#include "platform/lang/Dispatcher.h"

#include <QString>

namespace report {

inline int language() {
  const lang::Dispatcher* d = lang::Dispatcher::main();
  return d ? d->activeLanguage() : lang::Portuguese;
}

inline QString say(const char* pt, const char* es, const char* en) {
  const int language = report::language();
  return QString::fromUtf8(language == lang::Spanish ? es : language == lang::English ? en : pt);
}

}  // namespace report

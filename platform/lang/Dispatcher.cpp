#include "platform/lang/Dispatcher.h"

#include "platform/lang/Translator.h"

#include <algorithm>
#include <vector>

namespace lang {
namespace {
std::vector<Dispatcher*>& live() {
  static std::vector<Dispatcher*> dispatchers;
  return dispatchers;
}
}  // namespace

Dispatcher::Dispatcher(QObject* parent) : QObject(parent) { live().push_back(this); }

Dispatcher::~Dispatcher() { std::erase(live(), this); }

Dispatcher* Dispatcher::main() { return live().empty() ? nullptr : live().front(); }

QStringList Dispatcher::languageNames() const {
  return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void Dispatcher::setActiveLanguage(int language) {
  if (language < 1 || language > LanguageCount) language = Portuguese;
  if (language == active_) return;
  active_ = language;
  if (main() == this) Translator::mainLanguageChanged(language);
  emit activeLanguageChanged(language);
}

}  // namespace lang

#include "platform/lang/Translator.h"

#include "platform/lang/Dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <vector>

namespace lang {
namespace {

void setCaption(QObject* target, const QString& value) {
  if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow()) {
    w->setWindowTitle(value);
  } else if (auto* b = qobject_cast<QAbstractButton*>(target)) {
    b->setText(value);
  } else if (auto* l = qobject_cast<QLabel*>(target)) {
    l->setText(value);
  } else if (auto* g = qobject_cast<QGroupBox*>(target)) {
    g->setTitle(value);
  } else if (auto* a = qobject_cast<QAction*>(target)) {
    a->setText(value);
  } else {
    target->setProperty("text", value);
  }
}

std::vector<Translator*>& mainFollowers() {
  static std::vector<Translator*> followers;
  return followers;
}

}  // namespace

Translator::Translator(QWidget* form, QString formClass, std::span<const Text> texts,
                       Dispatcher* dispatcher)
    : QObject(form), form_(form), formClass_(std::move(formClass)), texts_(texts),
      dispatcher_(dispatcher), followsMain_(dispatcher == nullptr) {
  setObjectName(QStringLiteral("siLang_") + formClass_.mid(formClass_.startsWith(u'T') ? 1 : 0));
  if (followsMain_) {
    mainFollowers().push_back(this);
    if (Dispatcher* main = Dispatcher::main()) language_ = main->activeLanguage();
  } else if (dispatcher_) {
    connect(dispatcher_, &Dispatcher::activeLanguageChanged, this, &Translator::setLanguage);
    language_ = dispatcher_->activeLanguage();
  }
  apply();
}

Translator::~Translator() { std::erase(mainFollowers(), this); }

void Translator::mainLanguageChanged(int language) {
  const std::vector<Translator*> followers = mainFollowers();
  for (Translator* t : followers) t->setLanguage(language);
}

QString Translator::text(const QString& component, const QString& property) const {
  for (const Text& t : texts_)
    if (component.compare(QLatin1String(t.component), Qt::CaseInsensitive) == 0 &&
        property.compare(QLatin1String(t.property), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(t.texts[language_ - 1]);
  return {};
}

void Translator::setLanguage(int language) {
  if (language < 1 || language > LanguageCount) language = 1;
  language_ = language;
  apply();
}

void Translator::apply() {
  for (const Text& t : texts_) {
    const QString component = QString::fromLatin1(t.component);
    QObject* target = component == formClass_ ? form_ : form_->findChild<QObject*>(component);
    if (!target) continue;
    const QString value = QString::fromUtf8(t.texts[language_ - 1]);
    const QByteArray property(t.property);
    if (property == "Caption")
      setCaption(target, value);
    else if (property == "Hint")
      target->setProperty("toolTip", value);
    else
      target->setProperty(property.constData(), value);
  }
}

}  // namespace lang

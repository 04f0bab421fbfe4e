#pragma once
// A form's translation component: its texts in the three languages, keyed by the form class and
// the component name, applied whenever the dispatcher it follows changes language.
//
//   static const lang::Text kTexts[] = {
//     {"TF_Print_Form5", "Caption", "Relatorio", "Reporte", "Report"},   // the form itself
//     {"B_Sair", "Caption", "&Sair", "&Salir", "E&xit"},
//     {"B_Sair", "Hint", "Fechar a janela", "Cierre la ventana", "Close the window"},
//   };
//   new lang::Translator(form, "TF_Print_Form5", kTexts);   // owned by the form
//
// "Caption" sets a window's title, a button's or label's text, a group box's title; "Hint" sets the
// tool tip; any other name sets the Qt property of that name. A component the form does not hold is
// skipped.
#include <QObject>
#include <QPointer>
#include <QString>
#include <span>

class QWidget;

namespace lang {

class Dispatcher;

struct Text {
  const char* component;  // the component's objectName, or the form class for the form itself
  const char* property;   // "Caption", "Hint" or a Qt property name
  const char* texts[3];   // Portuguese, Spanish, English (UTF-8)
};

class Translator : public QObject {
  Q_OBJECT
public:
  // Follows `dispatcher`, or, when none is given, whichever dispatcher is Dispatcher::main() at
  // the time of a change (also one created after this translator; language 1 until then).
  Translator(QWidget* form, QString formClass, std::span<const Text> texts,
             Dispatcher* dispatcher = nullptr);
  ~Translator() override;

  // Called by the main dispatcher when its language changes.
  static void mainLanguageChanged(int language);

  QString formClass() const { return formClass_; }
  int language() const { return language_; }
  // The text of an entry in the current language; empty when there is no such entry.
  QString text(const QString& component, const QString& property) const;
  // Applies the texts of `language` (1..3; another number selects 1) to the form.
  void setLanguage(int language);

private:
  void apply();

  QWidget* form_;
  QString formClass_;
  std::span<const Text> texts_;
  QPointer<Dispatcher> dispatcher_;
  bool followsMain_;
  int language_ = 1;
};

}  // namespace lang

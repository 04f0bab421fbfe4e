#pragma once
// The language dispatcher: the module's three interface languages and the active one.
//
//   lang::Dispatcher d;                 // the first live dispatcher becomes lang::Dispatcher::main()
//   d.setActiveLanguage(lang::English); // every lang::Translator following it re-applies its texts
//
// Languages are numbered from 1: 1 Portuguese, 2 Spanish, 3 English.
#include <QObject>
#include <QString>
#include <QStringList>

namespace lang {

inline constexpr int Portuguese = 1;
inline constexpr int Spanish = 2;
inline constexpr int English = 3;
inline constexpr int LanguageCount = 3;

class Dispatcher : public QObject {
  Q_OBJECT
public:
  explicit Dispatcher(QObject* parent = nullptr);
  ~Dispatcher() override;

  // The dispatcher that translation components follow: the oldest one alive, or none.
  static Dispatcher* main();

  // "Portuguese", "Spanish", "English".
  QStringList languageNames() const;
  int activeLanguage() const { return active_; }
  // A number outside 1..3 selects language 1.
  void setActiveLanguage(int language);

signals:
  void activeLanguageChanged(int language);

private:
  int active_ = Portuguese;
};

}  // namespace lang

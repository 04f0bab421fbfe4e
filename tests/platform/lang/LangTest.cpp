/*
 * Tests the language dispatcher and the per-form translator. A dispatcher numbers its languages
 * from 1 and falls back to the first for any number out of range. The oldest dispatcher still
 * alive is the main one. A translator takes texts from a table keyed by object name and property,
 * and applies the active language's column to a form's title and its named children. It follows
 * the main dispatcher, including one made after the translator, and keeps working when that
 * dispatcher goes.
 */
#include "platform/lang/Dispatcher.h"
#include "platform/lang/Translator.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each row gives an object name, a property, then the Portuguese, Spanish and English texts, in
// the order languageNames() reports. The last row names an object that DemoForm does not have.
const lang::Text kTexts[] = {
    {"TF_Demo", "Caption", "Relatorio", "Reporte", "Report"},
    {"B_Sair", "Caption", "&Sair", "&Salir", "E&xit"},
    {"B_Sair", "Hint", "Fechar a janela", "Cierre la ventana", "Close the window"},
    {"lblTitulo", "Caption", "Título", "Título", "Title"},
    {"B_Ausente", "Caption", "x", "y", "z"},
};

// The object names are all that link these widgets to rows of kTexts; the button's constructor
// text shows whether any translation has been applied yet.
struct DemoForm : QDialog {
  QPushButton* sair = new QPushButton(QStringLiteral("&Sair"), this);
  QLabel* titulo = new QLabel(this);
  DemoForm() {
    sair->setObjectName(QStringLiteral("B_Sair"));
    titulo->setObjectName(QStringLiteral("lblTitulo"));
  }
};

class LangTest : public ::testing::Test {
protected:
  // Widgets need a QApplication. argc and argv are static because the application keeps references
  // to them, and the guard stops a second instance being made in the same process.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_lang";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

TEST_F(LangTest, DispatcherNumbersItsLanguagesAndFallsBackToTheFirst) {
  lang::Dispatcher d;
  EXPECT_EQ(d.languageNames(), (QStringList{"Portuguese", "Spanish", "English"}));
  EXPECT_EQ(d.activeLanguage(), 1);
  int changes = 0;
  QObject::connect(&d, &lang::Dispatcher::activeLanguageChanged, [&changes] { ++changes; });
  // Cases {0, 1}, {4, 1} and {-7, 1} show that any number outside 1..3 selects the first language;
  // the final {1, 1} is already active, so it emits no signal.
  const struct { int set, expect; } cases[] = {{2, 2}, {3, 3}, {0, 1}, {4, 1}, {-7, 1}, {1, 1}};
  for (const auto& c : cases) {
    d.setActiveLanguage(c.set);
    EXPECT_EQ(d.activeLanguage(), c.expect) << c.set;
  }
  EXPECT_EQ(changes, 3);  // 2, 3, then back to 1; setting the active one again is silent
}

TEST_F(LangTest, MainDispatcherIsTheOldestAlive) {
  // Checks that no dispatcher from an earlier test is still alive.
  EXPECT_EQ(lang::Dispatcher::main(), nullptr);
  auto first = std::make_unique<lang::Dispatcher>();
  lang::Dispatcher second;
  EXPECT_EQ(lang::Dispatcher::main(), first.get());
  first.reset();
  EXPECT_EQ(lang::Dispatcher::main(), &second);
}

TEST_F(LangTest, TranslatorFollowsTheDispatcherAndOutlivesIt) {
  auto d = std::make_unique<lang::Dispatcher>();
  d->setActiveLanguage(lang::Spanish);
  DemoForm form;
  auto* t = new lang::Translator(&form, QStringLiteral("TF_Demo"), kTexts);
  // The expected name comes from "TF_Demo": its leading T is dropped and "siLang_" is put in
  // front.
  EXPECT_EQ(t->objectName(), QStringLiteral("siLang_F_Demo"));
  // Created while Spanish is active: applied at once.
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Reporte"));
  EXPECT_EQ(form.sair->text(), QStringLiteral("&Salir"));

  d->setActiveLanguage(lang::English);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Report"));
  EXPECT_EQ(form.sair->text(), QStringLiteral("E&xit"));
  EXPECT_EQ(form.sair->toolTip(), QStringLiteral("Close the window"));
  EXPECT_EQ(form.titulo->text(), QStringLiteral("Title"));
  // The lookup matches both the object name and the property regardless of case, and an unknown
  // pair gives a null QString.
  EXPECT_EQ(t->text(QStringLiteral("b_sair"), QStringLiteral("hint")),
            QStringLiteral("Close the window"));
  EXPECT_EQ(t->text(QStringLiteral("B_Nada"), QStringLiteral("Caption")), QString());

  d->setActiveLanguage(lang::Portuguese);
  EXPECT_EQ(form.titulo->text(), QStringLiteral("Título"));

  d.reset();  // the form keeps its texts and no longer follows anything
  // With no dispatcher left, a translator can still switch language when told to directly.
  t->setLanguage(lang::English);
  EXPECT_EQ(form.sair->text(), QStringLiteral("E&xit"));
}

TEST_F(LangTest, TranslatorMadeBeforeTheDispatcherFollowsItOnceItExists) {
  DemoForm form;
  new lang::Translator(&form, QStringLiteral("TF_Demo"), kTexts);
  // With no dispatcher yet, nothing is applied and the button keeps its constructor text.
  EXPECT_EQ(form.sair->text(), QStringLiteral("&Sair"));
  lang::Dispatcher main;
  lang::Dispatcher other;  // not the main one: followers of the main dispatcher ignore it
  other.setActiveLanguage(lang::Spanish);
  EXPECT_EQ(form.sair->text(), QStringLiteral("&Sair"));
  main.setActiveLanguage(lang::English);
  EXPECT_EQ(form.sair->text(), QStringLiteral("E&xit"));
}

}  // namespace

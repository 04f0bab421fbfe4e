/*
 * Tests for the grid support code: the INI reader, the localizer built on it, and what happens at
 * exit when the library was initialized but never finalized. IniFile::parse works on in-memory
 * text, while IniFile::load and Localizer::loadFromFile read files written by writeFile into a
 * temporary directory. Localizer is a singleton that grid::localized consults; initialize must run
 * before it is used, and finalize empties it.
 */
#include "platform/grid/IniFile.h"
#include "platform/grid/Localizer.h"
#include "platform/grid/Pack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Uses EXPECT rather than ASSERT, so a failed open is reported without stopping the test. The mode
// is applied after closing; the default 0600 is owner read and write only.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& text,
                  mode_t mode = 0600) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  ::chmod(QFile::encodeName(path).constData(), mode);
  return path;
}

// Keys before any header belong to a section with an empty name. Section and key lookups ignore
// case, and CRLF line ends are accepted. Values are trimmed at both ends but otherwise kept as
// written, quotes included. Only the first "=" splits a line, so "a=b=c" yields "b=c".
TEST(IniFile, KeepsOrderAndTakesValuesAsPlainText) {
  const grid::IniFile ini = grid::IniFile::parse(
      "\xEF\xBB\xBF; comment\n"
      "top = level\n"
      "[Primeira]\r\n"
      "# another comment\n"
      "  Texto = Arraste, solte; 100% \"pronto\"  \n"
      "vazio=\n"
      "\n"
      "[segunda]\n"
      "a=b=c\n");
  ASSERT_EQ(ini.sections().size(), 3u);
  EXPECT_EQ(ini.sections()[0].name, QString());
  EXPECT_EQ(ini.sections()[1].name, QStringLiteral("Primeira"));
  EXPECT_EQ(ini.sections()[2].name, QStringLiteral("segunda"));
  EXPECT_EQ(ini.value("", "top"), QStringLiteral("level"));
  EXPECT_EQ(ini.value("PRIMEIRA", "texto"), QStringLiteral("Arraste, solte; 100% \"pronto\""));
  EXPECT_TRUE(ini.contains("Primeira", "vazio"));
  // An empty value counts as present, so the fallback "x" is not used; only a missing key returns
  // it.
  EXPECT_EQ(ini.value("Primeira", "vazio", "x"), QString());
  EXPECT_EQ(ini.value("Segunda", "a"), QStringLiteral("b=c"));
  EXPECT_EQ(ini.value("Segunda", "nada", "x"), QStringLiteral("x"));
}

// The settings files take a comment after a blank; the translation file keeps ";" and "#" as
// text everywhere but at a line's start.
TEST(IniFile, TrailingCommentsOnlyWhereAsked) {
  // With TrailingComments, ";" or "#" starts a comment only when a blank comes before it. So
  // "a;b#c" and "#a" stay whole, and "k= ; c" leaves an empty value.
  const struct { const char* line; const char* trailing; const char* plain; } cases[] = {
      {"k=a ; c", "a", "a ; c"},
      {"k=a\t# c", "a", "a\t# c"},
      {"k=a;b#c", "a;b#c", "a;b#c"},
      {"k=#a", "#a", "#a"},
      {"k= ; c", "", "; c"},
      {"k = a b   ; c ; d", "a b", "a b   ; c ; d"},
  };
  for (const auto& c : cases) {
    const QByteArray text = QByteArray("[S]   ; the section\n") + c.line + "\n";
    const grid::IniFile ini = grid::IniFile::parse(text, {}, grid::IniFile::TrailingComments);
    EXPECT_EQ(ini.value("S", "k", "absent"), QString::fromUtf8(c.trailing)) << c.line;
    const grid::IniFile plain = grid::IniFile::parse(QByteArray("[S]\n") + c.line + "\n");
    EXPECT_EQ(plain.value("S", "k", "absent"), QString::fromUtf8(c.plain)) << c.line;
  }
  // Without the option, the comment after "[S]" is not allowed, so this header line is refused.
  EXPECT_THROW(grid::IniFile::parse("[S]   ; the section\n"), grid::IniError);
}

TEST(IniFile, RefusesLinesThatAreNotIni) {
  // Covered here: a line without "=", a key with no name, and a header missing its "]".
  for (const char* text : {"[a]\njust words\n", "=value\n", "[a\nk=v\n"}) {
    try {
      grid::IniFile::parse(text, QStringLiteral("t.ini"));
      ADD_FAILURE() << text;
    } catch (const grid::IniError& e) {
      // Each error names the file passed to parse and the offending line.
      EXPECT_NE(std::string(e.what()).find("t.ini, line"), std::string::npos) << e.what();
    }
  }
}

TEST(IniFile, RefusesARepeatedSectionOrKeyWithItsLine) {
  const struct { const char* text; const char* error; } cases[] = {
      {"[a]\n[b]\n[A]\nk=w\n", "t.ini, line 3: the section [A] appears a second time"},
      {"k=v\n[b]\n[]\n", "t.ini, line 3: the section [] appears a second time"},
      {"[a]\n\n [ a ] \n", "t.ini, line 3: the section [a] appears a second time"},
      {"[a]\nUserName=x\nusername = y\n", "t.ini, line 3: the key username appears a second time in [a]"},
      {"k=1\n; k=2\nk=3   ; again\n", "t.ini, line 3: the key k appears a second time in []"},
      {"[a]\nk=\n[b]\nk=v\nK=v\n", "t.ini, line 5: the key K appears a second time in [b]"},
  };
  for (const auto& c : cases) {
    try {
      grid::IniFile::parse(c.text, QStringLiteral("t.ini"), grid::IniFile::TrailingComments);
      ADD_FAILURE() << c.text;
    } catch (const grid::IniError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  // One key in two sections is two settings.
  const grid::IniFile ini = grid::IniFile::parse("[a]\nk=1\n[b]\nk=2\n");
  EXPECT_EQ(ini.value(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("1"));
  EXPECT_EQ(ini.value(QStringLiteral("b"), QStringLiteral("k")), QStringLiteral("2"));
  QTemporaryDir dir;
  // Passing a directory instead of a file is also refused.
  EXPECT_THROW(grid::IniFile::load(dir.path()), grid::IniError);
}

TEST(IniFile, OwnerOnlyRefusesFilesOthersMayRead) {
  QTemporaryDir dir;
  // Any group or other permission bit leads to refusal; 0700 passes because only owner bits are
  // set.
  const struct { mode_t mode; bool refused; } cases[] = {
      {0600, false}, {0400, false}, {0700, false}, {0640, true}, {0604, true}, {0620, true},
      {0666, true}};
  for (const auto& c : cases) {
    const QString path = writeFile(dir, "s.ini", "[Database]\nPassword=segredo\n", c.mode);
    EXPECT_NO_THROW(grid::IniFile::load(path)) << std::oct << c.mode;  // any mode without the check
    try {
      const grid::IniFile ini = grid::IniFile::load(path, grid::IniFile::OwnerOnly);
      EXPECT_FALSE(c.refused) << std::oct << c.mode;
      EXPECT_EQ(ini.value("Database", "Password"), QStringLiteral("segredo"));
    } catch (const grid::IniError& e) {
      EXPECT_TRUE(c.refused) << std::oct << c.mode;
      const std::string what = e.what();
      EXPECT_NE(what.find("chmod 600"), std::string::npos) << what;
      // The refusal tells the user to run chmod 600 and never echoes the file's contents.
      EXPECT_EQ(what.find("segredo"), std::string::npos) << what;
    }
  }
  EXPECT_THROW(grid::IniFile::load(dir.filePath("absent.ini"), grid::IniFile::OwnerOnly),
               grid::IniError);
}

TEST(Localizer, SelectsLanguagesOfTheFileInTheirOrder) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "t.ini",
                                 "[Português]\nGrid.NoData=<Sem dados>\n"
                                 "[English]\nGrid.NoData=<No rows>\n",
                                 0644);
  grid::initialize();
  grid::Localizer& l = grid::Localizer::instance();
  // Before any file is loaded, the built-in default text is returned.
  EXPECT_EQ(grid::localized("Grid.NoData", "<No data to display>"),
            QStringLiteral("<No data to display>"));
  l.loadFromFile(path);
  EXPECT_EQ(l.languageCount(), 2);
  EXPECT_EQ(l.languageName(1), QStringLiteral("Português"));
  // Indexes count from 1. Selecting 3 with two languages leaves 2 in place, while 0 is expected to
  // give 1.
  const struct { int select, kept; const char* text; } cases[] = {
      {1, 1, "<Sem dados>"}, {2, 2, "<No rows>"}, {3, 2, "<No rows>"}, {0, 1, "<Sem dados>"}};
  l.setActive(true);
  for (const auto& c : cases) {
    l.setLanguageIndex(c.select);
    EXPECT_EQ(l.languageIndex(), c.kept) << c.select;
    EXPECT_EQ(grid::localized("Grid.NoData", "built-in"), QString::fromUtf8(c.text)) << c.select;
  }
  EXPECT_EQ(grid::localized("Grid.Other", "built-in"), QStringLiteral("built-in"));
  l.setActive(false);
  // While inactive, the loaded texts are ignored and every key returns its built-in text.
  EXPECT_EQ(grid::localized("Grid.NoData", "built-in"), QStringLiteral("built-in"));

  // A file that is not valid leaves the texts loaded before.
  const QString bad = writeFile(dir, "bad.ini", "Grid.NoData=orphan\n");
  EXPECT_THROW(l.loadFromFile(bad), grid::IniError);
  EXPECT_THROW(l.loadFromFile(dir.filePath("absent.ini")), grid::IniError);
  EXPECT_EQ(l.languageCount(), 2);

  grid::finalize();
  EXPECT_FALSE(grid::initialized());
  EXPECT_EQ(l.languageCount(), 0);
}

TEST(PackDeathTest, UnloadWithoutFinalizeReportsIt) {
  // The child calls initialize and exits with code 0 without calling finalize. It still exits 0,
  // but the warning must appear on stderr.
  EXPECT_EXIT(
      {
        grid::initialize();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "Need call dxFinalize before free library!");
}

}  // namespace

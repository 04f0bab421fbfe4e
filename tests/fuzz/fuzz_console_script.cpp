// The console's script splitter against a model: the input's bytes choose a script of known
// statements (plain statements ended by ';' or by a line holding '/', anonymous blocks ended by
// such a line, empty statements, comments before a statement), with string literals, quoted
// names and comments that hold ';' and '/' lines, laid out over lines at random. Fed line by line,
// each line perhaps cut into parts anywhere (as the console feeds a long line), the splitter must
// give back exactly the statements the script was made of.
#include "host/erpdb/ErpConsole.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

// Pieces of a statement's text; none of them is a line holding only '/' outside a literal or a
// comment, and none begins a statement with BEGIN or DECLARE.
const char* const kPieces[] = {
    "x",       "1",          "t.a",         "'a;b'",      "'it''s; ok'", "\"q;\"",      "/* ; */",
    "/*\n/\n*/", "'\n/\n'",  "-- c; /\n",   "1/2",        "(",           ")",           ",",
    "nvl(a, ';')", "--\n",   "'--;'",       "/* -- */",   "\"a\"\"b\"",  "begin_x",     "'/*'",
};
const char* const kStarts[] = {"select", "update", "insert", "delete", "with", "create"};
const char* const kBlockStarts[] = {"BEGIN", "begin", "DECLARE", "declare"};
const char* const kGaps[] = {" ", "\n", "  ", "\t", " \n  "};
const char* const kLeading[] = {"", "/* a; comment */ ", "-- a line; comment\n", "\n\n"};

template <class T, size_t N>
const char* pick(FuzzInput& in, T (&table)[N]) {
  return table[in.byte() % N];
}

// A statement's text: a first word, then pieces with gaps between them.
QString body(FuzzInput& in, const char* first) {
  QString s = QString::fromLatin1(first);
  for (int n = in.byte() % 6; n > 0; --n) {
    s += QString::fromLatin1(pick(in, kGaps));
    s += QString::fromLatin1(pick(in, kPieces));
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  QString script;
  QStringList expected;
  for (int n = 0; n < 12 && !in.empty(); ++n) {
    script += QString::fromLatin1(pick(in, kLeading));
    switch (in.byte() % 5) {
      case 0:  // ended by ';', perhaps with more on its line
      case 1: {
        const QString s = body(in, pick(in, kStarts));
        expected << s.trimmed();
        script += s + QLatin1Char(';') + QString::fromLatin1(pick(in, kGaps));
        break;
      }
      case 2: {  // ended by a line holding '/'
        const QString s = body(in, pick(in, kStarts));
        expected << s.trimmed();
        script += s + QStringLiteral("\n / \n");
        break;
      }
      case 3: {  // a block: its ';' belong to it, a line holding '/' ends it
        QString s = body(in, pick(in, kBlockStarts));
        for (int k = in.byte() % 3; k > 0; --k) s += QLatin1Char(';') + body(in, "\n  null");
        s += QStringLiteral(";\nEND;");
        expected << s;
        script += s + QStringLiteral("\n/\n");
        break;
      }
      default:  // an empty statement
        script += QStringLiteral(";\n");
    }
  }
  if (in.byte() % 2) {  // a last statement without its ';'
    const QString s = body(in, pick(in, kStarts));
    expected << s.trimmed();
    script += s;
  }

  // the bytes left choose where lines are cut: each byte one cut of the next line, 0 for none
  erpdb::SqlScript splitter;
  QStringList got;
  for (const QString& line : script.split(QLatin1Char('\n'))) {
    qsizetype from = 0;
    for (uint8_t cut; from < line.size() && (cut = in.byte()) != 0;) {
      const qsizetype n = cut % (line.size() - from + 1);
      got += splitter.feedPart(line.mid(from, n));
      from += n;
    }
    got += splitter.feed(line.mid(from));
  }
  if (!splitter.rest().isEmpty()) got << splitter.rest();
  if (got != expected) std::abort();
  return 0;
}

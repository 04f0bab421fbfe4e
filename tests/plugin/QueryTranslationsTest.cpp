// The translations of the module's queries, byte for byte: every statement text that the module,
// its integrations and the ERP's routines hand the engine, as recorded in query_translations.txt,
// translates on the ERP's catalogue to exactly the recorded program. A change of the translator
// that moves any of them shows here; when it is meant, record again:
//   KELBO_RECORD_TRANSLATIONS=1 build/bin/test_plugin_query_translations
#include "tests/plugin/ErpFixture.h"

#include "platform/db/connection/Connection.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Record {
  bool body = false;     // a routine body (statements separated by ';')
  std::string sql;
  std::string program;   // the recorded translation
};

std::string recordsPath() {
  return qEnvironmentVariable("KELBO_SOURCE_DIR").toStdString() + "/tests/plugin/query_translations.txt";
}

// "@@ statement" or "@@ body", the text, "@@ gives", the program, "@@ end": each text line as it
// stands, so that a text's own line breaks and blanks survive.
std::vector<Record> readRecords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Record> out;
  std::string line;
  Record* r = nullptr;
  std::string* into = nullptr;
  std::vector<std::string> lines;
  auto flush = [&] {
    if (!into) return;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) joined += '\n';
      joined += lines[i];
    }
    *into = joined;
    lines.clear();
  };
  while (std::getline(in, line)) {
    if (line == "@@ statement" || line == "@@ body") {
      out.push_back({line == "@@ body", {}, {}});
      r = &out.back();
      into = &r->sql;
    } else if (r && line == "@@ gives") {
      flush();
      into = &r->program;
    } else if (r && line == "@@ end") {
      flush();
      into = nullptr;
      r = nullptr;
    } else if (into) {
      lines.push_back(line);
    }
  }
  return out;
}

const char* kindName(db::detail::StepKind k) {
  using K = db::detail::StepKind;
  switch (k) {
    case K::Sql: return "sql";
    case K::Call: return "call";
    case K::SetRole: return "set role";
    case K::CreateUser: return "create user";
    case K::CreateRole: return "create role";
    case K::CreateTempTable: return "create temporary table";
    case K::Commit: return "commit";
    case K::Rollback: return "rollback";
  }
  return "?";
}

std::string routineName(db::Handle& h, int index) {
  const db::detail::Routine& r = h.routine(index);
  return r.owner + "." + (r.package.empty() ? "" : r.package + ".") + r.name;
}

// A program as text; routines by name, not by their place in the catalogue.
std::string programText(db::Handle& h, const Record& r) {
  std::string out;
  try {
    const db::detail::Program p =
        r.body ? db::detail::translateBody(r.sql, h) : db::detail::translate(r.sql, h);
    static const std::regex fn("ORA_FN\\(([0-9]+)");
    for (const db::detail::Step& s : p.steps) {
      out += kindName(s.kind);
      if (s.routine >= 0) {
        out += ' ';
        out += routineName(h, s.routine);
        out += " (" + std::to_string(s.argCount) + ")";
      }
      if (!s.name.empty()) {
        out += ' ';
        out += s.name;
      }
      std::string sql;
      auto it = std::sregex_iterator(s.sql.begin(), s.sql.end(), fn);
      size_t at = 0;
      for (; it != std::sregex_iterator(); ++it) {
        sql += s.sql.substr(at, size_t(it->position()) - at);
        sql += "ORA_FN(";
        sql += routineName(h, std::stoi((*it)[1]));
        at = size_t(it->position() + it->length());
      }
      sql += s.sql.substr(at);
      out += ": " + sql + "\n";
    }
    std::string binds;
    for (const std::string& b : p.binds) {
      if (!binds.empty()) binds += ", ";
      binds += b;
    }
    out += "binds: " + binds + (p.block ? "\nblock" : "");
    // the binds the connection stores as their columns declare
    for (const db::detail::StoredBind& b : p.storedBinds)
      out += "\nstored: ?" + std::to_string(b.bind + 1) + " " + b.spec + " " + b.column;
  } catch (const db::Error& e) {
    out = std::string("error: ") + e.what();
  }
  return out;
}

TEST(QueryTranslations, EveryQueryOfTheModuleTranslatesAsRecorded) {
  ErpFixture erp;
  db::Handle& h = *erp.admin->handle();
  std::vector<Record> records = readRecords(recordsPath());
  ASSERT_GT(records.size(), 30u) << recordsPath();
  if (qEnvironmentVariableIsSet("KELBO_RECORD_TRANSLATIONS")) {
    std::ofstream out(recordsPath(), std::ios::binary | std::ios::trunc);
    for (Record& r : records)
      out << (r.body ? "@@ body\n" : "@@ statement\n") << r.sql << "\n@@ gives\n" << programText(h, r) << "\n@@ end\n";
    GTEST_SKIP() << "recorded " << records.size() << " translations";
  }
  for (const Record& r : records) EXPECT_EQ(programText(h, r), r.program) << r.sql;
}

}  // namespace

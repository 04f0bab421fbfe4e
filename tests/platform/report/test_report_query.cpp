// A report over a query of the database engine, printed to PDF.
#include "Fixture.h"
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"
#include "platform/db/Query.h"
#include "platform/report/Devices.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/QueryPipeline.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs one statement on a fresh query bound to the ADMIN connection and discards the query; the
// test uses it for the table's DDL.
void exec(const QString& sql) {
  db::Query q(QStringLiteral("ADMIN"));
  q.setSql(sql);
  q.execSQL();
}

// Groups three sales by agent. Each agent's group footer sums only that agent's VALOR (ANA 10.5 +
// 2 = 12,50; BETO -1,25), and the summary sums every row (11,25).
TEST(ReportQuery, GroupsAndSumsOverAQuery) {
  QTemporaryDir dir;
  db::oracle::createServer(dir.path());
  auto admin = db::oracle::openAdministrative(dir.path(), QStringLiteral("ADMIN"));
  exec("CREATE TABLE VENDA (AGENTE VARCHAR2(20), VALOR NUMBER, EMISSAO DATE)");
  struct {
    const char* agente;
    double valor;
    int dia;
  } rows[] = {{"ANA", 10.5, 5}, {"ANA", 2, 6}, {"BETO", -1.25, 7}};
  for (const auto& row : rows) {
    db::Query ins(QStringLiteral("ADMIN"));
    ins.setSql("INSERT INTO VENDA VALUES (:agente, :valor, :emissao)");
    ins.paramByName("agente").setString(row.agente);
    ins.paramByName("valor").setFloat(row.valor);
    ins.paramByName("emissao").setDate(QDate(2024, 3, row.dia));
    ins.execSQL();
  }

  db::Query q(QStringLiteral("ADMIN"));
  // Ordering by AGENTE keeps each agent's rows together, so the grpAgente group on "agente" breaks
  // once per agent; ordering by EMISSAO fixes the order of the detail dates.
  q.setSql({"SELECT AGENTE, VALOR, EMISSAO", "  FROM VENDA", " ORDER BY AGENTE, EMISSAO"});
  report::Report r;
  report::QueryPipeline pipe(q);
  r.setPipeline(&pipe);
  report::Group& g = r.addGroup("grpAgente", "agente");
  g.header().height = 5;
  g.header().add(report::Kind::DBText, "txtAgente", "AGENTE", 0, 0, 40, 4);
  g.footer().height = 5;
  g.footer().add(report::Kind::DBCalc, "sumAgente", "VALOR", 100, 0, 30, 4, {}, report::Align::Right, "#,0.00;-#,0.00")
      .resetGroup = &g;
  r.detail().height = 5;
  r.detail().add(report::Kind::DBText, "txtEmissao", "EMISSAO", 0, 0, 30, 4, {}, report::Align::Left, "dd/mm/yyyy");
  r.summary().height = 5;
  // With no resetGroup this sum runs over every row: 10.5 + 2 - 1.25 = 11.25.
  r.summary().add(report::Kind::DBCalc, "sumTotal", "VALOR", 100, 0, 30, 4, {}, report::Align::Right, "#,0.00;-#,0.00");

  // The pipeline does not open its query.
  const QString pdf = dir.filePath("venda.pdf");
  {
    report::PdfDevice dev(pdf, "Report");
    // The query is still closed here, so printing throws report::Error instead of opening it.
    EXPECT_THROW(report::printReport(r, dev), report::Error);
  }
  q.open();
  report::PdfDevice dev(pdf, "Report");
  // After q.open() the same report prints and printReport returns 1.
  EXPECT_EQ(report::printReport(r, dev), 1);
  QStringList words;
  for (const auto& w : fixture::pdfWords(pdf)) words << w.text;
  // Words come in band order: group header, detail dates, group footer, and then the summary after
  // the last group. The formats turn 12.5 into "12,50" and -1.25 into "-1,25".
  EXPECT_EQ(words, (QStringList{"ANA", "05/03/2024", "06/03/2024", "12,50", "BETO", "07/03/2024", "-1,25", "11,25"}));
  EXPECT_TRUE(q.isActive());  // still open after the run
}

}  // namespace

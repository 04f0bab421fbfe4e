// A report pipeline over a query of the database engine. The pipeline does not open the
// query: the caller opens it before the report runs (and it stays open afterwards).
//
//   db::Query Q_Relatorio("Data_Base");  ...  Q_Relatorio.open();
//   report::QueryPipeline ppDBPipeline1(Q_Relatorio);
//   ppRelatorio.setPipeline(&ppDBPipeline1);
#pragma once

#include "platform/report/Report.h"

namespace db {
class Query;
}

namespace report {

class QueryPipeline : public DataPipeline {
 public:
  explicit QueryPipeline(db::Query& query) : query_(query) {}
  db::Query& query() const { return query_; }
  QString userName = QStringLiteral("DBPipeline1");

  QStringList fieldNames() const override;
  void first() override;  // fails when the query is not open
  bool eof() const override;
  void next() override;
  QVariant value(int field) const override;

 private:
  db::Query& query_;
};

}  // namespace report

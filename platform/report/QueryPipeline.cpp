/*
 * Passes the report's walk over rows straight to a query the caller opened; only first() insists
 * that it is open.
 */
#include "platform/report/QueryPipeline.h"

#include "platform/db/Query.h"

namespace report {

QStringList QueryPipeline::fieldNames() const { return query_.fieldNames(); }

void QueryPipeline::first() {
  if (!query_.isActive()) throw Error(QStringLiteral("%1: the data set is not open").arg(userName));
  query_.first();
}

bool QueryPipeline::eof() const { return !query_.isActive() || query_.eof(); }

void QueryPipeline::next() { query_.next(); }

QVariant QueryPipeline::value(int field) const {
  // A field out of range, or a row past the end, gives an empty QVariant rather than failing.
  if (field < 0 || field >= query_.fieldCount() || query_.eof()) return {};
  return query_.field(field).value();
}

}  // namespace report

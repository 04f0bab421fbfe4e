// The layout of the printout "Relação Inconsistências Contabilização" (report `Relatorio` of
// the accounting-inconsistency list), as data. The list form adds its before-print handler
// (company and period lines) and its pipeline over the inconsistency query.
#pragma once

namespace report {
class Report;
}

void BuildRelatorioInconsistenciaLayout(report::Report& Relatorio);

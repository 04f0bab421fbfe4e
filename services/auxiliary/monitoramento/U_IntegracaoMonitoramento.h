#pragma once
// The query texts with which the trip-monitoring integration reads the ERP database: the
// company's integration parameters, then for one load list the trip, its deliveries (one row
// per delivery place), the invoices of a delivery place and the items of an invoice. Column
// names follow the trip contracts' members (CNPJ_UNIDADE for CNPJUnidade); QTDE_REG carries
// the number of rows. Parameters are bound by name; no routine of the module runs these.

namespace monitoring {

// Exported by the module library under these names (C linkage), so that the integration finds
// them in the loaded module.
extern "C" {
extern const char* const SQL_PARAMETROS_MONITORAMENTO;
extern const char* const SQL_VIAGEM_MONITORAMENTO;
extern const char* const SQL_ENTREGAS_MONITORAMENTO;
extern const char* const SQL_NOTAS_FISCAIS_MONITORAMENTO;
extern const char* const SQL_ITENS_MONITORAMENTO;
}

}  // namespace monitoring

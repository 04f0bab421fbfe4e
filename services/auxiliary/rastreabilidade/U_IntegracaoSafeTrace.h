#pragma once
// The query texts with which the meat-traceability integration reads the ERP database: its
// parameters, the date window and the taking-part orders of a load list, file 2 (one row per
// shipped box), file 1 (slaughter and origin per carcass quarter), the slaughter data of an
// entry lot, the count of slaughter records and the plants' database links. Parameters are
// bound by name; the colons of the quoted date format mark none.

namespace traceability {

// Exported by the module library under these names (C linkage), so that the integration finds
// them in the loaded module.
extern "C" {
extern const char* const SQL_PARAMETROS_RASTREABILIDADE;
extern const char* const SQL_PERIODO_RASTREABILIDADE;
extern const char* const SQL_PEDIDOS_RASTREABILIDADE;
extern const char* const SQL_ARQUIVO2_RASTREABILIDADE;
extern const char* const SQL_ARQUIVO1_RASTREABILIDADE;
extern const char* const SQL_ABATE_LOTE_RASTREABILIDADE;
extern const char* const SQL_QTDE_ABATES_RASTREABILIDADE;
extern const char* const SQL_DBLINKS_RASTREABILIDADE;
}

}  // namespace traceability

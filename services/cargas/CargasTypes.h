#pragma once
// Registration data of the types the cargo client owns, one list per declaration file.
#include <cstddef>

#include "platform/soap/Registry.h"

namespace freight {

struct RowList {
    const soap::TypeRow* rows;
    size_t count;
};

RowList CargasEnumerationRows();
RowList CargasArrayRows();
RowList CargasWrapperRows();
RowList PessoasRows();
RowList CargasLoadIntegrationRows();
RowList CargasLoadMessageRows();
RowList DocumentosCTeRows();
RowList CargasFrotaRows();
RowList NotasPedidosRows();

}  // namespace freight

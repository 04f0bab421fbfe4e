#include "services/cargas/Register.h"

#include "services/cargas/CargasTypes.h"
#include "services/cargas/Namespaces.h"

namespace freight {

namespace {
bool g_registered = false;

std::string RowNamespace(const char* tail) { return NamespaceOf(tail); }

void Register(RowList list) { soap::RegisterTypeRows(list.rows, list.count, &RowNamespace); }
}  // namespace

void RegisterCargas() {
    if (g_registered) return;
    g_registered = true;
    Register(CargasEnumerationRows());
    Register(CargasArrayRows());
    Register(CargasWrapperRows());
    Register(PessoasRows());
    Register(CargasLoadIntegrationRows());
    Register(CargasLoadMessageRows());
    Register(DocumentosCTeRows());
    Register(CargasFrotaRows());
    Register(NotasPedidosRows());
}

void FinalizeCargas() { g_registered = false; }

}  // namespace freight

/*
 * Registers the cargo client's SOAP interface and all of its type rows once per load. A file-level
 * flag turns repeat calls into no-ops, and FinalizeCargas clears that flag. Each row list goes to
 * the type registry with NamespaceOf resolving the row's namespace tail.
 */
#include "services/cargas/Register.h"

#include "services/cargas/CargasTypes.h"
#include "services/cargas/ICargas.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/ServiceRegistration.h"

namespace freight {

namespace {
bool g_registered = false;

std::string RowNamespace(const char* tail) { return NamespaceOf(tail); }

void Register(RowList list) { soap::RegisterTypeRows(list.rows, list.count, &RowNamespace); }
}  // namespace

void RegisterCargas() {
    if (g_registered) return;
    g_registered = true;
    // The types in declaration order: enumerations, arrays, then the contract classes.
    const std::initializer_list<RowList> types = {
        CargasEnumerationRows(), CargasArrayRows(), CargasWrapperRows(),
        PessoasRows(), CargasLoadIntegrationRows(), CargasLoadMessageRows(),
        DocumentosCTeRows(), CargasFrotaRows(), NotasPedidosRows(),
    };
    // This may run before the types register, because it reads the same row lists directly.
    RegisterFreightInterface(ICargas, types);
    for (RowList list : types) Register(list);
}

void FinalizeCargas() { g_registered = false; }

}  // namespace freight

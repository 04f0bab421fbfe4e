/*
 * Forwards the auxiliary start and shut-down calls to each service's own Register and Finalize
 * routine.
 */
#include "services/auxiliary/Register.h"

#include "services/auxiliary/cep/ISDMCep.h"
#include "services/auxiliary/monitoramento/SiviraFullWebService.h"
#include "services/auxiliary/rastreabilidade/LeitorCarnesWS.h"

namespace auxiliary {

void RegisterAuxiliaryClients() {
    monitoring::RegisterMonitoramento();
    traceability::RegisterLeitorCarnes();
    postal::RegisterSDMCep();
}

// Runs the finalize steps in the same order as registration, not reversed.
void FinalizeAuxiliaryClients() {
    monitoring::FinalizeMonitoramento();
    traceability::FinalizeLeitorCarnes();
    postal::FinalizeSDMCep();
}

}  // namespace auxiliary

#include "services/Clients.h"

#include "services/auxiliary/Register.h"
#include "services/cargas/Register.h"
#include "services/fiscal/cte/ICTe.h"
#include "services/fiscal/mdfe/IMDFe.h"
#include "services/fiscal/nfe/INFe.h"

namespace services {

// The trip-monitoring, traceability and postal-code clients first, then the waybill, manifest
// and invoice clients, and the cargo client last.
void RegisterClients() {
    auxiliary::RegisterAuxiliaryClients();
    freight::RegisterCTe();
    freight::RegisterMDFe();
    freight::RegisterNFe();
    freight::RegisterCargas();
}

void FinalizeClients() {
    auxiliary::FinalizeAuxiliaryClients();
    freight::FinalizeCTe();
    freight::FinalizeMDFe();
    freight::FinalizeNFe();
    freight::FinalizeCargas();
}

}  // namespace services

#include "services/Clients.h"

#include "services/cargas/Register.h"

namespace services {

// The trip-monitoring, traceability and postal-code clients first, then the waybill, manifest
// and invoice clients, and the cargo client last.
void RegisterClients() {
    freight::RegisterCargas();
}

void FinalizeClients() {
    freight::FinalizeCargas();
}

}  // namespace services

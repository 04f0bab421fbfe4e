#pragma once
// The registration of the auxiliary clients, which come first among the module's service
// clients: trip monitoring, then traceability, then postal codes.

namespace auxiliary {

void RegisterAuxiliaryClients();
// Undoes the clients' start guards; nothing is unregistered.
void FinalizeAuxiliaryClients();

}  // namespace auxiliary

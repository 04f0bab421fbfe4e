#pragma once
// The registration of every service client with the SOAP runtime, in the module's loading
// order. The module's start routine and the catalogue program run this same routine, so the
// catalogue shows exactly what the module registers.

namespace services {

// Registers every client once per load; the namespace settings must be applied before.
void RegisterClients();
// The clients' shut-down steps: undo their start guards; nothing is unregistered.
void FinalizeClients();

}  // namespace services

#pragma once
// Registration of the cargo client with the SOAP runtime's registries.

namespace freight {

// Registers, in declaration order, the enumerations, arrays and contract classes the cargo
// client owns. Runs once per load; a second call returns at once. The namespace settings
// must be applied before.
void RegisterCargas();
// The client's shut-down step: undoes the start guard only; nothing is unregistered.
void FinalizeCargas();

}  // namespace freight

#pragma once
// Storage of the objects a message is read into (contracts, their member slots, decimals and
// date-times): small blocks that each thread keeps when they are freed and hands out again to
// the next message, up to kKeep bytes, so that reading one message after another does not
// hand the memory back to the system and fault it in again each time. Blocks freed on another
// thread join that thread's store; a thread's store is freed when it ends. Internal to the
// SOAP layer.
#include <cstddef>

namespace soap::pool {

inline constexpr size_t kGrain = 16;                // block sizes are multiples of this
inline constexpr size_t kLargest = 1024;            // larger blocks go straight to the heap
inline constexpr size_t kKeep = size_t{32} << 20;   // bytes one thread keeps at most

void* Allocate(size_t bytes);
void Release(void* block, size_t bytes) noexcept;  // bytes: as allocated

}  // namespace soap::pool

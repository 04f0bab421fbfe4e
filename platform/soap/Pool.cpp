#include "platform/soap/Pool_p.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KELBO_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KELBO_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KELBO_POOL_POISON(p, n) ((void)(p), (void)(n))
#define KELBO_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace soap::pool {

namespace {

constexpr size_t kClasses = kLargest / kGrain + 1;

struct Store {
    std::vector<void*> free[kClasses];  // by size class, last freed first
    size_t kept = 0;
    ~Store();
};

// Plain data, so it can be read after the thread's store is gone (objects freed later in the
// thread's exit go straight to the heap).
thread_local bool t_storeGone = false;
thread_local Store t_store;

Store::~Store() {
    t_storeGone = true;
    for (size_t k = 0; k < kClasses; ++k) {
        for (void* p : free[k]) {
            KELBO_POOL_UNPOISON(p, k * kGrain);
            ::operator delete(p);
        }
    }
}

size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void* Allocate(size_t bytes) {
    const size_t k = ClassOf(bytes);
    if (k >= kClasses) return ::operator new(bytes);
    if (!t_storeGone) {
        std::vector<void*>& list = t_store.free[k];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            t_store.kept -= k * kGrain;
            KELBO_POOL_UNPOISON(p, k * kGrain);
            return p;
        }
    }
    return ::operator new(k * kGrain);  // whole class size: any thread's store may take it back
}

void Release(void* block, size_t bytes) noexcept {
    if (!block) return;
    const size_t k = ClassOf(bytes);
    if (k < kClasses && !t_storeGone && t_store.kept + k * kGrain <= kKeep) {
        try {
            t_store.free[k].push_back(block);
            t_store.kept += k * kGrain;
            KELBO_POOL_POISON(block, k * kGrain);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    ::operator delete(block);
}

}  // namespace soap::pool

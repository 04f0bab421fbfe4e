#pragma once
// An allocator for the engine's own working memory (a function's buffers, the arithmetic's
// programs and stacks): it takes from SQLite's heap, so that the process's heap limit counts it
// beside the page caches and values, and throws std::bad_alloc when the limit refuses.
//
//   std::vector<Num, db::detail::SqliteAllocator<Num>> stack(depth);   // may throw std::bad_alloc

#include <sqlite3.h>

#include <cstddef>
#include <new>

namespace db::detail {

template <class T>
struct SqliteAllocator {
    using value_type = T;
    SqliteAllocator() = default;
    template <class U>
    SqliteAllocator(const SqliteAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= 8, "SQLite's heap aligns to 8 bytes");
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = sqlite3_malloc64(sqlite3_uint64(n * sizeof(T)));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { sqlite3_free(p); }

    template <class U>
    bool operator==(const SqliteAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const SqliteAllocator<U>&) const noexcept { return false; }
};

} // namespace db::detail

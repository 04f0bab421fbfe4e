// The engine's process-wide limits: SQLite's heap, its allocator with a look at the statement's time
// limit inside one step, and the clock of the outermost engine call.
#include "platform/db/limits/Limits_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using namespace detail;

namespace {

// Bytes the engine allocates between two looks at the clock inside one step (a sort merging its
// runs, a comparison of long keys), and the smallest allocation refused once the limit has passed:
// the statement then fails at once, with ORA-01013, while its clean-up's small allocations pass.
constexpr size_t kCheckBytes = size_t(4) << 20;
constexpr int kRefusedBytes = 64 << 10;


// The state of the outermost engine call of this thread, in one thread-local block (one look-up
// of the thread's storage reads it all).
struct CallState {
    int depth = 0;
    long long startMs = 0;
    // The time limit of the statement the outermost call runs (0: none or not yet known), the
    // bytes of large allocations since the clock was last read, and whether the limit has been
    // found passed inside a step (from then on large allocations are refused).
    long long limitMs = 0;
    size_t bytes = 0;
    bool overdue = false;
};
thread_local CallState tCall;

// Allocations smaller than this pass the allocator's wrapper at once, without a look at the
// thread's state: a step that moves megabytes takes them in blocks far larger.
constexpr int kCountedBytes = 4 << 10;

sqlite3_mem_methods gBaseMemory;

bool refused(int bytes)
{
    CallState& c = tCall;
    if (c.depth == 0 || c.limitMs <= 0)
        return false;
    if (!c.overdue) {
        c.bytes += size_t(bytes);
        if (c.bytes < kCheckBytes)
            return false;
        c.bytes = 0;
        c.overdue = EngineCall::elapsedMs() > c.limitMs;
    }
    return c.overdue && bytes >= kRefusedBytes;
}

void* limitedMalloc(int bytes)
{
    if (bytes < kCountedBytes)
        return gBaseMemory.xMalloc(bytes);
    return refused(bytes) ? nullptr : gBaseMemory.xMalloc(bytes);
}

void* limitedRealloc(void* p, int bytes)
{
    if (bytes < kCountedBytes)
        return gBaseMemory.xRealloc(p, bytes);
    return refused(bytes) ? nullptr : gBaseMemory.xRealloc(p, bytes);
}

// SQLite's allocator with a look at the statement's limit as large blocks are taken: work inside
// one virtual machine step (a sort's merge) moves megabytes between two steps. The size answers
// (xSize, xRoundup) stay SQLite's own. Only possible before SQLite starts; a process that started
// it before (with a connection of its own) goes without.
void limitWorkInSteps()
{
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gBaseMemory) != SQLITE_OK || !gBaseMemory.xMalloc)
        return;
    sqlite3_mem_methods m = gBaseMemory;
    m.xMalloc = limitedMalloc;
    m.xRealloc = limitedRealloc;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &m);
}

void limitHeap()
{
    // A program that set limits of its own keeps them.
    if (sqlite3_hard_heap_limit64(-1) == 0)
        sqlite3_hard_heap_limit64(kHeapHardLimit);
    if (sqlite3_soft_heap_limit64(-1) == 0)
        sqlite3_soft_heap_limit64(kHeapSoftLimit);
}

} // namespace

// The clock of the time limit: the kernel's coarse monotonic clock (a few milliseconds fine),
// cheap enough to read every hundred steps.
long long detail::nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1'000'000;
}

detail::EngineCall::EngineCall()
{
    CallState& c = tCall;
    if (c.depth++ == 0) {
        c.startMs = nowMs();
        c.limitMs = 0;
        c.bytes = 0;
        c.overdue = false;
    }
}

detail::EngineCall::~EngineCall() { --tCall.depth; }

// What the engine sets up for the whole process, once, at its first connection (a server created,
// a logon, a number read by SQLite): nothing of it is in place before, so a program's own
// connections opened before the engine's run on SQLite as it comes.
void detail::startEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        limitWorkInSteps();
        // Each schema's page cache takes pages as it reads them, instead of a block of twenty
        // pages made at its first read: a logon attaches every file of the server, and most of
        // them are only read for their schema. Like the allocator, only before SQLite starts.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        limitHeap();
    });
}

// The C library keeps what a large statement freed; asked, it gives its free pages back, so the
// process does not hold the statement's peak.
void detail::giveBackMemory()
{
    constexpr sqlite3_int64 kSlack = sqlite3_int64(16) << 20;
    sqlite3_int64 used = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    if (peak - used < kSlack)
        return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
}

void detail::EngineCall::setLimitMs(long long ms) { tCall.limitMs = ms; }

bool detail::EngineCall::overdue() { return tCall.overdue; }

long long detail::EngineCall::elapsedMs()
{
    const CallState& c = tCall;
    if (c.depth == 0)
        return -1;
    return nowMs() - c.startMs;
}

unsigned long long detail::fileSizeLimit()
{
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : 0;
}

} // namespace db

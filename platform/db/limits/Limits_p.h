#pragma once
// The engine's limits and its failures in the dialect's words, process-wide. Internal to the engine.
//
// In: SQLite itself, before and around every engine call. Out: the bounds every connection sets
// (Connection.cpp), the clock of a statement's time limit (EngineCall), the allocator's look at it
// inside one step (Limits.cpp), and the ORA- texts of SQLite's failures (SqliteErrors.cpp).

#include <sqlite3.h>

#include <QString>

#include <cstddef>
#include <string>

namespace db::detail {

// The engine's bounds. The heap limits are the process's (SQLite has no other): the soft one
// makes the page caches give memory back, the hard one fails the allocation that would pass it.
// A value (a text, a blob, a row) and a statement's text after translation stay far below them.
inline constexpr sqlite3_int64 kHeapSoftLimit = sqlite3_int64(256) << 20;
inline constexpr sqlite3_int64 kHeapHardLimit = sqlite3_int64(512) << 20;
inline constexpr int kValueLimit = 16 << 20;
inline constexpr int kTranslatedLimit = 8 << 20;
// How long a writer waits for another's lock before it gives up with ORA-00054.
inline constexpr long long kBusyWaitMs = 5000;
// Virtual machine steps between two looks at the clock: few, since one step may move a value of
// megabytes (a clock read costs about as much as a few steps).
inline constexpr int kProgressSteps = 100;

// The clock of the time limit, in milliseconds: the kernel's coarse monotonic clock.
long long nowMs();

// Whether a failure came while a statement was read (prepared) or while it ran.
enum class ErrorPhase { Prepare, Run };

// The failure of the last call on db in the engine's words: ORA- texts for a cancelled
// statement, a value or statement beyond the limits, memory exhausted and a refused access, and
// through oraMessage for everything else.
// st: the statement that failed, when known (a full disk under a statement that writes no table
// is the temporary folder's: ORA-01652).
QString errorText(sqlite3* db, ErrorPhase phase = ErrorPhase::Run, sqlite3_stmt* st = nullptr);

// The folder of SQLite's temporary files, as its Unix layer chooses it.
std::string tempFolder();

// The process's file size limit (ulimit -f) in bytes, 0 for none.
unsigned long long fileSizeLimit();

// An SQLite failure (extended result code and message) as an ORA- text: Oracle's code for the
// same fault, else a generic one (ORA-00900 while reading, ORA-00604 while running) followed by
// SQLite's text. A message that carries an ORA- code already stays as it is (SqliteErrors.cpp).
std::string oraMessage(int extendedCode, const char* message, ErrorPhase phase);

// Marks a call into the engine from outside (a statement run, a result opened, a row read):
// the statement time limit counts from the start of the outermost one.
class EngineCall {
public:
    EngineCall();
    ~EngineCall();
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;
    // Milliseconds since the outermost call began; -1 outside any call.
    static long long elapsedMs();
    // The time limit of the statement this thread's outermost call runs (0: none), for the
    // allocator's look inside the steps that follow.
    static void setLimitMs(long long ms);
    // Whether the allocator found that limit passed inside a step.
    static bool overdue();
};

// The engine's process-wide setup (its allocator's look at the time limit, the heap limits), done
// once before its first connection.
void startEngine();

// At a statement's end (its run, or its rows read to the last or closed): when its working memory
// peaked 16 MB above what stays in use, the C library gives its free pages back to the system.
void giveBackMemory();

} // namespace db::detail

#pragma once
// A file size limit of the test's own process (ulimit -f), SIGXFSZ ignored meanwhile as the
// programs ignore it: a write past the limit fails with EFBIG instead of killing the test.
//
//   {
//       FileSizeLimit limit(16 << 10);   // 16 KiB
//       ... a write that grows a file past it fails ...
//   }                                    // the limit and the signal's action as they were
#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int);
};

// The bound of one input, in CPU time rather than wall time, so that a busy machine never makes
// a slow input of a hang: a timer on the process's CPU clock is armed before each input and
// disarmed after it; when one input has used KELBO_FUZZ_INPUT_CPU_SECONDS (default 30) the run
// ends on SIGABRT, which libFuzzer reports as a crash with the input saved. libFuzzer's own
// -timeout (wall clock) stays for an input that waits without using CPU.
//
// Linked into every target with -Wl,--wrap=LLVMFuzzerTestOneInput (tests/fuzz/CMakeLists.txt):
// libFuzzer's driver calls the wrapper, which calls the target's own function.
#include <charconv>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <unistd.h>

extern "C" int __real_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

long limitSeconds()
{
    long seconds = 30;
    if (const char* s = std::getenv("KELBO_FUZZ_INPUT_CPU_SECONDS"); s && *s) {
        long v = 0;
        const auto r = std::from_chars(s, s + std::strlen(s), v);
        if (r.ec == std::errc() && *r.ptr == '\0' && v > 0)
            seconds = v;
    }
    return seconds;
}

void onLimit(int)
{
    static const char message[] = "\n==kelbo fuzz== one input used more than its CPU time limit "
                                  "(KELBO_FUZZ_INPUT_CPU_SECONDS): aborting\n";
    const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    std::abort();
}

// The timer signals the thread that runs the inputs, so that the crash report shows its stack.
class CpuTimer {
public:
    CpuTimer() : seconds_(limitSeconds())
    {
        struct sigaction action {};
        action.sa_handler = onLimit;
        sigemptyset(&action.sa_mask);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGXCPU;
        event._sigev_un._tid = gettid();
        if (sigaction(SIGXCPU, &action, nullptr) != 0 || timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &id_) != 0) {
            static const char message[] = "==kelbo fuzz== cannot set the CPU time limit of an input\n";
            const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
            (void)ignored;
            std::abort();
        }
    }
    void arm(bool on)
    {
        itimerspec value{};
        value.it_value.tv_sec = on ? seconds_ : 0;
        timer_settime(id_, 0, &value, nullptr);
    }

private:
    long seconds_;
    timer_t id_{};
};

} // namespace

extern "C" int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CpuTimer timer;
    timer.arm(true);
    const int result = __real_LLVMFuzzerTestOneInput(data, size);
    timer.arm(false);
    return result;
}

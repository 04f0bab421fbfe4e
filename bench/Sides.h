#pragma once
// Two sides of a benchmark measured fairly: each repetition runs both, in alternating order, and
// the ratio is taken between their medians. A side may run as a child process (this program again,
// with arguments), so that its peak resident memory is its own: the child's maximum resident size
// as the kernel reports it at its end.
//
//   bench::Sample s = bench::runChild({"--side=floor", "--entries=1000"});   // s.seconds from the child
//   bench::Pair p = bench::alternate(5, [] { return runA(); }, [] { return runB(); });
//   std::printf("%.3f\n", p.ratio());                       // median(a) / median(b)

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

extern char** environ;

namespace bench {

struct Sample {
    double seconds = 0;
    long peakKb = 0;  // maximum resident size of the child
    int pages = 0;
    long faults = 0;  // minor page faults per measured run, where the child counts them
    double cpuSeconds = 0;  // CPU time of the child, where it is measured
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Pair {
    std::vector<Sample> a, b;
    static double med(const std::vector<Sample>& s, double Sample::*m)
    {
        std::vector<double> v;
        for (const Sample& x : s)
            v.push_back(x.*m);
        return median(v);
    }
    static double medPeak(const std::vector<Sample>& s)
    {
        std::vector<double> v;
        for (const Sample& x : s)
            v.push_back(double(x.peakKb));
        return median(v);
    }
    double ratio() const { return med(a, &Sample::seconds) / med(b, &Sample::seconds); }
    double peakRatio() const { return medPeak(a) / medPeak(b); }
};

// Runs both sides `reps` times, a before b in even repetitions and b before a in odd ones.
inline Pair alternate(int reps, const std::function<Sample()>& a, const std::function<Sample()>& b)
{
    Pair p;
    for (int i = 0; i < reps; ++i) {
        if (i % 2 == 0) {
            p.a.push_back(a());
            p.b.push_back(b());
        } else {
            p.b.push_back(b());
            p.a.push_back(a());
        }
    }
    return p;
}

// The child writes "seconds pages faults" (C locale) to the file named by its --result= argument.
inline void writeResult(const QString& file, double seconds, int pages, long faults = 0)
{
    char buf[96];
    auto r = std::to_chars(buf, buf + 40, seconds);
    *r.ptr++ = ' ';
    r = std::to_chars(r.ptr, buf + 64, pages);
    *r.ptr++ = ' ';
    r = std::to_chars(r.ptr, buf + sizeof buf, faults);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the result file " + file.toStdString());
    f.write(buf, r.ptr - buf);
}

// The path of this program, to start it again as a side.
inline std::string selfPath()
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    return std::string(exe, size_t(n));
}

// Runs this program again with args (and --result=FILE); fails when the child fails.
inline Sample runChild(const QStringList& args)
{
    QTemporaryFile result;
    if (!result.open())
        throw std::runtime_error("cannot make a result file");
    result.close();
    std::vector<std::string> argv{selfPath()};
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    argv.push_back("--result=" + result.fileName().toStdString());
    std::vector<char*> cargv;
    for (std::string& s : argv)
        cargv.push_back(s.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child " + args.join(QLatin1Char(' ')).toStdString() + " failed");
    QFile f(result.fileName());
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no result from the child");
    const QByteArray text = f.readAll();
    const char* const end = text.constData() + text.size();
    Sample s;
    s.peakKb = ru.ru_maxrss;
    auto r = std::from_chars(text.constData(), end, s.seconds);
    if (r.ptr != end)
        r = std::from_chars(r.ptr + 1, end, s.pages);
    if (r.ptr != end)
        std::from_chars(r.ptr + 1, end, s.faults);
    return s;
}

// A whole program as its user starts it: wall time from its start to its end, CPU time (user and
// system) and peak resident size, as wait4 reports them for the child. `env` replaces or adds
// NAME=VALUE pairs of this process's environment (a NAME alone removes that variable); its
// standard output and error go to `log`. Fails when it fails, with the end of its log.
struct ProcessRun {
    double seconds = 0, cpuSeconds = 0;
    long peakKb = 0;
};

inline ProcessRun runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                             const std::string& log)
{
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        const bool replaced = std::any_of(env.begin(), env.end(), [&v](const std::string& x) {
            const std::string name = x.substr(0, x.find('='));
            return v.size() > name.size() && v.compare(0, name.size(), name) == 0 && v[name.size()] == '=';
        });
        if (!replaced)
            vars.push_back(v);
    }
    for (const std::string& x : env)
        if (x.find('=') != std::string::npos)
            vars.push_back(x);
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv)
        cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    for (std::string& v : vars)
        cenv.push_back(v.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const int spawned = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    rusage ru{};
    const pid_t ended = wait4(pid, &status, 0, &ru);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    if (ended != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile f(QString::fromStdString(log));
        QByteArray said;
        if (f.open(QIODevice::ReadOnly))
            said = f.readAll().right(2000);
        throw std::runtime_error(argv[0] + " failed:\n" + said.toStdString());
    }
    ProcessRun r;
    r.seconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
    r.cpuSeconds = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                   double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    r.peakKb = ru.ru_maxrss;
    return r;
}

// The repetitions of each side: KELBO_BENCH_REPS when it is set to a positive number, else the
// benchmark's own default.
inline int repetitions(int fallback)
{
    const int env = qEnvironmentVariableIntValue("KELBO_BENCH_REPS");
    return env > 0 ? env : fallback;
}

// The run's folder for servers and output files: KELBO_BENCH_DIR, which keeps them, else a
// temporary folder removed at the program's end (call it before making a static that uses it).
inline QString benchRoot()
{
    static std::unique_ptr<QTemporaryDir> tmp;
    const QString kept = qEnvironmentVariable("KELBO_BENCH_DIR");
    if (!kept.isEmpty()) {
        QDir().mkpath(kept);
        return kept;
    }
    if (!tmp)
        tmp = std::make_unique<QTemporaryDir>();
    return tmp->path();
}

// The options runChild passes to a child, read from its command line: the value of --NAME=VALUE
// for each name asked for (empty when not given).
//
//   const bench::ChildOptions o(argc, argv);   // o.value("side"), o.value("result")
class ChildOptions {
public:
    ChildOptions(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            m_args.append(QString::fromLocal8Bit(argv[i]));
    }
    QString value(const char* name) const
    {
        const QString prefix = QStringLiteral("--%1=").arg(QLatin1String(name));
        for (const QString& a : m_args)
            if (a.startsWith(prefix))
                return a.mid(prefix.size());
        return {};
    }

private:
    QStringList m_args;
};

// Pages of a PDF file, read in pieces (the file is not held: it would count in the peak).
inline int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray page("/Type /Page"), pages("/Type /Pages");
    QByteArray carry;
    int n = 0;
    while (!f.atEnd()) {
        const QByteArray b = carry + f.read(1 << 16);
        n += int(b.count(page) - b.count(pages));
        carry = b.right(pages.size() - 1);  // a mark cut at the piece's end is counted in the next
        n -= int(carry.count(page) - carry.count(pages));
    }
    return n + int(carry.count(page) - carry.count(pages));
}

// A benchmark program's own run: the registered benchmarks under an application object, then
// `table` (its ratios; false fails the run). name leads an error's line.
inline int runBenchmarks(int& argc, char** argv, const char* name, const std::function<bool()>& table)
{
    // Before the application object, which sets the process's locale from the environment: the
    // library reads the numbers of its flags (--benchmark_min_time=0.01) in that locale.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    const bool ok = table();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}

} // namespace bench

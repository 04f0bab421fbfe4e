#include "platform/office/WriterFiles_p.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModuleFolder.h"

#include "platform/office/XlsxCalls.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace office::detail {

namespace {
thread_local WriterFiles* t_current = nullptr;

// A temporary file of the library: an unnamed file in its folder, read and written through a
// stream whose every call reports to the writer that keeps it.
struct TmpFile {
    int fd;
    WriterFiles* owner;
    FILE* stream = nullptr;
};

void noteFailure(TmpFile* f, int error)
{
    if (f->owner)
        f->owner->note(error);
}

ssize_t readTmp(void* cookie, char* buffer, size_t size)
{
    auto* f = static_cast<TmpFile*>(cookie);
    ssize_t n;
    do
        n = ::read(f->fd, buffer, size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        noteFailure(f, errno);
    return n;
}

// All of it, or the part the disk took (the stream then marks its error).
ssize_t writeTmp(void* cookie, const char* buffer, size_t size)
{
    auto* f = static_cast<TmpFile*>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(f->fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            noteFailure(f, n < 0 ? errno : ENOSPC);
            break;
        }
        done += size_t(n);
    }
    return ssize_t(done);
}

int seekTmp(void* cookie, off64_t* offset, int whence)
{
    auto* f = static_cast<TmpFile*>(cookie);
    const off64_t at = ::lseek64(f->fd, *offset, whence);
    if (at < 0) {
        noteFailure(f, errno);
        return -1;
    }
    *offset = at;
    return 0;
}

int closeTmp(void* cookie)
{
    auto* f = static_cast<TmpFile*>(cookie);
    if (f->owner)
        f->owner->forget(f->stream);
    const int result = ::close(f->fd);
    delete f;
    return result;
}

// An unnamed file in `dir`: O_TMPFILE, or on a file system without it a named one removed at once.
int unnamedFile(const char* dir)
{
    const int fd = ::open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    std::string name = std::string(dir) + "/tmp.XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}
} // namespace

WriterFiles::Scope::Scope(WriterFiles& files) : m_previous(t_current) { t_current = &files; }

WriterFiles::Scope::~Scope() { t_current = m_previous; }

WriterFiles* WriterFiles::current() { return t_current; }

void WriterFiles::note(int error)
{
    if (m_error == 0 && error != 0)
        m_error = error;
}

void WriterFiles::forgetZip(void* zip)
{
    if (m_zip == zip)
        m_zip = nullptr;
}

namespace {
int zipCloseStandIn(void* zip, const char* comment);
}

void WriterFiles::closeAll()
{
    if (void* zip = m_zip) {
        m_zip = nullptr;
        const Scope calls(*this);
        zipCloseStandIn(zip, nullptr); // its writes may fail again: what counts is that it closes
    }
    while (!m_files.empty())
        std::fclose(*m_files.begin()); // closeTmp forgets it
}

namespace {
// libxlsxwriter's temporary file, in the folder it names (the system's without one).
FILE* tmpfileStandIn(char* tmpdir)
{
    WriterFiles* owner = WriterFiles::current();
    if (!tmpdir)
        return std::tmpfile();
    const int fd = unnamedFile(tmpdir);
    if (fd < 0) {
        if (owner)
            owner->note(errno);
        return nullptr;
    }
    auto* f = new TmpFile{fd, owner};
    const cookie_io_functions_t calls{readTmp, writeTmp, seekTmp, closeTmp};
    f->stream = ::fopencookie(f, "w+", calls);
    if (!f->stream) {
        const int error = errno;
        ::close(fd);
        delete f;
        if (owner)
            owner->note(error);
        errno = error;
        return nullptr;
    }
    if (owner)
        owner->keep(f->stream);
    return f->stream;
}

// minizip's zipOpen and zipClose, through to minizip, the open zip file kept by the writer.
void* zipOpenStandIn(const char* path, int append)
{
    errno = 0;
    void* zip = xlsx().zipOpen(path, append);
    if (WriterFiles* owner = WriterFiles::current()) {
        if (zip)
            owner->keepZip(zip);
        else
            owner->note(errno != 0 ? errno : EIO);
    }
    return zip;
}

int zipCloseStandIn(void* zip, const char* comment)
{
    if (WriterFiles* owner = WriterFiles::current())
        owner->forgetZip(zip);
    return xlsx().zipClose(zip, comment);
}

// The writer's library of file calls (XlsxCalls.h), which brings libxlsxwriter: beside the module,
// else by its name as the loader finds it (the module's own search folders; whose reason is then
// the one said).
void* openCalls()
{
    if (const QString folder = ui::moduleFolder(); !folder.isEmpty()) {
        const QByteArray path = QFile::encodeName(folder) + "/" KELBO_XLSXCALLS_FILE;
        if (::access(path.constData(), F_OK) == 0)
            return ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
    return ::dlopen(KELBO_XLSXCALLS_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

// The library, loaded once through the library of file calls, its calls resolved and its file
// calls pointed at the stand-ins. Never closed: another part of the process may load it too, and
// libcrypto stays anyway once it has started. When the module is unloaded its file calls are the
// library's own again, the stand-ins going with the module.
class Library {
public:
    Library() { load(); }
    ~Library()
    {
        if (m_unhook)
            m_unhook(nullptr, nullptr);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Said in the language of the moment.
    QString problem() const
    {
        if (!m_missing && m_loadError.isEmpty())
            return {};
        const QString why = m_missing ? ui::say("falta a função %1", "falta la función %1", "the call %1 is missing")
                                            .arg(QString::fromLatin1(m_missing))
                                      : m_loadError;
        return ui::say("A biblioteca de planilhas (%1) não pode ser usada: %2",
                       "No se puede usar la biblioteca de hojas de cálculo (%1): %2",
                       "The spreadsheet library (%1) cannot be used: %2")
            .arg(QStringLiteral(KELBO_XLSXWRITER_SONAME), why);
    }
    const XlsxCalls& calls() const { return m_calls; }

private:
    void load()
    {
        void* handle = openCalls();
        if (!handle) {
            m_loadError = QString::fromLocal8Bit(::dlerror());
            return;
        }
        // The library's calls, among the dependencies of the library of file calls.
#define KELBO_XLSX_RESOLVE(name)                                                 \
    m_calls.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
    if (!m_calls.name) {                                                         \
        m_missing = #name;                                                       \
        return;                                                                  \
    }
        KELBO_XLSX_CALLS(KELBO_XLSX_RESOLVE)
#undef KELBO_XLSX_RESOLVE
        const auto hook = reinterpret_cast<kelbo_xlsxcalls_hook_fn>(::dlsym(handle, "kelbo_xlsxcalls_hook"));
        if (!hook) {
            m_missing = "kelbo_xlsxcalls_hook";
            return;
        }
        kelbo_xlsx_calls own{};
        hook(nullptr, &own);
        if (!own.tmpfile || !own.zip_open || !own.zip_close) {
            m_missing = !own.tmpfile ? "lxw_tmpfile" : !own.zip_open ? "zipOpen" : "zipClose";
            return;
        }
        m_calls.zipOpen = own.zip_open;
        m_calls.zipClose = own.zip_close;
        const kelbo_xlsx_calls standIns{tmpfileStandIn, zipOpenStandIn, zipCloseStandIn};
        hook(&standIns, nullptr);
        m_unhook = hook;
    }

    XlsxCalls m_calls;
    QString m_loadError;                       // the loader's reason
    const char* m_missing = nullptr;           // a call it lacks
    kelbo_xlsxcalls_hook_fn m_unhook = nullptr; // set while the stand-ins are the library's file calls
};

const Library& library()
{
    static const Library loaded;
    return loaded;
}
} // namespace

QString loadProblem() { return library().problem(); }

const XlsxCalls& xlsx() { return library().calls(); }

} // namespace office::detail

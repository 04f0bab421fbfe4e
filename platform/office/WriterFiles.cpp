#include "platform/office/WriterFiles_p.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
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

extern "C" int zipClose(void* zip, const char* comment);

void WriterFiles::closeAll()
{
    if (void* zip = m_zip) {
        m_zip = nullptr;
        const Scope calls(*this);
        zipClose(zip, nullptr); // its writes may fail again: what counts is that it closes
    }
    while (!m_files.empty())
        std::fclose(*m_files.begin()); // closeTmp forgets it
}

} // namespace office::detail

using office::detail::TmpFile;
using office::detail::WriterFiles;

// libxlsxwriter's temporary file, in the folder it names (the system's without one).
extern "C" __attribute__((visibility("default"))) FILE* lxw_tmpfile(char* tmpdir)
{
    WriterFiles* owner = WriterFiles::current();
    if (!tmpdir)
        return std::tmpfile();
    const int fd = office::detail::unnamedFile(tmpdir);
    if (fd < 0) {
        if (owner)
            owner->note(errno);
        return nullptr;
    }
    auto* f = new TmpFile{fd, owner};
    const cookie_io_functions_t calls{office::detail::readTmp, office::detail::writeTmp, office::detail::seekTmp,
                                      office::detail::closeTmp};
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
extern "C" __attribute__((visibility("default"))) void* zipOpen(const char* path, int append)
{
    static const auto open = office::detail::next<void* (*)(const char*, int)>("zipOpen");
    errno = 0;
    void* zip = open ? open(path, append) : nullptr;
    if (WriterFiles* owner = WriterFiles::current()) {
        if (zip)
            owner->keepZip(zip);
        else
            owner->note(errno != 0 ? errno : EIO);
    }
    return zip;
}

extern "C" __attribute__((visibility("default"))) int zipClose(void* zip, const char* comment)
{
    static const auto close = office::detail::next<int (*)(void*, const char*)>("zipClose");
    if (WriterFiles* owner = WriterFiles::current())
        owner->forgetZip(zip);
    return close ? close(zip, comment) : -1;
}

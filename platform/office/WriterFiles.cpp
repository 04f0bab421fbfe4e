#include "platform/office/WriterFiles_p.h"
#include "platform/ui/Language.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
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

#if defined(__x86_64__)
constexpr unsigned kCallSlot = R_X86_64_JUMP_SLOT, kAddressSlot = R_X86_64_GLOB_DAT;
#elif defined(__aarch64__)
constexpr unsigned kCallSlot = R_AARCH64_JUMP_SLOT, kAddressSlot = R_AARCH64_GLOB_DAT;
#else
#error "the library's call slots are known on x86-64 and AArch64"
#endif
static_assert(sizeof(void*) == 8, "64-bit relocations");

// A call of the library that a stand-in takes over: the slot its calls jump through, and what
// the slot held before.
struct TakenCall {
    const char* name;
    void* standIn;
    void** slot = nullptr;
    void* was = nullptr;
};

// The pages of a loaded object that are made read-only once it is relocated (its slots among them).
struct ReadOnlyPart {
    const ElfW(Dyn)* dynamic;
    ElfW(Addr) begin = 0, end = 0;
};

int findReadOnlyPart(dl_phdr_info* info, size_t, void* data)
{
    auto* part = static_cast<ReadOnlyPart*>(data);
    bool ours = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type == PT_DYNAMIC && info->dlpi_addr + h.p_vaddr == ElfW(Addr)(part->dynamic))
            ours = true;
    }
    if (!ours)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type == PT_GNU_RELRO) {
            // The whole pages of it, as the loader protects them: the last page that it shares
            // with the writable data stays writable.
            const ElfW(Addr) page = ElfW(Addr)(::sysconf(_SC_PAGESIZE));
            part->begin = (info->dlpi_addr + h.p_vaddr) & ~(page - 1);
            part->end = (info->dlpi_addr + h.p_vaddr + h.p_memsz) & ~(page - 1);
        }
    }
    return 1;
}

// Writes `value` into a slot of the object, its page made writable for the while when it is
// read-only.
bool writeSlot(void** slot, void* value, const ReadOnlyPart& part)
{
    const ElfW(Addr) at = ElfW(Addr)(slot);
    if (at < part.begin || at >= part.end) {
        *slot = value;
        return true;
    }
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    void* page = reinterpret_cast<void*>(at & ~ElfW(Addr)(pageSize - 1));
    if (::mprotect(page, size_t(pageSize), PROT_READ | PROT_WRITE) != 0)
        return false;
    *slot = value;
    ::mprotect(page, size_t(pageSize), PROT_READ);
    return true;
}

// Finds the slots through which the loaded object `handle` makes the calls of `calls`; false
// when the object cannot be read.
bool findSlots(void* handle, TakenCall* calls, size_t count, ReadOnlyPart& part)
{
    link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return false;
    const ElfW(Addr) base = map->l_addr;
    // The loader relocates the addresses of the dynamic section in place on these machines; an
    // address below the base is one it left as the file has it.
    const auto address = [base](ElfW(Addr) a) { return a < base ? a + base : a; };
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    const ElfW(Rela)* tables[2] = {nullptr, nullptr};
    size_t sizes[2] = {0, 0};
    bool rela = true;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
        case DT_SYMTAB: symbols = reinterpret_cast<const ElfW(Sym)*>(address(d->d_un.d_ptr)); break;
        case DT_STRTAB: names = reinterpret_cast<const char*>(address(d->d_un.d_ptr)); break;
        case DT_JMPREL: tables[0] = reinterpret_cast<const ElfW(Rela)*>(address(d->d_un.d_ptr)); break;
        case DT_PLTRELSZ: sizes[0] = d->d_un.d_val; break;
        case DT_PLTREL: rela = d->d_un.d_val == DT_RELA; break;
        case DT_RELA: tables[1] = reinterpret_cast<const ElfW(Rela)*>(address(d->d_un.d_ptr)); break;
        case DT_RELASZ: sizes[1] = d->d_un.d_val; break;
        default: break;
        }
    }
    if (!symbols || !names || !rela)
        return false;
    part.dynamic = map->l_ld;
    ::dl_iterate_phdr(findReadOnlyPart, &part);
    for (int t = 0; t < 2; ++t) {
        if (!tables[t])
            continue;
        for (size_t i = 0; i < sizes[t] / sizeof(ElfW(Rela)); ++i) {
            const ElfW(Rela)& r = tables[t][i];
            const unsigned type = unsigned(ELF64_R_TYPE(r.r_info));
            if (type != kCallSlot && type != kAddressSlot)
                continue;
            const char* name = names + symbols[ELF64_R_SYM(r.r_info)].st_name;
            for (size_t c = 0; c < count; ++c)
                if (!calls[c].slot && std::strcmp(name, calls[c].name) == 0)
                    calls[c].slot = reinterpret_cast<void**>(base + r.r_offset);
        }
    }
    return true;
}

// The library, loaded once, its calls resolved and its file calls taken over. Never closed:
// another part of the process may load it too, and libcrypto stays anyway once it has started.
// When the module is unloaded the slots get back what they held, the stand-ins going with it.
class Library {
public:
    Library() { load(); }
    ~Library() { restore(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Said in the language of the moment.
    QString problem() const
    {
        if (!m_missing && m_loadError.isEmpty() && m_error == 0)
            return {};
        const QString why = m_missing ? ui::say("falta a função %1", "falta la función %1", "the call %1 is missing")
                                            .arg(QString::fromLatin1(m_missing))
                            : m_error != 0 ? ui::systemErrorText(m_error)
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
        m_handle = ::dlopen(KELBO_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_handle) {
            m_loadError = QString::fromLocal8Bit(::dlerror());
            return;
        }
#define KELBO_XLSX_RESOLVE(name)                                                   \
    m_calls.name = reinterpret_cast<decltype(&::name)>(::dlsym(m_handle, #name)); \
    if (!m_calls.name) {                                                           \
        m_missing = #name;                                                         \
        return;                                                                    \
    }
        KELBO_XLSX_CALLS(KELBO_XLSX_RESOLVE)
#undef KELBO_XLSX_RESOLVE
        // minizip's, among the library's own dependencies
        m_calls.zipOpen = reinterpret_cast<void* (*)(const char*, int)>(::dlsym(m_handle, "zipOpen"));
        m_calls.zipClose = reinterpret_cast<int (*)(void*, const char*)>(::dlsym(m_handle, "zipClose"));
        if (!m_calls.zipOpen || !m_calls.zipClose) {
            m_missing = !m_calls.zipOpen ? "zipOpen" : "zipClose";
            return;
        }
        const bool read = findSlots(m_handle, m_taken, std::size(m_taken), m_part);
        for (const TakenCall& c : m_taken)
            if (!read || !c.slot) {
                m_missing = c.name;
                return;
            }
        for (TakenCall& c : m_taken) {
            c.was = *c.slot;
            if (!writeSlot(c.slot, c.standIn, m_part)) {
                m_error = errno;
                restore();
                return;
            }
        }
    }

    // What the slots held before the stand-ins, where they still hold them.
    void restore()
    {
        for (TakenCall& c : m_taken)
            if (c.slot && c.was && *c.slot == c.standIn)
                writeSlot(c.slot, c.was, m_part);
    }

    void* m_handle = nullptr;
    XlsxCalls m_calls;
    QString m_loadError;             // the loader's reason
    const char* m_missing = nullptr; // a call it lacks
    int m_error = 0;                 // a slot that could not be written
    TakenCall m_taken[3] = {{"lxw_tmpfile", reinterpret_cast<void*>(&tmpfileStandIn)},
                            {"zipOpen", reinterpret_cast<void*>(&zipOpenStandIn)},
                            {"zipClose", reinterpret_cast<void*>(&zipCloseStandIn)}};
    ReadOnlyPart m_part{nullptr};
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

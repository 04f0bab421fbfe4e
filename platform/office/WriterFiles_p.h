// libxlsxwriter, loaded at the first workbook rather than with the module (it brings minizip and
// libcrypto, which a process that never writes a workbook need not map and relocate), and the
// files that it opens while it writes a workbook, kept so that a failure closes them all at once.
//
// The library is loaded once and kept, through our library of its file calls (XlsxCalls.h,
// libkelbo_xlsxcalls.so beside the module), which needs it. Its calls are resolved when it is
// loaded; a library or a call that is missing is said in the interface language by loadProblem(),
// and xlsx() is only for after a load without a problem.
//
//   if (const QString why = office::detail::loadProblem(); !why.isEmpty()) throw ...;
//   lxw_workbook* wb = office::detail::xlsx().workbook_new_opt(file, &options);
//
// Its temporary files (the rows of a sheet in constant-memory mode, each part of the package)
// and the zip file it writes into stay open on every path that fails part-way, each holding its
// blocks on the disk after its name has gone, and a write that fails there leaves a part short
// without a word. The library opens them through lxw_tmpfile and minizip's zipOpen, whose
// definitions in our library of file calls come ahead of theirs: at the load they are pointed at
// stand-ins here (and at the library's own again when the module is unloaded), which keep what
// they open on the writer that is current on the thread, and note the system's error of the
// first failed write. Outside a writer's calls they do what the library's own do.
//
//   office::detail::WriterFiles files;
//   { const WriterFiles::Scope calls(files); xlsx().workbook_close(wb); }
//   files.closeAll();              // what the library left open: closed, its blocks given back
//   if (files.error()) ...         // errno of the first failed create, write or seek
//
// Internal to platform/office.
#pragma once

#include <xlsxwriter.h>

#include <QString>

#include <cstdio>
#include <set>

namespace office::detail {

#define KELBO_XLSX_CALLS(X)                                                                                     \
  X(format_set_num_format) X(lxw_strerror) X(lxw_workbook_free) X(workbook_add_format) X(workbook_add_worksheet) \
  X(workbook_close) X(workbook_new_opt) X(workbook_validate_sheet_name) X(worksheet_set_column)                   \
  X(worksheet_write_datetime) X(worksheet_write_number) X(worksheet_write_string)

struct XlsxCalls {
#define KELBO_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    KELBO_XLSX_CALLS(KELBO_XLSX_MEMBER)
#undef KELBO_XLSX_MEMBER
    // minizip's own, which the stand-ins call through
    void* (*zipOpen)(const char* path, int append) = nullptr;
    int (*zipClose)(void* zip, const char* comment) = nullptr;
};

// Loads the library at the first call: empty when it is loaded with every call, else why not.
QString loadProblem();
const XlsxCalls& xlsx();

class WriterFiles {
public:
    WriterFiles() = default;
    ~WriterFiles() { closeAll(); }
    WriterFiles(const WriterFiles&) = delete;
    WriterFiles& operator=(const WriterFiles&) = delete;

    // The writer whose files the stand-ins keep while it lives (on this thread).
    class Scope {
    public:
        explicit Scope(WriterFiles& files);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WriterFiles* m_previous;
    };

    // Closes the zip file and the temporary files still open; afterwards none is left.
    void closeAll();
    // The errno of the first create, read, write or seek that failed on a kept file, else 0.
    int error() const { return m_error; }
    // How many temporary files are open now.
    int openFiles() const { return int(m_files.size()); }

    // For the stand-ins.
    static WriterFiles* current();
    void note(int error);
    void keep(FILE* file) { m_files.insert(file); }
    void forget(FILE* file) { m_files.erase(file); }
    void keepZip(void* zip) { m_zip = zip; }
    void forgetZip(void* zip);

private:
    std::set<FILE*> m_files;
    void* m_zip = nullptr;
    int m_error = 0;
};

} // namespace office::detail

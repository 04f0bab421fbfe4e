// The files that libxlsxwriter opens while it writes a workbook, kept so that a failure closes
// them all at once. Its temporary files (the rows of a sheet in constant-memory mode, each part of
// the package) and the zip file it writes into stay open on every path that fails part-way, each
// holding its blocks on the disk after its name has gone, and a write that fails there leaves
// a part short without a word. libxlsxwriter opens them through lxw_tmpfile and minizip's
// zipOpen, which it calls through its procedure linkage table: the definitions in
// WriterFiles.cpp stand in for them (exported from the module, see plugin/core.map), keep what
// they open on the writer that is current on the thread, and note the system's error of the first
// failed write. Outside a writer's calls they do what the library's own do.
//
//   office::detail::WriterFiles files;
//   { const WriterFiles::Scope calls(files); workbook_close(wb); }
//   files.closeAll();              // what the library left open: closed, its blocks given back
//   if (files.error()) ...         // errno of the first failed create, write or seek
//
// Internal to platform/office.
#pragma once

#include <cstdio>
#include <set>

namespace office::detail {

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

/*
 * Carries generated pages to a PDF file, a print queue or an archive of pages, each a PageDevice
 * that printReport feeds one page at a time and then finishes. The PDF and printer devices draw
 * through a PdfPages made on the first page, so that page sets size and orientation, into a
 * BesideFile. The PDF file is renamed into place only in finish(), while the printer's spool stays
 * temporary and submit() sends it as one job. The archive writes a header, a marker byte before
 * each page and a closing zero, which ArchiveReader reads back in that order.
 */
#include "platform/report/Devices.h"

#include "platform/db/TemporaryFolder.h"

#include "platform/report/Generator.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/Say_p.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report/PrintProgress.h"
#include "platform/report/PrintSystem_p.h"

#include <vector>

namespace report {

namespace {
constexpr quint32 kArchiveMagic = 0x4B524146;  // "KRAF"
// ArchiveReader compares both header words with these constants and refuses a file where either
// differs.
constexpr quint32 kArchiveVersion = 2;

Error cannotCreate(const QString& fileName, const QString& reason) {
  return Error(say("Não foi possível criar o arquivo \"%1\": %2", "No se pudo crear el archivo \"%1\": %2",
                   "Could not create the file \"%1\": %2")
                   .arg(fileName, reason));
}

Error cannotWrite(const QString& fileName, const QString& reason) {
  return Error(say("Falha ao gravar o arquivo \"%1\": %2", "Falla al escribir el archivo \"%1\": %2",
                   "Writing the file \"%1\" failed: %2")
                   .arg(fileName, reason));
}

// The error names the final file, not the temporary one beside it.
void commit(BesideFile& file, const QString& fileName) {
  if (!file.commit()) throw cannotWrite(fileName, file.reason());
}

// An exact size in millimetres with no margins, landscape only when wider than tall: 297 by 210 is
// Landscape, a square page Portrait. PrinterDevice also takes its media name from this size.
QPageLayout layoutFor(const Page& page) {
  const QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  return QPageLayout(size, page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
}  // namespace

PdfPages::PdfPages(QIODevice& out, const QString& title) : out_(out), title_(title) {}

PdfPages::~PdfPages() {
  if (painter_ && painter_->isActive()) painter_->end();
}

// The first page sets the layout before the painter begins, so the document's first page already
// has that page's size; each later page sets its own layout before newPage(). The page fills the
// writer's whole area in device units.
bool PdfPages::write(const Page& page) {
  if (!writer_) {
    writer_ = std::make_unique<QPdfWriter>(&out_);
    writer_->setTitle(title_);
    writer_->setCreator(QStringLiteral("Kelbo report"));
    writer_->setPageLayout(layoutFor(page));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) return false;
  } else {
    writer_->setPageLayout(layoutFor(page));
    if (!writer_->newPage()) return false;
  }
  renderPage(page, *painter_, QRectF(0, 0, writer_->width(), writer_->height()));
  ++pages_;
  return true;
}

// Also false when no page was ever written, as there is then no painter.
bool PdfPages::end() { return painter_ && painter_->end(); }

PdfDevice::PdfDevice(const QString& fileName, const QString& title) : fileName_(fileName), title_(title) {}

PdfDevice::~PdfDevice() = default;

// A failure on the first page, where the file is created, is reported as not creating it; on any
// later page, as not writing it.
void PdfDevice::write(const Page& page) {
  if (!pdf_) {
    file_ = std::make_unique<BesideFile>(fileName_);
    if (!file_->create()) throw cannotCreate(fileName_, file_->reason());
    pdf_ = std::make_unique<PdfPages>(*file_, title_);
    if (!pdf_->write(page)) throw cannotCreate(fileName_, file_->reason());
  } else if (!pdf_->write(page)) {
    throw cannotWrite(fileName_, file_->reason());
  }
}

void PdfDevice::finish() {
  if (!pdf_) {  // nothing was written: still leave a valid file behind
    Page blank;
    write(blank);
  }
  // If the document cannot be completed nothing is renamed, and the QTemporaryFile, removed
  // automatically, goes with the device.
  if (!pdf_->end()) throw cannotWrite(fileName_, file_->reason());
  commit(*file_, fileName_);
}

namespace {

QString printerLabel(const QString& printer) {
  return printer.isEmpty() ? say("padrão", "predeterminada", "default") : printer;
}

Error printFailed(const QString& printer, const QString& reason) {
  return Error(say("Falha na impressão em \"%1\": %2", "Falla en la impresión en \"%1\": %2",
                   "Printing on \"%1\" failed: %2")
                   .arg(printerLabel(printer), reason));
}

Error cannotStart(const QString& printer, const QString& reason) {
  return Error(say("Não foi possível iniciar a impressão em \"%1\": %2",
                   "No se pudo iniciar la impresión en \"%1\": %2", "Could not start printing on \"%1\": %2")
                   .arg(printerLabel(printer), reason));
}

// The destination that `printer` names ("queue" or "queue/instance", without regard to case as
// the print system compares them), or the default one.
Destination findDest(const std::vector<Destination>& all, const QString& printer) {
  // Without a name the first destination marked default wins; the two errors tell an empty list
  // from one with no default.
  if (printer.isEmpty()) {
    for (const Destination& d : all)
      if (d.isDefault) return d;
    if (all.empty())
      throw Error(say("Nenhuma impressora instalada.", "Ninguna impresora instalada.", "No printer installed."));
    throw Error(say("Nenhuma impressora padrão definida.", "Ninguna impresora predeterminada definida.",
                    "No default printer is set."));
  }
  for (const Destination& d : all)
    if (d.label().compare(printer, Qt::CaseInsensitive) == 0) return d;
  throw Error(say("A impressora \"%1\" não foi encontrada.", "No se encontró la impresora \"%1\".",
                  "Printer \"%1\" not found.")
                  .arg(printer));
}

}  // namespace

// Copies below one become one.
PrinterDevice::PrinterDevice(const QString& printer, const QString& title, int copies, PrintProgress* progress)
    : printer_(printer), title_(title), copies_(std::max(1, copies)), progress_(progress) {}

PrinterDevice::~PrinterDevice() = default;

void PrinterDevice::locate() {
  std::vector<Destination> all;
  // The connection is closed before the search; its errors are rewrapped with the printer's label,
  // while findDest's own errors pass out unchanged.
  try {
    PrintConnection connection(progress_);
    all = connection.destinations();
  } catch (const Error& e) {  // the print system itself failed, not the printer
    throw printFailed(printer_, QString::fromUtf8(e.what()));
  }
  dest_ = std::make_unique<Destination>(findDest(all, printer_));
}

QString PrinterDevice::destination() const { return dest_ ? dest_->label() : QString(); }

void PrinterDevice::write(const Page& page) {
  // Media and orientation come from the first page only, so the whole job prints on that page's
  // media.
  if (!pdf_) {
    const QString folder = db::temporaryFolder();
    if (folder.isEmpty())
      throw cannotStart(printer_, say("nenhuma pasta para arquivos temporários: TMPDIR não indica uma pasta gravável, "
                                      "nem /tmp",
                                      "ninguna carpeta para archivos temporales: TMPDIR no indica una carpeta "
                                      "escribible, ni /tmp",
                                      "no folder for temporary files: TMPDIR names no writable folder, nor is /tmp one"));
    // BesideFile adds a random suffix, so two jobs at once get separate spool files; the spool is
    // never committed and goes with the device.
    spool_ = std::make_unique<BesideFile>(QDir(folder).filePath(QStringLiteral("kelbo-print.pdf")));
    if (!spool_->create()) throw cannotStart(printer_, spool_->fileName() + QStringLiteral(": ") + spool_->reason());
    pdf_ = std::make_unique<PdfPages>(*spool_, title_);
    const QPageLayout layout = layoutFor(page);
    media_ = layout.pageSize().key();
    landscape_ = layout.orientation() == QPageLayout::Landscape;
    if (!pdf_->write(page)) throw cannotStart(printer_, spool_->fileName() + QStringLiteral(": ") + spool_->reason());
  } else if (!pdf_->write(page)) {
    throw printFailed(printer_, spool_->fileName() + QStringLiteral(": ") + spool_->reason());
  }
}

void PrinterDevice::finish() {
  if (!pdf_)
    throw Error(say("Nenhuma página a imprimir no intervalo escolhido.", "Ninguna página para imprimir en el intervalo elegido.",
                    "No page to print in the chosen range."));
  // The spool must be whole on disk before the print system reads it.
  if (!pdf_->end() || !spool_->flush() || spool_->error() != QFileDevice::NoError)
    throw printFailed(printer_, spool_->fileName() + QStringLiteral(": ") + spool_->reason());
  submit();
}

void PrinterDevice::submit() {
  if (!dest_) locate();
  JobOptions opts;  // an instance's options come with it
  for (const auto& [name, value] : dest_->options) opts.add(name.constData(), value);
  opts.add("document-format", CUPS_FORMAT_PDF);
  opts.add("media", media_.toUtf8());
  if (copies_ > 1) {
    opts.add("copies", QByteArray::number(copies_));
    opts.add("Collate", "True");
  }
  if (landscape_) opts.add("landscape", "");
  // Messages use the caller's name, else the label of the queue that locate() found.
  const QString label = printer_.isEmpty() ? dest_->label() : printer_;
  try {
    PrintConnection connection(progress_);
    connection.printJob(*dest_, title_, opts, *spool_, label);
  } catch (const JobSent&) {
    throw;  // no failure to print: what became of the job, told whole
  } catch (const Error& e) {
    throw printFailed(label, QString::fromUtf8(e.what()));
  }
}

ArchiveDevice::ArchiveDevice(const QString& fileName) : fileName_(fileName), file_(fileName) {
  // The temporary file is made at construction, so an unwritable folder fails before any page is
  // generated.
  if (!file_.create()) throw cannotCreate(fileName, file_.reason());
  out_.setDevice(&file_);
  out_.setVersion(QDataStream::Qt_6_4);
  out_ << kArchiveMagic << kArchiveVersion;
}

void ArchiveDevice::write(const Page& page) {
  // A 1 byte precedes each page; finish() writes the 0 that ends the archive.
  out_ << quint8(1) << page;
  if (out_.status() != QDataStream::Ok) throw cannotWrite(fileName_, file_.reason());
}

void ArchiveDevice::finish() {
  out_ << quint8(0);
  if (out_.status() != QDataStream::Ok) throw cannotWrite(fileName_, file_.reason());
  commit(file_, fileName_);
}

ArchiveReader::ArchiveReader(const QString& fileName) : file_(fileName) {
  if (!file_.open(QIODevice::ReadOnly))
    throw Error(say("Não foi possível abrir o arquivo \"%1\".", "No se pudo abrir el archivo \"%1\".",
                    "Could not open the file \"%1\".")
                    .arg(fileName));
  in_.setDevice(&file_);
  in_.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0, version = 0;
  in_ >> magic >> version;
  if (magic != kArchiveMagic || version != kArchiveVersion)
    throw Error(say("\"%1\" não é um arquivo de relatório.", "\"%1\" no es un archivo de informe.",
                    "\"%1\" is not a report file.")
                    .arg(fileName));
}

bool ArchiveReader::read(Page& page) {
  quint8 more = 0;
  in_ >> more;
  // Any marker other than 1, or a stream that ends before one, returns false as at the normal end;
  // only a page that fails to decode after a 1 throws.
  if (in_.status() != QDataStream::Ok || more != 1) return false;
  in_ >> page;
  if (in_.status() != QDataStream::Ok)
    throw Error(say("Arquivo de relatório danificado: \"%1\".", "Archivo de informe dañado: \"%1\".",
                    "Damaged report file: \"%1\".")
                    .arg(file_.fileName()));
  return true;
}

// Every page is generated, even outside the range, so page numbers are those of the whole report:
// with fromPage 2 and toPage 3 only pages 2 and 3 reach the device, yet the loop runs to the last
// page. finish() runs even when no page fell in the range: the PDF device then writes a blank
// page, the printer device throws.
int printReport(Report& report, PageDevice& device, int fromPage, int toPage, PrintProgress* progress) {
  PagesAhead pages(report, report.pagesAhead);
  Page page;
  while (pages.next(page)) {
    if ((fromPage <= 0 || page.number >= fromPage) && (toPage <= 0 || page.number <= toPage)) device.write(page);
    if (progress) progress->pageMade(page.number);
  }
  device.finish();
  return pages.pagesProduced();
}

}  // namespace report

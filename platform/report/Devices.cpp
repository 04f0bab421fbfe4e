#include "platform/report/Devices.h"

#include "platform/report/Generator.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/Say_p.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <cerrno>

#include <vector>

namespace report {

namespace {
constexpr quint32 kArchiveMagic = 0x4B524146;  // "KRAF"
constexpr quint32 kArchiveVersion = 2;

Error cannotCreate(const QString& fileName, const QString& reason) {
  return Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(fileName, reason));
}

Error cannotWrite(const QString& fileName, const QString& reason) {
  return Error(QStringLiteral("Falha ao gravar o arquivo \"%1\": %2").arg(fileName, reason));
}

void commit(BesideFile& file, const QString& fileName) {
  if (!file.commit()) throw cannotWrite(fileName, file.reason());
}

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

bool PdfPages::end() { return painter_ && painter_->end(); }

PdfDevice::PdfDevice(const QString& fileName, const QString& title) : fileName_(fileName), title_(title) {}

PdfDevice::~PdfDevice() = default;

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
  if (!pdf_->end()) throw cannotWrite(fileName_, file_->reason());
  commit(*file_, fileName_);
}

namespace {

struct DestFree {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

struct OptionsFree {
  int count = 0;
  cups_option_t* options = nullptr;
  ~OptionsFree() { cupsFreeOptions(count, options); }
  void add(const char* name, const QByteArray& value) { count = cupsAddOption(name, value.constData(), count, &options); }
};

QString printerLabel(const QString& printer) {
  return printer.isEmpty() ? say("padrão", "predeterminada", "default") : printer;
}

Error noPrinters() {
  return Error(say("Nenhuma impressora instalada.", "Ninguna impresora instalada.", "No printer installed."));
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

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

bool failedIpp(ipp_status_t status) { return status >= IPP_STATUS_REDIRECTION_OTHER_SITE; }

// Why the print system cannot be reached; empty when it answers.
QString unreachable() {
  errno = 0;
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
  if (http) {
    httpClose(http);
    return {};
  }
  return QString::fromUtf8(cupsServer()) + QStringLiteral(": ") + qt_error_string(errno);
}

// The destination that `printer` names ("queue" or "queue/instance"), or the default one.
Dest findDest(const QString& printer) {
  if (printer.isEmpty()) {
    Dest d(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (d) return d;
    cups_dest_t* all = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &all);
    cupsFreeDests(n, all);
    if (n == 0) throw noPrinters();
    throw Error(say("Nenhuma impressora padrão definida.", "Ninguna impresora predeterminada definida.",
                    "No default printer is set."));
  }
  const QStringList parts = printer.split(u'/');
  const QByteArray name = parts.at(0).toUtf8();
  const QByteArray instance = parts.size() > 1 ? parts.mid(1).join(u'/').toUtf8() : QByteArray();
  Dest d(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
  if (d) return d;
  // libcups says "not found" also when the print system did not answer (stopped, unreachable).
  if (const QString down = unreachable(); !down.isEmpty()) throw printFailed(printer, down);
  throw Error(say("A impressora \"%1\" não foi encontrada.", "No se encontró la impresora \"%1\".",
                  "Printer \"%1\" not found.")
                  .arg(printer));
}

}  // namespace

PrinterDevice::PrinterDevice(const QString& printer, const QString& title, int copies)
    : printer_(printer), title_(title), copies_(std::max(1, copies)) {}

PrinterDevice::~PrinterDevice() = default;

QString PrinterDevice::destination(const QString& printer) {
  const Dest d = findDest(printer);
  QString name = QString::fromUtf8(d->name);
  if (d->instance) name += u'/' + QString::fromUtf8(d->instance);
  return name;
}

void PrinterDevice::write(const Page& page) {
  if (!pdf_) {
    spool_ = std::make_unique<BesideFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("kelbo-print.pdf")));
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
  if (!pdf_->end() || !spool_->flush() || spool_->error() != QFileDevice::NoError)
    throw printFailed(printer_, spool_->fileName() + QStringLiteral(": ") + spool_->reason());
  submit();
}

void PrinterDevice::submit() {
  const Dest dest = findDest(printer_);  // an instance's options come with it
  OptionsFree opts;
  for (int i = 0; i < dest->num_options; ++i)
    opts.add(dest->options[i].name, QByteArray(dest->options[i].value));
  opts.add("media", media_.toUtf8());
  if (copies_ > 1) {
    opts.add("copies", QByteArray::number(copies_));
    opts.add("Collate", "True");
  }
  if (landscape_) opts.add("landscape", "");
  const QByteArray name(dest->name), title = title_.toUtf8();
  const QString label = printer_.isEmpty() ? QString::fromUtf8(dest->name) : printer_;
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), opts.count, opts.options);
  if (job == 0) throw printFailed(label, lastCupsError());
  // From here a failure cancels the job, so that no half of it prints.
  auto fail = [&](const QString& reason) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    return printFailed(label, reason);
  };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE)
    throw fail(lastCupsError());
  if (!spool_->seek(0)) throw fail(spool_->fileName() + QStringLiteral(": ") + spool_->errorString());
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const qint64 n = spool_->read(buffer.data(), qint64(buffer.size()));
    if (n < 0) {
      const QString reason = spool_->fileName() + QStringLiteral(": ") + spool_->errorString();
      cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
      throw fail(reason);
    }
    if (n == 0) break;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), size_t(n)) != HTTP_STATUS_CONTINUE) {
      // The print system's answer says why it stopped taking the document.
      cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
      throw fail(lastCupsError());
    }
  }
  if (failedIpp(cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()))) throw fail(lastCupsError());
}

ArchiveDevice::ArchiveDevice(const QString& fileName) : fileName_(fileName), file_(fileName) {
  if (!file_.create()) throw cannotCreate(fileName, file_.reason());
  out_.setDevice(&file_);
  out_.setVersion(QDataStream::Qt_6_4);
  out_ << kArchiveMagic << kArchiveVersion;
}

void ArchiveDevice::write(const Page& page) {
  out_ << quint8(1) << page;
  if (out_.status() != QDataStream::Ok) throw cannotWrite(fileName_, file_.reason());
}

void ArchiveDevice::finish() {
  out_ << quint8(0);
  if (out_.status() != QDataStream::Ok) throw cannotWrite(fileName_, file_.reason());
  commit(file_, fileName_);
}

ArchiveReader::ArchiveReader(const QString& fileName) : file_(fileName) {
  if (!file_.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(fileName));
  in_.setDevice(&file_);
  in_.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0, version = 0;
  in_ >> magic >> version;
  if (magic != kArchiveMagic || version != kArchiveVersion)
    throw Error(QStringLiteral("\"%1\" não é um arquivo de relatório.").arg(fileName));
}

bool ArchiveReader::read(Page& page) {
  quint8 more = 0;
  in_ >> more;
  if (in_.status() != QDataStream::Ok || more != 1) return false;
  in_ >> page;
  if (in_.status() != QDataStream::Ok) throw Error(QStringLiteral("Arquivo de relatório danificado: \"%1\".").arg(file_.fileName()));
  return true;
}

int printReport(Report& report, PageDevice& device, int fromPage, int toPage) {
  Generator gen(report);
  Page page;
  while (gen.nextPage(page)) {
    if ((fromPage <= 0 || page.number >= fromPage) && (toPage <= 0 || page.number <= toPage)) device.write(page);
  }
  device.finish();
  return gen.pagesProduced();
}

}  // namespace report

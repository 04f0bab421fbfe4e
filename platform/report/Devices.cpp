#include "platform/report/Devices.h"

#include "platform/report/Generator.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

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

PdfDevice::PdfDevice(const QString& fileName, const QString& title) : fileName_(fileName), title_(title) {}

PdfDevice::~PdfDevice() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void PdfDevice::write(const Page& page) {
  if (!writer_) {
    file_ = std::make_unique<BesideFile>(fileName_);
    if (!file_->create()) throw cannotCreate(fileName_, file_->reason());
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setTitle(title_);
    writer_->setCreator(QStringLiteral("Kelbo report"));
    writer_->setPageLayout(layoutFor(page));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) throw cannotCreate(fileName_, file_->reason());
  } else {
    writer_->setPageLayout(layoutFor(page));
    if (!writer_->newPage()) throw cannotWrite(fileName_, file_->reason());
  }
  renderPage(page, *painter_, QRectF(0, 0, writer_->width(), writer_->height()));
  ++pages_;
}

void PdfDevice::finish() {
  if (!painter_) {  // nothing was written: still leave a valid file behind
    Page blank;
    write(blank);
  }
  if (!painter_->end()) throw cannotWrite(fileName_, file_->reason());
  commit(*file_, fileName_);
}

PrinterDevice::PrinterDevice(QPrinter& printer) : printer_(printer) {}

PrinterDevice::~PrinterDevice() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void PrinterDevice::write(const Page& page) {
  if (!painter_) {
    printer_.setFullPage(true);
    printer_.setPageLayout(layoutFor(page));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_))
      throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer_.printerName()));
  } else {
    printer_.setPageLayout(layoutFor(page));
    if (!printer_.newPage()) throw Error(QStringLiteral("Falha na impressão."));
  }
  const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
  renderPage(page, *painter_, QRectF(0, 0, paper.width(), paper.height()));
  ++pages_;
}

void PrinterDevice::finish() {
  if (painter_ && !painter_->end()) throw Error(QStringLiteral("Falha na impressão."));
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

/*
 * Builds a report's model (fixed bands, groups with their own header and footer bands, and
 * elements added to bands) and finds its parts by name without regard to case. It also runs
 * printing in a fixed order: settings first, then a device, then pages. Settings come from the
 * dialog or from the report itself, the device is a file or a printer, and the pages are either
 * generated from the report or supplied one at a time by the caller.
 */
#include "platform/report/Report.h"

#include "platform/report/Devices.h"
#include "platform/report/Generator.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/PrintProgress.h"
#include "platform/report/PrintSystem.h"
#include "platform/report/Say_p.h"
#include "platform/report/Viewer.h"

#include <QDir>
#include <QStandardPaths>

namespace report {

namespace {
// Names compared without regard to case. Case folding maps each UTF-16 unit to one, so names of
// different lengths differ: most candidates of a lookup by name go without a comparison.
bool sameName(const QString& a, const QString& b) {
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

int DataPipeline::fieldIndex(const QString& name) const {
  // Linear search in the pipeline's order: of two fields whose names differ only in case, the
  // first wins. With no match the result is -1.
  const QStringList names = fieldNames();
  for (int i = 0; i < names.size(); ++i)
    if (sameName(names.at(i), name)) return i;
  return -1;
}

QVariant TablePipeline::value(int field) const {
  // A position past the last row reads as empty, as at the end of data.
  if (pos_ >= rows_.size()) return {};
  const auto& row = rows_[pos_];
  return field >= 0 && field < int(row.size()) ? row[field] : QVariant();
}

Element& Band::add(Kind kind, const QString& name, const QString& content, double left, double top,
                   double width, double height, Font font, Align align, const QString& displayFormat) {
  auto e = std::make_unique<Element>();
  e->name = name;
  e->kind = kind;
  e->left = left;
  e->top = top;
  e->width = width;
  e->height = height;
  e->font = std::move(font);
  e->alignment = align;
  e->displayFormat = displayFormat;
  // Content is the field for data-bound kinds and the caption for labels and memos; any other kind
  // drops it.
  switch (kind) {
    case Kind::DBText:
    case Kind::DBCalc:
    case Kind::DBMemo:
      e->field = content;
      break;
    case Kind::Label:
    case Kind::Memo:
      e->caption = content;
      break;
    default:
      break;
  }
  // The element lives on the heap, so the reference returned keeps its address when the container
  // grows.
  elements_.push_back(std::move(e));
  return *elements_.back();
}

Element* Band::element(const QString& name) {
  for (auto& e : elements_)
    if (sameName(e->name, name)) return e.get();
  return nullptr;
}

// The group's bands are named after it: a group "Group1" gets "Group1Header" and "Group1Footer".
// They read name_, which must therefore be set before them.
Group::Group(QString name, QString field)
    : breakField(std::move(field)),
      name_(std::move(name)),
      header_(BandKind::GroupHeader, name_ + QStringLiteral("Header")),
      footer_(BandKind::GroupFooter, name_ + QStringLiteral("Footer")) {}

// The low byte is red, the next green and the third blue: 0x0000FF gives (255,0,0) and 0xFF0000
// gives (0,0,255). The top byte is ignored.
QColor colorFromValue(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

Report::Report()
    : header_(std::make_unique<Band>(BandKind::PageHeader, QStringLiteral("Header"))),
      detail_(std::make_unique<Band>(BandKind::Detail, QStringLiteral("Detail"))),
      summary_(std::make_unique<Band>(BandKind::Summary, QStringLiteral("Summary"))),
      footer_(std::make_unique<Band>(BandKind::PageFooter, QStringLiteral("Footer"))) {}

Report::~Report() = default;

Group& Report::addGroup(const QString& name, const QString& breakField) {
  groups_.push_back(std::make_unique<Group>(name, breakField));
  return *groups_.back();
}

Group* Report::group(const QString& name) {
  for (auto& g : groups_)
    if (sameName(g->name(), name)) return g.get();
  return nullptr;
}

Element* Report::element(const QString& name) {
  // Fixed bands are searched first, then each group's header and footer in the order the groups
  // were added. The first match wins.
  for (Band* b : {header_.get(), detail_.get(), summary_.get(), footer_.get()})
    if (Element* e = b->element(name)) return e;
  for (auto& g : groups_) {
    if (Element* e = g->header().element(name)) return e;
    if (Element* e = g->footer().element(name)) return e;
  }
  return nullptr;
}

Band* Report::band(const QString& name) {
  for (Band* b : {header_.get(), detail_.get(), summary_.get(), footer_.get()})
    if (sameName(b->name(), name)) return b;
  for (auto& g : groups_) {
    if (sameName(g->header().name(), name)) return &g->header();
    if (sameName(g->footer().name(), name)) return &g->footer();
  }
  return nullptr;
}

void Report::addElements(const ElementRow* first, const ElementRow* last) {
  for (const ElementRow* row = first; row != last; ++row) {
    // An unknown band throws, and the rows before it stay added.
    Band* b = band(QString::fromUtf8(row->band));
    if (!b) throw Error(QStringLiteral("Band '%1' not found in the report").arg(QString::fromUtf8(row->band)));
    b->add(row->kind, QString::fromUtf8(row->name), QString::fromUtf8(row->content), row->left, row->top, row->width,
           row->height, row->font, row->align, QString::fromUtf8(row->displayFormat));
  }
}

QString Report::expandFileName(const QString& name) {
  QString s = name;
  static const QString macro = QStringLiteral("($MyDocuments)");
  // The macro counts only at the start of the name. For example, "($MyDocuments)\Out\a.pdf"
  // becomes the documents folder (or home) followed by "/Out/a.pdf", cleaned.
  if (s.startsWith(macro, Qt::CaseInsensitive)) {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    s = docs + s.mid(macro.size());
  }
  s.replace(u'\\', u'/');
  return QDir::cleanPath(s);
}

namespace {

// The device the settings choose. A printer is looked for before any page is made: one that is
// gone fails at once, naming it.
std::unique_ptr<PageDevice> deviceFor(const Report& r, const PrintSettings& s, PrintProgress& progress) {
  // A blank file name fails before any page is made. Any file device other than "Archive" gets a
  // PDF.
  if (s.toFile) {
    if (s.fileName.trimmed().isEmpty())
      throw Error(say("Informe o nome do arquivo.", "Indique el nombre del archivo.", "Enter the file name."));
    const QString file = Report::expandFileName(s.fileName);
    if (s.fileDevice == QStringLiteral("Archive")) return std::make_unique<ArchiveDevice>(file);
    return std::make_unique<PdfDevice>(file, r.documentName);
  }
  auto printer = std::make_unique<PrinterDevice>(s.printerName, r.documentName, s.copies, &progress);
  printer->locate();
  return printer;
}

// Settings for a run: the dialog's when it is shown (on the printers the print system lists,
// asked once), else the report's own. pageCount: the pages there are, when they are known (0: not
// yet generated).
bool settingsFor(Report& r, PrintSettings& s, QWidget* parent, PrintProgress& progress, int pageCount = 0) {
  // Without a dialog, no printer list is asked of the print system.
  if (!r.showPrintDialog) {
    s = PrintSettings::from(r);
    return true;
  }
  const Printers printers = PrintSystem::printers(&progress);
  progress.hide();  // the dialog takes its place
  s = PrintSettings::from(r, &printers);
  return PrintDialog::ask(r, s, parent, pageCount, &printers);
}

}  // namespace

void Report::print(QWidget* parent) {
  // Screen shows the preview: no settings are asked and no device is made.
  if (deviceType == QStringLiteral("Screen")) {
    showPreview(*this, parent);
    return;
  }
  PrintProgress progress(parent);
  PrintSettings s;
  // False means the dialog was cancelled: nothing is printed.
  if (!settingsFor(*this, s, parent, progress)) return;
  std::unique_ptr<PageDevice> device = deviceFor(*this, s, progress);
  printReport(*this, *device, s.fromPage, s.toPage, &progress);
}

bool Report::printPages(int count, const std::function<Page(int index)>& page, QWidget* parent, PrintProgress* progress) {
  PrintProgress own(parent);
  PrintProgress& shown = progress ? *progress : own;
  PrintSettings s;
  // Screen is switched to Printer only while the settings are chosen, so the dialog offers a real
  // device. It is put back whether that throws or not.
  const QString saved = deviceType;
  if (deviceType == QStringLiteral("Screen")) deviceType = QStringLiteral("Printer");
  bool go = false;
  try {
    go = settingsFor(*this, s, parent, shown, count);
  } catch (...) {
    deviceType = saved;
    throw;
  }
  deviceType = saved;
  if (!go) return false;
  std::unique_ptr<PageDevice> device = deviceFor(*this, s, shown);
  for (int i = 0; i < count; ++i) {
    const int number = i + 1;
    // Pages outside the range are never requested. A bound of 0 or less leaves that side open, so
    // fromPage 2 and toPage 3 of 5 call page(1) and page(2). Progress still counts every page.
    if ((s.fromPage <= 0 || number >= s.fromPage) && (s.toPage <= 0 || number <= s.toPage)) device->write(page(i));
    shown.pageMade(number, count);
  }
  // Finishing comes after the last page, so the device sees the whole run.
  device->finish();
  return true;
}

}  // namespace report

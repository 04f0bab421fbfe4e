/*
 * Builds the report's print dialog and the settings it starts from. PrintSettings::from derives
 * the first choices from the report. The constructor lays out the printer, page range, copies and
 * file groups from those settings, has fillPrinters pick and annotate the printer, and connects
 * signals so that the enabled state, the order of the range and the file name follow the user's
 * edits. settings() reads the widgets back. ask runs the dialog modally and, when the user
 * confirms a printer, keeps its name in a process-wide static that the next dialog opens on.
 */
#include "platform/report/PrintDialog.h"

#include "platform/report/PrintSystem.h"
#include "platform/report/Report.h"
#include "platform/report/Say_p.h"
#include "platform/ui/FileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// The data of the archive item in the file type combo, compared with PrintSettings::fileDevice.
const QString kArchive = QStringLiteral("Archive");

// The printer last chosen in a print dialog of this process.
QString& lastChosen() {
  // One value for the whole process, created on the first call and empty until ask or
  // setLastPrinter stores a name.
  static QString printer;
  return printer;
}

// The width at which a line edit shows each of `texts` whole (its frame and margins as its size
// hint counts them, and room for the cursor after the last character), at most two thirds of
// the screen.
int widthShowingWhole(const QLineEdit& edit, const QStringList& texts) {
  const QFontMetrics fm = edit.fontMetrics();
  int text = 0;
  for (const QString& t : texts) text = std::max(text, fm.horizontalAdvance(t));
  // Subtracting the text part of the size hint leaves only the frame and margins; for example, a
  // hint of 180 with an 'x' 8 wide gives 44.
  const int frame = edit.sizeHint().width() - 17 * fm.horizontalAdvance(u'x');  // the hint's "17 x"
  const int width = text + frame + fm.averageCharWidth();
  const QScreen* screen = edit.screen();
  // Without a screen there is no cap; on a screen 1920 wide the width stops at 1280.
  return screen ? std::min(width, screen->availableGeometry().width() * 2 / 3) : width;
}

}  // namespace

PrintSettings PrintSettings::from(const Report& report, const Printers* printers) {
  PrintSettings s;
  s.printerName = report.printerName;
  s.copies = std::max(1, report.copies);
  // "Archive" in any letter case chooses the archive device; anything else, the empty string
  // included, chooses PDF.
  s.fileDevice = report.defaultFileDevice.compare(QStringLiteral("Archive"), Qt::CaseInsensitive) == 0
                     ? QStringLiteral("Archive")
                     : QStringLiteral("PDF");
  s.fileName = Report::expandFileName(s.fileDevice == QStringLiteral("PDF") ? report.textFileName : report.archiveFileName);
  // Because toFile is set here first, the printer check below runs only when a printer is still
  // the choice.
  s.toFile = report.deviceType == QStringLiteral("PDFFile") || report.deviceType == QStringLiteral("ArchiveFile");
  // Without a printer on the machine, printing to a file is the choice that can work.
  // The printers are asked for only when a printer is still the choice: asking loads the print system.
  if (report.allowPrintToFile && !s.toFile && (printers ? *printers : PrintSystem::printers()).names.isEmpty())
    s.toFile = true;
  // A file device type in the report overrides the device and name chosen from defaultFileDevice
  // above.
  if (report.deviceType == QStringLiteral("PDFFile")) {
    s.fileDevice = QStringLiteral("PDF");
    s.fileName = Report::expandFileName(report.textFileName);
  } else if (report.deviceType == QStringLiteral("ArchiveFile")) {
    s.fileDevice = QStringLiteral("Archive");
    s.fileName = Report::expandFileName(report.archiveFileName);
  }
  return s;
}

PrintDialog::PrintDialog(const Report& report, const PrintSettings& s, QWidget* parent, int pageCount,
                         const Printers* printers)
    : QDialog(parent) {
  setWindowTitle(say("Imprimir", "Imprimir", "Print"));
  setObjectName(QStringLiteral("ppPrintDialog"));
  // Closing this dialog never quits the application, even when it is the last window open.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Both expanded names are kept so fileDeviceChanged can tell an untouched file name from one the
  // user typed.
  pdfName_ = Report::expandFileName(report.textFileName);
  archiveName_ = Report::expandFileName(report.archiveFileName);

  auto* layout = new QVBoxLayout(this);

  auto* printerGroup = new QGroupBox(say("Impressora", "Impresora", "Printer"), this);
  auto* pl = new QFormLayout(printerGroup);
  printer_ = new QComboBox(printerGroup);
  printer_->setObjectName(QStringLiteral("cbxPrinterName"));
  notice_ = new QLabel(printerGroup);
  notice_->setObjectName(QStringLiteral("lblNotice"));
  notice_->setWordWrap(true);
  QPalette warn = notice_->palette();
  warn.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
  notice_->setPalette(warn);
  // notice_ must exist before this call, because fillPrinters sets its text and visibility.
  fillPrinters(s, printers ? *printers : PrintSystem::printers());
  pl->addRow(say("Nome:", "Nombre:", "Name:"), printer_);
  pl->addRow(notice_);
  layout->addWidget(printerGroup);

  auto* rangeGroup = new QGroupBox(say("Páginas", "Páginas", "Pages"), this);
  auto* rl = new QHBoxLayout(rangeGroup);
  all_ = new QRadioButton(say("Todas", "Todas", "All"), rangeGroup);
  range_ = new QRadioButton(say("De", "De", "From"), rangeGroup);
  from_ = new QSpinBox(rangeGroup);
  to_ = new QSpinBox(rangeGroup);
  from_->setObjectName(QStringLiteral("edtFromPage"));
  to_->setObjectName(QStringLiteral("edtToPage"));
  // When the page count is unknown, the range may go up to 999999.
  const int last = pageCount > 0 ? pageCount : 999999;
  for (QSpinBox* box : {from_, to_}) {
    box->setRange(1, last);
    box->setKeyboardTracking(false);  // a number being typed is not yet a bound for the other box
  }
  from_->setValue(std::max(1, s.fromPage));
  // from is set before to, so to never starts below it. With fromPage 0, toPage 0 and 12 pages,
  // the boxes show 1 to 12 and All is checked; setting either bound checks From instead. The
  // follower signals are not connected yet, so these calls trigger nothing.
  to_->setValue(std::max(from_->value(), s.toPage > 0 ? s.toPage : std::max(1, pageCount)));
  (s.fromPage > 0 || s.toPage > 0 ? range_ : all_)->setChecked(true);
  rl->addWidget(all_);
  rl->addWidget(range_);
  rl->addWidget(from_);
  rl->addWidget(new QLabel(say("até", "hasta", "to"), rangeGroup));
  rl->addWidget(to_);
  layout->addWidget(rangeGroup);

  auto* copiesRow = new QHBoxLayout;
  copies_ = new QSpinBox(this);
  copies_->setRange(1, 999);
  copies_->setValue(std::max(1, s.copies));
  copiesRow->addWidget(new QLabel(say("Cópias:", "Copias:", "Copies:"), this));
  copiesRow->addWidget(copies_);
  copiesRow->addStretch();
  layout->addLayout(copiesRow);

  auto* fileGroup = new QGroupBox(this);
  auto* fl = new QFormLayout(fileGroup);
  toFile_ = new QCheckBox(say("Imprimir em arquivo", "Imprimir en archivo", "Print to file"), fileGroup);
  toFile_->setObjectName(QStringLiteral("ckbPrintToFile"));
  toFile_->setChecked(s.toFile);
  fileDevice_ = new QComboBox(fileGroup);
  fileDevice_->setObjectName(QStringLiteral("cbxFileDevice"));
  // The file devices by name, shown in the interface language.
  fileDevice_->addItem(QStringLiteral("PDF"), QStringLiteral("PDF"));
  // Archive is offered when the report allows it, and also when the settings already name it, so
  // that such a choice is shown rather than lost.
  if (report.allowPrintToArchive || s.fileDevice == kArchive)
    fileDevice_->addItem(say("Arquivo de relatório", "Archivo de informe", "Report archive"), kArchive);
  // findData gives -1 for a device that is not listed, and max(0, ...) then falls back to the
  // first item, PDF.
  fileDevice_->setCurrentIndex(std::max(0, fileDevice_->findData(s.fileDevice)));
  fileName_ = new QLineEdit(s.fileName, fileGroup);
  fileName_->setObjectName(QStringLiteral("edtFileName"));
  // Switching the file type can swap in either expanded name, so the edit is made wide enough for
  // the longest of the three.
  fileName_->setMinimumWidth(widthShowingWhole(*fileName_, {s.fileName, pdfName_, archiveName_}));
  auto* browse = new QToolButton(fileGroup);
  browse->setText(QStringLiteral("..."));
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(fileName_);
  nameRow->addWidget(browse);
  fl->addRow(toFile_);
  fl->addRow(say("Tipo:", "Tipo:", "Type:"), fileDevice_);
  fl->addRow(say("Arquivo:", "Archivo:", "File:"), nameRow);
  // The file group is hidden unless the report allows printing to a file or the settings already
  // print to one.
  fileGroup->setVisible(report.allowPrintToFile || s.toFile);
  layout->addWidget(fileGroup);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
  buttons->addButton(say("Cancelar", "Cancelar", "Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Both lambdas ignore the toggled state and recompute every enabled flag.
  connect(toFile_, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  connect(range_, &QRadioButton::toggled, this, [this] { updateEnabled(); });
  // The range never inverts: the other box follows.
  connect(from_, &QSpinBox::valueChanged, this, [this](int v) {
    // Raising to triggers its own handler once, and that handler finds no inversion, so the two
    // never loop. For example, with to at 5, typing 8 in from raises to to 8.
    if (to_->value() < v) to_->setValue(v);
  });
  connect(to_, &QSpinBox::valueChanged, this, [this](int v) {
    if (from_->value() > v) from_->setValue(v);
  });
  connect(fileDevice_, &QComboBox::currentIndexChanged, this, [this] { fileDeviceChanged(); });
  connect(browse, &QToolButton::clicked, this, [this] {
    // The file chooser opens in the folder of the current name, resolved to an absolute path.
    const QFileInfo current(fileName_->text());
    ui::FileDialog choose(this, say("Arquivo", "Archivo", "File"), current.absolutePath());
    choose.setAcceptMode(QFileDialog::AcceptSave);
    choose.selectFile(current.fileName());
    choose.setObjectName(QStringLiteral("dlgFileName"));
    // The name changes only when the chooser was accepted with a file selected.
    if (choose.exec() == QDialog::Accepted && !choose.selectedFiles().isEmpty())
      fileName_->setText(choose.selectedFiles().first());
  });
  // The initial checks were made before the connections existed, so the enabled state is set once
  // here.
  updateEnabled();
}

// Each printer's item holds its name; the placeholder for none holds no name. The choice: the
// printer last chosen in the session, else the report's, else the default.
void PrintDialog::fillPrinters(const PrintSettings& s, const Printers& printers) {
  // Each item's data is the printer name. The lookup uses Qt::MatchFixedString, which matches
  // regardless of letter case. An empty name never matches, so the placeholder item, which has no
  // data, cannot be chosen.
  for (const QString& name : printers.names) printer_->addItem(name, name);
  const auto find = [&](const QString& name) {
    return name.isEmpty() ? -1 : printer_->findData(name, Qt::UserRole, Qt::MatchFixedString);
  };
  QStringList notices;
  int chosen = find(lastChosen());
  if (chosen < 0 && !s.printerName.isEmpty()) {
    chosen = find(s.printerName);
    // A missing printer is reported only when the list came without a problem; when the print
    // system could not answer, an absent name says nothing.
    if (chosen < 0 && printers.problem.isEmpty())
      notices << say("A impressora \"%1\" não foi encontrada.", "No se encontró la impresora \"%1\".",
                     "Printer \"%1\" not found.")
                     .arg(s.printerName);
  }
  if (chosen < 0) chosen = find(printers.defaultName);
  // When no name matches, the combo keeps its own current item, the first printer listed.
  if (chosen >= 0) printer_->setCurrentIndex(chosen);
  // The placeholder is added only when the list is empty, so it is the only item and settings()
  // then reads an empty printer name, which means the default.
  if (printers.names.isEmpty())
    printer_->addItem(printers.problem.isEmpty()
                          ? say("(nenhuma impressora instalada)", "(ninguna impresora instalada)", "(no printer installed)")
                          : say("(sistema de impressão inacessível)", "(sistema de impresión inaccesible)",
                                "(print system unreachable)"));
  if (!printers.problem.isEmpty()) notices << printers.problem;
  notice_->setText(notices.join(u'\n'));
  notice_->setVisible(!notices.isEmpty());
}

// The printer and the copies count only when printing to a printer, and the file type and name
// only when printing to a file. The range bounds are editable only with From checked.
void PrintDialog::updateEnabled() {
  const bool file = toFile_->isChecked();
  printer_->setEnabled(!file);
  copies_->setEnabled(!file);
  fileDevice_->setEnabled(file);
  fileName_->setEnabled(file);
  from_->setEnabled(range_->isChecked());
  to_->setEnabled(range_->isChecked());
}

void PrintDialog::fileDeviceChanged() {
  // Switching the file type swaps in that type's file name, unless the user typed another.
  const QString name = fileName_->text();
  const QString device = fileDevice_->currentData().toString();
  // For example, if the edit still holds pdfName_ when Archive is chosen, it switches to
  // archiveName_; a name the user typed is left alone.
  if (device == kArchive && name == pdfName_) fileName_->setText(archiveName_);
  else if (device == QStringLiteral("PDF") && name == archiveName_) fileName_->setText(pdfName_);
}

PrintSettings PrintDialog::settings() const {
  PrintSettings s;
  s.printerName = printer_->currentData().toString();
  s.copies = copies_->value();
  // With All checked, fromPage and toPage stay 0, which means all pages.
  if (range_->isChecked()) {
    s.fromPage = from_->value();
    s.toPage = to_->value();
  }
  s.toFile = toFile_->isChecked();
  s.fileDevice = fileDevice_->currentData().toString();
  s.fileName = fileName_->text();
  return s;
}

bool PrintDialog::ask(const Report& report, PrintSettings& settings, QWidget* parent, int pageCount,
                      const Printers* printers) {
  PrintDialog dlg(report, settings, parent, pageCount, printers);
  if (dlg.exec() != QDialog::Accepted) return false;
  settings = dlg.settings();
  // Only a confirmed printer is remembered; a run to a file, or the empty placeholder, keeps the
  // previous choice.
  if (!settings.toFile && !settings.printerName.isEmpty()) lastChosen() = settings.printerName;
  return true;
}

QString PrintDialog::lastPrinter() { return lastChosen(); }
void PrintDialog::setLastPrinter(const QString& printer) { lastChosen() = printer; }

}  // namespace report

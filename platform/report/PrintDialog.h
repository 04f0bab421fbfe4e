// The report's own print dialog: printer, page range, copies, printing to a file.
//
//   report::PrintSettings s = report::PrintSettings::from(report);
//   if (report::PrintDialog::ask(report, s, parent)) { ...s.toFile, s.fileDevice, s.fileName... }
//
// The page range keeps From <= To; with the page count given, both stay within it. The dialog
// opens on the printer last chosen in it in this session, else the report's, else the default;
// it says at once when the report's printer is not installed, when there is none, and when the
// print system cannot be reached or does not answer.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace report {

class Report;
struct Printers;

struct PrintSettings {
  QString printerName;  // as chosen, also when it is no longer installed; empty: the default

  int copies = 1;
  int fromPage = 0, toPage = 0;  // 0: all pages
  bool toFile = false;
  QString fileDevice = QStringLiteral("PDF");  // "PDF" or "Archive"
  QString fileName;                            // as the user sees it (macros expanded)
  // printers: the print system's list when it has been asked already (else asked when needed).
  static PrintSettings from(const Report& report, const Printers* printers = nullptr);
};

class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  // pageCount: the pages there are to print, when known (0: not yet generated). printers: the
  // print system's list when it has been asked already (else the dialog asks it).
  PrintDialog(const Report& report, const PrintSettings& settings, QWidget* parent = nullptr, int pageCount = 0,
              const Printers* printers = nullptr);
  PrintSettings settings() const;

  // Shows the dialog modally; true when the user confirmed, with `settings` updated (and the
  // printer chosen remembered for the session's next dialog).
  static bool ask(const Report& report, PrintSettings& settings, QWidget* parent = nullptr, int pageCount = 0,
                  const Printers* printers = nullptr);

  // The printer last chosen in a print dialog in this session (empty: none yet).
  static QString lastPrinter();
  static void setLastPrinter(const QString& printer);

  QComboBox* printerBox() const { return printer_; }
  QCheckBox* toFileBox() const { return toFile_; }
  QComboBox* fileDeviceBox() const { return fileDevice_; }
  QLineEdit* fileNameEdit() const { return fileName_; }
  // What the dialog says about the printers (hidden when there is nothing to say).
  QLabel* noticeLabel() const { return notice_; }
  QSpinBox* copiesBox() const { return copies_; }
  QRadioButton* rangeButton() const { return range_; }
  QSpinBox* fromBox() const { return from_; }
  QSpinBox* toBox() const { return to_; }

 private:
  void updateEnabled();
  void fileDeviceChanged();
  void fillPrinters(const PrintSettings& s, const Printers& printers);
  QComboBox* printer_ = nullptr;
  QLabel* notice_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* range_ = nullptr;
  QSpinBox* from_ = nullptr;
  QSpinBox* to_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QCheckBox* toFile_ = nullptr;
  QComboBox* fileDevice_ = nullptr;
  QLineEdit* fileName_ = nullptr;
  QString pdfName_, archiveName_;
};

}  // namespace report

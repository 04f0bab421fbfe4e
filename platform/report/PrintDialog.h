// The report's own print dialog: printer, page range, copies, printing to a file.
//
//   report::PrintSettings s = report::PrintSettings::from(report);
//   if (report::PrintDialog::ask(report, s, parent)) { ...s.toFile, s.fileDevice, s.fileName... }
//
// The page range keeps From <= To; with the page count given, both stay within it.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace report {

class Report;

struct PrintSettings {
  QString printerName;  // as chosen, also when it is no longer installed; empty: the default

  int copies = 1;
  int fromPage = 0, toPage = 0;  // 0: all pages
  bool toFile = false;
  QString fileDevice = QStringLiteral("PDF");  // "PDF" or "Archive"
  QString fileName;                            // as the user sees it (macros expanded)
  static PrintSettings from(const Report& report);
};

class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  // pageCount: the pages there are to print, when known (0: not yet generated).
  PrintDialog(const Report& report, const PrintSettings& settings, QWidget* parent = nullptr, int pageCount = 0);
  PrintSettings settings() const;

  // Shows the dialog modally; true when the user confirmed, with `settings` updated.
  static bool ask(const Report& report, PrintSettings& settings, QWidget* parent = nullptr, int pageCount = 0);

  QComboBox* printerBox() const { return printer_; }
  QCheckBox* toFileBox() const { return toFile_; }
  QComboBox* fileDeviceBox() const { return fileDevice_; }
  QLineEdit* fileNameEdit() const { return fileName_; }
  QSpinBox* copiesBox() const { return copies_; }
  QRadioButton* rangeButton() const { return range_; }
  QSpinBox* fromBox() const { return from_; }
  QSpinBox* toBox() const { return to_; }

 private:
  void updateEnabled();
  void fileDeviceChanged();
  QComboBox* printer_ = nullptr;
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

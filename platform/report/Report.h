// The report model: paper, margins, a data pipeline, bands, groups and elements in millimetres.
//
//   report::Report r;                                  // A4 portrait, margins 6.35 mm
//   r.setPipeline(&pipeline);                          // rows to print (see DataPipeline)
//   report::Band& d = r.detail();  d.height = 3.704;  d.stretch = true;
//   d.add(report::Kind::DBText, "ppDBText2", "P_DATA_EMISSAO_PEDIDO", 0, 0.529, 10.317, 3.175,
//         {"Arial", 6}, report::Align::Left, "dd/mm/yyyy");
//   report::Group& g = r.addGroup("ppGroup2", "SEQUENCIAL_PEDIDO");  g.keepTogether = true;
//   g.footer().add(report::Kind::DBCalc, "ppDBCalcSaldoPedido", "SALDO_FLEX", ...).resetGroup = &g;
//   d.beforePrint = [&] { r.element("ppDBTextSaldoDetalhe")->font.style = report::Bold; };
//   r.deviceType = "PDFFile"; r.textFileName = "/tmp/x.pdf"; r.showPrintDialog = false; r.print();
//
// What a handler changes (band heights, fonts, visibility, captions) stays changed for the
// following rows and runs. Sums (Kind::DBCalc) add their field over the detail rows and restart
// when their reset group starts (no reset group: the whole report).
#pragma once

#include "platform/report/Page.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

namespace report {

// Failures of the report layer (a missing field, an unwritable file, no printer).
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The rows a report prints, fields in column order. The pipeline does not open its data:
// first() goes to the first row of data that is already open.
class DataPipeline {
 public:
  virtual ~DataPipeline() = default;
  virtual QStringList fieldNames() const = 0;
  virtual void first() = 0;
  virtual bool eof() const = 0;
  virtual void next() = 0;
  virtual QVariant value(int field) const = 0;
  // Index of a field by name, without regard to case; -1 when there is none.
  int fieldIndex(const QString& name) const;
};

// A pipeline over rows held in memory.
class TablePipeline : public DataPipeline {
 public:
  TablePipeline(QStringList fields, std::vector<std::vector<QVariant>> rows = {})
      : fields_(std::move(fields)), rows_(std::move(rows)) {}
  QStringList fieldNames() const override { return fields_; }
  void first() override { pos_ = 0; }
  bool eof() const override { return pos_ >= rows_.size(); }
  void next() override { if (pos_ < rows_.size()) ++pos_; }
  QVariant value(int field) const override;
  std::vector<std::vector<QVariant>>& rows() { return rows_; }
  size_t position() const { return pos_; }

 private:
  QStringList fields_;
  std::vector<std::vector<QVariant>> rows_;
  size_t pos_ = 0;
};

enum class Kind : quint8 { Label, DBText, DBCalc, Line, Shape, Image, CheckBox, SystemVariable, Memo, DBMemo };
enum class LinePosition : quint8 { Top, Bottom, Left, Right };
enum class SystemVar : quint8 { PrintDateTime, PrintDate, PageNumber };

class Group;
class PrintProgress;

struct Element {
  QString name;
  Kind kind = Kind::Label;
  double left = 0, top = 0, width = 0, height = 0;  // mm within the band
  QString caption;        // Label, Memo: the text
  QString field;          // DBText, DBCalc, DBMemo: the pipeline field
  QString displayFormat;  // DBText, DBCalc, SystemVariable
  Font font;
  Align alignment = Align::Left;
  bool visible = true;
  bool stretch = false;   // Memo, DBMemo: grows downwards with its text (and its band with it)
  // Line
  LinePosition linePosition = LinePosition::Top;
  double weight = 0.75;   // points, lines and outlines
  bool stretchWithParent = false;  // the box's height follows the band's
  // Shape
  QColor fillColor;       // invalid: no fill
  bool outline = true;
  // Image: stretched to the box, aspect ratio not kept, centred
  QImage picture;
  // CheckBox
  bool checked = false;
  // DBCalc
  Group* resetGroup = nullptr;
  // SystemVariable
  SystemVar variable = SystemVar::PageNumber;
  int tag = 0;

  Element& setLinePosition(LinePosition p) { linePosition = p; return *this; }
  Element& setFill(QColor c, bool withOutline) { fillColor = c; outline = withOutline; return *this; }
};

enum class BandKind : quint8 { PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
 public:
  Band(BandKind kind, QString name) : kind_(kind), name_(std::move(name)) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind kind() const { return kind_; }
  const QString& name() const { return name_; }
  void setName(const QString& name) { name_ = name; }

  double height = 0;     // mm
  bool visible = true;
  bool stretch = false;  // grows with its stretching elements
  std::function<void()> beforePrint;

  Element& add(Kind kind, const QString& name, const QString& content, double left, double top,
               double width, double height, Font font = {}, Align align = Align::Left,
               const QString& displayFormat = {});
  Element* element(const QString& name);
  std::vector<std::unique_ptr<Element>>& elements() { return elements_; }
  const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

 private:
  BandKind kind_;
  QString name_;
  std::vector<std::unique_ptr<Element>> elements_;
};

class Group {
 public:
  Group(QString name, QString breakField);
  const QString& name() const { return name_; }
  QString breakField;
  bool newPage = false;       // each group starts on a new page
  bool keepTogether = false;  // moved whole to the next page when it fits there
  Band& header() { return header_; }
  Band& footer() { return footer_; }

 private:
  QString name_;
  Band header_;
  Band footer_;
};

// A millimetre length from inches (the unit of the layouts' handlers).
constexpr double inch(double v) { return v * 25.4; }
// A colour from the platform's integer colour value (blue, green, red bytes).
QColor colorFromValue(unsigned value);

// One element of a layout table: the band it belongs to (by name), then the element as
// Band::add takes it. A layout is a table of such rows; settings beyond them (line position,
// fill, reset group...) are set on the element afterwards.
struct ElementRow {
  const char* band;
  const char* name;
  Kind kind;
  const char* content;  // caption or field
  double left, top, width, height;
  Font font;
  Align align;
  const char* displayFormat;
};

class Report {
 public:
  Report();
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Paper and layout
  QString paperName = QStringLiteral("A4");
  double paperWidth = 210, paperHeight = 297;  // mm, portrait
  double marginLeft = 6.35, marginTop = 6.35, marginRight = 6.35, marginBottom = 6.35;
  QString units = QStringLiteral("Inches");
  QString documentName = QStringLiteral("Report");
  double printableWidth() const { return paperWidth - marginLeft - marginRight; }

  // Output
  QString deviceType = QStringLiteral("Screen");  // "Screen", "Printer", "PDFFile", "ArchiveFile"
  bool showPrintDialog = true;
  bool allowPrintToFile = false;
  bool allowPrintToArchive = false;
  QString defaultFileDevice = QStringLiteral("PDF");
  QString textFileName = QStringLiteral("($MyDocuments)\\Report.pdf");
  QString archiveFileName = QStringLiteral("($MyDocuments)\\ReportArchive.raf");
  QString printerName;  // empty: the machine's default printer
  int copies = 1;

  std::function<void()> beforePrint;
  // The bands' before-print handlers touch only the report and its pipeline's query (no window):
  // printed, its pages are then made on a thread of their own while the ones before are written
  // (PagesAhead). The report's own handler always runs on the caller's thread.
  bool pagesAhead = false;

  void setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }
  DataPipeline* pipeline() const { return pipeline_; }

  Band& header() { return *header_; }
  Band& detail() { return *detail_; }
  Band& summary() { return *summary_; }
  Band& footer() { return *footer_; }
  bool hasSummary = true;

  // Groups from the outermost to the innermost.
  Group& addGroup(const QString& name, const QString& breakField);
  std::vector<std::unique_ptr<Group>>& groups() { return groups_; }
  Group* group(const QString& name);

  // Adds the rows of a layout table; fails on a band that the report does not have.
  void addElements(const ElementRow* first, const ElementRow* last);

  // An element of any band, by name; nullptr when there is none.
  Element* element(const QString& name);
  Band* band(const QString& name);

  // Prints to the device of deviceType: "Printer" through the print dialog when it is shown,
  // "PDFFile" and "ArchiveFile" into textFileName / archiveFileName. "Screen" shows the pages
  // in a modal viewer window. Throws report::Error on a failure. While it works a progress
  // window (PrintProgress) shows the pages made and the sending; its Cancel ends the run with
  // ui::Abort, the silent abort, leaving no job and no file.
  void print(QWidget* dialogParent = nullptr);
  // The same for pages generated already (a viewer printing what it shows): no new run.
  // Returns false when the user cancelled the print dialog. progress: the run's progress
  // window when the caller has one already.
  bool printPages(int count, const std::function<Page(int index)>& page, QWidget* dialogParent = nullptr,
                  PrintProgress* progress = nullptr);

  // The clock of "print date and time"; tests set it. Invalid: the current time.
  QDateTime printDateTime;

  // "($MyDocuments)\\Report.pdf" as a path of this machine: the user's documents folder
  // for the macro, '/' for '\\'.
  static QString expandFileName(const QString& name);

 private:
  DataPipeline* pipeline_ = nullptr;
  std::unique_ptr<Band> header_, detail_, summary_, footer_;
  std::vector<std::unique_ptr<Group>> groups_;
};

}  // namespace report

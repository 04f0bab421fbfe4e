/*
 * Lists the accounting inconsistencies in a data grid with a row count under it and prints them as
 * a report, on top of the Form5 window with its tool bar. One query feeds the grid through
 * DS_Inconsistencia and the report through a pipeline on the same dataset, so both show the same
 * rows in the same order. The constructor builds all of this and opens the query; FormCreate fills
 * the company and period strings that RelatorioBeforePrint writes into the report header.
 * resizeEvent lays out the grid and the count by hand below the tool bar, and ArrumaColunas calls
 * it again after the columns are rearranged.
 */
#include "plugin/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "plugin/U_KELBO.h"
#include "plugin/forms/U_ProcessarContabilizacaoInconsistenciaLayout.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// The table view's columns in their order: name, field, caption, width (0: the rest of the row).
struct Coluna {
  const char* name;
  const char* field;
  const char* caption;
  int width;
};
// Also the visual order: ArrumaColunas moves each listed field, in turn, to the next visible
// position.
const Coluna kColunas[] = {
    {"cxGrid1DBTableView1CODIGO_EMPRESA", "CODIGO_EMPRESA", "Empresa", 76},
    {"cxGrid1DBTableView1DATA", "DATA", "Data", 74},
    {"cxGrid1DBTableView1CHAVE", "CHAVE", "Chave", 69},
    {"cxGrid1DBTableView1ESPECIE", "ESPECIE", "Espécie", 126},
    {"cxGrid1DBTableView1DOCUMENTO", "DOCUMENTO", "Documento", 146},
    {"cxGrid1DBTableView1DESCRICAO", "DESCRICAO", "Descrição", 0},
};

// The height of the count strip kept under the grid.
constexpr int kFooterHeight = 20;

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setClientSize(885, 560);

  // The divider and the print button are placed in the tool bar's layout right after B_Sair.
  ToolButton1 = MakeToolDivider(ToolBar1, "ToolButton1", 8);
  B_Imprime = MakeToolButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
  QBoxLayout* layout = ToolBarLayout(ToolBar1);
  const int at = layout->indexOf(B_Sair) + 1;
  layout->insertWidget(at, ToolButton1);
  layout->insertWidget(at + 1, B_Imprime);
  B_Imprime->onClick = ui::bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

  cxGrid1 = new grid::DataGrid(this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->setLookAndFeelKind(grid::lfOffice11);
  // The same object under a second name, so code that refers to the table view reaches the grid
  // itself.
  cxGrid1DBTableView1 = cxGrid1;
  cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  cxGrid1->horizontalHeader()->setStretchLastSection(true);
  cxGrid1Footer = new QLabel(this);
  cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
  cxGrid1Footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // The grid's column descricao shows only the first 250 characters of the error; the report's
  // memo prints the full descricao_erro.
  Q_Inconsistencia = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  Q_Inconsistencia->setSql(QStringList{
      QStringLiteral("select i.*,"), QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
      QStringLiteral("  from kelbo_fis.inconsistencia_contabilizacao i"), QStringLiteral("order by i.data,"),
      QStringLiteral("         i.especie"), QStringLiteral(" ")});
  // The data source has to hold the query before the grid and the report pipeline take its
  // dataset.
  DS_Inconsistencia.setDataSet(Q_Inconsistencia.get());
  cxGrid1DBTableView1->setDataSet(DS_Inconsistencia.dataSet());

  Relatorio = std::make_unique<report::Report>();
  BuildRelatorioInconsistenciaLayout(*Relatorio);
  Q_Relatorio = std::make_unique<report::QueryPipeline>(*DS_Inconsistencia.dataSet());
  Q_Relatorio->userName = QStringLiteral("Q_Relatorio");
  Relatorio->setPipeline(Q_Relatorio.get());
  // The report fills its header labels from the saved strings just before it prints.
  Relatorio->beforePrint = [this] { RelatorioBeforePrint(); };

  try {
    AbreInconsistencias();
  } catch (...) {
    cxGrid1->setDataSet(nullptr);  // the grid outlives the query while the form unwinds
    throw;
  }
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  // The grid is a child widget and is deleted by the QWidget base only after the query member is
  // gone, so it is unbound first to keep it from pointing at a freed dataset.
  cxGrid1->setDataSet(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
  TF_Single_Form5::FormCreate(Sender);
  // Both ends of the period are the server's date.
  sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
  sPeriodoContabil = lang::dateToStr(DataHoraServidor().date()) + QStringLiteral(" a ") +
                     lang::dateToStr(DataHoraServidor().date());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) { TF_Single_Form5::FormShow(Sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
  // Overrides the layout's Screen device with the printer for this print.
  Relatorio->deviceType = QStringLiteral("Printer");
  Relatorio->print(this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  // Both strings are empty until FormCreate has run.
  Relatorio->element(QStringLiteral("pplbEmpresa"))->caption = sEmpresaContabil;
  Relatorio->element(QStringLiteral("pplbPeriodo"))->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias() {
  // An already-open query is not requeried; a second call only refreshes the grid and the count.
  if (!Q_Inconsistencia->isActive()) Q_Inconsistencia->open();
  cxGrid1->refresh();
  ArrumaColunas();
  // The row count, formatted with the report's number format.
  cxGrid1Footer->setText(report::formatNumber(Q_Inconsistencia->recordCount(), QStringLiteral("Total:,0")));
}

// Shows the listed fields in their order with their captions and widths; the others hidden.
void TF_ProcessarContabilizacaoInconsistencia::ArrumaColunas() {
  QHeaderView* header = cxGrid1->horizontalHeader();
  const QStringList names = Q_Inconsistencia->fieldNames();
  // Every field is hidden first, so only the fields listed in kColunas show.
  for (int i = 0; i < names.size(); ++i) cxGrid1->setColumnHidden(i, true);
  int visual = 0;
  for (const Coluna& c : kColunas) {
    db::Field* field = Q_Inconsistencia->findField(QString::fromLatin1(c.field));
    // Fields missing from the query are skipped and take no visual position.
    if (!field) continue;
    field->setDisplayLabel(QString::fromUtf8(c.caption));
    const int logical = int(names.indexOf(field->fieldName()));
    if (logical < 0) continue;
    cxGrid1->setColumnHidden(logical, false);
    // The column moves to the next free visual slot, so the grid's left-to-right order is the
    // table order.
    header->moveSection(header->visualIndex(logical), visual++);
    if (c.width > 0) cxGrid1->setColumnWidth(logical, c.width);
  }
  // A null event lays the grid and count out again without passing anything to the base class, so
  // the count moves under the new first column.
  resizeEvent(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::resizeEvent(QResizeEvent* event) {
  if (event) TF_Single_Form5::resizeEvent(event);
  // For example, with the window 560 high and the tool bar panel ending at 39, top is 40, the grid
  // is 500 high, and the count strip is at y 540.
  const int top = Panel_ToolBar->geometry().bottom() + 1;
  const int height = qMax(0, this->height() - top - kFooterHeight);
  cxGrid1->setGeometry(0, top, width(), height);
  // The count sits under the company column.
  const int first = cxGrid1->horizontalHeader()->logicalIndex(0);
  const int x = cxGrid1->verticalHeader()->isVisible() ? cxGrid1->verticalHeader()->width() : 0;
  // At least 76 pixels wide, matching the company column's width in kColunas; with no columns,
  // logicalIndex returns -1 and the width is 76.
  const int w = first >= 0 ? qMax(cxGrid1->columnWidth(first), 76) : 76;
  cxGrid1Footer->setGeometry(x, top + height, w, kFooterHeight);
}

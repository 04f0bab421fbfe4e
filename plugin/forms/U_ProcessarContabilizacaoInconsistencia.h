#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies of a failed online
// posting, in a grid with a row count, and their printout "Relação Inconsistências
// Contabilização". Made by the error dialog for one showing and released afterwards.
#include "plugin/forms/C_Form5.h"
#include "platform/db/DataSource.h"

#include <QString>
#include <memory>

class QLabel;

namespace db {
class Query;
}
namespace grid {
class DataGrid;
}
namespace report {
class QueryPipeline;
class Report;
}  // namespace report

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  Q_OBJECT
public:
  // Opens Q_Inconsistencia (a failure leaves the constructor).
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  QString sEmpresaContabil;
  QString sPeriodoContabil;

  QWidget* ToolButton1;
  ui::SpeedButton* B_Imprime;
  grid::DataGrid* cxGrid1;
  grid::DataGrid* cxGrid1DBTableView1;  // the grid's one table view: this grid pack's grid is its view
  db::DataSource DS_Inconsistencia;
  QLabel* cxGrid1Footer;  // the row count under the company column
  std::unique_ptr<db::Query> Q_Inconsistencia;
  std::unique_ptr<report::Report> Relatorio;
  std::unique_ptr<report::QueryPipeline> Q_Relatorio;

  void FormCreate(QObject* Sender) override;
  void FormShow(QObject* Sender) override;
  virtual void B_ImprimeClick(QObject* Sender);
  virtual void RelatorioBeforePrint();

  // Opens Q_Inconsistencia and shows its rows and their count.
  void AbreInconsistencias();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void ArrumaColunas();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

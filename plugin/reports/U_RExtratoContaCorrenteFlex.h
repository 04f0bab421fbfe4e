#pragma once
// TF_RExtratoContaCorrenteFlex: the parameter form of the VEN107 flex current-account statement.
// The user picks a company, a sales agent, a client, a period and whether items without flex
// movement are listed; either toolbar button runs B_VisualizaClick through the base's guard, which
// previews the statement (Visualiza) or prints it through the report's print dialog (Imprime).
//
//   auto* f = ui::Application::instance().createForm<TF_RExtratoContaCorrenteFlex>();
//   f->showModal();  f->free();
#include "plugin/forms/C_Print_Form5.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QLabel;
class TNumEdit;
namespace grid {
class DateEdit;
class LookupComboBox;
}  // namespace grid

class TF_RExtratoContaCorrenteFlex : public TF_Print_Form5 {
  Q_OBJECT
 public:
  explicit TF_RExtratoContaCorrenteFlex(QWidget* owner = nullptr);
  ~TF_RExtratoContaCorrenteFlex() override;

  QLabel* lblEmpresa;
  grid::LookupComboBox* cmbEmpresa;
  QLabel* lblAgenteVendas;
  TNumEdit* edtAgenteVendas;
  ui::SpeedButton* btnAgenteVendas;
  QLabel* txtAgenteVendas;
  QLabel* lblCliente;
  TNumEdit* edtCliente;
  ui::SpeedButton* btnCliente;
  QLabel* txtCliente;
  QLabel* lblPeriodo;
  grid::DateEdit* edtDataInicial;
  grid::DateEdit* edtDataFinal;
  QCheckBox* CheckBoxItensSaldoZero;

  db::Query Q_Empresa;
  db::DataSource DS_Empresa;  // the company list; does not put Q_Empresa into editing
  db::Query Q_Relatorio;
  db::DataSource DS_Relatorio;  // links Q_Relatorio to the report pipeline
  report::QueryPipeline ppDBPipeline1;
  report::Report ppRelatorio;

  int CodigoEmpresa() const { return FCodigoEmpresa; }
  void SetCodigoEmpresa(int v) { FCodigoEmpresa = v; }
  int CodigoAgente() const { return FCodigoAgente; }
  void SetCodigoAgente(int v) { FCodigoAgente = v; }
  int CodigoCliente() const { return FCodigoCliente; }
  void SetCodigoCliente(int v) { FCodigoCliente = v; }
  QDate DataInicial() const { return FDataInicial; }
  void SetDataInicial(const QDate& v) { FDataInicial = v; }
  QDate DataFinal() const { return FDataFinal; }
  void SetDataFinal(const QDate& v) { FDataFinal = v; }

  void FormCreate(QObject* Sender) override;
  void FormShow(QObject* Sender) override;
  void B_VisualizaClick(QObject* Sender) override;
  virtual void edtAgenteVendasExit(QObject* Sender);
  virtual void edtClienteExit(QObject* Sender);
  virtual void edtAgenteVendasKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  virtual void edtClienteKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  virtual void btnAgenteVendasClick(QObject* Sender);
  virtual void btnClienteClick(QObject* Sender);
  virtual void ppRelatorioBeforePrint(QObject* Sender);
  virtual void ppDetailBand2BeforePrint(QObject* Sender);

  // A number as the literal written into a statement text: decimal digits, a leading minus sign
  // when negative, a point before any fraction.
  static QString NumericLiteral(long double value);

 private:
  int FCodigoEmpresa = 0;
  int FCodigoAgente = 0;
  int FCodigoCliente = 0;
  QDate FDataInicial;  // invalid: today
  QDate FDataFinal;
  QString v_user;
  // The parts of the report its detail band changes on every row, found once in its layout.
  report::Band* ppGroupFooterBandPedido = nullptr;
  report::Element* ppDBTextSaldoDetalhe = nullptr;
  report::Element* ppLineTotalPedido = nullptr;
  report::Element* ppDBCalcSaldoPedido = nullptr;
};

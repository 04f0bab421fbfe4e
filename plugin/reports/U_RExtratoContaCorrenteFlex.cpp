/*
 * The parameter form of the flex current-account statement. The constructor builds the widgets,
 * ties Q_Empresa to the company combo and Q_Relatorio to the report pipeline, builds the report
 * layout and hooks two before-print handlers. FormShow reopens the company list and fills the
 * fields from the preset properties or from defaults, which are the current company and today's
 * date. It then resolves the agent and client names through the exit handlers, which abort on an
 * unknown code. B_VisualizaClick checks the period, loads the query parameters and either prints
 * or previews. While printing, ppRelatorioBeforePrint fills the header captions, and
 * ppDetailBand2BeforePrint resizes the order footer row by row.
 */
#include "plugin/reports/U_RExtratoContaCorrenteFlex.h"

#include "platform/grid/DateEdit.h"
#include "platform/grid/LookupComboBox.h"
#include "platform/lang/Translator.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Glyphs.h"
#include "plugin/U_Datamodule_Library.h"
#include "plugin/U_KELBO.h"
#include "plugin/forms/C_PesquisaGlobal5.h"
#include "plugin/forms/NumEdit.h"
#include "plugin/forms/U_Preview.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexLayout.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlexSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>

#include <cmath>
#include <memory>

namespace {

// The text put in a name label when its code is zero or negative.
const QString kTodos = QStringLiteral("< Todos >");

// The form's own caption in every language, applied after the base's toolbar texts, so that a
// change of language keeps the statement's title.
const lang::Text kTexts[] = {
    {"TF_RExtratoContaCorrenteFlex", "Caption",
     {"VEN107 - Extrato Conta Corrente Flex", "VEN107 - Extrato Conta Corrente Flex",
      "VEN107 - Extrato Conta Corrente Flex"}},
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// A caption right-aligned so that it ends at x = 131.
QLabel* MakeFieldLabel(QWidget* parent, const char* name, const QString& caption, int top) {
  QLabel* l = MakeLabel(parent, name, caption);
  l->setAlignment(Qt::AlignRight | Qt::AlignTop);
  l->setGeometry(131 - 120, top, 120, 13);
  return l;
}

QLabel* MakeNameLabel(QWidget* parent, const char* name, int top) {
  QLabel* l = MakeLabel(parent, name, QStringLiteral("<Todos>"));
  l->setGeometry(240, top, 280, 13);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 128));
  l->setPalette(p);
  return l;
}

// A whole-number code field with no thousands separator, starting at 0.
TNumEdit* MakeCodeEdit(QWidget* parent, const char* name, int top) {
  auto* e = new TNumEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(135, top, 77, 21);
  e->SetAlignment(TNumEdit::taRightJustify);
  e->SetDecimals(0);
  e->SetShowSeparator(false);
  e->SetValue(0);
  return e;
}

ui::SpeedButton* MakeLookupButton(QWidget* parent, const char* name, int top) {
  auto* b = new ui::SpeedButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(214, top, 22, 21);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setGlyph(ui::standardGlyph(QStyle::SP_FileDialogContentsView));
  return b;
}

grid::DateEdit* MakeDateEdit(QWidget* parent, const char* name, int left) {
  auto* e = new grid::DateEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(left, 149, 140, 21);
  return e;
}

// Shows the error, moves the focus only to a widget that is enabled and visible, then leaves
// through ui::abort. Because of this, a caller's later steps run only when every check before them
// has passed.
[[noreturn]] void Recusa(const QString& text, QWidget* focus) {
  ui::messageDlg(text, ui::MsgType::Error, ui::mbOK);
  if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
  ui::abort();
}

}  // namespace

TF_RExtratoContaCorrenteFlex::TF_RExtratoContaCorrenteFlex(QWidget* owner)
    : TF_Print_Form5(owner),
      Q_Empresa(QString::fromLatin1(Data_Base)),
      DS_Empresa(&Q_Empresa, false),
      Q_Relatorio(QString::fromLatin1(Data_Base)),
      DS_Relatorio(&Q_Relatorio),
      ppDBPipeline1(*DS_Relatorio.dataSet()) {
  setObjectName(QStringLiteral("F_RExtratoContaCorrenteFlex"));
  setWindowTitle(QStringLiteral("VEN107 - Extrato Conta Corrente Flex"));
  setClientSize(540, 248);
  // Applies the kTexts caption, so a change of language keeps the statement's title rather than
  // the base form's.
  new lang::Translator(this, QStringLiteral("TF_RExtratoContaCorrenteFlex"), kTexts);

  lblEmpresa = MakeFieldLabel(this, "lblEmpresa", QStringLiteral("Empresa"), 73);
  cmbEmpresa = new grid::LookupComboBox(this);
  cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
  cmbEmpresa->setGeometry(135, 69, 316, 21);
  // The combo shows RAZAO_SOCIAL but keeps CODIGO_EMPRESA as its key, and that key becomes the
  // query's CODIGO_EMPRESA parameter.
  cmbEmpresa->setListSource(DS_Empresa.dataSet(), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));

  lblAgenteVendas = MakeFieldLabel(this, "lblAgenteVendas", QStringLiteral("Agente de Vendas"), 100);
  edtAgenteVendas = MakeCodeEdit(this, "edtAgenteVendas", 96);
  btnAgenteVendas = MakeLookupButton(this, "btnAgenteVendas", 96);
  txtAgenteVendas = MakeNameLabel(this, "txtAgenteVendas", 100);

  lblCliente = MakeFieldLabel(this, "lblCliente", QStringLiteral("Cliente"), 126);
  edtCliente = MakeCodeEdit(this, "edtCliente", 122);
  btnCliente = MakeLookupButton(this, "btnCliente", 122);
  txtCliente = MakeNameLabel(this, "txtCliente", 126);

  lblPeriodo = MakeFieldLabel(this, "lblPeriodo", QStringLiteral("Período"), 153);
  edtDataInicial = MakeDateEdit(this, "edtDataInicial", 135);
  edtDataFinal = MakeDateEdit(this, "edtDataFinal", 281);

  CheckBoxItensSaldoZero = new QCheckBox(QStringLiteral("Exibir itens sem movimentação Flex"), this);
  CheckBoxItensSaldoZero->setObjectName(QStringLiteral("CheckBoxItensSaldoZero"));
  CheckBoxItensSaldoZero->setGeometry(135, 176, 198, 17);

  setTabOrder(cmbEmpresa, edtAgenteVendas);
  setTabOrder(edtAgenteVendas, edtCliente);
  setTabOrder(edtCliente, edtDataInicial);
  setTabOrder(edtDataInicial, edtDataFinal);
  setTabOrder(edtDataFinal, CheckBoxItensSaldoZero);

  Q_Empresa.setSql(U_RExtratoContaCorrenteFlexSql::Q_Empresa);
  Q_Relatorio.setSql(U_RExtratoContaCorrenteFlexSql::Q_Relatorio);

  // The layout has to exist before these lookups; the four cached pointers are then reused on
  // every detail row instead of being searched by name each time.
  BuildRelatorioLayout(ppRelatorio);
  ppGroupFooterBandPedido = ppRelatorio.band(QStringLiteral("ppGroupFooterBandPedido"));
  ppDBTextSaldoDetalhe = ppRelatorio.element(QStringLiteral("ppDBTextSaldoDetalhe"));
  ppLineTotalPedido = ppRelatorio.element(QStringLiteral("ppLineTotalPedido"));
  ppDBCalcSaldoPedido = ppRelatorio.element(QStringLiteral("ppDBCalcSaldoPedido"));
  // The pipeline reads Q_Relatorio through DS_Relatorio, so the report shows whatever rows the
  // query holds when printing starts.
  ppRelatorio.setPipeline(&ppDBPipeline1);
  ppRelatorio.beforePrint = [this] { ppRelatorioBeforePrint(this); };
  ppRelatorio.detail().beforePrint = [this] { ppDetailBand2BeforePrint(this); };
  // The detail's handler reads the statement's query and sets the report's elements, nothing else.
  ppRelatorio.pagesAhead = true;

  edtAgenteVendas->onExit = ui::bind(this, &TF_RExtratoContaCorrenteFlex::edtAgenteVendasExit);
  edtAgenteVendas->onKeyDown = ui::bind(this, &TF_RExtratoContaCorrenteFlex::edtAgenteVendasKeyDown);
  btnAgenteVendas->onClick = ui::bind(this, &TF_RExtratoContaCorrenteFlex::btnAgenteVendasClick);
  edtCliente->onExit = ui::bind(this, &TF_RExtratoContaCorrenteFlex::edtClienteExit);
  edtCliente->onKeyDown = ui::bind(this, &TF_RExtratoContaCorrenteFlex::edtClienteKeyDown);
  btnCliente->onClick = ui::bind(this, &TF_RExtratoContaCorrenteFlex::btnClienteClick);
  // Both toolbar buttons run one handler, each through its guard.
  B_Imprime->onClick = ui::bind(static_cast<TF_Print_Form5*>(this), &TF_Print_Form5::B_VisualizaClick);
}

TF_RExtratoContaCorrenteFlex::~TF_RExtratoContaCorrenteFlex() = default;

// Turns a number into text that can go inside an SQL string. Values that are not finite become
// "0". A whole value below 1e15 in size goes through qint64, so 42.0 gives "42". Any other value
// is printed with ten decimals and its trailing zeros and point are stripped: 12.5 gives
// "12.5000000000", then "12.5". Using fixed notation keeps exponents out of the statement text.
QString TF_RExtratoContaCorrenteFlex::NumericLiteral(long double value) {
  const double v = double(value);
  if (!std::isfinite(v)) return QStringLiteral("0");
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  QString s = QString::number(v, 'f', 10);  // never an exponent
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

// Zero codes and invalid dates mean "use the default" in FormShow. Values set through the setters
// before this runs are wiped, so presets only count when set after FormCreate and before the form
// is shown.
void TF_RExtratoContaCorrenteFlex::FormCreate(QObject* Sender) {
  TF_Print_Form5::FormCreate(Sender);
  FCodigoEmpresa = 0;
  FCodigoAgente = 0;
  FCodigoCliente = 0;
  FDataInicial = QDate();
  FDataFinal = QDate();
}

void TF_RExtratoContaCorrenteFlex::FormShow(QObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  // The list is closed and reopened so that each showing lists the companies as they are now.
  Q_Empresa.close();
  Q_Empresa.open();
  cmbEmpresa->refreshList();
  const QVariant atual = EmpresaAtual();
  // A preset company wins; without one, the current company is selected.
  cmbEmpresa->setKeyValue(FCodigoEmpresa != 0 ? QVariant(FCodigoEmpresa) : atual);
  edtAgenteVendas->SetValue(FCodigoAgente);
  edtCliente->SetValue(FCodigoCliente);
  const QDate hoje = QDate::currentDate();
  edtDataInicial->setDate(FDataInicial.isValid() ? FDataInicial : hoje);
  edtDataFinal->setDate(FDataFinal.isValid() ? FDataFinal : hoje);
  // These calls fill the name labels for the preset codes. Either one can abort on an unknown
  // code, in which case v_user is not read.
  edtAgenteVendasExit(edtAgenteVendas);
  edtClienteExit(edtCliente);
  v_user = UsuarioBanco();
}

// Zero or negative means every agent (kTodos). Any other code is looked up in REPRESENTANTE; a
// code that is not found clears the label, shows the error and ends the handler through ui::abort.
void TF_RExtratoContaCorrenteFlex::edtAgenteVendasExit(QObject*) {
  const long double agente = edtAgenteVendas->Value();
  if (agente <= 0) {
    txtAgenteVendas->setText(kTodos);
    return;
  }
  const QVariant nome = ValorCampo(QStringLiteral("KELBO_FIN.REPRESENTANTE"), QStringLiteral("NOME_FANTASIA"),
                                   QStringLiteral("CODIGO_REPRESENTANTE"), QString(), double(agente));
  if (nome.isNull()) {
    txtAgenteVendas->clear();
    ui::messageDlg(QStringLiteral("Atenção! Agente de Vendas não localizado. Por favor verifique."),
                   ui::MsgType::Error, ui::mbOK);
    ui::abort();
  }
  txtAgenteVendas->setText(nome.toString());
}

void TF_RExtratoContaCorrenteFlex::edtClienteExit(QObject*) {
  const long double cliente = edtCliente->Value();
  if (cliente <= 0) {
    txtCliente->setText(kTodos);
    return;
  }
  // The client must be linked to the agent through CLIENTE_REPRESENTANTE. With agent 7 the
  // condition reads DECODE(7, 0, CR.CODIGO_REPRESENTANTE, 7), which is 7. With agent 0 it compares
  // CR.CODIGO_REPRESENTANTE to itself, so a link to any agent passes.
  const QString agente = NumericLiteral(edtAgenteVendas->Value());
  const QString condicao = QStringLiteral("C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE  AND CR.CODIGO_REPRESENTANTE = DECODE(") +
                           agente + QStringLiteral(", 0, CR.CODIGO_REPRESENTANTE, ") + agente + u')';
  const QVariant nome = ValorCampo(QStringLiteral("KELBO_FIN.CLIENTE C, KELBO_FIN.CLIENTE_REPRESENTANTE CR"),
                                   QStringLiteral("C.NOME_FANTAZIA"), QStringLiteral("C.CODIGO_CLIENTE"), condicao,
                                   double(cliente));
  if (nome.isNull()) {
    txtCliente->clear();
    ui::messageDlg(QStringLiteral("Atenção! Cliente não localizado. Por favor verifique."), ui::MsgType::Error,
                   ui::mbOK);
    ui::abort();
  }
  txtCliente->setText(nome.toString());
}

// F3 opens the agent lookup, just as the button next to the field does.
void TF_RExtratoContaCorrenteFlex::edtAgenteVendasKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
  if (Key == Qt::Key_F3) btnAgenteVendas->click();
}

void TF_RExtratoContaCorrenteFlex::edtClienteKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
  if (Key == Qt::Key_F3) btnCliente->click();
}

namespace {

// The lookup of one code field: the chosen code is written into the field, which keeps the focus
// and resolves the code to its name.
void Pesquisa(ui::SpeedButton* button, TNumEdit* field, const QString& sql, const ui::NotifyEvent& exit) {
  // A disabled button does nothing. Open returns the chosen code, or null when the search is left
  // without a choice, and in that case the field keeps its value. The exit handler is called with
  // the button as its sender, so the name label updates right away instead of waiting for the
  // focus to leave the field.
  if (!button->isEnabled()) return;
  field->setFocus();
  const QVariant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
  if (codigo.isNull()) return;
  field->setText(codigo.toString());
  field->setFocus();
  if (exit) exit(button);
}

}  // namespace

void TF_RExtratoContaCorrenteFlex::btnAgenteVendasClick(QObject*) {
  Pesquisa(btnAgenteVendas, edtAgenteVendas,
           QStringLiteral("select r.codigo_representante \"Código\",       r.nome_fantasia \"Nome Fantasia\",       "
                          "r.razao_social \"Razão Social\"  from kelbo_fin.representante r order by r.nome_fantasia"),
           edtAgenteVendas->onExit);
}

void TF_RExtratoContaCorrenteFlex::btnClienteClick(QObject*) {
  // The client search uses the same DECODE filter as edtClienteExit, so it only offers clients
  // that the exit check will accept for the current agent.
  const QString agente = NumericLiteral(edtAgenteVendas->Value());
  Pesquisa(btnCliente, edtCliente,
           QStringLiteral("select c.codigo_cliente \"Código\",        c.nome_fantazia \"Nome Fantasia\",        "
                          "c.razao_social \"Razão Social\"   from kelbo_fin.cliente c,        "
                          "kelbo_fin.cliente_representante cr  where c.codigo_cliente = cr.codigo_cliente    "
                          "and cr.codigo_representante = decode(") +
               agente + QStringLiteral(", 0, cr.codigo_representante, ") + agente + QStringLiteral(")") +
               QStringLiteral(" order by c.nome_fantazia asc "),
           edtCliente->onExit);
}

// The base's guard runs first. A date value of zero or less is an empty date. Each Recusa aborts,
// so the query is never opened with a missing date or a reversed period; a period of 10/05 to
// 09/05 is rejected, while one day to the same day is allowed.
void TF_RExtratoContaCorrenteFlex::B_VisualizaClick(QObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  if (edtDataInicial->dateValue() <= 0)
    Recusa(QStringLiteral("Atenção! É obrigatório preencher a Data Inicial. Por favor verifique."), edtDataInicial);
  if (edtDataFinal->dateValue() <= 0)
    Recusa(QStringLiteral("Atenção! É obrigatório preencher a Data Final. Por favor verifique."), edtDataFinal);
  if (edtDataInicial->date() > edtDataFinal->date())
    Recusa(QStringLiteral("Atenção! A Data Final deverá ser maior ou igual a Data Inicial. Por favor verifique."),
           edtDataFinal);

  // The query is closed before its parameters change so that open() runs it with the new values.
  // The check box goes to the query as 1 or 0.
  Q_Relatorio.close();
  Q_Relatorio.paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(cmbEmpresa->keyValue().toDouble());
  Q_Relatorio.paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setFloat(double(edtAgenteVendas->Value()));
  Q_Relatorio.paramByName(QStringLiteral("CODIGO_CLIENTE")).setFloat(double(edtCliente->Value()));
  Q_Relatorio.paramByName(QStringLiteral("DATA_INICIAL")).setDate(edtDataInicial->date());
  Q_Relatorio.paramByName(QStringLiteral("DATA_FINAL")).setDate(edtDataFinal->date());
  Q_Relatorio.paramByName(QStringLiteral("exibirSaldoZero")).setInteger(CheckBoxItensSaldoZero->isChecked() ? 1 : 0);
  Q_Relatorio.open();

  // The printer branch goes through the report's own print dialog, which the layout switches on.
  if (Sender == B_Imprime) {
    ppRelatorio.allowPrintToFile = true;
    ppRelatorio.deviceType = QStringLiteral("Printer");
    ppRelatorio.print(this);
    return;
  }
  // deviceType is set back to Screen here because an earlier print leaves it at "Printer".
  ppRelatorio.deviceType = QStringLiteral("Screen");
  // The preview window is released on every way out; the global never outlives it.
  struct Release {
    ~Release() {
      delete F_Preview;
      F_Preview = nullptr;
    }
  } release;
  F_Preview = new TF_Preview(this);
  F_Preview->Execute(&ppRelatorio);
}

void TF_RExtratoContaCorrenteFlex::ppRelatorioBeforePrint(QObject*) {
  // tag marks that a load was tried, so the logo is fetched once per form even if that attempt
  // failed; a failed load leaves the picture empty.
  if (report::Element* logo = ppRelatorio.element(QStringLiteral("ppImage1")); logo && logo->visible && logo->tag == 0) {
    logo->tag = 1;
    try {
      logo->picture = LogotipoEmpresa();
    } catch (...) {
      // No logo: the image stays empty.
    }
  }
  // The captions are read from the widgets at print time; for example, agent 7 prints as "7 - "
  // followed by the name in txtAgenteVendas.
  ppRelatorio.element(QStringLiteral("ppTxtEmpresa"))->caption = cmbEmpresa->text();
  ppRelatorio.element(QStringLiteral("ppTxtPeriodo"))->caption =
      edtDataInicial->text() + QStringLiteral(" à ") + edtDataFinal->text();
  ppRelatorio.element(QStringLiteral("ppTxtAgente"))->caption =
      edtAgenteVendas->text() + QStringLiteral(" - ") + txtAgenteVendas->text();
  ppRelatorio.element(QStringLiteral("ppTxtCliente"))->caption =
      edtCliente->text() + QStringLiteral(" - ") + txtCliente->text();
  ppRelatorio.element(QStringLiteral("ppTxtNomeUsuario"))->caption = v_user;
  // The check box in the report header shows the same state as the form's check box.
  ppRelatorio.element(QStringLiteral("myCheckBoxItensSaldoZero"))->checked = CheckBoxItensSaldoZero->isChecked();
}

void TF_RExtratoContaCorrenteFlex::ppDetailBand2BeforePrint(QObject*) {
  // When INDICE is 1, the order footer shrinks to 1/16 inch, the detail balance turns bold and the
  // order total line and sum are hidden. Any other value restores the layout's 3/16 inch and shows
  // them. Because this runs on every row, each property is set in both cases, so no state carries
  // over from the previous row.
  const bool unica = Q_Relatorio.fieldByName(QStringLiteral("INDICE")).asInteger() == 1;
  ppGroupFooterBandPedido->height = report::inch(unica ? 0.0625 : 0.1875);
  ppDBTextSaldoDetalhe->font.style = unica ? report::Bold : report::Regular;
  ppLineTotalPedido->visible = !unica;
  ppDBCalcSaldoPedido->visible = !unica;
}

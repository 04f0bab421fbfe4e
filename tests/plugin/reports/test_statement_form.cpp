// The VEN107 statement form on a small ERP database through the real engine: code resolution,
// the date checks, the guard, the query's rows and the printed statement.
#include "tests/plugin/ErpFixture.h"
#include "tests/plugin/ModalWatcher.h"
#include "tests/platform/report/Fixture.h"
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/grid/DateEdit.h"
#include "platform/grid/LookupComboBox.h"
#include "platform/lang/Dispatcher.h"
#include "platform/lang/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "plugin/forms/C_PesquisaGlobal5.h"
#include "plugin/forms/NumEdit.h"
#include "plugin/forms/U_Preview.h"
#include "plugin/reports/U_RExtratoContaCorrenteFlex.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

using uitest::DialogRecorder;

const QString kAgenteNaoLocalizado = QStringLiteral("Atenção! Agente de Vendas não localizado. Por favor verifique.");
const QString kClienteNaoLocalizado = QStringLiteral("Atenção! Cliente não localizado. Por favor verifique.");

// Two agents, three clients (one without an agent), three orders in March 2024:
//   500 (company 1, JOAO, ACOUGUE A): PICANHA saldo 20 with a return of 2 kg (-2), ALCATRA saldo -5
//   501 (company 1, JOAO, ACOUGUE A): PICANHA saldo 0
//   600 (company 2, MARIA, MERCADO B): ALCATRA saldo 16
class StatementForm : public ::testing::Test {
 protected:
  void SetUp() override {
    lang::setSeparators(u',', u'.');
    for (const char* sql : {
             "insert into KELBO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, RAZAO_SOCIAL) values (7, 'JOAO', 'Joao Representacoes')",
             "insert into KELBO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, RAZAO_SOCIAL) values (8, 'MARIA', 'Maria Vendas')",
             "insert into KELBO_FIN.CLIENTE (CODIGO_CLIENTE, NOME_FANTAZIA, RAZAO_SOCIAL) values (100, 'ACOUGUE A', 'Acougue A Ltda')",
             "insert into KELBO_FIN.CLIENTE (CODIGO_CLIENTE, NOME_FANTAZIA, RAZAO_SOCIAL) values (200, 'MERCADO B', 'Mercado B Ltda')",
             "insert into KELBO_FIN.CLIENTE (CODIGO_CLIENTE, NOME_FANTAZIA, RAZAO_SOCIAL) values (300, 'SEM AGENTE', 'Sem Agente Ltda')",
             "insert into KELBO_FIN.CLIENTE_REPRESENTANTE values (100, 7)",
             "insert into KELBO_FIN.CLIENTE_REPRESENTANTE values (200, 8)",
             "insert into KELBO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) values (1, 1001, 'PICANHA', 1)",
             "insert into KELBO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) values (2, 1002, 'ALCATRA', 1)",
             "insert into KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) values (500, 1, 100, 7)",
             "insert into KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) values (501, 1, 100, 7)",
             "insert into KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) values (600, 2, 200, 8)",
             "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5001, 500, 1, 1, 10, 20, 10, 'KG', NULL)",
             "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5002, 500, 2, 0, 5, NULL, NULL, 'KG', NULL)",
             "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5011, 501, 1, 0, 4, NULL, NULL, 'U', 2.5)",
             "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (6001, 600, 2, 1, 8, 8, 8, 'KG', NULL)",
             "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (500, 5001, 7, '2024-03-05 00:00:00', 30, 31, 600, 620, 20, 'A')",
             "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (500, 5002, 7, '2024-03-05 00:00:00', 10, 9, 50, 45, -5, 'A')",
             "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (501, 5011, 7, '2024-03-06 00:00:00', 12, 12, 120, 120, 0, 'A')",
             "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (600, 6001, 8, '2024-03-07 00:00:00', 20, 22, 160, 176, 16, 'A')",
             "insert into KELBO_VEN.BOLETIM_OCORRENCIA_DEV values (1, 500)",
             "insert into KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM values (1, 5001, 2, 1)",
         })
      erp.exec(QString::fromUtf8(sql));
    dataBase = erp.connect(QStringLiteral("Data_Base"));
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(1); END;"));
    q.execSQL();

    auto& app = ui::Application::instance();
    F_PesquisaGlobal5 = app.createForm<TF_PesquisaGlobal5>();
    form = app.createForm<TF_RExtratoContaCorrenteFlex>();
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
  void TearDown() override {
    if (form) form->free();
    if (F_PesquisaGlobal5) F_PesquisaGlobal5->free();
    F_PesquisaGlobal5 = nullptr;
  }

  void setPeriod(const QDate& from, const QDate& to) {
    form->edtDataInicial->setDate(from);
    form->edtDataFinal->setDate(to);
  }
  void setMarch() { setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31)); }

  // A click of the user on a toolbar button (through the guard and the application object).
  void clickUser(ui::SpeedButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  // Imprime, the report's print dialog answered as a user would: into a PDF file.
  void printToPdf(const QString& pdf) {
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* dlg = QApplication::activeModalWidget();
      if (!dlg || dlg->objectName() != QLatin1String("ppPrintDialog")) return;
      answer.stop();
      dlg->findChild<QCheckBox*>(QStringLiteral("ckbPrintToFile"))->setChecked(true);
      auto* device = dlg->findChild<QComboBox*>(QStringLiteral("cbxFileDevice"));
      device->setCurrentIndex(device->findText(QStringLiteral("PDF"), Qt::MatchContains));
      dlg->findChild<QLineEdit*>(QStringLiteral("edtFileName"))->setText(pdf);
      dlg->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    answer.start();
    clickUser(form->B_Imprime);
  }

  // The rows of the last run as "order/product/saldo".
  QStringList rows() {
    QStringList out;
    db::Query& q = form->Q_Relatorio;
    if (!q.isActive()) return out;
    for (q.first(); !q.eof(); q.next())
      out << QStringLiteral("%1/%2/%3")
                 .arg(q.fieldByName("SEQUENCIAL_PEDIDO").asString(), q.fieldByName("CODIGO_PRODUTO").asString(),
                      q.fieldByName("SALDO_FLEX").asString());
    return out;
  }

  ErpFixture erp;
  std::unique_ptr<db::Database> dataBase;
  TF_RExtratoContaCorrenteFlex* form = nullptr;
};

TEST_F(StatementForm, ShowingFillsTheParameters) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("VEN107 - Extrato Conta Corrente Flex"));
  EXPECT_EQ(form->cmbEmpresa->keyValue().toInt(), 1);
  EXPECT_EQ(form->cmbEmpresa->text(), QStringLiteral(" 01 - Frigorífico Modelo Ltda"));
  EXPECT_EQ(form->cmbEmpresa->itemText(0), QStringLiteral(" 00 - <Todas>"));
  EXPECT_EQ(form->cmbEmpresa->count(), 3);
  EXPECT_EQ(form->txtAgenteVendas->text(), QStringLiteral("< Todos >"));
  EXPECT_EQ(form->txtCliente->text(), QStringLiteral("< Todos >"));
  EXPECT_EQ(form->edtDataInicial->date(), QDate::currentDate());
  EXPECT_EQ(form->edtDataFinal->date(), QDate::currentDate());
  EXPECT_FALSE(form->CheckBoxItensSaldoZero->isChecked());
  // The caption fits beside the indicator in the layout's 198 pixels.
  QStyleOptionButton opt;
  opt.initFrom(form->CheckBoxItensSaldoZero);
  const QRect room = form->CheckBoxItensSaldoZero->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt,
                                                                          form->CheckBoxItensSaldoZero);
  EXPECT_LE(form->CheckBoxItensSaldoZero->fontMetrics().horizontalAdvance(form->CheckBoxItensSaldoZero->text()),
            room.width());
}

TEST_F(StatementForm, LanguageKeepsTheCaption) {
  lang::Dispatcher d;
  for (int language : {lang::English, lang::Spanish, lang::Portuguese}) {
    d.setActiveLanguage(language);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("VEN107 - Extrato Conta Corrente Flex")) << language;
  }
  d.setActiveLanguage(lang::English);
  EXPECT_EQ(form->B_Visualiza->caption(), QStringLiteral("&View"));
}

TEST_F(StatementForm, CompanyTheUserMayNotSeeShowsNoTextAndStillRuns) {
  erp.exec(QStringLiteral("insert into KELBO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (3, 'Oculta')"));
  form->cmbEmpresa->setKeyValue(3);
  EXPECT_EQ(form->cmbEmpresa->text(), QString());
  setMarch();
  ModalWatcher watcher;
  clickUser(form->B_Visualiza);
  EXPECT_TRUE(watcher.sawObject(QStringLiteral("F_Preview")));
  EXPECT_TRUE(form->Q_Relatorio.isActive());
  EXPECT_EQ(rows(), QStringList());
}

TEST_F(StatementForm, ExitChecksResolveCodesToNames) {
  const struct {
    double agent, client;
    const char* agentLabel;
    const char* clientLabel;
    const QString* message;  // the one message shown, or none
  } cases[] = {
      {7, 0, "JOAO", "< Todos >", nullptr},
      {0, 0, "< Todos >", "< Todos >", nullptr},
      {-3, 0, "< Todos >", "< Todos >", nullptr},
      {99, 0, "", "< Todos >", &kAgenteNaoLocalizado},
      {7, 100, "JOAO", "ACOUGUE A", nullptr},
      {7, 200, "JOAO", "", &kClienteNaoLocalizado},   // belongs to another agent
      {0, 200, "< Todos >", "MERCADO B", nullptr},     // any agent
      {0, 300, "< Todos >", "", &kClienteNaoLocalizado},  // no agent at all
  };
  for (const auto& c : cases) {
    DialogRecorder dialogs;
    form->edtAgenteVendas->SetValue(c.agent);
    form->edtCliente->SetValue(c.client);
    bool completed = true;
    try {
      form->edtAgenteVendasExit(form->edtAgenteVendas);
      form->edtClienteExit(form->edtCliente);
    } catch (const ui::Abort&) {
      completed = false;
    }
    if (c.message) {
      ASSERT_EQ(dialogs.texts(), QStringList{*c.message}) << c.agent << " " << c.client;
      EXPECT_EQ(dialogs.shown[0].buttons, QStringList{QStringLiteral("OK")});
      EXPECT_FALSE(completed);
    } else {
      EXPECT_EQ(dialogs.texts(), QStringList()) << c.agent << " " << c.client;
      EXPECT_TRUE(completed);
    }
    EXPECT_EQ(form->txtAgenteVendas->text(), QString::fromUtf8(c.agentLabel)) << c.agent;
    if (!c.message || c.message == &kClienteNaoLocalizado) {
      EXPECT_EQ(form->txtCliente->text(), QString::fromUtf8(c.clientLabel)) << c.client;
    }
  }
  EXPECT_EQ(TF_RExtratoContaCorrenteFlex::NumericLiteral(-12), QStringLiteral("-12"));
  EXPECT_EQ(TF_RExtratoContaCorrenteFlex::NumericLiteral(7.25), QStringLiteral("7.25"));
}

TEST_F(StatementForm, DateChecks) {
  const QDate d1(2024, 3, 1), d2(2024, 3, 31);
  const struct {
    QDate from, to;
    const char* message;  // nullptr: the statement runs
    const char* focus;
  } cases[] = {
      {QDate(), d2, "Atenção! É obrigatório preencher a Data Inicial. Por favor verifique.", "edtDataInicial"},
      {QDate(), QDate(), "Atenção! É obrigatório preencher a Data Inicial. Por favor verifique.", "edtDataInicial"},
      {d1, QDate(), "Atenção! É obrigatório preencher a Data Final. Por favor verifique.", "edtDataFinal"},
      {QDate(1899, 12, 30), d2, "Atenção! É obrigatório preencher a Data Inicial. Por favor verifique.", "edtDataInicial"},
      {d2, d1, "Atenção! A Data Final deverá ser maior ou igual a Data Inicial. Por favor verifique.", "edtDataFinal"},
      {QDate(2024, 3, 5), QDate(2024, 3, 5), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    form->Q_Relatorio.close();
    setPeriod(c.from, c.to);
    DialogRecorder dialogs;
    ModalWatcher watcher;
    clickUser(form->B_Imprime);
    if (c.message) {
      EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)}) << c.from.toString().toStdString();
      EXPECT_FALSE(form->Q_Relatorio.isActive());
      ASSERT_TRUE(QApplication::focusWidget());
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
    } else {
      EXPECT_EQ(dialogs.texts(), QStringList());
      EXPECT_TRUE(watcher.sawObject(QStringLiteral("ppPrintDialog")));  // the report's print dialog, closed
      EXPECT_EQ(rows(), (QStringList{"500/1001/18", "500/1002/-5"}));  // both ends of the range included
    }
  }
  EXPECT_FALSE(form->reportRunning());
}

TEST_F(StatementForm, RowsFollowTheParameters) {
  const struct {
    int company, agent, client;
    bool zero;
    QStringList rows;
  } cases[] = {
      {1, 0, 0, false, {"500/1001/18", "500/1002/-5"}},
      {1, 0, 0, true, {"500/1001/18", "500/1002/-5", "501/1001/0"}},
      {0, 0, 0, false, {"500/1001/18", "500/1002/-5", "600/1002/16"}},
      {0, 8, 0, false, {"600/1002/16"}},
      {0, 0, 100, true, {"500/1001/18", "500/1002/-5", "501/1001/0"}},
      {2, 7, 0, false, {}},
  };
  setMarch();
  for (const auto& c : cases) {
    form->cmbEmpresa->setKeyValue(c.company);
    form->edtAgenteVendas->SetValue(c.agent);
    form->edtCliente->SetValue(c.client);
    form->CheckBoxItensSaldoZero->setChecked(c.zero);
    ModalWatcher watcher;
    clickUser(form->B_Visualiza);
    EXPECT_TRUE(watcher.sawObject(QStringLiteral("F_Preview")));
    EXPECT_EQ(F_Preview, nullptr);  // released after the showing
    EXPECT_EQ(rows(), c.rows) << c.company << " " << c.agent << " " << c.client << " " << c.zero;
  }
  // The returned weight is summed into the item, its value recomputed from the net weight.
  form->cmbEmpresa->setKeyValue(1);
  form->edtAgenteVendas->SetValue(0);
  form->edtCliente->SetValue(0);
  form->CheckBoxItensSaldoZero->setChecked(false);
  ModalWatcher watcher;
  clickUser(form->B_Visualiza);
  db::Query& q = form->Q_Relatorio;
  q.first();
  EXPECT_EQ(q.fieldByName("PESO_ITEM").asFloat(), 20);
  EXPECT_EQ(q.fieldByName("PESO_DEVOLVIDO").asFloat(), 2);
  EXPECT_EQ(q.fieldByName("VALOR_ITEM_TABELA").asFloat(), 540);
  EXPECT_EQ(q.fieldByName("INDICE").asInteger(), 2);
}

TEST_F(StatementForm, RejectedAgentStillRunsTheStatement) {
  setMarch();
  form->edtAgenteVendas->setFocus();
  QTest::keyClicks(form->edtAgenteVendas, QStringLiteral("99"));
  DialogRecorder dialogs;
  ModalWatcher watcher;
  clickUser(form->B_Visualiza);
  EXPECT_EQ(dialogs.texts(), QStringList{kAgenteNaoLocalizado});
  EXPECT_TRUE(watcher.sawObject(QStringLiteral("F_Preview")));
  EXPECT_TRUE(form->Q_Relatorio.isActive());
  EXPECT_EQ(rows(), QStringList());
  EXPECT_EQ(form->txtAgenteVendas->text(), QString());
  EXPECT_EQ(form->edtAgenteVendas->Value(), 99);
}

// F3 in a code field opens the lookup; the dialog is answered by `answer` once it shows.
struct LookupRun {
  QStringList listed;  // the names the dialog listed
  bool seen = false;
};

LookupRun runLookup(QWidget* field, const std::function<void(TF_PesquisaGlobal5*)>& answer) {
  LookupRun run;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != F_PesquisaGlobal5) return;
    timer.stop();
    run.seen = true;
    db::Query& q = F_PesquisaGlobal5->Query;
    for (q.first(); !q.eof(); q.next()) run.listed << q.field(1).asString();
    q.first();
    answer(F_PesquisaGlobal5);
  });
  timer.start();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_F3);
  return run;
}

TEST_F(StatementForm, F3OpensTheLookupAndFillsTheField) {
  auto ok = [](TF_PesquisaGlobal5* d) { d->B_OK->click(); };
  auto cancel = [](TF_PesquisaGlobal5* d) { d->B_Cancela->click(); };

  // Closing without a choice leaves the field as it was.
  LookupRun r = runLookup(form->edtAgenteVendas, cancel);
  EXPECT_TRUE(r.seen);
  EXPECT_EQ(r.listed, (QStringList{"JOAO", "MARIA"}));
  EXPECT_EQ(form->edtAgenteVendas->Value(), 0);
  EXPECT_EQ(form->txtAgenteVendas->text(), QStringLiteral("< Todos >"));

  // The first row chosen: its code in the field, the name beside it, the focus kept.
  r = runLookup(form->edtAgenteVendas, ok);
  EXPECT_EQ(form->edtAgenteVendas->Value(), 7);
  EXPECT_EQ(form->txtAgenteVendas->text(), QStringLiteral("JOAO"));
  EXPECT_EQ(form->focusWidget(), form->edtAgenteVendas);

  // The client lookup lists only the chosen agent's clients.
  r = runLookup(form->edtCliente, ok);
  EXPECT_EQ(r.listed, QStringList{"ACOUGUE A"});
  EXPECT_EQ(form->edtCliente->Value(), 100);
  EXPECT_EQ(form->txtCliente->text(), QStringLiteral("ACOUGUE A"));
}

// Imprime shows the run's progress over the form; its Cancel ends the run silently (no message,
// no file), the guard lets the next Imprime run, and that one prints.
TEST_F(StatementForm, ImprimeCancelledInItsProgressEndsSilently) {
  setMarch();
  form->cmbEmpresa->setKeyValue(0);
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("ven107.pdf"));
  struct CancelOnShow : QObject {
    QString phase;
    QWidget* parent = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* w = qobject_cast<QWidget*>(o);
      if (e->type() != QEvent::Show || !w || w->objectName() != QLatin1String("ppPrintProgress")) return false;
      // Shown while the printers are listed, which a busy machine makes slow: not yet the pages.
      if (!w->findChild<QLabel*>(QStringLiteral("lblStatus"))->text().isEmpty()) return false;
      phase = w->findChild<QLabel*>(QStringLiteral("lblPhase"))->text();
      parent = w->parentWidget();
      w->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
      return false;
    }
  } cancel;
  qApp->installEventFilter(&cancel);
  DialogRecorder dialogs;
  printToPdf(pdf);
  qApp->removeEventFilter(&cancel);
  EXPECT_EQ(cancel.phase, QStringLiteral("Gerando página 1..."));
  EXPECT_EQ(cancel.parent, form);
  EXPECT_EQ(dialogs.texts(), QStringList());
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_FALSE(form->reportRunning());
  printToPdf(pdf);
  EXPECT_EQ(dialogs.texts(), QStringList());
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(StatementForm, PrintsTheStatementToPdf) {
  setMarch();
  form->cmbEmpresa->setKeyValue(0);
  QTemporaryDir out;
  out.setAutoRemove(qEnvironmentVariableIsEmpty("KELBO_KEEP_OUTPUT"));
  const QString pdf = out.filePath(QStringLiteral("ven107.pdf"));
  DialogRecorder dialogs;
  printToPdf(pdf);
  ASSERT_EQ(dialogs.texts(), QStringList());
  ASSERT_TRUE(QFile::exists(pdf));

  const auto words = fixture::pdfWords(pdf);
  auto rightEdges = [&](const QString& text) {
    std::vector<double> edges;
    for (const auto& w : words)
      if (w.text == text) edges.push_back(w.x1 - 6.35);
    return edges;
  };
  auto near = [](const std::vector<double>& edges, double x) {
    for (double e : edges)
      if (std::abs(e - x) < 0.6) return true;
    return false;
  };
  const double detail = 178.859 + 10.848, order = 178.86 + 10.848, agent = 175.413 + 14.293;
  // Order 500 (two rows): its sum under the line; agent JOAO's sum.
  EXPECT_TRUE(near(rightEdges("13,00"), order));
  EXPECT_TRUE(near(rightEdges("13,00"), agent));
  EXPECT_TRUE(near(rightEdges("18,00"), detail));
  // Order 600 (one row): its row stands for the order; no order sum, only the agent's.
  EXPECT_EQ(rightEdges("16,00").size(), 2u);
  EXPECT_TRUE(near(rightEdges("16,00"), agent));
  // The report's total.
  EXPECT_TRUE(near(rightEdges("29,00"), 175.414 + 14.293));
  const QString all = fixture::run("pdftotext", {"-layout", pdf, "-"}).simplified();
  EXPECT_TRUE(all.contains(QStringLiteral("01/03/2024 à 31/03/2024"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("00 - <Todas>")));
  EXPECT_TRUE(all.contains(QStringLiteral("0 - < Todos >")));
  EXPECT_TRUE(all.contains(QStringLiteral("TESTE")));
  EXPECT_TRUE(all.contains(QStringLiteral("Agente: 7 JOAO")));
  EXPECT_TRUE(all.contains(QStringLiteral("Agente: 8 MARIA")));
  // The detail handler's last state stays: order 600 was the last row, a single one.
  EXPECT_FALSE(form->ppRelatorio.element(QStringLiteral("ppDBCalcSaldoPedido"))->visible);
  EXPECT_EQ(form->ppRelatorio.element(QStringLiteral("ppDBTextSaldoDetalhe"))->font.style, report::Bold);
  EXPECT_TRUE(form->ppRelatorio.allowPrintToFile);
}

TEST_F(StatementForm, FailingStatementPrintsNothingAndTheNextRunWorks) {
  setMarch();
  erp.exec(QStringLiteral("alter table KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM rename to BODI_FORA"));
  std::vector<QString> failures;
  ui::Application::instance().setExceptionHandler(
      [&](QObject*, const std::exception& e) { failures.push_back(QString::fromUtf8(e.what())); });
  ModalWatcher watcher;
  clickUser(form->B_Imprime);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_FALSE(watcher.sawObject(QStringLiteral("ppPrintDialog")));
  EXPECT_FALSE(form->reportRunning());
  erp.exec(QStringLiteral("alter table KELBO_VEN.BODI_FORA rename to BOLETIM_OCORRENCIA_DEV_ITEM"));
  clickUser(form->B_Visualiza);
  EXPECT_TRUE(watcher.sawObject(QStringLiteral("F_Preview")));
  EXPECT_EQ(rows(), (QStringList{"500/1001/18", "500/1002/-5"}));
  EXPECT_EQ(failures.size(), 1u);
  ui::Application::instance().clearExceptionHandler();
}

// An average weight of 0 divides by zero, as in production: the run fails and nothing prints.
TEST_F(StatementForm, ZeroAverageWeightFailsTheRunAndPrintsNothing) {
  setMarch();
  erp.exec(QStringLiteral("update KELBO_VEN.ITEM_PEDIDO set EXPEDIDO = 0, TIPO_UNIDADE_MEDIDA = 'KG', "
                          "PESO_MEDIO_ESTOQUE = 0"));
  std::vector<QString> failures;
  ui::Application::instance().setExceptionHandler(
      [&](QObject*, const std::exception& e) { failures.push_back(QString::fromUtf8(e.what())); });
  ModalWatcher watcher;
  clickUser(form->B_Imprime);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].contains(QStringLiteral("ORA-01476: divisor is equal to zero"))) << failures[0].toStdString();
  EXPECT_FALSE(watcher.sawObject(QStringLiteral("ppPrintDialog")));
  EXPECT_FALSE(form->reportRunning());
  ui::Application::instance().clearExceptionHandler();
}

TEST_F(StatementForm, LogoIsReadOncePerForm) {
  QImage logo(12, 4, QImage::Format_RGB888);
  logo.fill(Qt::darkRed);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "BMP");
  auto setLogo = [&](const QByteArray& data) {
    db::Query q(*erp.admin);
    q.setSql(QStringLiteral("update KELBO_FIS.EMPRESA set LOGOTIPO = :logo where CODIGO_EMPRESA = 1"));
    if (data.isEmpty())
      q.paramByName(QStringLiteral("logo")).setNull(db::FieldType::Blob);
    else
      q.paramByName(QStringLiteral("logo")).setBlob(data);
    q.execSQL();
  };
  setLogo(bmp);
  setMarch();
  QTemporaryDir out;
  report::Element* image = form->ppRelatorio.element(QStringLiteral("ppImage1"));
  printToPdf(out.filePath(QStringLiteral("1.pdf")));
  EXPECT_EQ(image->tag, 1);
  EXPECT_EQ(image->picture.size(), QSize(12, 4));
  setLogo({});
  printToPdf(out.filePath(QStringLiteral("2.pdf")));
  EXPECT_EQ(image->picture.size(), QSize(12, 4));  // kept from the first run
}

}  // namespace

namespace {

// The order footer as the form's own detail handler leaves it after each row: orders 510 and 511
// of one row each, then order 512 of three rows.
TEST_F(StatementForm, DetailHandlerFollowsTheRowsOfEachOrder) {
  for (const char* sql : {
           "insert into KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) values (510, 1, 100, 7)",
           "insert into KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) values (511, 1, 100, 7)",
           "insert into KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) values (512, 1, 100, 7)",
           "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5101, 510, 1, 0, 5, NULL, NULL, 'KG', NULL)",
           "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5111, 511, 2, 0, 5, NULL, NULL, 'KG', NULL)",
           "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5121, 512, 1, 0, 5, NULL, NULL, 'KG', NULL)",
           "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5122, 512, 2, 0, 6, NULL, NULL, 'KG', NULL)",
           "insert into KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) values (5123, 512, 1, 0, 7, NULL, NULL, 'KG', NULL)",
           "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (510, 5101, 7, '2024-04-02 00:00:00', 10, 11, 50, 55, 5, 'A')",
           "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (511, 5111, 7, '2024-04-03 00:00:00', 10, 11, 50, 55, 6, 'A')",
           "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (512, 5121, 7, '2024-04-04 00:00:00', 10, 11, 50, 55, 1, 'A')",
           "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (512, 5122, 7, '2024-04-04 00:00:00', 10, 11, 60, 66, 2, 'A')",
           "insert into KELBO_VEN.CONTA_CORRENTE_FLEX values (512, 5123, 7, '2024-04-04 00:00:00', 10, 11, 70, 77, 3, 'A')",
       })
    erp.exec(QString::fromUtf8(sql));
  setPeriod(QDate(2024, 4, 1), QDate(2024, 4, 30));

  report::Report& r = form->ppRelatorio;
  report::Band* detail = r.band(QStringLiteral("ppDetailBand2"));
  ASSERT_NE(detail, nullptr);
  QStringList seen;  // order: footer height in inches, bold row balance, order sum shown
  const auto own = detail->beforePrint;
  detail->beforePrint = [&] {
    own();
    const double inches = r.band(QStringLiteral("ppGroupFooterBandPedido"))->height / 25.4;
    seen << QStringLiteral("%1:%2%3%4")
                .arg(form->Q_Relatorio.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asString())
                .arg(inches, 0, 'f', 4)
                .arg(r.element(QStringLiteral("ppDBTextSaldoDetalhe"))->font.style == report::Bold ? " bold" : "")
                .arg(r.element(QStringLiteral("ppDBCalcSaldoPedido"))->visible &&
                             r.element(QStringLiteral("ppLineTotalPedido"))->visible
                         ? " sum"
                         : "");
  };
  QTemporaryDir out;
  printToPdf(out.filePath(QStringLiteral("april.pdf")));
  seen.removeDuplicates();  // generation may run a band again for a page break
  EXPECT_EQ(seen, (QStringList{"510:0.0625 bold", "511:0.0625 bold", "512:0.1875 sum"}));
  const auto words = fixture::pdfWords(out.filePath(QStringLiteral("april.pdf")));
  int sixes = 0;  // order 512's sum 6,00 printed once, under its rows; no sum for 510 or 511
  for (const auto& w : words) sixes += w.text == QLatin1String("6,00") ? 1 : 0;
  EXPECT_EQ(sixes, 2);  // order 511's own row, and order 512's sum
}

// An agent of 0 or less resolves to "< Todos >" without a query: the agent table is not even read.
TEST_F(StatementForm, AgentZeroOrLessRunsNoQuery) {
  erp.exec(QStringLiteral("alter table KELBO_FIN.REPRESENTANTE rename to REPRESENTANTE_FORA"));
  DialogRecorder dialogs;
  for (double agent : {0.0, -3.0}) {
    form->txtAgenteVendas->setText(QStringLiteral("x"));
    form->edtAgenteVendas->SetValue(agent);
    EXPECT_NO_THROW(form->edtAgenteVendasExit(form->edtAgenteVendas));
    EXPECT_EQ(form->txtAgenteVendas->text(), QStringLiteral("< Todos >"));
  }
  EXPECT_EQ(dialogs.texts(), QStringList());
}

}  // namespace

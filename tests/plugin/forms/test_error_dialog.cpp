// The error dialog and the accounting-inconsistency list on a fixture ERP database, with the
// dialog installed as the application's exception handler as the module's DBSync installs it.
#include "plugin/forms/U_Erro.h"
#include "plugin/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/lang/Format.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "tests/platform/report/Fixture.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/plugin/ErpFixture.h"
#include "tests/plugin/ModalWatcher.h"  // readable QString values in failures

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// Runs `act` on each modal window that comes up (then closes it, unless act closed it) and
// records the windows' names.
class ModalActor {
public:
  // A timer checks the active modal widget every 10 ms. last_ makes sure each window is acted on
  // only once, and being a QPointer it turns null if act deletes the window.
  explicit ModalActor(std::function<void(QWidget*)> act = {}) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // Any tick that finds no modal window, or the one already handled, does nothing.
      if (!modal || modal == last_) return;
      last_ = modal;
      names << modal->objectName();
      if (act_) act_(modal);
      // The close ends the window's modal loop, so the raise that opened it can return. It is
      // skipped when act has already closed or destroyed the window.
      if (last_ && last_->isVisible()) last_->close();
    });
    timer_.start();
  }
  QStringList names;

private:
  std::function<void(QWidget*)> act_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

// Connects dataBase as "Data_Base" on the ERP fixture, creates the global F_Erro and installs a
// handler that sends every exception to F_Erro->Translate.
class ErrorDialog : public ::testing::Test {
protected:
  void SetUp() override {
    // The dd/mm/yyyy format shapes the expected period texts and the "05/03/2024" looked for in
    // the PDF.
    lang::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    lang::setSeparators(u',', u'.');
    dataBase = erp.connect(QStringLiteral("Data_Base"));
    auto& app = ui::Application::instance();
    F_Erro = app.createForm<TF_Erro>();
    // The lambda captures nothing and reads the global F_Erro when it is called, which is after it
    // has been assigned.
    app.setExceptionHandler([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
  }
  void TearDown() override {
    // The handler is removed before F_Erro is freed, so no exception can reach a freed form.
    ui::Application::instance().clearExceptionHandler();
    F_Erro->free();
    F_Erro = nullptr;
  }

  // Goes through handleException instead of throwing, so the installed handler and any modal
  // window it opens run before this returns.
  static void raise(const QString& text) {
    ui::Application::instance().handleException(nullptr, std::runtime_error(text.toStdString()));
  }
  int count(const char* table) const {
    // Counts through the admin connection, apart from the dataBase the dialog uses; the table name
    // is spliced in, so it takes only the literals these tests pass.
    db::Query q(*erp.admin);
    q.setSql(QStringLiteral("select count(*) from ") + QLatin1String(table));
    q.open();
    return q.field(0).asInteger();
  }
  // Adds one failed posting with bound values; ESPECIE and DOCUMENTO are always 'NF' and 'DOC'.
  void addFailedPosting(int empresa, const QDate& data, int chave, const QString& descricao) const {
    db::Query q(*erp.admin);
    q.setSql(QStringLiteral("insert into KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO (CODIGO_EMPRESA, DATA, CHAVE, "
                            "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) values (:e, :d, :c, "
                            "'NF', 'DOC', :t)"));
    q.paramByName(QStringLiteral("e")).setInteger(empresa);
    q.paramByName(QStringLiteral("d")).setDate(data);
    q.paramByName(QStringLiteral("c")).setInteger(chave);
    q.paramByName(QStringLiteral("t")).setString(descricao);
    q.execSQL();
  }

  ErpFixture erp;
  std::unique_ptr<db::Database> dataBase;
};

TEST_F(ErrorDialog, ShowsTheUsersMessageAndKeepsTheTechnicalText) {
  const struct { const char* raised; const char* shown; } cases[] = {
      {"ORA-00001: unique constraint (KELBO.PK_X) violated", "Registro já cadastrado. Não é permitido gravar um valor repetido."},
      {"Falha desconhecida: o texto passa como veio", "Falha desconhecida: o texto passa como veio"},
      // quotes, a colon-name and a comment mark stay text: the failure is bound, never spliced
      {"it's :1 -- ORA-01403' || 'x", "Nenhum registro encontrado."},
      {"ctb_online: lower case is no posting failure", "ctb_online: lower case is no posting failure"},
  };
  for (const auto& c : cases) {
    // A new actor per case, so names holds only the windows from this raise.
    ModalActor actor;
    raise(QString::fromUtf8(c.raised));
    EXPECT_EQ(actor.names, QStringList{QStringLiteral("F_Erro")}) << c.raised;
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(F_Erro->technicalMessage(), QString::fromUtf8(c.raised));
  }
}

// The message speaks the language the host gave the connection (Portuguese when none): the
// codes a search can reach too; a text without a known code passes as it came in every language.
TEST_F(ErrorDialog, SpeaksTheConnectionsLanguage) {
  // Language 0 skips SET_IDIOMA and expects Portuguese. Going by the expected texts, 1 is
  // Portuguese, 2 Spanish and 3 English.
  const struct { int language; const char* raised; const char* shown; } cases[] = {
      {0, "ORA-01426: numeric overflow", "Número fora dos limites permitidos."},
      {1, "ORA-01426: numeric overflow", "Número fora dos limites permitidos."},
      {2, "ORA-01426: numeric overflow", "Número fuera de los límites permitidos."},
      {3, "ORA-01426: numeric overflow", "Number out of the allowed range."},
      {3, "ORA-01722: invalid number", "Invalid number."},
      {2, "ORA-01013: user requested cancel of current operation", "La operación tardó más de lo permitido y fue cancelada."},
      {3, "ORA-04030: out of process memory", "The operation exceeded the allowed memory."},
      {1, "ORA-01489: result of string concatenation is too long", "Texto longo demais."},
      {3, "Unknown failure", "Unknown failure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raised);
    if (c.language) {
      // The setting is made on the same connection for every case, so it carries over until the
      // next case sets its own.
      db::Query q(*dataBase);
      q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_IDIOMA(:idioma); END;"));
      q.paramByName(QStringLiteral("idioma")).setInteger(c.language);
      q.execSQL();
    }
    ModalActor actor;
    raise(QString::fromUtf8(c.raised));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(F_Erro->technicalMessage(), QString::fromUtf8(c.raised));
  }
}

TEST_F(ErrorDialog, CopiesShownAndTechnicalMessagesToTheClipboard) {
  ModalActor actor;
  raise(QStringLiteral("ORA-01722: invalid number"));
  // The action puts a header, the shown message, three line breaks, then a second header and the
  // technical text on the clipboard.
  F_Erro->Copiarinformaestcnicas1->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("****** Mensagem Exibida ******\nNúmero inválido.\n\n\n"
                           "****** Mensagem Técnica ******\nORA-01722: invalid number\n"));
  // The symbol stands above the message's left end.
  EXPECT_EQ(F_Erro->Image2->x(), F_Erro->Memo1->x());
  // Top to bottom: image, then message, then button.
  EXPECT_LE(F_Erro->Image2->geometry().bottom(), F_Erro->Memo1->y());
  EXPECT_LE(F_Erro->Memo1->geometry().bottom(), F_Erro->SpeedButton1->y());
  EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), QStringLiteral("Copiar informações técnicas"));
}

TEST_F(ErrorDialog, EnterClosesThroughTheContextMenu) {
  int result = -1;
  // The result is read inside act, because the actor closes the dialog once act returns.
  ModalActor actor([&](QWidget* w) {
    if (w != F_Erro) return;
    QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    result = F_Erro->modalResult();
  });
  // A bare code with no text after it is still translated.
  raise(QStringLiteral("ORA-01403"));
  EXPECT_EQ(result, ui::mrOk);
  EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Nenhum registro encontrado."));  // no new line typed
}

// A failure raised while the dialog is up goes to the standard box; the dialog keeps its texts.
TEST_F(ErrorDialog, FailureWhileTheDialogIsUpGoesToTheStandardBox) {
  uitest::DialogRecorder boxes;
  QString shownWhileUp;
  ModalActor actor([&](QWidget* w) {
    if (w != F_Erro) return;
    // The second raise happens while F_Erro is already modal.
    raise(QStringLiteral("ORA-01722: second"));
    shownWhileUp = F_Erro->Memo1->toPlainText();
  });
  raise(QStringLiteral("ORA-01403: first"));
  // The second failure goes to the standard box, and no second F_Erro window appears.
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("ORA-01722: second")});
  EXPECT_EQ(shownWhileUp, QStringLiteral("Nenhum registro encontrado."));
  EXPECT_EQ(F_Erro->technicalMessage(), QStringLiteral("ORA-01403: first"));
  EXPECT_EQ(actor.names, QStringList{QStringLiteral("F_Erro")});
}

TEST_F(ErrorDialog, PostingFailureListsTheInconsistenciesThenClearsThem) {
  // With no offset the server's date is today, which the expected period relies on.
  erp.setServerClockOffset(0);
  // 300 characters after the prefix; the grid is expected to cut the description to 250.
  addFailedPosting(2, QDate(2024, 3, 6), 11, QStringLiteral("CONTA INEXISTENTE ") + QString(300, u'X'));
  // Inserted second but dated a day earlier, so the date order puts it first.
  addFailedPosting(1, QDate(2024, 3, 5), 10, QStringLiteral("CENTRO DE CUSTO"));
  int rows = 0;
  QStringList captions, descricoes;
  QString footer, empresa, periodo;
  ModalActor actor([&](QWidget* w) {
    // The global is null until the list exists, so the F_Erro window from the first raise is
    // skipped here.
    auto* f = F_ProcessarContabilizacaoInconsistencia;
    if (!f || w != f) return;
    rows = f->cxGrid1->model()->rowCount();
    QHeaderView* h = f->cxGrid1->horizontalHeader();
    // Walks the visual order and leaves out hidden sections, giving the captions as a user reads
    // them from left to right.
    for (int v = 0; v < h->count(); ++v) {
      const int logical = h->logicalIndex(v);
      if (!h->isSectionHidden(logical))
        captions << f->cxGrid1->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // The column is found by the query's field name rather than by a fixed position.
    const int desc = f->Q_Inconsistencia->fieldNames().indexOf(QStringLiteral("DESCRICAO"));
    for (int r = 0; r < rows; ++r) descricoes << f->cxGrid1->model()->index(r, desc).data().toString();
    footer = f->cxGrid1Footer->text();
    empresa = f->sEmpresaContabil;
    periodo = f->sPeriodoContabil;
  });
  raise(QStringLiteral("ORA-01403"));  // a translation first: its texts must survive the posting failure
  raise(QStringLiteral("ORA-20001: CTB_ONLINE falhou"));
  EXPECT_EQ(actor.names, (QStringList{"F_Erro", "F_ProcessarContabilizacaoInconsistencia"}));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(captions, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
  ASSERT_EQ(descricoes.size(), 2);
  EXPECT_EQ(descricoes[0], QStringLiteral("CENTRO DE CUSTO"));  // ordered by date
  EXPECT_EQ(descricoes[1].size(), 250);
  EXPECT_EQ(footer, QStringLiteral("Total:2"));
  EXPECT_EQ(empresa, QStringLiteral("<Todas>"));  // no current company in the session
  const QString today = lang::dateToStr(QDate::currentDate());
  EXPECT_EQ(periodo, today + QStringLiteral(" a ") + today);
  // Both tables are emptied once the list has been shown.
  EXPECT_EQ(count("KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
  EXPECT_EQ(count("KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO"), 0);
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_EQ(F_Erro->technicalMessage(), QStringLiteral("ORA-01403"));
  EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Nenhum registro encontrado."));
}

TEST_F(ErrorDialog, PostingFailureWithoutInconsistenciesShowsNothing) {
  uitest::DialogRecorder boxes;
  ModalActor actor;
  // With no failed postings there is no window and no box, and F_Erro never receives the text.
  raise(QStringLiteral("CTB_ONLINE"));
  EXPECT_TRUE(actor.names.isEmpty());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(F_Erro->technicalMessage().isEmpty());
}

TEST_F(ErrorDialog, InconsistenciesAreClearedAlsoWhenListingThemFails) {
  addFailedPosting(1, QDate(2024, 3, 5), 10, QStringLiteral("CENTRO DE CUSTO"));
  // The list's query fails: its table has lost the description that the list reads.
  erp.exec(QStringLiteral("drop table KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
  // The recreated table has no DESCRICAO column, and the routine is rewritten to fill only
  // CODIGO_EMPRESA, so recording still works but the list's query fails.
  erp.exec(QStringLiteral("create table KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER(4), "
                          "DATA DATE, CHAVE NUMBER(12), ESPECIE VARCHAR2(60), DOCUMENTO VARCHAR2(60))"));
  erp.exec(QStringLiteral(
      "update sys_routines set body = 'INSERT INTO KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA) "
      "SELECT CODIGO_EMPRESA FROM KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO' where owner = 'KELBO_FIS' "
      "and package = 'PKG_INCONSISTENCIA_CONTABIL' and name = 'GRAVA_INCONSISTENCIA'"));
  uitest::DialogRecorder boxes;
  ModalActor actor;
  raise(QStringLiteral("CTB_ONLINE"));
  EXPECT_TRUE(actor.names.isEmpty());
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("CTB_ONLINE")});
  EXPECT_EQ(count("KELBO_FIS.CONTABILIZACAO_ONLINE_ERRO"), 0);
  EXPECT_EQ(count("KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// The printout carries the company and the period (the server's date) worked out at creation,
// and the whole description, also past the grid's 250 characters.
TEST_F(ErrorDialog, PrintoutShowsCompanyPeriodAndWholeDescription) {
  // Two days ahead: the period comes from the server's date, so it is today plus 2.
  erp.setServerClockOffset(2 * 86400);
  {
    // A separate query on "Data_Base" sets company 2, whose name the printout is expected to show.
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setInteger(2);
    q.execSQL();
  }
  addFailedPosting(2, QDate(2024, 3, 5), 10, QString(260, u'A') + QStringLiteral(" FIMDOTEXTO"));
  // Records the inconsistencies directly, without raising anything; the form is then created by
  // hand.
  erp.exec(QStringLiteral("BEGIN KELBO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
  auto* f = ui::Application::instance().createForm<TF_ProcessarContabilizacaoInconsistencia>();
  const QString day = lang::dateToStr(QDate::currentDate().addDays(2));
  EXPECT_EQ(f->sEmpresaContabil, QStringLiteral("CARNES DO SUL S.A."));
  EXPECT_EQ(f->sPeriodoContabil, day + QStringLiteral(" a ") + day);
  QTemporaryDir dir;
  // Prints to a PDF file with no print dialog, so the words can be read back.
  f->Relatorio->deviceType = QStringLiteral("PDFFile");
  f->Relatorio->showPrintDialog = false;
  f->Relatorio->textFileName = dir.filePath(QStringLiteral("inc.pdf"));
  f->Relatorio->print(f);
  QStringList words;
  for (const auto& w : fixture::pdfWords(dir.filePath(QStringLiteral("inc.pdf")))) words << w.text;
  // Looks for the company's first word, the period's day, the tail past the 260 characters, and
  // the posting date.
  for (const QString& expected : {QStringLiteral("CARNES"), day, QStringLiteral("FIMDOTEXTO"), QStringLiteral("05/03/2024")})
    EXPECT_TRUE(words.contains(expected)) << expected.toStdString();
  f->free();
}

// A failure of the dialog's own queries (the database is gone) falls back to the standard error
// box with the original text, once: the handler is not called again for its own failure.
TEST_F(ErrorDialog, OwnFailureFallsBackToTheStandardBox) {
  for (const char* raised : {"ORA-00001: unique", "CTB_ONLINE: posting failed"}) {
    // Dropping the connection makes the dialog's own queries fail, both for a translation and for
    // a posting failure.
    dataBase.reset();
    uitest::DialogRecorder boxes;
    ModalActor actor;
    raise(QString::fromLatin1(raised));
    EXPECT_TRUE(actor.names.isEmpty()) << raised;
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(raised)});
    // Reconnected so the next case again starts from a working connection that it can drop.
    dataBase = erp.connect(QStringLiteral("Data_Base"));
  }
}

}  // namespace

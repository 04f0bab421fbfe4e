#include "plugin/forms/C_Print_Form5.h"
#include "plugin/forms/U_RelatorioExportar.h"

#include "platform/db/Query.h"
#include "platform/lang/Format.h"
#include "platform/office/Automation.h"
#include "platform/office/XlsWriter.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Language.h"
#include "tests/FullDisk.h"
#include "tests/platform/report/Fixture.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/plugin/forms/DemoDatabase.h"
#include "tests/plugin/forms/LookupTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <locale.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using lookuptest::whenShown;

namespace {

// The workbook as openpyxl reads it.
QJsonObject readWorkbook(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("KELBO_SOURCE_DIR") + QStringLiteral("/tests/plugin/forms/read_workbook.py"), file});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonArray cell(const QJsonObject& book, int row, int column)
{
    return book["rows"].toArray()[row].toArray()[column].toArray();
}

const QString kLancamentos = QStringLiteral(
    "select SEQUENCIAL_PEDIDO \"Pedido\", DATA_EMISSAO_PEDIDO \"Emissão\", SALDO_FLEX \"Saldo\",\n"
    "       SITUACAO \"Situação\"\n"
    "  from KELBO_VEN.CONTA_CORRENTE_FLEX\n"
    " order by SEQUENCIAL_ITEM_PEDIDO");

struct ExportTest : ::testing::Test {
    void SetUp() override
    {
        // The workbooks are read back by a script of the source tree, which ctest names.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("KELBO_SOURCE_DIR"))
            << "KELBO_SOURCE_DIR is not set: it names the source tree (ctest sets it)";
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        lang::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        form = ui::Application::instance().createForm<TF_Print_Form5>();
    }
    void TearDown() override
    {
        if (form)
            form->free();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    void open(const QString& sql)
    {
        query.setSql(sql);
        query.open();
    }
    DemoDatabase demo;
    QTemporaryDir dir;
    db::Query query{QStringLiteral("Data_Base")};
    TF_Print_Form5* form = nullptr;
};

} // namespace

// The writer's workbook: sheet "Relatório", the display names, then numbers
// as numbers, dates as dates, other fields as text; the question that
// follows, answered No. A query without rows gives the header only.
TEST_F(ExportTest, WorkbookHoldsTypedCells)
{
    open(kLancamentos);
    uitest::DialogRecorder dialogs(ui::mrNo);
    form->exportar_excel2(query, path("lancamentos.xlsx"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, ".:: Processo Concluído ::.");
    EXPECT_EQ(dialogs.shown[0].text, "Exportação concluída! \r\nDeseja visualizar a planilha?");

    const QJsonObject book = readWorkbook(path("lancamentos.xlsx"));
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{"Relatório"});
    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), query.recordCount() + 1);
    EXPECT_EQ(cell(book, 0, 1), (QJsonArray{"str", "Emissão"}));
    query.first();
    EXPECT_EQ(cell(book, 1, 0)[0], "int");
    EXPECT_EQ(cell(book, 1, 0)[1].toInt(), query.field(0).asInteger());
    EXPECT_EQ(cell(book, 1, 1)[0], "datetime");
    EXPECT_EQ(cell(book, 1, 1)[1].toString(), query.field(1).asDateTime().toString(Qt::ISODate));
    EXPECT_NEAR(cell(book, 1, 2)[1].toDouble(), query.field(2).asFloat(), 1e-9);
    EXPECT_EQ(cell(book, 1, 3), (QJsonArray{"str", query.field(3).asString()}));

    open(QString(kLancamentos).replace("order by", "where 1 = 0 order by"));
    form->exportar_excel2(query, path("vazio.xlsx"));
    EXPECT_EQ(readWorkbook(path("vazio.xlsx"))["rows"].toArray().size(), 1);
}

// The system's reason for refusing a new file in `folder` (errno), 0 when it takes one.
int refusal(const QString& folder)
{
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/probe.xlsx"));
    errno = 0;
    const int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

// A file that cannot be written (no such folder, /proc, a full disk, a read-only folder): the
// message, then the file and the system's reason on a line of their own; nothing raised, and a
// workbook already there stays as it was.
TEST_F(ExportTest, WriterFailureShowsItsMessage)
{
    const QString failed = QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                          "Office ou OpenOffice.");
    open(kLancamentos);
    const auto shows = [&](const QString& file, int error) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NE(error, 0);
        uitest::DialogRecorder dialogs;
        EXPECT_NO_THROW(form->exportar_excel2(query, file));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{failed + u'\n' + file + QStringLiteral(": ") + ui::systemErrorText(error)});
    };
    shows(path("nenhuma/pasta/x.xlsx"), ENOENT);
    shows(QStringLiteral("/proc/x.xlsx"), refusal(QStringLiteral("/proc")));

    FullDisk full(64), readOnly(64);
    if (!full.mounted())
        GTEST_SKIP() << full.why().toStdString();
    for (FullDisk* disk : {&full, &readOnly}) {
        const QString file = disk->path(QStringLiteral("x.xlsx"));
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old workbook");
        old.close();
        if (disk == &full) {
            disk->fill(0);
            shows(file, ENOSPC);
        } else {
            ASSERT_TRUE(disk->setReadOnly()) << disk->why().toStdString();
            shows(file, EROFS);
        }
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "the old workbook");
        EXPECT_EQ(QDir(disk->path(".")).entryList({"x.xlsx*"}, QDir::Files | QDir::Hidden), QStringList{"x.xlsx"});
    }
}

// The process's open descriptors, a line each (the listing's own left out).
QString openDescriptors()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    QStringList open;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(fds.filePath(fd));
    open.removeIf([](const QString& d) { return d.contains(QStringLiteral("/fd")); });
    return open.join(u'\n');
}

// A workbook or a PDF file that a full disk refuses gives back at once what its export took (no
// descriptor left on a deleted file, the disk's room back, no file beside the old one) and gives
// the system's reason in the interface language, whatever the process locale.
TEST_F(ExportTest, AFailedExportGivesBackWhatItTookAndSaysWhyInTheUsersLanguage)
{
    open(kLancamentos);
    fixture::Fixture report({{"AGENTE UM", 1, 10.5}, {"AGENTE DOIS", 2, 20.25}});
    FullDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    disk.fill(0);
    const QString folder = disk.path(QStringLiteral("."));
    const auto room = [&] {
        struct statvfs s {};
        ::statvfs(QFile::encodeName(folder).constData(), &s);
        return s.f_bfree;
    };
    QStringList reasons;
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        ui::setActiveLanguage(language);
        const QString noSpace = ui::systemErrorText(ENOSPC);
        reasons << noSpace;
        const QString open = openDescriptors();
        const auto free = room();

        uitest::DialogRecorder dialogs;
        const QString workbook = disk.path(QStringLiteral("x.xlsx"));
        form->exportar_excel2(query, workbook);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].endsWith(u'\n' + workbook + QStringLiteral(": ") + noSpace))
            << dialogs.texts()[0].toStdString();
        EXPECT_EQ(openDescriptors(), open);
        EXPECT_EQ(room(), free);

        const QString pdf = disk.path(QStringLiteral("x.pdf"));
        try {
            form->exportar_pdf(report.r, pdf);
            ADD_FAILURE() << "exported on a full disk";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(": ") + noSpace)) << e.what();
        }
        EXPECT_EQ(openDescriptors(), open);
        EXPECT_EQ(room(), free);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    }
    ui::setActiveLanguage(1);
    // Each language its own words, where its locale is installed.
    if (const locale_t spanish = ::newlocale(LC_MESSAGES_MASK, "es_ES.UTF-8", locale_t(nullptr))) {
        ::freelocale(spanish);
        EXPECT_EQ(reasons[1], QStringLiteral("No queda espacio en el dispositivo"));
    }
    EXPECT_EQ(reasons[2], QStringLiteral("No space left on device"));
}

// Through the spreadsheet application: a text that reads as a number is a
// number ("00123" is 123), columns widen to the value's length + 10, and an
// existing file is kept when the user answers No.
TEST_F(ExportTest, SpreadsheetApplicationConvertsAndWidens)
{
    open(QStringLiteral("select '00123' \"Cod\", NOME_FANTAZIA \"Nome\", '01/03/2026' \"Dia\", 'abc' \"T\"\n"
                        "  from KELBO_FIN.CLIENTE where CODIGO_CLIENTE = 1"));
    {
        uitest::DialogRecorder dialogs;
        form->exportar_excel(query, path("app.xlsx"), 0);
        EXPECT_EQ(dialogs.texts(), QStringList{"Relatório exportado com sucesso"});
    }
    const QJsonObject book = readWorkbook(path("app.xlsx"));
    EXPECT_EQ(cell(book, 0, 1), (QJsonArray{"str", "Nome"}));
    EXPECT_EQ(cell(book, 1, 0)[1].toDouble(), 123.0);
    EXPECT_EQ(cell(book, 1, 1), (QJsonArray{"str", "SUPERMERCADO BOM PRECO"}));
    EXPECT_EQ(cell(book, 1, 2), (QJsonArray{"datetime", "2026-03-01T00:00:00"}));
    // "SUPERMERCADO BOM PRECO" has 22 characters; the file rounds widths up to whole pixels.
    EXPECT_EQ(int(book["widths"].toObject()["B"].toDouble()), 32);

    const QByteArray before = [&] {
        QFile f(path("app.xlsx"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    uitest::DialogRecorder dialogs(ui::mrNo);
    form->exportar_excel(query, path("app.xlsx"), 2);
    EXPECT_EQ(dialogs.texts(), QStringList{"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"});
    QFile f(path("app.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The export dialog: an empty path is refused with its message; "PDF" with
// a name from the save dialog prints into "<name>.xlsx.pdf".
TEST_F(ExportTest, DialogRefusesEmptyPathAndPrintsPdf)
{
    open(kLancamentos);
    fixture::Fixture report({{"AGENTE UM", 1, 10.5}});
    uitest::DialogRecorder dialogs;
    const QString chosen = path("extrato");
    // The dialog exists once its creation (which processes waiting events) is over.
    std::function<void()> attach = [&] {
        auto* dialog = F_RelatorioExportar;
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(10, attach);
            return;
        }
        whenShown(dialog, [&, dialog] {
            EXPECT_EQ(dialog->cxComboFormaExportar->currentText(), "Excel");
            // Sair and Salvar carry a glyph above the caption.
            for (ui::SpeedButton* b : {dialog->B_Sair, dialog->B_Localiza}) {
                EXPECT_FALSE(b->icon().isNull()) << b->caption().toStdString();
                EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            }
            const QString refusal = "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";
            dialog->B_Localiza->click();
            EXPECT_EQ(dialogs.texts(), QStringList{refusal});
            EXPECT_EQ(dialog->focusWidget(), dialog->caminho);
            // Blanks alone are no path either.
            dialog->caminho->setText("   ");
            dialog->B_Localiza->click();
            EXPECT_EQ(dialogs.texts(), (QStringList{refusal, refusal}));
            QTimer::singleShot(0, [&] {
                QFileDialog* save = dialog->SaveDialog1;
                save->selectFile(chosen);
                static_cast<QDialog*>(save)->accept();
            });
            dialog->b_arquivo->click();
            EXPECT_EQ(dialog->caminho->text(), chosen + ".xlsx");
            dialog->cxComboFormaExportar->setCurrentText("PDF");
            dialog->B_Localiza->click();
            EXPECT_TRUE(dialog->isVisible());
        });
    };
    QTimer::singleShot(0, attach);
    form->exportar_relatorio(&query, &report.r, 0);
    EXPECT_FALSE(F_RelatorioExportar);
    EXPECT_FALSE(F_Print_Form5);
    EXPECT_EQ(dialogs.texts().last(), "Relatório exportado com sucesso");
    EXPECT_TRUE(QFile::exists(chosen + ".xlsx.pdf"));
    EXPECT_FALSE(QFile::exists(chosen + ".xlsx"));
    EXPECT_GT(fixture::pdfPages(chosen + ".xlsx.pdf"), 0);
}

// "Yes, show it": the office suite is started with the path as one argument
// (never through a shell); without a spreadsheet application the office
// suite gets the file's address; without either, the warning.
TEST_F(ExportTest, OpensTheWorkbookInTheOfficeSuite)
{
    open(kLancamentos);
    const QString log = path("args.txt");
    const QString fake = path("office.sh");
    {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                    .arg(log)
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto arguments = [&] {
        for (int i = 0; i < 3000 && !QFile::exists(log); ++i)
            QTest::qWait(20);
        QFile f(log);
        f.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        f.close();
        QFile::remove(log);
        return lines;
    };
    qputenv("KELBO_OFFICE_PROGRAM", fake.toUtf8());
    const QString workbook = path("a b $(touch pwned).xlsx");
    uitest::DialogRecorder yes(ui::mrYes);
    form->exportar_excel2(query, workbook);
    EXPECT_EQ(arguments(), (QStringList{"--calc", workbook}));
    EXPECT_FALSE(QFile::exists(path("pwned")));

    office::registerServer("Excel.Application", []() -> std::shared_ptr<office::AutomationObject> {
        throw office::Error("no spreadsheet application");
    });
    form->exportar_excel2(query, workbook);
    EXPECT_EQ(arguments(), QStringList{QUrl::fromLocalFile(workbook).toString(QUrl::FullyEncoded)});

    qputenv("KELBO_OFFICE_PROGRAM", path("nenhum-programa").toUtf8());
    form->exportar_excel2(query, workbook);
    ASSERT_FALSE(yes.shown.empty());
    EXPECT_EQ(yes.shown.back().title, ".:: Advertência ::.");
    EXPECT_EQ(yes.shown.back().text, "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                     "Verifique se algum destes softwares estão instalado!");
    qunsetenv("KELBO_OFFICE_PROGRAM");
    office::registerServer("Excel.Application", [] { return std::make_shared<office::SpreadsheetApplication>(); });
}

// The office suite itself reads the workbook: converted headless to CSV.
TEST_F(ExportTest, OfficeSuiteReadsTheWorkbook)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed: the office suite check is skipped";
    open(QStringLiteral("select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome\" from KELBO_FIN.CLIENTE "
                        "where CODIGO_CLIENTE <= 2 order by 1"));
    uitest::DialogRecorder no(ui::mrNo);
    form->exportar_excel2(query, path("clientes.xlsx"));
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(path("profile")).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                      QStringLiteral("--outdir"), dir.path(), path("clientes.xlsx")});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(path("clientes.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"Código,Nome", "1,SUPERMERCADO BOM PRECO", "2,ACOUGUE SAO JORGE"}));
}

// An office suite that starts and then ends with an error (it cannot show the workbook) brings
// the warning once it has ended, after a slow start too, the dialogs of the module answered
// meanwhile; one that ends well brings none.
TEST_F(ExportTest, OfficeSuiteThatEndsWithAnErrorWarns)
{
    open(kLancamentos);
    uitest::DialogRecorder yes(ui::mrYes);
    auto warnings = [&] {
        int n = 0;
        for (const auto& d : yes.shown)
            n += d.title == ".:: Advertência ::.";
        return n;
    };
    struct Case {
        int exitCode;
        int seconds;  // before it ends
        int warnings;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {1, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exit " << c.exitCode << " after " << c.seconds << " s");
        const QString ran = path("ran");
        const QString fake = path("office.sh");
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("#!/bin/sh\nsleep %3\n: > '%1'\nexit %2\n")
                    .arg(ran)
                    .arg(c.exitCode)
                    .arg(c.seconds)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("KELBO_OFFICE_PROGRAM", fake.toUtf8());
        yes.shown.clear();
        form->exportar_excel2(query, path("lancamentos.xlsx"));
        EXPECT_EQ(warnings(), 0);  // the program was started
        for (int i = 0; i < 1000 && !QFile::exists(ran); ++i)
            QTest::qWait(20);
        ASSERT_TRUE(QFile::exists(ran));
        // The watch hears of the ending on the event loop, and reaps its go-between then: with no
        // child left, what it reports it has reported.
        const auto watching = [] {
            int status = 0;
            return !(::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD);
        };
        for (int i = 0; i < 3000 && watching(); ++i)
            QTest::qWait(20);
        EXPECT_FALSE(watching());
        EXPECT_EQ(warnings(), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(yes.shown.back().text, "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                             "Verifique se algum destes softwares estão instalado!");
        }
        QFile::remove(ran);
    }
    qunsetenv("KELBO_OFFICE_PROGRAM");
}

#include "plugin/forms/C_Print_Form5.h"

#include "platform/db/Query.h"
#include "platform/lang/Format.h"
#include "platform/lang/Translator.h"
#include "platform/office/Automation.h"
#include "platform/office/XlsWriter.h"
#include "platform/report/Report.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "plugin/forms/C_Global_Form5.h"
#include "plugin/forms/U_Preview.h"
#include "plugin/forms/U_RelatorioExportar.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <optional>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const lang::Text kTexts[] = {
    {"TF_Print_Form5", "Caption", {"Relatorio", "Reporte", "Report"}},
    {"B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"}},
    {"B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"}},
    {"B_Envia", "Caption", {"&Envia", "&Envia", "&Send"}},
    {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
    {"B_Visualiza", "Hint", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
    {"B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
    {"B_Envia", "Hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
    {"B_Sair", "Hint", {"Fechar a janela", "Cierre la ventana", "Close the window"}},
};

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : ui::Form(owner), m_xls(std::make_unique<office::XlsWriter>())
{
    setObjectName("F_Print_Form5");
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeable(false);
    setClientSize(481, 199);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setKeyPreview(true);
    setCenterOnShow(true);

    const ToolBarStrip s = BuildToolBarStrip(this);
    Panel_ToolBar = s.Panel_ToolBar;
    Bevel_Panel = s.Bevel_Panel;
    Panel_TopToolBar = s.Panel_TopToolBar;
    ToolBar1 = s.ToolBar1;

    B_Visualiza = MakeToolButton(ToolBar1, "B_Visualiza", QStringLiteral("&Visualiza"),
                                 QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = MakeToolButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = MakeToolButton(ToolBar1, "B_Exportar", QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = MakeToolButton(ToolBar1, "B_Envia", QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair = MakeToolButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolButton1 = MakeToolDivider(ToolBar1, "ToolButton1", 8);
    const struct {
        ui::SpeedButton* button;
        const char* name;
        QStyle::StandardPixmap fallback;
    } glyphs[] = {{B_Visualiza, "document-print-preview", QStyle::SP_FileDialogContentsView},
                  {B_Imprime, "document-print", QStyle::SP_FileDialogDetailedView},
                  {B_Exportar, "document-save-as", QStyle::SP_DialogSaveButton},
                  {B_Envia, "mail-send", QStyle::SP_ArrowForward},
                  {B_Sair, "application-exit", QStyle::SP_DialogCloseButton}};
    for (const auto& g : glyphs)
        SetToolGlyph(g.button, g.name, g.fallback);
    B_Exportar->hide();
    B_Envia->hide();
    QBoxLayout* layout = ToolBarLayout(ToolBar1);
    int at = 0;
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(B_Exportar), static_cast<QWidget*>(B_Envia),
                       static_cast<QWidget*>(B_Sair), ToolButton1})
        layout->insertWidget(at++, w);

    siLang_F_Print_Form5 = new lang::Translator(this, QStringLiteral("TF_Print_Form5"), kTexts);
    siLang_F_Print_Form5->setObjectName("siLang_F_Print_Form5");

    onCreate = ui::bind(this, &TF_Print_Form5::FormCreate);
    onKeyPress = ui::bind(this, &TF_Print_Form5::FormKeyPress);
    onShow = ui::bind(this, &TF_Print_Form5::FormShow);
    B_Visualiza->onClick = ui::bind(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->onClick = ui::bind(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair->onClick = ui::bind(this, &TF_Print_Form5::B_SairClick);
}

TF_Print_Form5::~TF_Print_Form5()
{
    delete m_printDialog;
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printer = std::make_unique<QPrinter>();
        m_printDialog = new QPrintDialog(m_printer.get(), this);
        m_printDialog->setObjectName("PrintDialog1");
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return m_printDialog;
}

void TF_Print_Form5::FormCreate(QObject*)
{
    ui::processMessages();
    EventoVisualizaFilho = B_Visualiza->onClick;
    EventoImprimeFilho = B_Imprime->onClick;
    B_Visualiza->onClick = ui::bind(this, &TF_Print_Form5::ExecutaVisualiza);
    B_Imprime->onClick = ui::bind(this, &TF_Print_Form5::ExecutaImprime);
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key) { EnterNavigation(this, key); }

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) { close(); }

void TF_Print_Form5::ToolButton6Click(QObject*) { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1()->exec(); }

void TF_Print_Form5::ExecutaVisualiza(QObject* sender) { Executa(EventoVisualizaFilho, sender); }

void TF_Print_Form5::ExecutaImprime(QObject* sender) { Executa(EventoImprimeFilho, sender); }

// The guard: the field that has the focus runs its exit check first (its
// silent abort stays inside the focus change); a second run while one is
// going on ends silently; the flag is cleared however the handler ends.
void TF_Print_Form5::Executa(const ui::NotifyEvent& handler, QObject* sender)
{
    setActiveControl(nullptr);
    if (BotaoClicado)
        ui::abort();
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(BotaoClicado);
    if (handler)
        handler(sender);
}

// ---- Export -------------------------------------------------------------

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

const QString kOverwrite = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// No when the file exists and the user keeps it.
bool mayWrite(const QString& path)
{
    return !QFileInfo::exists(path) ||
           ui::messageDlg(kOverwrite, ui::MsgType::Warning, ui::mbYes | ui::mbNo) == ui::mrYes;
}

// A field's value as text in the module's formats.
QString fieldText(const db::Field& f)
{
    const QVariant v = f.value();
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), lang::formatSettings().decimalSeparator);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QString date = lang::dateToStr(dt.date());
        return dt.time() == QTime(0, 0) ? date : date + dt.time().toString(QStringLiteral(" hh:mm:ss"));
    }
    default: return f.asString();
    }
}

// A text in the module's number format ("00123", "-1,5"); nothing else.
std::optional<double> moduleNumber(const QString& text)
{
    const QChar decimal = lang::formatSettings().decimalSeparator;
    if (text.trimmed().isEmpty() || (decimal != QLatin1Char('.') && text.contains(QLatin1Char('.'))))
        return std::nullopt;
    QString c = text.trimmed();
    c.replace(decimal, QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A text in the module's date format, with or without a time of day.
QDateTime moduleDate(const QString& text)
{
    QString format = lang::formatSettings().shortDateFormat;
    format.replace(QLatin1Char('m'), QLatin1Char('M'));
    QDateTime dt = QDateTime::fromString(text.trimmed(), format);
    if (!dt.isValid())
        dt = QDateTime::fromString(text.trimmed(), format + QStringLiteral(" HH:mm:ss"));
    return dt;
}

// The automation value of a field's text: a number, else a date, else the text.
QVariant cellValue(const db::Field& f)
{
    const QString text = fieldText(f);
    if (const std::optional<double> n = moduleNumber(text))
        return *n;
    if (const QDateTime d = moduleDate(text); d.isValid())
        return d;
    return text;
}

void writeField(office::XlsWriter& xls, int row, const db::Field& f)
{
    if (f.isNull())
        return;
    switch (f.dataType()) {
    case db::FieldType::Float: xls.writeNumber(0, row, f.index(), f.asFloat()); break;
    case db::FieldType::Integer: xls.writeInteger(0, row, f.index(), f.asInteger()); break;
    case db::FieldType::Date: xls.writeDateTime(0, row, f.index(), f.asDateTime(), true); break;
    case db::FieldType::DateTime: {
        const QDateTime dt = f.asDateTime();
        xls.writeDateTime(0, row, f.index(), dt, dt.time() == QTime(0, 0));
        break;
    }
    default: xls.writeText(0, row, f.index(), fieldText(f));
    }
}

} // namespace

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas)
{
    F_RelatorioExportar = ui::Application::instance().createForm<TF_RelatorioExportar>();
    struct Release {
        ~Release()
        {
            F_RelatorioExportar->free();
            F_RelatorioExportar = nullptr;
        }
    } release;
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->showModal();
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    if (!mayWrite(caminho))
        return;
    ppRelatorio.deviceType = QStringLiteral("PDFFile");
    ppRelatorio.textFileName = caminho;
    ppRelatorio.showPrintDialog = false;
    ppRelatorio.print(this);
    ui::messageDlg(kExported, ui::MsgType::Information, ui::mbOK);
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho)
{
    // The message as it stands, then the file and the system's reason when a file failed.
    const auto failed = [](const QString& file, const QString& reason) {
        QString text = QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                      "Office ou OpenOffice.");
        if (!file.isEmpty() && !reason.isEmpty())
            text += u'\n' + file + QStringLiteral(": ") + reason;
        ui::messageDlg(text, ui::MsgType::Information, ui::mbOK);
    };
    try {
        office::XlsWriter& xls = XLS();
        xls.clearSheet(0);
        xls.setFileName(caminho);
        if (xls.sheetCount() == 0)
            xls.addWorksheet();
        xls.setSheetName(0, QStringLiteral("Relatório"));
        Q_Registro.first();
        for (int c = 0; c < Q_Registro.fieldCount(); ++c) {
            xls.writeText(0, 0, c, Q_Registro.field(c).displayName());
            xls.ensureColumn(0, c);
        }
        int row = 1;
        for (; !Q_Registro.eof(); Q_Registro.next(), ++row)
            for (int c = 0; c < Q_Registro.fieldCount(); ++c)
                writeField(xls, row, Q_Registro.field(c));
        xls.save();
        if (ui::messageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::MsgType::Confirmation,
                           ui::mbYes | ui::mbNo) == ui::mrYes)
            abrir_planilha(xls.fileName());
    } catch (const office::Error& e) {
        failed(e.fileName(), e.reason());
    } catch (...) {
        failed(QString(), QString());
    }
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!mayWrite(caminho))
        return;
    auto excel = office::createOleObject<office::SpreadsheetApplication>(QStringLiteral("Excel.Application"));
    office::AppWorksheet& sheet = excel->addWorkbook(-4167).worksheet(1);
    if (NumeroTotalColunas == 0)
        NumeroTotalColunas = Q_Registro.fieldCount();
    Q_Registro.first();
    {
        setCursor(Qt::BusyCursor); // the database-wait cursor, the default again on every way out
        const struct Restore {
            QWidget* w;
            ~Restore() { w->unsetCursor(); }
        } restore{this};
        for (int r = 1; !Q_Registro.eof(); Q_Registro.next(), ++r) {
            for (int c = 1; c <= NumeroTotalColunas; ++c) {
                const db::Field& f = Q_Registro.field(c - 1);
                if (r == 1) {
                    const int length = int(f.displayName().size());
                    if (sheet.columnWidth(c) < length)
                        sheet.setColumnWidth(c, length + 3);
                    sheet.setCell(1, c, f.displayName());
                }
                if (!f.isNull()) {
                    const int length = int(fieldText(f).size());
                    if (sheet.columnWidth(c) < length)
                        sheet.setColumnWidth(c, length + 10);
                }
                sheet.setCell(r + 1, c, cellValue(f));
            }
        }
        excel->workbook(1).saveAs(caminho);
        excel->quit();
    }
    ui::messageDlg(kExported, ui::MsgType::Information, ui::mbOK);
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report)
{
    F_Preview = ui::Application::instance().createForm<TF_Preview>();
    struct Release {
        ~Release()
        {
            F_Preview->free();
            F_Preview = nullptr;
        }
    } release;
    F_Preview->Execute(&Report);
}

namespace {

void warnNoSpreadsheet()
{
    ui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                  "Verifique se algum destes softwares estão instalado!"),
                   QStringLiteral(".:: Advertência ::."), ui::MsgType::Warning, ui::mbOK);
}

// A started office suite that ends with an error at once could not show the workbook: the same
// warning as for one that cannot start. The watch lives with the module's application object.
office::ExitWatch spreadsheetWatch()
{
    ui::Application& app = ui::Application::instance();
    return {&app, [&app] { app.run([] { warnNoSpreadsheet(); }); }};
}

} // namespace

void TF_Print_Form5::abrir_planilha(const QString& caminho)
{
    try {
        abrir_excel(caminho);
    } catch (...) {
        try {
            abrir_openoffice(caminho);
        } catch (...) {
            warnNoSpreadsheet();
        }
    }
}

void TF_Print_Form5::abrir_excel(const QString& caminho)
{
    const QString name = QStringLiteral("Excel.Application");
    try {
        ExcelApp = office::getActiveOleObject<office::SpreadsheetApplication>(name);
    } catch (const office::Error&) {
        ExcelApp = office::createOleObject<office::SpreadsheetApplication>(name);
    }
    ExcelApp->openWorkbook(caminho, spreadsheetWatch());
    ExcelApp->setVisible(true);
}

void TF_Print_Form5::abrir_openoffice(const QString& caminho)
{
    const QString manager = QStringLiteral("com.sun.star.ServiceManager");
    const QString desktop = QStringLiteral("com.sun.star.frame.Desktop");
    try {
        OpenOffice = office::getActiveOleObject(manager);
    } catch (const office::Error&) {
        OpenOffice = office::createOleObject(manager);
    }
    try {
        OpenDesktop = office::getActiveOleObject(desktop);
    } catch (const office::Error&) {
        OpenDesktop = office::as<office::OfficeServiceManager>(OpenOffice, manager)->createInstance(desktop);
    }
    // A file address of this machine, its special characters escaped.
    const QString url = QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()).toString(QUrl::FullyEncoded);
    DocOpenOffice = office::as<office::OfficeDesktop>(OpenDesktop, desktop)
                        ->loadComponentFromURL(url, QStringLiteral("_blank"), 0, {}, spreadsheetWatch());
}

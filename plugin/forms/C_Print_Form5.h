// TF_Print_Form5: the base of the module's report forms. Toolbar with
// Visualiza, Imprime, (hidden) Exportar and Envia, and Sair; Enter
// navigation; toolbar texts in the three languages; and the guard around
// the two report buttons.
//
// A descendant binds its own handlers in its constructor (or overrides
// B_VisualizaClick / B_ImprimeClick); its FormCreate calls this FormCreate
// first, which moves those handlers behind the guard:
//
//   class TF_RMyReport : public TF_Print_Form5 {
//   public:
//       explicit TF_RMyReport(QWidget* owner = nullptr) : TF_Print_Form5(owner) {
//           B_Imprime->onClick = ui::bind(this, &TF_RMyReport::B_VisualizaClick);
//       }
//       void FormCreate(QObject* s) override { TF_Print_Form5::FormCreate(s); ... }
//       void B_VisualizaClick(QObject* sender) override;   // sender: the clicked button
//   };
//   auto* f = ui::Application::instance().createForm<TF_RMyReport>();
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class QPrintDialog;
class QPrinter;
namespace db {
class Query;
}
namespace lang {
class Translator;
}
namespace office {
class AutomationObject;
class SpreadsheetApplication;
class XlsWriter;
}
namespace report {
class Report;
}

class TF_Print_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);
    ~TF_Print_Form5() override;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::Panel* ToolBar1;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    ui::SpeedButton* B_Sair;
    QWidget* ToolButton1;
    lang::Translator* siLang_F_Print_Form5;

    // The print dialog (page numbers enabled), created on first use.
    QPrintDialog* PrintDialog1();

    // For descendants; nothing in the module reads them (a report form declares its own).
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormKeyPress(QObject* sender, QChar& key);
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void ToolButton6Click(QObject* sender);
    virtual void B_ConfiguraClick(QObject* sender);

    // A report action is running.
    bool reportRunning() const { return BotaoClicado; }

    // Export: the dialog that asks for the format and the file; a report
    // into a PDF file; a query's rows into a workbook, with XLS (never fails:
    // it reports with its own message) or through the spreadsheet
    // application (failures go to the exception handler).
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Shows the report in a preview window.
    void Preview(QObject* Sender, report::Report& Report);

    // The spreadsheet writer of exportar_excel2.
    office::XlsWriter& XLS() { return *m_xls; }

protected:
    void ExecutaVisualiza(QObject* sender);
    void ExecutaImprime(QObject* sender);

private:
    // Opens the workbook for the user: the spreadsheet application, else
    // the office suite, else a warning. Never fails.
    void abrir_planilha(const QString& caminho);
    void abrir_excel(const QString& caminho);
    void abrir_openoffice(const QString& caminho);
    void Executa(const ui::NotifyEvent& handler, QObject* sender);

    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;
    std::shared_ptr<office::SpreadsheetApplication> ExcelApp;
    std::shared_ptr<office::AutomationObject> OpenOffice;
    std::shared_ptr<office::AutomationObject> OpenDesktop;
    std::shared_ptr<office::AutomationObject> DocOpenOffice;
    std::unique_ptr<office::XlsWriter> m_xls;
    std::unique_ptr<QPrinter> m_printer;
    QPrintDialog* m_printDialog = nullptr;
};

// The print form of the export dialog (created and released by it).
extern TF_Print_Form5* F_Print_Form5;

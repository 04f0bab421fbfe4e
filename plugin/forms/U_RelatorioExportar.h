#pragma once
// TF_RelatorioExportar: the export dialog. The user picks "Excel" or "PDF"
// and a file; "&Salvar" exports the query's rows (Excel) or prints the
// report (PDF, the path with ".pdf" appended) through a print form of its own.
//
//   print->exportar_relatorio(&Q_Registro, &ppRelatorio, 0);   // shows it modally
#include "plugin/forms/C_Consult_Form5.h"

class QComboBox;
class QFileDialog;
class QLabel;
class TF_Print_Form5;
namespace db {
class Query;
}
namespace report {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);

    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label2;
    ui::Edit* caminho;
    ui::SpeedButton* b_arquivo;
    QFileDialog* SaveDialog1;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    virtual void b_arquivoClick(QObject* Sender);
};

extern TF_RelatorioExportar* F_RelatorioExportar;

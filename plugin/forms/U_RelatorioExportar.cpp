/*
 * An export dialog built on the consult form: the constructor lays out a format choice ("Excel" or
 * "PDF"), a path field and a "..." button that opens a save dialog. FormCreate makes a print form
 * of its own, and FormDestroy frees it. "&Salvar" runs B_LocalizaClick, which checks the path and
 * then hands Q_Registro (Excel) or ppRelatorio (PDF) to that print form. Both pointers start null
 * and are dereferenced there without a check, so the caller sets them before the user can save.
 */
#include "plugin/forms/U_RelatorioExportar.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "plugin/forms/C_Print_Form5.h"

#include <QComboBox>
#include <QLabel>

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    setClientSize(489, 168);
    // The base's search button becomes the save button, so its click handler, B_LocalizaClick,
    // does the export.
    B_Localiza->setCaption(QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    SetToolGlyph(B_Localiza, "document-save", QStyle::SP_DialogSaveButton);
    b_detalhe->hide();
    b_imprime->hide();

    Label1 = new QLabel(QStringLiteral("Formato"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(24, 78, 45, 13);
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setGeometry(75, 74, 219, 21);
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label2 = new QLabel(QStringLiteral("Caminho"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(23, 108, 46, 13);
    caminho = new ui::Edit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(75, 104, 331, 21);
    b_arquivo = new ui::SpeedButton(this, QStringLiteral("b_arquivo"), QStringLiteral("..."), QString());
    b_arquivo->setGeometry(412, 103, 20, 22);
    SaveDialog1 = new ui::FileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    // Qt adds this suffix only when the chosen name has none of its own, even when "PDF" is picked
    // in the combo.
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    setTabOrder(cxComboFormaExportar, caminho);

    b_arquivo->onClick = ui::bind(this, &TF_RelatorioExportar::b_arquivoClick);
}

void TF_RelatorioExportar::FormCreate(QObject* Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    F_Print_Form5 = ui::Application::instance().createForm<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow(QObject* Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    // Every showing starts again on "Excel", whatever was picked last time.
    cxComboFormaExportar->setCurrentIndex(cxComboFormaExportar->findText(QStringLiteral("Excel")));
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    // The global is cleared after the free so that no later code reaches a freed print form.
    if (F_Print_Form5)
        F_Print_Form5->free();
    F_Print_Form5 = nullptr;
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    // A cancelled dialog, or one that returns no file, leaves the typed path as it was.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(SaveDialog1->selectedFiles().first());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // Blanks alone name no file.
    if (caminho->text().trimmed().isEmpty()) {
        ui::messageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::MsgType::Information, ui::mbOK);
        caminho->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only the PDF branch appends an extension: a path of "C:/rel/extrato" is written as
    // "C:/rel/extrato.pdf", while the Excel export gets the text exactly as typed.
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF"))
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    else
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
}

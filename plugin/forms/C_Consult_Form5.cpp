/*
 * Extends the single-record form into a consult form. The constructor adds Localizar, Detalhes,
 * Imprime and a hidden Gráfico to the toolbar right after B_Sair. A print dialog is built the
 * first time it is asked for. A click on a grid column title re-sorts that grid's query through
 * ReordenaGrade, which rewrites the lines from the ORDER BY marker on and reopens the query.
 */
#include "plugin/forms/C_Consult_Form5.h"

#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Screen.h"

#include <QBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName("F_Consult_Form5");
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setHint(QStringLiteral("Fechar a janela"));

    ToolButton1 = MakeToolDivider(ToolBar1, "ToolButton1", 8);
    B_Localiza = MakeToolButton(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = MakeToolButton(ToolBar1, "b_detalhe", QStringLiteral("&Detalhes"),
                               QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = MakeToolButton(ToolBar1, "b_imprime", QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = MakeToolButton(ToolBar1, "b_grafico", QStringLiteral("&Gráfico"),
                               QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->hide();
    SetToolGlyph(B_Localiza, "edit-find", QStyle::SP_FileDialogContentsView);
    SetToolGlyph(b_detalhe, "document-properties", QStyle::SP_FileDialogInfoView);
    SetToolGlyph(b_imprime, "document-print", QStyle::SP_FileDialogDetailedView);
    SetToolGlyph(b_grafico, "applications-office", QStyle::SP_FileDialogListView);
    QBoxLayout* layout = ToolBarLayout(ToolBar1);
    // The base layout already holds B_Sair, Panel_Separator_1 and the stretch, in that order, so
    // inserting from indexOf(B_Sair) + 1 = 1 gives B_Sair, ToolButton1, B_Localiza, b_detalhe,
    // b_imprime, b_grafico, Panel_Separator_1.
    int at = layout->indexOf(B_Sair) + 1;
    for (QWidget* w : {ToolButton1, static_cast<QWidget*>(B_Localiza), static_cast<QWidget*>(b_detalhe),
                       static_cast<QWidget*>(b_imprime), static_cast<QWidget*>(b_grafico)})
        layout->insertWidget(at++, w);
    // Only Localizar gets a handler here; Detalhes, Imprime and Gráfico do nothing until a
    // descendant binds them.
    B_Localiza->onClick = ui::bind(this, &TF_Consult_Form5::B_LocalizaClick);
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog, built around m_printer, goes first; the printer has no parent, so only this
    // destructor frees it.
    delete m_printDialog;
    delete m_printer;
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        // Printer and dialog are made together, so m_printer is set whenever m_printDialog is.
        m_printer = new QPrinter;
        m_printDialog = new QPrintDialog(m_printer, this);
        m_printDialog->setObjectName("PrintDialog1");
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(grid::Column& Column) { ReordenaGrade(Column); }

void ReordenaGrade(grid::Column& Column)
{
    ui::HourGlass busy; // the default cursor again on every way out
    grid::DataGrid* grid = Column.grid();
    db::Query* query = grid->dataSet();
    // With no query the routine throws before any SQL changes; busy still restores the cursor.
    if (!query)
        throw std::runtime_error("The grid has no query to sort");
    QString field = Column.fieldName();
    QStringList sql = query->sql();
    int last = -1;
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].contains(QLatin1String("/* Clausula ORDER BY */")))
            last = i;
    if (last >= 0)
        sql = sql.mid(0, last);
    else
        sql << QStringLiteral("/* Clausula WHERE */");
    sql << QStringLiteral("/* Clausula ORDER BY */");
    // Embedded double quotes are doubled, so a field a"b becomes "a""b".
    sql << QStringLiteral("ORDER BY \"") + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    query->setSql(sql);
    // The grid shows what the query holds afterwards, also after a failure.
    struct Refresh {
        grid::DataGrid* grid;
        ~Refresh() { grid->refresh(); }
    } refresh{grid};
    query->open();
}

// TF_Consult_Form5: the consult form base: Sair, Localizar, Detalhes,
// Imprime and (hidden) Gráfico on the toolbar, and the re-sorting of a data
// grid by a click on a column title. A descendant gives the buttons without
// a handler their meaning and binds its grid's title click:
//
//   grid->onTitleClick = [this](grid::Column& c) { CliqueTitulo(c); };
#pragma once

#include "plugin/forms/C_Form5.h"

class QPrintDialog;
class QPrinter;
namespace grid {
class Column;
}

// Re-sorts a column's grid by its field: the last "/* Clausula ORDER BY */"
// line and the lines after it give way to that marker and an ORDER BY line
// with the quoted field name (a text without the marker gets the WHERE
// marker first), then the query opens again under the hourglass. The grid
// is refreshed also after a failure, which propagates.
void ReordenaGrade(grid::Column& Column);

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);
    ~TF_Consult_Form5() override;

    QWidget* ToolButton1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;
    // The print dialog, created on first use.
    QPrintDialog* PrintDialog1();

    virtual void B_LocalizaClick(QObject* sender);
    // Re-sorts the column's grid by its field: the SQL gets the marker lines
    // and an ORDER BY line with the quoted field name, then the query opens.
    virtual void CliqueTitulo(grid::Column& Column);

private:
    QPrinter* m_printer = nullptr;
    QPrintDialog* m_printDialog = nullptr;
};

#include "plugin/forms/LookupDialog.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "plugin/forms/C_Global_Form5.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>

const QStringList kOperatorsLocaliza{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                     QStringLiteral("Contendo"), QStringLiteral("="),
                                     QStringLiteral("<"),        QStringLiteral("<="),
                                     QStringLiteral(">"),        QStringLiteral(">="),
                                     QStringLiteral("<>")};
const QStringList kOperatorsPesquisa{QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                     QStringLiteral("Finalizado"), QStringLiteral("="),
                                     QStringLiteral("<"),        QStringLiteral("<="),
                                     QStringLiteral(">"),        QStringLiteral(">="),
                                     QStringLiteral("<>")};

void LayOutToolBar(QWidget* toolBar, std::initializer_list<QWidget*> widgets, int buttonWidth)
{
    int at = 0;
    for (QWidget* w : widgets) {
        if (auto* b = qobject_cast<ui::SpeedButton*>(w))
            b->setFixedSize(buttonWidth, 26);
        ToolBarLayout(toolBar)->insertWidget(at++, w);
    }
}

lookupsql::Case CaseOptions::current() const
{
    if (RadioMaiuscula->isChecked())
        return lookupsql::Case::Upper;
    return RadioMinuscula->isChecked() ? lookupsql::Case::Lower : lookupsql::Case::AsTyped;
}

CaseOptions MakeCaseOptions(QWidget* parent, const std::array<QPoint, 3>& at)
{
    auto make = [parent](const char* name, const QString& caption, QPoint p) {
        auto* r = new QRadioButton(caption, parent);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(p.x(), p.y(), 100, 18);
        return r;
    };
    CaseOptions c;
    c.RadioMaiuscula = make("RadioMaiuscula", QStringLiteral("&Maiúsculas"), at[0]);
    c.RadioMinuscula = make("RadioMinuscula", QStringLiteral("Mi&núsculas"), at[1]);
    c.RadioIdentico = make("RadioIdentico", QStringLiteral("&Idêntico"), at[2]);
    c.RadioMaiuscula->setChecked(true);
    return c;
}

QComboBox* MakeOperatorList(QWidget* parent, const QStringList& operators)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("ComboBox2"));
    c->addItems(operators);
    return c;
}

void FillSearchLists(QComboBox* columns, QComboBox* operators, const db::Query& query, int defaultField,
                     int defaultOperator)
{
    columns->clear();
    columns->addItems(query.fieldNames());
    columns->setCurrentIndex(defaultField - 1);
    operators->setCurrentIndex(defaultOperator - 1);
}

grid::DataGrid* MakeLookupGrid(QWidget* form, const db::DataSource& source, std::function<void()> onDblClick)
{
    auto* g = new grid::DataGrid(form);
    g->setObjectName(QStringLiteral("DBGrid1"));
    QFont titles = g->horizontalHeader()->font();
    titles.setBold(true);
    g->horizontalHeader()->setFont(titles);
    g->setDataSet(source.dataSet());
    g->setFitColumns(true);
    QObject::connect(g, &QAbstractItemView::doubleClicked, g,
                     [g, onDblClick] { ui::Application::instance().run(g, onDblClick); });
    return g;
}

void PlaceBelow(QWidget* grid, int top)
{
    QWidget* form = grid->parentWidget();
    grid->setGeometry(0, top, form->width(), qMax(0, form->height() - top));
}

LookupMenus MakeLookupMenus(QWidget* form, const MenuEntry& search, std::function<void(QObject*)> ok,
                            std::function<void(QObject*)> cancel, const MenuEntry& enterItem)
{
    LookupMenus m;
    m.PopupMenu1 = new ui::PopupMenu(form);
    m.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m.Pesquisar1 = m.PopupMenu1->addItem(QString::fromLatin1(search.name), search.caption,
                                         QKeySequence(Qt::Key_F3), search.handler);
    m.N1 = m.PopupMenu1->addSeparator();
    m.N1->setObjectName(QStringLiteral("N1"));
    m.OK1 = m.PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                                  std::move(ok));
    m.Cancela1 = m.PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                       QKeySequence(Qt::Key_Escape), std::move(cancel));
    m.PopupMenu2 = new ui::PopupMenu(form);
    m.PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m.Localizar = m.PopupMenu2->addItem(QString::fromLatin1(enterItem.name), enterItem.caption,
                                        QKeySequence(Qt::Key_Return), enterItem.handler);
    return m;
}

QueryCloser::~QueryCloser()
{
    m_query.close();
    if (m_after)
        m_after();
}

/*
 * Tests for the single-form and consult-form behaviour, each run on a shown, active form. TF_Lista
 * adds an edit control and counts B_SairClick calls, so Esc pressed inside a child control and a
 * click on B_Sair can both be shown to pass through the overridden handler. The globals
 * FormularioCriado and NomeFormularioAtivo record form creation and the name of the form last
 * shown. ConsultFormTest puts a DataGrid on a query of "Data_Base", routes title clicks to
 * CliqueTitulo, and lets each test open SQL, click a title and read a column back as text.
 */
#include "plugin/forms/C_Consult_Form5.h"

#include "platform/grid/DataGrid.h"
#include "platform/lang/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "plugin/U_KELBO.h"
#include "tests/platform/grid/TestDatabase.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <QHeaderView>
#include <QTest>

using uitest::DialogRecorder;

namespace {

// A failed ASSERT here returns only from this helper, so the calling test carries on after it.
void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

class TF_Lista : public TF_Single_Form5 {
public:
    explicit TF_Lista(QWidget* owner = nullptr) : TF_Single_Form5(owner)
    {
        // NomeFormularioAtivo is later compared against this name.
        setObjectName("F_Lista");
        edtNome = new ui::Edit(this);
        edtNome->setGeometry(10, 50, 100, 20);
    }
    void B_SairClick(QObject* sender) override
    {
        ++sairClicks;
        // Without the base call the override would only count, and the form would not be expected
        // to close.
        TF_Single_Form5::B_SairClick(sender);
    }
    ui::Edit* edtNome;
    int sairClicks = 0;
};

} // namespace

// Esc in any control closes the form through B_Sair, also when a
// descendant replaces B_SairClick; showing and destroying keep the record
// of the form last shown.
TEST(SingleForm, EscClosesThroughSairAndRecordsForm)
{
    // Cleared first, so the check that follows proves that createForm sets it.
    FormularioCriado = false;
    auto* form = ui::Application::instance().createForm<TF_Lista>();
    EXPECT_TRUE(FormularioCriado);
    EXPECT_TRUE(form->keyPreview());
    showActive(form);
    EXPECT_EQ(NomeFormularioAtivo, "F_Lista");
    // The key goes to the edit, not to the form, so the close must come through the form's key
    // preview, which was checked to be on.
    form->edtNome->setFocus();
    QTest::keyClick(form->edtNome, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->sairClicks, 1);

    // A second showing covers the button path, which brings the count from 1 to 2.
    showActive(form);
    QTest::mouseClick(form->B_Sair, Qt::LeftButton);
    EXPECT_EQ(form->sairClicks, 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->B_Sair->hint(), "Fechar a tela");

    // The base form has no override, yet Esc still closes it and its name becomes the record.
    auto* plain = ui::Application::instance().createForm<TF_Single_Form5>();
    showActive(plain);
    QTest::keyClick(plain, Qt::Key_Escape);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(NomeFormularioAtivo, "F_Single_Form5");
    // Freeing form clears the record even though plain, not form, was the one shown last.
    form->free();
    EXPECT_EQ(NomeFormularioAtivo, "");
    plain->free();
}

namespace {

// The base fixture member is built before SetUp runs, so "Data_Base" already exists when the query
// names it.
struct ConsultFormTest : ::testing::Test {
    void SetUp() override
    {
        // Fixed separators keep the grid's number texts from depending on the machine's locale.
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        query = std::make_unique<db::Query>("Data_Base");
        form = ui::Application::instance().createForm<TF_Consult_Form5>();
        form->setClientSize(500, 300);
        grid = new grid::DataGrid(form);
        grid->setGeometry(0, 40, 500, 200);
        grid->setDataSet(query.get());
        grid->onTitleClick = [this](grid::Column& c) { form->CliqueTitulo(c); };
        showActive(form);
    }
    void TearDown() override
    {
        // The grid is a child of the form and still uses the query as its data set, so the form is
        // freed before the query.
        form->free();
        query.reset();
    }
    void open(const QStringList& sql)
    {
        query->setSql(sql);
        query->open();
        // Without this refresh the grid model would still hold the rows from before the new SQL.
        grid->refresh();
    }
    void clickTitle(int section)
    {
        QHeaderView* header = grid->horizontalHeader();
        // The click lands 5 px inside the section's left edge, at the header's vertical middle, in
        // viewport coordinates.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
    QStringList column(int c)
    {
        QStringList values;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            values << grid->model()->index(r, c).data().toString();
        return values;
    }
    gridtest::TestDatabase fixture;
    std::unique_ptr<db::Query> query;
    TF_Consult_Form5* form = nullptr;
    grid::DataGrid* grid = nullptr;
};

} // namespace

TEST_F(ConsultFormTest, TitleClickResorts)
{
    // The alias holds doubled quotes, and the ORDER BY line repeats it exactly as written, after
    // two appended marker lines.
    open({"select CODIGO, NOME \"Nome \"\"Curto\"\"\", PRECO", "  from KELBO.PRODUTO"});
    clickTitle(1);
    EXPECT_EQ(query->sql(), (QStringList{"select CODIGO, NOME \"Nome \"\"Curto\"\"\", PRECO", "  from KELBO.PRODUTO",
                                         "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                         "ORDER BY \"Nome \"\"Curto\"\"\""}));
    // Sorted by name: Alcatra, Costela, Picanha.
    EXPECT_EQ(column(1), (QStringList{"Alcatra", "Costela", "Picanha"}));

    // A second click replaces the ORDER BY line under a single pair of markers.
    for (int i = 0; i < 2; ++i) {
        // Sorting by PRECO gives codes 1, 2, 3; a repeat must not add a second pair of marker
        // lines.
        clickTitle(2);
        EXPECT_EQ(query->sql().mid(2), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                    "ORDER BY \"PRECO\""}));
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    }
    // The screen cursor must be back to the default once the sort ends.
    EXPECT_EQ(ui::screenCursor(), ui::crDefault);
}

// A query that cannot be sorted that way: the failure is reported, the
// cursor is the default again and the SQL keeps its new last lines.
TEST_F(ConsultFormTest, FailingSortKeepsNewLines)
{
    DialogRecorder dialogs;
    // The SQL already ends in its own order by, so the appended ORDER BY makes reopening fail.
    open({"select CODIGO, NOME from KELBO.PRODUTO order by NOME"});
    clickTitle(0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(ui::screenCursor(), ui::crDefault);
    // The marker and ORDER BY lines stay appended after the failure, and the query is left closed.
    EXPECT_EQ(query->sql(), (QStringList{"select CODIGO, NOME from KELBO.PRODUTO order by NOME", "/* Clausula WHERE */",
                                         "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_FALSE(query->isActive());
}

// Enter on the last column of the grid selects the first one of the same row.
TEST_F(ConsultFormTest, EnterMovesGridColumn)
{
    open({"select CODIGO, NOME, PRECO from KELBO.PRODUTO"});
    grid->setFocus();
    // Row 1, column 1. The first Return moves to column 2, the last one, and the second wraps to
    // column 0 of the same row.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    EXPECT_TRUE(grid->hasFocus());
    // A consult form hides b_grafico, and its B_Sair hint differs from the single form's "Fechar a
    // tela".
    EXPECT_TRUE(form->b_grafico->isHidden());
    EXPECT_EQ(form->B_Sair->hint(), "Fechar a janela");
}

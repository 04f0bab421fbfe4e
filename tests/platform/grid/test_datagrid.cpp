/*
 * Tests DataGrid against a query on the three-row test table. Column and cell text come from the
 * open query, a title click runs onTitleClick, and exceptions from the handler are shown as
 * dialogs instead of propagating.
 */
#include "platform/grid/DataGrid.h"

#include "platform/lang/Format.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform/grid/TestDatabase.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <QHeaderView>
#include <QTest>
#include <stdexcept>

// Columns come from the query's fields, rows from its records; the grid
// follows the current record; a title click hands the column to the handler.
TEST(DataGrid, ShowsQueryAndReportsTitleClicks)
{
    // With "," as the decimal separator, the price 10.5 is shown as "10,5".
    lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    gridtest::TestDatabase fixture;
    db::Query q("Data_Base");
    q.setSql({"select CODIGO, NOME \"Nome do Produto\", PRECO", "  from KELBO.PRODUTO", " order by CODIGO"});
    grid::DataGrid grid;
    grid.resize(400, 200);
    grid.setDataSet(&q);
    // A closed query provides no fields, so the grid has no columns until the query is opened and
    // the grid refreshed.
    EXPECT_EQ(grid.fieldCount(), 0);
    q.open();
    grid.refresh();
    grid.show();
    ASSERT_EQ(grid.fieldCount(), 3);
    QAbstractItemModel* m = grid.model();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Nome do Produto");
    EXPECT_EQ(m->index(0, 1).data().toString(), "Costela");
    EXPECT_EQ(m->index(0, 2).data().toString(), "10,5");
    EXPECT_TRUE(grid.showGrid());

    // Moving to grid row 2 moves the query to its row 2, which is zero-based like the model.
    grid.setCurrentIndex(m->index(2, 0));
    EXPECT_EQ(q.row(), 2);
    // setSelectedIndex changes only the column and keeps the current row.
    grid.setSelectedIndex(2);
    EXPECT_EQ(grid.currentIndex(), m->index(2, 2));

    QStringList clicked;
    grid.onTitleClick = [&](grid::Column& c) {
        clicked << c.fieldName();
        EXPECT_EQ(c.grid(), &grid);
        if (c.index() == 2)
            throw std::runtime_error("falha na ordenação");
    };
    uitest::DialogRecorder dialogs;
    QHeaderView* header = grid.horizontalHeader();
    for (int section : {1, 2})
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    EXPECT_EQ(clicked, (QStringList{"Nome do Produto", "PRECO"}));
    // The handler's throw on column 2 does not stop the test: only its message reaches a dialog,
    // and both clicks still call the handler.
    EXPECT_EQ(dialogs.texts(), QStringList{"falha na ordenação"});

    q.close();
    grid.refresh();
    EXPECT_EQ(grid.fieldCount(), 0);
}

#include "plugin/forms/C_PesquisaGlobal2.h"
#include "plugin/forms/C_PesquisaGlobal5.h"

#include "platform/grid/DataGrid.h"
#include "platform/lang/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/platform/grid/TestDatabase.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/plugin/forms/LookupTestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

const QString kProdutos = QStringLiteral("select CODIGO \"Código\",\n"
                                         "       NOME \"Nome Fantasia\"\n"
                                         "  from KELBO.PRODUTO");

// The fixture's three products and one more that shares Alcatra's initial.
struct LookupDatabase : gridtest::TestDatabase {
    LookupDatabase()
    {
        db::Query q(*database);
        q.setSql("insert into KELBO.PRODUTO values (4, 'Acém', 22)");
        q.execSQL();
    }
};

using lookuptest::clickTitle;
using lookuptest::columnValues;
using lookuptest::whenShown;

// The lines after the caller's SELECT.
QStringList tail(const db::Query& q)
{
    const QStringList& sql = q.sql();
    return sql.mid(sql.indexOf(QStringLiteral(")")) + 1);
}

struct LookupTest : ::testing::Test {
    void SetUp() override
    {
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        dialog = ui::Application::instance().createForm<TF_PesquisaGlobal5>();
    }
    void TearDown() override { dialog->free(); }
    LookupDatabase fixture;
    TF_PesquisaGlobal5* dialog = nullptr;
};

} // namespace

// The operators' predicates name the one bound parameter; the values carry
// the wildcards of LIKE. The search text never reaches the statement.
TEST(LookupSql, PredicatesAndValues)
{
    struct Case {
        const char* op;
        const char* predicate;
        const char* value;
    } cases[] = {
        {"Contendo", "LIKE :ValorPesquisa", "%a_b%"}, {"Iniciado", "LIKE :ValorPesquisa", "a_b%"},
        {"Finalizado", "LIKE :ValorPesquisa", "%a_b"}, {"=", "= :ValorPesquisa", "a_b"},
        {"<", "< :ValorPesquisa", "a_b"},              {"<=", "<= :ValorPesquisa", "a_b"},
        {">", "> :ValorPesquisa", "a_b"},              {">=", ">= :ValorPesquisa", "a_b"},
        {"<>", "<> :ValorPesquisa", "a_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(lookupsql::Predicate(c.op), c.predicate);
        EXPECT_EQ(lookupsql::PredicateValue(c.op, "  a_b "), c.value);
    }
    EXPECT_EQ(lookupsql::Wrap("select 1 \"A\"\nfrom dual", "  Nome \"X\" "),
              (QStringList{"SELECT * FROM (", "select 1 \"A\"", "from dual", ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"Nome \"\"X\"\"\""}));
    EXPECT_EQ(lookupsql::Wrap("select 1 from dual").last(), "/* Clausula ORDER BY */");
}

// A search through the real engine for each case option, on a quoted alias
// with a blank; a second search replaces the first condition and keeps the
// order after it.
TEST(LookupSql, SearchRewritesAndBinds)
{
    LookupDatabase fixture;
    struct Case {
        lookupsql::Case option;
        const char* op;
        const char* text;
        const char* line;
        const char* bound;
        QStringList names;
    } cases[] = {
        {lookupsql::Case::Upper, "Iniciado", "a", "WHERE Upper(\"Nome Fantasia\") LIKE :ValorPesquisa", "A%",
         {"Acém", "Alcatra"}},
        {lookupsql::Case::Lower, "Finalizado", "LA", "WHERE Lower(\"Nome Fantasia\") LIKE :ValorPesquisa", "%la",
         {"Costela"}},
        {lookupsql::Case::AsTyped, "Contendo", "c", "WHERE \"Nome Fantasia\" LIKE :ValorPesquisa", "%c%",
         {"Acém", "Alcatra", "Picanha"}},
        {lookupsql::Case::AsTyped, "<>", "Picanha", "WHERE \"Nome Fantasia\" <> :ValorPesquisa", "Picanha",
         {"Acém", "Alcatra", "Costela"}},
        // Typed wildcards keep their meaning; an empty text starts every name.
        {lookupsql::Case::Upper, "Iniciado", "_C", "WHERE Upper(\"Nome Fantasia\") LIKE :ValorPesquisa", "_C%",
         {"Acém"}},
        {lookupsql::Case::Upper, "Iniciado", "", "WHERE Upper(\"Nome Fantasia\") LIKE :ValorPesquisa", "%",
         {"Acém", "Alcatra", "Costela", "Picanha"}},
    };
    db::Query q("Data_Base");
    q.setSql(lookupsql::Wrap(kProdutos, "Nome Fantasia"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lookupsql::Search(q, "Nome Fantasia", c.option, c.op, c.text, lookupsql::Predicate(c.op));
        EXPECT_EQ(tail(q), (QStringList{"/* Clausula WHERE */", c.line, "/* Clausula ORDER BY */",
                                        "ORDER BY \"Nome Fantasia\""}));
        EXPECT_EQ(q.paramByName("ValorPesquisa").value().toString(), c.bound);
        QStringList names;
        for (q.first(); !q.eof(); q.next())
            names << q.fieldByName("Nome Fantasia").asString();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(ui::screenCursor(), ui::crDefault);
    }
}

// Typing and Enter in the search field: one row found confirms at once and
// returns the first column of that row.
TEST_F(LookupTest, OneRowFoundConfirms)
{
    whenShown(dialog, [&] {
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        EXPECT_EQ(dialog->ComboBox1->currentText(), "Nome Fantasia");
        EXPECT_EQ(dialog->ComboBox2->currentText(), "Iniciado");
        EXPECT_EQ(dialog->Tag, 1);
        QTest::keyClicks(dialog->Word_Search, "al");
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    });
    const QVariant result = dialog->Open(kProdutos, 1, 2, 1, pgWordSearch, "");
    EXPECT_EQ(result.toInt(), 2);
    EXPECT_EQ(tail(dialog->Query), (QStringList{"/* Clausula WHERE */",
                                                "WHERE Upper(\"Nome Fantasia\") LIKE :ValorPesquisa",
                                                "/* Clausula ORDER BY */"}));
    EXPECT_EQ(dialog->Query.paramByName("ValorPesquisa").value().toString(), "AL%");
    EXPECT_FALSE(dialog->Query.isActive());
    EXPECT_EQ(ui::screenCursor(), ui::crDefault);
}

// Two rows found: the dialog stays open with the first row current and the
// focus in the search field. A title click keeps the search; a search keeps
// the order; the text never holds two WHERE lines. Esc returns Null.
TEST_F(LookupTest, SeveralRowsStayOpenSortAndSearchCombine)
{
    whenShown(dialog, [&] {
        QTest::keyClicks(dialog->Word_Search, "a");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), (QStringList{"Alcatra", "Acém"}));
        EXPECT_EQ(dialog->Query.row(), 0);

        clickTitle(dialog->DBGrid1, 1);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), (QStringList{"Acém", "Alcatra"}));

        dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findText("Contendo"));
        dialog->Word_Search->setText("c");
        QTest::keyClick(dialog->Word_Search, Qt::Key_F3);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), (QStringList{"Acém", "Alcatra", "Costela", "Picanha"}));
        EXPECT_EQ(tail(dialog->Query),
                  (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"Nome Fantasia\") LIKE :ValorPesquisa",
                               "/* Clausula ORDER BY */", "ORDER BY \"Nome Fantasia\""}));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog->Open(kProdutos, 1, 2, 1, pgWordSearch, "").isNull());
    EXPECT_EQ(ui::screenCursor(), ui::crDefault);
}

// No match: Enter moves the focus to the empty grid. A second call keeps
// the search text. A double click on a row confirms it.
TEST_F(LookupTest, NoMatchFocusesGridAndDoubleClickConfirms)
{
    whenShown(dialog, [&] {
        QTest::keyClicks(dialog->Word_Search, "zz");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_EQ(dialog->focusWidget(), dialog->DBGrid1);
        EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 0);
    });
    EXPECT_TRUE(dialog->Open(kProdutos, 1, 2, 1, pgWordSearch, "").isNull());

    whenShown(dialog, [&] {
        EXPECT_EQ(dialog->Word_Search->text(), "zz");
        EXPECT_EQ(columnValues(dialog->DBGrid1, 0), (QStringList{"4", "2", "1", "3"}));
        QWidget* cells = dialog->DBGrid1->viewport();
        const QRect row2 = dialog->DBGrid1->visualRect(dialog->DBGrid1->model()->index(2, 1));
        QTest::mouseClick(cells, Qt::LeftButton, {}, row2.center());
        QTest::mouseDClick(cells, Qt::LeftButton, {}, row2.center());
    });
    // The initial order is the caller's OrderField, as a quoted name.
    EXPECT_EQ(dialog->Open(kProdutos, 2, 1, 4, pgWordSearch, "  Nome Fantasia").toString(), "Costela");
    EXPECT_EQ(dialog->Query.sql().last(), "ORDER BY \"Nome Fantasia\"");
}

// Without the search panel: the grid has the focus, F3 does nothing, Enter
// in the grid confirms the current row. A ROWID column is neither shown nor
// offered for a search.
TEST_F(LookupTest, ListOnlyAndRowidColumn)
{
    whenShown(dialog, [&] {
        EXPECT_TRUE(dialog->Panel1->isHidden());
        EXPECT_TRUE(dialog->B_Localiza->isHidden());
        EXPECT_EQ(dialog->Tag, 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->DBGrid1);
        const QStringList before = dialog->Query.sql();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(dialog->Query.sql(), before);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(kProdutos, 2, 1, 1, pgSingle, "Código").toString(), "Alcatra");

    whenShown(dialog, [&] {
        EXPECT_TRUE(dialog->DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialog->DBGrid1->isColumnHidden(1));
        QStringList offered;
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            offered << dialog->ComboBox1->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Código", "Nome"}));
        EXPECT_EQ(dialog->ComboBox1->currentText(), "Nome");
        // A sort keeps the column hidden.
        clickTitle(dialog->DBGrid1, 2);
        EXPECT_TRUE(dialog->DBGrid1->isColumnHidden(0));
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    const QVariant code =
        dialog->Open("select rowid ROWID, CODIGO \"Código\", NOME \"Nome\" from KELBO.PRODUTO", 2, 3, 1, pgWordSearch, "");
    EXPECT_EQ(code.toInt(), 4);
}

// Failures: a SELECT that cannot open raises to the caller of Open; a
// search or sort that cannot open goes to the exception handler, the cursor
// is the default again and the dialog stays open with the rewritten text.
TEST_F(LookupTest, FailuresReachTheirHandlers)
{
    for (const auto& [sql, order] : {std::pair{QStringLiteral("select NADA from KELBO.NENHUMA"), QString()},
                                     std::pair{kProdutos, QStringLiteral("Nenhuma")}}) {
        EXPECT_THROW(dialog->Open(sql, 1, 1, 1, pgWordSearch, order), std::exception);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->Query.isActive());
    }

    QStringList failures;
    ui::Application::instance().setExceptionHandler(
        [&](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    whenShown(dialog, [&] {
        dialog->ComboBox1->addItem("Nenhuma");
        dialog->ComboBox1->setCurrentIndex(dialog->ComboBox1->count() - 1);
        dialog->Word_Search->setText("x");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_EQ(failures.size(), 1);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ui::screenCursor(), ui::crDefault);
        EXPECT_TRUE(dialog->Query.sql().contains("WHERE Upper(\"Nenhuma\") LIKE :ValorPesquisa"));
    });
    EXPECT_TRUE(dialog->Open(kProdutos, 1, 2, 1, pgWordSearch, "").isNull());
    EXPECT_EQ(failures.size(), 1);
    ui::Application::instance().clearExceptionHandler();
}

// Letters searched in a numeric column as typed cannot be compared with it:
// the failure reaches the handler and the dialog stays open; a number then
// finds its row.
TEST_F(LookupTest, LettersInANumericColumnFailAndTheDialogStaysOpen)
{
    QStringList failures;
    ui::Application::instance().setExceptionHandler(
        [&](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    whenShown(dialog, [&] {
        dialog->ComboBox1->setCurrentIndex(dialog->ComboBox1->findText("Código"));
        dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findText("="));
        dialog->RadioIdentico->setChecked(true);
        for (const char* typed : {"abc", "2x"}) {
            dialog->Word_Search->setText(typed);
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        }
        EXPECT_EQ(failures.size(), 2);
        for (const QString& f : failures)
            EXPECT_TRUE(f.startsWith("ORA-01722")) << f.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ui::screenCursor(), ui::crDefault);
        EXPECT_TRUE(dialog->Query.sql().contains("WHERE \"Código\" = :ValorPesquisa"));
        dialog->Word_Search->setText("2");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(kProdutos, 1, 2, 1, pgWordSearch, "").toInt(), 2);
    EXPECT_EQ(failures.size(), 2);
    ui::Application::instance().clearExceptionHandler();
}

// The older dialog: its own operator order, Enter anywhere in the search
// panel searches and only shows the rows (one row does not confirm), Enter
// in the grid confirms.
TEST(LookupOlder, SearchShowsRowsEnterInGridConfirms)
{
    LookupDatabase fixture;
    auto* older = ui::Application::instance().createForm<TF_PesquisaGlobal2>();
    whenShown(older, [&] {
        EXPECT_EQ(older->focusWidget(), older->Word_Search);
        EXPECT_EQ(older->ComboBox2->currentText(), "Contendo");
        EXPECT_TRUE(older->B_Pesquisa->isEnabled());
        QTest::keyClicks(older->Word_Search, "pic");
        QTest::keyClick(older->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(older->isVisible());
        EXPECT_EQ(older->focusWidget(), older->DBGrid1);
        EXPECT_EQ(columnValues(older->DBGrid1, 1), QStringList{"Picanha"});
        EXPECT_EQ(older->Query.paramByName("ValorPesquisa").value().toString(), "%PIC%");

        older->RadioIdentico->setChecked(true);
        older->Word_Search->setText("a");
        QTest::keyClick(older->ComboBox1, Qt::Key_Return);
        EXPECT_EQ(columnValues(older->DBGrid1, 1), (QStringList{"Costela", "Alcatra", "Picanha"}));
        clickTitle(older->DBGrid1, 1);
        EXPECT_EQ(columnValues(older->DBGrid1, 1), (QStringList{"Alcatra", "Costela", "Picanha"}));
        EXPECT_EQ(tail(older->Query), (QStringList{"/* Clausula WHERE */", "WHERE \"Nome Fantasia\" LIKE :ValorPesquisa",
                                                   "/* Clausula ORDER BY */", "ORDER BY \"Nome Fantasia\""}));
        QTest::keyClick(older->DBGrid1, Qt::Key_Down);
        QTest::keyClick(older->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(older->Open(kProdutos, 1, 2, 1, pgWordSearch).toInt(), 1);
    older->free();
}

// The statement form's client lookup: the caller's SELECT with its own
// ORDER BY and trailing blank, wrapped and searched on the trade name.
TEST(LookupCallers, ClientStatementByAgent)
{
    gridtest::TestDatabase server;
    db::Query q(*server.database);
    for (const char* sql : {
             "create table KELBO_FIN.CLIENTE (CODIGO_CLIENTE number, NOME_FANTAZIA varchar2(60), RAZAO_SOCIAL varchar2(60))",
             "create table KELBO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE number, CODIGO_REPRESENTANTE number)",
             "insert into KELBO_FIN.CLIENTE values (10, 'Frigorífico Boa Carne', 'Boa Carne Ltda')",
             "insert into KELBO_FIN.CLIENTE values (11, 'Açougue Central', 'Central ME')",
             "insert into KELBO_FIN.CLIENTE values (12, 'Feira Nova', 'Feira Nova SA')",
             "insert into KELBO_FIN.CLIENTE_REPRESENTANTE values (10, 7)",
             "insert into KELBO_FIN.CLIENTE_REPRESENTANTE values (11, 7)",
             "insert into KELBO_FIN.CLIENTE_REPRESENTANTE values (12, 8)"}) {
        q.setSql(QString::fromUtf8(sql));
        q.execSQL();
    }
    auto clientes = [](const QString& agent) {
        return QStringLiteral("select c.codigo_cliente \"Código\",        c.nome_fantazia \"Nome Fantasia\",        "
                              "c.razao_social \"Razão Social\"   from kelbo_fin.cliente c,        "
                              "kelbo_fin.cliente_representante cr  where c.codigo_cliente = cr.codigo_cliente    "
                              "and cr.codigo_representante = decode(")
               + agent + QStringLiteral(", 0, cr.codigo_representante, ") + agent + QStringLiteral(")")
               + QStringLiteral(" order by c.nome_fantazia asc ");
    };
    auto* dialog = ui::Application::instance().createForm<TF_PesquisaGlobal5>();
    struct Case {
        const char* agent;
        const char* typed;
        QStringList shown;
        QVariant result;
    } cases[] = {
        {"0", "f", {"Açougue Central", "Feira Nova", "Frigorífico Boa Carne"}, QVariant()},
        {"7", "f", {"Açougue Central", "Frigorífico Boa Carne"}, 10},
        {"7", "açou", {"Açougue Central", "Frigorífico Boa Carne"}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        whenShown(dialog, [&] {
            EXPECT_EQ(columnValues(dialog->DBGrid1, 1), c.shown);
            dialog->Word_Search->setText(QString::fromUtf8(c.typed));
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        });
        const QVariant result = dialog->Open(clientes(c.agent), 1, 2, 1, pgWordSearch, "");
        EXPECT_EQ(result.isNull(), c.result.isNull());
        if (!c.result.isNull()) {
            EXPECT_EQ(result.toInt(), c.result.toInt());
        }
    }
    dialog->free();
}

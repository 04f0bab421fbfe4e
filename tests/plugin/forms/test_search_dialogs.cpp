#include "plugin/forms/C_Consult_Form5.h"
#include "plugin/forms/C_PesquisaGlobal.h"
#include "plugin/forms/C_PesquisaGlobal2.h"
#include "plugin/forms/C_PesquisaGlobal5.h"
#include "plugin/forms/C_PesquisaGlobal5Report.h"
#include "plugin/forms/C_Print_Form5.h"
#include "plugin/forms/U_Erro.h"
#include "plugin/forms/U_Preview.h"
#include "plugin/forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "plugin/forms/U_RelatorioExportar.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/TableView.h"
#include "platform/lang/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/plugin/forms/DemoDatabase.h"
#include "tests/plugin/forms/LookupTestSupport.h"

#include "platform/db/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <iterator>

using lookuptest::clickTitle;
using lookuptest::columnValues;
using lookuptest::whenShown;

namespace {

// The demo clients: 1 SUPERMERCADO BOM PRECO, 2 ACOUGUE SAO JORGE, 3 MERCADO
// FAMILIA, 4 CHURRASCARIA GAUCHA, 5 EMPORIO DA CARNE, 6 RESTAURANTE SABOR,
// 7 MERCEARIA UNIAO, 8 CASA DE CARNES AVENIDA.
const QString kClientes = QStringLiteral("select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\"\n"
                                         "  from KELBO_FIN.CLIENTE\n"
                                         " where upper(NOME_FANTAZIA) like :WordSearch\n"
                                         " order by CODIGO_CLIENTE");

struct WordSearchTest : ::testing::Test {
    void SetUp() override
    {
        lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
        dialog = ui::Application::instance().createForm<TF_PesquisaGlobal>();
        dialog->Query.setSql(kClientes);
        dialog->ResultField = 2;
        dialog->WordSearch = true;
    }
    void TearDown() override { dialog->free(); }
    DemoDatabase demo;
    TF_PesquisaGlobal* dialog = nullptr;
};

} // namespace

// Each search mode binds its pattern of the upper-cased, trimmed word;
// Enter in the search panel searches and moves to the grid, Enter in the
// grid confirms. Esc works in the grid only; a cancel keeps the results of
// the last choice.
TEST_F(WordSearchTest, ModesBindPatternsAndEnterConfirms)
{
    whenShown(dialog, [&] {
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_EQ(dialog->Word_Search->text(), "");
        EXPECT_EQ(dialog->Query.paramByName("WordSearch").value().toString(), "%%");
        EXPECT_EQ(columnValues(dialog->DBGrid1, 0).size(), 8);
        struct Case {
            QRadioButton* mode;
            const char* typed;
            const char* bound;
            QStringList codes;
        } cases[] = {
            {dialog->RadioButton1, "me", "%ME%", {"1", "3", "7"}},
            {dialog->RadioButton2, " me ", "ME%", {"3", "7"}},
            {dialog->RadioButton3, "ao", "%AO", {"7"}},
            {dialog->RadioButton2, "c_s", "C_S%", {"8"}}, // a typed wildcard keeps its meaning
            {dialog->RadioButton1, "x' or '1'='1", "%X' OR '1'='1%", {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.bound);
            c.mode->setChecked(true);
            dialog->Word_Search->setFocus();
            dialog->Word_Search->setText(QString::fromUtf8(c.typed));
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
            EXPECT_EQ(dialog->Query.paramByName("WordSearch").value().toString(), c.bound);
            EXPECT_EQ(columnValues(dialog->DBGrid1, 0), c.codes);
            EXPECT_EQ(dialog->focusWidget(), dialog->DBGrid1);
        }
        QTest::keyClick(dialog->Word_Search, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        dialog->RadioButton1->setChecked(true);
        dialog->Word_Search->setText("me");
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 0), (QStringList{"1", "3", "7"}));
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open().toString(), "MERCADO FAMILIA");
    EXPECT_EQ(dialog->GetResults(1).toInt(), 3);
    EXPECT_EQ(dialog->GetResults(2).toString(), "MERCADO FAMILIA");
    EXPECT_FALSE(dialog->Query.isActive());

    whenShown(dialog, [&] { QTest::keyClick(dialog->DBGrid1, Qt::Key_Escape); });
    EXPECT_TRUE(dialog->Open().isNull());
    EXPECT_EQ(dialog->GetResults(1).toInt(), 3);
    EXPECT_FALSE(dialog->Query.isActive());
}

// Clicks on one title sort ascending, descending, ascending; another title
// starts ascending. The caller's order gives way, the condition and the
// bound word stay.
TEST_F(WordSearchTest, TitleClicksToggleTheDirection)
{
    whenShown(dialog, [&] {
        dialog->Word_Search->setText("me");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        const QStringList ascending{"MERCADO FAMILIA", "MERCEARIA UNIAO", "SUPERMERCADO BOM PRECO"};
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        clickTitle(dialog->DBGrid1, 1);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), ascending);
        EXPECT_EQ(dialog->Query.sql(),
                  QStringList{"select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\"\n"
                              "  from KELBO_FIN.CLIENTE\n "
                              " where upper(NOME_FANTAZIA) like :WordSearch"
                              " order by \"Nome Fantasia\" ASC /* ORDER ASC */"});
        clickTitle(dialog->DBGrid1, 1);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), descending);
        EXPECT_TRUE(dialog->Query.sql().first().endsWith(" order by \"Nome Fantasia\" DESC /* ORDER DESC */"));
        clickTitle(dialog->DBGrid1, 1);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), ascending);
        clickTitle(dialog->DBGrid1, 0);
        EXPECT_EQ(columnValues(dialog->DBGrid1, 0), (QStringList{"1", "3", "7"}));
        EXPECT_TRUE(dialog->Query.sql().first().endsWith(" order by \"Código\" ASC /* ORDER ASC */"));
        EXPECT_EQ(dialog->Query.paramByName("WordSearch").value().toString(), "%ME%");
        EXPECT_EQ(ui::screenCursor(), ui::crDefault);
    });
    dialog->Open();
}

// A search the database refuses reaches the user through the error dialog: the user's message in
// the connection's language, the database's text kept as the technical one; the lookup stays open.
TEST(LookupErrors, RefusedSearchShowsTheUsersMessageInTheConnectionsLanguage)
{
    lang::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    DemoDatabase demo;
    auto& app = ui::Application::instance();
    F_Erro = app.createForm<TF_Erro>();
    app.setExceptionHandler([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
    auto* dialog = app.createForm<TF_PesquisaGlobal5>();
    const struct {
        int language;
        const char* typed;
        const char* shown;
        const char* code;
    } cases[] = {
        {1, "1e400", "Número fora dos limites permitidos.", "ORA-01426"},
        {1, "-1e400", "Número fora dos limites permitidos.", "ORA-01426"},
        {2, "1e400", "Número fuera de los límites permitidos.", "ORA-01426"},
        {3, "1e400", "Number out of the allowed range.", "ORA-01426"},
        {1, "abc", "Número inválido.", "ORA-01722"},
        {3, "abc", "Invalid number.", "ORA-01722"},
    };
    QStringList shown, technical;
    QTimer watch;  // answers the error dialog as the user does
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != F_Erro || !F_Erro->isVisible())
            return;
        shown << F_Erro->Memo1->toPlainText();
        technical << F_Erro->technicalMessage();
        F_Erro->SpeedButton1->click();
    });
    watch.start();
    whenShown(dialog, [&] {
        dialog->ComboBox1->setCurrentIndex(dialog->ComboBox1->findText("Código"));
        dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findText("="));
        dialog->RadioIdentico->setChecked(true);
        for (const auto& c : cases) {
            db::Query q(*demo.database);
            q.setSql(QStringLiteral("BEGIN KELBO.PKG_KELBO.SET_IDIOMA(:idioma); END;"));
            q.paramByName(QStringLiteral("idioma")).setInteger(c.language);
            q.execSQL();
            dialog->Word_Search->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << c.typed;
        }
    });
    dialog->Open(QStringLiteral("select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\"\n"
                                "  from KELBO_FIN.CLIENTE"),
                 1, 2, 1, pgWordSearch, "");
    ASSERT_EQ(shown.size(), int(std::size(cases)));
    ASSERT_EQ(technical.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(shown[int(i)], QString::fromUtf8(cases[i].shown)) << cases[i].typed;
        EXPECT_TRUE(technical[int(i)].startsWith(QLatin1String(cases[i].code))) << technical[int(i)].toStdString();
    }
    dialog->free();
    app.clearExceptionHandler();
    F_Erro->free();
    F_Erro = nullptr;
}

// A sort that the query cannot take: "Erro no filtro!", the old text and
// rows back, the dialog open, and nothing for the exception handler.
TEST_F(WordSearchTest, FailedSortPutsTheTextBack)
{
    const QString nested = QStringLiteral("select * from (select CODIGO_CLIENTE \"Código\" from KELBO_FIN.CLIENTE\n"
                                          " order by 1 desc)");
    dialog->Query.setSql(nested);
    dialog->WordSearch = false;
    QStringList failures;
    ui::Application::instance().setExceptionHandler(
        [&](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    uitest::DialogRecorder dialogs;
    whenShown(dialog, [&] {
        EXPECT_TRUE(dialog->Panel1->isHidden());
        EXPECT_EQ(columnValues(dialog->DBGrid1, 0).first(), "8");
        clickTitle(dialog->DBGrid1, 0);
        EXPECT_EQ(dialogs.texts(), QStringList{"Erro no filtro!"});
        EXPECT_EQ(dialog->Query.sql(), nested.split('\n'));
        EXPECT_EQ(columnValues(dialog->DBGrid1, 0).first(), "8");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ui::screenCursor(), ui::crDefault);
    });
    dialog->Open();
    EXPECT_TRUE(failures.isEmpty());
    ui::Application::instance().clearExceptionHandler();
}

// Without the search panel the caller's value of the parameter stands, F3
// does nothing and a double click confirms the row.
TEST_F(WordSearchTest, WithoutSearchPanelTheCallersValueStands)
{
    dialog->WordSearch = false;
    dialog->ResultField = 1;
    dialog->Query.paramByName("WordSearch").setString("%CARNE%");
    whenShown(dialog, [&] {
        EXPECT_TRUE(dialog->Panel1->isHidden());
        EXPECT_FALSE(dialog->Pesquisar1->isEnabled());
        EXPECT_EQ(columnValues(dialog->DBGrid1, 1), (QStringList{"EMPORIO DA CARNE", "CASA DE CARNES AVENIDA"}));
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(dialog->Query.paramByName("WordSearch").value().toString(), "%CARNE%");
        QWidget* cells = dialog->DBGrid1->viewport();
        const QRect row = dialog->DBGrid1->visualRect(dialog->DBGrid1->model()->index(1, 1));
        QTest::mouseClick(cells, Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(cells, Qt::LeftButton, {}, row.center());
    });
    EXPECT_EQ(dialog->Open().toInt(), 8);
}

namespace {

// A status column by its name alone: clients 1 to 5 are active.
const QString kClientesAtivos = QStringLiteral(
    "select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome\",\n"
    "       case when CODIGO_CLIENTE <= 5 then 1 else 0 end ATIVO\n"
    "  from KELBO_FIN.CLIENTE");
// The demo agents: 1 and 2 REPRESENTACOES PARANA, 3 DISTRIBUIDORA LITORAL,
// 4 AGENCIA CAMPOS GERAIS.
const QString kRepresentantes = QStringLiteral(
    "select 0 SEL, CODIGO_REPRESENTANTE \"Código\", NOME_FANTASIA \"Nome\" from KELBO_FIN.REPRESENTANTE");

struct ReportLookupTest : ::testing::Test {
    void SetUp() override { dialog = ui::Application::instance().createForm<TF_PesquisaGlobal5Report>(); }
    void TearDown() override { dialog->free(); }
    // The report lookup for the agents, several rows may be ticked.
    void multiple()
    {
        dialog->parametrosPesquisa.Sql = kRepresentantes;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog->parametrosPesquisa.ResultField = 1;
    }
    QStringList shown(int column) { return columnValues(dialog->cxGrid1DBTableView1, column); }
    void doubleClickRow(int row)
    {
        grid::TableView* view = dialog->cxGrid1DBTableView1;
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool parametersReset() const
    {
        const TParametrosPesquisa& p = dialog->parametrosPesquisa;
        return p.Sql.isEmpty() && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3 &&
               p.nomeCampoAtivo.isEmpty() && p.Style == pgWordSearch && !p.utilizaMultiplasSelecao;
    }
    DemoDatabase demo;
    TF_PesquisaGlobal5Report* dialog = nullptr;
};

} // namespace

// A SELECT naming ATIVO gets the status filter: active rows first, the
// message when both boxes are unticked (rows kept), inactive rows in red,
// and a search that finds one row confirms it. The parameters are reset.
TEST_F(ReportLookupTest, StatusColumnFiltersAndOneRowConfirms)
{
    dialog->parametrosPesquisa.Sql = kClientesAtivos;
    uitest::DialogRecorder dialogs;
    whenShown(dialog, [&] {
        EXPECT_FALSE(dialog->pnlAtivo->isHidden());
        EXPECT_TRUE(dialog->pnlMultiplasSelecao->isHidden());
        EXPECT_TRUE(dialog->chkAtivos->isChecked());
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        EXPECT_EQ(shown(1), (QStringList{"1", "2", "3", "4", "5"}));
        grid::TableView* view = dialog->cxGrid1DBTableView1;
        EXPECT_TRUE(view->isColumnHidden(0));
        EXPECT_FALSE(view->isColumnHidden(2));
        EXPECT_TRUE(view->isColumnHidden(3)); // ATIVO
        EXPECT_EQ(dialog->ComboBox1->count(), 2);
        EXPECT_EQ(dialog->ComboBox1->currentText(), "Nome");
        EXPECT_EQ(dialog->ComboBox2->currentText(), "Contendo");

        QTest::mouseClick(dialog->chkAtivos, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(shown(1).size(), 5);
        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        EXPECT_EQ(shown(1), (QStringList{"6", "7", "8"}));
        EXPECT_TRUE(dialog->Query.sql().contains(" AND \"ATIVO\" = 0 "));
        QTest::mouseClick(dialog->chkAtivos, Qt::LeftButton);
        EXPECT_EQ(shown(1).size(), 8);
        grid::CellDraw active{0, 2, false, Qt::white, Qt::black};
        grid::CellDraw inactive{5, 2, false, Qt::white, Qt::black};
        grid::CellDraw selected{5, 2, true, Qt::white, Qt::black};
        dialog->cxGrid1DBTableView1CustomDrawCell(active);
        dialog->cxGrid1DBTableView1CustomDrawCell(inactive);
        dialog->cxGrid1DBTableView1CustomDrawCell(selected);
        EXPECT_EQ(active.text, QColor(Qt::black));
        EXPECT_EQ(inactive.text, QColor(Qt::red));
        EXPECT_EQ(selected.background, QColor(10, 36, 106));
        EXPECT_EQ(selected.text, QColor(Qt::white));

        QTest::keyClicks(dialog->Word_Search, "casa");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    });
    const std::unique_ptr<QStringList> chosen = dialog->Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringList{"8"});
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(parametersReset());
    EXPECT_FALSE(dialog->Query.isActive());
}

// The grey level (0 black .. 255 white) of a picture's darkest opaque pixel.
static int darkestGray(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb c = image.pixel(x, y); qAlpha(c) >= 128)
                darkest = std::min(darkest, qGray(c));
    return darkest;
}

// Multiple selection: the tick column, the buttons that tick all, none or
// the others, and a double click that ticks its row and confirms.
TEST_F(ReportLookupTest, MultipleSelectionReturnsTheTickedRows)
{
    multiple();
    whenShown(dialog, [&] {
        grid::TableView* view = dialog->cxGrid1DBTableView1;
        EXPECT_FALSE(dialog->pnlMultiplasSelecao->isHidden());
        // Glyph buttons: a picture each, and the hint that names it.
        // An enabled one has ink that reads as enabled; disabled, it looks paler.
        for (ui::SpeedButton* b : {dialog->b_SelecionarTodos, dialog->b_DesmarcarTodos, dialog->b_InverterSelecao}) {
            SCOPED_TRACE(b->hint().toStdString());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_FALSE(b->hint().isEmpty());
            const int enabled = darkestGray(b->grab().toImage());
            EXPECT_LT(enabled, 128);
            b->setEnabled(false);
            EXPECT_GT(darkestGray(b->grab().toImage()), enabled + 40);
            b->setEnabled(true);
        }
        EXPECT_EQ(dialog->b_InverterSelecao->hint(), "Inverter Seleção");
        EXPECT_TRUE(dialog->pnlAtivo->isHidden());
        EXPECT_FALSE(view->isColumnHidden(0));
        EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "");
        EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), "Nome");
        EXPECT_TRUE(view->isColumnHidden(3));
        EXPECT_EQ(dialog->ComboBox1->count(), 2);
        EXPECT_EQ(shown(1), (QStringList{"1", "2", "3", "4"}));
        auto ticks = [&] {
            QStringList t;
            for (int r = 0; r < view->model()->rowCount(); ++r)
                t << (view->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-");
            return t.join("");
        };
        dialog->b_SelecionarTodos->click();
        EXPECT_EQ(ticks(), "xxxx");
        view->model()->setData(view->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        dialog->b_InverterSelecao->click();
        EXPECT_EQ(ticks(), "-x--");
        dialog->b_DesmarcarTodos->click();
        EXPECT_EQ(ticks(), "----");
        view->model()->setData(view->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        doubleClickRow(2);
    });
    const std::unique_ptr<QStringList> chosen = dialog->Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"1", "3"}));
    EXPECT_TRUE(parametersReset());
}

// Two rows with none ticked give an empty list; a single row gives its
// value unticked; a cancel or a SELECT that fails gives a null list. Open
// never raises and always resets the parameters.
TEST_F(ReportLookupTest, EmptyListSingleRowCancelAndFailure)
{
    multiple();
    whenShown(dialog, [&] {
        QTest::keyClicks(dialog->Word_Search, "parana");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_EQ(shown(1), (QStringList{"1", "2"}));
        EXPECT_EQ(dialog->focusWidget(), dialog->Word_Search);
        QTest::keyClick(dialog->ComboBox2, Qt::Key_Return);
    });
    std::unique_ptr<QStringList> chosen = dialog->Open();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->isEmpty());

    multiple();
    whenShown(dialog, [&] {
        dialog->Word_Search->setText("litoral");
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    });
    chosen = dialog->Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringList{"3"});

    multiple();
    whenShown(dialog, [&] { QTest::keyClick(dialog->cxGrid1DBTableView1, Qt::Key_Escape); });
    EXPECT_FALSE(dialog->Open());
    EXPECT_TRUE(parametersReset());

    QStringList failures;
    ui::Application::instance().setExceptionHandler(
        [&](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    dialog->parametrosPesquisa.Sql = QStringLiteral("select NADA from KELBO.NENHUMA");
    EXPECT_FALSE(dialog->Open());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(parametersReset());
    EXPECT_TRUE(failures.isEmpty());
    ui::Application::instance().clearExceptionHandler();
}

// ATIVO only inside another column's name makes the status filter name a
// column that does not exist: the first search fails while the dialog
// opens. Open ends quietly, before the dialog ever shows.
TEST_F(ReportLookupTest, FailingFirstSearchEndsOpenQuietly)
{
    int shows = 0;
    struct ShowCounter : QObject {
        int& count;
        explicit ShowCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Show;
            return false;
        }
    } counter(shows);
    dialog->installEventFilter(&counter);
    QStringList failures;
    ui::Application::instance().setExceptionHandler(
        [&](QObject*, const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    uitest::DialogRecorder dialogs;
    // A cancel a moment later, should the dialog show after all.
    QTimer::singleShot(0, dialog, [this] {
        if (dialog->isVisible())
            dialog->setModalResult(ui::mrCancel);
    });
    dialog->parametrosPesquisa.Sql = QStringLiteral(
        "select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome\", 1 FL_ATIVO from KELBO_FIN.CLIENTE");
    EXPECT_FALSE(dialog->Open());
    QCoreApplication::processEvents();
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(parametersReset());
    EXPECT_FALSE(dialog->Query.isActive());
    ui::Application::instance().clearExceptionHandler();
    dialog->removeEventFilter(&counter);
}

namespace {

// The visible columns of a grid: their widths beside the widths their
// headers and contents ask for.
struct ColumnWidths {
    QList<int> width, header, content;
    int total = 0;
};

ColumnWidths columnWidths(QTableView* grid)
{
    ColumnWidths w;
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        w.width << grid->columnWidth(c);
        w.header << header->sectionSizeHint(c);
        w.content << static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c);
        w.total += grid->columnWidth(c);
    }
    return w;
}

const QString kClientesLargos = QStringLiteral(
    "select CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\", RAZAO_SOCIAL \"Razão Social\",\n"
    "       CIDADE \"Cidade\"\n"
    "  from KELBO_FIN.CLIENTE\n"
    " where upper(NOME_FANTAZIA) like :WordSearch");

} // namespace

// The lookups' grid sizes its columns to their contents and headers within
// its width, the last column taking what is left; when the contents do not
// fit, the widest give way, the codes stay whole and no header is cut.
TEST_F(WordSearchTest, ColumnsFitContentsAndHeadersWithinTheGrid)
{
    for (const QString& sql : {kClientes, kClientesLargos}) {
        SCOPED_TRACE(sql.toStdString());
        dialog->Query.setSql(sql);
        whenShown(dialog, [&] {
            grid::DataGrid* grid = dialog->DBGrid1;
            const ColumnWidths w = columnWidths(grid);
            ASSERT_GE(w.width.size(), 2);
            EXPECT_EQ(w.total, grid->viewport()->width());
            for (int c = 0; c < w.width.size(); ++c) {
                SCOPED_TRACE(c);
                EXPECT_GE(w.width[c], w.header[c]);
            }
            EXPECT_GE(w.width[0], w.content[0]); // the codes
            const bool fits = sql == kClientes;
            for (int c = 0; fits && c < w.width.size(); ++c)
                EXPECT_GE(w.width[c], w.content[c]);
        });
        dialog->Open();
    }
}

// The report lookup: with more than 3 entries the columns fit their contents
// and headers within the grid as the other lookups' do, after each search
// too: no header is cut, the codes stay whole and no horizontal scroll bar
// shows; with fewer the data columns share the grid's width beside the tick
// column.
TEST_F(ReportLookupTest, ColumnsFitOrShareTheWidth)
{
    const QString wide = QStringLiteral(
        "select 0 SEL, CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\", RAZAO_SOCIAL \"Razão Social\"\n"
        "  from KELBO_FIN.CLIENTE");
    // The four agents, their company names beside.
    const QString agents = QStringLiteral(
        "select 0 SEL, CODIGO_REPRESENTANTE \"Código\", NOME_FANTASIA \"Nome Fantasia\",\n"
        "       RAZAO_SOCIAL \"Razão Social\" from KELBO_FIN.REPRESENTANTE");
    for (const QString& sql : {wide, agents, kRepresentantes}) {
        SCOPED_TRACE(sql.toStdString());
        multiple();
        dialog->parametrosPesquisa.Sql = sql;
        whenShown(dialog, [&] {
            grid::TableView* view = dialog->cxGrid1DBTableView1;
            auto expectFitting = [&] {
                QApplication::processEvents();  // the scroll bars follow the widths
                EXPECT_EQ(view->columnWidth(0), 41);
                const ColumnWidths w = columnWidths(view);
                ASSERT_EQ(w.width.size(), sql == kRepresentantes ? 3 : 4);
                EXPECT_EQ(w.total, view->viewport()->width());
                EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
                QHeaderView* header = view->horizontalHeader();
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                for (int c = 1; c < w.width.size(); ++c) {
                    SCOPED_TRACE(c);
                    const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
                    EXPECT_GE(w.width[c], header->fontMetrics().horizontalAdvance(title) + 2 * margin)
                        << title.toStdString();
                    EXPECT_GE(w.width[c], w.header[c]);
                    if (c == 1 || sql == kRepresentantes) {
                        EXPECT_GE(w.width[c], w.content[c]);
                    }
                }
            };
            {
                SCOPED_TRACE("shown");
                expectFitting();
            }
            // A search that finds several rows.
            QTest::keyClicks(dialog->Word_Search, "a");
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
            EXPECT_GT(view->model()->rowCount(), 1);
            SCOPED_TRACE("searched");
            expectFitting();
        });
        dialog->Open();
    }
}

// With no search text the report lookup's Localizar does nothing, and it
// looks so: drawn disabled, without its navy; a text brings the navy back.
TEST_F(ReportLookupTest, LocalizarWithoutSearchTextLooksDisabled)
{
    multiple();
    whenShown(dialog, [&] {
        ui::SpeedButton* localizar = dialog->B_Localiza;
        ASSERT_TRUE(dialog->Word_Search->text().isEmpty());
        EXPECT_FALSE(localizar->isEnabled());
        EXPECT_EQ(uitest::colouredPixels(localizar->grab().toImage()), 0);
        EXPECT_GT(uitest::drawnPixels(localizar->grab().toImage()), 10);
        QTest::keyClicks(dialog->Word_Search, "a");
        EXPECT_TRUE(localizar->isEnabled());
        EXPECT_GT(uitest::colouredPixels(localizar->grab().toImage()), 10);
    });
    dialog->Open();
}

// Every form of the module draws a disabled speed button disabled, its
// caption and glyph in greys, where enabled its caption is navy.
TEST(DisabledButtons, DrawnDisabledInEveryForm)
{
    DemoDatabase demo;
    uitest::DialogRecorder dialogs;  // the forms' showing may speak
    ui::Application& app = ui::Application::instance();
    const std::function<ui::Form*()> forms[] = {
        [&] { return app.createForm<TF_PesquisaGlobal>(); },
        [&] { return app.createForm<TF_PesquisaGlobal2>(); },
        [&] { return app.createForm<TF_PesquisaGlobal5>(); },
        [&] { return app.createForm<TF_PesquisaGlobal5Report>(); },
        [&] { return app.createForm<TF_Print_Form5>(); },
        [&] { return app.createForm<TF_Preview>(); },
        [&] { return app.createForm<TF_Erro>(); },
        [&] { return app.createForm<TF_Consult_Form5>(); },
        [&] { return app.createForm<TF_RelatorioExportar>(); },
        [&] { return app.createForm<TF_ProcessarContabilizacaoInconsistencia>(); },
    };
    for (const auto& create : forms) {
        ui::Form* form = create();
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        int buttons = 0;
        for (ui::SpeedButton* b : form->findChildren<ui::SpeedButton*>()) {
            if (!b->isVisibleTo(form) || b->width() == 0)
                continue;
            SCOPED_TRACE(b->objectName().toStdString());
            ++buttons;
            const bool was = b->isEnabled();
            b->setEnabled(true);
            const QImage enabled = b->grab().toImage();
            b->setEnabled(false);
            const QImage disabled = b->grab().toImage();
            b->setEnabled(was);
            if (!b->text().isEmpty()) {
                EXPECT_GT(uitest::colouredPixels(enabled), 10);
            }
            EXPECT_EQ(uitest::colouredPixels(disabled), 0);
            EXPECT_GT(uitest::drawnPixels(disabled), 10);
        }
        EXPECT_GT(buttons, 0);
        form->free();
    }
}

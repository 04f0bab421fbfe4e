// Rows of a query read as they are asked for: forward passes, going back over rows kept in the
// spill buffer, results that stay as they were opened, and failures in later rows.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/TemporaryFolder.h"
#include "tests/FileSizeLimit.h"

#include "platform/db/results/ResultSet_p.h"

#include <QDir>
#include <QFile>

#include <malloc.h>

#include <functional>
#include <string>

using db::Error;

namespace {

// 30,000 rows of about 60 bytes: well past the rows read at open and past the buffer's bound,
// so most of them are read back from the temporary file.
const char* const kManyRows =
    "with n(i) as (select 1 from dual union all select i + 1 from n where i < 30000) "
    "select i, 'linha ' || i || ' com um texto que ocupa algum espaço' s, i / 4 q from n";

QString expectedText(int i) { return QStringLiteral("linha %1 com um texto que ocupa algum espaço").arg(i); }

} // namespace

TEST(SpillBuffer, ReadsBackPiecesFromMemoryAndFile)
{
    db::detail::SpillBuffer b(100);
    std::vector<std::pair<uint64_t, std::string>> pieces;
    for (int i = 0; i < 2000; ++i) {
        const std::string s = "piece-" + std::to_string(i) + std::string(size_t(i % 7), 'x');
        pieces.emplace_back(b.size(), s);
        b.append(s.data(), s.size());
    }
    EXPECT_GT(b.spilled(), 0u);
    EXPECT_LE(b.size() - b.spilled(), 100u);  // only the newest bytes stay in memory
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)  // backwards, across windows
        ASSERT_EQ(std::string(b.read(it->first, it->second.size()), it->second.size()), it->second);
    for (size_t i = 0; i < pieces.size(); i += 97)
        ASSERT_EQ(std::string(b.read(pieces[i].first, pieces[i].second.size()), pieces[i].second.size()),
                  pieces[i].second);
}

// A piece given as a head and a body reads back as one, in memory, in the file, and when it is
// larger than the bound (written to the file at once).
TEST(SpillBuffer, PiecesOfTwoPartsReadBackWhole)
{
    db::detail::SpillBuffer b(100);
    std::vector<std::pair<uint64_t, std::string>> pieces;
    for (size_t body : {10u, 0u, 95u, 96u, 300u, 7u, 250u, 3u}) {
        std::string head = "h";
        head.append(std::to_string(body)).append(":");
        const std::string s(body, char('a' + body % 26));
        pieces.emplace_back(b.size(), head + s);
        b.append(head.data(), head.size(), s.data(), s.size());
    }
    EXPECT_EQ(b.size(), pieces.back().first + pieces.back().second.size());
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [at, piece] : pieces)
            ASSERT_EQ(std::string(b.read(at, piece.size()), piece.size()), piece) << at;
}

using Rows = DbFixture;

TEST_F(Rows, ForwardPassThenBackAndAnywhere)
{
    db::Query q("ADMIN");
    q.setSql(QString::fromUtf8(kManyRows));
    q.open();
    db::Field& n = q.fieldByName("I");
    db::Field& s = q.fieldByName("S");
    EXPECT_EQ(n.dataType(), db::FieldType::Float);
    EXPECT_EQ(s.dataType(), db::FieldType::String);
    int count = 0;
    double sum = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++count;
        sum += n.asFloat();
        if (count % 7919 == 0) {
            ASSERT_EQ(s.asString(), expectedText(count));
        }
    }
    EXPECT_EQ(count, 30000);
    EXPECT_EQ(sum, 30000.0 * 30001 / 2);
    EXPECT_EQ(q.recordCount(), 30000);

    // The same field objects, on rows read back from the buffer.
    q.first();
    EXPECT_EQ(n.asInteger(), 1);
    EXPECT_EQ(s.asString(), expectedText(1));
    q.last();
    EXPECT_EQ(n.asInteger(), 30000);
    for (int i = 30000; i > 29000; --i, q.prior()) {
        ASSERT_EQ(s.asString(), expectedText(i));
    }
    q.setRow(12344);
    EXPECT_EQ(q.fieldByName("Q").asFloat(), 3086.25);
    EXPECT_EQ(q.value(2, 1).toString(), expectedText(3));
    EXPECT_TRUE(q.value(30000, 0).isNull());
    q.setCachedValue(20000, 0, 7);
    EXPECT_EQ(q.value(20000, 0).toInt(), 7);
    EXPECT_EQ(q.value(20001, 0).toInt(), 20002);

    // Reopening reuses the fields; closing leaves them reading null.
    q.close();
    EXPECT_TRUE(n.isNull());
    q.open();
    EXPECT_EQ(&q.fieldByName("i"), &n);
    q.setRow(29999);
    EXPECT_EQ(n.asInteger(), 30000);
}

TEST_F(Rows, CountAndLastReadToTheEndWithoutMoving)
{
    db::Query q("ADMIN");
    q.setSql(QString::fromUtf8(kManyRows));
    q.open();
    q.next();
    EXPECT_FALSE(q.isEmpty());
    EXPECT_EQ(q.recordCount(), 30000);
    EXPECT_EQ(q.row(), 1);
    EXPECT_EQ(q.fieldByName("I").asInteger(), 2);
    q.setRow(25000);
    q.next();
    EXPECT_EQ(q.fieldByName("I").asInteger(), 25002);
    EXPECT_EQ(errorOf([&] { q.setRow(30000); }), "Row 30000 out of range");
}

// A result that may go back holds in memory only where every 64th row lies: a forward pass over
// 300,000 rows grows the process's heap by less than a byte a row (their lengths alone, kept in
// memory, would take two), and the rows stay readable backwards and forwards again from any row.
TEST_F(Rows, RowsPassedCostLessThanAByteEachInMemory)
{
    db::Query q("ADMIN");
    q.setSql("with n(i) as (select 1 from dual union all select i + 1 from n where i < 400000) "
             "select i, case when mod(i, 3) = 0 then 'três' else 'um texto de comprimento ' || i end s from n");
    q.open();
    db::Field& n = q.fieldByName("I");
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);  // in use, mapped blocks too
    };
    double at100k = 0;
    int count = 0;
    for (q.first(); !q.eof(); q.next())
        if (++count == 100000)
            at100k = heap();
    const double at400k = heap();
    ASSERT_EQ(count, 400000);
    EXPECT_LT(at400k - at100k, 300000.0) << "bytes the heap grew by";

    const auto text = [](int i) { return i % 3 == 0 ? QStringLiteral("três") : QStringLiteral("um texto de comprimento %1").arg(i); };
    for (int start : {399999, 250063, 130, 64, 63, 0}) {
        q.setRow(start);
        for (int k = 0; k < 130 && !q.bof(); ++k, q.prior())
            ASSERT_EQ(n.asInteger(), start + 1 - k) << start;
        q.setRow(start);
        for (int k = 0; k < 130 && !q.eof(); ++k, q.next()) {
            ASSERT_EQ(n.asInteger(), start + 1 + k) << start;
            ASSERT_EQ(q.fieldByName("S").asString(), text(start + 1 + k)) << start;
        }
    }
}

// A result stays as it was opened: a change on its own connection, or a write of another
// connection (which would otherwise wait on the reader's lock), comes after its rows.
TEST_F(Rows, ResultsStayAsOpenedAcrossWrites)
{
    exec("CREATE TABLE KELBO.R (N NUMBER)");
    exec("INSERT INTO KELBO.R (N) WITH n(i) AS (SELECT 1 FROM dual UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
         "SELECT i FROM n");
    auto user = logon("Data_Base");
    db::Query other("Data_Base");
    other.setSql("select n from kelbo.r");
    other.open();
    db::Query own("ADMIN");
    own.setSql("select n from kelbo.r");
    own.open();
    own.next();

    exec("DELETE FROM KELBO.R WHERE N > 10");
    exec("INSERT INTO KELBO.R (N) VALUES (-1)");

    int ownRows = 0, otherRows = 0;
    for (; !own.eof(); own.next())
        ++ownRows;
    for (other.first(); !other.eof(); other.next())
        ++otherRows;
    EXPECT_EQ(ownRows, 4999);
    EXPECT_EQ(otherRows, 5000);
    own.close();
    own.open();
    EXPECT_EQ(own.recordCount(), 11);
}

// A row that fails is failed by the move that reaches it; reading values does not throw.
TEST_F(Rows, FailureInALaterRowComesWithTheMove)
{
    db::Query q("ADMIN");
    q.setSql("with n(i) as (select 1 from dual union all select i + 1 from n where i < 9000) "
             "select i, 10 / (i - 5000) r from n");
    q.open();
    int rows = 0;
    QString error;
    try {
        for (q.first(); !q.eof(); q.next())
            ++rows;
    } catch (const Error& e) {
        error = e.message();
    }
    EXPECT_EQ(rows, 4999);
    EXPECT_EQ(error, "ORA-01476: divisor is equal to zero");
    EXPECT_EQ(q.fieldByName("I").asInteger(), 4999);
    EXPECT_TRUE(q.value(6000, 0).isNull());
    EXPECT_EQ(errorOf([&] { q.last(); }), "ORA-01476: divisor is equal to zero");
}

// Rows longer than 64 KB among short ones are found again as well.
TEST_F(Rows, LongRowsAmongShortOnes)
{
    QByteArray blob(70000, 'b');
    blob[0] = 'a';
    db::Query q("ADMIN");
    q.setSql("with n(i) as (select 1 from dual union all select i + 1 from n where i < 3000) "
             "select i, case when mod(i, 40) = 0 then :b end b from n");
    q.paramByName("b").setBlob(blob);
    q.open();
    EXPECT_EQ(q.recordCount(), 3000);
    for (int row : {2999, 39, 1199, 40, 0, 79}) {
        q.setRow(row);
        ASSERT_EQ(q.fieldByName("I").asInteger(), row + 1);
        ASSERT_EQ(q.fieldByName("B").asBlob(), (row + 1) % 40 == 0 ? blob : QByteArray()) << row;
    }
}

// A result read forward only keeps no row it has passed and writes no file: with TMPDIR naming
// a plain file it reads 50 MB to the end; a result that may go back writes its file in /tmp, not
// beside TMPDIR nor in the root. Going back over a forward-only result fails.
TEST_F(Rows, ForwardOnlyNeedsNoTemporaryFile)
{
    const QByteArray saved = qgetenv("TMPDIR");
    QFile plain(dir.path() + QStringLiteral("/not-a-folder"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    qputenv("TMPDIR", QFile::encodeName(plain.fileName()));
    const QString sql = QStringLiteral("with n(i) as (select 1 from dual union all select i + 1 from n where i < 500) "
                                       "select i, printf('%.*c', 100000, 'y') s from n");
    db::Query q("ADMIN");
    q.setSql(sql);
    q.setForwardOnly(true);
    q.open();
    int count = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++count;
        ASSERT_EQ(q.fieldByName("I").asInteger(), count);
        ASSERT_EQ(q.fieldByName("S").bytes().size(), 100000);
    }
    EXPECT_EQ(count, 500);
    q.close();
    q.open();
    for (int i = 0; i < 5; ++i)
        q.next();
    q.prior();
    EXPECT_EQ(errorOf([&] { q.fieldByName("I").asInteger(); }),
              "Row 4 is no longer held: the query reads its rows forward only");

    db::Query back("ADMIN");
    back.setSql(sql);
    const QString e = errorOf([&] {
        back.open();
        for (back.first(); !back.eof(); back.next()) {
        }
    });
    qputenv("TMPDIR", saved);
    EXPECT_EQ(e, QString());
}

// The folder for temporary files: TMPDIR when it names a folder this user may write, else /tmp.
TEST_F(Rows, TemporaryFilesGoWhereTheyAreMeantTo)
{
    const QByteArray saved = qgetenv("TMPDIR");
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    QFile plain(dir.path() + QStringLiteral("/a-file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    const std::pair<QString, QString> cases[] = {
        {dir.path(), dir.path()},
        {dir.path() + QStringLiteral("/nonexistent/x"), QStringLiteral("/tmp")},
        {plain.fileName(), QStringLiteral("/tmp")},
        {QString(), QStringLiteral("/tmp")},
    };
    for (const auto& [tmpdir, want] : cases) {
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
        EXPECT_EQ(db::temporaryFolder(), want) << tmpdir.toStdString();
    }
    qunsetenv("TMPDIR");
    EXPECT_EQ(db::temporaryFolder(), QStringLiteral("/tmp"));
    qputenv("TMPDIR", QFile::encodeName(dir.path() + QStringLiteral("/nonexistent/x")));
    EXPECT_TRUE(db::temporaryFolderProblem().contains(dir.path() + QStringLiteral("/nonexistent/x")));
    if (wasSet)
        qputenv("TMPDIR", saved);
    else
        qunsetenv("TMPDIR");
}

// A result's temporary file that would grow past the process's file size limit (ulimit -f) is
// ORA-01652 with the limit named, not EFBIG's "File too large".
TEST_F(Rows, TemporaryFilePastTheFileSizeLimitNamesTheLimit)
{
    db::Query back("ADMIN");
    back.setSql("with n(i) as (select 1 from dual union all select i + 1 from n where i < 50) "
                "select i, printf('%.*c', 100000, 'y') s from n");
    QString e;
    {
        FileSizeLimit limit(128 << 10);
        e = errorOf([&] {
            back.open();
            for (back.first(); !back.eof(); back.next()) {
            }
        });
    }
    EXPECT_EQ(e.toStdString(), "ORA-01652: unable to extend temp segment: cannot write the temporary file of a result in '" +
                                   QDir::tempPath().toStdString() +
                                   "': it would grow past the process's file size limit (ulimit -f: 131072 bytes)");
}

// A write while a forward-only result is open reads the result to its end first, as any result;
// from the current row on its rows are kept then, so that the pass goes on where it was.
TEST_F(Rows, ForwardOnlyResultGoesOnAcrossAWrite)
{
    exec("CREATE TABLE kelbo.marca (n NUMBER)");
    db::Query q("ADMIN");
    q.setSql(QString::fromUtf8(kManyRows));
    q.setForwardOnly(true);
    q.open();
    int count = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++count;
        if (count == 3 || count == 5000)
            exec(QStringLiteral("INSERT INTO kelbo.marca VALUES (%1)").arg(count));
        ASSERT_EQ(q.fieldByName("I").asInteger(), count);
        if (count % 997 == 0) {
            ASSERT_EQ(q.fieldByName("S").asString(), expectedText(count));
        }
    }
    EXPECT_EQ(count, 30000);
    EXPECT_EQ(scalar("select count(*) from kelbo.marca").toInt(), 2);
}

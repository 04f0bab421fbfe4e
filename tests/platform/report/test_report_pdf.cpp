#include "Fixture.h"
#include "platform/ui/Language.h"
#include "tests/FileSizeLimit.h"
#include "tests/FullDisk.h"
#include "platform/report/Devices.h"
#include "platform/lang/Dispatcher.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Generator.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

using fixture::Fixture;
using fixture::Row;
using fixture::Word;

std::vector<Row> fixtureRows() {
  std::vector<Row> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({"ANA", 1, 100});
  rows.push_back({"ANA", 2, 1});
  rows.push_back({"ANA", 2, 2});
  rows.push_back({"ANA", 2, 3.5});
  rows.push_back({"BETO", 3, 10});   // a single-row order
  rows.push_back({"BETO", 4, 10});
  rows.push_back({"BETO", 4, -2.25});
  return rows;
}

std::vector<Word> find(const std::vector<Word>& ws, const QString& text, double x0 = -1, double x1 = 1e9) {
  std::vector<Word> out;
  for (const Word& w : ws)
    if (w.text == text && w.x0 >= x0 && w.x1 <= x1) out.push_back(w);
  return out;
}

class ReportPdf : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override { dir.setAutoRemove(qEnvironmentVariableIsEmpty("KELBO_KEEP_OUTPUT")); }
  QString pdf(const char* name) const { return dir.filePath(name); }
};

TEST_F(ReportPdf, GroupsSumsKeepTogetherAndHandler) {
  Fixture f(fixtureRows());
  f.r.deviceType = "PDFFile";
  f.r.textFileName = pdf("fixture.pdf");
  f.r.showPrintDialog = false;
  f.r.print();

  ASSERT_EQ(fixture::pdfPages(f.r.textFileName), 2);
  const auto ws = fixture::pdfWords(f.r.textFileName);
  const double orderCol0 = 6.35 + 10 - 0.5, orderCol1 = 6.35 + 30 + 0.5;
  const double valueCol0 = 6.35 + 160 - 0.5, valueCol1 = 6.35 + 190 + 0.5;

  // Sums per order, agent and report, each on the page where its band lands.
  struct Expect {
    const char* text;
    int page;
  } sums[] = {{"1.000,00", 1}, {"6,50", 2}, {"1.006,50", 2}, {"7,75", 2}, {"17,75", 2}, {"1.024,25", 2}};
  for (const auto& e : sums) {
    const auto hits = find(ws, e.text, valueCol0, valueCol1);
    ASSERT_EQ(hits.size(), 1u) << e.text;
    EXPECT_EQ(hits[0].page, e.page) << e.text;
  }
  ASSERT_EQ(find(ws, "TOTAL").size(), 1u);
  EXPECT_EQ(find(ws, "TOTAL")[0].page, 2);

  // Order 2 does not fit under order 1: kept together, all of it moves to page 2.
  const auto order2 = find(ws, "2", orderCol0, orderCol1);
  ASSERT_EQ(order2.size(), 3u);
  for (const Word& w : order2) EXPECT_EQ(w.page, 2);
  EXPECT_NEAR(order2[0].y0, find(ws, "2", orderCol0, orderCol1)[0].y0, 1e-9);
  EXPECT_LT(order2[0].y0, 6.35 + 20 + 2);  // at the top of the body

  // The single-row order: its footer is a third high and shows no sum; its value is bold.
  const auto row3 = find(ws, "3", orderCol0, orderCol1);
  const auto rows4 = find(ws, "4", orderCol0, orderCol1);
  ASSERT_EQ(row3.size(), 1u);
  ASSERT_EQ(rows4.size(), 2u);
  EXPECT_NEAR(rows4[0].y0 - row3[0].y0, 20 + report::inch(0.0625), 0.05);
  const auto tens = find(ws, "10,00", valueCol0, valueCol1);
  ASSERT_EQ(tens.size(), 2u);  // the two detail values; no order sum for order 3
  {  // bold on the single-row order only: checked in the generated pages
    Fixture again(fixtureRows());
    report::Generator gen(again.r);
    report::Page p;
    std::vector<unsigned> styles;
    while (gen.nextPage(p))
      for (const auto& c : p.commands)
        if (c.text == "10,00") styles.push_back(c.font.style);
    EXPECT_EQ(styles, (std::vector<unsigned>{report::Bold, report::Regular}));
  }
  // After order 4 (two rows) the footer is back to its full height, with its sum.
  const auto agentLabel = find(ws, "Agente");
  ASSERT_EQ(agentLabel.size(), 2u);
  EXPECT_NEAR(agentLabel[1].y0 - rows4[1].y0, 20 + report::inch(0.1875) + 0.5, 0.3);

  // The handler's changes follow the last row handled and stay after the run.
  EXPECT_EQ(f.detailRuns, 16);
  EXPECT_TRUE(f.r.element("sumOrder")->visible);
  EXPECT_DOUBLE_EQ(f.r.group("grpOrder")->footer().height, report::inch(0.1875));

  // Page footer: print date and time, page number.
  EXPECT_EQ(find(ws, "05/03/2024").size(), 2u);
  EXPECT_EQ(find(ws, "9:07").size(), 2u);
  // Fonts are embedded, as subsets: the whole file is far smaller than one full font.
  const QString fonts = fixture::run("pdffonts", {f.r.textFileName});
  EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << fonts.toStdString();
  for (const QString& line : fonts.split('\n').mid(2)) {
    if (line.trimmed().isEmpty()) continue;
    EXPECT_TRUE(line.contains(QRegularExpression(R"(Identity-H\s+yes\b)"))) << line.toStdString();
  }
  EXPECT_LT(QFileInfo(f.r.textFileName).size(), 60 * 1024);
}

TEST_F(ReportPdf, WithoutKeepTogetherTheOrderSplits) {
  Fixture f(fixtureRows());
  f.r.group("grpOrder")->keepTogether = false;
  report::PdfDevice dev(pdf("split.pdf"), "Report");
  EXPECT_EQ(report::printReport(f.r, dev), 2);
  const auto order2 = find(fixture::pdfWords(pdf("split.pdf")), "2", 6.35 + 9.5, 6.35 + 30.5);
  ASSERT_EQ(order2.size(), 3u);
  EXPECT_EQ(order2[0].page, 1);
  EXPECT_EQ(order2[1].page, 1);
  EXPECT_EQ(order2[2].page, 2);
}

TEST_F(ReportPdf, ReportWithoutRowsPrintsHeaderSummaryAndFooter) {
  Fixture f({});
  report::PdfDevice dev(pdf("empty.pdf"), "Report");
  EXPECT_EQ(report::printReport(f.r, dev), 1);
  const auto ws = fixture::pdfWords(pdf("empty.pdf"));
  EXPECT_EQ(find(ws, "Fixture").size(), 1u);
  EXPECT_EQ(find(ws, "TOTAL").size(), 1u);
  EXPECT_EQ(find(ws, "0,00").size(), 1u);
  EXPECT_EQ(find(ws, "Pagina").size(), 1u);
  EXPECT_EQ(find(ws, "Agente").size(), 0u);
  EXPECT_EQ(f.detailRuns, 0);
}

TEST_F(ReportPdf, PageRangeAndGroupOnNewPage) {
  Fixture f(fixtureRows(), 4);
  f.r.group("grpAgent")->newPage = true;
  report::PdfDevice dev(pdf("range.pdf"), "Report");
  EXPECT_EQ(report::printReport(f.r, dev, 2, 2), 2);  // two agents, a page each; only page 2 written
  EXPECT_EQ(fixture::pdfPages(pdf("range.pdf")), 1);
  const auto ws = fixture::pdfWords(pdf("range.pdf"));
  EXPECT_EQ(find(ws, "BETO").size(), 1u);
  EXPECT_EQ(find(ws, "ANA").size(), 0u);
}

TEST_F(ReportPdf, ArchiveKeepsThePages) {
  Fixture f(fixtureRows());
  {
    report::ArchiveDevice dev(pdf("pages.raf"));
    report::printReport(f.r, dev);
  }
  report::Generator gen(f.r);
  report::ArchiveReader in(pdf("pages.raf"));
  report::Page fresh, stored;
  int n = 0;
  while (gen.nextPage(fresh)) {
    ASSERT_TRUE(in.read(stored));
    ++n;
    EXPECT_EQ(stored.number, fresh.number);
    ASSERT_EQ(stored.commands.size(), fresh.commands.size());
    for (size_t i = 0; i < fresh.commands.size(); ++i) {
      EXPECT_EQ(stored.commands[i].text, fresh.commands[i].text);
      EXPECT_EQ(stored.commands[i].box, fresh.commands[i].box);
      EXPECT_EQ(stored.commands[i].font, fresh.commands[i].font);
    }
  }
  EXPECT_FALSE(in.read(stored));
  EXPECT_EQ(n, 2);
  QFile junk(pdf("junk.raf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not an archive");
  junk.close();
  EXPECT_THROW(report::ArchiveReader(pdf("junk.raf")), report::Error);
}

TEST_F(ReportPdf, FailuresAreClear) {
  Fixture f(fixtureRows());
  f.r.element("txtValue")->field = "NO_SUCH_FIELD";
  report::PdfDevice dev(pdf("x.pdf"), "Report");
  EXPECT_THROW(report::printReport(f.r, dev), report::Error);

  Fixture g(fixtureRows());
  report::PdfDevice bad("/nonexistent-dir/x.pdf", "Report");
  EXPECT_THROW(report::printReport(g.r, bad), report::Error);
}

// Many orders of a few rows each over two agents: pages enough to fill the pages made ahead.
std::vector<Row> manyRows(int orders) {
  std::vector<Row> rows;
  for (int o = 0; o < orders; ++o)
    for (int i = 0; i <= o % 3; ++i) rows.push_back({o < orders / 2 ? "ANA" : "BETO", o + 1, o * 1.25 - i});
  return rows;
}

std::vector<QByteArray> pagesOf(report::Report& r, bool ahead) {
  std::vector<QByteArray> out;
  report::PagesAhead pages(r, ahead);
  report::Page page;
  while (pages.next(page)) {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << page;
    out.push_back(bytes);
  }
  EXPECT_EQ(pages.pagesProduced(), int(out.size()));
  return out;
}

// Pages made ahead on a thread of their own are the generator's own, in order; the report's
// handler runs on the caller's thread (a form's handler reads its windows), a band's failure
// comes out on the caller's thread after the pages made before it, and a run given up early
// stops making pages.
TEST_F(ReportPdf, PagesMadeAheadAreTheGeneratorsAndEndWithTheRun) {
  Fixture f(manyRows(120));
  QThread* reportThread = nullptr;
  f.r.beforePrint = [&] { reportThread = QThread::currentThread(); };
  const std::vector<QByteArray> made = pagesOf(f.r, false);
  ASSERT_GT(made.size(), 8u);
  const int rowsRun = f.detailRuns;
  EXPECT_EQ(pagesOf(f.r, true), made);
  EXPECT_EQ(reportThread, QThread::currentThread());
  EXPECT_EQ(f.detailRuns, 2 * rowsRun);

  // a failure at the 100th row, printed as the statement is
  const auto detail = f.r.detail().beforePrint;
  f.detailRuns = 0;
  f.r.detail().beforePrint = [&] {
    detail();
    if (f.detailRuns == 100) throw report::Error(QStringLiteral("row 100"));
  };
  f.r.pagesAhead = true;
  {
    report::PagesAhead pages(f.r, true);
    report::Page page;
    int got = 0;
    try {
      while (pages.next(page)) ++got;
      ADD_FAILURE() << "no failure";
    } catch (const report::Error& e) {
      EXPECT_STREQ(e.what(), "row 100");
    }
    EXPECT_GT(got, 0);
    EXPECT_LT(got, int(made.size()));
  }
  f.detailRuns = 0;
  report::PdfDevice dev(pdf("failed.pdf"), "Report");
  EXPECT_THROW(report::printReport(f.r, dev), report::Error);
  EXPECT_FALSE(QFileInfo::exists(pdf("failed.pdf")));

  // given up after its first page
  f.r.detail().beforePrint = detail;
  f.detailRuns = 0;
  {
    report::PagesAhead pages(f.r, true);
    report::Page page;
    ASSERT_TRUE(pages.next(page));
  }
  const int runs = f.detailRuns;
  EXPECT_LT(runs, rowsRun / 2);
  QThread::msleep(50);
  EXPECT_EQ(f.detailRuns, runs);  // nothing runs after it
}

QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A file device writes beside its final name: while pages are written, and when a write fails
// (a full disk), the name still holds the file that was there before, and nothing else is left
// behind; with room again the new file replaces it whole.
TEST_F(ReportPdf, AFileIsReplacedOnlyWhenItIsWrittenWhole) {
  for (const char* name : {"x.pdf", "x.raf"}) {
    SCOPED_TRACE(name);
    const auto device = [&](const QString& file) -> std::unique_ptr<report::PageDevice> {
      if (QString::fromLatin1(name).endsWith(".raf")) return std::make_unique<report::ArchiveDevice>(file);
      return std::make_unique<report::PdfDevice>(file, "Report");
    };
    {
      const QString file = pdf(name);
      QFile old(file);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("the old file");
      old.close();
      Fixture f(fixtureRows());
      report::Generator gen(f.r);
      report::Page page;
      auto dev = device(file);
      ASSERT_TRUE(gen.nextPage(page));
      dev->write(page);
      EXPECT_EQ(contents(file), "the old file");  // a kill now leaves the old file
    }
    EXPECT_EQ(contents(pdf(name)), "the old file");  // abandoned: the old file, no other

    FullDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString file = disk.path(QString::fromLatin1(name));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    old.close();
    disk.fill(4);
    std::vector<Row> many;
    for (int i = 0; i < 400; ++i) many.push_back({"ANA", i, double(i)});
    Fixture f(many);
    auto dev = device(file);
    try {
      report::printReport(f.r, *dev);
      ADD_FAILURE() << "no failure on a full disk";
    } catch (const report::Error& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(file)) << e.what();
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(ui::systemErrorText(ENOSPC))) << e.what();
    }
    dev.reset();
    EXPECT_EQ(contents(file), "the old file");
    EXPECT_EQ(QDir(disk.path(".")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".filler", QString::fromLatin1(name)}));
    disk.empty();
    Fixture g(fixtureRows());
    auto again = device(file);
    EXPECT_EQ(report::printReport(g.r, *again), 2);
    EXPECT_NE(contents(file), "the old file");
    if (QString::fromLatin1(name).endsWith(".pdf")) {
      EXPECT_EQ(fixture::pdfPages(file), 2);
    }
  }
}

std::unique_ptr<report::PageDevice> fileDevice(const QString& file) {
  if (file.endsWith(".raf")) return std::make_unique<report::ArchiveDevice>(file);
  return std::make_unique<report::PdfDevice>(file, "Report");
}

// The name is replaced, never written through: a symbolic link to a file elsewhere becomes the
// new file and its target stays as it was; a regular file's permissions go to its successor.
TEST_F(ReportPdf, ANameIsReplacedNotWrittenThrough) {
  QTemporaryDir elsewhere;
  for (const char* name : {"x.pdf", "x.raf"}) {
    SCOPED_TRACE(name);
    const QString target = elsewhere.filePath(name), file = pdf(name);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("the target");
    t.close();
    ASSERT_TRUE(QFile::link(target, file));
    Fixture f(fixtureRows());
    EXPECT_EQ(report::printReport(f.r, *fileDevice(file)), 2);
    EXPECT_EQ(contents(target).toStdString(), "the target");
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_TRUE(contents(file).startsWith(QString::fromLatin1(name).endsWith(".pdf") ? "%PDF" : "KRAF"));

    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file, mode));
    Fixture g(fixtureRows());
    report::printReport(g.r, *fileDevice(file));
    EXPECT_EQ(QFile::permissions(file) & 0x7077, mode);  // the owner's, the group's and the others' bits
    EXPECT_EQ(QDir(dir.path()).entryList({QString::fromLatin1(name) + "*"}, QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(name)});
  }
}

// A disk that fills at the file's last writes (a write taken only in part, which Qt leaves
// without a text) names the system's reason, in the interface language as every other reason.
TEST_F(ReportPdf, ADiskFullAtTheLastWritesNamesTheReason) {
  ui::setActiveLanguage(1);
  const QString noSpace = ui::systemErrorText(ENOSPC);
  ASSERT_FALSE(noSpace.isEmpty());
  std::vector<Row> many;
  for (int i = 0; i < 500; ++i) many.push_back({"ANA", i, double(i)});
  for (const char* name : {"x.pdf", "x.raf"}) {
    SCOPED_TRACE(name);
    {
      Fixture f(many);
      report::printReport(f.r, *fileDevice(pdf(name)));
    }
    const int kib = int(QFileInfo(pdf(name)).size() / 1024);
    FullDisk disk(kib + 256);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    int failed = 0;
    for (int left = kib - 6; left <= kib + 1; ++left) {
      SCOPED_TRACE(left);
      disk.empty();
      QFile::remove(disk.path(name));
      disk.fill(left);
      Fixture f(many);
      try {
        report::printReport(f.r, *fileDevice(disk.path(name)));
      } catch (const report::Error& e) {
        ++failed;
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(": " + noSpace)) << e.what();
      }
    }
    EXPECT_GE(failed, 4);
  }
}

// Every failure of a file device says its whole text in the interface language, the lead as the
// reason: a file that cannot be created, one that cannot be written (past the file size limit),
// an archive that cannot be opened, is none or is damaged.
TEST_F(ReportPdf, FailuresSpeakTheInterfaceLanguage) {
  lang::Dispatcher languages;
  const QString archive = pdf("pages.raf"), junk = pdf("junk.raf"), cut = pdf("cut.raf"), missing = pdf("none/x.pdf");
  {
    Fixture f(fixtureRows());
    report::ArchiveDevice dev(archive);
    report::printReport(f.r, dev);
  }
  QFile::copy(archive, cut);
  QFile::resize(cut, 40);  // the header, a page's marker and a part of the page
  QFile j(junk);
  ASSERT_TRUE(j.open(QIODevice::WriteOnly));
  j.write("not an archive");
  j.close();
  std::vector<Row> many;
  for (int i = 0; i < 400; ++i) many.push_back({"ANA", i, double(i)});

  struct Texts {
    const char *create, *write, *open, *none, *damaged;
  };
  const Texts texts[3] = {
      {"Não foi possível criar o arquivo \"%1\": %2", "Falha ao gravar o arquivo \"%1\": %2",
       "Não foi possível abrir o arquivo \"%1\".", "\"%1\" não é um arquivo de relatório.",
       "Arquivo de relatório danificado: \"%1\"."},
      {"No se pudo crear el archivo \"%1\": %2", "Falla al escribir el archivo \"%1\": %2",
       "No se pudo abrir el archivo \"%1\".", "\"%1\" no es un archivo de informe.", "Archivo de informe dañado: \"%1\"."},
      {"Could not create the file \"%1\": %2", "Writing the file \"%1\" failed: %2", "Could not open the file \"%1\".",
       "\"%1\" is not a report file.", "Damaged report file: \"%1\"."},
  };
  const auto failure = [](const std::function<void()>& run) {
    try {
      run();
    } catch (const report::Error& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  for (int language = 1; language <= 3; ++language) {
    SCOPED_TRACE(language);
    languages.setActiveLanguage(language);
    ui::setActiveLanguage(language);  // the reasons' language, which the module keeps the same
    const Texts& t = texts[language - 1];
    EXPECT_EQ(failure([&] {
                Fixture f(fixtureRows());
                report::PdfDevice dev(missing, "Report");
                report::printReport(f.r, dev);
              }),
              QString::fromUtf8(t.create).arg(missing, ui::systemErrorText(ENOENT)).toStdString());
    const QString limited = [] {
      FileSizeLimit limit(16 << 10);
      return ui::systemErrorText(EFBIG);  // the limit named
    }();
    for (const char* name : {"big.pdf", "big.raf"}) {
      const QString file = pdf(name);
      EXPECT_EQ(failure([&] {
                  Fixture f(many);
                  FileSizeLimit limit(16 << 10);
                  report::printReport(f.r, *fileDevice(file));
                }),
                QString::fromUtf8(t.write).arg(file, limited).toStdString())
          << name;
    }
    EXPECT_EQ(failure([&] { report::ArchiveReader in(pdf("none.raf")); }), QString::fromUtf8(t.open).arg(pdf("none.raf")).toStdString());
    EXPECT_EQ(failure([&] { report::ArchiveReader in(junk); }), QString::fromUtf8(t.none).arg(junk).toStdString());
    EXPECT_EQ(failure([&] {
                report::ArchiveReader in(cut);
                report::Page page;
                while (in.read(page)) {
                }
              }),
              QString::fromUtf8(t.damaged).arg(cut).toStdString());
  }
  ui::setActiveLanguage(1);
}

TEST(ReportFileName, DocumentsMacro) {
  const QString s = report::Report::expandFileName("($MyDocuments)\\Report.pdf");
  EXPECT_TRUE(s.endsWith("/Report.pdf")) << s.toStdString();
  EXPECT_FALSE(s.contains("$"));
  EXPECT_FALSE(s.contains('\\'));
  EXPECT_EQ(report::Report::expandFileName("/tmp/a\\b.pdf"), "/tmp/a/b.pdf");
}

}  // namespace

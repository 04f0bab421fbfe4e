// A rendered page against its golden image, within a tolerance for anti-aliasing.
#include "Fixture.h"
#include "platform/lang/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Generator.h"
#include "platform/report/Render.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage renderFixturePage(int number) {
  std::vector<fixture::Row> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({"ANA", 1, 100});
  rows.push_back({"ANA", 2, 1});
  rows.push_back({"BETO", 3, 10});
  fixture::Fixture f(rows);
  f.r.header().add(report::Kind::Shape, "shpGrey", "", 150, 8, 20, 6).setFill(report::colorFromValue(15658734), false);
  f.r.header().add(report::Kind::Shape, "shpBox", "", 5, 8, 20, 6);
  auto& cb = f.r.header().add(report::Kind::CheckBox, "chk", "", 30, 8, 6.35, 4.763);
  cb.checked = true;
  QImage logo(40, 10, QImage::Format_RGB32);  // a logo of another aspect ratio: stretched to its box
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) logo.setPixel(x, y, qRgb(x * 6, 40, 255 - y * 20));
  f.r.header().add(report::Kind::Image, "imgLogo", "", 40, 2, 30, 14).picture = logo;
  report::Generator gen(f.r);
  report::Page page;
  while (gen.nextPage(page)) {
    if (page.number == number) break;
  }
  QImage img(630, 891, QImage::Format_RGB32);  // 3 pixels per millimetre
  img.fill(Qt::white);
  QPainter p(&img);
  report::renderPage(page, p, QRectF(0, 0, img.width(), img.height()));
  p.end();
  return img;
}

TEST(ReportRender, PageMatchesGolden) {
  const QString golden = QStringLiteral(KELBO_REPORT_GOLDEN_DIR "/fixture_page1.png");
  const QImage img = renderFixturePage(1);
  if (!qEnvironmentVariableIsEmpty("KELBO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(img.save(golden));
  }
  QImage want(golden);
  ASSERT_FALSE(want.isNull()) << golden.toStdString();
  want = want.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(want.size(), img.size());
  long differing = 0, inked = 0;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(want.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x]))});
      if (d > 96) ++differing;
      if (qGray(b[x]) < 128) ++inked;
    }
  }
  EXPECT_GT(inked, 800);  // the golden page is not blank
  EXPECT_LT(differing, img.width() * img.height() / 500) << differing << " pixels differ";
}

}  // namespace

namespace {

constexpr int kPxPerMm = 10;

// Columns of an image that hold ink in the rows of a box (mm at kPxPerMm).
std::vector<bool> inkedColumns(const QImage& img, double topMm, double bottomMm) {
  std::vector<bool> cols(img.width(), false);
  for (int y = int(topMm * kPxPerMm); y < int(bottomMm * kPxPerMm) && y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 160) cols[x] = true;
  return cols;
}

double firstInk(const std::vector<bool>& cols) {
  for (size_t x = 0; x < cols.size(); ++x)
    if (cols[x]) return double(x) / kPxPerMm;
  return -1;
}
double lastInk(const std::vector<bool>& cols) {
  for (size_t x = cols.size(); x-- > 0;)
    if (cols[x]) return double(x + 1) / kPxPerMm;
  return -1;
}

QImage renderBand(report::Report& r, QStringList& condensed) {
  report::Generator gen(r);
  report::Page page;
  EXPECT_TRUE(gen.nextPage(page));
  for (const auto& c : page.commands) {
    EXPECT_FALSE(c.clip) << c.text.toStdString();
    if (c.scaleX < 1) condensed.push_back(c.text);
  }
  QImage img(210 * kPxPerMm, 40 * kPxPerMm, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  report::renderPage(page, p, QRectF(0, 0, 210 * kPxPerMm, 297 * kPxPerMm));
  return img;
}

// A text wider than its box is drawn whole, past the side away from its alignment; where two
// would run into each other, the one reaching further past its box is condensed to end short of
// the other.
TEST(ReportRender, WideTextsRunPastTheirBoxWithoutRunningIntoEachOther) {
  report::Report r;
  r.marginLeft = r.marginTop = 0;
  r.header().height = 40;
  using report::Align;
  using report::Kind;
  const report::Font f{"Arial", 8};
  // Alone on their lines: a right-aligned number and a left-aligned date, each in a small box.
  r.header().add(Kind::Label, "right", "131.815", 100, 2, 5.555, 3.5, f, Align::Right);
  r.header().add(Kind::Label, "left", "08/01/2026", 20, 8, 10.317, 3.5, f, Align::Left);
  r.header().add(Kind::Label, "centre", "CENTRED TEXT", 60, 14, 6, 3.5, f, Align::Center);
  // Side by side, as in a statement's row: a long description running right into a number
  // running left.
  const report::Font small{"Arial", 6};
  r.header().add(Kind::Label, "desc", "COSTELA BOVINA CONGELADA", 71.951, 20, 25.126, 3.5, small, Align::Left);
  r.header().add(Kind::Label, "qty", "131.815", 99.982, 20, 5.555, 3.5, small, Align::Right);

  QStringList condensed;
  const QImage img = renderBand(r, condensed);
  EXPECT_EQ(condensed, QStringList{"COSTELA BOVINA CONGELADA"});
  auto right = inkedColumns(img, 2, 5.5);
  EXPECT_NEAR(lastInk(right), 105.555, 0.7);
  EXPECT_LT(firstInk(right), 100 - 3);  // "1" of "131.815" is far left of the box
  auto left = inkedColumns(img, 8, 11.5);
  EXPECT_NEAR(firstInk(left), 20, 0.7);
  EXPECT_GT(lastInk(left), 30.317 + 1);
  auto centre = inkedColumns(img, 14, 17.5);
  EXPECT_LT(firstInk(centre), 60 - 3);
  EXPECT_GT(lastInk(centre), 66 + 3);
  EXPECT_NEAR(firstInk(centre) + lastInk(centre), 2 * 63, 1.0);

  // The number keeps its width; the description ends a space short of it and keeps every
  // character (a condensed text, not a cut one: it still reaches past its box).
  auto row = inkedColumns(img, 20, 23.5);
  const double numberStart = 105.537 - report::textWidthMm(small, "131.815");
  EXPECT_NEAR(firstInk(row), 71.951, 0.7);
  EXPECT_NEAR(lastInk(row), 105.537, 0.7);
  int white = 0;  // columns without ink just left of the number
  for (int x = int(numberStart * kPxPerMm) - 1; x > 0 && !row[x]; --x) ++white;
  EXPECT_GE(white, 5) << "no space between the description and the number";
  EXPECT_GT(numberStart - double(white) / kPxPerMm, 71.951 + 25.126 - 0.5);  // fills its box
}

}  // namespace

namespace {

// Ink columns of a rendered strip, at any scale: a pixel a quarter dark or more is ink.
std::pair<int, int> inkSpan(const QImage& img) {
  int first = -1, last = -1;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qGray(row[x]) < 192) {
        if (first < 0 || x < first) first = x;
        last = std::max(last, x);
      }
  }
  return {first, last};
}

// A page drawn on a white image at `ppm` pixels per millimetre.
QImage drawn(const report::Page& page, double ppm) {
  QImage img(int(std::lround(page.widthMm * ppm)), int(std::lround(page.heightMm * ppm)), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  report::renderPage(page, p, QRectF(0, 0, img.width(), img.height()));
  p.end();
  return img;
}

// On the screen a text keeps the width generation measured for it, at every zoom: laid alone in a
// box exactly that wide, its ink stays inside the box (one pixel of slack), whichever its alignment.
TEST(ReportRender, SingleLineTextsKeepTheirMeasuredWidthOnTheScreen) {
  const std::vector<report::Font> fonts = {
      {"Arial", 7}, {"Arial", 8}, {"Arial", 10}, {"Arial", 7, report::Bold}, {"Arial", 8, report::Bold},
      {"Arial", 10, report::Bold}};
  const QStringList texts = {"CHURRASCARIA GAUCHA 24", "MEDALHAO DE FRANGO CX 2KG", "ALCATRA BOVINA RESFRIADA",
                             "COSTELA BOVINA CONGELADA", "CX 10KG", "371.8", "288.4", "2441013", "131.815,00",
                             "1.234.567,89", "08/01/2026", "Página 1039"};
  // Pixels per millimetre: common screens, and the preview's zoom list from 10% to 150% at 96 dpi
  // in steps of 5% (the page-width and whole-page zooms fall among them).
  std::vector<double> scales = {3.78, 4, 5, 7.56, 9.1};
  for (int percent = 10; percent <= 150; percent += 5) scales.push_back(percent / 100.0 * 96 / 25.4);
  const report::Align aligns[] = {report::Align::Left, report::Align::Right, report::Align::Center};
  int cases = 0, outside = 0;
  for (const report::Font& font : fonts)
    for (const QString& text : texts)
      for (double ppm : scales) {
        const report::Align align = aligns[cases % 3];
        const double condensed = cases % 7 == 0 ? 0.8 : 1.0;  // some as the generator condenses them
        report::Page page;
        const double width = report::textWidthMm(font, text) * condensed;
        page.widthMm = width + 20;
        page.heightMm = report::lineHeightMm(font) + 4;
        report::DrawCommand c;
        c.box = QRectF(10, 2, width, report::lineHeightMm(font));
        c.text = text;
        c.font = font;
        c.align = align;
        c.scaleX = condensed;
        page.commands.push_back(c);
        const QImage img = drawn(page, ppm);
        const double px = img.width() / page.widthMm;
        const auto [first, last] = inkSpan(img);
        ++cases;
        if (first < 0) {  // at 10% and 25% a small text may leave no pixel a quarter dark
          EXPECT_LT(ppm, 1.0) << text.toStdString() << " left no ink at " << ppm << " px/mm";
          continue;
        }
        if (first < 10 * px - 1 || last + 1 > (10 + width) * px + 1) {
          ++outside;
          ADD_FAILURE() << text.toStdString() << " at " << font.size << " pt" << (font.style ? " bold" : "") << ", "
                        << ppm << " px/mm, align " << int(align) << ": ink " << first << ".." << last + 1
                        << " px, box " << 10 * px << ".." << (10 + width) * px;
        }
      }
  EXPECT_EQ(outside, 0) << "of " << cases;
}

// A text laid out once is drawn again only in its own font: the same words in another size or
// style, later in the run, keep that font's width on the screen (as at the measuring resolution).
TEST(ReportRender, ATextRepeatedInAnotherFontKeepsThatFontsWidth) {
  const QString text = "MEDALHAO DE FRANGO CX 2KG";
  auto inkMm = [&text](const report::Font& font, double ppm) {
    report::Page page;
    page.widthMm = 120;
    page.heightMm = 10;
    report::DrawCommand c;
    c.box = QRectF(5, 2, report::textWidthMm(font, text), report::lineHeightMm(font));
    c.text = text;
    c.font = font;
    page.commands.push_back(c);
    const QImage img = drawn(page, ppm);
    const auto [first, last] = inkSpan(img);
    return (last + 1 - first) / ppm;
  };
  const report::Font fonts[] = {{"Arial", 8}, {"Arial", 10}, {"Arial", 10, report::Bold}, {"Arial", 8, report::Italic}};
  for (const report::Font& font : fonts) {
    const double paper = inkMm(font, 1200 / 25.4);
    for (double ppm : {4.0, 9.1})
      EXPECT_NEAR(inkMm(font, ppm), paper, 2 / ppm) << font.size << " pt, style " << font.style << ", " << ppm << " px/mm";
  }
}

// A line's width inside its box comes from the characters' own advances, near the shaped width;
// a text with a character outside them (a control character, one past Latin-1) is shaped.
TEST(ReportRender, LineWidthsComeNearTheShapedWidth) {
  const report::Font font{"Arial", 8};
  const struct {
    QString text;
    bool shaped;
  } cases[] = {
      {"MEDALHAO DE FRANGO CX 2KG", false}, {"16.997,36", false}, {"Emissão 17/12/2026", false},
      {"a\tb", true}, {QString("x") + QChar(0x01) + "y", true}, {QString("fim") + QChar(0x85), true},
      {QString("SALDO ") + QChar(0x2013) + " 3", true},
  };
  for (const auto& c : cases) {
    const double shaped = report::textWidthMm(font, c.text);
    const double line = report::lineWidthMm(font, c.text, 200);
    if (c.shaped) EXPECT_DOUBLE_EQ(line, shaped) << c.text.toStdString();
    else EXPECT_NEAR(line, shaped, 0.03 * shaped) << c.text.toStdString();
  }
}

}  // namespace

#if defined(__x86_64__)
#include <cpuid.h>

namespace {

// Whether the upper halves of the vector registers are in use (XINUSE bit 2); -1 where the
// processor cannot tell.
int upperVectorStateInUse() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & 4)) return -1;
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
  return int((lo >> 2) & 1);
}

}  // namespace

// Whatever left the upper halves of the vector registers in use before a text is drawn (a string
// hash of the font lookup does), they are clear after it: SSE code after a page, its compression
// into the PDF file, runs without the penalty of mixing the two.
TEST(ReportRender, ATextDrawnLeavesTheUpperVectorRegistersClear) {
  if (upperVectorStateInUse() < 0) GTEST_SKIP() << "the processor does not report the vector state in use";
  report::Page page;
  page.widthMm = 60;
  page.heightMm = 10;
  report::DrawCommand c;
  c.box = QRectF(5, 2, 50, 5);
  c.text = QStringLiteral("Extrato Conta Corrente Flex");
  c.font = {"Arial", 12, report::Bold};
  page.commands.push_back(c);
  QImage img(2362, 394, QImage::Format_RGB32);  // 1200 dpi: drawn with the device's own layout
  img.fill(Qt::white);
  QPainter p(&img);
  __asm__ volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");  // upper halves now in use
  ASSERT_EQ(upperVectorStateInUse(), 1);
  report::renderPage(page, p, QRectF(0, 0, img.width(), img.height()));
  EXPECT_EQ(upperVectorStateInUse(), 0);
  p.end();
}
#endif

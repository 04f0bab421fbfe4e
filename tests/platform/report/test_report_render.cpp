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

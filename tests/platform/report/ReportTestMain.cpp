// The main of the report tests: one QApplication (offscreen unless told
// otherwise) and the module's separators (pt_BR).
#include "platform/lang/Format.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  lang::setSeparators(u',', u'.');
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// A module with the spreadsheet writer in it, which a test loads, has write a workbook and unloads.
#include "platform/office/XlsWriter.h"

extern "C" __attribute__((visibility("default"))) int kelbo_test_write_workbook(const char* file)
{
    try {
        office::XlsWriter xls;
        xls.setFileName(QString::fromUtf8(file));
        xls.addWorksheet();
        xls.writeText(0, 0, 0, QStringLiteral("Código"));
        xls.save();
        return 0;
    } catch (const office::Error&) {
        return 1;
    }
}

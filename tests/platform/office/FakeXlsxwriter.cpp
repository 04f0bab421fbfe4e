// A library under the spreadsheet library's name that has none of its calls: a broken install.
extern "C" int kelbo_fake_xlsxwriter() { return 0; }

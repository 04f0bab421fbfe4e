// A library that has none of the calls of the one whose name it is built under: a broken install.
extern "C" int kelbo_fake_xlsxwriter() { return 0; }

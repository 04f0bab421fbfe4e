/* libkelbo_xlsxcalls.so: libxlsxwriter's file calls lxw_tmpfile, zipOpen and zipClose (minizip's),
 * defined ahead of the library's own. The module loads this library, not libxlsxwriter: it is
 * the first of its own load group and libxlsxwriter (with minizip) comes in as its dependency, so
 * the library's calls to those three names bind here. Each goes to the module's hook, else to the
 * library's own call.
 *
 *   const struct kelbo_xlsx_calls hooks = {tmpfileStandIn, zipOpenStandIn, zipCloseStandIn};
 *   struct kelbo_xlsx_calls own;
 *   kelbo_xlsxcalls_hook(&hooks, &own);  // own: the library's calls, for the hooks to call through
 *   kelbo_xlsxcalls_hook(NULL, NULL);    // the library's own calls again
 *
 * Shared by the library (C) and the module (C++). */
#ifndef KELBO_XLSXCALLS_H
#define KELBO_XLSXCALLS_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

struct kelbo_xlsx_calls {
    FILE* (*tmpfile)(char* tmpdir);                  /* lxw_tmpfile */
    void* (*zip_open)(const char* path, int append); /* zipOpen */
    int (*zip_close)(void* zip, const char* comment); /* zipClose */
};

/* Installs `hooks` (any call NULL, or `hooks` NULL: the library's own) and, where `own` is not
 * NULL, gives the library's own calls in it (NULL where the library lacks one). Called before any
 * workbook call, never during one. */
void kelbo_xlsxcalls_hook(const struct kelbo_xlsx_calls* hooks, struct kelbo_xlsx_calls* own);
typedef void (*kelbo_xlsxcalls_hook_fn)(const struct kelbo_xlsx_calls* hooks, struct kelbo_xlsx_calls* own);

#ifdef __cplusplus
}
#endif

#endif

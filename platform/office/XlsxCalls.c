/* libxlsxwriter's file calls, each to the module's hook or to the library's own (XlsxCalls.h). */
#define _GNU_SOURCE
#include "platform/office/XlsxCalls.h"

#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>

#define KELBO_EXPORT __attribute__((visibility("default")))

static struct kelbo_xlsx_calls s_own;   /* libxlsxwriter's lxw_tmpfile, minizip's zipOpen and zipClose */
static struct kelbo_xlsx_calls s_hooks; /* the module's */

/* The library's own, the next definitions after ours in our load group: found once it is loaded
 * and relocated, before anything can call us. */
__attribute__((constructor)) static void findOwnCalls(void)
{
    s_own.tmpfile = (FILE * (*)(char*)) dlsym(RTLD_NEXT, "lxw_tmpfile");
    s_own.zip_open = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "zipOpen");
    s_own.zip_close = (int (*)(void*, const char*))dlsym(RTLD_NEXT, "zipClose");
}

KELBO_EXPORT void kelbo_xlsxcalls_hook(const struct kelbo_xlsx_calls* hooks, struct kelbo_xlsx_calls* own)
{
    static const struct kelbo_xlsx_calls none = {NULL, NULL, NULL};
    s_hooks = hooks ? *hooks : none;
    if (own)
        *own = s_own;
}

KELBO_EXPORT FILE* lxw_tmpfile(char* tmpdir)
{
    if (s_hooks.tmpfile)
        return s_hooks.tmpfile(tmpdir);
    if (s_own.tmpfile)
        return s_own.tmpfile(tmpdir);
    errno = ENOSYS;
    return NULL;
}

KELBO_EXPORT void* zipOpen(const char* path, int append)
{
    if (s_hooks.zip_open)
        return s_hooks.zip_open(path, append);
    if (s_own.zip_open)
        return s_own.zip_open(path, append);
    errno = ENOSYS;
    return NULL;
}

KELBO_EXPORT int zipClose(void* zip, const char* comment)
{
    if (s_hooks.zip_close)
        return s_hooks.zip_close(zip, comment);
    if (s_own.zip_close)
        return s_own.zip_close(zip, comment);
    return -1;
}

/*
 * Finds the folder of the file this code is loaded from by asking the dynamic loader about this
 * function's own address, once per process.
 */
#include "platform/ui/ModuleFolder.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace ui {

QString moduleFolder()
{
    static const QString folder = [] {
        Dl_info info{};
        if (::dladdr(reinterpret_cast<const void*>(&moduleFolder), &info) == 0 || !info.dli_fname ||
            !*info.dli_fname)
            return QString();
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    }();
    return folder;
}

} // namespace ui

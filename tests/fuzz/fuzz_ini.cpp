// The INI readers: the parser itself, and the grid translation file, the module's settings and
// the host's settings read from a file holding the input (owner-only, as they require). Each
// either reads the file or fails with an exception that names it.
#include "host/HostSession.h"
#include "platform/grid/IniFile.h"
#include "platform/grid/Localizer.h"
#include "plugin/ModuleSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto comments : {grid::IniFile::LineComments, grid::IniFile::TrailingComments}) {
        try {
            const grid::IniFile ini = grid::IniFile::parse(bytes, QStringLiteral("fuzz.ini"), comments);
            for (const auto& s : ini.sections())
                for (const auto& [key, value] : s.entries)
                    ini.value(s.name, key);
        } catch (const grid::IniError&) {
        }
    }
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    grid::Localizer& l = grid::Localizer::instance();
    try {
        l.reset();
        l.loadFromFile(path);
        for (int i = 0; i <= l.languageCount() + 1; ++i) {
            l.setLanguageIndex(i);
            l.setActive(true);
            l.languageName(i);
            l.text(QStringLiteral("Grid.NoData"), QStringLiteral("<No data>"));
        }
    } catch (const std::exception&) {
    }
    try {
        loadModuleSettings(path);
    } catch (const std::exception&) {
    }
    try {
        host::loadHostSettings(path);
    } catch (const std::exception&) {
    }
    return 0;
}

/*
 * Finds a folder for temporary files: TMPDIR when it names a writable, searchable directory, else
 * /tmp, else an empty string. temporaryFolderProblem words the reason for an empty result.
 */
#include "platform/db/TemporaryFolder.h"

#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

bool writableFolder(const char* path)
{
    struct stat st {};
    // A null or empty path, a file that is no directory, or one missing write or search permission
    // all count as unusable.
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) && ::access(path, W_OK | X_OK) == 0;
}

} // namespace

QString temporaryFolder()
{
    if (const char* v = std::getenv("TMPDIR"); writableFolder(v))
        return QFile::decodeName(v);
    if (writableFolder("/tmp"))
        return QStringLiteral("/tmp");
    return QString();
}

QString temporaryFolderProblem()
{
    const char* v = std::getenv("TMPDIR");
    const QString named = v && *v ? QStringLiteral("TMPDIR ('%1') names no folder this user may write")
                                        .arg(QFile::decodeName(v))
                                  : QStringLiteral("TMPDIR is not set");
    return named + QStringLiteral(", and /tmp is no folder this user may write");
}

} // namespace db

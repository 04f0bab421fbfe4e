#pragma once
// A small file system of the test's own that fills up: a tmpfs mounted on a temporary folder
// (as root; elsewhere the test is skipped). fill() leaves only a little room, so that a file
// written there fails part-way with "No space left on device".
//
//   FullDisk disk(64);                       // 64 KiB
//   if (!disk.mounted()) GTEST_SKIP() << disk.why();
//   disk.fill(8);                            // 8 KiB left
//   ... write into disk.path("out.pdf") ...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

class FullDisk {
public:
    explicit FullDisk(int kib)
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("needs root to mount a small tmpfs");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            why_ = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Takes all the room but about `leftKib` with a filler file; empty() gives it back.
    void fill(int leftKib)
    {
        QFile filler(path(QStringLiteral(".filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        filler.resize(qMax<qint64>(0, filler.size() - qint64(leftKib) * 1024));
    }
    void empty() { QFile::remove(path(QStringLiteral(".filler"))); }
    // Remounts the disk read-only: a file can be neither created nor replaced there.
    bool setReadOnly()
    {
        if (::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0)
            return true;
        why_ = QStringLiteral("cannot remount read-only: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

// A file written beside its final name: a temporary file in the same folder, renamed over the
// name when it is whole, so that the name is replaced (a symbolic link too, never written
// through) and a failure or a kill leaves the file that was there before, or none.
//
//   report::BesideFile file("/out/a.pdf");
//   if (!file.create()) fail(file.reason());
//   file.write(...);
//   if (!file.commit()) fail(file.reason());   // else /out/a.pdf is the new file
//
// Header-only: the host writes its pictures with it too.
#pragma once

#include "platform/ui/Language.h"

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace report {

class BesideFile : public QTemporaryFile {
 public:
  explicit BesideFile(const QString& fileName)
      : QTemporaryFile(fileName + QStringLiteral(".XXXXXX")), finalName_(fileName) {}

  bool create() {
    errno = 0;
    if (open()) return true;
    error_ = errno;
    return false;
  }

  // Flushed and synced (each checked), given the permissions of the regular file it replaces
  // (else those of a new file), then renamed over the name.
  bool commit() {
    errno = 0;
    if (!flush() || error() != QFileDevice::NoError || ::fsync(handle()) != 0) return failed();
    struct stat st {};
    mode_t mode = 0;
    if (::lstat(QFile::encodeName(finalName_).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
      mode = st.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    if (::fchmod(handle(), mode) != 0) return failed();
    if (::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(finalName_).constData()) != 0)
      return failed();
    setAutoRemove(false);  // its name is the final one now
    close();
    return true;
  }

  // Why a step failed: the system's error of the first failed write (a write the disk took only
  // in part has no text of its own in Qt), else that of the step, in the interface language;
  // else Qt's text.
  QString reason() const {
    if (writeError_ != 0) return ui::systemErrorText(writeError_);
    if (error_ != 0) return ui::systemErrorText(error_);
    return errorString();
  }

 protected:
  qint64 writeData(const char* data, qint64 len) override {
    errno = 0;
    const qint64 n = QTemporaryFile::writeData(data, len);
    if (n != len && errno != 0 && writeError_ == 0) writeError_ = errno;
    return n;
  }

 private:
  bool failed() {
    error_ = errno;
    return false;
  }

  QString finalName_;
  int writeError_ = 0;
  int error_ = 0;
};

}  // namespace report

// A print system of the test's own: cupsd with its configuration, socket, spool and logs in a
// temporary folder, queues whose device is the "keep" backend (each job's document and options
// kept as files in the queue's folder), and the CUPS tools pointed at it. The process's libcups
// talks to it (CUPS_SERVER and cupsSetServer) while it lives; it stops the cupsd it started.
// A test program built without libcups defines KELBO_PRIVATE_CUPS_WITHOUT_LIBCUPS: then only
// CUPS_SERVER points at it, for the programs the test starts.
//
//   fixture::PrivateCups cups;
//   if (!cups.ready()) GTEST_SKIP() << cups.why();
//   cups.addQueue("good");
//   cups.tool("cupsreject", {"good"});
//   const QStringList docs = cups.waitForDocuments("good", 1);
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fixture {

class PrivateCups {
 public:
  // extraConf: more lines for cupsd.conf (a request size limit...).
  explicit PrivateCups(const QString& extraConf = QString()) {
    cupsd_ = findTool("cupsd");
    if (cupsd_.isEmpty() || findTool("lpadmin").isEmpty()) {
      why_ = "cupsd or lpadmin is not installed (apt-get install cups cups-client): print system tests skipped";
      return;
    }
    if (!QFile::exists(kServerBin + "/daemon/cups-exec")) {
      why_ = kServerBin + "/daemon/cups-exec not found: print system tests skipped";
      return;
    }
    if (!dir_.isValid() || !prepare(extraConf)) return;
    start();
  }

  ~PrivateCups() {
    stop();
    if (serverSet_) {
#ifndef KELBO_PRIVATE_CUPS_WITHOUT_LIBCUPS
      cupsSetServer(nullptr);
#endif
      if (oldServer_.isNull()) qunsetenv("CUPS_SERVER");
      else qputenv("CUPS_SERVER", oldServer_);
    }
  }

  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Stops the daemon (as the print system going down does).
  void stop() {
    if (daemon_.state() == QProcess::NotRunning) return;
    ::kill(pid_t(daemon_.processId()), SIGCONT);  // a paused daemon ends too
    daemon_.terminate();
    if (!daemon_.waitForFinished(20000)) {
      daemon_.kill();
      daemon_.waitForFinished(5000);
    }
  }

  // Sends the daemon a signal: SIGSTOP (a print system that does not answer), SIGCONT, SIGKILL.
  // After SIGKILL it is waited for (its socket stays, refusing connections).
  void signal(int sig) {
    if (daemon_.state() == QProcess::NotRunning) return;
    ::kill(pid_t(daemon_.processId()), sig);
    if (sig == SIGKILL) daemon_.waitForFinished(5000);
  }

  bool ready() const { return ready_; }
  QString why() const { return why_; }
  QString socket() const { return dir_.filePath("cups.sock"); }
  QString queueDir(const QString& queue) const { return dir_.filePath("out/" + queue); }

  // Runs a CUPS tool (lpadmin, cupsreject, cupsdisable...) against this print system.
  bool tool(const QString& name, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", socket());
    p.setProcessEnvironment(env);
    p.start(findTool(name), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      why_ = name + ": " + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
      return false;
    }
    return true;
  }

  // A queue that keeps its jobs' documents in queueDir(name), accepting and enabled.
  bool addQueue(const QString& name) {
    QDir().mkpath(queueDir(name));
    QFile::setPermissions(queueDir(name), QFileDevice::Permissions(0x7777));
    return tool("lpadmin", {"-p", name, "-v", "keep:" + queueDir(name), "-E"});
  }

  // The documents the queue's jobs delivered, once there are `count` of them (or after a minute).
  QStringList waitForDocuments(const QString& queue, int count) const {
    QElapsedTimer t;
    t.start();
    QStringList docs;
    do {
      docs = QDir(queueDir(queue)).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
      if (docs.size() >= count) break;
      QThread::msleep(100);
    } while (t.elapsed() < 60000);
    for (QString& d : docs) d = QDir(queueDir(queue)).filePath(d);
    return docs;
  }

  // The copies and options the backend was given for the document `pdf`.
  static QStringList optionsOf(const QString& pdf) {
    QFile f(QString(pdf).replace(".pdf", ".options"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n');
  }

 private:
  inline static const QString kServerBin = QStringLiteral("/usr/lib/cups");

  static QString findTool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
  }

  static bool writeFile(const QString& path, const QByteArray& text, QFileDevice::Permissions perms) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.setPermissions(perms);
  }

  bool prepare(const QString& extraConf) {
    const QString root = dir_.path();
    // As root, cupsd runs its backends as lp: they must reach the backend and the queues' folders.
    QFile::setPermissions(root, QFileDevice::Permissions(0x7755));
    for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "bin/backend", "out"})
      QDir().mkpath(root + "/" + sub);
    for (const char* open : {"spool/tmp", "out"}) QFile::setPermissions(root + "/" + open, QFileDevice::Permissions(0x7777));
    for (const char* sub : {"daemon", "filter", "cgi-bin", "monitor", "notifier"})
      QFile::link(kServerBin + "/" + sub, root + "/bin/" + sub);

    QByteArray user, group;
    if (::geteuid() == 0) {
      if (!::getpwnam("lp") || !::getgrnam("lp")) {
        why_ = "no lp user or group for cupsd running as root: print system tests skipped";
        return false;
      }
      user = group = "lp";
    } else {
      user = ::getpwuid(::geteuid())->pw_name;
      group = ::getgrgid(::getegid())->gr_name;
    }
    const QByteArray r = QFile::encodeName(root);
    const QByteArray conf = "Listen " + QFile::encodeName(socket()) +
                            "\nLogLevel warn\nMaxLogSize 0\nBrowsing No\nWebInterface No\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n" + extraConf.toUtf8() + "\n";
    const QByteArray files = "FileDevice No\nServerRoot " + r + "/conf\nServerBin " + r + "/bin\nRequestRoot " + r +
                             "/spool\nTempDir " + r + "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r +
                             "/state\nErrorLog " + r + "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " +
                             r + "/log/page_log\nUser " + user + "\nGroup " + group + "\nSystemGroup " +
                             (::geteuid() == 0 ? QByteArray("root") : group) + "\n";
    // The backend: argv 1 the job, 4 the copies, 5 the options, 6 the document (else standard input).
    const QByteArray keep =
        "#!/bin/sh\n"
        "[ $# -eq 0 ] && { echo 'direct keep \"Unknown\" \"Keep\"'; exit 0; }\n"
        "dir=${DEVICE_URI#keep:}\n"
        "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/job-$1.part\" || exit 1\n"
        "printf '%s\\n%s\\n' \"$4\" \"$5\" > \"$dir/job-$1.options\" || exit 1\n"
        "mv \"$dir/job-$1.part\" \"$dir/job-$1.pdf\"\n";
    if (!writeFile(root + "/conf/cupsd.conf", conf, QFileDevice::Permissions(0x6644)) ||
        !writeFile(root + "/conf/cups-files.conf", files, QFileDevice::Permissions(0x6644)) ||
        !writeFile(root + "/bin/backend/keep", keep, QFileDevice::Permissions(0x7755))) {
      why_ = "cannot write the print system's configuration in " + root;
      return false;
    }
    return true;
  }

  bool socketAnswers() const {
    const QByteArray path = QFile::encodeName(socket());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr.sun_path) {
      ::close(fd);
      return false;
    }
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
  }

  void start() {
    const QString root = dir_.path();
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // The daemon ends with the test, also when the test dies.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start(cupsd_, {"-f", "-c", root + "/conf/cupsd.conf", "-s", root + "/conf/cups-files.conf"});
    QElapsedTimer t;
    t.start();
    while (!socketAnswers() && daemon_.state() != QProcess::NotRunning && t.elapsed() < 30000)
      QThread::msleep(50);
    if (!socketAnswers()) {
      daemon_.waitForFinished(100);
      QFile log(root + "/log/error_log");
      log.open(QIODevice::ReadOnly);
      why_ = "cupsd did not start: " + QString::fromLocal8Bit(daemon_.readAll() + log.readAll());
      return;
    }
    oldServer_ = qgetenv("CUPS_SERVER");
    if (!qEnvironmentVariableIsSet("CUPS_SERVER")) oldServer_ = QByteArray();
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
#ifndef KELBO_PRIVATE_CUPS_WITHOUT_LIBCUPS
    cupsSetServer(QFile::encodeName(socket()).constData());
#endif
    serverSet_ = true;
    ready_ = true;
  }

  QTemporaryDir dir_{QDir::tempPath() + "/kelbo-cups-XXXXXX"};
  QString cupsd_;
  QProcess daemon_;
  QString why_;
  QByteArray oldServer_;
  bool serverSet_ = false;
  bool ready_ = false;
};

}  // namespace fixture

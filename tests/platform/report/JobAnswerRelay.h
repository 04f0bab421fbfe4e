// A relay in front of the test's own cupsd that does to the answer of a Print-Job request what the
// test asks, after the print system has read the whole job: holds it back until release() (a
// Cancel then comes too late, and the job may be printed meanwhile), or puts other bytes in its
// place and leaves the connection open (an answer that cannot be read). Every other answer passes
// as it comes. It notes the operation of each request it relays. It relays on a thread of its own.
//
//   JobAnswerRelay relay(cups.socket(), JobAnswerRelay::Hold);
//   cupsSetServer(relay.socket().constData());
//   ... relay.holding() ... relay.release(); ... relay.operations().contains(IPP_OP_CANCEL_JOB) ...
#pragma once

#include "RelaySockets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fixture {

class JobAnswerRelay {
 public:
  enum Mode { Hold, Replace };

  // replacement: with Replace, the bytes sent in place of the answer (head and body).
  JobAnswerRelay(const QString& upstream, Mode mode, QByteArray replacement = QByteArray())
      : upstream_(QFile::encodeName(upstream)),
        mode_(mode),
        replacement_(std::move(replacement)),
        path_(QFile::encodeName(dir_.filePath("relay.sock"))) {
    listen_ = relay::listenOn(path_);
    if (listen_ < 0 || ::pipe2(wake_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { run(); });
  }

  ~JobAnswerRelay() {
    if (thread_.joinable()) {
      stop_ = true;
      (void)!::write(wake_[1], "x", 1);
      thread_.join();
    }
    for (Link& l : links_) relay::closeLink(l);
    for (int fd : {listen_, wake_[0], wake_[1]})
      if (fd >= 0) ::close(fd);
  }

  JobAnswerRelay(const JobAnswerRelay&) = delete;
  JobAnswerRelay& operator=(const JobAnswerRelay&) = delete;

  bool ready() const { return thread_.joinable(); }
  QByteArray socket() const { return path_; }
  // A Print-Job answer is held back (Hold) or was replaced (Replace).
  bool holding() const { return holding_.load(); }
  bool replaced() const { return replaced_.load(); }
  // Hold: the held answer goes on, and so does whatever follows it.
  void release() {
    released_ = true;
    (void)!::write(wake_[1], "x", 1);
  }
  // The operations of the requests relayed, in order (IPP_OP_PRINT_JOB...).
  QList<int> operations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return operations_;
  }

 private:
  struct Link {
    int client = -1, server = -1;
    QByteArray request;        // the head of the request coming and its body's first bytes
    qint64 requestLeft = 0;    // bytes of the current request's body still to come
    QList<int> waiting;        // the operations whose answers are still to come
    QByteArray head;           // the head of the answer coming
    qint64 answerLeft = 0;     // bytes of the current answer's body still to pass; -1: all
    bool holding = false, dropping = false;
    QByteArray held;
  };

  // The client's bytes: each request's operation noted (its head, then its body's third and
  // fourth bytes), the bytes passed on as they come.
  void request(Link& l, QByteArray data) {
    if (l.server >= 0) relay::sendAll(l.server, data.constData(), data.size());
    while (!data.isEmpty()) {
      if (l.requestLeft > 0) {
        const qint64 n = std::min(l.requestLeft, qint64(data.size()));
        l.requestLeft -= n;
        data.remove(0, n);
        continue;
      }
      l.request += data;
      data.clear();
      const qsizetype end = l.request.indexOf("\r\n\r\n");
      if (end < 0 || l.request.size() < end + 8) return;
      const int op = (uchar(l.request[end + 6]) << 8) | uchar(l.request[end + 7]);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        operations_ << op;
      }
      l.waiting << op;
      const qint64 length = relay::contentLength(l.request.left(end + 4));
      data = l.request.mid(end + 4);
      l.request.clear();
      l.requestLeft = std::max<qint64>(0, length);
    }
  }

  // The print system's bytes: each answer's head and body passed on, but the Print-Job's.
  void answer(Link& l, QByteArray data) {
    while (!data.isEmpty()) {
      if (l.dropping) return;
      if (l.holding) {
        l.held += data;
        return;
      }
      if (l.answerLeft < 0) {
        relay::sendAll(l.client, data.constData(), data.size());
        return;
      }
      if (l.answerLeft > 0) {
        const qint64 n = std::min(l.answerLeft, qint64(data.size()));
        relay::sendAll(l.client, data.constData(), n);
        l.answerLeft -= n;
        data.remove(0, n);
        continue;
      }
      l.head += data;
      data.clear();
      const qsizetype end = l.head.indexOf("\r\n\r\n");
      if (end < 0) return;
      const QByteArray head = l.head.left(end + 4);
      data = l.head.mid(end + 4);
      l.head.clear();
      if (head.startsWith("HTTP/1.1 1")) {  // 100 Continue: the answer itself follows
        relay::sendAll(l.client, head.constData(), head.size());
        continue;
      }
      const int op = l.waiting.isEmpty() ? 0 : l.waiting.takeFirst();
      if (op == 0x0002 && mode_ == Hold) {
        l.holding = true;
        l.held = head + data;
        holding_ = true;
        return;
      }
      if (op == 0x0002 && mode_ == Replace) {
        relay::sendAll(l.client, replacement_.constData(), replacement_.size());
        l.dropping = true;
        replaced_ = true;
        return;
      }
      relay::sendAll(l.client, head.constData(), head.size());
      l.answerLeft = relay::contentLength(head);
    }
  }

  void run() {
    while (!stop_) {
      std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
      for (const Link& l : links_) {
        fds.push_back({l.client, POLLIN, 0});
        fds.push_back({l.server, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
      if (fds[0].revents) {
        char c[16];
        (void)!::read(wake_[0], c, sizeof c);
      }
      size_t i = 2;
      for (auto l = links_.begin(); l != links_.end(); i += 2) {
        bool open = true;
        char buffer[65536];
        if (fds[i].revents && l->client >= 0) {
          const ssize_t n = ::recv(l->client, buffer, sizeof buffer, 0);
          if (n > 0) request(*l, QByteArray(buffer, n));
          else open = false;
        }
        if (open && fds[i + 1].revents) {
          const ssize_t n = ::recv(l->server, buffer, sizeof buffer, 0);
          if (n > 0) answer(*l, QByteArray(buffer, n));
          else if (!l->dropping) open = false;
          else ::close(std::exchange(l->server, -1));  // the client's side stays open (poll skips -1)
        }
        if (open && l->holding && released_) {
          l->holding = false;
          holding_ = false;
          const QByteArray held = std::exchange(l->held, QByteArray());
          relay::sendAll(l->client, held.constData(), held.size());
          l->answerLeft = -1;  // the rest as it comes
        }
        if (open) {
          ++l;
          continue;
        }
        if (!l->dropping && !l->held.isEmpty()) relay::sendAll(l->client, l->held.constData(), l->held.size());
        relay::closeLink(*l);
        l = links_.erase(l);
      }
      if (fds[1].revents) relay::acceptLink(listen_, upstream_, links_);
    }
  }

  QTemporaryDir dir_{QDir::tempPath() + "/kelbo-relay-XXXXXX"};
  QByteArray upstream_;
  Mode mode_;
  QByteArray replacement_;
  QByteArray path_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  std::list<Link> links_;
  mutable std::mutex mutex_;
  QList<int> operations_;
  std::atomic<bool> holding_{false}, replaced_{false}, released_{false}, stop_{false};
  std::thread thread_;
};

}  // namespace fixture

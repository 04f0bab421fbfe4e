// A print system whose answers come in two parts, as a busy one sends them: a relay in front of
// the test's own cupsd that passes each answer's head at once (and a 100 Continue whole) and the
// rest of the answer `pauseMs` later. It relays on a thread of its own, so the pause ends whatever
// the process under test does meanwhile.
//
//   SplitAnswers split(cups.socket(), 300);
//   cupsSetServer(split.socket().constData());   // the process's requests now go through it
//   ... split.answersSplit() answers were held back ...
#pragma once

#include "RelaySockets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstring>
#include <list>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fixture {

class SplitAnswers {
 public:
  SplitAnswers(const QString& upstream, int pauseMs)
      : upstream_(QFile::encodeName(upstream)), pause_(pauseMs), path_(QFile::encodeName(dir_.filePath("split.sock"))) {
    listen_ = relay::listenOn(path_);
    if (listen_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { run(); });
  }

  ~SplitAnswers() {
    if (thread_.joinable()) {
      (void)!::write(stop_[1], "x", 1);
      thread_.join();
    }
    for (Link& l : links_) relay::closeLink(l);
    for (int fd : {listen_, stop_[0], stop_[1]})
      if (fd >= 0) ::close(fd);
  }

  SplitAnswers(const SplitAnswers&) = delete;
  SplitAnswers& operator=(const SplitAnswers&) = delete;

  bool ready() const { return thread_.joinable(); }
  QByteArray socket() const { return path_; }
  int answersSplit() const { return split_.load(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Link {
    int client = -1, server = -1;
    QByteArray head;      // the head of the answer coming, until its blank line
    qint64 bodyLeft = 0;  // bytes of the current answer's body still to pass; -1: all that comes
    bool holding = false;
    QByteArray held;
    Clock::time_point release;
  };

  // Bytes of the print system's answers, passed on to the client as the heads and bodies go.
  void answer(Link& l, QByteArray data) {
    while (!data.isEmpty()) {
      if (l.holding) {
        l.held += data;
        return;
      }
      if (l.bodyLeft < 0) {
        relay::sendAll(l.client, data.constData(), data.size());
        return;
      }
      if (l.bodyLeft > 0) {
        const qint64 n = std::min(l.bodyLeft, qint64(data.size()));
        relay::sendAll(l.client, data.constData(), n);
        l.bodyLeft -= n;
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
      relay::sendAll(l.client, head.constData(), head.size());
      if (head.startsWith("HTTP/1.1 1")) continue;  // 100 Continue: the answer itself follows
      l.bodyLeft = relay::contentLength(head);
      if (l.bodyLeft == 0) continue;
      l.holding = true;
      l.release = Clock::now() + std::chrono::milliseconds(pause_);
      ++split_;
    }
  }

  void run() {
    for (;;) {
      std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
      int timeout = -1;
      for (const Link& l : links_) {
        fds.push_back({l.client, POLLIN, 0});
        fds.push_back({l.server, POLLIN, 0});
        if (l.holding) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(l.release - Clock::now()).count();
          timeout = timeout < 0 ? int(std::max<qint64>(0, left)) : std::min(timeout, int(std::max<qint64>(0, left)));
        }
      }
      if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
      if (fds[0].revents) return;
      size_t i = 2;
      for (auto l = links_.begin(); l != links_.end(); i += 2) {
        bool open = true;
        char buffer[65536];
        if (fds[i].revents) {  // the client's request goes on as it comes
          const ssize_t n = ::recv(l->client, buffer, sizeof buffer, 0);
          if (n > 0) relay::sendAll(l->server, buffer, n);
          else open = false;
        }
        if (open && fds[i + 1].revents) {
          const ssize_t n = ::recv(l->server, buffer, sizeof buffer, 0);
          if (n > 0) answer(*l, QByteArray(buffer, n));
          else open = false;
        }
        if (open && l->holding && Clock::now() >= l->release) {
          l->holding = false;
          answer(*l, std::exchange(l->held, QByteArray()));
        }
        if (open) {
          ++l;
          continue;
        }
        if (!l->held.isEmpty()) relay::sendAll(l->client, l->held.constData(), l->held.size());
        relay::closeLink(*l);
        l = links_.erase(l);
      }
      if (fds[1].revents) relay::acceptLink(listen_, upstream_, links_);
    }
  }

  QTemporaryDir dir_{QDir::tempPath() + "/kelbo-split-XXXXXX"};
  QByteArray upstream_;
  int pause_;
  QByteArray path_;
  int listen_ = -1;
  int stop_[2] = {-1, -1};
  std::list<Link> links_;
  std::atomic<int> split_{0};
  std::thread thread_;
};

}  // namespace fixture

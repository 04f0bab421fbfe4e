// The socket pieces the relays in front of the test's own cupsd share: a listening socket on a
// path, a client's connection paired with one to the print system, whole sends.
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <list>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fixture::relay {

inline sockaddr_un address(const QByteArray& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.constData(), std::min(size_t(path.size()), sizeof addr.sun_path - 1));
  return addr;
}

// A socket listening on `path`; -1 when it cannot be made.
inline int listenOn(const QByteArray& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un addr = address(path);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 16) == 0)
    return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

inline void sendAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
    if (n <= 0) return;
    data += n;
    size -= n;
  }
}

// Closes both ends of a link (a struct with `client` and `server` descriptors).
template <class Link>
void closeLink(Link& l) {
  for (int* fd : {&l.client, &l.server})
    if (*fd >= 0) ::close(std::exchange(*fd, -1));
}

// Takes the next client from `listen` and connects it to the print system at `upstream`; the
// pair joins `links`, or is closed when either end fails.
template <class Link>
void acceptLink(int listen, const QByteArray& upstream, std::list<Link>& links) {
  Link l;
  l.client = ::accept4(listen, nullptr, nullptr, SOCK_CLOEXEC);
  l.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un addr = address(upstream);
  if (l.client >= 0 && l.server >= 0 &&
      ::connect(l.server, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
    links.push_back(l);
  else
    closeLink(l);
}

// The value of a Content-Length field in an HTTP head; -1 without one.
inline qint64 contentLength(const QByteArray& head) {
  const QByteArray lower = head.toLower();
  const qsizetype at = lower.indexOf("\r\ncontent-length:");
  if (at < 0) return -1;
  return lower.mid(at + 17, lower.indexOf('\r', at + 17) - at - 17).trimmed().toLongLong();
}

}  // namespace fixture::relay

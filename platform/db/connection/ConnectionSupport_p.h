#pragma once
// What the connection's files share: the live connections, a refusal in the engine's words, UTF-8
// texts, and the driver's own statements past the authorizer. Internal to the engine.

#include "platform/db/Error.h"
#include "platform/db/connection/Connection.h"

#include <QString>

#include <cstring>
#include <set>
#include <strings.h>
#include <string>

namespace db::detail {

inline std::set<const Handle*>& liveHandles()
{
    static auto* s = new std::set<const Handle*>;
    return *s;
}

[[noreturn]] inline void refuse(const std::string& text) { throw Error(QString::fromStdString(text)); }

inline std::string utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

inline bool hasText(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (!std::strchr(" \t\r\n\f\v", *tail))
            return true;
    return false;
}

// Whether a program ends its transaction by a rollback of its own.
inline bool rollsBack(const Program& p)
{
    for (const Step& s : p.steps)
        if (s.kind == StepKind::Sql && s.sql.size() >= 8 && strncasecmp(s.sql.c_str(), "ROLLBACK", 8) == 0)
            return true;
    return false;
}

// The SQLite built-ins a logged-on connection may call (Authorizer.cpp).
const std::set<std::string>& builtinsAllowed();

} // namespace db::detail

namespace db {

// Lets the driver's own statements pass the authorizer.
struct Handle::Internal {
    Handle& h;
    bool saved;
    explicit Internal(Handle& handle) : h(handle), saved(handle.internal_) { h.internal_ = true; }
    ~Internal() { h.internal_ = saved; }
};

} // namespace db

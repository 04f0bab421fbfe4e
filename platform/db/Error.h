#pragma once
// The database layer's exception. Its message is the database's own text (an SQLite message, or
// an "ORA-nnnnn: ..." text for what the Oracle-dialect driver refuses itself).
//
//   try { query.open(); } catch (const db::Error& e) { log(e.message()); }

#include <QString>

#include <stdexcept>

namespace db {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace db

/*
 * Builds one test's ERP database: random passwords, an empty server in a temporary folder, the
 * role and one user with their grants, and a helper that inserts rows through the administrative
 * connection with named parameters.
 */
#include "tests/host/erpdb/ErpFixture.h"

#include "host/erpdb/ErpSql.h"
#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"

#include <QRandomGenerator>

namespace erpdbtest {

QString randomPassword()
{
    // The alphabet leaves out l, I, O, 0 and 1.
    static const char chars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // a letter first: the module's SET ROLE passes the role password as a bare word
    QString s(QLatin1Char(char('A' + QRandomGenerator::global()->bounded(26))));
    // One leading letter plus 19 more characters: 20 in all.
    for (int i = 0; i < 19; ++i)
        s += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))]);
    return s;
}

ErpFixture::ErpFixture(const QString& user, const QList<int>& companies)
    : folder_(dir_.path() + QStringLiteral("/erp")), user_(user), password_(randomPassword()),
      rolePassword_(randomPassword())
{
    db::oracle::setPasswordIterations(1000);  // quick fixtures; hashes carry their cost
    erpdb::createEmptyServer(folder_);
    admin_ = erpdb::openAdmin(folder_);
    erpdb::createRole(*admin_, QString::fromLatin1(erpdb::kRoleName), rolePassword_);
    erpdb::createUser(*admin_, user_, password_, companies);
}

ErpFixture::~ErpFixture()
{
    // Closed explicitly, while the temporary folder still exists.
    admin_->close();
}

void ErpFixture::insert(const QString& table, const QStringList& columns, std::initializer_list<QVariantList> rows)
{
    QStringList names;
    for (int i = 0; i < columns.size(); ++i)
        names << QStringLiteral(":V%1").arg(i);
    erpdb::Statement ins(*admin_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
    for (const QVariantList& r : rows)
        ins.run(r);
}

} // namespace erpdbtest

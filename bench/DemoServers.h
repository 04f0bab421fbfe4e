#pragma once
// Demo servers for the benchmarks: one generated server per size, built on first use in the run's
// folder (a temporary folder, or KELBO_BENCH_DIR to keep the servers), with random passwords.
//
//   const bench::DemoServer& s = bench::demoServer(10000, "demo");   // <root>/demo_10000_<pid>
//   erpdb::StatementSession session(s.folder, user, s.demoPassword, s.rolePassword, 1);

#include "bench/Sides.h"
#include "host/erpdb/ErpDatabase.h"
#include "platform/db/OracleDriver.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QString>

#include <map>

namespace bench {

struct DemoServer {
    QString folder, demoPassword, rolePassword;
};

inline QString randomSecret()
{
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
    return s;
}

// `prefix` names the server's folder: <root>/<prefix>_<entries>_<pid>.
inline const DemoServer& demoServer(int entries, const char* prefix)
{
    static std::map<int, DemoServer> servers;
    auto it = servers.find(entries);
    if (it != servers.end())
        return it->second;
    DemoServer s{benchRoot() + QStringLiteral("/%1_%2_%3")
                                   .arg(QLatin1String(prefix))
                                   .arg(entries)
                                   .arg(QCoreApplication::applicationPid()),
                 randomSecret(), randomSecret()};
    // Password hashes of few iterations: no benchmark times a logon, and every child logs on.
    db::oracle::setPasswordIterations(1000);
    erpdb::DemoServerOptions o;
    o.folder = s.folder;
    o.entries = entries;
    o.demoPassword = s.demoPassword;
    o.rolePassword = s.rolePassword;
    erpdb::createDemoServer(o);
    return servers.emplace(entries, s).first->second;
}

} // namespace bench

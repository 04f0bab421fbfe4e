// kelbo_erpdb: builds the demo ERP database and runs the VEN107 statement on it.
//
//   kelbo_erpdb create FOLDER [--entries N]
//       a new demo server in FOLDER (which must not hold one yet)
//   kelbo_erpdb statement FOLDER [--company N] [--agent N] [--client N]
//                                [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--zero]
//       logs on as the demo user, prepares the connection as the module does, prints the
//       company list and the statement rows
//   kelbo_erpdb sql FOLDER [--admin]
//       runs the statements of standard input (each ended by ';', an anonymous block by a line
//       holding only '/') as the demo user, or on the administrative connection, which only
//       this process opens; prints rows tab-separated under a header line; stops at the first
//       failure
//
// Passwords come from the environment, never from the command line (where other users of the
// machine could read them): KELBO_DEMO_PASSWORD (the demo user's) and KELBO_ROLE_PASSWORD (the
// application role's). KELBO_DEMO_USER names the demo user (default DEMO).

#include "host/Arguments.h"
#include "host/erpdb/ErpConsole.h"
#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpStatement.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QTextStream>

#include "platform/db/Database.h"
#include "platform/db/OracleDriver.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: kelbo_erpdb create FOLDER [--entries N]\n"
                 "       kelbo_erpdb statement FOLDER [--company N] [--agent N] [--client N]\n"
                 "                   [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--zero]\n"
                 "       kelbo_erpdb sql FOLDER [--admin]    (statements on standard input)\n"
                 "passwords: KELBO_DEMO_PASSWORD, KELBO_ROLE_PASSWORD (environment)\n");
}

QString secret(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        throw std::runtime_error(std::string(name) + " is not set");
    return v;
}

void print(const QString& line)
{
    const QByteArray b = line.toUtf8();
    if (std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stdout) != static_cast<size_t>(b.size()) ||
        std::fputc('\n', stdout) == EOF)
        throw std::runtime_error(erpdb::outputFailure(errno));
}

int sqlConsole(const QString& folder, const QString& user, const QStringList& options)
{
    const bool admin = options == QStringList{QStringLiteral("--admin")};
    if (!admin && !options.isEmpty()) {
        usage();
        return 2;
    }
    QTextStream in(stdin);
    if (admin) {
        const std::unique_ptr<db::Database> d = db::oracle::openAdministrative(folder);
        erpdb::runConsole(*d, in, stdout);
        return 0;
    }
    erpdb::StatementSession session(folder, user, secret("KELBO_DEMO_PASSWORD"), secret("KELBO_ROLE_PASSWORD"), 1);
    erpdb::runConsole(session.database(), in, stdout);
    return 0;
}

int run(const QStringList& args)
{
    if (args.size() < 2) {
        usage();
        return 2;
    }
    const QString command = args[0];
    const QString folder = args[1];
    const QString user = qEnvironmentVariableIsEmpty("KELBO_DEMO_USER")
                             ? QString::fromLatin1(erpdb::kDemoUser)
                             : qEnvironmentVariable("KELBO_DEMO_USER");

    if (command == QLatin1String("create")) {
        erpdb::DemoServerOptions o;
        o.folder = folder;
        o.demoUser = user;
        for (int i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--entries") && i + 1 < args.size())
                o.entries = hostargs::code(args[++i], "--entries");
            else {
                usage();
                return 2;
            }
        }
        o.demoPassword = secret("KELBO_DEMO_PASSWORD");
        o.rolePassword = secret("KELBO_ROLE_PASSWORD");
        const erpdb::DemoSummary s = erpdb::createDemoServer(o);
        print(QStringLiteral("Demo ERP database in %1: %2 companies, %3 sales agents, %4 clients, %5 products, "
                             "%6 orders, %7 items, %8 flex entries, %9 return reports; user %10")
                  .arg(folder).arg(s.companies).arg(s.agents).arg(s.clients).arg(s.products).arg(s.orders)
                  .arg(s.items).arg(s.entries).arg(s.returnReports).arg(user));
        return 0;
    }

    if (command == QLatin1String("statement")) {
        erpdb::StatementParams p;
        p.dataInicial = erpdb::demoFirstDate();
        p.dataFinal = p.dataInicial.addDays(364);
        for (int i = 2; i < args.size(); ++i) {
            const QString& a = args[i];
            const bool hasValue = i + 1 < args.size();
            if (a == QLatin1String("--company") && hasValue) p.codigoEmpresa = hostargs::code(args[++i], "--company");
            else if (a == QLatin1String("--agent") && hasValue) p.codigoRepresentante = hostargs::code(args[++i], "--agent");
            else if (a == QLatin1String("--client") && hasValue) p.codigoCliente = hostargs::code(args[++i], "--client");
            else if (a == QLatin1String("--from") && hasValue) p.dataInicial = hostargs::date(args[++i], "--from");
            else if (a == QLatin1String("--to") && hasValue) p.dataFinal = hostargs::date(args[++i], "--to");
            else if (a == QLatin1String("--zero")) p.exibirSaldoZero = true;
            else {
                usage();
                return 2;
            }
        }
        hostargs::period(p.dataInicial, p.dataFinal);
        erpdb::StatementSession session(folder, user, secret("KELBO_DEMO_PASSWORD"),
                                        secret("KELBO_ROLE_PASSWORD"), p.codigoEmpresa == 0 ? 1 : p.codigoEmpresa);
        print(QStringLiteral("Companies of %1:").arg(user));
        for (const QStringList& row : session.companies())
            print(QStringLiteral("  ") + row.join(QStringLiteral(" | ")));
        print(QStringLiteral("VEN107 - Extrato Conta Corrente Flex, %1 to %2, company %3, agent %4, client %5%6:")
                  .arg(p.dataInicial.toString(Qt::ISODate), p.dataFinal.toString(Qt::ISODate))
                  .arg(p.codigoEmpresa).arg(p.codigoRepresentante).arg(p.codigoCliente)
                  .arg(p.exibirSaldoZero ? QStringLiteral(", with zero balances") : QString()));
        const int rows = session.eachLine(p, [](const QStringList& line) { print(line.join(QLatin1Char('\t'))); });
        print(QStringLiteral("%1 rows").arg(rows));
        return 0;
    }

    if (command == QLatin1String("sql"))
        return sqlConsole(folder, user, args.mid(2));

    usage();
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // A write past the file size limit (ulimit -f) fails with EFBIG, which every writer reports,
    // instead of killing the process with no word.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    try {
        const int code = run(args);
        if (std::fflush(stdout) != 0)  // the output's last part, which a full disk or the limit may refuse
            throw std::runtime_error(erpdb::outputFailure(errno));
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelbo_erpdb: %s\n", e.what());
        return 1;
    }
}

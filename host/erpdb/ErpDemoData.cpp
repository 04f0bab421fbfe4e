// The deterministic demo data of the ERP database. A fixed-seed generator decides every value,
// so one number of flex entries always gives the same rows.

#include "host/erpdb/ErpDatabase.h"
#include "host/erpdb/ErpSql.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace erpdb {

namespace {

// splitmix64: small, fast and the same on every machine.
class Random {
public:
    // The generator's whole output follows from the seed alone, so two generators built with one
    // seed give the same sequence of values.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        // Unsigned arithmetic wraps modulo 2^64, so the overflowing additions and products here
        // are defined and give the same bits on every machine.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // lo .. hi, both included
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // chance(30) is true for 30 of the 100 values that below(100) can give (0 to 29); chance(0) is
    // never true and chance(100) always is.
    bool chance(int percent) { return below(100) < percent; }

private:
    // The only state: every draw advances it, so the order of draws in generateDemoData decides
    // every value, and adding, removing or moving one draw changes all the rows after it.
    std::uint64_t state_;
};

// Rounds to hundredths, e.g. 3.14159 * 100 = 314.159, rounded to 314, gives 3.14.
double round2(double v) { return std::round(v * 100.0) / 100.0; }
// Rounds to thousandths, e.g. 2.34567 * 1000 = 2345.67, rounded to 2346, gives 2.346.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Agent a takes entry (a - 1) % 16; agents past the 16th get their number appended.
const std::array<const char*, 16> kAgentNames = {
    "REPRESENTACOES PARANA", "COMERCIAL SERRANA", "DISTRIBUIDORA LITORAL", "AGENCIA CAMPOS GERAIS",
    "VENDAS OESTE", "REPRESENTACOES VALE DO RIO", "COMERCIAL PLANALTO", "ATACADO NORTE",
    "REPRESENTACOES SAO JOSE", "MERCANTIL DO SUL", "AGENCIA MISSOES", "COMERCIAL CENTRAL",
    "VENDAS PAMPA", "REPRESENTACOES CERRADO", "DISTRIBUIDORA MANTIQUEIRA", "COMERCIAL ARAUCARIA"};
// Client c takes entry (c - 1) % 20; from client 21 on the number is appended, e.g. "SUPERMERCADO
// BOM PRECO 21".
const std::array<const char*, 20> kClientNames = {
    "SUPERMERCADO BOM PRECO", "ACOUGUE SAO JORGE", "MERCADO FAMILIA", "CHURRASCARIA GAUCHA",
    "EMPORIO DA CARNE", "RESTAURANTE SABOR", "MERCEARIA UNIAO", "CASA DE CARNES AVENIDA",
    "HIPER ECONOMIA", "PADARIA E CONVENIENCIA ESTRELA", "MERCADO DO BAIRRO", "FRIGOBAR CENTRAL",
    "SUPERMERCADO ALIANCA", "ACOUGUE BOI GORDO", "ATACAREJO POPULAR", "CANTINA ITALIA",
    "MINIMERCADO VITORIA", "CASA DO CHURRASCO", "SUPERMERCADO PRIMAVERA", "EMPORIO SERRANO"};

struct ProductKind {
    const char* description;
    const char* unit;      // 'U' counts pieces or boxes; "KG" is a weight unit
    // A net weight of 0 is written as a NULL PESO_LIQUIDO, and statementQuantity then divides by 1
    // when there is no average weight either.
    double netWeight;      // 0 = no net weight registered
};
// Product p (from 0) gets sequence p + 1 and code 1001 + p, so this order fixes the products'
// keys.
const std::array<ProductKind, 20> kProducts = {{
    {"PICANHA BOVINA RESFRIADA", "KG", 0},  {"ALCATRA BOVINA RESFRIADA", "KG", 0},
    {"CONTRAFILE BOVINO", "KG", 0},         {"COSTELA BOVINA CONGELADA", "KG", 0},
    {"FRALDINHA BOVINA", "KG", 0},          {"PATINHO BOVINO", "KG", 0},
    {"LOMBO SUINO", "KG", 0},               {"PERNIL SUINO", "KG", 0},
    {"CARNE MOIDA BANDEJA 1KG", "U", 1.0},  {"LINGUICA TOSCANA CX 5KG", "U", 5.0},
    {"LINGUICA CALABRESA CX 10KG", "U", 10.0}, {"HAMBURGUER BOVINO CX 3KG", "U", 3.0},
    {"MEDALHAO DE FRANGO CX 2KG", "U", 2.0}, {"BACON MANTA PECA", "U", 0},
    {"SALSICHA HOT DOG CX 6KG", "U", 6.0},  {"CUPIM BOVINO PECA", "U", 0},
    {"MAMINHA BOVINA", "KG", 0},            {"ACEM BOVINO", "KG", 0},
    {"BISTECA SUINA CX 4KG", "U", 4.0},     {"MOCOTO BOVINO", "KG", 0},
}};

// Item weight and quantity as the flex statement reads them from an item row.
struct ItemRow {
    qint64 seq = 0;
    qint64 order = 0;
    int product = 0;
    bool shipped = false;
    // A value left unset stays null, and nz reads it as its fallback rather than as 0.
    QVariant quantidade, quantidadePeso, quantidadeExpedido, pesoMedio;
    QString unit;
};

// Only a null takes the fallback; a value set to 0 stays 0.
double nz(const QVariant& v, double dflt) { return v.isNull() ? dflt : v.toDouble(); }

// Shipped: the weighed weight, or the quantity when that is null or 0. Unshipped pieces: quantity
// times the average weight, or times the net weight when no average is set, e.g. 10 boxes with net
// weight 5.0 give 50. Unshipped weight units: the quantity itself. Pieces with neither weight give
// 0.
double statementWeight(const ItemRow& it, double netWeight)
{
    if (it.shipped) {
        double p = nz(it.quantidadePeso, 0);
        return p == 0 ? nz(it.quantidade, 0) : p;
    }
    if (it.unit == QLatin1String("U"))
        return nz(it.quantidade, 0) * nz(it.pesoMedio, netWeight);
    return nz(it.quantidade, 0);
}

// Unshipped weight units divide by the average weight, else the net weight, else 1; since averages
// are set only for pieces and every "KG" product has net weight 0, a generated "KG" item gets its
// own quantity back.
double statementQuantity(const ItemRow& it, double netWeight)
{
    if (it.shipped) {
        double q = nz(it.quantidadeExpedido, 0);
        return q == 0 ? nz(it.quantidade, 0) : q;
    }
    if (it.unit == QLatin1String("U"))
        return nz(it.quantidade, 0);
    double div = nz(it.pesoMedio, netWeight == 0 ? 1 : netWeight);
    return div == 0 ? 0 : nz(it.quantidade, 0) / div;
}

// Builds a null QVariant when isNull holds, otherwise one holding v.
QVariant nullable(double v, bool isNull) { return isNull ? QVariant() : QVariant(v); }

} // namespace

// Orders fall on this day plus below(365) days, offsets 0 to 364.
QDate demoFirstDate() { return QDate(2026, 1, 2); }

QByteArray demoLogoBitmap()
{
    // 24-bit bottom-up Windows bitmap, 120 x 36: a dark red band over a white field with a
    // grey bar, enough for the report header to show a picture.
    const int w = 120, h = 36;
    // Each row is padded to a multiple of 4 bytes: 120 * 3 = 360 already is, so rows are 360 bytes
    // and pixelBytes is 360 * 36 = 12960.
    const int rowBytes = (w * 3 + 3) & ~3;
    const quint32 pixelBytes = static_cast<quint32>(rowBytes * h);
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("BM", 2);
    // File header: total size 14 + 40 + 12960 = 13014, two reserved zeros, and the pixels' offset
    // after both headers (54).
    s << quint32(14 + 40 + pixelBytes) << quint16(0) << quint16(0) << quint32(14 + 40);
    // Info header: its own size, width, a positive height (rows stored bottom-up), one plane, 24
    // bits per pixel, no compression, the pixel size, the two resolution fields, and no palette.
    s << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(24) << quint32(0)
      << pixelBytes << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    for (int y = 0; y < h; ++y) {          // y = 0 is the bottom row
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            quint8 r = 255, g = 255, b = 255;
            // y from 24 to 35 are the top 12 rows; the grey bar covers rows 8 to 13 and columns 10
            // to 109.
            if (y >= 24) { r = 150; g = 20; b = 30; }                 // top band
            else if (y >= 8 && y < 14 && x >= 10 && x < 110) { r = g = b = 110; }
            // Each pixel is stored blue, green, red in that order.
            row[x * 3] = char(b);
            row[x * 3 + 1] = char(g);
            row[x * 3 + 2] = char(r);
        }
        s.writeRawData(row.constData(), row.size());
    }
    return out;
}

DemoSummary generateDemoData(db::Database& admin, int entries)
{
    // Zero entries still writes 3 companies, 4 agents, 8 clients and 20 products, but no orders,
    // since the loop below never runs.
    if (entries < 0)
        throw std::invalid_argument("the number of flex entries must not be negative");
    Random rnd(0x4B454C424F564E31ull);   // fixed seed: the same rows on every run
    DemoSummary sum;
    Transaction tx(admin);

    // Companies: 1 with the logo, 3 not visible to the demo user.
    {
        Statement ins(admin, QStringLiteral(
            "INSERT INTO KELBO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (:C, :R, :L)"));
        ins.run({1, QStringLiteral("KELBO ALIMENTOS LTDA"), demoLogoBitmap()});
        // No logo: a null value of byte-array type.
        ins.run({2, QStringLiteral("FRIGORIFICO VALE VERDE S/A"), QVariant(QMetaType(QMetaType::QByteArray))});
        ins.run({3, QStringLiteral("KELBO COMERCIAL EXPORTADORA LTDA"), QVariant(QMetaType(QMetaType::QByteArray))});
        sum.companies = 3;
    }

    // Sales agents: 1 and 2 share a trade name.
    const int agents = std::max(4, entries / 250);
    {
        Statement ins(admin, QStringLiteral(
            "INSERT INTO KELBO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, RAZAO_SOCIAL)"
            " VALUES (:C, :F, :R)"));
        // agents = max(4, entries / 250): 1000 entries give 4 agents, 10000 give 40.
        for (int a = 1; a <= agents; ++a) {
            QString trade = a <= 2 ? QStringLiteral("REPRESENTACOES PARANA")
                                   : QString::fromLatin1(kAgentNames[(a - 1) % kAgentNames.size()]);
            // Agent 17 takes entry 0 and becomes "REPRESENTACOES PARANA 17"; the legal name also
            // ends with the number, so legal names differ even for agents 1 and 2.
            if (a > static_cast<int>(kAgentNames.size()))
                trade += QStringLiteral(" %1").arg(a);
            ins.run({a, trade, QStringLiteral("%1 REPRESENTACAO COMERCIAL LTDA %2").arg(trade).arg(a)});
        }
        sum.agents = agents;
    }

    // Clients, each served by one agent, every third by a second one as well.
    const int clients = std::max(8, entries / 25);
    // Indexed by client code, slot 0 unused; clients = max(8, entries / 25), e.g. 40 for 1000
    // entries.
    std::vector<std::vector<int>> agentsOfClient(clients + 1);
    {
        Statement ins(admin, QStringLiteral(
            "INSERT INTO KELBO_FIN.CLIENTE (CODIGO_CLIENTE, NOME_FANTAZIA, RAZAO_SOCIAL) VALUES (:C, :F, :R)"));
        Statement link(admin, QStringLiteral(
            "INSERT INTO KELBO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:C, :A)"));
        for (int c = 1; c <= clients; ++c) {
            QString trade = QString::fromLatin1(kClientNames[(c - 1) % kClientNames.size()]);
            if (c > static_cast<int>(kClientNames.size()))
                trade += QStringLiteral(" %1").arg(c);
            ins.run({c, trade, QStringLiteral("%1 LTDA").arg(trade)});
            // Round robin: with 4 agents client 5 gets agent 1; every third client also gets the
            // next agent, wrapping, e.g. client 12 gets agents 4 and 1. Since agents >= 4, the
            // second never equals the first.
            int first = (c - 1) % agents + 1;
            agentsOfClient[c].push_back(first);
            if (c % 3 == 0)
                agentsOfClient[c].push_back(first % agents + 1);
            for (int a : agentsOfClient[c])
                link.run({c, a});
        }
        sum.clients = clients;
    }

    // Products.
    {
        Statement ins(admin, QStringLiteral(
            "INSERT INTO KELBO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO)"
            " VALUES (:S, :C, :D, :P)"));
        for (int p = 0; p < static_cast<int>(kProducts.size()); ++p) {
            const ProductKind& k = kProducts[p];
            ins.run({p + 1, 1001 + p, QString::fromLatin1(k.description), nullable(k.netWeight, k.netWeight == 0)});
        }
        sum.products = static_cast<int>(kProducts.size());
    }

    // Orders, items, flex entries and return reports.
    Statement order(admin, QStringLiteral(
        "INSERT INTO KELBO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
        " VALUES (:P, :E, :C, :R)"));
    Statement item(admin, QStringLiteral(
        "INSERT INTO KELBO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
        " EXPEDIDO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE)"
        " VALUES (:I, :P, :S, :X, :Q, :QP, :QE, :U, :PM)"));
    Statement entry(admin, QStringLiteral(
        "INSERT INTO KELBO_VEN.CONTA_CORRENTE_FLEX (SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
        " CODIGO_REPRESENTANTE, DATA_EMISSAO_PEDIDO, VALOR_UNITARIO_TABELA, VALOR_UNITARIO_VENDIDO,"
        " VALOR_ITEM_TABELA, VALOR_ITEM_VENDIDO, SALDO_FLEX, SITUACAO)"
        " VALUES (:P, :I, :R, :D, :VT, :VV, :IT, :IV, :S, :T)"));
    Statement report(admin, QStringLiteral(
        "INSERT INTO KELBO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO)"
        " VALUES (:B, :P)"));
    Statement reportItem(admin, QStringLiteral(
        "INSERT INTO KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ITEM_PEDIDO,"
        " PESO, QUANTIDADE) VALUES (:B, :I, :W, :Q)"));

    const QDate first = demoFirstDate();
    // The first order is 100001 and the first item 1.
    qint64 orderSeq = 100000, itemSeq = 0;
    int reportId = 0;
    bool twoReportsDone = false, fullReturnDone = false;
    int written = 0;
    // Each item writes exactly one flex entry, so the loop ends with written equal to entries.
    while (written < entries) {
        ++orderSeq;
        // About 60% of orders go to company 1, 30% to company 2 (75% of the rest) and 10% to
        // company 3.
        const int company = rnd.chance(60) ? 1 : (rnd.chance(75) ? 2 : 3);
        const int client = rnd.between(1, clients);
        const auto& served = agentsOfClient[client];
        // The agent is drawn from those linked to the client, so every order's agent serves its
        // client.
        const int agent = served[rnd.below(static_cast<int>(served.size()))];
        const QDate date = first.addDays(rnd.below(365));
        order.run({orderSeq, company, client, agent});
        ++sum.orders;

        struct Placed { qint64 seq; double weight, quantity; };
        std::vector<Placed> placed;
        // Capped by what is left, so the last order may have fewer items; count is at least 1
        // because written < entries.
        const int count = std::min(entries - written, rnd.between(1, 4));
        for (int n = 0; n < count; ++n) {
            ItemRow it;
            it.seq = ++itemSeq;
            it.order = orderSeq;
            it.product = rnd.between(1, static_cast<int>(kProducts.size()));
            const ProductKind& k = kProducts[it.product - 1];
            it.unit = QString::fromLatin1(k.unit);
            it.shipped = rnd.below(3) != 0;
            const bool pieces = it.unit == QLatin1String("U");
            // Pieces: 1 to 40 whole units; weight units: 5.0 to 500.0 in tenths.
            const double qty = pieces ? rnd.between(1, 40) : rnd.between(50, 5000) / 10.0;
            it.quantidade = qty;
            // A net weight varies by up to 5% either way (5.0 gives 4.750 to 5.250); without one,
            // the average is 0.800 to 4.000.
            const double avg = k.netWeight > 0 ? round3(k.netWeight * rnd.between(950, 1050) / 1000.0)
                                               : round3(rnd.between(800, 4000) / 1000.0);
            // About 70% of piece items keep an average weight; weight-unit items never do.
            if (pieces && !rnd.chance(30))
                it.pesoMedio = avg;
            if (it.shipped) {
                // About 10% of shipped items have no weight; pieces weigh quantity times average,
                // weight units their quantity within 3%.
                if (!rnd.chance(10))   // weighed when shipped, except a few without weight
                    it.quantidadePeso = pieces ? round3(qty * avg) : round3(qty * rnd.between(970, 1030) / 1000.0);
                // About 15% of shipped items have no shipped quantity; for weight units it is
                // counted in pieces, quantity over average.
                if (!rnd.chance(15))
                    it.quantidadeExpedido = pieces ? qty : round3(qty / avg);
            }
            item.run({it.seq, it.order, it.product, it.shipped ? 1 : 0, it.quantidade, it.quantidadePeso,
                      it.quantidadeExpedido, it.unit, it.pesoMedio});
            ++sum.items;

            const double weight = statementWeight(it, k.netWeight);
            // Table price 8.00 to 60.00; the sold price differs from it by up to 6% either way.
            const double tablePrice = rnd.between(800, 6000) / 100.0;
            // About one entry in eight is sold at the table price: its flex balance is 0.
            const double soldPrice = rnd.chance(12) ? tablePrice
                                                    : round2(tablePrice * (1.0 + rnd.between(-60, 60) / 1000.0));
            // E.g. weight 12.5 at table 20.00 gives 250.00; sold at 20.60 gives 257.50 and a
            // balance of 7.50, marked 'C'. Only a negative balance is 'D', so a zero one is 'C'.
            const double tableValue = round2(weight * tablePrice);
            const double soldValue = round2(weight * soldPrice);
            const double balance = round2(soldValue - tableValue);
            entry.run({orderSeq, it.seq, agent, date, tablePrice, soldPrice, tableValue, soldValue, balance,
                       balance < 0 ? QStringLiteral("D") : QStringLiteral("C")});
            ++written;
            // Weight and quantity are kept so a return can take a share of the order's first item.
            placed.push_back({it.seq, weight, statementQuantity(it, k.netWeight)});
        }

        // Returns: the first order gets two reports on one item, the second a full return, and
        // about one order in twenty-five a partial return of one item.
        const Placed& target = placed.front();
        // Each report gets the next id and a single item row for the order's first item.
        auto addReport = [&](double weight, double quantity) {
            ++reportId;
            report.run({reportId, orderSeq});
            reportItem.run({reportId, target.seq, weight, quantity});
            ++sum.returnReports;
        };
        // A first item weighing 0 gets no report and leaves the flags unset, so the two reports
        // and the full return move to the next order whose first item has weight.
        if (target.weight <= 0) {
            // nothing to return
        } else if (!twoReportsDone) {
            // 20% and then 10% of the same item.
            addReport(round3(target.weight * 0.2), round3(target.quantity * 0.2));
            addReport(round3(target.weight * 0.1), round3(target.quantity * 0.1));
            twoReportsDone = true;
        } else if (!fullReturnDone) {
            addReport(target.weight, target.quantity);
            fullReturnDone = true;
        } else if (rnd.chance(4)) {
            // A share of 10% to 50% of the item.
            const double share = rnd.between(10, 50) / 100.0;
            addReport(round3(target.weight * share), round3(target.quantity * share));
        }
    }
    sum.entries = written;
    // All rows are committed together, only after the last one is written.
    tx.commit();
    return sum;
}

} // namespace erpdb

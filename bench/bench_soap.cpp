// Writing and reading a message of 10,000 nested contracts through the SOAP runtime, beside
// floors that do the same work: a plain string writer producing the same bytes from the same
// values built beforehand, and pugixml parsing the document with the values taken into plain
// structs. Each side runs in a process of its own, the processes of the two sides alternate and
// the ratio is of their medians. Then the module's whole load, in fresh processes that have shown
// a window as its host has, beside its floor (the same libraries loaded without the module's
// start), with where its time goes, and the registration of every client.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <link.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryFile>
#include <QWidget>

#include <pugixml.hpp>

#include "bench/Sides.h"
#include "platform/soap/Declare.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "platform/soap/Operation.h"
#include "services/Clients.h"
#include "services/cargas/ICargas.h"
#include "services/cargas/Register.h"

#define SOAP_NS benchsoap

namespace benchsoap {

#define BENCH_ENUM_Situacao(V) V(Aberta) V(Fechada) V(Cancelada)
SOAP_ENUM(Situacao, BENCH_ENUM_Situacao)

class Linha2;
using ArrayOfLinha = ::soap::ContractArray<Linha2>;

#define BENCH_Produto2(M) \
    M(Text, Codigo,     OptNil, , ) \
    M(Int,  Quantidade, Opt,    , )
SOAP_CONTRACT(Produto2, BENCH_Produto2)

#define BENCH_Linha2(M) \
    M(Text,   Descricao, OptNil, ,         ) \
    M(Int64,  Id,        Opt,    ,         ) \
    M(Double, Peso,      Opt,    ,         ) \
    M(Object, Produto,   OptNil, Produto2, ) \
    M(Enum,   Situacao,  Opt,    Situacao, )
SOAP_CONTRACT(Linha2, BENCH_Linha2)

#define BENCH_Lote2(M) \
    M(ObjectArray, Linhas, OptNil, ArrayOfLinha, "Linha") \
    M(Text,        Nome,   OptNil, ,             )
SOAP_CONTRACT(Lote2, BENCH_Lote2)
SOAP_ELEMENT(Lote, Lote2)

SOAP_ENUM_DEFINE(Situacao, BENCH_ENUM_Situacao)
const ::soap::ArrayDecl kArray_ArrayOfLinha{"benchsoap", "ArrayOfLinha", ::soap::Cat::Object, "Linha2"};
SOAP_CONTRACT_DEFINE(Produto2, BENCH_Produto2)
SOAP_CONTRACT_DEFINE(Linha2, BENCH_Linha2)
SOAP_CONTRACT_DEFINE(Lote2, BENCH_Lote2)

const ::soap::TypeRow kRows[] = {
    SOAP_ROW_ENUM(Situacao, "", ""),           SOAP_ROW_ARRAY(ArrayOfLinha, "", ""),
    SOAP_ROW_CLASS(Produto2, "", "Produto"),  SOAP_ROW_CLASS(Linha2, "", "Linha"),
    SOAP_ROW_CLASS(Lote2, "", "Lote"),        SOAP_ROW_CLASS(Lote, "", ""),
};
const char* const kNs = "http://bench.local/2004/07/Lotes";
std::string Ns(const char*) { return kNs; }

}  // namespace benchsoap

#undef SOAP_NS

namespace {

using namespace benchsoap;
constexpr int kItems = 10000;
const char* const kSituacao[] = {"Aberta", "Fechada", "Cancelada"};

void EnsureRegistered() {
    if (soap::RemClassRegistry().FindByName("benchsoap", "Lote2")) return;
    soap::RegisterTypeRows(kRows, std::size(kRows), &Ns);
}
void SetFloorPrefix(const std::string& runtimeDocument);

std::unique_ptr<Lote> MakeLote() {
    auto lote = std::make_unique<Lote>();
    ArrayOfLinha linhas;
    for (int i = 0; i < kItems; ++i) {
        auto l = std::make_unique<Linha2>();
        l->SetDescricao(std::string("Linha ").append(std::to_string(i)));
        l->SetId(5000000000LL + i);
        l->SetPeso(i * 0.1);
        auto p = std::make_unique<Produto2>();
        p->SetCodigo(std::string("P").append(std::to_string(i % 97)));
        p->SetQuantidade(i);
        l->SetProduto(std::move(p));
        l->SetSituacao(static_cast<Situacao>(i % 3));
        linhas.Add(std::move(l));
    }
    lote->SetLinhas(std::move(linhas));
    lote->SetNome("Lote");
    return lote;
}

// The values of the message as plain data, built once beside the contracts.
struct PlainLinha {
    std::string descricao, codigo;
    long long id = 0;
    double peso = 0;
    int quantidade = 0, situacao = 0;
};

std::vector<PlainLinha> MakePlain() {
    std::vector<PlainLinha> out(kItems);
    for (int i = 0; i < kItems; ++i) {
        PlainLinha& p = out[i];
        p.descricao = std::string("Linha ").append(std::to_string(i));
        p.id = 5000000000LL + i;
        p.peso = i * 0.1;
        p.codigo = std::string("P").append(std::to_string(i % 97));
        p.quantidade = i;
        p.situacao = i % 3;
    }
    return out;
}

// The write floor: a plain string writer producing the runtime's bytes from the plain data.
void FloorEscape(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}
template <class T>
void FloorNumber(std::string& out, T v) {
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
// The tags of the document, with the prefix the runtime gives its namespace, built once (as a
// typed writer holds them).
struct FloorTags {
    std::string prefix, head, linha, descricao, id, peso, produto, codigo, quantidade, situacao, tail;
    static std::string Open(const std::string& p, const char* n) { return "<" + p + n + ">"; }
    static std::string Close(const std::string& p, const char* n) { return "</" + p + n + ">"; }
    explicit FloorTags(const std::string& p = "ns1:") : prefix(p) {
        const std::string decl = p.empty() ? std::string() : p.substr(0, p.size() - 1);
        head = "<?xml version=\"1.0\" encoding=\"utf-8\"?><" + p +
               "Lote xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
               "xmlns:" + decl + "=\"" + kNs + "\">" + Open(p, "Linhas");
        linha = Open(p, "Linha") + Open(p, "Descricao");
        descricao = Close(p, "Descricao") + Open(p, "Id");
        id = Close(p, "Id") + Open(p, "Peso");
        peso = Close(p, "Peso") + Open(p, "Produto") + Open(p, "Codigo");
        codigo = Close(p, "Codigo") + Open(p, "Quantidade");
        quantidade = Close(p, "Quantidade") + Close(p, "Produto") + Open(p, "Situacao");
        situacao = Close(p, "Situacao") + Close(p, "Linha");
        tail = Close(p, "Linhas") + Open(p, "Nome") + "Lote" + Close(p, "Nome") + Close(p, "Lote");
    }
};
FloorTags g_tags;

// The prefix the runtime's document gives the elements ("ns3:").
std::string PrefixOf(const std::string& xml) {
    const size_t lt = xml.find('<', xml.find("?>"));
    const size_t colon = xml.find(':', lt);
    return xml.substr(lt + 1, colon - lt);
}

// Writes into `out`, which starts at the size of the last document, as the runtime's writer does.
void FloorWriteInto(const std::vector<PlainLinha>& data, std::string& out) {
    const FloorTags& t = g_tags;
    out.clear();
    out += t.head;
    for (const PlainLinha& l : data) {
        out += t.linha;
        FloorEscape(out, l.descricao);
        out += t.descricao;
        FloorNumber(out, l.id);
        out += t.id;
        FloorNumber(out, l.peso);
        out += t.peso;
        FloorEscape(out, l.codigo);
        out += t.codigo;
        FloorNumber(out, l.quantidade);
        out += t.quantidade;
        out += kSituacao[l.situacao];
        out += t.situacao;
    }
    out += t.tail;
}
// A fresh string per document, of the last document's size (as the runtime hands out its own).
std::string FloorWrite(const std::vector<PlainLinha>& data) {
    static size_t last = 256;
    std::string out;
    out.reserve(last + 64);
    FloorWriteInto(data, out);
    last = out.size();
    return out;
}

// pugixml's memory: pages and buffers it frees are kept by size and handed out again, as the
// runtime's per-thread pools keep its objects, so that neither side faults its memory in anew
// on each run. Set once for the whole program (pugixml has one set of functions).
struct KeptBlocks {
    std::map<size_t, std::vector<void*>> free;
    static KeptBlocks& Get() {
        static KeptBlocks* k = new KeptBlocks;  // lives to the end: pugixml may free late
        return *k;
    }
};
void* KeepingAllocate(size_t bytes) {
    auto& list = KeptBlocks::Get().free[bytes];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return static_cast<char*>(p) + 16;
    }
    auto* p = static_cast<char*>(std::malloc(bytes + 16));
    if (!p) return nullptr;
    std::memcpy(p, &bytes, sizeof bytes);
    return p + 16;
}
void KeepingFree(void* block) {
    if (!block) return;
    char* p = static_cast<char*>(block) - 16;
    size_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    KeptBlocks::Get().free[bytes].push_back(p);
}
void KeepPugixmlMemory() { pugi::set_memory_management_functions(KeepingAllocate, KeepingFree); }

// The read floor: pugixml parses the document into one document kept across runs, and the
// values go into plain structs kept across runs too (their strings keep their capacity).
struct ReadFloor {
    pugi::xml_document doc;
    std::vector<PlainLinha> out;
};
// The qualified names the read floor looks its elements up by.
struct FloorNames {
    std::string prefix, linhas, descricao, id, peso, produto, codigo, quantidade, situacao;
    explicit FloorNames(const std::string& p)
        : prefix(p), linhas(p + "Linhas"), descricao(p + "Descricao"), id(p + "Id"), peso(p + "Peso"), produto(p + "Produto"),
          codigo(p + "Codigo"), quantidade(p + "Quantidade"), situacao(p + "Situacao") {}
};

size_t FloorRead(const std::string& xml) {
    static ReadFloor f;
    static FloorNames n(g_tags.prefix);
    if (n.prefix != g_tags.prefix) n = FloorNames(g_tags.prefix);
    f.doc.load_buffer(xml.data(), xml.size());
    size_t count = 0;
    auto number = [](const char* s, auto& v) { std::from_chars(s, s + std::strlen(s), v); };
    for (auto l : f.doc.document_element().child(n.linhas.c_str()).children()) {
        if (count == f.out.size()) f.out.emplace_back();
        PlainLinha& p = f.out[count++];
        p.descricao = l.child(n.descricao.c_str()).text().get();
        number(l.child(n.id.c_str()).text().get(), p.id);
        number(l.child(n.peso.c_str()).text().get(), p.peso);
        auto prod = l.child(n.produto.c_str());
        p.codigo = prod.child(n.codigo.c_str()).text().get();
        number(prod.child(n.quantidade.c_str()).text().get(), p.quantidade);
        std::string_view s = l.child(n.situacao.c_str()).text().get();
        for (int k = 0; k < 3; ++k)
            if (s == kSituacao[k]) p.situacao = k;
    }
    return count;
}

void SetFloorPrefix(const std::string& runtimeDocument) { g_tags = FloorTags(PrefixOf(runtimeDocument)); }

void BM_FloorWrite(benchmark::State& state) {
    EnsureRegistered();
    SetFloorPrefix(soap::WriteDocument(*MakeLote()));
    auto data = MakePlain();
    for (auto _ : state) benchmark::DoNotOptimize(FloorWrite(data));
}
void BM_SoapWrite(benchmark::State& state) {
    EnsureRegistered();
    auto lote = MakeLote();
    for (auto _ : state) benchmark::DoNotOptimize(soap::WriteDocument(*lote));
}
void BM_FloorRead(benchmark::State& state) {
    EnsureRegistered();
    SetFloorPrefix(soap::WriteDocument(*MakeLote()));
    std::string xml = FloorWrite(MakePlain());
    for (auto _ : state) benchmark::DoNotOptimize(FloorRead(xml));
}
void BM_SoapRead(benchmark::State& state) {
    EnsureRegistered();
    std::string xml = soap::WriteDocument(*MakeLote());
    for (auto _ : state) benchmark::DoNotOptimize(soap::ReadDocument(xml));
}
// The cargo client's registration, as the module's load runs it.
void BM_RegisterCargas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        soap::RemClassRegistry().Clear();
        soap::InvRegistry().Clear();
        freight::FinalizeCargas();
        state.ResumeTiming();
        freight::RegisterCargas();
    }
    soap::RemClassRegistry().Clear();
    freight::FinalizeCargas();
}

// Every client's registration (subsystems 2 and 3), as the module's load runs it.
void BM_RegisterClients(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        soap::RemClassRegistry().Clear();
        soap::InvRegistry().Clear();
        services::FinalizeClients();
        state.ResumeTiming();
        services::RegisterClients();
    }
    soap::RemClassRegistry().Clear();
    soap::InvRegistry().Clear();
    services::FinalizeClients();
}

// ---- the cargo service's largest message: AdicionarCargaCompleta with a load of 100 orders,
// every member set; the orders' own contracts and arrays (of two items) are filled too.

constexpr int kOrders = 100;

void EnsureClients() {
    if (soap::InvRegistry().Find("ICargas")) return;
    soap::RemClassRegistry().Clear();
    soap::InvRegistry().Clear();
    services::FinalizeClients();
    services::RegisterClients();
}

const soap::TypeEntry* TypeOf(const soap::Contract& c, int i) {
    return soap::RemClassRegistry().FindByName(c.Declaration().scope, c.Declaration().members[i].type);
}

void FillEvery(soap::Contract& c, int depth, size_t items);

std::unique_ptr<soap::TRemotable> NewFilled(const soap::TypeEntry& e, int depth, size_t items) {
    std::unique_ptr<soap::TRemotable> obj(e.classRef->create());
    FillEvery(static_cast<soap::Contract&>(*obj), depth, items);
    return obj;
}

void FillEvery(soap::Contract& c, int depth, size_t items) {
    using soap::Cat;
    const soap::ContractDecl& d = c.Declaration();
    for (int i = 0; i < d.count; ++i) {
        const soap::TypeEntry* t = IsArrayCat(d.members[i].cat) || d.members[i].cat == Cat::Object ||
                                           d.members[i].cat == Cat::Enum
                                       ? TypeOf(c, i)
                                       : nullptr;
        switch (d.members[i].cat) {
        case Cat::Text: c.SlotSetText(i, std::string(d.members[i].name) + " 12345 & <ç>"); break;
        case Cat::Int: c.SlotSetInt(i, 1000000 + i); break;
        case Cat::Int64: c.SlotSetInt(i, 9007199254740993LL + i); break;
        case Cat::Bool: c.SlotSetInt(i, 1); break;
        case Cat::Double: c.SlotSetDouble(i, 0.1 * i); break;
        case Cat::Enum:
            if (t) c.SlotSetInt(i, t->enumDecl->count - 1);
            break;
        case Cat::Decimal: c.SlotSetObject(i, std::make_unique<soap::TXSDecimal>("123456.789")); break;
        case Cat::DateTime: c.SlotSetObject(i, std::make_unique<soap::TXSDateTime>("2026-12-15T08:30:00-03:00")); break;
        case Cat::Object:
            if (t && depth > 0) c.SlotSetObject(i, NewFilled(*t, depth - 1, 2));
            break;
        case Cat::ObjectArray:
            if (const soap::TypeEntry* item = soap::RemClassRegistry().FindItemType(t); item && depth > 0) {
                soap::ObjectArray a;
                for (size_t k = 0; k < items; ++k) a.Add(NewFilled(*item, depth - 1, 2));
                c.SlotSetObjects(i, std::move(a));
            }
            break;
        case Cat::TextArray: c.SlotSetTexts(i, {"um", "dois"}); break;
        case Cat::IntArray: c.SlotSetInts(i, {1, 2}); break;
        case Cat::EnumArray:
            if (t) c.SlotSetInts(i, {0, 1});
            break;
        case Cat::VariantArray: c.SlotSetVariants(i, {soap::Variant(std::string("v")), soap::Variant(int32_t{7})}); break;
        default: break;
        }
    }
}

std::unique_ptr<soap::Request> MakeCargaCompleta(size_t orders = kOrders) {
    EnsureClients();
    auto req = std::make_unique<soap::Request>(freight::ICargas, "AdicionarCargaCompleta");
    const soap::TypeEntry& completa = soap::RemClassRegistry().GetByName("freight", "CargaIntegracaoCompleta2");
    std::unique_ptr<soap::TRemotable> carga = NewFilled(completa, 2, orders);  // 100 orders, each filled
    req->SlotSetObject(0, std::move(carga));
    return req;
}

// The floor works on the same tree as plain data: element names (interned, as a typed writer
// holds them), attributes and texts. Writing builds it with pugixml's DOM and prints it;
// reading parses it and takes every text out, as a typed reader would.
struct PlainNode {
    const char* name;
    std::string text;
    std::vector<std::pair<const char*, std::string>> attributes;
    std::vector<PlainNode> children;
};

const char* Intern(const char* name) {
    static std::set<std::string> pool;
    return pool.insert(name).first->c_str();
}

PlainNode Plain(pugi::xml_node n) {
    PlainNode p{Intern(n.name()), n.text().get(), {}, {}};
    for (pugi::xml_attribute a : n.attributes()) p.attributes.emplace_back(Intern(a.name()), a.value());
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element) p.children.push_back(Plain(k));
    return p;
}

void Build(pugi::xml_node parent, const PlainNode& p) {
    pugi::xml_node n = parent.append_child(p.name);
    for (auto& [k, v] : p.attributes) n.append_attribute(k) = v.c_str();
    if (!p.text.empty()) n.text().set(p.text.c_str());
    for (const PlainNode& k : p.children) Build(n, k);
}

// Builds the tree into a document kept across runs and prints it into a fresh string of the
// last message's size, as the runtime's writer hands out its own.
std::string FloorWriteTree(const PlainNode& root) {
    static pugi::xml_document doc;
    static size_t last = 256;
    doc.reset();
    Build(doc, root);
    struct Sink : pugi::xml_writer {
        std::string out;
        void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } sink;
    sink.out.reserve(last + 64);
    sink.out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    doc.save(sink, "", pugi::format_raw | pugi::format_no_declaration);
    last = sink.out.size();
    return std::move(sink.out);
}

// Every text of the tree, into strings kept across runs.
void Texts(pugi::xml_node n, std::vector<std::string>& out, size_t& count) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
        if (k.type() == pugi::node_element) {
            if (k.first_child().type() == pugi::node_pcdata) {
                if (count == out.size()) out.emplace_back();
                out[count++] = k.text().get();
            }
            Texts(k, out, count);
        }
    }
}

size_t FloorReadTree(const std::string& xml) {
    static pugi::xml_document doc;
    static std::vector<std::string> texts;
    doc.load_buffer(xml.data(), xml.size());
    size_t count = 0;
    Texts(doc.document_element(), texts, count);
    return count;
}

PlainNode TreeOf(const std::string& xml) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    return Plain(doc.document_element());
}
PlainNode CargaCompletaTree() { return TreeOf(MakeCargaCompleta()->Write().xml); }

void BM_FloorWriteCargaCompleta(benchmark::State& state) {
    const PlainNode tree = CargaCompletaTree();
    for (auto _ : state) benchmark::DoNotOptimize(FloorWriteTree(tree));
}
void BM_SoapWriteCargaCompleta(benchmark::State& state) {
    auto req = MakeCargaCompleta();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string xml = req->Write().xml;
        bytes = xml.size();
        benchmark::DoNotOptimize(xml);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
void BM_FloorReadCargaCompleta(benchmark::State& state) {
    const std::string xml = MakeCargaCompleta()->Write().xml;
    for (auto _ : state) benchmark::DoNotOptimize(FloorReadTree(xml));
}
void BM_SoapReadCargaCompleta(benchmark::State& state) {
    const std::string xml = MakeCargaCompleta()->Write().xml;
    for (auto _ : state) benchmark::DoNotOptimize(soap::ReadRequest(freight::ICargas, xml));
}

BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterCargas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegisterClients)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorWriteCargaCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapWriteCargaCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorReadCargaCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapReadCargaCompleta)->Unit(benchmark::kMillisecond);

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
// Milliseconds of CPU time this process has used: a run is timed by the time it ran, not by the
// time other processes held its core (the machine is shared, and its load moves by the minute).
double CpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Set when a ratio line finds a floor that is not warmed as its side; the program then fails.
bool g_unfairFloor = false;
bool g_broken = false;  // a measurement that could not be made: the run fails
// Set when a ratio misses its target; printed, not a failure of the program.
constexpr double kRatioTarget = 1.5;

// ---- the sides of the ratios, each in a process of its own (this program again, with
// --side=NAME), so that nothing one side sets up for its process (the runtime's pools and
// registries, the heap's state) reaches the other. A process sets its input up and runs three
// times to warm; then the parent has the two processes of a pair run in turn, one run at a time,
// for half a second of their time (at least kRunsPerProcess runs of each), so that both sides
// meet the machine's load at the same moments. A run is timed in the process's CPU time, which
// does not count the time other processes held its core. A floor's process never calls the
// runtime: the document it reads, or whose tree it writes, comes in a file the parent wrote
// (--document=FILE).

constexpr int kRunsPerProcess = 11;
constexpr double kMsPerProcess = 500;

std::string ReadWhole(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + name.toStdString());
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The work of side `name`, set up and ready to run once.
std::function<void()> SideWork(const std::string& name, const std::string& document) {
    if (name == "write") {
        EnsureRegistered();
        std::shared_ptr<Lote> lote = MakeLote();
        return [lote] { benchmark::DoNotOptimize(soap::WriteDocument(*lote)); };
    }
    if (name == "write-floor") {
        g_tags = FloorTags(PrefixOf(document));
        auto plain = std::make_shared<std::vector<PlainLinha>>(MakePlain());
        return [plain] { benchmark::DoNotOptimize(FloorWrite(*plain)); };
    }
    if (name == "read") {
        EnsureRegistered();
        auto xml = std::make_shared<std::string>(soap::WriteDocument(*MakeLote()));
        return [xml] { benchmark::DoNotOptimize(soap::ReadDocument(*xml)); };
    }
    if (name == "read-floor") {
        g_tags = FloorTags(PrefixOf(document));
        auto xml = std::make_shared<std::string>(document);
        return [xml] { benchmark::DoNotOptimize(FloorRead(*xml)); };
    }
    if (name == "cargo-write") {
        std::shared_ptr<soap::Request> req = MakeCargaCompleta();
        return [req] { benchmark::DoNotOptimize(req->Write()); };
    }
    if (name == "cargo-write-floor") {
        auto tree = std::make_shared<PlainNode>(TreeOf(document));
        return [tree] { benchmark::DoNotOptimize(FloorWriteTree(*tree)); };
    }
    if (name == "cargo-read") {
        auto xml = std::make_shared<std::string>(MakeCargaCompleta()->Write().xml);
        return [xml] { benchmark::DoNotOptimize(soap::ReadRequest(freight::ICargas, *xml)); };
    }
    if (name == "cargo-read-floor") {
        auto xml = std::make_shared<std::string>(document);
        return [xml] { benchmark::DoNotOptimize(FloorReadTree(*xml)); };
    }
    throw std::runtime_error("unknown side " + name);
}

// A side's process: it sets its work up and warms it, then runs it once each time the parent
// writes 'r' to --control-in and answers on --control-out with the run's CPU milliseconds and
// minor page faults; anything else, or the pipe's end, ends it.
int RunSide(const bench::ChildOptions& options) {
    const QString document = options.value("document");
    const std::function<void()> once =
        SideWork(options.value("side").toStdString(), document.isEmpty() ? std::string() : ReadWhole(document));
    const int in = options.value("control-in").toInt(), out = options.value("control-out").toInt();
    for (int w = 0; w < 3; ++w) once();
    char c = 0;
    while (read(in, &c, 1) == 1 && c == 'r') {
        const long f0 = MinorFaults();
        const double t0 = CpuNow();
        once();
        const double run[2] = {CpuNow() - t0, static_cast<double>(MinorFaults() - f0)};
        if (write(out, run, sizeof run) != static_cast<ssize_t>(sizeof run)) return 1;
    }
    return 0;
}

// One side's process under the parent's control (this program again, with --side=NAME).
class SideProcess {
public:
    SideProcess(const char* side, const QString& document) : name_(side) {
        int down[2], up[2];
        if (pipe(down) != 0) throw std::runtime_error("cannot make a pipe");
        if (pipe(up) != 0) {
            close(down[0]);
            close(down[1]);
            throw std::runtime_error("cannot make a pipe");
        }
        fcntl(down[1], F_SETFD, FD_CLOEXEC);  // the parent's ends: not in this child nor the next
        fcntl(up[0], F_SETFD, FD_CLOEXEC);
        char exe[4096];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::vector<std::string> args{n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string(),
                                      std::string("--side=") + side,
                                      "--document=" + document.toStdString(),
                                      "--control-in=" + std::to_string(down[0]),
                                      "--control-out=" + std::to_string(up[1])};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool started = n > 0 && posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
        close(down[0]);
        close(up[1]);
        to_ = down[1];
        from_ = up[0];
        if (!started) {
            pid_ = -1;
            throw std::runtime_error(std::string("cannot start the side ") + side);
        }
    }
    SideProcess(const SideProcess&) = delete;
    SideProcess& operator=(const SideProcess&) = delete;
    ~SideProcess() { Finish(); }

    struct Run {
        double ms = 0;
        long faults = 0;
    };
    Run Once() {
        double run[2];
        if (write(to_, "r", 1) != 1 || !ReadAll(run, sizeof run))
            throw std::runtime_error("the side " + name_ + " failed");
        return {run[0], std::lround(run[1])};
    }
    // Ends the process; true when it ended well.
    bool Finish() {
        if (pid_ < 0) return ok_;
        if (write(to_, "q", 1) != 1) ok_ = false;
        close(to_);
        close(from_);
        int status = 0;
        ok_ = waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok_;
        pid_ = -1;
        return ok_;
    }

private:
    bool ReadAll(void* data, size_t size) {
        for (size_t got = 0; got < size;) {
            const ssize_t r = read(from_, static_cast<char*>(data) + got, size - got);
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    }
    std::string name_;
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    bool ok_ = true;
};

// A document written for the floors' processes, removed with this object.
class DocumentFile {
public:
    explicit DocumentFile(const std::string& xml) {
        if (!file_.open() || file_.write(xml.data(), static_cast<qint64>(xml.size())) != static_cast<qint64>(xml.size()) ||
            !file_.flush())
            throw std::runtime_error("cannot write a document for the floors");
    }
    QString name() const { return file_.fileName(); }

private:
    QTemporaryFile file_;
};

double MeanFaults(const std::vector<long>& v) {
    double sum = 0;
    for (long f : v) sum += static_cast<double>(f);
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Runs the two sides in pairs of processes (KELBO_BENCH_REPS pairs, default 15) whose runs
// alternate one by one, so that both sides meet the machine as it is at the same moments, and
// prints the ratio of the medians of all their runs with the minor page faults of each side per
// run. A floor that faults more than ten times as often as its side (counting the side's as at
// least one) is not warmed as the side is: the line says FAIL and the program ends non-zero.
void Beside(const char* what, const char* side, const char* floor, const DocumentFile& document, int items = kItems,
            bool target = true) {
    const int reps = bench::repetitions(15);
    std::signal(SIGPIPE, SIG_IGN);  // a side that dies shows as a failed write, not as this program's end
    std::vector<double> a, b;
    std::vector<long> fa, fb;
    try {
        for (int r = 0; r < reps; ++r) {
            SideProcess one(side, document.name()), other(floor, document.name());
            // The first round waits for both set-ups and is not counted.
            one.Once();
            other.Once();
            double spent = 0;
            for (int k = 0; k < kRunsPerProcess || spent < kMsPerProcess; ++k) {
                SideProcess::Run x, y;
                if ((r + k) % 2 == 0) {
                    x = one.Once();
                    y = other.Once();
                } else {
                    y = other.Once();
                    x = one.Once();
                }
                a.push_back(x.ms);
                b.push_back(y.ms);
                fa.push_back(x.faults);
                fb.push_back(y.faults);
                spent += x.ms + y.ms;
            }
            if (!one.Finish() || !other.Finish()) throw std::runtime_error("a side's process failed at its end");
        }
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", what, e.what());
        g_broken = true;
        return;
    }
    const double runtimeMs = bench::median(a), floorMs = bench::median(b);
    const double ratio = runtimeMs / floorMs;
    const long perRun = std::lround(MeanFaults(fa)), floorPerRun = std::lround(MeanFaults(fb));
    const bool unfair = floorPerRun > 10 * std::max(perRun, 1L);
    g_unfairFloor |= unfair;
    std::printf("%s of %d items: runtime %.2f ms, floor %.2f ms, runtime/floor = %.3f (medians of %zu runs of each side "
                "in CPU time, from %d pairs of processes whose runs alternate, each process warmed by 3 runs and "
                "running for %.1f s of both sides' time, at least %d runs; minor page faults per run: runtime %ld, "
                "floor %ld)",
                what, items, runtimeMs, floorMs, ratio, a.size(), reps, kMsPerProcess / 1e3, kRunsPerProcess, perRun,
                floorPerRun);
    if (target)
        std::printf("; target <= %.2f: %s", kRatioTarget, ratio <= kRatioTarget ? "met" : "MISSED");
    if (unfair) std::printf("; FAIL: the floor faults more than 10x its side, it is not warmed as the side is");
    std::printf("\n");
}

// Where the load's time goes. The module is a thin library whose start routine runs when it
// is loaded, over a core library holding all of its code; loading, in a fresh process, first
// the libraries the core brings (dependencies first), then the core (mapping, relocation, its
// C++ initialisers), then the module (the library start) times each in turn.
const std::string kCorePath = [] {
    std::string p = KELBO_MODULE_PATH;
    return p.substr(0, p.rfind('/') + 1) + "libkelbo_ven107_core.so";
}();

std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> out;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &out);
    return out;
}

std::unique_ptr<QApplication> ChildApplication() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("KELBO_VEN107_SETTINGS");  // and no default file: no module settings
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    static int argc = 1;
    static char arg0[] = "bench_soap";
    static char* argv[] = {arg0, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// Runs `work` in a fresh process and returns the doubles it wrote (empty on failure).
template <class Work>
std::vector<double> InChild(size_t count, Work work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::vector<double> v = work();
        v.resize(count, -1);
        ssize_t bytes = static_cast<ssize_t>(v.size() * sizeof(double));
        _exit(write(fds[1], v.data(), v.size() * sizeof(double)) == bytes ? 0 : 1);
    }
    close(fds[1]);
    std::vector<double> v(count, -1);
    ssize_t bytes = static_cast<ssize_t>(count * sizeof(double));
    if (read(fds[0], v.data(), count * sizeof(double)) != bytes) v.clear();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return v;
}

// The libraries loading the core brings, in the order the loader lists them.
std::vector<std::string> CoreDependencies() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto app = ChildApplication();
        std::vector<std::string> before = LoadedLibraries();
        std::string list;
        if (dlopen(kCorePath.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            for (const std::string& lib : LoadedLibraries())
                if (lib != kCorePath && std::find(before.begin(), before.end(), lib) == before.end())
                    list += lib + "\n";
        }
        _exit(write(fds[1], list.data(), list.size()) == static_cast<ssize_t>(list.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Milliseconds of: the dependencies, the core, the library start; the start again in a
// process whose fonts were loaded before (as a host that shows windows of its own has them).
std::vector<double> PhasedLoad(const std::vector<std::string>& deps, bool warmFonts) {
    return InChild(3, [&]() -> std::vector<double> {
        auto app = ChildApplication();
        if (warmFonts) benchmark::DoNotOptimize(QFontMetrics(QApplication::font()).horizontalAdvance("Ag"));
        double t0 = Now();
        for (auto it = deps.rbegin(); it != deps.rend(); ++it)
            if (!dlopen(it->c_str(), RTLD_NOW | RTLD_LOCAL)) return {};
        double t1 = Now();
        if (!dlopen(kCorePath.c_str(), RTLD_NOW | RTLD_LOCAL)) return {};
        double t2 = Now();
        if (!dlopen(KELBO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL)) return {};
        double t3 = Now();
        return {t1 - t0, t2 - t1, t3 - t2};
    });
}

// The module's whole load in a fresh process, as the host makes it: with the host's Qt and its
// application object there, dlopen of the library (its own dependencies, relocation) and its
// start in the load notification (settings, every client's registration, library start).
// shownWindow: the process has shown a window of its own before, as the ERP's host has when its
// user opens the report (Qt's font database and style are then made); without it the load also
// pays for them, as any Qt program does at its first window.
// Returns milliseconds, or a negative value on failure.
double ChildLoad(bool shownWindow, const std::vector<std::string>* floorLibraries = nullptr) {
    std::vector<double> v = InChild(1, [shownWindow, floorLibraries]() -> std::vector<double> {
        auto app = ChildApplication();
        if (shownWindow) {
            QWidget window;
            window.show();
            QApplication::processEvents();
        }
        double t0 = Now();
        if (floorLibraries) {
            for (auto it = floorLibraries->rbegin(); it != floorLibraries->rend(); ++it)
                if (!dlopen(it->c_str(), RTLD_NOW | RTLD_LOCAL)) return {-1};
            return {Now() - t0};
        }
        void* module = dlopen(KELBO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        return {module ? Now() - t0 : -1};
    });
    return v.empty() ? -1 : v[0];
}

void PrintLoadPhases() {
    if (access(kCorePath.c_str(), R_OK) != 0) return;
    const std::vector<std::string> deps = CoreDependencies();
    std::vector<double> d, c, s, warm;
    for (int r = 0; r < 7; ++r) {
        std::vector<double> cold = PhasedLoad(deps, false), hot = PhasedLoad(deps, true);
        if (cold.size() != 3 || hot.size() != 3) {
            std::printf("module load phases: failed to load the module in phases\n");
            g_broken = true;
            return;
        }
        d.push_back(cold[0]);
        c.push_back(cold[1]);
        s.push_back(cold[2]);
        warm.push_back(hot[2]);
    }
    std::printf("where the load goes (medians of 7 fresh processes): the %zu libraries it brings %.2f ms, its own "
                "code (mapping, relocation, C++ initialisers) %.2f ms, the library start %.2f ms; the start takes "
                "%.2f ms where the fonts were loaded before (as in a host showing windows of its own)\n",
                deps.size(), Median(d), Median(c), Median(s), Median(warm));
}

double RegistrationMs() {
    std::vector<double> t;
    for (int r = 0; r < 7; ++r) {
        soap::RemClassRegistry().Clear();
        soap::InvRegistry().Clear();
        services::FinalizeClients();
        double t0 = Now();
        services::RegisterClients();
        t.push_back(Now() - t0);
    }
    soap::RemClassRegistry().Clear();
    soap::InvRegistry().Clear();
    services::FinalizeClients();
    return Median(t);
}

// Writing throughput across sizes: AdicionarCargaCompleta of about 1 MB and of about 10 MB,
// the two written in turn, as time per byte of the larger over that of the smaller.
void PrintScaling() {
    const size_t probe = soap::WriteRequest("ICargas", "AdicionarCargaCompleta", MakeCargaCompleta()->Args()).xml.size();
    const size_t small = std::max<size_t>(1, kOrders * (size_t{1} << 20) / probe);
    auto one = MakeCargaCompleta(small), ten = MakeCargaCompleta(small * 10);
    const size_t oneBytes = one->Write().xml.size(), tenBytes = ten->Write().xml.size();
    for (int w = 0; w < 3; ++w) {
        benchmark::DoNotOptimize(one->Write());
        benchmark::DoNotOptimize(ten->Write());
    }
    std::vector<double> a, b;
    long faultsOne = 0, faultsTen = 0;
    const int reps = 11;
    for (int r = 0; r < reps; ++r) {
        long f0 = MinorFaults();
        double t0 = Now();
        benchmark::DoNotOptimize(one->Write());
        double t1 = Now();
        long f1 = MinorFaults();
        benchmark::DoNotOptimize(ten->Write());
        double t2 = Now();
        faultsOne += f1 - f0;
        faultsTen += MinorFaults() - f1;
        a.push_back((t1 - t0) / static_cast<double>(oneBytes));
        b.push_back((t2 - t1) / static_cast<double>(tenBytes));
    }
    const double ratio = Median(b) / Median(a);
    std::printf("writing AdicionarCargaCompleta of %zu orders (%zu bytes) and of %zu orders (%zu bytes): %.0f and %.0f MB/s, "
                "time per byte of the larger / the smaller = %.2f (medians of %d alternating runs after 3 warm-up runs "
                "of each; minor page faults per run: %ld and %ld); target <= 1.10: %s\n",
                small, oneBytes, small * 10, tenBytes, 1e-3 / Median(a), 1e-3 / Median(b), ratio, reps, faultsOne / reps,
                faultsTen / reps, ratio <= 1.10 ? "met" : "MISSED");
}

void PrintRatios() {
    EnsureRegistered();
    const std::string xml = soap::WriteDocument(*MakeLote());
    SetFloorPrefix(xml);
    try {
        const DocumentFile document(xml);
        if (xml != FloorWrite(MakePlain())) {
            std::printf("the write floor's bytes differ from the runtime's: no ratio\n");
            g_broken = true;
        } else {
            std::printf("document of %zu bytes; the write floor produces the same bytes\n", xml.size());
            Beside("writing", "write", "write-floor", document);
        }
        Beside("reading", "read", "read-floor", document);
        // The cargo service's largest request, against pugixml building and printing the same
        // tree (not the same bytes) and parsing it.
        const DocumentFile cargo(MakeCargaCompleta()->Write().xml);
        Beside("writing AdicionarCargaCompleta (pugixml DOM floor)", "cargo-write", "cargo-write-floor", cargo, kOrders,
               false);
        Beside("reading AdicionarCargaCompleta", "cargo-read", "cargo-read-floor", cargo, kOrders, false);
    } catch (const std::exception& e) {
        std::printf("the ratios: %s\n", e.what());
        g_broken = true;
    }
    PrintScaling();
    // Beside the load, its floor: the same process loading the same libraries (the ones the module
    // brings, then its core) without the module's start.
    std::vector<std::string> libraries = CoreDependencies();
    libraries.insert(libraries.begin(), kCorePath);
    std::vector<double> loads, floors, firstWindow;
    for (int r = 0; r < 7; ++r) {
        loads.push_back(ChildLoad(true));
        floors.push_back(ChildLoad(true, &libraries));
        firstWindow.push_back(ChildLoad(false));
    }
    const double load = Median(loads), floor = Median(floors), reg = RegistrationMs();
    if (load < 0 || floor < 0 || Median(firstWindow) < 0) {
        std::printf("module load: failed to load %s\n", KELBO_MODULE_PATH);
        g_broken = true;
    } else {
        std::printf("module load as its user waits for it, in a host that has shown a window (dlopen and library "
                    "start, every client registered; medians of 7 fresh processes, alternating): %.2f ms, beside its "
                    "floor, the same %zu libraries loaded without the start, %.2f ms: the start adds %.2f ms (target "
                    "under 20 ms: %s), of which the registration of every client %.2f ms\n",
                    load, libraries.size(), floor, load - floor, load - floor < 20 ? "met" : "MISSED", reg);
        std::printf("module load in a process that has shown no window (it then also makes Qt's font database and "
                    "style, as any Qt program's first window does; no target): %.2f ms\n",
                    Median(firstWindow));
        PrintLoadPhases();
    }
}

}  // namespace

int main(int argc, char** argv) {
    KeepPugixmlMemory();
    const bench::ChildOptions options(argc, argv);
    if (!options.value("side").isEmpty()) {
        try {
            return RunSide(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_soap child: %s\n", e.what());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    if (g_unfairFloor) {
        std::printf("FAIL: a floor was not warmed as its side (see the lines above)\n");
        return 1;
    }
    if (g_broken) {
        std::printf("FAIL: a measurement could not be made (see the lines above)\n");
        return 1;
    }
    return 0;
}

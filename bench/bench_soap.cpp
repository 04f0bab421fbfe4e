// Writing and reading a message of 10,000 nested contracts through the SOAP runtime, beside
// building/printing and parsing the same XML directly with pugixml (the floor); and the
// registration of the cargo client's types; and the cargo service's largest request, written
// and read beside the same tree built, printed and parsed with pugixml.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "platform/soap/Declare.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/Clients.h"
#include "platform/soap/Operation.h"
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
    static bool done = false;
    if (done) return;
    done = true;
    soap::RegisterTypeRows(kRows, std::size(kRows), &Ns);
}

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

// The same document built with pugixml's DOM and printed.
std::string FloorWrite() {
    pugi::xml_document doc;
    auto root = doc.append_child("Lote");
    root.append_attribute("xmlns") = kNs;
    auto linhas = root.append_child("Linhas");
    for (int i = 0; i < kItems; ++i) {
        auto l = linhas.append_child("Linha");
        l.append_child("Descricao").text().set(std::string("Linha ").append(std::to_string(i)).c_str());
        l.append_child("Id").text().set(static_cast<long long>(5000000000LL + i));
        l.append_child("Peso").text().set(i * 0.1);
        auto p = l.append_child("Produto");
        p.append_child("Codigo").text().set(std::string("P").append(std::to_string(i % 97)).c_str());
        p.append_child("Quantidade").text().set(i);
        l.append_child("Situacao").text().set(kSituacao[i % 3]);
    }
    root.append_child("Nome").text().set("Lote");
    std::ostringstream os;
    doc.save(os, "", pugi::format_raw);
    return os.str();
}

struct PlainLinha {
    std::string descricao, codigo;
    long long id = 0;
    double peso = 0;
    int quantidade = 0, situacao = 0;
};

// Parsing the document with pugixml and taking the values into plain structs.
size_t FloorRead(const std::string& xml) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    std::vector<PlainLinha> out;
    for (auto l : doc.document_element().child("Linhas").children()) {
        PlainLinha p;
        p.descricao = l.child("Descricao").text().get();
        p.id = l.child("Id").text().as_llong();
        p.peso = l.child("Peso").text().as_double();
        auto prod = l.child("Produto");
        p.codigo = prod.child("Codigo").text().get();
        p.quantidade = prod.child("Quantidade").text().as_int();
        std::string_view s = l.child("Situacao").text().get();
        for (int k = 0; k < 3; ++k)
            if (s == kSituacao[k]) p.situacao = k;
        out.push_back(std::move(p));
    }
    return out.size();
}

void BM_FloorWrite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FloorWrite());
}
void BM_SoapWrite(benchmark::State& state) {
    EnsureRegistered();
    auto lote = MakeLote();
    for (auto _ : state) benchmark::DoNotOptimize(soap::WriteDocument(*lote));
}
void BM_FloorRead(benchmark::State& state) {
    std::string xml = FloorWrite();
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
            if (const soap::TypeEntry* item =
                    t ? soap::RemClassRegistry().FindByName(t->arrayDecl->scope, t->arrayDecl->itemType) : nullptr;
                item && depth > 0) {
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

std::unique_ptr<soap::Request> MakeCargaCompleta() {
    EnsureClients();
    auto req = std::make_unique<soap::Request>(freight::ICargas, "AdicionarCargaCompleta");
    const soap::TypeEntry& completa = soap::RemClassRegistry().GetByName("freight", "CargaIntegracaoCompleta2");
    std::unique_ptr<soap::TRemotable> carga = NewFilled(completa, 2, kOrders);  // 100 orders, each filled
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

std::string FloorWriteTree(const PlainNode& root) {
    pugi::xml_document doc;
    Build(doc, root);
    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    doc.save(os, "", pugi::format_raw | pugi::format_no_declaration);
    return os.str();
}

void Texts(pugi::xml_node n, std::vector<std::string>& out) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
        if (k.type() == pugi::node_element) {
            if (k.first_child().type() == pugi::node_pcdata) out.emplace_back(k.text().get());
            Texts(k, out);
        }
    }
}

size_t FloorReadTree(const std::string& xml) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    std::vector<std::string> texts;
    Texts(doc.document_element(), texts);
    return texts.size();
}

PlainNode CargaCompletaTree() {
    pugi::xml_document doc;
    const std::string xml = MakeCargaCompleta()->Write().xml;
    doc.load_buffer(xml.data(), xml.size());
    return Plain(doc.document_element());
}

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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times_[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
    void PrintRatios() const {
        auto ratio = [&](const char* what, const char* a, const char* b) {
            auto x = times_.find(a), y = times_.find(b);
            if (x != times_.end() && y != times_.end() && y->second > 0)
                std::printf("%s of %d items: runtime/floor = %.2f (target 2.00)\n", what, kItems, x->second / y->second);
        };
        ratio("writing", "BM_SoapWrite", "BM_FloorWrite");
        ratio("reading", "BM_SoapRead", "BM_FloorRead");
        auto cargo = [&](const char* what, const char* a, const char* b) {
            auto x = times_.find(a), y = times_.find(b);
            if (x != times_.end() && y != times_.end() && y->second > 0)
                std::printf("%s AdicionarCargaCompleta with %d orders: runtime/floor = %.2f (target 2.00)\n", what,
                            kOrders, x->second / y->second);
        };
        cargo("writing", "BM_SoapWriteCargaCompleta", "BM_FloorWriteCargaCompleta");
        cargo("reading", "BM_SoapReadCargaCompleta", "BM_FloorReadCargaCompleta");
        auto reg = times_.find("BM_RegisterCargas");
        if (reg != times_.end()) std::printf("cargo client registration: %.3f ms (target: all clients under 20 ms)\n", reg->second * 1e3);
        auto all = times_.find("BM_RegisterClients");
        if (all != times_.end()) std::printf("registration of every client at load: %.3f ms (target: under 20 ms)\n", all->second * 1e3);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

// Writing and reading a message of 10,000 nested contracts through the SOAP runtime, beside
// building/printing and parsing the same XML directly with pugixml (the floor); and the
// registration of the cargo client's types.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "platform/soap/Declare.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/Clients.h"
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

BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterCargas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegisterClients)->Unit(benchmark::kMicrosecond);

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

/*
 * Describes the trip-monitoring web service to the SOAP runtime. Per-operation parameter lists
 * feed two operation tables: a 27-entry table for the SOAP binding and an 11-entry table that the
 * HTTP GET and HTTP POST bindings share. Each table becomes an InterfaceDecl.
 * RegisterMonitoramento hands the three interfaces and the module's type rows to the global
 * invocation registry. A flag makes a second call do nothing until FinalizeMonitoramento clears
 * it.
 */
#include "services/auxiliary/monitoramento/SiviraFullWebService.h"

#include "platform/soap/Registry.h"
#include "services/auxiliary/monitoramento/MonitoramentoTypes.h"

namespace monitoring {

// Serves as the namespace of all three interfaces and as the base of the SOAP binding's default
// action. Through TypeNamespace it is also the namespace of every registered type. The action
// pattern at registration adds its own slash after this string, so a slash at the end here would
// be doubled.
const char* const kServiceNamespace = "http://www.sivira.com.br/FullWebService";

namespace {

using soap::Cat;

// Operations that take the same parameters share one list.
const soap::ParamDecl kSoapsgrImportarProgramacao[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJUnidade", Cat::Text},
    {"IdUnidade", Cat::Int}, {"programacao", Cat::Object, "programacao"}};
// Only the SOAP copy of this list types IdUnidade as an integer. The HTTP copy sends it as text
// along with the other seven.
const soap::ParamDecl kSoapsgrCancelaProgramacao[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJUnidade", Cat::Text},
    {"IdUnidade", Cat::Int}, {"cdProgramacao", Cat::Text},
    {"cdMotivoCancelaProg", Cat::Text}, {"dsDetalhamentoCancela", Cat::Text},
    {"dsEmail", Cat::Text}};
// dtInicial and dtFinal go out as DateTime here. The HTTP copy declares them as Text, so HTTP
// callers pass already formatted date strings.
const soap::ParamDecl kSoapsgrRetornaReservasCliente[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJUnidade", Cat::Text},
    {"IdUnidade", Cat::Int}, {"dtInicial", Cat::DateTime},
    {"dtFinal", Cat::DateTime}};
// Login and Senha open every parameter list in this file, and for Autenticar they are the whole
// request.
const soap::ParamDecl kSoapAutenticar[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}};
const soap::ParamDecl kSoapImportarViagem[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Viagem", Cat::Object, "Viagem"}};
// For object parameters the third field is the registered type name, and it can differ from the
// parameter name. Vendedor, Gerente, Supervisor and Promotor each carry a Pessoa.
const soap::ParamDecl kSoapImportarVendedor[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Vendedor", Cat::Object, "Pessoa"}};
const soap::ParamDecl kSoapImportarGerente[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Gerente", Cat::Object, "Pessoa"}};
const soap::ParamDecl kSoapImportarSupervisor[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text},
    {"Supervisor", Cat::Object, "Pessoa"}};
const soap::ParamDecl kSoapImportarPromotor[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Promotor", Cat::Object, "Pessoa"}};
const soap::ParamDecl kSoapImportarMotorista[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text},
    {"Motorista", Cat::Object, "Motorista"}};
// The result of this operation is a bare text value, which is why its table entries have no result
// type name.
const soap::ParamDecl kSoapGravarLog[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Texto", Cat::Text},
    {"Arquivo", Cat::Text}};
const soap::ParamDecl kSoapImportarCliente[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Cliente", Cat::Object, "Cliente"}};
const soap::ParamDecl kSoapImportarTransportadora[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text},
    {"Transportadora", Cat::Object, "Transportadora"}};
const soap::ParamDecl kSoapImportarProduto[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Produto", Cat::Object, "Produto"}};
// Shared by RetornarViagemDevolucao and RetornarAnomalias. RetornarNFsEntregues drops
// viagensCanceladas and so needs its own five-entry list.
const soap::ParamDecl kSoapRetornarViagemDevolucao[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJEmissor", Cat::Text},
    {"viagemFechadas", Cat::Bool}, {"viagensCanceladas", Cat::Bool},
    {"periodoHoras", Cat::Int}};
const soap::ParamDecl kSoapCancelarViagem[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"IdViagem", Cat::Int},
    {"Identificador", Cat::Text}, {"Cnpj", Cat::Text}, {"Anomalia", Cat::Text}};
const soap::ParamDecl kSoapConsultaIndicadores[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"IdUnidade", Cat::Int},
    {"TipoRetorno", Cat::Text}, {"CNPJTransportadora", Cat::Text},
    {"InicioPeriodo", Cat::DateTime}, {"FimPeriodo", Cat::DateTime}};
const soap::ParamDecl kSoapImportarRoteiroViagem[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text},
    {"Roteiro", Cat::Object, "RoteiroViagem"}};
const soap::ParamDecl kSoapRetornarNFsEntregues[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJEmissor", Cat::Text},
    {"viagemFechadas", Cat::Bool}, {"periodoHoras", Cat::Int}};
// Also used by ConsultarPlacaDisponivel, which takes the same plate-only request.
const soap::ParamDecl kSoapRetornarStatusVeiculo[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Placa", Cat::Text}};
const soap::ParamDecl kSoapImportarViagemPlanejada[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text},
    {"ViagemPlanejada", Cat::Object, "ViagemPlanejada"}};
const soap::ParamDecl kSoapCancelarViagemPlanejada[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"IdViagem", Cat::Int},
    {"Identificador", Cat::Text}, {"Anomalia", Cat::Text}};
// Each entry gives the wire name, the parameter list, the list's length, the result category and
// the result type name. The length is written by hand and must equal the list's element count, for
// example 8 for kSoapsgrCancelaProgramacao. Five operations reuse another operation's list:
// sgrAdicionarProgramacao, sgrEditarProgramacao, RetornarAnomalias, ConsultarPlacaDisponivel and
// ImportarViagemFaturada. Editing a shared list therefore changes every operation that points at
// it.
const soap::OperationDecl kSoapOperations[] = {
    {"sgrImportarProgramacao", kSoapsgrImportarProgramacao, 5, Cat::Object, "sgrAdicionarProgramacaoResult"},
    {"sgrAdicionarProgramacao", kSoapsgrImportarProgramacao, 5, Cat::Object, "sgrAdicionarProgramacaoResult"},
    {"sgrCancelaProgramacao", kSoapsgrCancelaProgramacao, 8, Cat::Object, "sgrCancelaProgramacaoResult2"},
    {"sgrEditarProgramacao", kSoapsgrImportarProgramacao, 5, Cat::Object, "sgrEditarProgramacaoResult"},
    {"sgrRetornaReservasCliente", kSoapsgrRetornaReservasCliente, 6, Cat::Object, "sgrRetornaReservasClienteResult2"},
    {"Autenticar", kSoapAutenticar, 2, Cat::Object, "Retorno2"},
    {"ImportarViagem", kSoapImportarViagem, 3, Cat::Object, "Retorno2"},
    {"ImportarVendedor", kSoapImportarVendedor, 3, Cat::Object, "Retorno2"},
    {"ImportarGerente", kSoapImportarGerente, 3, Cat::Object, "Retorno2"},
    {"ImportarSupervisor", kSoapImportarSupervisor, 3, Cat::Object, "Retorno2"},
    {"ImportarPromotor", kSoapImportarPromotor, 3, Cat::Object, "Retorno2"},
    {"ImportarMotorista", kSoapImportarMotorista, 3, Cat::Object, "Retorno2"},
    {"GravarLog", kSoapGravarLog, 4, Cat::Text, nullptr},
    {"ImportarCliente", kSoapImportarCliente, 3, Cat::Object, "Retorno2"},
    {"ImportarTransportadora", kSoapImportarTransportadora, 3, Cat::Object, "Retorno2"},
    {"ImportarProduto", kSoapImportarProduto, 3, Cat::Object, "Retorno2"},
    {"RetornarViagemDevolucao", kSoapRetornarViagemDevolucao, 6, Cat::ObjectArray, "ArrayOfRetornoDevolucao2"},
    {"CancelarViagem", kSoapCancelarViagem, 6, Cat::Object, "Retorno2"},
    {"ConsultaIndicadores", kSoapConsultaIndicadores, 7, Cat::ObjectArray, "ArrayOfIndicadores"},
    {"ImportarRoteiroViagem", kSoapImportarRoteiroViagem, 3, Cat::Object, "Retorno2"},
    {"RetornarAnomalias", kSoapRetornarViagemDevolucao, 6, Cat::ObjectArray, "ArrayOfAnomalia2"},
    {"RetornarNFsEntregues", kSoapRetornarNFsEntregues, 5, Cat::ObjectArray, "ArrayOfNotaEntregue2"},
    {"RetornarStatusVeiculo", kSoapRetornarStatusVeiculo, 3, Cat::Object, "StatusVeiculo2"},
    {"ConsultarPlacaDisponivel", kSoapRetornarStatusVeiculo, 3, Cat::Object, "StatusVeiculo2"},
    {"ImportarViagemFaturada", kSoapImportarViagem, 3, Cat::Object, "Retorno2"},
    {"ImportarViagemPlanejada", kSoapImportarViagemPlanejada, 3, Cat::Object, "Retorno2"},
    {"CancelarViagemPlanejada", kSoapCancelarViagemPlanejada, 5, Cat::Object, "Retorno2"},
};

// The HTTP lists keep the SOAP parameter names and order but declare every parameter as Text.
// Integers, dates and flags such as IdUnidade, dtInicial or viagemFechadas are therefore sent as
// strings.
const soap::ParamDecl kHttpsgrCancelaProgramacao[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJUnidade", Cat::Text},
    {"IdUnidade", Cat::Text}, {"cdProgramacao", Cat::Text},
    {"cdMotivoCancelaProg", Cat::Text}, {"dsDetalhamentoCancela", Cat::Text},
    {"dsEmail", Cat::Text}};
const soap::ParamDecl kHttpsgrRetornaReservasCliente[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJUnidade", Cat::Text},
    {"IdUnidade", Cat::Text}, {"dtInicial", Cat::Text}, {"dtFinal", Cat::Text}};
const soap::ParamDecl kHttpAutenticar[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}};
const soap::ParamDecl kHttpGravarLog[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Texto", Cat::Text},
    {"Arquivo", Cat::Text}};
const soap::ParamDecl kHttpRetornarViagemDevolucao[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJEmissor", Cat::Text},
    {"viagemFechadas", Cat::Text}, {"viagensCanceladas", Cat::Text},
    {"periodoHoras", Cat::Text}};
const soap::ParamDecl kHttpCancelarViagem[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"IdViagem", Cat::Text},
    {"Identificador", Cat::Text}, {"Cnpj", Cat::Text}, {"Anomalia", Cat::Text}};
const soap::ParamDecl kHttpRetornarNFsEntregues[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"CNPJEmissor", Cat::Text},
    {"viagemFechadas", Cat::Text}, {"periodoHoras", Cat::Text}};
const soap::ParamDecl kHttpRetornarStatusVeiculo[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"Placa", Cat::Text}};
const soap::ParamDecl kHttpCancelarViagemPlanejada[] = {
    {"Login", Cat::Text}, {"Senha", Cat::Text}, {"IdViagem", Cat::Text},
    {"Identificador", Cat::Text}, {"Anomalia", Cat::Text}};
// This table holds 11 of the SOAP operations, and none of them takes an object parameter. Object
// results use type names without the 2 suffix (Retorno, StatusVeiculo,
// sgrCancelaProgramacaoResult) where the SOAP table uses Retorno2 and the like. The three array
// results keep the same names in both tables.
const soap::OperationDecl kHttpOperations[] = {
    {"sgrCancelaProgramacao", kHttpsgrCancelaProgramacao, 8, Cat::Object, "sgrCancelaProgramacaoResult"},
    {"sgrRetornaReservasCliente", kHttpsgrRetornaReservasCliente, 6, Cat::Object, "sgrRetornaReservasClienteResult"},
    {"Autenticar", kHttpAutenticar, 2, Cat::Object, "Retorno"},
    {"GravarLog", kHttpGravarLog, 4, Cat::Text, nullptr},
    {"RetornarViagemDevolucao", kHttpRetornarViagemDevolucao, 6, Cat::ObjectArray, "ArrayOfRetornoDevolucao2"},
    {"CancelarViagem", kHttpCancelarViagem, 6, Cat::Object, "Retorno"},
    {"RetornarAnomalias", kHttpRetornarViagemDevolucao, 6, Cat::ObjectArray, "ArrayOfAnomalia2"},
    {"RetornarNFsEntregues", kHttpRetornarNFsEntregues, 5, Cat::ObjectArray, "ArrayOfNotaEntregue2"},
    {"RetornarStatusVeiculo", kHttpRetornarStatusVeiculo, 3, Cat::Object, "StatusVeiculo"},
    {"ConsultarPlacaDisponivel", kHttpRetornarStatusVeiculo, 3, Cat::Object, "StatusVeiculo"},
    {"CancelarViagemPlanejada", kHttpCancelarViagemPlanejada, 5, Cat::Object, "Retorno"},
};

// Set by the first RegisterMonitoramento and cleared only by FinalizeMonitoramento. It is the only
// state in this file that changes after start-up.
bool g_registered = false;

// Ignores the type name it receives and returns the service namespace, so every row from TypeRows
// is registered under that one namespace.
std::string TypeNamespace(const char*) { return kServiceNamespace; }

}  // namespace

// The operation count is taken from the table's size, so adding or removing an entry in
// kSoapOperations needs no other edit here.
const soap::InterfaceDecl SiviraFullWebServiceSoap{"monitoring", "SiviraFullWebServiceSoap",
                                                   "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", kSoapOperations,
                                                   sizeof kSoapOperations / sizeof kSoapOperations[0]};
// The GET and POST bindings differ only in name and identifier string. Both point at the same
// kHttpOperations table.
const soap::InterfaceDecl SiviraFullWebServiceHttpGet{"monitoring", "SiviraFullWebServiceHttpGet",
                                                      "{B967EE7D-5068-8102-A688-E873E4CF59D9}", kHttpOperations,
                                                      sizeof kHttpOperations / sizeof kHttpOperations[0]};
const soap::InterfaceDecl SiviraFullWebServiceHttpPost{"monitoring", "SiviraFullWebServiceHttpPost",
                                                       "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", kHttpOperations,
                                                       sizeof kHttpOperations / sizeof kHttpOperations[0]};

void RegisterMonitoramento() {
    if (g_registered) return;
    // The flag is set before any registration call. A repeated call made while registration is
    // still running therefore also returns at once.
    g_registered = true;
    auto& inv = soap::InvRegistry();
    inv.RegisterInterface(SiviraFullWebServiceSoap, kServiceNamespace, "utf-8", "", "");
    // Gives the namespace, a single slash and the %operationName% placeholder, one action pattern
    // for all 27 SOAP operations.
    inv.RegisterDefaultSOAPAction(SiviraFullWebServiceSoap, std::string(kServiceNamespace) + "/%operationName%");
    inv.RegisterInvokeOptions(SiviraFullWebServiceSoap, soap::ioDocument);
    // The HTTP bindings: no SOAP action and no invoke options, so the runtime's RPC style.
    for (const soap::InterfaceDecl* http : {&SiviraFullWebServiceHttpGet, &SiviraFullWebServiceHttpPost}) {
        inv.RegisterInterface(*http, kServiceNamespace, "utf-8", "", "");
        inv.RegisterDefaultSOAPAction(*http, "");
    }
    size_t count = 0;
    // count starts at 0 and is handed to TypeRows to set. The types are registered only after all
    // three interfaces, each row with TypeNamespace as its namespace source.
    const soap::TypeRow* rows = TypeRows(&count);
    soap::RegisterTypeRows(rows, count, &TypeNamespace);
}

// A later RegisterMonitoramento then makes every interface and type registration call again on the
// same registry.
void FinalizeMonitoramento() { g_registered = false; }

}  // namespace monitoring

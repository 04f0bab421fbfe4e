/*
 * Declares the ICTe SOAP interface as static tables and registers it along with the type row sets
 * it depends on. Each operation row names an operation, points at a parameter array, gives that
 * array's entry count, and names the result wrapper type. Operations with identical parameters
 * share one array. RegisterCTe passes ICTe and ten row sets to RegisterFreightInterface, then
 * registers the CTe-owned rows directly with NamespaceOf. A file-local flag turns repeat calls
 * into no-ops until FinalizeCTe clears it.
 */
#include "services/fiscal/cte/ICTe.h"

#include "platform/soap/Registry.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/ServiceRegistration.h"
#include "services/fiscal/cte/CTeTypes.h"

namespace freight {

namespace {

using soap::Cat;

// Also the parameters of BuscarCTes, BuscarFaturaCTes.
const soap::ParamDecl kBuscarAverbacaoCTes[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Same as kBuscarAverbacaoCTes with token inserted third, between tipoDocumentoRetorno and inicio,
// whereas kBuscarCTesPorPeriodoTk puts token last; entries are declared in the order the table
// hands them over.
const soap::ParamDecl kBuscarCTesTk[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"token", Cat::Text},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Identifies the load by a plain integer protocol rather than the Protocolos4 object used by the
// general search.
const soap::ParamDecl kBuscarCTesPorCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Same shape as the per-load search, keyed by an occurrence integration protocol instead.
const soap::ParamDecl kBuscarCTesPorOcorrencia[] = {
    {"protocoloIntegracaoOcorrencia", Cat::Int},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Both bank-slip identifiers are Text, so leading zeros in either value reach the request
// untouched.
const soap::ParamDecl kBuscarCTesPorBoleto[] = {
    {"nossoNumeroBoleto", Cat::Text},
    {"numeroBanco", Cat::Text},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Dates travel as Text, not DateTime, so their formatting is the caller's job; the two trailing
// Text filters make this array seven entries long.
const soap::ParamDecl kBuscarCTesPorPeriodo[] = {
    {"dataInicial", Cat::Text},
    {"dataFinal", Cat::Text},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
    {"codigoTipoOperacao", Cat::Text},
    {"situacao", Cat::Text},
};
// The kBuscarCTesPorPeriodo list plus a trailing token, giving eight entries to match its table
// row.
const soap::ParamDecl kBuscarCTesPorPeriodoTk[] = {
    {"dataInicial", Cat::Text},
    {"dataFinal", Cat::Text},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
    {"codigoTipoOperacao", Cat::Text},
    {"situacao", Cat::Text},
    {"token", Cat::Text},
};
// codificarUTF8 is declared as Text rather than a boolean category, so callers supply it as a
// string.
const soap::ParamDecl kBuscarCTesComplementaresAguardandoIntegracao[] = {
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"codificarUTF8", Cat::Text},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Also the parameters of ConfirmarRecebimentoCancelamentoCTeComplementar,
// ConfirmarConsultaCTeCancelado, BuscarFaturasCTePorProtocolo, ConfirmarIntegracaoCTeFaturado.
const soap::ParamDecl kConfirmarIntegracaoCTeComplementar[] = {
    {"protocoloCTe", Cat::Int},
};
// The CamposCCe2 object comes before the CT-e protocol it applies to.
const soap::ParamDecl kGerarCCe[] = {
    {"camposCCe", Cat::Object, "CamposCCe2"},
    {"protocoloCTe", Cat::Int},
};
// Takes a complete CCe2 object and no separate protocol.
const soap::ParamDecl kEnviarCCe[] = {
    {"cce", Cat::Object, "CCe2"},
};
// Non-paged lookup, with no inicio or limite.
const soap::ParamDecl kBuscarCTePorProtocolo[] = {
    {"protocoloCTe", Cat::Int},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
};
// Same shape as kConfirmarPagamentoCTe, with a forecast date instead of a payment date.
const soap::ParamDecl kInformarPrevisaoPagamentoCTe[] = {
    {"protocoloCTe", Cat::Int},
    {"dataPrevisaoPagamento", Cat::Text},
    {"observacao", Cat::Text},
};
// The payment date is Text, in line with the other date parameters in this file.
const soap::ParamDecl kConfirmarPagamentoCTe[] = {
    {"protocoloCTe", Cat::Int},
    {"dataPagamento", Cat::Text},
    {"observacao", Cat::Text},
};
// Also the parameters of BuscarCTesFaturadosPendenteDeIntegracao.
const soap::ParamDecl kBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Paging comes before the date range here, the reverse of the other period searches.
const soap::ParamDecl kBuscarTitulosPorPeriodo[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
    {"dataInicial", Cat::Text},
    {"dataFinal", Cat::Text},
};
// statusCTe is free Text, not an enum category.
const soap::ParamDecl kBuscarCTeCanceladoPorProtocolo[] = {
    {"protocoloCTe", Cat::Int},
    {"statusCTe", Cat::Text},
};
// kBuscarCTesPorPeriodo without its two trailing filters, leaving five entries.
const soap::ParamDecl kBuscarOutrosDocsPorPeriodo[] = {
    {"dataInicial", Cat::Text},
    {"dataFinal", Cat::Text},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// The only parameters in this file declared Decimal besides valorCTeSustituicao.
const soap::ParamDecl kQuitarTituloCTe[] = {
    {"codigoTitulo", Cat::Int},
    {"dataPagamento", Cat::Text},
    {"observacao", Cat::Text},
    {"valorAcrescimo", Cat::Decimal},
    {"valorDesconto", Cat::Decimal},
};
// A single Text key.
const soap::ParamDecl kBuscarNotaFiscal[] = {
    {"chaveNFe", Cat::Text},
};
// The one TextArray parameter, mapped to the ArrayOfstring wire type.
const soap::ParamDecl kVerificarSituacaoCTe[] = {
    {"chavesCTe", Cat::TextArray, "ArrayOfstring"},
};
// Raw bytes under the StreamBody type, the same pairing IMDFe's EnviarArquivoXMLMDFe uses.
const soap::ParamDecl kEnviarArquivoXMLCTe[] = {
    {"arquivo", Cat::Bytes, "StreamBody"},
};
// Six entries, all scalar; the table row for AnularCTe must say 6.
const soap::ParamDecl kAnularCTe[] = {
    {"protocoloCTe", Cat::Int},
    {"dataEventoDesacordo", Cat::Text},
    {"valorCTeSustituicao", Cat::Decimal},
    {"cnpjTomador", Cat::Text},
    {"observacaoCTeAnulacao", Cat::Text},
    {"observacaoCTeSustituicao", Cat::Text},
};
// Carries a CTe object array under ArrayOfCTe with an upper-case parameter name.
const soap::ParamDecl kIntegrarDadosCTesAnteriores[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"Ctes", Cat::ObjectArray, "ArrayOfCTe"},
};
// Like kIntegrarDadosCTesAnteriores, but the array holds TokenCte entries instead of full CT-e
// objects.
const soap::ParamDecl kIntegrarCTesAnteriores[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"TokensXMLCtes", Cat::ObjectArray, "ArrayOfTokenCte"},
};
// A single load protocol as Int.
const soap::ParamDecl kReemitirCTesRejeitados[] = {
    {"protocoloCarga", Cat::Int},
};
// One wrapper object carries the whole payment result.
const soap::ParamDecl kRetornarIntegracaoPagamento[] = {
    {"retornoIntegracaoPagamento", Cat::Object, "RetornoIntegracaoPagamento2"},
};
// Also the parameters of BuscarDadosAverbacao.
const soap::ParamDecl kBuscarCTePorChave[] = {
    {"chaveCTe", Cat::Text},
};
// Same trailing Text identifiers as kEnviarDadosAverbacao, after a CTe3 object.
const soap::ParamDecl kEnviarCTeAnterior[] = {
    {"cte", Cat::Object, "CTe3"},
    {"numeroCarga", Cat::Text},
    {"numeroBooking", Cat::Text},
    {"numeroOS", Cat::Text},
};
// Three Text identifiers follow the DadosAverbacao2 object.
const soap::ParamDecl kEnviarDadosAverbacao[] = {
    {"dadosAverbacao", Cat::Object, "DadosAverbacao2"},
    {"numeroCarga", Cat::Text},
    {"numeroBooking", Cat::Text},
    {"numeroOS", Cat::Text},
};
// A single DadosDoMercante2 object.
const soap::ParamDecl kSalvarDadosDoMercante[] = {
    {"dadosDoMercante", Cat::Object, "DadosDoMercante2"},
};
// Distinct from kIntegrarDadosCTesAnteriores: one DadosCTes2 object rather than protocol plus
// array.
const soap::ParamDecl kIntegrarDadosCTeAnteriores[] = {
    {"dadosCtes", Cat::Object, "DadosCTes2"},
};
// A single request object.
const soap::ParamDecl kRealizarAnulacaoGerencial[] = {
    {"requestAnulacao", Cat::Object, "RequestAnulacaoGerencial2"},
};
// The CTe3 object comes before the integer load protocol.
const soap::ParamDecl kEnviarCTe[] = {
    {"cte", Cat::Object, "CTe3"},
    {"protocoloCarga", Cat::Int},
};

// The third field is written by hand, not derived with sizeof, so it must equal the referenced
// array's length; adding a parameter means updating every row that shares that array, as
// kConfirmarIntegracaoCTeComplementar backs four rows with count 1. Row order is the interface's
// operation order.
const soap::OperationDecl kOperations[] = {
    {"BuscarAverbacaoCTes", kBuscarAverbacaoCTes, 4, Cat::Object, "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2"},
    {"BuscarCTes", kBuscarAverbacaoCTes, 4, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesTk", kBuscarCTesTk, 5, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorCarga", kBuscarCTesPorCarga, 4, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorOcorrencia", kBuscarCTesPorOcorrencia, 4, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorBoleto", kBuscarCTesPorBoleto, 5, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorPeriodo", kBuscarCTesPorPeriodo, 7, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorPeriodoTk", kBuscarCTesPorPeriodoTk, 8, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesComplementaresAguardandoIntegracao", kBuscarCTesComplementaresAguardandoIntegracao, 4, Cat::Object, "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2"},
    {"ConfirmarIntegracaoCTeComplementar", kConfirmarIntegracaoCTeComplementar, 1, Cat::Object, "RetornoOfboolean2"},
    {"GerarCCe", kGerarCCe, 2, Cat::Object, "RetornoOfboolean2"},
    {"EnviarCCe", kEnviarCCe, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar", kConfirmarIntegracaoCTeComplementar, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCTePorProtocolo", kBuscarCTePorProtocolo, 2, Cat::Object, "RetornoOfCTepIzbOyUQ2"},
    {"InformarPrevisaoPagamentoCTe", kInformarPrevisaoPagamentoCTe, 3, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarPagamentoCTe", kConfirmarPagamentoCTe, 3, Cat::Object, "RetornoOfboolean2"},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", kBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, 2, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"BuscarTitulosPorPeriodo", kBuscarTitulosPorPeriodo, 4, Cat::Object, "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2"},
    {"BuscarCTeCanceladoPorProtocolo", kBuscarCTeCanceladoPorProtocolo, 2, Cat::Object, "RetornoOfCTepIzbOyUQ2"},
    {"ConfirmarConsultaCTeCancelado", kConfirmarIntegracaoCTeComplementar, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarOutrosDocsPorPeriodo", kBuscarOutrosDocsPorPeriodo, 5, Cat::Object, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarFaturaCTes", kBuscarAverbacaoCTes, 4, Cat::Object, "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2"},
    {"QuitarTituloCTe", kQuitarTituloCTe, 5, Cat::Object, "RetornoOfboolean2"},
    {"BuscarFaturasCTePorProtocolo", kConfirmarIntegracaoCTeComplementar, 1, Cat::Object, "RetornoOfFaturasCTepIzbOyUQ2"},
    {"BuscarNotaFiscal", kBuscarNotaFiscal, 1, Cat::Object, "RetornoOfDocumentosCTepIzbOyUQ2"},
    {"BuscarCTesFaturadosPendenteDeIntegracao", kBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, 2, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"ConfirmarIntegracaoCTeFaturado", kConfirmarIntegracaoCTeComplementar, 1, Cat::Object, "RetornoOfboolean2"},
    {"VerificarSituacaoCTe", kVerificarSituacaoCTe, 1, Cat::Object, "RetornoOfArrayOfSituacaoCTepIzbOyUQ2"},
    {"EnviarArquivoXMLCTe", kEnviarArquivoXMLCTe, 1, Cat::Object, "RetornoOfstring2"},
    {"AnularCTe", kAnularCTe, 6, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarDadosCTesAnteriores", kIntegrarDadosCTesAnteriores, 2, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarCTesAnteriores", kIntegrarCTesAnteriores, 2, Cat::Object, "RetornoOfboolean2"},
    {"ReemitirCTesRejeitados", kReemitirCTesRejeitados, 1, Cat::Object, "RetornoOfboolean2"},
    {"RetornarIntegracaoPagamento", kRetornarIntegracaoPagamento, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCTePorChave", kBuscarCTePorChave, 1, Cat::Object, "RetornoOfCTe_S2VakUsz2"},
    {"EnviarCTeAnterior", kEnviarCTeAnterior, 4, Cat::Object, "RetornoOfboolean2"},
    {"EnviarDadosAverbacao", kEnviarDadosAverbacao, 4, Cat::Object, "RetornoOfboolean2"},
    {"BuscarDadosAverbacao", kBuscarCTePorChave, 1, Cat::Object, "RetornoOfArrayOfDadosAverbacao_S2VakUsz2"},
    {"SalvarDadosDoMercante", kSalvarDadosDoMercante, 1, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarDadosCTeAnteriores", kIntegrarDadosCTeAnteriores, 1, Cat::Object, "RetornoOfboolean2"},
    {"RealizarAnulacaoGerencial", kRealizarAnulacaoGerencial, 1, Cat::Object, "RetornoOfboolean2"},
    {"EnviarCTe", kEnviarCTe, 2, Cat::Object, "RetornoOfboolean2"},
};

// Start guard read and set by RegisterCTe, cleared by FinalizeCTe.
bool g_registered = false;

}  // namespace

// The operation count is computed from the table, 42 rows here, and is narrowed to uint16_t, which
// is ample for that size.
const soap::InterfaceDecl ICTe{"freight", "ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", kOperations,
    static_cast<uint16_t>(sizeof kOperations / sizeof kOperations[0])};

void RegisterCTe() {
    // Repeat calls return without touching the registry.
    if (g_registered) return;
    // Set before any registration work, so a call made while registration is in progress also
    // returns at once.
    g_registered = true;
    // Passes the CTe row set first, followed by the shared cargo, people, documents, fleet and
    // notes sets this interface's types depend on.
    RegisterFreightInterface(ICTe, {CTeTypeRows(), CargasEnumerationRows(), CargasArrayRows(), CargasWrapperRows(), PessoasRows(), CargasLoadIntegrationRows(), CargasLoadMessageRows(), DocumentosCTeRows(), CargasFrotaRows(), NotasPedidosRows()});
    const RowList own = CTeTypeRows();
    // The own rows go through the registry a second time with NamespaceOf resolving their
    // namespace, apart from the list passed above.
    soap::RegisterTypeRows(own.rows, own.count, &NamespaceOf);
}

// Clearing the flag lets the next RegisterCTe run the full registration again.
void FinalizeCTe() { g_registered = false; }

}  // namespace freight

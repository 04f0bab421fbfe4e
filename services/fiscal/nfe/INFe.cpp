/*
 * Declares the invoice interface INFe as data and registers it together with its types. Each
 * operation row points at a static parameter array, gives that array's length as a number kept by
 * hand, and names its result wrapper type; several operations share one parameter array.
 * RegisterNFe hands INFe to RegisterFreightInterface with twelve row lists, from NFe's own through
 * the manifest, CTe and cargo lists, and then registers NFe's rows itself. A file-local flag makes
 * repeated calls return early until FinalizeNFe clears it.
 */
#include "services/fiscal/nfe/INFe.h"

#include "platform/soap/Registry.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/ServiceRegistration.h"
#include "services/fiscal/nfe/NFeTypes.h"
#include "services/fiscal/mdfe/MDFeTypes.h"
#include "services/fiscal/cte/CTeTypes.h"

namespace freight {

namespace {

using soap::Cat;

// Five entries, matching the count 5 in kOperations; inicio and limite also appear in the other
// paged searches except BuscarNotasPorNumeroCarga.
const soap::ParamDecl kBuscarNotasFiscaisVinculadas[] = {
    {"protocoloCarga", Cat::Int},
    {"protocoloPedido", Cat::Int},
    {"chaveCTe", Cat::Text},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Also the parameters of EnviarStreamImagemOcorrencia.
const soap::ParamDecl kEnviarStreamImagemCanhoto[] = {
    {"imagem", Cat::Bytes, "StreamBody"},
};
// Two of the fields of kEnviarImagemCanhoto, usuario and tokenImagem; both operations answer
// RetornoOfboolean2.
const soap::ParamDecl kEnviarImagemCanhotoLeituraOCR[] = {
    {"usuario", Cat::Int},
    {"tokenImagem", Cat::Text},
};
// Ten entries, hence the count 10; dataEntregaNotaCliente is the only parameter in this file with
// the fourth field set, and its type name is left empty.
const soap::ParamDecl kEnviarImagemCanhoto[] = {
    {"latitude", Cat::Text},
    {"longitude", Cat::Text},
    {"usuario", Cat::Int},
    {"canhoto", Cat::Int},
    {"tokenImagem", Cat::Text},
    {"dataEntregaNotaCliente", Cat::DateTime, "", true},
    {"chaveNFe", Cat::Text},
    {"numeroNota", Cat::Int},
    {"serieNota", Cat::Int},
    {"cnpjCpfEmissor", Cat::Text},
};
// codigoTipoOperacao is also the last parameter of kBuscarNotasPorNumeroCarga.
const soap::ParamDecl kBuscarCargasAguardandoNotasFiscais[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
    {"codigoTipoOperacao", Cat::Text},
};
// Protocolos4, the type of protocolo here and in six more arrays, is not one of NFeTypes.cpp's
// rows.
const soap::ParamDecl kConfirmarRecebimentoCargaAguardandoNotasFiscais[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
// Also the parameters of EnviarXMLNotaFiscal.
const soap::ParamDecl kEnviarArquivoXMLNFe[] = {
    {"arquivo", Cat::Bytes, "StreamBody"},
};
// ArrayOfTokenNF is one of NFeTypes.cpp's array rows;
// kIntegrarNotasFiscaisComAverbacaoeValePedagio starts with these same two entries.
const soap::ParamDecl kIntegrarNotasFiscais[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"TokensXMLNotasFiscais", Cat::ObjectArray, "ArrayOfTokenNF"},
};
// ValePedagio4 is the manifest contract from MDFeTypes.h, which is why that header is included.
const soap::ParamDecl kIntegrarNotasFiscaisComAverbacaoeValePedagio[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"TokensXMLNotasFiscais", Cat::ObjectArray, "ArrayOfTokenNF"},
    {"Averbacao", Cat::Object, "Averbacao2"},
    {"ValePedagio", Cat::Object, "ValePedagio4"},
};
// Parameters name type classes such as TokenNF2, not element classes; this operation alone answers
// RetornoOfint2.
const soap::ParamDecl kIntegrarNotaFiscal[] = {
    {"tokenXML", Cat::Object, "TokenNF2"},
};
// Also the parameters of ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario.
const soap::ParamDecl kInformarCancelamentoNotaFiscal[] = {
    {"protocoloNFe", Cat::Int},
};
// Two single objects, Pedido7 and TokenNF2, with no array parameter.
const soap::ParamDecl kIntegrarNotaFiscalPorPedido[] = {
    {"Pedido", Cat::Object, "Pedido7"},
    {"TokenXMLNotaFiscal", Cat::Object, "TokenNF2"},
};
const soap::ParamDecl kSolicitarNotasFiscais[] = {
    {"protocoloCarga", Cat::Int},
};
// The result RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2 is registered by NFeTypes.cpp.
const soap::ParamDecl kBuscarCanhotosAvulsos[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Also the parameters of BuscarCanhotosNotasFiscaisDigitalizados.
const soap::ParamDecl kBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Both deletions take Protocolos4 first; this one keys on a Text chaveNFe, kExcluirNotaFiscal on
// an Int protocoloNotaFiscal.
const soap::ParamDecl kExcluirNotaFiscalPorChave[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"chaveNFe", Cat::Text},
};
const soap::ParamDecl kExcluirNotaFiscal[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"protocoloNotaFiscal", Cat::Int},
};
// NotaFiscal4 here and ArrayOfNotaFiscal2 in the next three arrays are distinct type names.
const soap::ParamDecl kRemoverNotaFiscal[] = {
    {"notaFiscal", Cat::Object, "NotaFiscal4"},
};
// ArrayOfNotaFiscal2 is shared with kInformarDadosContabeisNotaFiscal and
// kIntegrarDadosNotasFiscais.
const soap::ParamDecl kInformarNotasFiscaisPorNumeroControle[] = {
    {"notasFiscais", Cat::ObjectArray, "ArrayOfNotaFiscal2"},
    {"NumeroControle", Cat::Text},
};
const soap::ParamDecl kInformarDadosContabeisNotaFiscal[] = {
    {"notasFiscais", Cat::ObjectArray, "ArrayOfNotaFiscal2"},
};
const soap::ParamDecl kIntegrarDadosNotasFiscais[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"notasFiscais", Cat::ObjectArray, "ArrayOfNotaFiscal2"},
};
// Canhoto2 is passed as one object.
const soap::ParamDecl kEnviarDigitalizacaoCanhoto[] = {
    {"canhotoIntegracao", Cat::Object, "Canhoto2"},
};
// The same usuario and tokenImagem as the OCR call, with ocorrencia between them.
const soap::ParamDecl kEnviarImagemOcorrencia[] = {
    {"usuario", Cat::Int},
    {"ocorrencia", Cat::Int},
    {"tokenImagem", Cat::Text},
};
// Also the parameters of BuscarCanhoto.
const soap::ParamDecl kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais[] = {
    {"protocolo", Cat::Int},
};
// Answers the same RetornoOfCanhotoNotaFiscal6G1AQy_Sx2 as BuscarCanhoto, which takes an Int
// protocolo instead of a Text key.
const soap::ParamDecl kBuscarCanhotoPorChaveNFe[] = {
    {"chaveNFe", Cat::Text},
};
const soap::ParamDecl kSolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido", Cat::Int},
    {"motivoDoCancelamento", Cat::Text},
};
// taraContainer is the only Decimal parameter here; both lists are ArrayOfstring.
const soap::ParamDecl kEnvioNFeColeta[] = {
    {"numeroOS", Cat::Text},
    {"numeroContainer", Cat::Text},
    {"taraContainer", Cat::Decimal},
    {"listaLacres", Cat::TextArray, "ArrayOfstring"},
    {"listaChaves", Cat::TextArray, "ArrayOfstring"},
};
// Unlike the other operations answering with a page wrapper, this one takes no inicio or limite.
const soap::ParamDecl kBuscarNotasPorNumeroCarga[] = {
    {"numerosCarga", Cat::TextArray, "ArrayOfstring"},
    {"dataCriacaoCargaInicial", Cat::Text},
    {"dataCriacaoCargaFinal", Cat::Text},
    {"codigoIntegracaoFilial", Cat::Text},
    {"destinatario", Cat::Text},
    {"codigoTipoOperacao", Cat::Text},
};
// ArrayOfNotaFiscalChave is registered among NFeTypes.cpp's array rows.
const soap::ParamDecl kVincularNotaFiscal[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"listaNotasFiscaisChaves", Cat::ObjectArray, "ArrayOfNotaFiscalChave"},
};

// Fields: name, parameter array, its length, result category and result type name; all 34 rows
// answer Cat::Object. A count larger than the array it names would point past that array's end.
const soap::OperationDecl kOperations[] = {
    {"BuscarNotasFiscaisVinculadas", kBuscarNotasFiscaisVinculadas, 5, Cat::Object, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"},
    {"EnviarStreamImagemCanhoto", kEnviarStreamImagemCanhoto, 1, Cat::Object, "RetornoOfstring2"},
    {"EnviarImagemCanhotoLeituraOCR", kEnviarImagemCanhotoLeituraOCR, 2, Cat::Object, "RetornoOfboolean2"},
    {"EnviarImagemCanhoto", kEnviarImagemCanhoto, 10, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargasAguardandoNotasFiscais", kBuscarCargasAguardandoNotasFiscais, 3, Cat::Object, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", kConfirmarRecebimentoCargaAguardandoNotasFiscais, 1, Cat::Object, "RetornoOfboolean2"},
    {"EnviarArquivoXMLNFe", kEnviarArquivoXMLNFe, 1, Cat::Object, "RetornoOfstring2"},
    {"IntegrarNotasFiscais", kIntegrarNotasFiscais, 2, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", kIntegrarNotasFiscaisComAverbacaoeValePedagio, 4, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarNotaFiscal", kIntegrarNotaFiscal, 1, Cat::Object, "RetornoOfint2"},
    {"InformarCancelamentoNotaFiscal", kInformarCancelamentoNotaFiscal, 1, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarNotaFiscalPorPedido", kIntegrarNotaFiscalPorPedido, 2, Cat::Object, "RetornoOfboolean2"},
    {"SolicitarNotasFiscais", kSolicitarNotasFiscais, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCanhotosAvulsos", kBuscarCanhotosAvulsos, 3, Cat::Object, "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2"},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", kBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, 2, Cat::Object, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", kInformarCancelamentoNotaFiscal, 1, Cat::Object, "RetornoOfboolean2"},
    {"ExcluirNotaFiscalPorChave", kExcluirNotaFiscalPorChave, 2, Cat::Object, "RetornoOfboolean2"},
    {"ExcluirNotaFiscal", kExcluirNotaFiscal, 2, Cat::Object, "RetornoOfboolean2"},
    {"RemoverNotaFiscal", kRemoverNotaFiscal, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarNotasFiscaisPorNumeroControle", kInformarNotasFiscaisPorNumeroControle, 2, Cat::Object, "RetornoOfboolean2"},
    {"InformarDadosContabeisNotaFiscal", kInformarDadosContabeisNotaFiscal, 1, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarDadosNotasFiscais", kIntegrarDadosNotasFiscais, 2, Cat::Object, "RetornoOfboolean2"},
    {"EnviarStreamImagemOcorrencia", kEnviarStreamImagemCanhoto, 1, Cat::Object, "RetornoOfstring2"},
    {"EnviarDigitalizacaoCanhoto", kEnviarDigitalizacaoCanhoto, 1, Cat::Object, "RetornoOfboolean2"},
    {"EnviarImagemOcorrencia", kEnviarImagemOcorrencia, 3, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCanhotosNotasFiscaisDigitalizados", kBuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, 2, Cat::Object, "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2"},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCanhoto", kConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, 1, Cat::Object, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"},
    {"BuscarCanhotoPorChaveNFe", kBuscarCanhotoPorChaveNFe, 1, Cat::Object, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"},
    {"SolicitarCancelamentoDoPedido", kSolicitarCancelamentoDoPedido, 2, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"EnvioNFeColeta", kEnvioNFeColeta, 5, Cat::Object, "RetornoOfboolean2"},
    {"BuscarNotasPorNumeroCarga", kBuscarNotasPorNumeroCarga, 6, Cat::Object, "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2"},
    {"EnviarXMLNotaFiscal", kEnviarArquivoXMLNFe, 1, Cat::Object, "RetornoOfstring2"},
    {"VincularNotaFiscal", kVincularNotaFiscal, 2, Cat::Object, "RetornoOfboolean2"},
};

// File-local and shared by RegisterNFe and FinalizeNFe; there is one flag for the whole program.
bool g_registered = false;

}  // namespace

// The count is computed from the table, 34 now, and stored as uint16_t.
const soap::InterfaceDecl INFe{"freight", "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", kOperations,
    static_cast<uint16_t>(sizeof kOperations / sizeof kOperations[0])};

void RegisterNFe() {
    // Once set, RegisterNFe returns at once until FinalizeNFe clears the flag.
    if (g_registered) return;
    // Set before the work, so a nested call made while registering returns instead of registering
    // twice.
    g_registered = true;
    // NFeTypeRows heads the list and is registered again just below; the other eleven lists are
    // only passed on, not registered by this function.
    RegisterFreightInterface(INFe, {NFeTypeRows(), MDFeTypeRows(), CTeTypeRows(), CargasEnumerationRows(), CargasArrayRows(), CargasWrapperRows(), PessoasRows(), CargasLoadIntegrationRows(), CargasLoadMessageRows(), DocumentosCTeRows(), CargasFrotaRows(), NotasPedidosRows()});
    // own.rows points into NFeTypes.cpp's static table, 35 rows.
    const RowList own = NFeTypeRows();
    // NamespaceOf turns each row's namespace tail into its namespace, which is why the namespace
    // settings must be applied first.
    soap::RegisterTypeRows(own.rows, own.count, &NamespaceOf);
}

// After this, the next RegisterNFe runs the whole registration again for the same interface and
// rows.
void FinalizeNFe() { g_registered = false; }

}  // namespace freight

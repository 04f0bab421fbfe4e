/*
 * Declares the IMDFe SOAP interface as static parameter and operation tables and registers it with
 * the type rows it uses. Operation rows pair an operation name with a parameter array, a
 * hand-written entry count and a result wrapper type, and two pairs of operations share an array.
 * RegisterMDFe puts MDFeTypeRows at the head of the list and includes CTeTypeRows, which is why
 * the CT-e types header is included. It then registers the MDFe rows directly, guarded by a flag
 * that FinalizeMDFe clears.
 */
#include "services/fiscal/mdfe/IMDFe.h"

#include "platform/soap/Registry.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/ServiceRegistration.h"
#include "services/fiscal/mdfe/MDFeTypes.h"
#include "services/fiscal/cte/CTeTypes.h"

namespace freight {

namespace {

using soap::Cat;

// Also the parameters of BuscarMDFesPorCarga.
const soap::ParamDecl kBuscarMDFes[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Period search without the operation-type and status filters of the CT-e version.
const soap::ParamDecl kBuscarMDFesPorPeriodo[] = {
    {"dataInicial", Cat::Text},
    {"dataFinal", Cat::Text},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// Non-paged lookup by integer protocol.
const soap::ParamDecl kBuscarMDFePorProtocolo[] = {
    {"protocoloMDFe", Cat::Int},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
};
// Also the parameters of ConsultaStatusMDFePorChaveCTe.
const soap::ParamDecl kSolicitarEncerramentoMDFePorChaveCTe[] = {
    {"chaveCTe", Cat::Text},
};
// Same byte-parameter pairing as ICTe's EnviarArquivoXMLCTe.
const soap::ParamDecl kEnviarArquivoXMLMDFe[] = {
    {"arquivo", Cat::Bytes, "StreamBody"},
};
const soap::ParamDecl kSolicitarEmissaoMDFe[] = {
    {"mdfeManual", Cat::Object, "MDFeManual2"},
};
// Paged search keyed by a manual MDFe integration protocol.
const soap::ParamDecl kBuscarMDFesPorMDFeManual[] = {
    {"protocoloIntegracaoMDFeManual", Cat::Int},
    {"tipoDocumentoRetorno", Cat::Enum, "TipoDocumentoRetorno"},
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kEnviarMDFeAquaviario[] = {
    {"mdfeAquaviario", Cat::Object, "MDFeAquaviario2"},
};
// dataEvento is DateTime, unlike the Text dates elsewhere, and statusMDFe uses the StatusMDFe
// enum.
const soap::ParamDecl kAtualizarSituacaoMDFeAquaviario[] = {
    {"chaveMDFe", Cat::Text},
    {"statusMDFe", Cat::Enum, "StatusMDFe"},
    {"protocolo", Cat::Text},
    {"dataEvento", Cat::DateTime},
    {"mensagemRetornoSefaz", Cat::Text},
    {"motivo", Cat::Text},
};

// Eleven rows; each count must match its array, such as 6 for AtualizarSituacaoMDFeAquaviario.
const soap::OperationDecl kOperations[] = {
    {"BuscarMDFes", kBuscarMDFes, 4, Cat::Object, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFesPorCarga", kBuscarMDFes, 4, Cat::Object, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFesPorPeriodo", kBuscarMDFesPorPeriodo, 5, Cat::Object, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFePorProtocolo", kBuscarMDFePorProtocolo, 2, Cat::Object, "RetornoOfMDFeUBGeyIFJ2"},
    {"SolicitarEncerramentoMDFePorChaveCTe", kSolicitarEncerramentoMDFePorChaveCTe, 1, Cat::Object, "RetornoOfboolean2"},
    {"EnviarArquivoXMLMDFe", kEnviarArquivoXMLMDFe, 1, Cat::Object, "RetornoOfstring2"},
    {"ConsultaStatusMDFePorChaveCTe", kSolicitarEncerramentoMDFePorChaveCTe, 1, Cat::Object, "RetornoOfStatusMDFeCgwIm_SdB2"},
    {"SolicitarEmissaoMDFe", kSolicitarEmissaoMDFe, 1, Cat::Object, "RetornoOfProtocoloMDFeManualUBGeyIFJ2"},
    {"BuscarMDFesPorMDFeManual", kBuscarMDFesPorMDFeManual, 4, Cat::Object, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"EnviarMDFeAquaviario", kEnviarMDFeAquaviario, 1, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarSituacaoMDFeAquaviario", kAtualizarSituacaoMDFeAquaviario, 6, Cat::Object, "RetornoOfboolean2"},
};

// Start guard for RegisterMDFe.
bool g_registered = false;

}  // namespace

const soap::InterfaceDecl IMDFe{"freight", "IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", kOperations,
    static_cast<uint16_t>(sizeof kOperations / sizeof kOperations[0])};

void RegisterMDFe() {
    if (g_registered) return;
    g_registered = true;
    // MDFe rows lead the list, followed by the CT-e rows and the shared sets used by ICTe.
    RegisterFreightInterface(IMDFe, {MDFeTypeRows(), CTeTypeRows(), CargasEnumerationRows(), CargasArrayRows(), CargasWrapperRows(), PessoasRows(), CargasLoadIntegrationRows(), CargasLoadMessageRows(), DocumentosCTeRows(), CargasFrotaRows(), NotasPedidosRows()});
    const RowList own = MDFeTypeRows();
    // MDFe-owned rows are registered again on their own with NamespaceOf.
    soap::RegisterTypeRows(own.rows, own.count, &NamespaceOf);
}

// Only resets the guard; registry entries are left in place.
void FinalizeMDFe() { g_registered = false; }

}  // namespace freight

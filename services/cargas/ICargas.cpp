/*
 * Declares, as constant tables, the operations of the ICargas interface: each operation's name,
 * its ordered parameter list and its result type. Each soap::ParamDecl array lists one operation's
 * parameters, giving each a name, a soap::Cat category and, for objects, arrays and the enum, a
 * type name string. Rows of kOperations point at those arrays and add a hand-written parameter
 * count plus the result's category and type name. The exported ICargas object bundles a namespace
 * string, the interface name, an identifier string and kOperations with a count computed from the
 * array size. All of it is static constant data, and several operations share one parameter array.
 */
#include "services/cargas/ICargas.h"

namespace freight {

namespace {

using soap::Cat;

// Single-parameter tables like this one describe one Object parameter whose third field is the
// type name string. Type names differ by suffix between otherwise similar parameters
// (Carregamento4 here, Carregamento3 for GerarCarregamento), so each is kept exactly as written.
const soap::ParamDecl kGerarEncaixeRetira[] = {
    {"carregamentoIntegracao", Cat::Object, "Carregamento4"},
};
// For an ObjectArray parameter the type name is the ArrayOf wrapper type, not the element type.
// The operation name AtualizarPLPeObejtoPostalCorreios is likewise a plain string kept as spelled.
const soap::ParamDecl kAtualizarPLPeObejtoPostalCorreios[] = {
    {"postagensCorreios", Cat::ObjectArray, "ArrayOfPostagemCorreios"},
};
const soap::ParamDecl kRecebimentoBooking[] = {
    {"booking", Cat::Object, "Booking2"},
};
// Each of these one-object tables is used by exactly one row of kOperations, so editing it affects
// only that operation.
const soap::ParamDecl kSolicitarPreCalculoCarga[] = {
    {"cargaIntegracaoPreCalculo", Cat::Object, "CargaPreCalculoFrete2"},
};
const soap::ParamDecl kInformarRotaCarga[] = {
    {"rotaFrete", Cat::Object, "CargaRotaFrete2"},
};
const soap::ParamDecl kIntegrarValePedagioCarga[] = {
    {"integracaoValePedagio", Cat::Object, "ValePedagio2"},
};
const soap::ParamDecl kInformarDadosTransporteCarga[] = {
    {"dadosTransporte", Cat::Object, "DadosTransporte2"},
};
const soap::ParamDecl kInformarEmbarqueContainer[] = {
    {"embarqueContainer", Cat::Object, "EmbarqueContainer2"},
};
// Carregamento3 here, versus Carregamento4 in kGerarEncaixeRetira, keeps the two operations on
// distinct declared types.
const soap::ParamDecl kGerarCarregamento[] = {
    {"carregamento", Cat::Object, "Carregamento3"},
};
const soap::ParamDecl kAjustarDatasPedido[] = {
    {"ajusteDatasPedido", Cat::Object, "AjusteDatasPedido2"},
};
const soap::ParamDecl kCallbackIntegracaoBooking[] = {
    {"retornoBooking", Cat::Object, "RetornoBooking2"},
};
const soap::ParamDecl kSalvarDocumentoTransporte[] = {
    {"documentoTransporte", Cat::Object, "DocumentoTransporte2"},
};
// The type is CargaIntegracaoCompleta2, distinct from the CargaIntegracao2 that AdicionarCarga,
// AtualizarCarga, AtualizarPedido and AdicionarPedido take.
const soap::ParamDecl kAdicionarCargaCompleta[] = {
    {"cargaIntegracaoCompleta", Cat::Object, "CargaIntegracaoCompleta2"},
};
const soap::ParamDecl kEnviarCancelamentoCarga[] = {
    {"envioCancelamentoCarga", Cat::Object, "EnvioCancelamentoCarga2"},
};
// Last of the one-object tables that no other operation reuses; the shared tables follow.
const soap::ParamDecl kEnviarCargaDocumentos[] = {
    {"cargaDocumentos", Cat::Object, "CargaDocumentos2"},
};
// Also the parameters of BuscarCarga, BuscarSituacaoCarga, RemoverPedido, ConfirmarIntegracaoCarga,
// ConsultarRateioFreteProdutos.
const soap::ParamDecl kConfirmarFrete[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
// Scalar parameters give no type name, so omitted trailing fields take their defaults under
// aggregate initialization. The count 3 in this operation's row matches the three entries.
const soap::ParamDecl kInformarSeparacaoMercadoria[] = {
    {"protocolo", Cat::Int},
    {"percentualSeparacao", Cat::Int},
    {"separacaoMercadoriaConfirmada", Cat::Bool},
};
const soap::ParamDecl kSalvarNavioViagemDirecao[] = {
    {"viagem", Cat::Object, "Viagem2"},
};
// Parameter order is the array order: the Int novaQuantidade comes before the Text numeroBooking.
const soap::ParamDecl kAlterarQuantidadeContainerBooking[] = {
    {"novaQuantidade", Cat::Int},
    {"numeroBooking", Cat::Text},
};
// The only parameter here gives a fourth field of true, with "" filling the type-name position so
// that field can be reached positionally. The two Decimal entries of kAtualizarFaixaTemperatura
// are the only other entries that set it.
const soap::ParamDecl kBuscarCargasPorTransportadorV2[] = {
    {"naoRetornarCargasComplementares", Cat::Bool, "", true},
};
// Also the parameters of ConfirmarIntegracaoCarregamento,
// ConfirmarIntegracaoCarregamentoEmMontagem, BloquearCargaFilaCarregamento,
// LiberarCargaFilaCarregamento, ConfirmarImpressaoCarga,
// ConfirmarIntegracaoCargaComCanhotosDigitalizados, ConfirmarIntegracaoCancelamentoTransportador,
// ConfirmarIntegracaoCargaPedidoDestinado.
const soap::ParamDecl kConfirmarIntegracaoCargaTransportador[] = {
    {"protocolo", Cat::Int},
};
// ObservacaoEncerramento starts with a capital letter, unlike its neighbour. Names are plain
// strings, so case is kept exactly as written.
const soap::ParamDecl kEncerrarCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"ObservacaoEncerramento", Cat::Text},
};
// Also the parameters of BuscarModelosVeiculares, BuscarTiposDeCargaEmbarcador,
// BuscarDocumentacoesPendentesIntegracao, BuscarCargasRedespachoPendenteIntegracao,
// BuscarCargasAguardandoConfirmacaoCancelamento, BuscarCarregamentoEmMontagemPendenteIntegracao,
// BuscarCarregamentosPendentesIntegracao, ConsultarAlteracoesPedidosFinalizadas,
// BuscarCargasComCanhotosDigitalizados.
const soap::ParamDecl kBuscaTiposDeOperacao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
// A single Text parameter. BuscarCargaPorTransportador, which sounds similar, instead reuses
// kBuscarDiarioBordo's Int parameter.
const soap::ParamDecl kConsultarCargaAtivaPorNumero[] = {
    {"numeroCarga", Cat::Text},
};
// Mixes one Object and two Int parameters. Its object type CargaIntegracao2 is the same one
// kAdicionarCarga, kAtualizarCarga and kAdicionarPedido declare, each in its own array.
const soap::ParamDecl kAtualizarPedido[] = {
    {"dadosIntegracao", Cat::Object, "CargaIntegracao2"},
    {"protocoloCarga", Cat::Int},
    {"protocoloPedido", Cat::Int},
};
const soap::ParamDecl kAdicionarCarga[] = {
    {"cargaIntegracao", Cat::Object, "CargaIntegracao2"},
};
// Agrupador is capitalised, as are ProtocoloCargas and ListaProtocoloCarga below; these names are
// not normalised.
const soap::ParamDecl kAdicionarAgrupamentoDeCargas[] = {
    {"Agrupador", Cat::Object, "Agrupador2"},
};
// IntArray parameters name ArrayOfint as their type. The same holds in
// kConfirmarIntegracaoCargasAgrupadas and kConfirmarConsultaAlteracoesPedidosFinalizadas.
const soap::ParamDecl kAgruparCargas[] = {
    {"ProtocoloCargas", Cat::IntArray, "ArrayOfint"},
};
// The Protocolos4 object comes second here but first in kAtualizarValorFrete and kAdicionarPedido.
// The arrays cannot be merged without changing parameter order.
const soap::ParamDecl kAtualizarCarga[] = {
    {"cargaIntegracao", Cat::Object, "CargaIntegracao2"},
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kAtualizarValorFrete[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"valorFrete", Cat::Object, "FreteValor2"},
};
// Pairs a Protocolos4 object with an ObjectArray typed ArrayOfAtualizacaoStatusEtapa, so it needs
// its own table.
const soap::ParamDecl kAtualizarStatusPreCarga[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"etapas", Cat::ObjectArray, "ArrayOfAtualizacaoStatusEtapa"},
};
const soap::ParamDecl kAtualizarRolagemCarga[] = {
    {"cargaAtualizacaoRolagem", Cat::Object, "CargaAtualizacaoRolagem2"},
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kConfirmarIntegracaoCargasAgrupadas[] = {
    {"ListaProtocoloCarga", Cat::IntArray, "ArrayOfint"},
};
// Uses Protocolos3 rather than the Protocolos4 used by every other protocolo object parameter, so
// it cannot reuse kConfirmarFrete.
const soap::ParamDecl kBuscarDocumentacao[] = {
    {"protocolo", Cat::Object, "Protocolos3"},
};
// Adds two Text parameters after the same inicio and limite pair as kBuscaTiposDeOperacao, so it
// cannot share that array. Its row gives the count 4.
const soap::ParamDecl kBuscarCargasPendentesIntegracao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
    {"codigoIntegracaoTipoOperacao", Cat::Text},
    {"codigoIntegracaoFilial", Cat::Text},
};
const soap::ParamDecl kAdicionarPedido[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"cargaIntegracao", Cat::Object, "CargaIntegracao2"},
};
// Both parameters have the same type, Protocolos4. Only their names and positions tell the
// original protocol from the final one.
const soap::ParamDecl kTransferirPedidoEntreCargas[] = {
    {"protocoloOriginal", Cat::Object, "Protocolos4"},
    {"protocoloFinal", Cat::Object, "Protocolos4"},
};
// Also the parameters of ConfirmarRecebimentoCancelamentoCarga,
// ConsultarDetalhesCancelamentoDaCarga, ConsultarDetalhesCancelamentoDocumentosDaCarga,
// LiberarEmissaoSemNFe.
const soap::ParamDecl kFecharCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
};
// Holds seven parameters, including the only Enum in this table set (type name FormaAverbacaoCTE)
// and a Decimal. Its first five entries repeat kBloquearCancelamentoCarga in the same order, and
// kInformarSinitroAvariaCarga is those five plus chaveCTe. They are three separate arrays, so a
// change to that shared prefix has to be made in each.
const soap::ParamDecl kAverbarCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"codigoBooking", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"codigoOrdemServico", Cat::Int},
    {"numeroOrgemServico", Cat::Text},
    {"forma", Cat::Enum, "FormaAverbacaoCTE"},
    {"novoValorMercadoria", Cat::Decimal},
};
// The same five leading entries as kAverbarCarga, with numeroOrgemServico spelled as in the other
// two tables.
const soap::ParamDecl kBloquearCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"codigoBooking", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"codigoOrdemServico", Cat::Int},
    {"numeroOrgemServico", Cat::Text},
};
// The five entries shared with kAverbarCarga, followed by a Text chaveCTe, for a count of 6.
const soap::ParamDecl kInformarSinitroAvariaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"codigoBooking", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"codigoOrdemServico", Cat::Int},
    {"numeroOrgemServico", Cat::Text},
    {"chaveCTe", Cat::Text},
};
// Also the parameters of SolicitarCancelamentoDosDocumentosDaCarga.
const soap::ParamDecl kSolicitarCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"motivoDoCancelamento", Cat::Text},
    {"usuarioERPSolicitouCancelamento", Cat::Text},
};
// This table has two parameters, while kSolicitarCancelamentoDaCarga has three. It lacks
// usuarioERPSolicitouCancelamento, so the order-level and load-level cancellations cannot share a
// table.
const soap::ParamDecl kSolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido", Cat::Int},
    {"motivoDoCancelamento", Cat::Text},
};
// Also the parameters of BuscarResumoCargaPorCodigosIntegracao.
const soap::ParamDecl kBuscarCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao", Cat::Object, "CodigosIntegracao2"},
};
// A single Int parameter, like kBuscarDiarioBordo but under a different name, so the two are not
// interchangeable.
const soap::ParamDecl kBuscarPreCarga[] = {
    {"protocoloPreCarga", Cat::Int},
};
// An ObjectArray typed ArrayOfProtocolos2; the element protocol type here differs from the
// Protocolos4 object parameters.
const soap::ParamDecl kVincularCargas[] = {
    {"protocolos", Cat::ObjectArray, "ArrayOfProtocolos2"},
};
// emails is one Text value, not an array category.
const soap::ParamDecl kSolicitarEnvioEmailDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"emails", Cat::Text},
};
// Also the parameters of RemoverOutrosNumerosCarga.
const soap::ParamDecl kAlterarNumeroCarga[] = {
    {"protocoloCarga", Cat::Int},
    {"numeroCarga", Cat::Text},
};
// Takes only protocoloPedido. kConsultarCargaAtivaPorNumero looks a load up by its Text number
// instead.
const soap::ParamDecl kConsultarCargaPedido[] = {
    {"protocoloPedido", Cat::Int},
};
// dataHora is declared as Text. Every date-time parameter in this file is Text, including those of
// kBuscarEDINotfisCargas, kIniciarViagem, kFinalizarViagem and kAtualizarPrevisaoEntrega.
const soap::ParamDecl kInformarInicioViagemCarga[] = {
    {"protocoloCarga", Cat::Int},
    {"dataHora", Cat::Text},
};
// Also the parameters of BuscarReciboValePedagio, BuscarListaReciboValePedagio,
// BuscarDocumentoCIOT, BuscarAgrupamentoCarga, BuscarDetalhesValePedagio,
// BuscarCargaPorTransportador.
const soap::ParamDecl kBuscarDiarioBordo[] = {
    {"protocoloCarga", Cat::Int},
};
// A single AlteracaoPedido2 object, separate from kAtualizarPedido's three-parameter form.
const soap::ParamDecl kAlterarPedido[] = {
    {"alteracaoPedido", Cat::Object, "AlteracaoPedido2"},
};
// The object parameter comes first and the Protocolos4 object second, as in kAtualizarCarga.
const soap::ParamDecl kAtualizarModeloVeicularCarga[] = {
    {"modeloVeicular", Cat::Object, "ModeloVeicular2"},
    {"protocolo", Cat::Object, "Protocolos4"},
};
// Decimal bounds without the fourth field; kAtualizarFaixaTemperatura has the same four names but
// sets that field on both bounds. The two arrays therefore cannot be shared.
const soap::ParamDecl kCriarFaixaTemperatura[] = {
    {"codigoIntegracao", Cat::Text},
    {"descricao", Cat::Text},
    {"faixaInicial", Cat::Decimal},
    {"faixaFinal", Cat::Decimal},
};
const soap::ParamDecl kAtualizarFaixaTemperatura[] = {
    {"codigoIntegracao", Cat::Text},
    {"descricao", Cat::Text},
    {"faixaInicial", Cat::Decimal, "", true},
    {"faixaFinal", Cat::Decimal, "", true},
};
// A single Text timestamp parameter.
const soap::ParamDecl kBuscarEDINotfisCargas[] = {
    {"dataHoraInicio", Cat::Text},
};
const soap::ParamDecl kConfirmarConsultaAlteracoesPedidosFinalizadas[] = {
    {"protocolosIntegracaoPedido", Cat::IntArray, "ArrayOfint"},
};
// ObjectArray whose type name is the wrapper ArrayOfPedido.
const soap::ParamDecl kDisponibilizarCargaPedidosDestinadoParaSeparacao[] = {
    {"pedidos", Cat::ObjectArray, "ArrayOfPedido"},
};
const soap::ParamDecl kSalvarProduto[] = {
    {"produto", Cat::Object, "Produto3"},
};
// Three Text parameters keyed by chaveCTe; kFinalizarViagem and kAtualizarPrevisaoEntrega use the
// same leading key followed by one date.
const soap::ParamDecl kIniciarViagem[] = {
    {"chaveCTe", Cat::Text},
    {"dataInicioViagem", Cat::Text},
    {"nomeEmpurrador", Cat::Text},
};
const soap::ParamDecl kFinalizarViagem[] = {
    {"chaveCTe", Cat::Text},
    {"dataFinalViagem", Cat::Text},
};
// Last parameter table; every table above is referenced by at least one row of kOperations.
const soap::ParamDecl kAtualizarPrevisaoEntrega[] = {
    {"chaveCTe", Cat::Text},
    {"dataPrevisaoEntrega", Cat::Text},
};

// Each row holds the operation name, a pointer to its parameter array, the parameter count, the
// result category and the result type name. The counts are written by hand: each one equals its
// array's length, and the four parameterless operations pass nullptr with 0. Every result is
// Cat::Object with a type name string kept exactly as written, suffixes included. Rows reuse
// arrays freely, so BuscarModelosVeiculares, for example, points at kBuscaTiposDeOperacao, and a
// change to a shared array reaches every row that points at it.
const soap::OperationDecl kOperations[] = {
    {"GerarEncaixeRetira", kGerarEncaixeRetira, 1, Cat::Object, "RetornoOfArrayOfProtocolosVQbIXuKl2"},
    {"AtualizarPLPeObejtoPostalCorreios", kAtualizarPLPeObejtoPostalCorreios, 1, Cat::Object, "RetornoOfboolean2"},
    {"RecebimentoBooking", kRecebimentoBooking, 1, Cat::Object, "RetornoOfboolean2"},
    {"SolicitarPreCalculoCarga", kSolicitarPreCalculoCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarRotaCarga", kInformarRotaCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"IntegrarValePedagioCarga", kIntegrarValePedagioCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarDadosTransporteCarga", kInformarDadosTransporteCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarEmbarqueContainer", kInformarEmbarqueContainer, 1, Cat::Object, "RetornoOfboolean2"},
    {"GerarCarregamento", kGerarCarregamento, 1, Cat::Object, "RetornoOfint2"},
    {"AjustarDatasPedido", kAjustarDatasPedido, 1, Cat::Object, "RetornoOfboolean2"},
    {"CallbackIntegracaoBooking", kCallbackIntegracaoBooking, 1, Cat::Object, "RetornoOfboolean2"},
    {"SalvarDocumentoTransporte", kSalvarDocumentoTransporte, 1, Cat::Object, "RetornoOfint2"},
    {"AdicionarCargaCompleta", kAdicionarCargaCompleta, 1, Cat::Object, "RetornoOfint2"},
    {"EnviarCancelamentoCarga", kEnviarCancelamentoCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"EnviarCargaDocumentos", kEnviarCargaDocumentos, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarFrete", kConfirmarFrete, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarSeparacaoMercadoria", kInformarSeparacaoMercadoria, 3, Cat::Object, "RetornoOfboolean2"},
    {"SalvarNavioViagemDirecao", kSalvarNavioViagemDirecao, 1, Cat::Object, "RetornoOfboolean2"},
    {"AlterarQuantidadeContainerBooking", kAlterarQuantidadeContainerBooking, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargasPorTransportador", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"BuscarCargasPorTransportadorV2", kBuscarCargasPorTransportadorV2, 1, Cat::Object, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"ConfirmarIntegracaoCargaTransportador", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfstring2"},
    {"EncerrarCarga", kEncerrarCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscaTiposDeOperacao", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2"},
    {"BuscarModelosVeiculares", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2"},
    {"BuscarTiposDeCargaEmbarcador", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2"},
    {"ConsultarCargaAtivaPorNumero", kConsultarCargaAtivaPorNumero, 1, Cat::Object, "RetornoOfProtocolosVQbIXuKl2"},
    {"AtualizarPedido", kAtualizarPedido, 3, Cat::Object, "RetornoOfboolean2"},
    {"AdicionarCarga", kAdicionarCarga, 1, Cat::Object, "RetornoOfProtocolosVQbIXuKl2"},
    {"AdicionarAgrupamentoDeCargas", kAdicionarAgrupamentoDeCargas, 1, Cat::Object, "RetornoOfint2"},
    {"AgruparCargas", kAgruparCargas, 1, Cat::Object, "RetornoOfint2"},
    {"AtualizarCarga", kAtualizarCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarValorFrete", kAtualizarValorFrete, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarStatusPreCarga", kAtualizarStatusPreCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarRolagemCarga", kAtualizarRolagemCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCarga", kConfirmarFrete, 1, Cat::Object, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"BuscarCargasAgrupadasAguardandoIntegracao", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2"},
    {"ConfirmarIntegracaoCargasAgrupadas", kConfirmarIntegracaoCargasAgrupadas, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarSituacaoCarga", kConfirmarFrete, 1, Cat::Object, "RetornoOfArrayOfCargaSituacaoVQbIXuKl2"},
    {"BuscarDocumentacao", kBuscarDocumentacao, 1, Cat::Object, "RetornoOfArrayOfDocumentacaooGuvdyq52"},
    {"BuscarDocumentacoesPendentesIntegracao", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2"},
    {"BuscarCargasPendentesIntegracao", kBuscarCargasPendentesIntegracao, 4, Cat::Object, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"BuscarCargasRedespachoPendenteIntegracao", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"AdicionarPedido", kAdicionarPedido, 2, Cat::Object, "RetornoOfProtocolosVQbIXuKl2"},
    {"TransferirPedidoEntreCargas", kTransferirPedidoEntreCargas, 2, Cat::Object, "RetornoOfboolean2"},
    {"RemoverPedido", kConfirmarFrete, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCarga", kConfirmarFrete, 1, Cat::Object, "RetornoOfboolean2"},
    {"FecharCarga", kFecharCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"AverbarCarga", kAverbarCarga, 7, Cat::Object, "RetornoOfboolean2"},
    {"BloquearCancelamentoCarga", kBloquearCancelamentoCarga, 5, Cat::Object, "RetornoOfboolean2"},
    {"InformarSinitroAvariaCarga", kInformarSinitroAvariaCarga, 6, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"ConfirmarRecebimentoCancelamentoCarga", kFecharCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"SolicitarCancelamentoDaCarga", kSolicitarCancelamentoDaCarga, 3, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", kSolicitarCancelamentoDaCarga, 3, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDoPedido", kSolicitarCancelamentoDoPedido, 2, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"ConsultarDetalhesCancelamentoDaCarga", kFecharCarga, 1, Cat::Object, "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga", kFecharCarga, 1, Cat::Object, "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"ConsultarRateioFreteProdutos", kConfirmarFrete, 1, Cat::Object, "RetornoOfArrayOfRateioFreteProdutoknUzgH842"},
    {"BuscarCargaPorCodigosIntegracao", kBuscarCargaPorCodigosIntegracao, 1, Cat::Object, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"BuscarResumoCargaPorCodigosIntegracao", kBuscarCargaPorCodigosIntegracao, 1, Cat::Object, "RetornoOfCargapqvO6z3K2"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"BuscarCarregamentosPendentesIntegracao", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"BuscarPreCarga", kBuscarPreCarga, 1, Cat::Object, "RetornoOfCarregamentoPreCargaYCIsJlsP2"},
    {"ConfirmarIntegracaoCarregamento", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"VincularCargas", kVincularCargas, 1, Cat::Object, "RetornoOfboolean2"},
    {"BloquearCargaFilaCarregamento", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"LiberarCargaFilaCarregamento", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"LiberarEmissaoSemNFe", kFecharCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"SolicitarEnvioEmailDocumentosDaCarga", kSolicitarEnvioEmailDocumentosDaCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarImpressaoCarga", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"AlterarNumeroCarga", kAlterarNumeroCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"RemoverOutrosNumerosCarga", kAlterarNumeroCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"ConsultarCargaPedido", kConsultarCargaPedido, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarInicioViagemCarga", kInformarInicioViagemCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargasCanceladasPorTransportador", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2"},
    {"ConfirmarIntegracaoCancelamentoTransportador", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfstring2"},
    {"BuscarDiarioBordo", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfstring2"},
    {"AlterarPedido", kAlterarPedido, 1, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarModeloVeicularCarga", kAtualizarModeloVeicularCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarReciboValePedagio", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfstring2"},
    {"BuscarListaReciboValePedagio", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfArrayOfstringuHEDJ7Dj2"},
    {"BuscarDocumentoCIOT", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfstring2"},
    {"ConsultarAlteracoesPedidosFinalizadas", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2"},
    {"BuscarCargasComCanhotosDigitalizados", kBuscaTiposDeOperacao, 2, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"CriarFaixaTemperatura", kCriarFaixaTemperatura, 4, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarFaixaTemperatura", kAtualizarFaixaTemperatura, 4, Cat::Object, "RetornoOfboolean2"},
    {"BuscarEDINotfisCargas", kBuscarEDINotfisCargas, 1, Cat::Object, "RetornoOfArrayOfEDINotfisYCIsJlsP2"},
    {"BuscarAgrupamentoCarga", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfAgrupamentoCargaYCIsJlsP2"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas", kConfirmarConsultaAlteracoesPedidosFinalizadas, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargaPedidoDestinado", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"BuscarDetalhesValePedagio", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2"},
    {"ConfirmarIntegracaoCargaPedidoDestinado", kConfirmarIntegracaoCargaTransportador, 1, Cat::Object, "RetornoOfboolean2"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao", kDisponibilizarCargaPedidosDestinadoParaSeparacao, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargaPorTransportador", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfCargaVQbIXuKl2"},
    {"SalvarProduto", kSalvarProduto, 1, Cat::Object, "RetornoOfboolean2"},
    {"IniciarViagem", kIniciarViagem, 3, Cat::Object, "RetornoOfboolean2"},
    {"FinalizarViagem", kFinalizarViagem, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarPrevisaoEntrega", kAtualizarPrevisaoEntrega, 2, Cat::Object, "RetornoOfboolean2"},
};

}  // namespace

// ICargas is the only name with external linkage here, since every table above sits in an
// anonymous namespace. Its operation count is derived by sizeof, so adding or removing a row of
// kOperations needs no second edit. The count is narrowed to uint16_t, and the identifier string
// is passed through unchanged.
const soap::InterfaceDecl ICargas{"freight", "ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", kOperations,
                                  static_cast<uint16_t>(sizeof kOperations / sizeof kOperations[0])};

}  // namespace freight

#include "services/cargas/ICargas.h"

namespace freight {

namespace {

using soap::Cat;

const soap::ParamDecl kGerarEncaixeRetira[] = {
    {"carregamentoIntegracao", Cat::Object, "Carregamento4"},
};
const soap::ParamDecl kAtualizarPLPeObejtoPostalCorreios[] = {
    {"postagensCorreios", Cat::ObjectArray, "ArrayOfPostagemCorreios"},
};
const soap::ParamDecl kRecebimentoBooking[] = {
    {"booking", Cat::Object, "Booking2"},
};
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
const soap::ParamDecl kAdicionarCargaCompleta[] = {
    {"cargaIntegracaoCompleta", Cat::Object, "CargaIntegracaoCompleta2"},
};
const soap::ParamDecl kEnviarCancelamentoCarga[] = {
    {"envioCancelamentoCarga", Cat::Object, "EnvioCancelamentoCarga2"},
};
const soap::ParamDecl kEnviarCargaDocumentos[] = {
    {"cargaDocumentos", Cat::Object, "CargaDocumentos2"},
};
const soap::ParamDecl kConfirmarFrete[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kInformarSeparacaoMercadoria[] = {
    {"protocolo", Cat::Int},
    {"percentualSeparacao", Cat::Int},
    {"separacaoMercadoriaConfirmada", Cat::Bool},
};
const soap::ParamDecl kSalvarNavioViagemDirecao[] = {
    {"viagem", Cat::Object, "Viagem2"},
};
const soap::ParamDecl kAlterarQuantidadeContainerBooking[] = {
    {"novaQuantidade", Cat::Int},
    {"numeroBooking", Cat::Text},
};
const soap::ParamDecl kBuscarCargasPorTransportadorV2[] = {
    {"naoRetornarCargasComplementares", Cat::Bool, "", true},
};
const soap::ParamDecl kConfirmarIntegracaoCargaTransportador[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kEncerrarCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"ObservacaoEncerramento", Cat::Text},
};
const soap::ParamDecl kBuscaTiposDeOperacao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kBuscarModelosVeiculares[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kBuscarTiposDeCargaEmbarcador[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kConsultarCargaAtivaPorNumero[] = {
    {"numeroCarga", Cat::Text},
};
const soap::ParamDecl kAtualizarPedido[] = {
    {"dadosIntegracao", Cat::Object, "CargaIntegracao2"},
    {"protocoloCarga", Cat::Int},
    {"protocoloPedido", Cat::Int},
};
const soap::ParamDecl kAdicionarCarga[] = {
    {"cargaIntegracao", Cat::Object, "CargaIntegracao2"},
};
const soap::ParamDecl kAdicionarAgrupamentoDeCargas[] = {
    {"Agrupador", Cat::Object, "Agrupador2"},
};
const soap::ParamDecl kAgruparCargas[] = {
    {"ProtocoloCargas", Cat::IntArray, "ArrayOfint"},
};
const soap::ParamDecl kAtualizarCarga[] = {
    {"cargaIntegracao", Cat::Object, "CargaIntegracao2"},
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kAtualizarValorFrete[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"valorFrete", Cat::Object, "FreteValor2"},
};
const soap::ParamDecl kAtualizarStatusPreCarga[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"etapas", Cat::ObjectArray, "ArrayOfAtualizacaoStatusEtapa"},
};
const soap::ParamDecl kAtualizarRolagemCarga[] = {
    {"cargaAtualizacaoRolagem", Cat::Object, "CargaAtualizacaoRolagem2"},
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kBuscarCarga[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kConfirmarIntegracaoCargasAgrupadas[] = {
    {"ListaProtocoloCarga", Cat::IntArray, "ArrayOfint"},
};
const soap::ParamDecl kBuscarSituacaoCarga[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kBuscarDocumentacao[] = {
    {"protocolo", Cat::Object, "Protocolos3"},
};
const soap::ParamDecl kBuscarDocumentacoesPendentesIntegracao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kBuscarCargasPendentesIntegracao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
    {"codigoIntegracaoTipoOperacao", Cat::Text},
    {"codigoIntegracaoFilial", Cat::Text},
};
const soap::ParamDecl kBuscarCargasRedespachoPendenteIntegracao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kAdicionarPedido[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
    {"cargaIntegracao", Cat::Object, "CargaIntegracao2"},
};
const soap::ParamDecl kTransferirPedidoEntreCargas[] = {
    {"protocoloOriginal", Cat::Object, "Protocolos4"},
    {"protocoloFinal", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kRemoverPedido[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kConfirmarIntegracaoCarga[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kFecharCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
};
const soap::ParamDecl kAverbarCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"codigoBooking", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"codigoOrdemServico", Cat::Int},
    {"numeroOrgemServico", Cat::Text},
    {"forma", Cat::Enum, "FormaAverbacaoCTE"},
    {"novoValorMercadoria", Cat::Decimal},
};
const soap::ParamDecl kBloquearCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"codigoBooking", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"codigoOrdemServico", Cat::Int},
    {"numeroOrgemServico", Cat::Text},
};
const soap::ParamDecl kInformarSinitroAvariaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"codigoBooking", Cat::Int},
    {"numeroBooking", Cat::Text},
    {"codigoOrdemServico", Cat::Int},
    {"numeroOrgemServico", Cat::Text},
    {"chaveCTe", Cat::Text},
};
const soap::ParamDecl kBuscarCargasAguardandoConfirmacaoCancelamento[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kConfirmarRecebimentoCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
};
const soap::ParamDecl kSolicitarCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"motivoDoCancelamento", Cat::Text},
    {"usuarioERPSolicitouCancelamento", Cat::Text},
};
const soap::ParamDecl kSolicitarCancelamentoDosDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"motivoDoCancelamento", Cat::Text},
    {"usuarioERPSolicitouCancelamento", Cat::Text},
};
const soap::ParamDecl kSolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido", Cat::Int},
    {"motivoDoCancelamento", Cat::Text},
};
const soap::ParamDecl kConsultarDetalhesCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
};
const soap::ParamDecl kConsultarDetalhesCancelamentoDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
};
const soap::ParamDecl kConsultarRateioFreteProdutos[] = {
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kBuscarCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao", Cat::Object, "CodigosIntegracao2"},
};
const soap::ParamDecl kBuscarResumoCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao", Cat::Object, "CodigosIntegracao2"},
};
const soap::ParamDecl kBuscarCarregamentoEmMontagemPendenteIntegracao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kBuscarCarregamentosPendentesIntegracao[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kBuscarPreCarga[] = {
    {"protocoloPreCarga", Cat::Int},
};
const soap::ParamDecl kConfirmarIntegracaoCarregamento[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kConfirmarIntegracaoCarregamentoEmMontagem[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kVincularCargas[] = {
    {"protocolos", Cat::ObjectArray, "ArrayOfProtocolos2"},
};
const soap::ParamDecl kBloquearCargaFilaCarregamento[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kLiberarCargaFilaCarregamento[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kLiberarEmissaoSemNFe[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
};
const soap::ParamDecl kSolicitarEnvioEmailDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", Cat::Int},
    {"emails", Cat::Text},
};
const soap::ParamDecl kConfirmarImpressaoCarga[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kConfirmarIntegracaoCargaComCanhotosDigitalizados[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kAlterarNumeroCarga[] = {
    {"protocoloCarga", Cat::Int},
    {"numeroCarga", Cat::Text},
};
const soap::ParamDecl kRemoverOutrosNumerosCarga[] = {
    {"protocoloCarga", Cat::Int},
    {"numeroCarga", Cat::Text},
};
const soap::ParamDecl kConsultarCargaPedido[] = {
    {"protocoloPedido", Cat::Int},
};
const soap::ParamDecl kInformarInicioViagemCarga[] = {
    {"protocoloCarga", Cat::Int},
    {"dataHora", Cat::Text},
};
const soap::ParamDecl kConfirmarIntegracaoCancelamentoTransportador[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kBuscarDiarioBordo[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kAlterarPedido[] = {
    {"alteracaoPedido", Cat::Object, "AlteracaoPedido2"},
};
const soap::ParamDecl kAtualizarModeloVeicularCarga[] = {
    {"modeloVeicular", Cat::Object, "ModeloVeicular2"},
    {"protocolo", Cat::Object, "Protocolos4"},
};
const soap::ParamDecl kBuscarReciboValePedagio[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kBuscarListaReciboValePedagio[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kBuscarDocumentoCIOT[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kConsultarAlteracoesPedidosFinalizadas[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
const soap::ParamDecl kBuscarCargasComCanhotosDigitalizados[] = {
    {"inicio", Cat::Int},
    {"limite", Cat::Int},
};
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
const soap::ParamDecl kBuscarEDINotfisCargas[] = {
    {"dataHoraInicio", Cat::Text},
};
const soap::ParamDecl kBuscarAgrupamentoCarga[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kConfirmarConsultaAlteracoesPedidosFinalizadas[] = {
    {"protocolosIntegracaoPedido", Cat::IntArray, "ArrayOfint"},
};
const soap::ParamDecl kBuscarDetalhesValePedagio[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kConfirmarIntegracaoCargaPedidoDestinado[] = {
    {"protocolo", Cat::Int},
};
const soap::ParamDecl kDisponibilizarCargaPedidosDestinadoParaSeparacao[] = {
    {"pedidos", Cat::ObjectArray, "ArrayOfPedido"},
};
const soap::ParamDecl kBuscarCargaPorTransportador[] = {
    {"protocoloCarga", Cat::Int},
};
const soap::ParamDecl kSalvarProduto[] = {
    {"produto", Cat::Object, "Produto3"},
};
const soap::ParamDecl kIniciarViagem[] = {
    {"chaveCTe", Cat::Text},
    {"dataInicioViagem", Cat::Text},
    {"nomeEmpurrador", Cat::Text},
};
const soap::ParamDecl kFinalizarViagem[] = {
    {"chaveCTe", Cat::Text},
    {"dataFinalViagem", Cat::Text},
};
const soap::ParamDecl kAtualizarPrevisaoEntrega[] = {
    {"chaveCTe", Cat::Text},
    {"dataPrevisaoEntrega", Cat::Text},
};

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
    {"BuscarModelosVeiculares", kBuscarModelosVeiculares, 2, Cat::Object, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2"},
    {"BuscarTiposDeCargaEmbarcador", kBuscarTiposDeCargaEmbarcador, 2, Cat::Object, "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2"},
    {"ConsultarCargaAtivaPorNumero", kConsultarCargaAtivaPorNumero, 1, Cat::Object, "RetornoOfProtocolosVQbIXuKl2"},
    {"AtualizarPedido", kAtualizarPedido, 3, Cat::Object, "RetornoOfboolean2"},
    {"AdicionarCarga", kAdicionarCarga, 1, Cat::Object, "RetornoOfProtocolosVQbIXuKl2"},
    {"AdicionarAgrupamentoDeCargas", kAdicionarAgrupamentoDeCargas, 1, Cat::Object, "RetornoOfint2"},
    {"AgruparCargas", kAgruparCargas, 1, Cat::Object, "RetornoOfint2"},
    {"AtualizarCarga", kAtualizarCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarValorFrete", kAtualizarValorFrete, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarStatusPreCarga", kAtualizarStatusPreCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarRolagemCarga", kAtualizarRolagemCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCarga", kBuscarCarga, 1, Cat::Object, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"BuscarCargasAgrupadasAguardandoIntegracao", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2"},
    {"ConfirmarIntegracaoCargasAgrupadas", kConfirmarIntegracaoCargasAgrupadas, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarSituacaoCarga", kBuscarSituacaoCarga, 1, Cat::Object, "RetornoOfArrayOfCargaSituacaoVQbIXuKl2"},
    {"BuscarDocumentacao", kBuscarDocumentacao, 1, Cat::Object, "RetornoOfArrayOfDocumentacaooGuvdyq52"},
    {"BuscarDocumentacoesPendentesIntegracao", kBuscarDocumentacoesPendentesIntegracao, 2, Cat::Object, "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2"},
    {"BuscarCargasPendentesIntegracao", kBuscarCargasPendentesIntegracao, 4, Cat::Object, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"BuscarCargasRedespachoPendenteIntegracao", kBuscarCargasRedespachoPendenteIntegracao, 2, Cat::Object, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"AdicionarPedido", kAdicionarPedido, 2, Cat::Object, "RetornoOfProtocolosVQbIXuKl2"},
    {"TransferirPedidoEntreCargas", kTransferirPedidoEntreCargas, 2, Cat::Object, "RetornoOfboolean2"},
    {"RemoverPedido", kRemoverPedido, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCarga", kConfirmarIntegracaoCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"FecharCarga", kFecharCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"AverbarCarga", kAverbarCarga, 7, Cat::Object, "RetornoOfboolean2"},
    {"BloquearCancelamentoCarga", kBloquearCancelamentoCarga, 5, Cat::Object, "RetornoOfboolean2"},
    {"InformarSinitroAvariaCarga", kInformarSinitroAvariaCarga, 6, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento", kBuscarCargasAguardandoConfirmacaoCancelamento, 2, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"ConfirmarRecebimentoCancelamentoCarga", kConfirmarRecebimentoCancelamentoCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"SolicitarCancelamentoDaCarga", kSolicitarCancelamentoDaCarga, 3, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", kSolicitarCancelamentoDosDocumentosDaCarga, 3, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDoPedido", kSolicitarCancelamentoDoPedido, 2, Cat::Object, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"ConsultarDetalhesCancelamentoDaCarga", kConsultarDetalhesCancelamentoDaCarga, 1, Cat::Object, "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga", kConsultarDetalhesCancelamentoDocumentosDaCarga, 1, Cat::Object, "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"ConsultarRateioFreteProdutos", kConsultarRateioFreteProdutos, 1, Cat::Object, "RetornoOfArrayOfRateioFreteProdutoknUzgH842"},
    {"BuscarCargaPorCodigosIntegracao", kBuscarCargaPorCodigosIntegracao, 1, Cat::Object, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"BuscarResumoCargaPorCodigosIntegracao", kBuscarResumoCargaPorCodigosIntegracao, 1, Cat::Object, "RetornoOfCargapqvO6z3K2"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao", kBuscarCarregamentoEmMontagemPendenteIntegracao, 2, Cat::Object, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"BuscarCarregamentosPendentesIntegracao", kBuscarCarregamentosPendentesIntegracao, 2, Cat::Object, "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"BuscarPreCarga", kBuscarPreCarga, 1, Cat::Object, "RetornoOfCarregamentoPreCargaYCIsJlsP2"},
    {"ConfirmarIntegracaoCarregamento", kConfirmarIntegracaoCarregamento, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem", kConfirmarIntegracaoCarregamentoEmMontagem, 1, Cat::Object, "RetornoOfboolean2"},
    {"VincularCargas", kVincularCargas, 1, Cat::Object, "RetornoOfboolean2"},
    {"BloquearCargaFilaCarregamento", kBloquearCargaFilaCarregamento, 1, Cat::Object, "RetornoOfboolean2"},
    {"LiberarCargaFilaCarregamento", kLiberarCargaFilaCarregamento, 1, Cat::Object, "RetornoOfboolean2"},
    {"LiberarEmissaoSemNFe", kLiberarEmissaoSemNFe, 1, Cat::Object, "RetornoOfboolean2"},
    {"SolicitarEnvioEmailDocumentosDaCarga", kSolicitarEnvioEmailDocumentosDaCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarImpressaoCarga", kConfirmarImpressaoCarga, 1, Cat::Object, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", kConfirmarIntegracaoCargaComCanhotosDigitalizados, 1, Cat::Object, "RetornoOfboolean2"},
    {"AlterarNumeroCarga", kAlterarNumeroCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"RemoverOutrosNumerosCarga", kRemoverOutrosNumerosCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"ConsultarCargaPedido", kConsultarCargaPedido, 1, Cat::Object, "RetornoOfboolean2"},
    {"InformarInicioViagemCarga", kInformarInicioViagemCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargasCanceladasPorTransportador", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2"},
    {"ConfirmarIntegracaoCancelamentoTransportador", kConfirmarIntegracaoCancelamentoTransportador, 1, Cat::Object, "RetornoOfstring2"},
    {"BuscarDiarioBordo", kBuscarDiarioBordo, 1, Cat::Object, "RetornoOfstring2"},
    {"AlterarPedido", kAlterarPedido, 1, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarModeloVeicularCarga", kAtualizarModeloVeicularCarga, 2, Cat::Object, "RetornoOfboolean2"},
    {"BuscarReciboValePedagio", kBuscarReciboValePedagio, 1, Cat::Object, "RetornoOfstring2"},
    {"BuscarListaReciboValePedagio", kBuscarListaReciboValePedagio, 1, Cat::Object, "RetornoOfArrayOfstringuHEDJ7Dj2"},
    {"BuscarDocumentoCIOT", kBuscarDocumentoCIOT, 1, Cat::Object, "RetornoOfstring2"},
    {"ConsultarAlteracoesPedidosFinalizadas", kConsultarAlteracoesPedidosFinalizadas, 2, Cat::Object, "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2"},
    {"BuscarCargasComCanhotosDigitalizados", kBuscarCargasComCanhotosDigitalizados, 2, Cat::Object, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"CriarFaixaTemperatura", kCriarFaixaTemperatura, 4, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarFaixaTemperatura", kAtualizarFaixaTemperatura, 4, Cat::Object, "RetornoOfboolean2"},
    {"BuscarEDINotfisCargas", kBuscarEDINotfisCargas, 1, Cat::Object, "RetornoOfArrayOfEDINotfisYCIsJlsP2"},
    {"BuscarAgrupamentoCarga", kBuscarAgrupamentoCarga, 1, Cat::Object, "RetornoOfAgrupamentoCargaYCIsJlsP2"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas", kConfirmarConsultaAlteracoesPedidosFinalizadas, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargaPedidoDestinado", nullptr, 0, Cat::Object, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"BuscarDetalhesValePedagio", kBuscarDetalhesValePedagio, 1, Cat::Object, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2"},
    {"ConfirmarIntegracaoCargaPedidoDestinado", kConfirmarIntegracaoCargaPedidoDestinado, 1, Cat::Object, "RetornoOfboolean2"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao", kDisponibilizarCargaPedidosDestinadoParaSeparacao, 1, Cat::Object, "RetornoOfboolean2"},
    {"BuscarCargaPorTransportador", kBuscarCargaPorTransportador, 1, Cat::Object, "RetornoOfCargaVQbIXuKl2"},
    {"SalvarProduto", kSalvarProduto, 1, Cat::Object, "RetornoOfboolean2"},
    {"IniciarViagem", kIniciarViagem, 3, Cat::Object, "RetornoOfboolean2"},
    {"FinalizarViagem", kFinalizarViagem, 2, Cat::Object, "RetornoOfboolean2"},
    {"AtualizarPrevisaoEntrega", kAtualizarPrevisaoEntrega, 2, Cat::Object, "RetornoOfboolean2"},
};

}  // namespace

const soap::InterfaceDecl ICargas{"freight", "ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", kOperations,
                                  static_cast<uint16_t>(sizeof kOperations / sizeof kOperations[0])};

}  // namespace freight

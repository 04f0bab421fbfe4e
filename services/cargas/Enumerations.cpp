/*
 * Defines the freight enumerations that Enumerations.h declares, and builds the table that
 * registers them. Each SOAP_ENUM_DEFINE line gets the same FREIGHT_ENUM_ list macro that its
 * SOAP_ENUM declaration gets, so the declaration and the definition expand from one list of
 * enumerator names. The static kRows array then gives one row per type: the namespace tail and,
 * only where it differs, the XML name. CargasEnumerationRows hands that array and its length to
 * the caller. The header list, the definitions here and the rows of kRows run in the same order,
 * so a new enumeration needs an entry in all three.
 */
#include "services/cargas/Enumerations.h"

#include "services/cargas/CargasTypes.h"

// SOAP_NS is set again here because Enumerations.h undefines it at its end, and the include above
// has already run. Without this line, the SOAP_ENUM_DEFINE and SOAP_ROW_ENUM expansions below
// would not see the freight namespace that the header's SOAP_ENUM expansions saw. This file never
// undefines it, so it stays set for the rest of this translation unit.
#define SOAP_NS freight

namespace freight {

// Each line pairs a type name with the list macro that the header defined for it, and that macro
// expands to V(Definitiva) V(Provisoria) for this first type. Reusing the list, rather than
// writing the names out again, keeps the definition's enumerators the same as the declaration's,
// in the same order. The lines follow the header's declaration order and the row order of kRows.
// When adding an enumeration, add its list and SOAP_ENUM in the header, a line here and a row
// below. A type left out of kRows is still defined but is not in the table that
// CargasEnumerationRows returns.
SOAP_ENUM_DEFINE(FormaAverbacaoCTE, FREIGHT_ENUM_FormaAverbacaoCTE)
SOAP_ENUM_DEFINE(OpcaoSimNao, FREIGHT_ENUM_OpcaoSimNao)
SOAP_ENUM_DEFINE(StatusAverbacaoCTe, FREIGHT_ENUM_StatusAverbacaoCTe)
SOAP_ENUM_DEFINE(StatusMDFe, FREIGHT_ENUM_StatusMDFe)
SOAP_ENUM_DEFINE(TipoAmbiente, FREIGHT_ENUM_TipoAmbiente)
SOAP_ENUM_DEFINE(TipoAverbacaoCTe, FREIGHT_ENUM_TipoAverbacaoCTe)
SOAP_ENUM_DEFINE(TipoCTE, FREIGHT_ENUM_TipoCTE)
SOAP_ENUM_DEFINE(TipoDocumentoAnulacao, FREIGHT_ENUM_TipoDocumentoAnulacao)
SOAP_ENUM_DEFINE(TipoDocumentoAverbacao, FREIGHT_ENUM_TipoDocumentoAverbacao)
SOAP_ENUM_DEFINE(TipoDocumentoCTe, FREIGHT_ENUM_TipoDocumentoCTe)
SOAP_ENUM_DEFINE(TipoImpressao, FREIGHT_ENUM_TipoImpressao)
SOAP_ENUM_DEFINE(TipoPagamento, FREIGHT_ENUM_TipoPagamento)
SOAP_ENUM_DEFINE(TipoPessoa, FREIGHT_ENUM_TipoPessoa)
SOAP_ENUM_DEFINE(TipoPropostaFeeder, FREIGHT_ENUM_TipoPropostaFeeder)
SOAP_ENUM_DEFINE(TipoProprietarioVeiculo, FREIGHT_ENUM_TipoProprietarioVeiculo)
SOAP_ENUM_DEFINE(TipoRateioProdutos, FREIGHT_ENUM_TipoRateioProdutos)
SOAP_ENUM_DEFINE(TipoSeguro, FREIGHT_ENUM_TipoSeguro)
SOAP_ENUM_DEFINE(TipoServico, FREIGHT_ENUM_TipoServico)
SOAP_ENUM_DEFINE(TipoTomador, FREIGHT_ENUM_TipoTomador)
SOAP_ENUM_DEFINE(UnidadeMedida2, FREIGHT_ENUM_UnidadeMedida2)
SOAP_ENUM_DEFINE(OrgaoEmissorRG, FREIGHT_ENUM_OrgaoEmissorRG)
SOAP_ENUM_DEFINE(AcondicionamentoCarga, FREIGHT_ENUM_AcondicionamentoCarga)
SOAP_ENUM_DEFINE(ClassificacaoNFe, FREIGHT_ENUM_ClassificacaoNFe)
SOAP_ENUM_DEFINE(DiaSemana, FREIGHT_ENUM_DiaSemana)
SOAP_ENUM_DEFINE(DirecaoViagemMultimodal, FREIGHT_ENUM_DirecaoViagemMultimodal)
SOAP_ENUM_DEFINE(Escolaridade, FREIGHT_ENUM_Escolaridade)
SOAP_ENUM_DEFINE(EstadoCivil, FREIGHT_ENUM_EstadoCivil)
SOAP_ENUM_DEFINE(FerroviaResponsavel, FREIGHT_ENUM_FerroviaResponsavel)
SOAP_ENUM_DEFINE(FretePrepaid, FREIGHT_ENUM_FretePrepaid)
SOAP_ENUM_DEFINE(IndicadorIE, FREIGHT_ENUM_IndicadorIE)
SOAP_ENUM_DEFINE(IndicativoColetaEntrega, FREIGHT_ENUM_IndicativoColetaEntrega)
SOAP_ENUM_DEFINE(InformacaoManuseio, FREIGHT_ENUM_InformacaoManuseio)
SOAP_ENUM_DEFINE(ModalidadePagamentoFrete, FREIGHT_ENUM_ModalidadePagamentoFrete)
SOAP_ENUM_DEFINE(ModalPropostaMultimodal, FREIGHT_ENUM_ModalPropostaMultimodal)
SOAP_ENUM_DEFINE(ModeloNotaFiscal, FREIGHT_ENUM_ModeloNotaFiscal)
SOAP_ENUM_DEFINE(ModoCompraValePedagioTarget, FREIGHT_ENUM_ModoCompraValePedagioTarget)
SOAP_ENUM_DEFINE(PagamentoMaritimo, FREIGHT_ENUM_PagamentoMaritimo)
SOAP_ENUM_DEFINE(ParametroRateioFormula, FREIGHT_ENUM_ParametroRateioFormula)
SOAP_ENUM_DEFINE(RegimeTributario, FREIGHT_ENUM_RegimeTributario)
SOAP_ENUM_DEFINE(RetornoSolicitacaoCancelamento, FREIGHT_ENUM_RetornoSolicitacaoCancelamento)
SOAP_ENUM_DEFINE(SituacaoAlteracaoPedido, FREIGHT_ENUM_SituacaoAlteracaoPedido)
SOAP_ENUM_DEFINE(SituacaoCancelamentoCarga, FREIGHT_ENUM_SituacaoCancelamentoCarga)
SOAP_ENUM_DEFINE(SituacaoCanhoto, FREIGHT_ENUM_SituacaoCanhoto)
SOAP_ENUM_DEFINE(SituacaoCarga, FREIGHT_ENUM_SituacaoCarga)
SOAP_ENUM_DEFINE(SituacaoCTeSefaz, FREIGHT_ENUM_SituacaoCTeSefaz)
SOAP_ENUM_DEFINE(SituacaoDigitalizacaoCanhoto, FREIGHT_ENUM_SituacaoDigitalizacaoCanhoto)
SOAP_ENUM_DEFINE(SituacaoFilial, FREIGHT_ENUM_SituacaoFilial)
SOAP_ENUM_DEFINE(SituacaoNFeSefaz, FREIGHT_ENUM_SituacaoNFeSefaz)
SOAP_ENUM_DEFINE(SituacaoRetornoFreteRota, FREIGHT_ENUM_SituacaoRetornoFreteRota)
SOAP_ENUM_DEFINE(SituacaoTrackingDocumentacao, FREIGHT_ENUM_SituacaoTrackingDocumentacao)
SOAP_ENUM_DEFINE(StatusEXP, FREIGHT_ENUM_StatusEXP)
SOAP_ENUM_DEFINE(StatusPedidoEmbarcador, FREIGHT_ENUM_StatusPedidoEmbarcador)
SOAP_ENUM_DEFINE(TipoArea, FREIGHT_ENUM_TipoArea)
SOAP_ENUM_DEFINE(TipoCalculoCargaFracionada, FREIGHT_ENUM_TipoCalculoCargaFracionada)
SOAP_ENUM_DEFINE(TipoCancelamentoCarga, FREIGHT_ENUM_TipoCancelamentoCarga)
SOAP_ENUM_DEFINE(TipoCanhoto, FREIGHT_ENUM_TipoCanhoto)
SOAP_ENUM_DEFINE(TipoCarroceria, FREIGHT_ENUM_TipoCarroceria)
SOAP_ENUM_DEFINE(TipoCobrancaMultimodal, FREIGHT_ENUM_TipoCobrancaMultimodal)
SOAP_ENUM_DEFINE(TipoComercial, FREIGHT_ENUM_TipoComercial)
SOAP_ENUM_DEFINE(TipoComponenteFrete, FREIGHT_ENUM_TipoComponenteFrete)
SOAP_ENUM_DEFINE(TipoContaBanco, FREIGHT_ENUM_TipoContaBanco)
SOAP_ENUM_DEFINE(TipoEmbarcacao, FREIGHT_ENUM_TipoEmbarcacao)
SOAP_ENUM_DEFINE(TipoEmissaoCTeDocumentos, FREIGHT_ENUM_TipoEmissaoCTeDocumentos)
SOAP_ENUM_DEFINE(TipoFavorecidoCIOT, FREIGHT_ENUM_TipoFavorecidoCIOT)
SOAP_ENUM_DEFINE(TipoFilial, FREIGHT_ENUM_TipoFilial)
SOAP_ENUM_DEFINE(TipoIMO, FREIGHT_ENUM_TipoIMO)
SOAP_ENUM_DEFINE(TipoInclusaoPedagioBaseCalculoICMS, FREIGHT_ENUM_TipoInclusaoPedagioBaseCalculoICMS)
SOAP_ENUM_DEFINE(TipoIntegracao, FREIGHT_ENUM_TipoIntegracao)
SOAP_ENUM_DEFINE(TipoModal, FREIGHT_ENUM_TipoModal)
SOAP_ENUM_DEFINE(TipoModeloVeicularCarga, FREIGHT_ENUM_TipoModeloVeicularCarga)
SOAP_ENUM_DEFINE(TipoMotorista, FREIGHT_ENUM_TipoMotorista)
SOAP_ENUM_DEFINE(TipoOperacaoNotaFiscal, FREIGHT_ENUM_TipoOperacaoNotaFiscal)
SOAP_ENUM_DEFINE(TipoOutroDocumento, FREIGHT_ENUM_TipoOutroDocumento)
SOAP_ENUM_DEFINE(TipoPagamentoCIOT, FREIGHT_ENUM_TipoPagamentoCIOT)
SOAP_ENUM_DEFINE(TipoParentesco, FREIGHT_ENUM_TipoParentesco)
SOAP_ENUM_DEFINE(TipoPedido, FREIGHT_ENUM_TipoPedido)
SOAP_ENUM_DEFINE(TipoProbe, FREIGHT_ENUM_TipoProbe)
SOAP_ENUM_DEFINE(TipoPropostaMultimodal, FREIGHT_ENUM_TipoPropostaMultimodal)
SOAP_ENUM_DEFINE(TipoPropriedadeContainer, FREIGHT_ENUM_TipoPropriedadeContainer)
SOAP_ENUM_DEFINE(TipoPropriedadeVeiculo, FREIGHT_ENUM_TipoPropriedadeVeiculo)
SOAP_ENUM_DEFINE(TipoRodado, FREIGHT_ENUM_TipoRodado)
SOAP_ENUM_DEFINE(TipoServicoCarga, FREIGHT_ENUM_TipoServicoCarga)
SOAP_ENUM_DEFINE(TipoServicoMultimodal, FREIGHT_ENUM_TipoServicoMultimodal)
SOAP_ENUM_DEFINE(TipoTipoSubareaCliente, FREIGHT_ENUM_TipoTipoSubareaCliente)
SOAP_ENUM_DEFINE(TipoTrackingDocumentacao, FREIGHT_ENUM_TipoTrackingDocumentacao)
SOAP_ENUM_DEFINE(TipoTrafego, FREIGHT_ENUM_TipoTrafego)
SOAP_ENUM_DEFINE(TipoUltimoPontoRoteirizacao, FREIGHT_ENUM_TipoUltimoPontoRoteirizacao)
SOAP_ENUM_DEFINE(TipoVeiculo, FREIGHT_ENUM_TipoVeiculo)
SOAP_ENUM_DEFINE(UnidadeDeMedidaCTeAereo, FREIGHT_ENUM_UnidadeDeMedidaCTeAereo)
SOAP_ENUM_DEFINE(UsoMaterial, FREIGHT_ENUM_UsoMaterial)
SOAP_ENUM_DEFINE(Vazio, FREIGHT_ENUM_Vazio)

// Registration data in declaration order: namespace tail, XML name where it differs.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_ENUM(FormaAverbacaoCTE, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(OpcaoSimNao, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(StatusAverbacaoCTe, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(StatusMDFe, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoAmbiente, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoAverbacaoCTe, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCTE, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoDocumentoAnulacao, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoDocumentoAverbacao, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoDocumentoCTe, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoImpressao, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPagamento, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPessoa, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPropostaFeeder, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoProprietarioVeiculo, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoRateioProdutos, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoSeguro, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoServico, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoTomador, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(UnidadeMedida2, "Dominio.Enumeradores", "UnidadeMedida"),
    SOAP_ROW_ENUM(OrgaoEmissorRG, "Dominio.ObjetosDeValor.Enumerador", ""),
    SOAP_ROW_ENUM(AcondicionamentoCarga, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(ClassificacaoNFe, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(DiaSemana, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(DirecaoViagemMultimodal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(Escolaridade, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(EstadoCivil, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(FerroviaResponsavel, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(FretePrepaid, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(IndicadorIE, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(IndicativoColetaEntrega, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(InformacaoManuseio, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(ModalidadePagamentoFrete, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(ModalPropostaMultimodal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(ModeloNotaFiscal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(ModoCompraValePedagioTarget, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(PagamentoMaritimo, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(ParametroRateioFormula, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(RegimeTributario, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(RetornoSolicitacaoCancelamento, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoAlteracaoPedido, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoCancelamentoCarga, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoCanhoto, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoCarga, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoCTeSefaz, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoDigitalizacaoCanhoto, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoFilial, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoNFeSefaz, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoRetornoFreteRota, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoTrackingDocumentacao, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(StatusEXP, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(StatusPedidoEmbarcador, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoArea, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCalculoCargaFracionada, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCancelamentoCarga, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCanhoto, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCarroceria, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCobrancaMultimodal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoComercial, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoComponenteFrete, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoContaBanco, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoEmbarcacao, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoEmissaoCTeDocumentos, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoFavorecidoCIOT, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoFilial, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoIMO, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoInclusaoPedagioBaseCalculoICMS, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoIntegracao, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoModal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoModeloVeicularCarga, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoMotorista, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoOperacaoNotaFiscal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoOutroDocumento, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPagamentoCIOT, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoParentesco, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPedido, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoProbe, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPropostaMultimodal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPropriedadeContainer, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoPropriedadeVeiculo, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoRodado, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoServicoCarga, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoServicoMultimodal, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoTipoSubareaCliente, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoTrackingDocumentacao, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoTrafego, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoUltimoPontoRoteirizacao, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoVeiculo, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(UnidadeDeMedidaCTeAereo, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(UsoMaterial, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(Vazio, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
};

// The count is computed at compile time as the array's byte size divided by one row's size, so
// adding or removing a SOAP_ROW_ENUM line updates it with no other edit. kRows has static storage
// duration, so the address placed in the returned RowList stays valid for the whole run of the
// program. Every call returns the same rows in the same order. Those are the twenty
// Dominio.Enumeradores rows first, then the single OrgaoEmissorRG row, then the Embarcador rows.
// UnidadeMedida2 is the only row that supplies an XML name of its own, "UnidadeMedida".
RowList CargasEnumerationRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

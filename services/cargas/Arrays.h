/*
 * Declares an alias for each array type the freight client exchanges, driven by one X-macro list.
 * FREIGHT_ARRAYS holds one row per array and is expanded with SOAP_ARRAY_ALIAS inside namespace
 * freight. Most rows hold contract classes, and one holds DiaSemana enumeration values. The last
 * three rows hold variant, integer and text values and name no item type. Because the list is a
 * macro that takes the row macro as its argument, any other macro with the same three parameters
 * can walk the same set of arrays in the same order.
 */
#pragma once
// Array types of the freight-management service that the cargo client owns. An array of
// contracts owns its elements; arrays of values are plain vectors.
#include <string>
#include <vector>

#include "services/cargas/Enumerations.h"

// Defined for the span of this header only. The #undef at its end keeps the name free for the next
// file that sets it.
#define SOAP_NS freight

namespace freight {

// name, item category, item type
#define FREIGHT_ARRAYS(A) \
    A(ArrayOfMotorista3, Object, Motorista5) \
    A(ArrayOfObservacao2, Object, Observacao4) \
    A(ArrayOfCTe, Object, CTe3) \
    A(ArrayOfDocumentoAnterior, Object, DocumentoAnterior2) \
    A(ArrayOfDocumentoAnteriorPapel, Object, DocumentoAnteriorPapel2) \
    A(ArrayOfModalAereoManuseio, Object, ModalAereoManuseio2) \
    A(ArrayOfModalAquaviarioBalsa, Object, ModalAquaviarioBalsa2) \
    A(ArrayOfModalAquaviarioContainer, Object, ModalAquaviarioContainer2) \
    A(ArrayOfModalAquaviarioContainerDocumento, Object, ModalAquaviarioContainerDocumento2) \
    A(ArrayOfModalFerroviarioFerrovia, Object, ModalFerroviarioFerrovia2) \
    A(ArrayOfModalMultimodalContainer, Object, ModalMultimodalContainer2) \
    A(ArrayOfModalMultimodalContainerDocumento, Object, ModalMultimodalContainerDocumento2) \
    A(ArrayOfNFe, Object, NFe2) \
    A(ArrayOfNotaFiscal3, Object, NotaFiscal6) \
    A(ArrayOfObservacao, Object, Observacao3) \
    A(ArrayOfOutroDocumento, Object, OutroDocumento2) \
    A(ArrayOfProdutoPerigoso, Object, ProdutoPerigoso2) \
    A(ArrayOfQuantidadeCarga, Object, QuantidadeCarga2) \
    A(ArrayOfSeguro, Object, Seguro2) \
    A(ArrayOfAnexo, Object, Anexo2) \
    A(ArrayOfBlocoCarregamento2, Object, BlocoCarregamento4) \
    A(ArrayOfCargaPedidoProduto, Object, CargaPedidoProduto2) \
    A(ArrayOfCarregamento, Object, Carregamento3) \
    A(ArrayOfContainer, Object, Container2) \
    A(ArrayOfDistribuicao, Object, Distribuicao2) \
    A(ArrayOfDivisaoCapacidadeModeloVeicular, Object, DivisaoCapacidadeModeloVeicular2) \
    A(ArrayOfEDINotfis, Object, EDINotfis2) \
    A(ArrayOfFreteNegociadoAprovador, Object, FreteNegociadoAprovador2) \
    A(ArrayOfModeloVeicular, Object, ModeloVeicular2) \
    A(ArrayOfMotorista2, Object, Motorista6) \
    A(ArrayOfMotoristaContato, Object, MotoristaContato2) \
    A(ArrayOfSchedule, Object, Schedule2) \
    A(ArrayOfTipoCargaEmbarcador, Object, TipoCargaEmbarcador2) \
    A(ArrayOfTipoOperacao, Object, TipoOperacao2) \
    A(ArrayOfTransbordo, Object, Transbordo2) \
    A(ArrayOfBlocoCarregamento, Object, BlocoCarregamento3) \
    A(ArrayOfContaContabil, Object, ContaContabil2) \
    A(ArrayOfDocumentacao, Object, Documentacao2) \
    A(ArrayOfProtocolos, Object, Protocolos3) \
    A(ArrayOfDiaSemana, Enum, DiaSemana) \
    A(ArrayOfComponenteAdicional, Object, ComponenteAdicional2) \
    A(ArrayOfEquipamento, Object, Equipamento2) \
    A(ArrayOfVeiculo2, Object, Veiculo4) \
    A(ArrayOfSubareaCliente, Object, SubareaCliente2) \
    A(ArrayOfLote, Object, Lote2) \
    A(ArrayOfNotaFiscal2, Object, NotaFiscal5) \
    A(ArrayOfVolume, Object, Volume2) \
    A(ArrayOfBlocosPedidosCarregamento, Object, BlocosPedidosCarregamento2) \
    A(ArrayOfProduto, Object, Produto3) \
    A(ArrayOfProdutoDivisaoCapacidade, Object, ProdutoDivisaoCapacidade2) \
    A(ArrayOfRateioFreteProduto, Object, RateioFreteProduto2) \
    A(ArrayOfRateioFreteProdutoComponentes, Object, RateioFreteProdutoComponentes2) \
    A(ArrayOfDadosBancarios, Object, DadosBancarios2) \
    A(ArrayOfCTe2, Object, CTe4) \
    A(ArrayOfCTeAnterior, Object, CTeAnterior2) \
    A(ArrayOfCTeAnteriorNota, Object, CTeAnteriorNota2) \
    A(ArrayOfDocumentosCTe, Object, DocumentosCTe2) \
    A(ArrayOfCarga, Object, Carga4) \
    A(ArrayOfCargaAgrupadaAguardandoIntegracao, Object, CargaAgrupadaAguardandoIntegracao2) \
    A(ArrayOfCargaFilhaAguardandoIntegracao, Object, CargaFilhaAguardandoIntegracao2) \
    A(ArrayOfCargaIntegracao, Object, CargaIntegracao2) \
    A(ArrayOfCargaPreCalculoFreteDadosPedido, Object, CargaPreCalculoFreteDadosPedido2) \
    A(ArrayOfCargaSituacao, Object, CargaSituacao2) \
    A(ArrayOfNotaFiscal, Object, NotaFiscal4) \
    A(ArrayOfPedido, Object, Pedido7) \
    A(ArrayOfPostagemCorreios, Object, PostagemCorreios2) \
    A(ArrayOfPracaValePedagio, Object, PracaValePedagio2) \
    A(ArrayOfProtocolos2, Object, Protocolos4) \
    A(ArrayOfValePedagio, Object, ValePedagio2) \
    A(ArrayOfPedidoAgrupamento, Object, PedidoAgrupamento2) \
    A(ArrayOfRoteirizacao, Object, Roteirizacao2) \
    A(ArrayOfDocumento, Object, Documento2) \
    A(ArrayOfPedido3, Object, Pedido6) \
    A(ArrayOfCargaCancelamento, Object, CargaCancelamento3) \
    A(ArrayOfEnvioCancelamentoAverbacaoCTe, Object, EnvioCancelamentoAverbacaoCTe2) \
    A(ArrayOfEnvioCancelamentoCTe, Object, EnvioCancelamentoCTe2) \
    A(ArrayOfPedido4, Object, Pedido8) \
    A(ArrayOfProduto2, Object, Produto4) \
    A(ArrayOfAtualizacaoStatusEtapa, Object, AtualizacaoStatusEtapa2) \
    A(ArrayOfFiliais, Object, Filiais2) \
    A(ArrayOfOrganizacao, Object, Organizacao2) \
    A(ArrayOfRetornoAlteracaoPedido, Object, RetornoAlteracaoPedido2) \
    A(ArrayOfMotorista, Object, Motorista4) \
    A(ArrayOfVeiculo, Object, Veiculo3) \
    A(ArrayOfPedido2, Object, Pedido5) \
    A(ArrayOfStage, Object, Stage2) \
    A(ArrayOfanyType, Variant, ) \
    A(ArrayOfint, Int, ) \
    A(ArrayOfstring, Text, )

// Expands every row above into an alias inside namespace freight, in list order. Array names and
// item types do not share numbering, so only the item column decides the element type.
// ArrayOfVeiculo holds Veiculo3 and ArrayOfVeiculo2 holds Veiculo4. Likewise
// ArrayOfBlocoCarregamento holds BlocoCarregamento3 while ArrayOfBlocoCarregamento2 holds
// BlocoCarregamento4. Rows with an empty item type rely on their category alone.
FREIGHT_ARRAYS(SOAP_ARRAY_ALIAS)

}  // namespace freight

#undef SOAP_NS

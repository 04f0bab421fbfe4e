/*
 * Defines the cargo contracts declared in LoadMessages.h and builds the table that registers them.
 * Each SOAP_CONTRACT_DEFINE gets the same FREIGHT_ field list macro that the header passes to
 * SOAP_CONTRACT, so a contract's declaration and its definition are driven by one list. kRows
 * gives each contract its namespace string and XML name, and gives each element class its
 * namespace string. Rows appear in the header's declaration order, which here is also ordinal
 * order of the namespace strings. CargasLoadMessageRows hands the table out as a pointer and a
 * count; kRows is static, so that function is the only way to reach it from outside this
 * translation unit.
 */
#include "services/cargas/LoadMessages.h"

#include "services/cargas/CargasTypes.h"

// LoadMessages.h ends with #undef SOAP_NS, so the name is gone after the include. It is set again
// here, to the same freight namespace the header used, before the SOAP_CONTRACT_DEFINE and
// SOAP_ROW_CLASS lines expand. Unlike the header, this file leaves it defined to its end.
#define SOAP_NS freight

namespace freight {

// There is one line per contract, 33 in all, in the same order as the header's declarations. The
// element classes declared by SOAP_ELEMENT get no line here, only a row in kRows. Each line names
// its list macro, e.g. FREIGHT_CTe4, instead of repeating fields. A field added to or removed from
// that list therefore reaches this definition and the header's SOAP_CONTRACT together.
SOAP_CONTRACT_DEFINE(InformacoesAdicionais2, FREIGHT_InformacoesAdicionais2)
SOAP_CONTRACT_DEFINE(MesoRegiao2, FREIGHT_MesoRegiao2)
SOAP_CONTRACT_DEFINE(TipoDT2, FREIGHT_TipoDT2)
SOAP_CONTRACT_DEFINE(TipoPercurso2, FREIGHT_TipoPercurso2)
SOAP_CONTRACT_DEFINE(UnidadeNegocio2, FREIGHT_UnidadeNegocio2)
SOAP_CONTRACT_DEFINE(CTe4, FREIGHT_CTe4)
SOAP_CONTRACT_DEFINE(CTeAnterior2, FREIGHT_CTeAnterior2)
SOAP_CONTRACT_DEFINE(CTeAnteriorNota2, FREIGHT_CTeAnteriorNota2)
SOAP_CONTRACT_DEFINE(DocumentosCTe2, FREIGHT_DocumentosCTe2)
SOAP_CONTRACT_DEFINE(Agrupador2, FREIGHT_Agrupador2)
SOAP_CONTRACT_DEFINE(PedidoAgrupamento2, FREIGHT_PedidoAgrupamento2)
SOAP_CONTRACT_DEFINE(Roteirizacao2, FREIGHT_Roteirizacao2)
SOAP_CONTRACT_DEFINE(Carga3, FREIGHT_Carga3)
SOAP_CONTRACT_DEFINE(Documento2, FREIGHT_Documento2)
SOAP_CONTRACT_DEFINE(Pedido6, FREIGHT_Pedido6)
SOAP_CONTRACT_DEFINE(CargaCancelamento3, FREIGHT_CargaCancelamento3)
SOAP_CONTRACT_DEFINE(EnvioCancelamentoAverbacaoCTe2, FREIGHT_EnvioCancelamentoAverbacaoCTe2)
SOAP_CONTRACT_DEFINE(EnvioCancelamentoCTe2, FREIGHT_EnvioCancelamentoCTe2)
SOAP_CONTRACT_DEFINE(EnvioCancelamentoCarga2, FREIGHT_EnvioCancelamentoCarga2)
SOAP_CONTRACT_DEFINE(JustificativaCancelamento2, FREIGHT_JustificativaCancelamento2)
SOAP_CONTRACT_DEFINE(Carregamento4, FREIGHT_Carregamento4)
SOAP_CONTRACT_DEFINE(Pedido8, FREIGHT_Pedido8)
SOAP_CONTRACT_DEFINE(Produto4, FREIGHT_Produto4)
SOAP_CONTRACT_DEFINE(AtualizacaoStatusEtapa2, FREIGHT_AtualizacaoStatusEtapa2)
SOAP_CONTRACT_DEFINE(AlteracaoPedido2, FREIGHT_AlteracaoPedido2)
SOAP_CONTRACT_DEFINE(Filiais2, FREIGHT_Filiais2)
SOAP_CONTRACT_DEFINE(Organizacao2, FREIGHT_Organizacao2)
SOAP_CONTRACT_DEFINE(RetornoAlteracaoPedido2, FREIGHT_RetornoAlteracaoPedido2)
SOAP_CONTRACT_DEFINE(DocumentoTransporte2, FREIGHT_DocumentoTransporte2)
SOAP_CONTRACT_DEFINE(Motorista4, FREIGHT_Motorista4)
SOAP_CONTRACT_DEFINE(Veiculo3, FREIGHT_Veiculo3)
SOAP_CONTRACT_DEFINE(Pedido5, FREIGHT_Pedido5)
SOAP_CONTRACT_DEFINE(Stage2, FREIGHT_Stage2)

// Registration data in declaration order: each type class with its XML name, then its
// element class (with the XML name where the class bears another name).
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(InformacoesAdicionais2, "Dominio.ObjetosDeValor.WebService", "InformacoesAdicionais"),
    SOAP_ROW_CLASS(InformacoesAdicionais, "Dominio.ObjetosDeValor.WebService", ""),
    SOAP_ROW_CLASS(MesoRegiao2, "Dominio.ObjetosDeValor.WebService", "MesoRegiao"),
    SOAP_ROW_CLASS(MesoRegiao, "Dominio.ObjetosDeValor.WebService", ""),
    SOAP_ROW_CLASS(TipoDT2, "Dominio.ObjetosDeValor.WebService", "TipoDT"),
    SOAP_ROW_CLASS(TipoDT, "Dominio.ObjetosDeValor.WebService", ""),
    SOAP_ROW_CLASS(TipoPercurso2, "Dominio.ObjetosDeValor.WebService", "TipoPercurso"),
    SOAP_ROW_CLASS(TipoPercurso, "Dominio.ObjetosDeValor.WebService", ""),
    SOAP_ROW_CLASS(UnidadeNegocio2, "Dominio.ObjetosDeValor.WebService", "UnidadeNegocio"),
    SOAP_ROW_CLASS(UnidadeNegocio, "Dominio.ObjetosDeValor.WebService", ""),
    SOAP_ROW_CLASS(CTe4, "Dominio.ObjetosDeValor.WebService.CTe", "CTe"),
    SOAP_ROW_CLASS(CTe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CTeAnterior2, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnterior"),
    SOAP_ROW_CLASS(CTeAnterior, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CTeAnteriorNota2, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnteriorNota"),
    SOAP_ROW_CLASS(CTeAnteriorNota, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(DocumentosCTe2, "Dominio.ObjetosDeValor.WebService.CTe", "DocumentosCTe"),
    SOAP_ROW_CLASS(DocumentosCTe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(Agrupador2, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Agrupador"),
    SOAP_ROW_CLASS(Agrupador, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", ""),
    SOAP_ROW_CLASS(PedidoAgrupamento2, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "PedidoAgrupamento"),
    SOAP_ROW_CLASS(PedidoAgrupamento, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", ""),
    SOAP_ROW_CLASS(Roteirizacao2, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Roteirizacao"),
    SOAP_ROW_CLASS(Roteirizacao, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", ""),
    SOAP_ROW_CLASS(Carga3, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga"),
    SOAP_ROW_CLASS(Carga, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", ""),
    SOAP_ROW_CLASS(Documento2, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Documento"),
    SOAP_ROW_CLASS(Documento, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", ""),
    SOAP_ROW_CLASS(Pedido6, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido"),
    SOAP_ROW_CLASS(Pedido2, "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido"),
    SOAP_ROW_CLASS(CargaCancelamento3, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento"),
    SOAP_ROW_CLASS(CargaCancelamento, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", ""),
    SOAP_ROW_CLASS(EnvioCancelamentoAverbacaoCTe2, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoAverbacaoCTe"),
    SOAP_ROW_CLASS(EnvioCancelamentoAverbacaoCTe, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", ""),
    SOAP_ROW_CLASS(EnvioCancelamentoCTe2, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCTe"),
    SOAP_ROW_CLASS(EnvioCancelamentoCTe, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", ""),
    SOAP_ROW_CLASS(EnvioCancelamentoCarga2, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCarga"),
    SOAP_ROW_CLASS(EnvioCancelamentoCarga, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", ""),
    SOAP_ROW_CLASS(JustificativaCancelamento2, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "JustificativaCancelamento"),
    SOAP_ROW_CLASS(JustificativaCancelamento, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", ""),
    SOAP_ROW_CLASS(Carregamento4, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Carregamento"),
    SOAP_ROW_CLASS(Carregamento, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", ""),
    SOAP_ROW_CLASS(Pedido8, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido"),
    SOAP_ROW_CLASS(Pedido4, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido"),
    SOAP_ROW_CLASS(Produto4, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Produto"),
    SOAP_ROW_CLASS(Produto2, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Produto"),
    SOAP_ROW_CLASS(AtualizacaoStatusEtapa2, "Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa"),
    SOAP_ROW_CLASS(AtualizacaoStatusEtapa, "Dominio.ObjetosDeValor.WebService.GestaoPatio", ""),
    SOAP_ROW_CLASS(AlteracaoPedido2, "Dominio.ObjetosDeValor.WebService.Pedido", "AlteracaoPedido"),
    SOAP_ROW_CLASS(AlteracaoPedido, "Dominio.ObjetosDeValor.WebService.Pedido", ""),
    SOAP_ROW_CLASS(Filiais2, "Dominio.ObjetosDeValor.WebService.Pedido", "Filiais"),
    SOAP_ROW_CLASS(Filiais, "Dominio.ObjetosDeValor.WebService.Pedido", ""),
    SOAP_ROW_CLASS(Organizacao2, "Dominio.ObjetosDeValor.WebService.Pedido", "Organizacao"),
    SOAP_ROW_CLASS(Organizacao, "Dominio.ObjetosDeValor.WebService.Pedido", ""),
    SOAP_ROW_CLASS(RetornoAlteracaoPedido2, "Dominio.ObjetosDeValor.WebService.Pedido", "RetornoAlteracaoPedido"),
    SOAP_ROW_CLASS(RetornoAlteracaoPedido, "Dominio.ObjetosDeValor.WebService.Pedido", ""),
    SOAP_ROW_CLASS(DocumentoTransporte2, "Dominio.ObjetosDeValor.WebService.Rest", "DocumentoTransporte"),
    SOAP_ROW_CLASS(DocumentoTransporte, "Dominio.ObjetosDeValor.WebService.Rest", ""),
    SOAP_ROW_CLASS(Motorista4, "Dominio.ObjetosDeValor.WebService.Rest", "Motorista"),
    SOAP_ROW_CLASS(Motorista, "Dominio.ObjetosDeValor.WebService.Rest", ""),
    SOAP_ROW_CLASS(Veiculo3, "Dominio.ObjetosDeValor.WebService.Rest", "Veiculo"),
    SOAP_ROW_CLASS(Veiculo, "Dominio.ObjetosDeValor.WebService.Rest", ""),
    SOAP_ROW_CLASS(Pedido5, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Pedido"),
    SOAP_ROW_CLASS(Pedido, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", ""),
    SOAP_ROW_CLASS(Stage2, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Stage"),
    SOAP_ROW_CLASS(Stage, "Dominio.ObjetosDeValor.WebService.Rest.Unilever", ""),
};

// sizeof kRows / sizeof kRows[0] counts the rows at compile time: 66 here, 33 contracts each
// followed by its element class. Adding or removing a row needs no other edit to keep the count
// right. The braces build a RowList from the array's first element and that count. kRows has
// static storage, so the pointer stays valid for the whole run, and the rows are const.
RowList CargasLoadMessageRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

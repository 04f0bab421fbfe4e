/*
 * Expands the member lists of NotasPedidos.h into class definitions and publishes a table of
 * registration rows for the invoice, order, freight, documents, financial, accounting and product
 * contracts. The table pairs each type class with its element class and gives both the Dominio
 * namespace of their header section plus a tail. The table itself is static, so NotasPedidosRows
 * is this file's only route to it.
 */
#include "services/cargas/NotasPedidos.h"

#include "services/cargas/CargasTypes.h"

// NotasPedidos.h ends with #undef SOAP_NS, so the name is gone after the include and is defined
// again here, with the same value, before the macros below expand.
#define SOAP_NS freight

namespace freight {

// One definition for each SOAP_CONTRACT in the header, 29 in all, in the header's order and each
// with the same FREIGHT_ list that declared it. Element classes made by SOAP_ELEMENT get no line
// here. A contract added to the header is added here too, and as two rows in kRows, which keeps
// the three places in step.
SOAP_CONTRACT_DEFINE(Canhoto2, FREIGHT_Canhoto2)
SOAP_CONTRACT_DEFINE(Lote2, FREIGHT_Lote2)
SOAP_CONTRACT_DEFINE(NotaFiscal5, FREIGHT_NotaFiscal5)
SOAP_CONTRACT_DEFINE(NotaFiscalContabilizacao2, FREIGHT_NotaFiscalContabilizacao2)
SOAP_CONTRACT_DEFINE(Volume2, FREIGHT_Volume2)
SOAP_CONTRACT_DEFINE(BlocosPedidosCarregamento2, FREIGHT_BlocosPedidosCarregamento2)
SOAP_CONTRACT_DEFINE(CanalEntrega2, FREIGHT_CanalEntrega2)
SOAP_CONTRACT_DEFINE(CanalVenda2, FREIGHT_CanalVenda2)
SOAP_CONTRACT_DEFINE(Deposito2, FREIGHT_Deposito2)
SOAP_CONTRACT_DEFINE(FinalidadeProduto2, FREIGHT_FinalidadeProduto2)
SOAP_CONTRACT_DEFINE(LinhaSeparacao2, FREIGHT_LinhaSeparacao2)
SOAP_CONTRACT_DEFINE(MarcaProduto2, FREIGHT_MarcaProduto2)
SOAP_CONTRACT_DEFINE(Produto3, FREIGHT_Produto3)
SOAP_CONTRACT_DEFINE(ProdutoDivisaoCapacidade2, FREIGHT_ProdutoDivisaoCapacidade2)
SOAP_CONTRACT_DEFINE(RateioFreteProduto2, FREIGHT_RateioFreteProduto2)
SOAP_CONTRACT_DEFINE(RateioFreteProdutoComponentes2, FREIGHT_RateioFreteProdutoComponentes2)
SOAP_CONTRACT_DEFINE(TipoEmbalagem2, FREIGHT_TipoEmbalagem2)
SOAP_CONTRACT_DEFINE(Componente2, FREIGHT_Componente2)
SOAP_CONTRACT_DEFINE(ComponenteAdicional2, FREIGHT_ComponenteAdicional2)
SOAP_CONTRACT_DEFINE(FreteRota2, FREIGHT_FreteRota2)
SOAP_CONTRACT_DEFINE(FreteValor2, FREIGHT_FreteValor2)
SOAP_CONTRACT_DEFINE(Documentacao2, FREIGHT_Documentacao2)
SOAP_CONTRACT_DEFINE(Protocolos3, FREIGHT_Protocolos3)
SOAP_CONTRACT_DEFINE(CentroResultado3, FREIGHT_CentroResultado3)
SOAP_CONTRACT_DEFINE(Justificativa2, FREIGHT_Justificativa2)
SOAP_CONTRACT_DEFINE(PlanoDeConta2, FREIGHT_PlanoDeConta2)
SOAP_CONTRACT_DEFINE(CentroResultado4, FREIGHT_CentroResultado4)
SOAP_CONTRACT_DEFINE(ContaContabil2, FREIGHT_ContaContabil2)
SOAP_CONTRACT_DEFINE(EnderecoProduto2, FREIGHT_EnderecoProduto2)

// Registration data in declaration order: each type class, then its element class.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(Canhoto2, "Dominio.ObjetosDeValor.Embarcador.NFe", "Canhoto"),
    SOAP_ROW_CLASS(Canhoto, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_CLASS(Lote2, "Dominio.ObjetosDeValor.Embarcador.NFe", "Lote"),
    SOAP_ROW_CLASS(Lote, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_CLASS(NotaFiscal5, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"),
    SOAP_ROW_CLASS(NotaFiscal2, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"),
    SOAP_ROW_CLASS(NotaFiscalContabilizacao2, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalContabilizacao"),
    SOAP_ROW_CLASS(NotaFiscalContabilizacao, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_CLASS(Volume2, "Dominio.ObjetosDeValor.Embarcador.NFe", "Volume"),
    SOAP_ROW_CLASS(Volume, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_CLASS(BlocosPedidosCarregamento2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "BlocosPedidosCarregamento"),
    SOAP_ROW_CLASS(BlocosPedidosCarregamento, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(CanalEntrega2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "CanalEntrega"),
    SOAP_ROW_CLASS(CanalEntrega, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(CanalVenda2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "CanalVenda"),
    SOAP_ROW_CLASS(CanalVenda, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(Deposito2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "Deposito"),
    SOAP_ROW_CLASS(Deposito, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(FinalidadeProduto2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "FinalidadeProduto"),
    SOAP_ROW_CLASS(FinalidadeProduto, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(LinhaSeparacao2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "LinhaSeparacao"),
    SOAP_ROW_CLASS(LinhaSeparacao, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(MarcaProduto2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "MarcaProduto"),
    SOAP_ROW_CLASS(MarcaProduto, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(Produto3, "Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto"),
    SOAP_ROW_CLASS(Produto, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(ProdutoDivisaoCapacidade2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "ProdutoDivisaoCapacidade"),
    SOAP_ROW_CLASS(ProdutoDivisaoCapacidade, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(RateioFreteProduto2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "RateioFreteProduto"),
    SOAP_ROW_CLASS(RateioFreteProduto, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(RateioFreteProdutoComponentes2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "RateioFreteProdutoComponentes"),
    SOAP_ROW_CLASS(RateioFreteProdutoComponentes, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(TipoEmbalagem2, "Dominio.ObjetosDeValor.Embarcador.Pedido", "TipoEmbalagem"),
    SOAP_ROW_CLASS(TipoEmbalagem, "Dominio.ObjetosDeValor.Embarcador.Pedido", ""),
    SOAP_ROW_CLASS(Componente2, "Dominio.ObjetosDeValor.Embarcador.Frete", "Componente"),
    SOAP_ROW_CLASS(Componente, "Dominio.ObjetosDeValor.Embarcador.Frete", ""),
    SOAP_ROW_CLASS(ComponenteAdicional2, "Dominio.ObjetosDeValor.Embarcador.Frete", "ComponenteAdicional"),
    SOAP_ROW_CLASS(ComponenteAdicional, "Dominio.ObjetosDeValor.Embarcador.Frete", ""),
    SOAP_ROW_CLASS(FreteRota2, "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteRota"),
    SOAP_ROW_CLASS(FreteRota, "Dominio.ObjetosDeValor.Embarcador.Frete", ""),
    SOAP_ROW_CLASS(FreteValor2, "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor"),
    SOAP_ROW_CLASS(FreteValor, "Dominio.ObjetosDeValor.Embarcador.Frete", ""),
    SOAP_ROW_CLASS(Documentacao2, "Dominio.ObjetosDeValor.Embarcador.Documentos", "Documentacao"),
    SOAP_ROW_CLASS(Documentacao, "Dominio.ObjetosDeValor.Embarcador.Documentos", ""),
    SOAP_ROW_CLASS(Protocolos3, "Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos"),
    SOAP_ROW_CLASS(Protocolos, "Dominio.ObjetosDeValor.Embarcador.Documentos", ""),
    SOAP_ROW_CLASS(CentroResultado3, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado"),
    SOAP_ROW_CLASS(CentroResultado, "Dominio.ObjetosDeValor.Embarcador.Financeiro", ""),
    SOAP_ROW_CLASS(Justificativa2, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "Justificativa"),
    SOAP_ROW_CLASS(Justificativa, "Dominio.ObjetosDeValor.Embarcador.Financeiro", ""),
    SOAP_ROW_CLASS(PlanoDeConta2, "Dominio.ObjetosDeValor.Embarcador.Financeiro", "PlanoDeConta"),
    SOAP_ROW_CLASS(PlanoDeConta, "Dominio.ObjetosDeValor.Embarcador.Financeiro", ""),
    SOAP_ROW_CLASS(CentroResultado4, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado"),
    SOAP_ROW_CLASS(CentroResultado2, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado"),
    SOAP_ROW_CLASS(ContaContabil2, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "ContaContabil"),
    SOAP_ROW_CLASS(ContaContabil, "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", ""),
    SOAP_ROW_CLASS(EnderecoProduto2, "Dominio.ObjetosDeValor.Embarcador.Produtos", "EnderecoProduto"),
    SOAP_ROW_CLASS(EnderecoProduto, "Dominio.ObjetosDeValor.Embarcador.Produtos", ""),
};

// Returns the first row and the row count. sizeof kRows / sizeof kRows[0] is 58 here: the 29 type
// rows, each followed by its element row. The array has static storage, so the pointer stays valid
// for the whole run. Element rows carry an empty tail, except NotaFiscal2 and CentroResultado2,
// which repeat their type's tail "NotaFiscal" and "CentroResultado". CentroResultado3 and
// CentroResultado4 share the tail "CentroResultado" and are told apart only by their namespace
// column, Financeiro against ConfiguracaoContabil.
RowList NotasPedidosRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

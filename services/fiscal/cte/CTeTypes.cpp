/*
 * Defines what CTeTypes.h declares by expanding the same list macros a second time. Each
 * SOAP_ENUM_DEFINE takes the FREIGHT_ENUM_* list that the header's SOAP_ENUM took, CTE_ARRAYS runs
 * again with SOAP_ARRAY_DEFINE, and each SOAP_CONTRACT_DEFINE takes the member list its
 * SOAP_CONTRACT took. A value or member added to one of those lists therefore reaches the
 * declaration and the definition together. kRows then gives one registration row per enumeration,
 * array, type class and element class, with its namespace tail and, where set, its XML name.
 * CTeTypeRows hands that table out as a RowList.
 */
#include "services/fiscal/cte/CTeTypes.h"

#include "services/cargas/Namespaces.h"

// CTeTypes.h has already defined SOAP_NS as freight. The language accepts a macro redefinition
// only when its tokens are identical, so this line and the header's must keep the same value.
// Changing one without the other makes the redefinition conflict.
#define SOAP_NS freight

namespace freight {

// Ten SOAP_ENUM_DEFINE lines follow, one for each SOAP_ENUM in the header, each fed the very list
// that declared it. Ordinals and names therefore cannot drift between the two files. The
// CTE_ARRAYS line after them covers every array alias in the same way, StreamBody with its Byte
// items among them. The SOAP_CONTRACT_DEFINE block names only the type classes, all thirty-five
// declared up front in the header. Element classes get a registration row below but no define line
// here.
SOAP_ENUM_DEFINE(IntegradoraAverbacao, FREIGHT_ENUM_IntegradoraAverbacao)
SOAP_ENUM_DEFINE(StatusCCe, FREIGHT_ENUM_StatusCCe)
SOAP_ENUM_DEFINE(TipoCampoCCe, FREIGHT_ENUM_TipoCampoCCe)
SOAP_ENUM_DEFINE(ResponsavelSeguro, FREIGHT_ENUM_ResponsavelSeguro)
SOAP_ENUM_DEFINE(SeguradoraAverbacao, FREIGHT_ENUM_SeguradoraAverbacao)
SOAP_ENUM_DEFINE(SituacaoAverbacaoFechamento, FREIGHT_ENUM_SituacaoAverbacaoFechamento)
SOAP_ENUM_DEFINE(SituacaoDocumento, FREIGHT_ENUM_SituacaoDocumento)
SOAP_ENUM_DEFINE(SituacaoFatura, FREIGHT_ENUM_SituacaoFatura)
SOAP_ENUM_DEFINE(StatusTitulo, FREIGHT_ENUM_StatusTitulo)
SOAP_ENUM_DEFINE(TipoDocumentoRetorno, FREIGHT_ENUM_TipoDocumentoRetorno)
CTE_ARRAYS(SOAP_ARRAY_DEFINE)

SOAP_CONTRACT_DEFINE(CCe2, FREIGHT_CCe2)
SOAP_CONTRACT_DEFINE(CampoCCe2, FREIGHT_CampoCCe2)
SOAP_CONTRACT_DEFINE(CamposCCe2, FREIGHT_CamposCCe2)
SOAP_CONTRACT_DEFINE(CTeAverbacao2, FREIGHT_CTeAverbacao2)
SOAP_CONTRACT_DEFINE(CTeComplementar4, FREIGHT_CTeComplementar4)
SOAP_CONTRACT_DEFINE(CTeFatura2, FREIGHT_CTeFatura2)
SOAP_CONTRACT_DEFINE(DadosCTes2, FREIGHT_DadosCTes2)
SOAP_CONTRACT_DEFINE(DadosDoMercante2, FREIGHT_DadosDoMercante2)
SOAP_CONTRACT_DEFINE(Faturas2, FREIGHT_Faturas2)
SOAP_CONTRACT_DEFINE(FaturasCTe2, FREIGHT_FaturasCTe2)
SOAP_CONTRACT_DEFINE(RequestAnulacaoGerencial2, FREIGHT_RequestAnulacaoGerencial2)
SOAP_CONTRACT_DEFINE(SituacaoCTe2, FREIGHT_SituacaoCTe2)
SOAP_CONTRACT_DEFINE(Titulo2, FREIGHT_Titulo2)
SOAP_CONTRACT_DEFINE(Ocorrencia2, FREIGHT_Ocorrencia2)
SOAP_CONTRACT_DEFINE(Pedido10, FREIGHT_Pedido10)
SOAP_CONTRACT_DEFINE(ApoliceSeguro2, FREIGHT_ApoliceSeguro2)
SOAP_CONTRACT_DEFINE(DadosAverbacao2, FREIGHT_DadosAverbacao2)
SOAP_CONTRACT_DEFINE(Seguradora2, FREIGHT_Seguradora2)
SOAP_CONTRACT_DEFINE(TokenCte2, FREIGHT_TokenCte2)
SOAP_CONTRACT_DEFINE(RetornoIntegracaoPagamento2, FREIGHT_RetornoIntegracaoPagamento2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCTepIzbOyUQ2, FREIGHT_PaginacaoOfCTepIzbOyUQ2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCTeComplementarpIzbOyUQ2, FREIGHT_PaginacaoOfCTeComplementarpIzbOyUQ2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCTeAverbacaopIzbOyUQ2, FREIGHT_PaginacaoOfCTeAverbacaopIzbOyUQ2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCTeFaturapIzbOyUQ2, FREIGHT_PaginacaoOfCTeFaturapIzbOyUQ2)
SOAP_CONTRACT_DEFINE(PaginacaoOfTitulopIzbOyUQ2, FREIGHT_PaginacaoOfTitulopIzbOyUQ2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfDadosAverbacao_S2VakUsz2, FREIGHT_RetornoOfArrayOfDadosAverbacao_S2VakUsz2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfSituacaoCTepIzbOyUQ2, FREIGHT_RetornoOfArrayOfSituacaoCTepIzbOyUQ2)
SOAP_CONTRACT_DEFINE(RetornoOfCTe_S2VakUsz2, FREIGHT_RetornoOfCTe_S2VakUsz2)
SOAP_CONTRACT_DEFINE(RetornoOfCTepIzbOyUQ2, FREIGHT_RetornoOfCTepIzbOyUQ2)
SOAP_CONTRACT_DEFINE(RetornoOfDocumentosCTepIzbOyUQ2, FREIGHT_RetornoOfDocumentosCTepIzbOyUQ2)
SOAP_CONTRACT_DEFINE(RetornoOfFaturasCTepIzbOyUQ2, FREIGHT_RetornoOfFaturasCTepIzbOyUQ2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2)

// Registration data in declaration order: namespace tail, XML name where it differs.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_ARRAY(ArrayOfCampoCCe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfCTeComplementar, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CamposCCe2, "Dominio.ObjetosDeValor.WebService.CTe", "CamposCCe"),
    SOAP_ROW_ARRAY(ArrayOfCTeAverbacao, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfCTeFatura, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfTitulo, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfSituacaoCTe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfFaturas, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CamposCCe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ENUM(IntegradoraAverbacao, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(SeguradoraAverbacao, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(SituacaoAverbacaoFechamento, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCampoCCe, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(StatusCCe, "Dominio.Enumeradores", ""),
    SOAP_ROW_ENUM(ResponsavelSeguro, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ARRAY(StreamBody, kMessageTail, ""),
    SOAP_ROW_CLASS(DadosDoMercante2, "Dominio.ObjetosDeValor.WebService.CTe", "DadosDoMercante"),
    SOAP_ROW_CLASS(DadosDoMercante, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfCTepIzbOyUQ2, "ZUR.WebService", "PaginacaoOfCTepIzbOyUQ"),
    SOAP_ROW_CLASS(PaginacaoOfCTepIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfCTeComplementarpIzbOyUQ2, "ZUR.WebService", "PaginacaoOfCTeComplementarpIzbOyUQ"),
    SOAP_ROW_CLASS(PaginacaoOfCTeComplementarpIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfCTeAverbacaopIzbOyUQ2, "ZUR.WebService", "PaginacaoOfCTeAverbacaopIzbOyUQ"),
    SOAP_ROW_CLASS(PaginacaoOfCTeAverbacaopIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(FaturasCTe2, "Dominio.ObjetosDeValor.WebService.CTe", "FaturasCTe"),
    SOAP_ROW_CLASS(FaturasCTe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(RequestAnulacaoGerencial2, "Dominio.ObjetosDeValor.WebService.CTe", "RequestAnulacaoGerencial"),
    SOAP_ROW_CLASS(RequestAnulacaoGerencial, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(RetornoIntegracaoPagamento2, "Dominio.ObjetosDeValor.Embarcador.Escrituracao", "RetornoIntegracaoPagamento"),
    SOAP_ROW_CLASS(RetornoIntegracaoPagamento, "Dominio.ObjetosDeValor.Embarcador.Escrituracao", ""),
    SOAP_ROW_CLASS(PaginacaoOfCTeFaturapIzbOyUQ2, "ZUR.WebService", "PaginacaoOfCTeFaturapIzbOyUQ"),
    SOAP_ROW_CLASS(PaginacaoOfCTeFaturapIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfDocumentosCTepIzbOyUQ2, "ZUR.WebService", "RetornoOfDocumentosCTepIzbOyUQ"),
    SOAP_ROW_CLASS(RetornoOfDocumentosCTepIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfFaturasCTepIzbOyUQ2, "ZUR.WebService", "RetornoOfFaturasCTepIzbOyUQ"),
    SOAP_ROW_CLASS(RetornoOfFaturasCTepIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfTitulopIzbOyUQ2, "ZUR.WebService", "PaginacaoOfTitulopIzbOyUQ"),
    SOAP_ROW_CLASS(PaginacaoOfTitulopIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCTepIzbOyUQ2, "ZUR.WebService", "RetornoOfCTepIzbOyUQ"),
    SOAP_ROW_CLASS(RetornoOfCTepIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfSituacaoCTepIzbOyUQ2, "ZUR.WebService", "RetornoOfArrayOfSituacaoCTepIzbOyUQ"),
    SOAP_ROW_CLASS(RetornoOfArrayOfSituacaoCTepIzbOyUQ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCTe_S2VakUsz2, "ZUR.WebService", "RetornoOfCTe_S2VakUsz"),
    SOAP_ROW_CLASS(RetornoOfCTe_S2VakUsz, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(CTeAverbacao2, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAverbacao"),
    SOAP_ROW_CLASS(CTeAverbacao, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CCe2, "Dominio.ObjetosDeValor.WebService.CTe", "CCe"),
    SOAP_ROW_CLASS(CCe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CTeComplementar4, "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"),
    SOAP_ROW_CLASS(CTeComplementar3, "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"),
    SOAP_ROW_CLASS(CampoCCe2, "Dominio.ObjetosDeValor.WebService.CTe", "CampoCCe"),
    SOAP_ROW_CLASS(CampoCCe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ENUM(SituacaoFatura, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_CLASS(Faturas2, "Dominio.ObjetosDeValor.WebService.CTe", "Faturas"),
    SOAP_ROW_CLASS(Faturas, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_CLASS(CTeFatura2, "Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura"),
    SOAP_ROW_CLASS(CTeFatura, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ENUM(StatusTitulo, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_CLASS(Titulo2, "Dominio.ObjetosDeValor.WebService.CTe", "Titulo"),
    SOAP_ROW_CLASS(Titulo, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ENUM(SituacaoDocumento, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_CLASS(SituacaoCTe2, "Dominio.ObjetosDeValor.WebService.CTe", "SituacaoCTe"),
    SOAP_ROW_CLASS(SituacaoCTe, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ENUM(TipoDocumentoRetorno, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_CLASS(DadosCTes2, "Dominio.ObjetosDeValor.WebService.CTe", "DadosCTes"),
    SOAP_ROW_CLASS(DadosCTes, "Dominio.ObjetosDeValor.WebService.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfPedido5, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "ArrayOfPedido"),
    SOAP_ROW_CLASS(Ocorrencia2, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia"),
    SOAP_ROW_CLASS(Ocorrencia, "Dominio.ObjetosDeValor.WebService.Ocorrencia", ""),
    SOAP_ROW_CLASS(Pedido10, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido"),
    SOAP_ROW_CLASS(Pedido9, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido"),
    SOAP_ROW_CLASS(ApoliceSeguro2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ApoliceSeguro"),
    SOAP_ROW_CLASS(ApoliceSeguro, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(Seguradora2, "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguradora"),
    SOAP_ROW_CLASS(Seguradora, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfDadosAverbacao, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfDadosAverbacao_S2VakUsz2, "ZUR.WebService", "RetornoOfArrayOfDadosAverbacao_S2VakUsz"),
    SOAP_ROW_CLASS(RetornoOfArrayOfDadosAverbacao_S2VakUsz, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(DadosAverbacao2, "Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao"),
    SOAP_ROW_CLASS(DadosAverbacao, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_ARRAY(ArrayOfTokenCte, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(TokenCte2, "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte"),
    SOAP_ROW_CLASS(TokenCte, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
};

// The count sizeof kRows / sizeof kRows[0] is taken at compile time, so adding or removing a row
// needs no other edit, and kRows has static storage, so the table outlives every caller. An empty
// XML name means the class name already is the XML name. Example: CCe2's row gives "CCe", while
// the element class CCe gives "". CTeComplementar3 and Pedido9 carry a digit, so both they and
// their type classes name "CTeComplementar" and "Pedido" explicitly, and ArrayOfPedido5 names
// "ArrayOfPedido". StreamBody is the one row whose namespace tail comes from kMessageTail rather
// than a literal.
RowList CTeTypeRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

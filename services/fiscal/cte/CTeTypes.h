/*
 * Declares the waybill types through list macros. Each contract is a list of M(category, member,
 * flags, referenced type, item element name) rows; SOAP_CONTRACT expands it here, and
 * SOAP_CONTRACT_DEFINE expands it in CTeTypes.cpp, so one list drives both. The referenced-type
 * column is filled only for Object, ObjectArray and Enum members, and the item-name column only
 * for arrays. SOAP_ELEMENT pairs each type class with its element class. Enumerations and arrays
 * share their FREIGHT_ENUM_* and CTE_ARRAYS lists with the .cpp the same way. Classes are declared
 * up front because members and array aliases name contracts defined further down or in the cargo
 * client.
 */
#pragma once
// The types that the waybill (CT-e) service brings beside the shared freight types: its
// enumerations, arrays (the raw upload body StreamBody among them), contracts and result and
// page wrappers. Types of the cargo client are used under their names, declared only.
#include "services/cargas/Wrappers.h"
#include "services/cargas/CargasTypes.h"

// This must stay token-for-token equal to the #define SOAP_NS in CTeTypes.cpp. That file redefines
// it after including this header, and only an identical redefinition is accepted.
#define SOAP_NS freight

namespace freight {

// Contracts of the cargo client that members refer to.
class CTe3;
// Names the type of CTeComplementar4.CTe, Titulo2.CTe and RetornoOfCTepIzbOyUQ2.Objeto. The
// similar CTe3 just above types DadosAverbacao2.CTe and RetornoOfCTe_S2VakUsz2.Objeto instead, so
// trading one for the other changes which contract those members carry.
class CTe4;
// Among these definitions, it is referenced only as the Objeto of RetornoOfDocumentosCTepIzbOyUQ2.
class DocumentosCTe2;
// Types the Empresa member of CTeFatura2, FaturasCTe2 and ApoliceSeguro2.
class Empresa3;
// Among these definitions, it is referenced only by ApoliceSeguro2.GrupoPessoa.
class GrupoPessoa2;
// Types Favorecido in CTeFatura2 and FaturasCTe2, ApoliceSeguro2.Pessoa and
// Seguradora2.ClienteSeguradora.
class Pessoa2;
// Types the Viagem member of CTeFatura2 and FaturasCTe2.
class Viagem2;

// This client's contracts, in the order of their definitions below.
class CCe2;
// Item type of ArrayOfCampoCCe, which CTE_ARRAYS names before this contract's definition. Both
// CCe2 and CamposCCe2 hold that array under the item element name CampoCCe. Its TipoCampo member
// takes TipoCampoCCe.
class CampoCCe2;
// Its only member is the same ArrayOfCampoCCe that CCe2 carries, with the same item name. Its
// registration row stands near the top of kRows, well ahead of the row of its element class
// CamposCCe.
class CamposCCe2;
// Item of ArrayOfCTeAverbacao, which PaginacaoOfCTeAverbacaopIzbOyUQ2 carries as Itens. Numero and
// Protocolo are Int and Opt; the four text members are OptNil.
class CTeAverbacao2;
// Its element class is CTeComplementar3, not a name without the digit, so the rows give both
// classes the XML name CTeComplementar. Its Ocorrencia member names Ocorrencia2, which is defined
// further down and is usable here only through the declaration above. Its items travel in
// ArrayOfCTeComplementar.
class CTeComplementar4;
// With twenty-five members it is the largest contract here, and it is the item of
// ArrayOfCTeFatura. DataEmissao and DataVencimento are text, while DataEmissaoFatura is a
// dateTime. SituacaoFatura is an OptNil enumeration, as in Faturas2, whereas the other enumeration
// members here are Opt.
class CTeFatura2;
// ListaCte is an ArrayOfCTe with items named CTe, an array type that CTE_ARRAYS does not list.
// ProtocoloDaCarga is its only other member.
class DadosCTes2;
// It has four OptNil text members, and no contract in these definitions refers to it.
class DadosDoMercante2;
// Item of ArrayOfFaturas, which FaturasCTe2 holds as Faturas. All six of its members repeat a name
// and type found in CTeFatura2.
class Faturas2;
// The Objeto of RetornoOfFaturasCTepIzbOyUQ2. It shares most members with CTeFatura2, but
// Faturas2's six members reach it only inside its Faturas array, whose items travel as Faturas.
class FaturasCTe2;
// It has three members: ChaveCte, Motivo and ProtocoloCarga. Its ChaveCte is spelled differently
// from the ChaveCTe of CCe2 and SituacaoCTe2, and each is kept as listed.
class RequestAnulacaoGerencial2;
// Item of ArrayOfSituacaoCTe, which RetornoOfArrayOfSituacaoCTepIzbOyUQ2 carries as Objeto. Its
// SituacaoDocumento member is Opt and takes the enumeration of the same name.
class SituacaoCTe2;
// Item of ArrayOfTitulo, carried by PaginacaoOfTitulopIzbOyUQ2 as Itens. StatusPagamento takes
// StatusTitulo, and CTe names the cargo client's CTe4.
class Titulo2;
// Referenced by CTeComplementar4, which is defined before it. Its rows use the namespace tail
// Dominio.ObjetosDeValor.WebService.Ocorrencia. Pedidos is an ArrayOfPedido5 whose items travel as
// Pedido.
class Ocorrencia2;
// Its element class is Pedido9, so the rows give both classes the XML name Pedido. It is the item
// of ArrayOfPedido5, whose row likewise drops the digit and gives ArrayOfPedido.
class Pedido10;
// Types DadosAverbacao2.ApoliceSeguroAverbacao. It refers to Seguradora2, which is defined after
// it. FimVigencia and InicioVigencia are Opt dateTimes, while DataUltimoAlerta is OptNil.
class ApoliceSeguro2;
// Item of ArrayOfDadosAverbacao. Its SeguradoraAverbacao member takes IntegradoraAverbacao, not
// the enumeration named SeguradoraAverbacao. Percentual is the one OptNil decimal in these
// definitions; every other decimal is Opt.
class DadosAverbacao2;
// Types ApoliceSeguro2.Seguradora. That contract is defined first, so this declaration is what
// lets it name this one.
class Seguradora2;
// Item of ArrayOfTokenCte. It has a single Token member, which is OptNil text.
class TokenCte2;
// Its rows use the namespace tail Dominio.ObjetosDeValor.Embarcador.Escrituracao, and no contract
// in these definitions refers to it.
class RetornoIntegracaoPagamento2;
// Every page wrapper here has the same two members, Itens and then NumeroTotalDeRegistro. In this
// one, Itens is an ArrayOfCTe2 with items named CTe, an array type that CTE_ARRAYS does not list.
// It is the Objeto of RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2.
class PaginacaoOfCTepIzbOyUQ2;
// Itens is an ArrayOfCTeComplementar with items named CTeComplementar. It is the Objeto of
// RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2.
class PaginacaoOfCTeComplementarpIzbOyUQ2;
// Itens is an ArrayOfCTeAverbacao with items named CTeAverbacao. It is the Objeto of
// RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2.
class PaginacaoOfCTeAverbacaopIzbOyUQ2;
// Itens is an ArrayOfCTeFatura with items named CTeFatura. It is the Objeto of
// RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2.
class PaginacaoOfCTeFaturapIzbOyUQ2;
// Itens is an ArrayOfTitulo with items named Titulo. It is the Objeto of
// RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2.
class PaginacaoOfTitulopIzbOyUQ2;
// Every RetornoOf contract here lists the same five members in order: CodigoMensagem, DataRetorno
// (text, not dateTime), Mensagem, Objeto and a Boolean Status. Only Objeto differs between them.
// In this one, Objeto is an ArrayOfDadosAverbacao whose items travel as DadosAverbacao.
class RetornoOfArrayOfDadosAverbacao_S2VakUsz2;
// Objeto is an ArrayOfSituacaoCTe whose items travel as SituacaoCTe.
class RetornoOfArrayOfSituacaoCTepIzbOyUQ2;
// Objeto is the cargo client's CTe3, whereas RetornoOfCTepIzbOyUQ2 on the next line carries CTe4.
class RetornoOfCTe_S2VakUsz2;
// Objeto is the cargo client's CTe4, not the CTe3 of RetornoOfCTe_S2VakUsz2.
class RetornoOfCTepIzbOyUQ2;
// Objeto is a single DocumentosCTe2 rather than an array.
class RetornoOfDocumentosCTepIzbOyUQ2;
// Objeto is one FaturasCTe2, which in turn holds its Faturas array.
class RetornoOfFaturasCTepIzbOyUQ2;
// Objeto is the page wrapper PaginacaoOfCTeAverbacaopIzbOyUQ2, so a result nests two levels:
// result, then page, then the CTeAverbacao items.
class RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2;
// Objeto is the page wrapper PaginacaoOfCTeComplementarpIzbOyUQ2, whose items are
// CTeComplementar4.
class RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2;
// Objeto is the page wrapper PaginacaoOfCTeFaturapIzbOyUQ2, whose items are CTeFatura2.
class RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2;
// Objeto is the page wrapper PaginacaoOfCTepIzbOyUQ2, whose items come from the cargo client's
// ArrayOfCTe2.
class RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2;
// Objeto is the page wrapper PaginacaoOfTitulopIzbOyUQ2, whose items are Titulo2.
class RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2;

// Enumerations: values in ordinal order, travelling as they stand.
#define FREIGHT_ENUM_IntegradoraAverbacao(V) V(NaoDefinido) V(ATM) V(Quorum) V(PortoSeguro) V(ELT) V(Senig)
// SOAP_ENUM expands the list it is given, and SOAP_ENUM_DEFINE in CTeTypes.cpp expands the same
// list, so a value's position is its ordinal on both sides. For example, NaoDefinido is 0, ATM is
// 1 and Quorum is 2, and inserting a value mid-list shifts every later ordinal.
// DadosAverbacao2.SeguradoraAverbacao is typed with this enumeration. The SeguradoraAverbacao list
// below matches it name for name except at ordinal 2, where it has Bradesco.
SOAP_ENUM(IntegradoraAverbacao, FREIGHT_ENUM_IntegradoraAverbacao)
#define FREIGHT_ENUM_StatusCCe(V) V(EmDigitacao) V(Pendente) V(Enviado) V(Autorizado) V(Rejeicao)
SOAP_ENUM(StatusCCe, FREIGHT_ENUM_StatusCCe)
#define FREIGHT_ENUM_TipoCampoCCe(V) V(Texto) V(Inteiro) V(Decimal) V(Selecao) V(Data)
SOAP_ENUM(TipoCampoCCe, FREIGHT_ENUM_TipoCampoCCe)
#define FREIGHT_ENUM_ResponsavelSeguro(V) V(Transportador) V(Embarcador)
SOAP_ENUM(ResponsavelSeguro, FREIGHT_ENUM_ResponsavelSeguro)
#define FREIGHT_ENUM_SeguradoraAverbacao(V) V(NaoDefinido) V(ATM) V(Bradesco) V(PortoSeguro) V(ELT) V(Senig)
SOAP_ENUM(SeguradoraAverbacao, FREIGHT_ENUM_SeguradoraAverbacao)
#define FREIGHT_ENUM_SituacaoAverbacaoFechamento(V) V(Todas) V(EmAberto) V(EmFechamento) V(Finalizada)
SOAP_ENUM(SituacaoAverbacaoFechamento, FREIGHT_ENUM_SituacaoAverbacaoFechamento)
#define FREIGHT_ENUM_SituacaoDocumento(V) V(NaoLocalizado) V(Aprovado) V(Rejeitado) V(Inconsistente)
SOAP_ENUM(SituacaoDocumento, FREIGHT_ENUM_SituacaoDocumento)
#define FREIGHT_ENUM_SituacaoFatura(V) V(EmAntamento) V(Fechado) V(Cancelado) V(Liquidado) V(EmFechamento) V(EmCancelamento) V(SemRegraAprovacao) V(AguardandoAprovacao) V(AprovacaoRejeitada)
SOAP_ENUM(SituacaoFatura, FREIGHT_ENUM_SituacaoFatura)
#define FREIGHT_ENUM_StatusTitulo(V) V(Todos) V(EmAberto) V(Atrazada) V(Quitada) V(Cancelado) V(EmNegociacao) V(Bloqueado)
SOAP_ENUM(StatusTitulo, FREIGHT_ENUM_StatusTitulo)
#define FREIGHT_ENUM_TipoDocumentoRetorno(V) V(Nenhum) V(PDF) V(XML) V(Todos)
SOAP_ENUM(TipoDocumentoRetorno, FREIGHT_ENUM_TipoDocumentoRetorno)

// Arrays: name, item category, item type.
#define CTE_ARRAYS(A) \
    A(ArrayOfCampoCCe, Object, CampoCCe2) \
    A(ArrayOfCTeComplementar, Object, CTeComplementar4) \
    A(ArrayOfCTeAverbacao, Object, CTeAverbacao2) \
    A(ArrayOfCTeFatura, Object, CTeFatura2) \
    A(ArrayOfTitulo, Object, Titulo2) \
    A(ArrayOfSituacaoCTe, Object, SituacaoCTe2) \
    A(ArrayOfFaturas, Object, Faturas2) \
    A(ArrayOfPedido5, Object, Pedido10) \
    A(ArrayOfDadosAverbacao, Object, DadosAverbacao2) \
    A(ArrayOfTokenCte, Object, TokenCte2) \
    A(StreamBody, Byte, )
CTE_ARRAYS(SOAP_ARRAY_ALIAS)

// Contracts: a type class with its members in wire order, then its element class.
#define FREIGHT_CCe2(M) \
    M(ObjectArray, CampoCCe,               OptNil, ArrayOfCampoCCe, "CampoCCe") \
    M(Text,        ChaveCTe,               OptNil, ,                ) \
    M(Int,         CodigoErroSefaz,        Opt,    ,                ) \
    M(Int,         CodigoIntegrador,       Opt,    ,                ) \
    M(DateTime,    DataEmissao,            OptNil, ,                ) \
    M(DateTime,    DataRetornoSefaz,       OptNil, ,                ) \
    M(Text,        Log,                    OptNil, ,                ) \
    M(Text,        MensagemRetornoSefaz,   OptNil, ,                ) \
    M(Int,         NumeroSequencialEvento, Opt,    ,                ) \
    M(Text,        Protocolo,              OptNil, ,                ) \
    M(Enum,        Status,                 Opt,    StatusCCe,       )
SOAP_CONTRACT(CCe2, FREIGHT_CCe2)
SOAP_ELEMENT(CCe, CCe2)

#define FREIGHT_CampoCCe2(M) \
    M(Text, Descricao,            OptNil, ,             ) \
    M(Text, GrupoCampo,           OptNil, ,             ) \
    M(Bool, IndicadorRepeticao,   Opt,    ,             ) \
    M(Text, NomeCampo,            OptNil, ,             ) \
    M(Int,  NumeroItemAlterado,   Opt,    ,             ) \
    M(Int,  QuantidadeCaracteres, Opt,    ,             ) \
    M(Int,  QuantidadeDecimais,   Opt,    ,             ) \
    M(Int,  QuantidadeInteiros,   Opt,    ,             ) \
    M(Enum, TipoCampo,            Opt,    TipoCampoCCe, ) \
    M(Text, ValorAlterado,        OptNil, ,             )
SOAP_CONTRACT(CampoCCe2, FREIGHT_CampoCCe2)
SOAP_ELEMENT(CampoCCe, CampoCCe2)

#define FREIGHT_CamposCCe2(M) \
    M(ObjectArray, CampoCCe, OptNil, ArrayOfCampoCCe, "CampoCCe")
SOAP_CONTRACT(CamposCCe2, FREIGHT_CamposCCe2)
SOAP_ELEMENT(CamposCCe, CamposCCe2)

#define FREIGHT_CTeAverbacao2(M) \
    M(Text, Chave,                  OptNil, , ) \
    M(Int,  Numero,                 Opt,    , ) \
    M(Text, NumeroControle,         OptNil, , ) \
    M(Int,  Protocolo,              Opt,    , ) \
    M(Text, XMLAverbacaoDefinitiva, OptNil, , ) \
    M(Text, XMLAverbacaoProvisoria, OptNil, , )
SOAP_CONTRACT(CTeAverbacao2, FREIGHT_CTeAverbacao2)
SOAP_ELEMENT(CTeAverbacao, CTeAverbacao2)

#define FREIGHT_CTeComplementar4(M) \
    M(Object, CTe,                       OptNil, CTe4,        ) \
    M(Object, Ocorrencia,                OptNil, Ocorrencia2, ) \
    M(Int,    ProtocoloCTeComplementado, Opt,    ,            )
SOAP_CONTRACT(CTeComplementar4, FREIGHT_CTeComplementar4)
SOAP_ELEMENT(CTeComplementar3, CTeComplementar4)

#define FREIGHT_CTeFatura2(M) \
    M(Text,     Banco,                      OptNil, ,               ) \
    M(Text,     Chave,                      OptNil, ,               ) \
    M(Text,     DataEmissao,                OptNil, ,               ) \
    M(DateTime, DataEmissaoFatura,          OptNil, ,               ) \
    M(Text,     DataEmissaoFaturaFormatado, OptNil, ,               ) \
    M(Text,     DataEmissaoFormatado,       OptNil, ,               ) \
    M(Text,     DataVencimento,             OptNil, ,               ) \
    M(Text,     DataVencimentoFormatado,    OptNil, ,               ) \
    M(Decimal,  Desconto,                   Opt,    ,               ) \
    M(Object,   Empresa,                    OptNil, Empresa3,       ) \
    M(Object,   Favorecido,                 OptNil, Pessoa2,        ) \
    M(Int,      Numero,                     Opt,    ,               ) \
    M(Text,     NumeroBoleto,               OptNil, ,               ) \
    M(Text,     NumeroControle,             OptNil, ,               ) \
    M(Int,      NumeroFaturaAgrupado,       Opt,    ,               ) \
    M(Int,      NumeroFaturaIndividual,     Opt,    ,               ) \
    M(Text,     PDFBoleto,                  OptNil, ,               ) \
    M(Text,     PDFCTe,                     OptNil, ,               ) \
    M(Text,     PDFFatura,                  OptNil, ,               ) \
    M(Int,      Protocolo,                  Opt,    ,               ) \
    M(Enum,     SituacaoFatura,             OptNil, SituacaoFatura, ) \
    M(Decimal,  ValorAgrupado,              Opt,    ,               ) \
    M(Decimal,  ValorIndividual,            Opt,    ,               ) \
    M(Decimal,  ValorTotal,                 Opt,    ,               ) \
    M(Object,   Viagem,                     OptNil, Viagem2,        )
SOAP_CONTRACT(CTeFatura2, FREIGHT_CTeFatura2)
SOAP_ELEMENT(CTeFatura, CTeFatura2)

#define FREIGHT_DadosCTes2(M) \
    M(ObjectArray, ListaCte,         OptNil, ArrayOfCTe, "CTe") \
    M(Int,         ProtocoloDaCarga, Opt,    ,           )
SOAP_CONTRACT(DadosCTes2, FREIGHT_DadosCTes2)
SOAP_ELEMENT(DadosCTes, DadosCTes2)

#define FREIGHT_DadosDoMercante2(M) \
    M(Text, ChaveCte,                  OptNil, , ) \
    M(Text, NumeroCe,                  OptNil, , ) \
    M(Text, NumeroManifesto,           OptNil, , ) \
    M(Text, NumeroManifestoTransbordo, OptNil, , )
SOAP_CONTRACT(DadosDoMercante2, FREIGHT_DadosDoMercante2)
SOAP_ELEMENT(DadosDoMercante, DadosDoMercante2)

#define FREIGHT_Faturas2(M) \
    M(DateTime, DataEmissaoFatura,          OptNil, ,               ) \
    M(Text,     DataEmissaoFaturaFormatado, OptNil, ,               ) \
    M(Int,      NumeroFaturaAgrupado,       Opt,    ,               ) \
    M(Text,     PDFFatura,                  OptNil, ,               ) \
    M(Enum,     SituacaoFatura,             OptNil, SituacaoFatura, ) \
    M(Decimal,  ValorAgrupado,              Opt,    ,               )
SOAP_CONTRACT(Faturas2, FREIGHT_Faturas2)
SOAP_ELEMENT(Faturas, Faturas2)

#define FREIGHT_FaturasCTe2(M) \
    M(Text,        Banco,                   OptNil, ,               ) \
    M(Text,        Chave,                   OptNil, ,               ) \
    M(Text,        DataEmissao,             OptNil, ,               ) \
    M(Text,        DataEmissaoFormatado,    OptNil, ,               ) \
    M(Text,        DataVencimento,          OptNil, ,               ) \
    M(Text,        DataVencimentoFormatado, OptNil, ,               ) \
    M(Decimal,     Desconto,                Opt,    ,               ) \
    M(Object,      Empresa,                 OptNil, Empresa3,       ) \
    M(ObjectArray, Faturas,                 OptNil, ArrayOfFaturas, "Faturas") \
    M(Object,      Favorecido,              OptNil, Pessoa2,        ) \
    M(Int,         Numero,                  Opt,    ,               ) \
    M(Text,        NumeroBoleto,            OptNil, ,               ) \
    M(Text,        NumeroControle,          OptNil, ,               ) \
    M(Int,         NumeroFaturaIndividual,  Opt,    ,               ) \
    M(Text,        PDFBoleto,               OptNil, ,               ) \
    M(Text,        PDFCTe,                  OptNil, ,               ) \
    M(Int,         Protocolo,               Opt,    ,               ) \
    M(Decimal,     ValorIndividual,         Opt,    ,               ) \
    M(Decimal,     ValorTotal,              Opt,    ,               ) \
    M(Object,      Viagem,                  OptNil, Viagem2,        )
SOAP_CONTRACT(FaturasCTe2, FREIGHT_FaturasCTe2)
SOAP_ELEMENT(FaturasCTe, FaturasCTe2)

#define FREIGHT_RequestAnulacaoGerencial2(M) \
    M(Text, ChaveCte,       OptNil, , ) \
    M(Text, Motivo,         OptNil, , ) \
    M(Int,  ProtocoloCarga, Opt,    , )
SOAP_CONTRACT(RequestAnulacaoGerencial2, FREIGHT_RequestAnulacaoGerencial2)
SOAP_ELEMENT(RequestAnulacaoGerencial, RequestAnulacaoGerencial2)

#define FREIGHT_SituacaoCTe2(M) \
    M(Text, ChaveCTe,          OptNil, ,                  ) \
    M(Int,  ProtocoloCTe,      Opt,    ,                  ) \
    M(Enum, SituacaoDocumento, Opt,    SituacaoDocumento, )
SOAP_CONTRACT(SituacaoCTe2, FREIGHT_SituacaoCTe2)
SOAP_ELEMENT(SituacaoCTe, SituacaoCTe2)

#define FREIGHT_Titulo2(M) \
    M(Object,  CTe,             OptNil, CTe4,         ) \
    M(Text,    DataPagamento,   OptNil, ,             ) \
    M(Text,    DataVencimento,  OptNil, ,             ) \
    M(Enum,    StatusPagamento, Opt,    StatusTitulo, ) \
    M(Decimal, ValorTitulo,     Opt,    ,             )
SOAP_CONTRACT(Titulo2, FREIGHT_Titulo2)
SOAP_ELEMENT(Titulo, Titulo2)

#define FREIGHT_Ocorrencia2(M) \
    M(Text,        CPFResponsavel,        OptNil, ,               ) \
    M(Text,        CodigoIntegracao,      OptNil, ,               ) \
    M(Text,        Descricao,             OptNil, ,               ) \
    M(Text,        NomeResponsavel,       OptNil, ,               ) \
    M(Text,        NumeroCargaEmbarcador, OptNil, ,               ) \
    M(Int,         NumeroOcorrencia,      Opt,    ,               ) \
    M(ObjectArray, Pedidos,               OptNil, ArrayOfPedido5, "Pedido") \
    M(Int,         Protocolo,             Opt,    ,               ) \
    M(Int,         ProtocoloCarga,        Opt,    ,               )
SOAP_CONTRACT(Ocorrencia2, FREIGHT_Ocorrencia2)
SOAP_ELEMENT(Ocorrencia, Ocorrencia2)

#define FREIGHT_Pedido10(M) \
    M(Text, NumeroEmbarcador, OptNil, , ) \
    M(Int,  Protocolo,        Opt,    , )
SOAP_CONTRACT(Pedido10, FREIGHT_Pedido10)
SOAP_ELEMENT(Pedido9, Pedido10)

#define FREIGHT_ApoliceSeguro2(M) \
    M(DateTime, DataUltimoAlerta,    OptNil, ,                    ) \
    M(Object,   Empresa,             OptNil, Empresa3,            ) \
    M(DateTime, FimVigencia,         Opt,    ,                    ) \
    M(Object,   GrupoPessoa,         OptNil, GrupoPessoa2,        ) \
    M(DateTime, InicioVigencia,      Opt,    ,                    ) \
    M(Text,     NumeroApolice,       OptNil, ,                    ) \
    M(Text,     NumeroAverbacao,     OptNil, ,                    ) \
    M(Text,     Observacao,          OptNil, ,                    ) \
    M(Object,   Pessoa,              OptNil, Pessoa2,             ) \
    M(Enum,     Responsavel,         Opt,    ResponsavelSeguro,   ) \
    M(Object,   Seguradora,          OptNil, Seguradora2,         ) \
    M(Enum,     SeguradoraAverbacao, Opt,    SeguradoraAverbacao, ) \
    M(Decimal,  ValorLimiteApolice,  Opt,    ,                    )
SOAP_CONTRACT(ApoliceSeguro2, FREIGHT_ApoliceSeguro2)
SOAP_ELEMENT(ApoliceSeguro, ApoliceSeguro2)

#define FREIGHT_DadosAverbacao2(M) \
    M(Decimal,  Adicional,              Opt,    ,                            ) \
    M(Object,   ApoliceSeguroAverbacao, OptNil, ApoliceSeguro2,              ) \
    M(Text,     Averbacao,              OptNil, ,                            ) \
    M(Object,   CTe,                    OptNil, CTe3,                        ) \
    M(Text,     ChaveCTe,               OptNil, ,                            ) \
    M(Text,     ChaveNFe,               OptNil, ,                            ) \
    M(Int,      CodigoIntegracao,       Opt,    ,                            ) \
    M(Text,     CodigoRetorno,          OptNil, ,                            ) \
    M(DateTime, DataRetorno,            OptNil, ,                            ) \
    M(Decimal,  Desconto,               Opt,    ,                            ) \
    M(Enum,     Forma,                  Opt,    FormaAverbacaoCTE,           ) \
    M(Decimal,  IOF,                    Opt,    ,                            ) \
    M(Text,     MensagemRetorno,        OptNil, ,                            ) \
    M(Text,     NumeroCarga,            OptNil, ,                            ) \
    M(Text,     NumeroOS,               OptNil, ,                            ) \
    M(Text,     NummeroBooking,         OptNil, ,                            ) \
    M(Decimal,  Percentual,             OptNil, ,                            ) \
    M(Text,     Protocolo,              OptNil, ,                            ) \
    M(Enum,     SeguradoraAverbacao,    Opt,    IntegradoraAverbacao,        ) \
    M(Enum,     SituacaoFechamento,     Opt,    SituacaoAverbacaoFechamento, ) \
    M(Enum,     Status,                 Opt,    StatusAverbacaoCTe,          ) \
    M(Enum,     Tipo,                   Opt,    TipoAverbacaoCTe,            ) \
    M(Int,      tentativasIntegracao,   Opt,    ,                            )
SOAP_CONTRACT(DadosAverbacao2, FREIGHT_DadosAverbacao2)
SOAP_ELEMENT(DadosAverbacao, DadosAverbacao2)

#define FREIGHT_Seguradora2(M) \
    M(Object, ClienteSeguradora, OptNil, Pessoa2, ) \
    M(Text,   Nome,              OptNil, ,        ) \
    M(Text,   Observacao,        OptNil, ,        )
SOAP_CONTRACT(Seguradora2, FREIGHT_Seguradora2)
SOAP_ELEMENT(Seguradora, Seguradora2)

#define FREIGHT_TokenCte2(M) \
    M(Text, Token, OptNil, , )
SOAP_CONTRACT(TokenCte2, FREIGHT_TokenCte2)
SOAP_ELEMENT(TokenCte, TokenCte2)

#define FREIGHT_RetornoIntegracaoPagamento2(M) \
    M(Text, MensagemRetorno,     OptNil, , ) \
    M(Bool, ProcessadoSucesso,   Opt,    , ) \
    M(Int,  ProtolocoIntegracao, Opt,    , )
SOAP_CONTRACT(RetornoIntegracaoPagamento2, FREIGHT_RetornoIntegracaoPagamento2)
SOAP_ELEMENT(RetornoIntegracaoPagamento, RetornoIntegracaoPagamento2)

// Result and page wrappers (namespace ZUR.WebService).
#define FREIGHT_PaginacaoOfCTepIzbOyUQ2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCTe2, "CTe") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,            )
SOAP_CONTRACT(PaginacaoOfCTepIzbOyUQ2, FREIGHT_PaginacaoOfCTepIzbOyUQ2)
SOAP_ELEMENT(PaginacaoOfCTepIzbOyUQ, PaginacaoOfCTepIzbOyUQ2)

#define FREIGHT_PaginacaoOfCTeComplementarpIzbOyUQ2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCTeComplementar, "CTeComplementar") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                       )
SOAP_CONTRACT(PaginacaoOfCTeComplementarpIzbOyUQ2, FREIGHT_PaginacaoOfCTeComplementarpIzbOyUQ2)
SOAP_ELEMENT(PaginacaoOfCTeComplementarpIzbOyUQ, PaginacaoOfCTeComplementarpIzbOyUQ2)

#define FREIGHT_PaginacaoOfCTeAverbacaopIzbOyUQ2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCTeAverbacao, "CTeAverbacao") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                    )
SOAP_CONTRACT(PaginacaoOfCTeAverbacaopIzbOyUQ2, FREIGHT_PaginacaoOfCTeAverbacaopIzbOyUQ2)
SOAP_ELEMENT(PaginacaoOfCTeAverbacaopIzbOyUQ, PaginacaoOfCTeAverbacaopIzbOyUQ2)

#define FREIGHT_PaginacaoOfCTeFaturapIzbOyUQ2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCTeFatura, "CTeFatura") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                 )
SOAP_CONTRACT(PaginacaoOfCTeFaturapIzbOyUQ2, FREIGHT_PaginacaoOfCTeFaturapIzbOyUQ2)
SOAP_ELEMENT(PaginacaoOfCTeFaturapIzbOyUQ, PaginacaoOfCTeFaturapIzbOyUQ2)

#define FREIGHT_PaginacaoOfTitulopIzbOyUQ2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfTitulo, "Titulo") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,              )
SOAP_CONTRACT(PaginacaoOfTitulopIzbOyUQ2, FREIGHT_PaginacaoOfTitulopIzbOyUQ2)
SOAP_ELEMENT(PaginacaoOfTitulopIzbOyUQ, PaginacaoOfTitulopIzbOyUQ2)

#define FREIGHT_RetornoOfArrayOfDadosAverbacao_S2VakUsz2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                      ) \
    M(Text,        DataRetorno,    OptNil, ,                      ) \
    M(Text,        Mensagem,       OptNil, ,                      ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfDadosAverbacao, "DadosAverbacao") \
    M(Bool,        Status,         Opt,    ,                      )
SOAP_CONTRACT(RetornoOfArrayOfDadosAverbacao_S2VakUsz2, FREIGHT_RetornoOfArrayOfDadosAverbacao_S2VakUsz2)
SOAP_ELEMENT(RetornoOfArrayOfDadosAverbacao_S2VakUsz, RetornoOfArrayOfDadosAverbacao_S2VakUsz2)

#define FREIGHT_RetornoOfArrayOfSituacaoCTepIzbOyUQ2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                   ) \
    M(Text,        DataRetorno,    OptNil, ,                   ) \
    M(Text,        Mensagem,       OptNil, ,                   ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfSituacaoCTe, "SituacaoCTe") \
    M(Bool,        Status,         Opt,    ,                   )
SOAP_CONTRACT(RetornoOfArrayOfSituacaoCTepIzbOyUQ2, FREIGHT_RetornoOfArrayOfSituacaoCTepIzbOyUQ2)
SOAP_ELEMENT(RetornoOfArrayOfSituacaoCTepIzbOyUQ, RetornoOfArrayOfSituacaoCTepIzbOyUQ2)

#define FREIGHT_RetornoOfCTe_S2VakUsz2(M) \
    M(Int,    CodigoMensagem, Opt,    ,     ) \
    M(Text,   DataRetorno,    OptNil, ,     ) \
    M(Text,   Mensagem,       OptNil, ,     ) \
    M(Object, Objeto,         OptNil, CTe3, ) \
    M(Bool,   Status,         Opt,    ,     )
SOAP_CONTRACT(RetornoOfCTe_S2VakUsz2, FREIGHT_RetornoOfCTe_S2VakUsz2)
SOAP_ELEMENT(RetornoOfCTe_S2VakUsz, RetornoOfCTe_S2VakUsz2)

#define FREIGHT_RetornoOfCTepIzbOyUQ2(M) \
    M(Int,    CodigoMensagem, Opt,    ,     ) \
    M(Text,   DataRetorno,    OptNil, ,     ) \
    M(Text,   Mensagem,       OptNil, ,     ) \
    M(Object, Objeto,         OptNil, CTe4, ) \
    M(Bool,   Status,         Opt,    ,     )
SOAP_CONTRACT(RetornoOfCTepIzbOyUQ2, FREIGHT_RetornoOfCTepIzbOyUQ2)
SOAP_ELEMENT(RetornoOfCTepIzbOyUQ, RetornoOfCTepIzbOyUQ2)

#define FREIGHT_RetornoOfDocumentosCTepIzbOyUQ2(M) \
    M(Int,    CodigoMensagem, Opt,    ,               ) \
    M(Text,   DataRetorno,    OptNil, ,               ) \
    M(Text,   Mensagem,       OptNil, ,               ) \
    M(Object, Objeto,         OptNil, DocumentosCTe2, ) \
    M(Bool,   Status,         Opt,    ,               )
SOAP_CONTRACT(RetornoOfDocumentosCTepIzbOyUQ2, FREIGHT_RetornoOfDocumentosCTepIzbOyUQ2)
SOAP_ELEMENT(RetornoOfDocumentosCTepIzbOyUQ, RetornoOfDocumentosCTepIzbOyUQ2)

#define FREIGHT_RetornoOfFaturasCTepIzbOyUQ2(M) \
    M(Int,    CodigoMensagem, Opt,    ,            ) \
    M(Text,   DataRetorno,    OptNil, ,            ) \
    M(Text,   Mensagem,       OptNil, ,            ) \
    M(Object, Objeto,         OptNil, FaturasCTe2, ) \
    M(Bool,   Status,         Opt,    ,            )
SOAP_CONTRACT(RetornoOfFaturasCTepIzbOyUQ2, FREIGHT_RetornoOfFaturasCTepIzbOyUQ2)
SOAP_ELEMENT(RetornoOfFaturasCTepIzbOyUQ, RetornoOfFaturasCTepIzbOyUQ2)

#define FREIGHT_RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                 ) \
    M(Text,   DataRetorno,    OptNil, ,                                 ) \
    M(Text,   Mensagem,       OptNil, ,                                 ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCTeAverbacaopIzbOyUQ2, ) \
    M(Bool,   Status,         Opt,    ,                                 )
SOAP_CONTRACT(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                    ) \
    M(Text,   DataRetorno,    OptNil, ,                                    ) \
    M(Text,   Mensagem,       OptNil, ,                                    ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCTeComplementarpIzbOyUQ2, ) \
    M(Bool,   Status,         Opt,    ,                                    )
SOAP_CONTRACT(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                              ) \
    M(Text,   DataRetorno,    OptNil, ,                              ) \
    M(Text,   Mensagem,       OptNil, ,                              ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCTeFaturapIzbOyUQ2, ) \
    M(Bool,   Status,         Opt,    ,                              )
SOAP_CONTRACT(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                        ) \
    M(Text,   DataRetorno,    OptNil, ,                        ) \
    M(Text,   Mensagem,       OptNil, ,                        ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCTepIzbOyUQ2, ) \
    M(Bool,   Status,         Opt,    ,                        )
SOAP_CONTRACT(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                           ) \
    M(Text,   DataRetorno,    OptNil, ,                           ) \
    M(Text,   Mensagem,       OptNil, ,                           ) \
    M(Object, Objeto,         OptNil, PaginacaoOfTitulopIzbOyUQ2, ) \
    M(Bool,   Status,         Opt,    ,                           )
SOAP_CONTRACT(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2)

// The registration rows of these types, in declaration order.
RowList CTeTypeRows();

}  // namespace freight

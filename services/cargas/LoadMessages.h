/*
 * Declares the field lists of the cargo contracts as X-macro lists and turns each one into a
 * contract class and an element class. Each FREIGHT_<Contract>(M) macro applies M once per field,
 * and the same list is expanded again by SOAP_CONTRACT_DEFINE in LoadMessages.cpp. Every contract
 * defined here is named in one block up front, so a list can refer to a contract defined further
 * down. The classes named in the block before that are used only as Object field types here. The
 * registration rows in LoadMessages.cpp follow the same contract order, pairing each contract with
 * the element class that SOAP_ELEMENT declares right after it.
 */
#pragma once
// Other contracts of the cargo service (namespace Dominio.ObjetosDeValor.WebService and its
// sub-namespaces): groupings, load summaries, cancellations, loadings, yard stages, order changes,
// transport documents, the electronic waybill record and small code-and-description contracts.
#include "services/cargas/Arrays.h"

// SOAP_NS is set to freight for the macros expanded in this header and removed by the #undef at
// its end, so files that include this header do not inherit it. LoadMessages.cpp therefore sets it
// again after its include. A macro may only be redefined with an identical replacement, so any
// definition already active at this point must also be freight.
#define SOAP_NS freight

namespace freight {

// Stage2 holds this as its CanalEntrega field.
class CanalEntrega2;
// Stage2 holds this as its CanalVenda field, next to CanalEntrega2.
class CanalVenda2;
// CTe4 uses this class for three fields: CentroResultado, CentroResultadoDestinatario and
// CentroResultadoEscrituracao.
class CentroResultado4;
// Stage2 uses this for Expedidor and Recebedor. Contracts here that have fields with those names
// otherwise use Pessoa2 for them.
class Cliente2;
// This is the carrier type for CTe4.TransportadoraEmitente, Agrupador2.Transportadora,
// Carregamento4.Transportador and DocumentoTransporte2.TransportadoraEmitente. The field name
// differs between contracts, but the class is the same.
class Empresa3;
// DocumentoTransporte2.Filial uses this class. Carregamento4.Filial uses Filial4 instead; these
// are distinct C++ types, so one cannot stand in for the other in a list.
class Filial3;
// Used only by Carregamento4.Filial; see Filial3 for the other branch type.
class Filial4;
// CTe4.ValorFrete is the only Object among CTe4's Valor fields; the rest, such as ValorIss, are
// Decimal.
class FreteValor2;
// EnvioCancelamentoCarga2 holds this as Justificativa. It also has a separate
// JustificativaCancelamento field, which uses JustificativaCancelamento2.
class Justificativa2;
// CTe4 uses this for both LocalidadeInicioPrestacao and LocalidadeFimPrestacao.
class Localidade2;
// Carregamento4 and Stage2 both have a ModeloVeicular field of this type.
class ModeloVeicular2;
// Carregamento4.Motorista holds a single driver of this type. CTe4 and DocumentoTransporte2
// instead hold drivers in arrays: ArrayOfMotorista2 and ArrayOfMotorista, both with item name
// "Motorista".
class Motorista6;
// This is the party type most used here. CTe4 uses it for Destinatario, Expedidor, Recebedor,
// Remetente and Tomador. PedidoAgrupamento2 uses it for Expedidor and Recebedor, Roteirizacao2 for
// Destinatario, and AlteracaoPedido2 for Destinatario, Recebedor and Remetente.
class Pessoa2;
// Carregamento4 holds this as TipoCarga and DocumentoTransporte2 as TipoCargaEmbarcador. The type
// is the same, but the field names differ.
class TipoCargaEmbarcador2;
// CTe4, Carregamento4 and DocumentoTransporte2 each hold this in a field named TipoOperacao.
class TipoOperacao2;
// CTe4, Agrupador2 and Carregamento4 use this for their Veiculo field.
// DocumentoTransporte2.Veiculo uses Veiculo3 from this header instead.
class Veiculo4;

// This block names all 33 contracts in the same order as their lists below and their rows in
// LoadMessages.cpp. InformacoesAdicionais2 is used by DocumentoTransporte2.InformacoesAdicionais.
class InformacoesAdicionais2;
// Has the same CodigoIntegracao-and-Descricao shape, both Text and OptNil, as TipoDT2 and
// UnidadeNegocio2.
class MesoRegiao2;
// DocumentoTransporte2 holds this as its TipoDT field.
class TipoDT2;
// Unlike the other small code-and-description contracts, its code is an Int named Codigo with Opt,
// not a Text CodigoIntegracao. Pedido5.TipoPercurso refers to it.
class TipoPercurso2;
// DocumentoTransporte2 holds this as its UnidadeNegocio field.
class UnidadeNegocio2;
// CTe4's list is the longest in this header. Its two document arrays take items named
// "DocumentosCTe" and "CTeAnterior", the element names declared for DocumentosCTe2 and
// CTeAnterior2. ProtocolosDePedidos is the only IntArray here, with item name "int". Its row gives
// namespace Dominio.ObjetosDeValor.WebService.CTe and XML name "CTe".
class CTe4;
// Here Numero is Int but Serie is Text, while CTe4 holds both as Int. Notas is an array with item
// name "CTeAnteriorNota".
class CTeAnterior2;
// All seven fields are Text with OptNil, including Numero and Serie.
class CTeAnteriorNota2;
// All eleven fields are Text with OptNil, including XML and the NumeroReferenciaEDI reference.
class DocumentosCTe2;
// Both arrays take items named after contracts defined next, "PedidoAgrupamento" and
// "Roteirizacao". The field named Roteirizacao carries the same name as its item element. Its row
// is in the Carga.Agrupamento namespace.
class Agrupador2;
// IDIntegracao is the only numeric field. NotasFiscal is an array with item name "NotaFiscal", and
// PedidoDeEncaixe and Reentrega are Bool with Opt.
class PedidoAgrupamento2;
// Sequencia and TempoDescarregamentoMinutos are Int; the dates and the receiving window are kept
// as Text.
class Roteirizacao2;
// Pedidos is an array with item name "Pedido", typed ArrayOfPedido3. Its row gives namespace
// Carga.Resumo and XML name "Carga".
class Carga3;
// Has four Text fields and a status message. Pedido6 uses "Documento" as the item name of both its
// CTe and NFSe arrays.
class Documento2;
// Its element class is Pedido2, not Pedido, so the cpp row for Pedido2 names the XML element
// "Pedido" explicitly. CTe and NFSe share the array type ArrayOfDocumento.
class Pedido6;
// DataCancelamento is DateTime here, while CTe4 holds its dates as Text. It carries both
// ProtocoloCancelamento and ProtocoloCarga as Int.
class CargaCancelamento3;
// CodigoIntegracao is Int, while Protocolo is Text. Status and Tipo are enums typed
// StatusAverbacaoCTe and TipoAverbacaoCTe.
class EnvioCancelamentoAverbacaoCTe2;
// Cancelado and Status are Text, not Bool or Enum. Its three dates are DateTime.
class EnvioCancelamentoCTe2;
// Has arrays whose item names match the two preceding contracts' elements. It also has two
// justification objects, Justificativa2 and JustificativaCancelamento2, and three enums:
// SituacaoCancelamentoCarga, SituacaoCarga and TipoCancelamentoCarga.
class EnvioCancelamentoCarga2;
// Has an Int Codigo plus a Text code field and a Descricao.
// EnvioCancelamentoCarga2.JustificativaCancelamento refers to it.
class JustificativaCancelamento2;
// Holds single objects for branch, vehicle model, driver, load type, operation, carrier and
// vehicle, plus Pedidos with item name "Pedido". Its row is in the Carregamento.EncaixeRetira
// namespace.
class Carregamento4;
// Its element class is Pedido4, and the cpp row for Pedido4 gives the XML name "Pedido". All three
// identifiers are Int. Produtos uses item name "Produto".
class Pedido8;
// Its element class is Produto2, which the cpp row names "Produto". Here CodigoIntegracao is Text,
// while the CodigoIntegracao of Pedido8 is Int.
class Produto4;
// Date and time are separate Text fields. This is the only contract whose row uses the GestaoPatio
// namespace.
class AtualizacaoStatusEtapa2;
// Of its 17 fields, only PesoBrutoTotal (Decimal), ProtocoloIntegracaoPedido (Int) and the three
// Pessoa2 parties are not Text. Shipping details such as Navio, PortoSaida and ETA are kept as
// Text.
class AlteracaoPedido2;
// Situacao and UsoMaterial are enums typed SituacaoFilial and UsoMaterial.
class Filiais2;
// All six fields are Text with OptNil.
class Organizacao2;
// ProtocoloIntegracaoPedido has the same name and kind, Int with Opt, as the field in
// AlteracaoPedido2. Situacao is an enum typed SituacaoAlteracaoPedido.
class RetornoAlteracaoPedido2;
// Its Veiculo field uses Veiculo3, whose list comes later in this header. This only compiles
// because Veiculo3 is named in the block above. Lacres is the only TextArray, with item name
// "string".
class DocumentoTransporte2;
// Its element class is Motorista, the name DocumentoTransporte2 uses as its driver array item. It
// holds CPF and Nome as Text.
class Motorista4;
// Reboques is an array whose item name "Veiculo" matches the element class declared for this
// contract.
class Veiculo3;
// Its element class is Pedido, with an empty XML name in its row. Stage uses item name "Stage",
// and TipoPercurso holds a TipoPercurso2 object.
class Pedido5;
// Uses Cliente2, not Pessoa2, for Expedidor and Recebedor. TipoModal uses the same enum type as
// CTe4.TipoModal.
class Stage2;

// Each list entry has five columns: value kind, field name, Opt or OptNil, a type for Object, Enum
// and array kinds, and a quoted item name filled only for array kinds. Across all lists, Int,
// Bool, Decimal and Enum take Opt, while Text, DateTime, Object and array kinds take OptNil.
// Within each list, fields are in case-sensitive name order: in CTe4, for example, AliquotaISS
// comes before AliquotaIcmsDestinatario.
#define FREIGHT_InformacoesAdicionais2(M) \
    M(Text, GlobalStatus, OptNil, , )
SOAP_CONTRACT(InformacoesAdicionais2, FREIGHT_InformacoesAdicionais2)
SOAP_ELEMENT(InformacoesAdicionais, InformacoesAdicionais2)

#define FREIGHT_MesoRegiao2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(MesoRegiao2, FREIGHT_MesoRegiao2)
SOAP_ELEMENT(MesoRegiao, MesoRegiao2)

#define FREIGHT_TipoDT2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(TipoDT2, FREIGHT_TipoDT2)
SOAP_ELEMENT(TipoDT, TipoDT2)

#define FREIGHT_TipoPercurso2(M) \
    M(Int,  Codigo,    Opt,    , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(TipoPercurso2, FREIGHT_TipoPercurso2)
SOAP_ELEMENT(TipoPercurso, TipoPercurso2)

#define FREIGHT_UnidadeNegocio2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(UnidadeNegocio2, FREIGHT_UnidadeNegocio2)
SOAP_ELEMENT(UnidadeNegocio, UnidadeNegocio2)

#define FREIGHT_CTe4(M) \
    M(Bool,        Afretamento,                       Opt,    ,                     ) \
    M(Decimal,     AliquotaCofins,                    Opt,    ,                     ) \
    M(Decimal,     AliquotaISS,                       Opt,    ,                     ) \
    M(Decimal,     AliquotaIcmsDestinatario,          Opt,    ,                     ) \
    M(Decimal,     AliquotaIcmsPobreza,               Opt,    ,                     ) \
    M(Decimal,     AliquotaIcmsRemetente,             Opt,    ,                     ) \
    M(Decimal,     AliquotaPis,                       Opt,    ,                     ) \
    M(Int,         CFOP,                              Opt,    ,                     ) \
    M(Bool,        CTeFaturadoExclusivamente,         Opt,    ,                     ) \
    M(Object,      CentroResultado,                   OptNil, CentroResultado4,     ) \
    M(Object,      CentroResultadoDestinatario,       OptNil, CentroResultado4,     ) \
    M(Object,      CentroResultadoEscrituracao,       OptNil, CentroResultado4,     ) \
    M(Text,        Chave,                             OptNil, ,                     ) \
    M(Text,        ChaveCTeVinculado,                 OptNil, ,                     ) \
    M(ObjectArray, Containeres,                       OptNil, ArrayOfContainer,     "Container") \
    M(ObjectArray, ContasContabeis,                   OptNil, ArrayOfContaContabil, "ContaContabil") \
    M(Text,        DataAnulacao,                      OptNil, ,                     ) \
    M(Text,        DataAutorizacao,                   OptNil, ,                     ) \
    M(Text,        DataCancelamento,                  OptNil, ,                     ) \
    M(Text,        DataColeta,                        OptNil, ,                     ) \
    M(Text,        DataETA,                           OptNil, ,                     ) \
    M(Text,        DataEmbarque,                      OptNil, ,                     ) \
    M(Text,        DataEmissao,                       OptNil, ,                     ) \
    M(Text,        DataEmissaoBoleto,                 OptNil, ,                     ) \
    M(Text,        DataEmissaoFatura,                 OptNil, ,                     ) \
    M(Text,        DataEmissaoMDFeVinculado,          OptNil, ,                     ) \
    M(Text,        DataEntrega,                       OptNil, ,                     ) \
    M(Text,        DataPreviaVencimento,              OptNil, ,                     ) \
    M(Text,        DataPrevisaoEntrega,               OptNil, ,                     ) \
    M(Object,      Destinatario,                      OptNil, Pessoa2,              ) \
    M(Bool,        DocumentoGlobalizado,              Opt,    ,                     ) \
    M(ObjectArray, Documentos,                        OptNil, ArrayOfDocumentosCTe, "DocumentosCTe") \
    M(ObjectArray, DocumentosAnterior,                OptNil, ArrayOfCTeAnterior,   "CTeAnterior") \
    M(Object,      Expedidor,                         OptNil, Pessoa2,              ) \
    M(Bool,        FlagDebitoIcms,                    Opt,    ,                     ) \
    M(Bool,        FlagDebitoPisCofins,               Opt,    ,                     ) \
    M(Bool,        FlagIsendoContribuicoes,           Opt,    ,                     ) \
    M(Bool,        FlagIsentoIcms,                    Opt,    ,                     ) \
    M(Bool,        FlagIsentoPisCofins,               Opt,    ,                     ) \
    M(Bool,        InticativoRetencaoIss,             Opt,    ,                     ) \
    M(Text,        ItemServico,                       OptNil, ,                     ) \
    M(Object,      LocalidadeFimPrestacao,            OptNil, Localidade2,          ) \
    M(Object,      LocalidadeInicioPrestacao,         OptNil, Localidade2,          ) \
    M(Bool,        Lotacao,                           Opt,    ,                     ) \
    M(Text,        MensagemRetornoSefaz,              OptNil, ,                     ) \
    M(Text,        Modelo,                            OptNil, ,                     ) \
    M(Text,        MotivoCancelamento,                OptNil, ,                     ) \
    M(ObjectArray, Motoristas,                        OptNil, ArrayOfMotorista2,    "Motorista") \
    M(Text,        MunicipioColeta,                   OptNil, ,                     ) \
    M(Text,        MunicipioEntrega,                  OptNil, ,                     ) \
    M(Text,        MunicipioRemetente,                OptNil, ,                     ) \
    M(Text,        NaturezaOperacao,                  OptNil, ,                     ) \
    M(Text,        NaturezaServico,                   OptNil, ,                     ) \
    M(Int,         Numero,                            Opt,    ,                     ) \
    M(Text,        NumeroBoleto,                      OptNil, ,                     ) \
    M(Text,        NumeroCEFEEDER,                    OptNil, ,                     ) \
    M(Text,        NumeroCEMercante,                  OptNil, ,                     ) \
    M(Text,        NumeroCTeAnulacao,                 OptNil, ,                     ) \
    M(Text,        NumeroCTeComplementar,             OptNil, ,                     ) \
    M(Text,        NumeroCTeDuplicado,                OptNil, ,                     ) \
    M(Text,        NumeroCTeOriginal,                 OptNil, ,                     ) \
    M(Text,        NumeroCTeSubstituto,               OptNil, ,                     ) \
    M(Text,        NumeroCarga,                       OptNil, ,                     ) \
    M(Text,        NumeroControle,                    OptNil, ,                     ) \
    M(Text,        NumeroControleCTeAnulacao,         OptNil, ,                     ) \
    M(Text,        NumeroControleCTeComplementar,     OptNil, ,                     ) \
    M(Text,        NumeroControleCTeDuplicado,        OptNil, ,                     ) \
    M(Text,        NumeroControleCTeOriginal,         OptNil, ,                     ) \
    M(Text,        NumeroControleCTeSubstituto,       OptNil, ,                     ) \
    M(Text,        NumeroMDFeVinculado,               OptNil, ,                     ) \
    M(Text,        NumeroManifesto,                   OptNil, ,                     ) \
    M(Text,        NumeroManifestoFEEDER,             OptNil, ,                     ) \
    M(Text,        NumeroManifestoTransbordo,         OptNil, ,                     ) \
    M(Text,        NumeroNFSePrefeitura,              OptNil, ,                     ) \
    M(Text,        NumeroProtocoloANTAQ,              OptNil, ,                     ) \
    M(Int,         NumeroTitulo,                      Opt,    ,                     ) \
    M(ObjectArray, ObservacoesContribuinte,           OptNil, ArrayOfObservacao2,   "Observacao") \
    M(Bool,        OcorreuSinistroAvaria,             Opt,    ,                     ) \
    M(Text,        PDF,                               OptNil, ,                     ) \
    M(Text,        PDFBoleto,                         OptNil, ,                     ) \
    M(Decimal,     PercentualIcmsDestinatario,        Opt,    ,                     ) \
    M(Decimal,     PercentualIcmsRemetente,           Opt,    ,                     ) \
    M(Decimal,     Peso,                              Opt,    ,                     ) \
    M(Decimal,     PesoCubado,                        Opt,    ,                     ) \
    M(Decimal,     PesoFaturado,                      Opt,    ,                     ) \
    M(Bool,        PossuiCTeComplementar,             Opt,    ,                     ) \
    M(Text,        PrazoPgtoCliente,                  OptNil, ,                     ) \
    M(Text,        PrazoPgtoSacado,                   OptNil, ,                     ) \
    M(Text,        ProdutoPredominante,               OptNil, ,                     ) \
    M(Int,         Protocolo,                         Opt,    ,                     ) \
    M(Text,        ProtocoloAutorizacao,              OptNil, ,                     ) \
    M(Text,        ProtocoloCancelamentoInutilizacao, OptNil, ,                     ) \
    M(Int,         ProtocoloCarga,                    Opt,    ,                     ) \
    M(IntArray,    ProtocolosDePedidos,               OptNil, ArrayOfint,           "int") \
    M(Object,      Recebedor,                         OptNil, Pessoa2,              ) \
    M(Object,      Remetente,                         OptNil, Pessoa2,              ) \
    M(Text,        SFCSacado,                         OptNil, ,                     ) \
    M(Int,         Serie,                             Opt,    ,                     ) \
    M(Enum,        SituacaoCTeSefaz,                  Opt,    SituacaoCTeSefaz,     ) \
    M(Enum,        StatusMDFeVinculado,               Opt,    StatusMDFe,           ) \
    M(Enum,        TipoCTE,                           Opt,    TipoCTE,              ) \
    M(Text,        TipoDocumentoFiscal,               OptNil, ,                     ) \
    M(Text,        TipoIcms,                          OptNil, ,                     ) \
    M(Enum,        TipoModal,                         Opt,    TipoModal,            ) \
    M(Object,      TipoOperacao,                      OptNil, TipoOperacao2,        ) \
    M(Enum,        TipoServico,                       Opt,    TipoServico,          ) \
    M(Enum,        TipoTomador,                       Opt,    TipoTomador,          ) \
    M(Object,      Tomador,                           OptNil, Pessoa2,              ) \
    M(Object,      TransportadoraEmitente,            OptNil, Empresa3,             ) \
    M(Decimal,     ValorBaseIcms,                     Opt,    ,                     ) \
    M(Decimal,     ValorBaseIcmsDestinatario,         Opt,    ,                     ) \
    M(Decimal,     ValorBaseIcmsPobreza,              Opt,    ,                     ) \
    M(Decimal,     ValorBaseIcmsRemetente,            Opt,    ,                     ) \
    M(Object,      ValorFrete,                        OptNil, FreteValor2,          ) \
    M(Decimal,     ValorIcmsDestinatario,             Opt,    ,                     ) \
    M(Decimal,     ValorIcmsPobreza,                  Opt,    ,                     ) \
    M(Decimal,     ValorIcmsReduzido,                 Opt,    ,                     ) \
    M(Decimal,     ValorIcmsRemetente,                Opt,    ,                     ) \
    M(Decimal,     ValorIss,                          Opt,    ,                     ) \
    M(Decimal,     ValorReducao,                      Opt,    ,                     ) \
    M(Decimal,     ValorTaxaFeeder,                   Opt,    ,                     ) \
    M(Decimal,     ValorTotalMercadoria,              Opt,    ,                     ) \
    M(Object,      Veiculo,                           OptNil, Veiculo4,             ) \
    M(Text,        VersaoCTE,                         OptNil, ,                     ) \
    M(Text,        XML,                               OptNil, ,                     ) \
    M(Text,        XMLAutorizacao,                    OptNil, ,                     ) \
    M(Text,        XMLCancelamento,                   OptNil, ,                     )
SOAP_CONTRACT(CTe4, FREIGHT_CTe4)
SOAP_ELEMENT(CTe, CTe4)

#define FREIGHT_CTeAnterior2(M) \
    M(Text,        CNPJCPF,         OptNil, ,                       ) \
    M(Text,        ChaveCTe,        OptNil, ,                       ) \
    M(Text,        DataHoraEmissao, OptNil, ,                       ) \
    M(Text,        IERG,            OptNil, ,                       ) \
    M(ObjectArray, Notas,           OptNil, ArrayOfCTeAnteriorNota, "CTeAnteriorNota") \
    M(Int,         Numero,          Opt,    ,                       ) \
    M(Decimal,     PesoTotal,       Opt,    ,                       ) \
    M(Text,        Serie,           OptNil, ,                       ) \
    M(Text,        TipoDocumento,   OptNil, ,                       ) \
    M(Decimal,     ValorMercadoria, Opt,    ,                       ) \
    M(Decimal,     ValorTotal,      Opt,    ,                       )
SOAP_CONTRACT(CTeAnterior2, FREIGHT_CTeAnterior2)
SOAP_ELEMENT(CTeAnterior, CTeAnterior2)

#define FREIGHT_CTeAnteriorNota2(M) \
    M(Text, ChaveNFe,        OptNil, , ) \
    M(Text, CodigoProduto,   OptNil, , ) \
    M(Text, NCMPredominante, OptNil, , ) \
    M(Text, Numero,          OptNil, , ) \
    M(Text, PINSuframa,      OptNil, , ) \
    M(Text, ReferenciaEDI,   OptNil, , ) \
    M(Text, Serie,           OptNil, , )
SOAP_CONTRACT(CTeAnteriorNota2, FREIGHT_CTeAnteriorNota2)
SOAP_ELEMENT(CTeAnteriorNota, CTeAnteriorNota2)

#define FREIGHT_DocumentosCTe2(M) \
    M(Text, ChaveNFe,              OptNil, , ) \
    M(Text, CodigoProduto,         OptNil, , ) \
    M(Text, Descricao,             OptNil, , ) \
    M(Text, NCMPredominante,       OptNil, , ) \
    M(Text, Numero,                OptNil, , ) \
    M(Text, NumeroCanhoto,         OptNil, , ) \
    M(Text, NumeroControleCliente, OptNil, , ) \
    M(Text, NumeroReferenciaEDI,   OptNil, , ) \
    M(Text, PINSuframa,            OptNil, , ) \
    M(Text, Serie,                 OptNil, , ) \
    M(Text, XML,                   OptNil, , )
SOAP_CONTRACT(DocumentosCTe2, FREIGHT_DocumentosCTe2)
SOAP_ELEMENT(DocumentosCTe, DocumentosCTe2)

#define FREIGHT_Agrupador2(M) \
    M(Text,        CodigoAgrupador,          OptNil, ,                         ) \
    M(Text,        DataPrevisaoInicioViagem, OptNil, ,                         ) \
    M(ObjectArray, Pedidos,                  OptNil, ArrayOfPedidoAgrupamento, "PedidoAgrupamento") \
    M(ObjectArray, Roteirizacao,             OptNil, ArrayOfRoteirizacao,      "Roteirizacao") \
    M(Text,        TipoViagem,               OptNil, ,                         ) \
    M(Object,      Transportadora,           OptNil, Empresa3,                 ) \
    M(Object,      Veiculo,                  OptNil, Veiculo4,                 )
SOAP_CONTRACT(Agrupador2, FREIGHT_Agrupador2)
SOAP_ELEMENT(Agrupador, Agrupador2)

#define FREIGHT_PedidoAgrupamento2(M) \
    M(Text,        DataCarregamento,    OptNil, ,                   ) \
    M(Text,        DataPrevisaoEntrega, OptNil, ,                   ) \
    M(Object,      Expedidor,           OptNil, Pessoa2,            ) \
    M(Int,         IDIntegracao,        Opt,    ,                   ) \
    M(ObjectArray, NotasFiscal,         OptNil, ArrayOfNotaFiscal2, "NotaFiscal") \
    M(Text,        NumeroCarga,         OptNil, ,                   ) \
    M(Text,        NumeroPedido,        OptNil, ,                   ) \
    M(Bool,        PedidoDeEncaixe,     Opt,    ,                   ) \
    M(Object,      Recebedor,           OptNil, Pessoa2,            ) \
    M(Bool,        Reentrega,           Opt,    ,                   )
SOAP_CONTRACT(PedidoAgrupamento2, FREIGHT_PedidoAgrupamento2)
SOAP_ELEMENT(PedidoAgrupamento, PedidoAgrupamento2)

#define FREIGHT_Roteirizacao2(M) \
    M(Text,   DataInicioDescarregamento,   OptNil, ,        ) \
    M(Text,   DataPrevisaoChegada,         OptNil, ,        ) \
    M(Object, Destinatario,                OptNil, Pessoa2, ) \
    M(Text,   IdEntrega,                   OptNil, ,        ) \
    M(Text,   JanelaDeRecebimento,         OptNil, ,        ) \
    M(Int,    Sequencia,                   Opt,    ,        ) \
    M(Int,    TempoDescarregamentoMinutos, Opt,    ,        )
SOAP_CONTRACT(Roteirizacao2, FREIGHT_Roteirizacao2)
SOAP_ELEMENT(Roteirizacao, Roteirizacao2)

#define FREIGHT_Carga3(M) \
    M(Text,        NumeroCarga, OptNil, ,               ) \
    M(ObjectArray, Pedidos,     OptNil, ArrayOfPedido3, "Pedido") \
    M(Int,         Protocolo,   Opt,    ,               ) \
    M(Text,        Situacao,    OptNil, ,               )
SOAP_CONTRACT(Carga3, FREIGHT_Carga3)
SOAP_ELEMENT(Carga, Carga3)

#define FREIGHT_Documento2(M) \
    M(Text, ChaveCTe,       OptNil, , ) \
    M(Text, CodigoMensagem, OptNil, , ) \
    M(Text, Mensagem,       OptNil, , ) \
    M(Text, Status,         OptNil, , )
SOAP_CONTRACT(Documento2, FREIGHT_Documento2)
SOAP_ELEMENT(Documento, Documento2)

#define FREIGHT_Pedido6(M) \
    M(ObjectArray, CTe,                    OptNil, ArrayOfDocumento, "Documento") \
    M(ObjectArray, NFSe,                   OptNil, ArrayOfDocumento, "Documento") \
    M(Text,        NumeroPedidoEmbarcador, OptNil, ,                 ) \
    M(Int,         Protocolo,              Opt,    ,                 )
SOAP_CONTRACT(Pedido6, FREIGHT_Pedido6)
SOAP_ELEMENT(Pedido2, Pedido6)

#define FREIGHT_CargaCancelamento3(M) \
    M(DateTime, DataCancelamento,         OptNil, , ) \
    M(Text,     MotivoCancelamento,       OptNil, , ) \
    M(Bool,     PossuiDocumentoCancelado, Opt,    , ) \
    M(Int,      ProtocoloCancelamento,    Opt,    , ) \
    M(Int,      ProtocoloCarga,           Opt,    , )
SOAP_CONTRACT(CargaCancelamento3, FREIGHT_CargaCancelamento3)
SOAP_ELEMENT(CargaCancelamento, CargaCancelamento3)

#define FREIGHT_EnvioCancelamentoAverbacaoCTe2(M) \
    M(Text,     ChaveCTe,         OptNil, ,                   ) \
    M(Int,      CodigoIntegracao, Opt,    ,                   ) \
    M(Text,     CodigoRetorno,    OptNil, ,                   ) \
    M(DateTime, DataRetorno,      OptNil, ,                   ) \
    M(Text,     MensagemRetorno,  OptNil, ,                   ) \
    M(Text,     Protocolo,        OptNil, ,                   ) \
    M(Enum,     Status,           Opt,    StatusAverbacaoCTe, ) \
    M(Enum,     Tipo,             Opt,    TipoAverbacaoCTe,   )
SOAP_CONTRACT(EnvioCancelamentoAverbacaoCTe2, FREIGHT_EnvioCancelamentoAverbacaoCTe2)
SOAP_ELEMENT(EnvioCancelamentoAverbacaoCTe, EnvioCancelamentoAverbacaoCTe2)

#define FREIGHT_EnvioCancelamentoCTe2(M) \
    M(Text,     Cancelado,                         OptNil, , ) \
    M(Text,     ChaveCTe,                          OptNil, , ) \
    M(DateTime, DataAnulacao,                      OptNil, , ) \
    M(DateTime, DataCancelamento,                  OptNil, , ) \
    M(DateTime, DataRetornoSefaz,                  OptNil, , ) \
    M(Text,     MensagemRetornoSefaz,              OptNil, , ) \
    M(Text,     ObservacaoCancelamento,            OptNil, , ) \
    M(Text,     ProtocoloCancelamentoInutilizacao, OptNil, , ) \
    M(Text,     Status,                            OptNil, , )
SOAP_CONTRACT(EnvioCancelamentoCTe2, FREIGHT_EnvioCancelamentoCTe2)
SOAP_ELEMENT(EnvioCancelamentoCTe, EnvioCancelamentoCTe2)

#define FREIGHT_EnvioCancelamentoCarga2(M) \
    M(ObjectArray, AverbacaoCTes,                          OptNil, ArrayOfEnvioCancelamentoAverbacaoCTe, "EnvioCancelamentoAverbacaoCTe") \
    M(ObjectArray, CTes,                                   OptNil, ArrayOfEnvioCancelamentoCTe,          "EnvioCancelamentoCTe") \
    M(Bool,        CancelarDocumentosEmitidosNoEmbarcador, Opt,    ,                                     ) \
    M(DateTime,    DataCancelamento,                       OptNil, ,                                     ) \
    M(Bool,        DuplicarCarga,                          Opt,    ,                                     ) \
    M(Bool,        EnviouAverbacoesCTesParaCancelamento,   Opt,    ,                                     ) \
    M(Object,      Justificativa,                          OptNil, Justificativa2,                       ) \
    M(Object,      JustificativaCancelamento,              OptNil, JustificativaCancelamento2,           ) \
    M(Bool,        LiberarPedidosParaMontagemCarga,        Opt,    ,                                     ) \
    M(Text,        MotivoCancelamento,                     OptNil, ,                                     ) \
    M(Text,        OperadorResponsavel,                    OptNil, ,                                     ) \
    M(Int,         ProtocoloCarga,                         Opt,    ,                                     ) \
    M(Enum,        Situacao,                               Opt,    SituacaoCancelamentoCarga,            ) \
    M(Enum,        SituacaoCargaNoCancelamento,            Opt,    SituacaoCarga,                        ) \
    M(Enum,        Tipo,                                   Opt,    TipoCancelamentoCarga,                ) \
    M(Text,        Usuario,                                OptNil, ,                                     )
SOAP_CONTRACT(EnvioCancelamentoCarga2, FREIGHT_EnvioCancelamentoCarga2)
SOAP_ELEMENT(EnvioCancelamentoCarga, EnvioCancelamentoCarga2)

#define FREIGHT_JustificativaCancelamento2(M) \
    M(Int,  Codigo,           Opt,    , ) \
    M(Text, CodigoIntegradao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(JustificativaCancelamento2, FREIGHT_JustificativaCancelamento2)
SOAP_ELEMENT(JustificativaCancelamento, JustificativaCancelamento2)

#define FREIGHT_Carregamento4(M) \
    M(Text,        DataHoraEncaixe, OptNil, ,                     ) \
    M(Object,      Filial,          OptNil, Filial4,              ) \
    M(Object,      ModeloVeicular,  OptNil, ModeloVeicular2,      ) \
    M(Object,      Motorista,       OptNil, Motorista6,           ) \
    M(ObjectArray, Pedidos,         OptNil, ArrayOfPedido4,       "Pedido") \
    M(Object,      TipoCarga,       OptNil, TipoCargaEmbarcador2, ) \
    M(Object,      TipoOperacao,    OptNil, TipoOperacao2,        ) \
    M(Object,      Transportador,   OptNil, Empresa3,             ) \
    M(Object,      Veiculo,         OptNil, Veiculo4,             )
SOAP_CONTRACT(Carregamento4, FREIGHT_Carregamento4)
SOAP_ELEMENT(Carregamento, Carregamento4)

#define FREIGHT_Pedido8(M) \
    M(Int,         CodigoIntegracao, Opt,    ,                ) \
    M(Int,         IdLote,           Opt,    ,                ) \
    M(Int,         IdProposta,       Opt,    ,                ) \
    M(ObjectArray, Produtos,         OptNil, ArrayOfProduto2, "Produto")
SOAP_CONTRACT(Pedido8, FREIGHT_Pedido8)
SOAP_ELEMENT(Pedido4, Pedido8)

#define FREIGHT_Produto4(M) \
    M(Text,    CodigoIntegracao, OptNil, , ) \
    M(Decimal, Peso,             Opt,    , ) \
    M(Decimal, Quantidade,       Opt,    , )
SOAP_CONTRACT(Produto4, FREIGHT_Produto4)
SOAP_ELEMENT(Produto2, Produto4)

#define FREIGHT_AtualizacaoStatusEtapa2(M) \
    M(Text, Data,   OptNil, , ) \
    M(Text, Hora,   OptNil, , ) \
    M(Text, Status, OptNil, , )
SOAP_CONTRACT(AtualizacaoStatusEtapa2, FREIGHT_AtualizacaoStatusEtapa2)
SOAP_ELEMENT(AtualizacaoStatusEtapa, AtualizacaoStatusEtapa2)

#define FREIGHT_AlteracaoPedido2(M) \
    M(Text,    Companhia,                 OptNil, ,        ) \
    M(Text,    DataPrevisaoEntrega,       OptNil, ,        ) \
    M(Object,  Destinatario,              OptNil, Pessoa2, ) \
    M(Text,    ETA,                       OptNil, ,        ) \
    M(Text,    Navio,                     OptNil, ,        ) \
    M(Text,    Ordem,                     OptNil, ,        ) \
    M(Decimal, PesoBrutoTotal,            Opt,    ,        ) \
    M(Text,    PortoChegada,              OptNil, ,        ) \
    M(Text,    PortoSaida,                OptNil, ,        ) \
    M(Int,     ProtocoloIntegracaoPedido, Opt,    ,        ) \
    M(Object,  Recebedor,                 OptNil, Pessoa2, ) \
    M(Object,  Remetente,                 OptNil, Pessoa2, ) \
    M(Text,    Reserva,                   OptNil, ,        ) \
    M(Text,    Resumo,                    OptNil, ,        ) \
    M(Text,    Temperatura,               OptNil, ,        ) \
    M(Text,    TipoEmbarque,              OptNil, ,        ) \
    M(Text,    Vendedor,                  OptNil, ,        )
SOAP_CONTRACT(AlteracaoPedido2, FREIGHT_AlteracaoPedido2)
SOAP_ELEMENT(AlteracaoPedido, AlteracaoPedido2)

#define FREIGHT_Filiais2(M) \
    M(Text, CodigoIntegracao, OptNil, ,               ) \
    M(Text, NCM,              OptNil, ,               ) \
    M(Enum, Situacao,         Opt,    SituacaoFilial, ) \
    M(Enum, UsoMaterial,      Opt,    UsoMaterial,    )
SOAP_CONTRACT(Filiais2, FREIGHT_Filiais2)
SOAP_ELEMENT(Filiais, Filiais2)

#define FREIGHT_Organizacao2(M) \
    M(Text, Canal,               OptNil, , ) \
    M(Text, CodigoIntegracao,    OptNil, , ) \
    M(Text, DescricaoHierarquia, OptNil, , ) \
    M(Text, Hierarquia,          OptNil, , ) \
    M(Text, Nivel,               OptNil, , ) \
    M(Text, Setor,               OptNil, , )
SOAP_CONTRACT(Organizacao2, FREIGHT_Organizacao2)
SOAP_ELEMENT(Organizacao, Organizacao2)

#define FREIGHT_RetornoAlteracaoPedido2(M) \
    M(Text, MotivoRejeicao,            OptNil, ,                        ) \
    M(Int,  ProtocoloIntegracaoPedido, Opt,    ,                        ) \
    M(Enum, Situacao,                  Opt,    SituacaoAlteracaoPedido, )
SOAP_CONTRACT(RetornoAlteracaoPedido2, FREIGHT_RetornoAlteracaoPedido2)
SOAP_ELEMENT(RetornoAlteracaoPedido, RetornoAlteracaoPedido2)

#define FREIGHT_DocumentoTransporte2(M) \
    M(Text,        DataCriacaoCarga,        OptNil, ,                       ) \
    M(Text,        DataInicioCarregamento,  OptNil, ,                       ) \
    M(Text,        DataTerminoCarregamento, OptNil, ,                       ) \
    M(Bool,        DocumentoGlobalizado,    Opt,    ,                       ) \
    M(Text,        ExternalID1,             OptNil, ,                       ) \
    M(Text,        ExternalID2,             OptNil, ,                       ) \
    M(Object,      Filial,                  OptNil, Filial3,                ) \
    M(Object,      InformacoesAdicionais,   OptNil, InformacoesAdicionais2, ) \
    M(TextArray,   Lacres,                  OptNil, ArrayOfstring,          "string") \
    M(ObjectArray, Motoristas,              OptNil, ArrayOfMotorista,       "Motorista") \
    M(Text,        NumeroCarga,             OptNil, ,                       ) \
    M(ObjectArray, Pedido,                  OptNil, ArrayOfPedido2,         "Pedido") \
    M(Object,      TipoCargaEmbarcador,     OptNil, TipoCargaEmbarcador2,   ) \
    M(Object,      TipoDT,                  OptNil, TipoDT2,                ) \
    M(Object,      TipoOperacao,            OptNil, TipoOperacao2,          ) \
    M(Object,      TransportadoraEmitente,  OptNil, Empresa3,               ) \
    M(Object,      UnidadeNegocio,          OptNil, UnidadeNegocio2,        ) \
    M(Object,      Veiculo,                 OptNil, Veiculo3,               )
SOAP_CONTRACT(DocumentoTransporte2, FREIGHT_DocumentoTransporte2)
SOAP_ELEMENT(DocumentoTransporte, DocumentoTransporte2)

#define FREIGHT_Motorista4(M) \
    M(Text, CPF,  OptNil, , ) \
    M(Text, Nome, OptNil, , )
SOAP_CONTRACT(Motorista4, FREIGHT_Motorista4)
SOAP_ELEMENT(Motorista, Motorista4)

#define FREIGHT_Veiculo3(M) \
    M(Text,        Placa,    OptNil, ,               ) \
    M(ObjectArray, Reboques, OptNil, ArrayOfVeiculo, "Veiculo")
SOAP_CONTRACT(Veiculo3, FREIGHT_Veiculo3)
SOAP_ELEMENT(Veiculo, Veiculo3)

#define FREIGHT_Pedido5(M) \
    M(Text,        ProtocoloPedido, OptNil, ,              ) \
    M(ObjectArray, Stage,           OptNil, ArrayOfStage,  "Stage") \
    M(Object,      TipoPercurso,    OptNil, TipoPercurso2, )
SOAP_CONTRACT(Pedido5, FREIGHT_Pedido5)
SOAP_ELEMENT(Pedido, Pedido5)

#define FREIGHT_Stage2(M) \
    M(Text,    Agrupamento,          OptNil, ,                ) \
    M(Object,  CanalEntrega,         OptNil, CanalEntrega2,   ) \
    M(Object,  CanalVenda,           OptNil, CanalVenda2,     ) \
    M(Decimal, Distancia,            Opt,    ,                ) \
    M(Object,  Expedidor,            OptNil, Cliente2,        ) \
    M(Object,  ModeloVeicular,       OptNil, ModeloVeicular2, ) \
    M(Bool,    NaoPossuiValePedagio, Opt,    ,                ) \
    M(Text,    NumeroStage,          OptNil, ,                ) \
    M(Int,     NumeroVeiculo,        Opt,    ,                ) \
    M(Int,     OrdemEntrega,         Opt,    ,                ) \
    M(Object,  Recebedor,            OptNil, Cliente2,        ) \
    M(Bool,    RelevanciaCusto,      Opt,    ,                ) \
    M(Enum,    TipoModal,            Opt,    TipoModal,       ) \
    M(Enum,    TipoPercurso,         Opt,    Vazio,           )
SOAP_CONTRACT(Stage2, FREIGHT_Stage2)
SOAP_ELEMENT(Stage, Stage2)

}  // namespace freight

#undef SOAP_NS

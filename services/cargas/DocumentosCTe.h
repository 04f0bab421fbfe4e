/*
 * Each contract is written once as an X-macro list, FREIGHT_<Name>(M). Its rows give the value
 * kind, the field name, Opt or OptNil, the referenced enum, class or array type where the kind
 * needs one, and, for ObjectArray, the name of each item element. SOAP_CONTRACT declares the
 * contract class from that list, and SOAP_ELEMENT right after it declares the element class tied
 * to it. DocumentosCTe.cpp expands the same lists again through SOAP_CONTRACT_DEFINE and registers
 * each contract and element pair in this order. Across all lists, every Text, Object and
 * ObjectArray field is OptNil, while Opt appears only on Int, Int64-free value kinds such as Bool,
 * DateTime, Decimal, Double and Enum.
 */
#pragma once
// Electronic freight waybill (CT-e) contracts of the freight-management service: the
// document with its annulment, complement and substitution records, earlier documents, the
// details of each transport modal, the invoices and other documents it covers, cargo, dangerous
// goods, insurance, the trade bill, observations and its tax records.
#include "services/cargas/Arrays.h"

// Set for the SOAP_ macros in this header and undefined at its end, so the name does not carry
// into files that include it. DocumentosCTe.cpp therefore defines it again after its include.
#define SOAP_NS freight

namespace freight {

// Named ahead of CTe3's contract, whose CTeAnulacao field refers to this class while its own
// SOAP_CONTRACT comes only after CTe3's. The same holds for the two declarations below. All three
// are optional objects of CTe3, and no other list here refers to them.
class CTeAnulacao2;
// Holds only ChaveCTeComplementado, a field CTe3 also carries directly. A CTe3 can therefore hold
// that key both at its top level and inside this object.
class CTeComplementar2;
// Referenced by CTe3's CTeSubstituicao field. Its contract has eleven fields, against two in
// CTeAnulacao2 and one in CTeComplementar2.
class CTeSubstituicao2;
// A single optional object on CTe3, not an array, so a CTe3 holds at most one Duplicata2 with its
// own Parcela number.
class Duplicata2;
// Used for CTe3.Emitente and NFe2.Transportador. No contract for it appears in this header and
// kRows has no row for it, so DocumentosCTeRows does not register it.
class Empresa3;
// Only CTe3.ValorFrete refers to it. Like Empresa3, Localidade2 and Pessoa2, it gets no row in
// kRows.
class FreteValor2;
// A single object, separate from CTe3's QuantidadesCarga array, which holds its quantities as
// QuantidadeCarga items.
class InformacaoCarga2;
// Referenced by CTe3.InformacaoModal, alongside the six per-modal objects. It keeps port and
// terminal data as pairs: an Int such as PortoOrigem beside a text such as
// CodigoDocumentacaoPortoOrigem. The pairs cover origin, destination and five passage ports, plus
// origin and destination terminals.
class InformacaoModal2;
// Used twice by CTe3, for LocalidadeInicioPrestacao and LocalidadeFimPrestacao. No other list here
// refers to it.
class Localidade2;
// First of six modal classes declared ahead of CTe3, one per optional CTe3 field from ModalAereo
// to ModalRodoviario. CTe3 also has a TipoModal enum, and nothing in these lists ties that enum's
// value to which modal object is set.
class ModalAereo2;
// Its containers are not inside it: CTe3 keeps them in its own Containers array of
// ModalAquaviarioContainer items. ModalAquaviario2 itself carries Balsas and two Afrmm decimals,
// which are OptNil unlike most Decimal fields.
class ModalAquaviario2;
// All three of its fields are OptNil, including the two service DateTimes. It is one of the few
// lists where a DateTime is not Opt; CTe3.DataCancelamento is the other case.
class ModalDutoviario2;
// Its FerroviaEmitente and ResponsavelFaturamento share the FerroviaResponsavel enum and are
// OptNil, while TipoTrafego is Opt. Each entry of Ferrovias is a ModalFerroviarioFerrovia item
// holding a single Double.
class ModalFerroviario2;
// Unlike the waterway modal, it keeps its own Containers array of ModalMultimodalContainer items.
// Those containers, unlike ModalAquaviarioContainer2, have no NumeroContainer field.
class ModalMultimodal2;
// Its Motoristas and Veiculos arrays use ArrayOfMotorista3 and ArrayOfVeiculo2, with item names
// Motorista and Veiculo, whose item types have no contract in this header. Its DataEntrega is
// Text, not DateTime as in DataPrevistaEntrega and the other date fields.
class ModalRodoviario2;
// Used only for CTe3.ObservacoesGeral, and its element class is Observacao2. The element class
// named Observacao belongs to Observacao4 further down. That contract shares the type name
// Observacao in another namespace and has Descricao and Identificador instead of Campo and Texto.
class Observacao3;
// The most widely used forward type. CTe3 uses it for Destinatario, Expedidor, Recebedor,
// Remetente and Tomador, and DocumentoAnterior2 and DocumentoAnteriorPapel2 use it for Emitente.
// CTe3's own Emitente, by contrast, is an Empresa3.
class Pessoa2;
// Needed because QuantidadeCarga2, whose UnidadeMedida field names it, is declared before
// UnidadeMedida3's own contract. QuantidadeCarga2 also has Unidade typed by the enum
// UnidadeMedida2, a separate name. The element class UnidadeMedida is tied to UnidadeMedida3.
class UnidadeMedida3;

// ---- Dominio.ObjetosDeValor.Embarcador.CTe

#define FREIGHT_CTe3(M) \
    M(Int,         CFOP,                              Opt,    ,                                ) \
    M(Object,      CTeAnulacao,                       OptNil, CTeAnulacao2,                    ) \
    M(Object,      CTeComplementar,                   OptNil, CTeComplementar2,                ) \
    M(Object,      CTeSubstituicao,                   OptNil, CTeSubstituicao2,                ) \
    M(Text,        Chave,                             OptNil, ,                                ) \
    M(Text,        ChaveCTEReferenciado,              OptNil, ,                                ) \
    M(Text,        ChaveCTeComplementado,             OptNil, ,                                ) \
    M(Int,         Codigo,                            Opt,    ,                                ) \
    M(Int,         CodigoDuplicado,                   Opt,    ,                                ) \
    M(ObjectArray, Containers,                        OptNil, ArrayOfModalAquaviarioContainer, "ModalAquaviarioContainer") \
    M(DateTime,    DataCancelamento,                  OptNil, ,                                ) \
    M(DateTime,    DataEmissao,                       Opt,    ,                                ) \
    M(Object,      Destinatario,                      OptNil, Pessoa2,                         ) \
    M(Text,        DetalhesRetira,                    OptNil, ,                                ) \
    M(ObjectArray, DocumentosAnteriores,              OptNil, ArrayOfDocumentoAnterior,        "DocumentoAnterior") \
    M(ObjectArray, DocumentosAnterioresDePapel,       OptNil, ArrayOfDocumentoAnteriorPapel,   "DocumentoAnteriorPapel") \
    M(Object,      Duplicata,                         OptNil, Duplicata2,                      ) \
    M(Object,      Emitente,                          OptNil, Empresa3,                        ) \
    M(Object,      Expedidor,                         OptNil, Pessoa2,                         ) \
    M(Enum,        IndicadorGlobalizado,              Opt,    OpcaoSimNao,                     ) \
    M(Enum,        IndicadorIETomador,                OptNil, IndicadorIE,                     ) \
    M(Text,        InformacaoAdicionalContribuinte,   OptNil, ,                                ) \
    M(Text,        InformacaoAdicionalFisco,          OptNil, ,                                ) \
    M(Object,      InformacaoCarga,                   OptNil, InformacaoCarga2,                ) \
    M(Object,      InformacaoModal,                   OptNil, InformacaoModal2,                ) \
    M(Object,      LocalidadeFimPrestacao,            OptNil, Localidade2,                     ) \
    M(Object,      LocalidadeInicioPrestacao,         OptNil, Localidade2,                     ) \
    M(Text,        MensagemRetornoSefaz,              OptNil, ,                                ) \
    M(Object,      ModalAereo,                        OptNil, ModalAereo2,                     ) \
    M(Object,      ModalAquaviario,                   OptNil, ModalAquaviario2,                ) \
    M(Object,      ModalDutoviario,                   OptNil, ModalDutoviario2,                ) \
    M(Object,      ModalFerroviario,                  OptNil, ModalFerroviario2,               ) \
    M(Object,      ModalMultimodal,                   OptNil, ModalMultimodal2,                ) \
    M(Object,      ModalRodoviario,                   OptNil, ModalRodoviario2,                ) \
    M(ObjectArray, NFEs,                              OptNil, ArrayOfNFe,                      "NFe") \
    M(Text,        NaturezaOP,                        OptNil, ,                                ) \
    M(ObjectArray, NotasFiscais,                      OptNil, ArrayOfNotaFiscal3,              "NotaFiscal") \
    M(Int,         Numero,                            Opt,    ,                                ) \
    M(Text,        NumeroPedido,                      OptNil, ,                                ) \
    M(Text,        NumeroRomaneio,                    OptNil, ,                                ) \
    M(Text,        NumeroViagem,                      OptNil, ,                                ) \
    M(ObjectArray, ObservacoesContribuinte,           OptNil, ArrayOfObservacao,               "Observacao") \
    M(ObjectArray, ObservacoesFisco,                  OptNil, ArrayOfObservacao,               "Observacao") \
    M(Object,      ObservacoesGeral,                  OptNil, Observacao3,                     ) \
    M(ObjectArray, OutrosDocumentos,                  OptNil, ArrayOfOutroDocumento,           "OutroDocumento") \
    M(Decimal,     PesoTotal,                         Opt,    ,                                ) \
    M(ObjectArray, ProdutosPerigosos,                 OptNil, ArrayOfProdutoPerigoso,          "ProdutoPerigoso") \
    M(Text,        Protocolo,                         OptNil, ,                                ) \
    M(Text,        ProtocoloCancelamentoInutilizacao, OptNil, ,                                ) \
    M(ObjectArray, QuantidadesCarga,                  OptNil, ArrayOfQuantidadeCarga,          "QuantidadeCarga") \
    M(Object,      Recebedor,                         OptNil, Pessoa2,                         ) \
    M(Object,      Remetente,                         OptNil, Pessoa2,                         ) \
    M(Bool,        Retira,                            Opt,    ,                                ) \
    M(ObjectArray, Seguros,                           OptNil, ArrayOfSeguro,                   "Seguro") \
    M(Text,        Serie,                             OptNil, ,                                ) \
    M(Enum,        SituacaoCTeSefaz,                  Opt,    SituacaoCTeSefaz,                ) \
    M(Enum,        TipoAmbiente,                      Opt,    TipoAmbiente,                    ) \
    M(Enum,        TipoCTE,                           Opt,    TipoCTE,                         ) \
    M(Enum,        TipoImpressao,                     Opt,    TipoImpressao,                   ) \
    M(Enum,        TipoModal,                         Opt,    TipoModal,                       ) \
    M(Enum,        TipoPagamento,                     Opt,    TipoPagamento,                   ) \
    M(Enum,        TipoServico,                       Opt,    TipoServico,                     ) \
    M(Enum,        TipoTomador,                       Opt,    TipoTomador,                     ) \
    M(Object,      Tomador,                           OptNil, Pessoa2,                         ) \
    M(Object,      ValorFrete,                        OptNil, FreteValor2,                     ) \
    M(Text,        Versao,                            OptNil, ,                                ) \
    M(Text,        Xml,                               OptNil, ,                                )
// Fields sit in case-sensitive ordinal name order, as in every list here. For example, CTeAnulacao
// precedes Chave because 'T' sorts before 'h', and NFEs precedes NaturezaOP for the same reason.
// For ObjectArray rows, the last column is the plain item name rather than a class name.
// NotasFiscais uses ArrayOfNotaFiscal3 with items named NotaFiscal, the same name kRows gives
// NotaFiscal6 and its element NotaFiscal3. ObservacoesContribuinte and ObservacoesFisco share
// ArrayOfObservacao, while ObservacoesGeral is a single Observacao3. CTe3's element class is CTe2.
SOAP_CONTRACT(CTe3, FREIGHT_CTe3)
SOAP_ELEMENT(CTe2, CTe3)

#define FREIGHT_CTeAnulacao2(M) \
    M(Text,     ChaveCTeAnulado, OptNil, , ) \
    M(DateTime, DataAnulacao,    Opt,    , )
SOAP_CONTRACT(CTeAnulacao2, FREIGHT_CTeAnulacao2)
SOAP_ELEMENT(CTeAnulacao, CTeAnulacao2)

#define FREIGHT_CTeComplementar2(M) \
    M(Text, ChaveCTeComplementado, OptNil, , )
SOAP_CONTRACT(CTeComplementar2, FREIGHT_CTeComplementar2)
SOAP_ELEMENT(CTeComplementar, CTeComplementar2)

#define FREIGHT_CTeSubstituicao2(M) \
    M(Text,     Chave,                 OptNil, ,                      ) \
    M(Text,     ChaveCTeSubstituido,   OptNil, ,                      ) \
    M(Enum,     ContribuinteICMS,      Opt,    OpcaoSimNao,           ) \
    M(DateTime, DataEmissao,           Opt,    ,                      ) \
    M(Double,   Emitente,              Opt,    ,                      ) \
    M(Int,      ModeloDocumentoFiscal, Opt,    ,                      ) \
    M(Text,     Numero,                OptNil, ,                      ) \
    M(Text,     Serie,                 OptNil, ,                      ) \
    M(Text,     Subserie,              OptNil, ,                      ) \
    M(Enum,     Tipo,                  Opt,    TipoDocumentoAnulacao, ) \
    M(Decimal,  Valor,                 Opt,    ,                      )
SOAP_CONTRACT(CTeSubstituicao2, FREIGHT_CTeSubstituicao2)
SOAP_ELEMENT(CTeSubstituicao, CTeSubstituicao2)

#define FREIGHT_DocumentoAnterior2(M) \
    M(Text,   ChaveAcesso, OptNil, ,        ) \
    M(Object, Emitente,    OptNil, Pessoa2, )
SOAP_CONTRACT(DocumentoAnterior2, FREIGHT_DocumentoAnterior2)
SOAP_ELEMENT(DocumentoAnterior, DocumentoAnterior2)

#define FREIGHT_DocumentoAnteriorPapel2(M) \
    M(DateTime, DataEmissao,                          Opt,    ,        ) \
    M(Object,   Emitente,                             OptNil, Pessoa2, ) \
    M(Text,     Numero,                               OptNil, ,        ) \
    M(Text,     Serie,                                OptNil, ,        ) \
    M(Text,     TipoDocumentoTransportaAnteriorPapel, OptNil, ,        )
SOAP_CONTRACT(DocumentoAnteriorPapel2, FREIGHT_DocumentoAnteriorPapel2)
SOAP_ELEMENT(DocumentoAnteriorPapel, DocumentoAnteriorPapel2)

#define FREIGHT_Duplicata2(M) \
    M(DateTime, DataDuplicata,  Opt, , ) \
    M(Int,      Parcela,        Opt, , ) \
    M(Decimal,  ValorDuplicata, Opt, , )
SOAP_CONTRACT(Duplicata2, FREIGHT_Duplicata2)
SOAP_ELEMENT(Duplicata, Duplicata2)

#define FREIGHT_InformacaoCarga2(M) \
    M(Text,     CaracteristicaServico,    OptNil, , ) \
    M(Text,     CaracteristicaTransporte, OptNil, , ) \
    M(Text,     Container,                OptNil, , ) \
    M(DateTime, DataEntregaContainer,     Opt,    , ) \
    M(Text,     NumeroLacreContainer,     OptNil, , ) \
    M(Text,     OutrasCaracteristicas,    OptNil, , ) \
    M(Text,     ProdutoPredominante,      OptNil, , ) \
    M(Decimal,  ValorCargaAverbacao,      Opt,    , ) \
    M(Decimal,  ValorTotalCarga,          Opt,    , )
SOAP_CONTRACT(InformacaoCarga2, FREIGHT_InformacaoCarga2)
SOAP_ELEMENT(InformacaoCarga, InformacaoCarga2)

#define FREIGHT_InformacaoModal2(M) \
    M(Text, CodigoDocumentacaoPortoDestino,        OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoPortoOrigem,         OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoPortoPassagemCinco,  OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoPortoPassagemDois,   OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoPortoPassagemQuatro, OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoPortoPassagemTres,   OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoPortoPassagemUm,     OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoTerminalDestino,     OptNil, ,                   ) \
    M(Text, CodigoDocumentacaoTerminalOrigem,      OptNil, ,                   ) \
    M(Text, DescricaoCarrier,                      OptNil, ,                   ) \
    M(Text, DescricaoViagem,                       OptNil, ,                   ) \
    M(Text, NumeroBooking,                         OptNil, ,                   ) \
    M(Text, NumeroControle,                        OptNil, ,                   ) \
    M(Bool, OcorreuSinistroAvaria,                 Opt,    ,                   ) \
    M(Int,  PortoDestino,                          Opt,    ,                   ) \
    M(Int,  PortoOrigem,                           Opt,    ,                   ) \
    M(Int,  PortoPassagemCinco,                    Opt,    ,                   ) \
    M(Int,  PortoPassagemDois,                     Opt,    ,                   ) \
    M(Int,  PortoPassagemQuatro,                   Opt,    ,                   ) \
    M(Int,  PortoPassagemTres,                     Opt,    ,                   ) \
    M(Int,  PortoPassagemUm,                       Opt,    ,                   ) \
    M(Int,  TerminalDestino,                       Opt,    ,                   ) \
    M(Int,  TerminalOrigem,                        Opt,    ,                   ) \
    M(Enum, TipoPropostaFeeder,                    Opt,    TipoPropostaFeeder, ) \
    M(Int,  Viagem,                                Opt,    ,                   )
SOAP_CONTRACT(InformacaoModal2, FREIGHT_InformacaoModal2)
SOAP_ELEMENT(InformacaoModal, InformacaoModal2)

#define FREIGHT_ModalAereo2(M) \
    M(Text,        ClasseTarifa,                       OptNil, ,                          ) \
    M(Text,        CodigoTarifa,                       OptNil, ,                          ) \
    M(DateTime,    DataPrevistaEntrega,                Opt,    ,                          ) \
    M(Text,        Dimensao,                           OptNil, ,                          ) \
    M(ObjectArray, Manuseios,                          OptNil, ArrayOfModalAereoManuseio, "ModalAereoManuseio") \
    M(Int64,       NumeroMinuta,                       OptNil, ,                          ) \
    M(Int64,       NumeroOperacionalConhecimentoAereo, OptNil, ,                          ) \
    M(Decimal,     ValorTarifa,                        OptNil, ,                          )
SOAP_CONTRACT(ModalAereo2, FREIGHT_ModalAereo2)
SOAP_ELEMENT(ModalAereo, ModalAereo2)

#define FREIGHT_ModalAereoManuseio2(M) \
    M(Enum, InformacaoManuseio, Opt, InformacaoManuseio, )
SOAP_CONTRACT(ModalAereoManuseio2, FREIGHT_ModalAereoManuseio2)
SOAP_ELEMENT(ModalAereoManuseio, ModalAereoManuseio2)

#define FREIGHT_ModalAquaviario2(M) \
    M(ObjectArray, Balsas,              OptNil, ArrayOfModalAquaviarioBalsa, "ModalAquaviarioBalsa") \
    M(Text,        Direcao,             OptNil, ,                            ) \
    M(Int,         Navio,               Opt,    ,                            ) \
    M(Text,        NumeroViagem,        OptNil, ,                            ) \
    M(Decimal,     ValorAdicionalAfrmm, OptNil, ,                            ) \
    M(Decimal,     ValorPrestacaoAfrmm, OptNil, ,                            )
SOAP_CONTRACT(ModalAquaviario2, FREIGHT_ModalAquaviario2)
SOAP_ELEMENT(ModalAquaviario, ModalAquaviario2)

#define FREIGHT_ModalAquaviarioBalsa2(M) \
    M(Text, Balsa, OptNil, , )
SOAP_CONTRACT(ModalAquaviarioBalsa2, FREIGHT_ModalAquaviarioBalsa2)
SOAP_ELEMENT(ModalAquaviarioBalsa, ModalAquaviarioBalsa2)

#define FREIGHT_ModalAquaviarioContainer2(M) \
    M(Int,         Container,       Opt,    ,                                         ) \
    M(ObjectArray, Documentos,      OptNil, ArrayOfModalAquaviarioContainerDocumento, "ModalAquaviarioContainerDocumento") \
    M(Text,        Lacre1,          OptNil, ,                                         ) \
    M(Text,        Lacre2,          OptNil, ,                                         ) \
    M(Text,        Lacre3,          OptNil, ,                                         ) \
    M(Text,        NumeroContainer, OptNil, ,                                         )
SOAP_CONTRACT(ModalAquaviarioContainer2, FREIGHT_ModalAquaviarioContainer2)
SOAP_ELEMENT(ModalAquaviarioContainer, ModalAquaviarioContainer2)

#define FREIGHT_ModalAquaviarioContainerDocumento2(M) \
    M(Text,    Chave,                OptNil, ,                 ) \
    M(Text,    Numero,               OptNil, ,                 ) \
    M(Text,    Serie,                OptNil, ,                 ) \
    M(Enum,    TipoDocumento,        Opt,    TipoDocumentoCTe, ) \
    M(Decimal, UnidadeMedidaRateada, Opt,    ,                 )
SOAP_CONTRACT(ModalAquaviarioContainerDocumento2, FREIGHT_ModalAquaviarioContainerDocumento2)
SOAP_ELEMENT(ModalAquaviarioContainerDocumento, ModalAquaviarioContainerDocumento2)

#define FREIGHT_ModalDutoviario2(M) \
    M(DateTime, DataFimPrestacaoServico,    OptNil, , ) \
    M(DateTime, DataInicioPrestacaoServico, OptNil, , ) \
    M(Decimal,  ValorTarifa,                OptNil, , )
SOAP_CONTRACT(ModalDutoviario2, FREIGHT_ModalDutoviario2)
SOAP_ELEMENT(ModalDutoviario, ModalDutoviario2)

#define FREIGHT_ModalFerroviario2(M) \
    M(Text,        ChaveCTeFerroviaOrigem, OptNil, ,                                ) \
    M(Enum,        FerroviaEmitente,       OptNil, FerroviaResponsavel,             ) \
    M(ObjectArray, Ferrovias,              OptNil, ArrayOfModalFerroviarioFerrovia, "ModalFerroviarioFerrovia") \
    M(Text,        NumeroFluxoFerroviario, OptNil, ,                                ) \
    M(Enum,        ResponsavelFaturamento, OptNil, FerroviaResponsavel,             ) \
    M(Enum,        TipoTrafego,            Opt,    TipoTrafego,                     ) \
    M(Decimal,     ValorFrete,             Opt,    ,                                )
SOAP_CONTRACT(ModalFerroviario2, FREIGHT_ModalFerroviario2)
SOAP_ELEMENT(ModalFerroviario, ModalFerroviario2)

#define FREIGHT_ModalFerroviarioFerrovia2(M) \
    M(Double, Ferrovia, Opt, , )
SOAP_CONTRACT(ModalFerroviarioFerrovia2, FREIGHT_ModalFerroviarioFerrovia2)
SOAP_ELEMENT(ModalFerroviarioFerrovia, ModalFerroviarioFerrovia2)

#define FREIGHT_ModalMultimodal2(M) \
    M(ObjectArray, Containers,          OptNil, ArrayOfModalMultimodalContainer, "ModalMultimodalContainer") \
    M(Enum,        IndicadorNegociavel, OptNil, OpcaoSimNao,                     ) \
    M(Text,        NumeroCOTM,          OptNil, ,                                )
SOAP_CONTRACT(ModalMultimodal2, FREIGHT_ModalMultimodal2)
SOAP_ELEMENT(ModalMultimodal, ModalMultimodal2)

#define FREIGHT_ModalMultimodalContainer2(M) \
    M(Int,         Container,  Opt,    ,                                         ) \
    M(ObjectArray, Documentos, OptNil, ArrayOfModalMultimodalContainerDocumento, "ModalMultimodalContainerDocumento") \
    M(Text,        Lacre1,     OptNil, ,                                         ) \
    M(Text,        Lacre2,     OptNil, ,                                         ) \
    M(Text,        Lacre3,     OptNil, ,                                         )
SOAP_CONTRACT(ModalMultimodalContainer2, FREIGHT_ModalMultimodalContainer2)
SOAP_ELEMENT(ModalMultimodalContainer, ModalMultimodalContainer2)

#define FREIGHT_ModalMultimodalContainerDocumento2(M) \
    M(Text,    Chave,                OptNil, ,                 ) \
    M(Text,    Numero,               OptNil, ,                 ) \
    M(Text,    Serie,                OptNil, ,                 ) \
    M(Enum,    TipoDocumento,        Opt,    TipoDocumentoCTe, ) \
    M(Decimal, UnidadeMedidaRateada, Opt,    ,                 )
SOAP_CONTRACT(ModalMultimodalContainerDocumento2, FREIGHT_ModalMultimodalContainerDocumento2)
SOAP_ELEMENT(ModalMultimodalContainerDocumento, ModalMultimodalContainerDocumento2)

#define FREIGHT_ModalRodoviario2(M) \
    M(Text,        CIOT,        OptNil, ,                  ) \
    M(Text,        DataEntrega, OptNil, ,                  ) \
    M(Bool,        Lotacao,     Opt,    ,                  ) \
    M(ObjectArray, Motoristas,  OptNil, ArrayOfMotorista3, "Motorista") \
    M(Text,        RNTRC,       OptNil, ,                  ) \
    M(ObjectArray, Veiculos,    OptNil, ArrayOfVeiculo2,   "Veiculo")
SOAP_CONTRACT(ModalRodoviario2, FREIGHT_ModalRodoviario2)
SOAP_ELEMENT(ModalRodoviario, ModalRodoviario2)

#define FREIGHT_NFe2(M) \
    M(Text,     CFOP,                  OptNil, ,         ) \
    M(Text,     Chave,                 OptNil, ,         ) \
    M(DateTime, DataEmissao,           Opt,    ,         ) \
    M(Text,     NCMPredominante,       OptNil, ,         ) \
    M(Int,      Numero,                Opt,    ,         ) \
    M(Text,     NumeroControleCliente, OptNil, ,         ) \
    M(Text,     NumeroPedido,          OptNil, ,         ) \
    M(Text,     NumeroReferenciaEDI,   OptNil, ,         ) \
    M(Text,     NumeroRomaneio,        OptNil, ,         ) \
    M(Text,     PINSuframa,            OptNil, ,         ) \
    M(Decimal,  Peso,                  Opt,    ,         ) \
    M(Decimal,  PesoCubado,            Opt,    ,         ) \
    M(Text,     Protocolo,             OptNil, ,         ) \
    M(Object,   Transportador,         OptNil, Empresa3, ) \
    M(Decimal,  Valor,                 Opt,    ,         ) \
    M(Decimal,  Volumes,               Opt,    ,         )
SOAP_CONTRACT(NFe2, FREIGHT_NFe2)
SOAP_ELEMENT(NFe, NFe2)

#define FREIGHT_NotaFiscal6(M) \
    M(Decimal,  BaseCalculoICMS,       Opt,    ,                 ) \
    M(Decimal,  BaseCalculoICMSST,     Opt,    ,                 ) \
    M(Text,     CFOP,                  OptNil, ,                 ) \
    M(DateTime, DataEmissao,           Opt,    ,                 ) \
    M(Enum,     ModeloNotaFiscal,      Opt,    ModeloNotaFiscal, ) \
    M(Text,     NCMPredominante,       OptNil, ,                 ) \
    M(Text,     Numero,                OptNil, ,                 ) \
    M(Text,     NumeroControleCliente, OptNil, ,                 ) \
    M(Text,     NumeroReferenciaEDI,   OptNil, ,                 ) \
    M(Text,     PIN,                   OptNil, ,                 ) \
    M(Text,     PINSuframa,            OptNil, ,                 ) \
    M(Decimal,  Peso,                  Opt,    ,                 ) \
    M(Text,     Serie,                 OptNil, ,                 ) \
    M(Decimal,  Valor,                 Opt,    ,                 ) \
    M(Decimal,  ValorICMS,             Opt,    ,                 ) \
    M(Decimal,  ValorICMSST,           Opt,    ,                 ) \
    M(Decimal,  ValorProdutos,         Opt,    ,                 )
SOAP_CONTRACT(NotaFiscal6, FREIGHT_NotaFiscal6)
SOAP_ELEMENT(NotaFiscal3, NotaFiscal6)

#define FREIGHT_Observacao3(M) \
    M(Text, Campo, OptNil, , ) \
    M(Text, Texto, OptNil, , )
SOAP_CONTRACT(Observacao3, FREIGHT_Observacao3)
SOAP_ELEMENT(Observacao2, Observacao3)

#define FREIGHT_OutroDocumento2(M) \
    M(Text,     CFOP,                  OptNil, ,                   ) \
    M(DateTime, DataEmissao,           Opt,    ,                   ) \
    M(Text,     Descricao,             OptNil, ,                   ) \
    M(Text,     NCMPredominante,       OptNil, ,                   ) \
    M(Text,     Numero,                OptNil, ,                   ) \
    M(Text,     NumeroControleCliente, OptNil, ,                   ) \
    M(Text,     NumeroReferenciaEDI,   OptNil, ,                   ) \
    M(Text,     PINSuframa,            OptNil, ,                   ) \
    M(Decimal,  Peso,                  Opt,    ,                   ) \
    M(Enum,     Tipo,                  Opt,    TipoOutroDocumento, ) \
    M(Decimal,  Valor,                 Opt,    ,                   )
SOAP_CONTRACT(OutroDocumento2, FREIGHT_OutroDocumento2)
SOAP_ELEMENT(OutroDocumento, OutroDocumento2)

#define FREIGHT_ProdutoPerigoso2(M) \
    M(Text,    ClasseRisco,     OptNil, ,                        ) \
    M(Text,    Grupo,           OptNil, ,                        ) \
    M(Text,    NomeApropriado,  OptNil, ,                        ) \
    M(Int,     NumeroONU,       Opt,    ,                        ) \
    M(Text,    PontoFulgor,     OptNil, ,                        ) \
    M(Text,    Quantidade,      OptNil, ,                        ) \
    M(Decimal, QuantidadeTotal, OptNil, ,                        ) \
    M(Enum,    UnidadeDeMedida, OptNil, UnidadeDeMedidaCTeAereo, ) \
    M(Text,    Volumes,         OptNil, ,                        )
SOAP_CONTRACT(ProdutoPerigoso2, FREIGHT_ProdutoPerigoso2)
SOAP_ELEMENT(ProdutoPerigoso, ProdutoPerigoso2)

#define FREIGHT_QuantidadeCarga2(M) \
    M(Text,    Medida,        OptNil, ,               ) \
    M(Decimal, Quantidade,    Opt,    ,               ) \
    M(Enum,    Unidade,       Opt,    UnidadeMedida2, ) \
    M(Object,  UnidadeMedida, OptNil, UnidadeMedida3, )
SOAP_CONTRACT(QuantidadeCarga2, FREIGHT_QuantidadeCarga2)
SOAP_ELEMENT(QuantidadeCarga, QuantidadeCarga2)

#define FREIGHT_Seguro2(M) \
    M(Text,    Apolice,           OptNil, ,           ) \
    M(Text,    Averbacao,         OptNil, ,           ) \
    M(Text,    CNPJSeguradora,    OptNil, ,           ) \
    M(Enum,    ResponsavelSeguro, Opt,    TipoSeguro, ) \
    M(Text,    Seguradora,        OptNil, ,           ) \
    M(Decimal, Valor,             Opt,    ,           )
SOAP_CONTRACT(Seguro2, FREIGHT_Seguro2)
SOAP_ELEMENT(Seguro, Seguro2)

#define FREIGHT_UnidadeMedida3(M) \
    M(Int,  Codigo,    Opt,    , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(UnidadeMedida3, FREIGHT_UnidadeMedida3)
SOAP_ELEMENT(UnidadeMedida, UnidadeMedida3)

// ---- Dominio.ObjetosDeValor.CTe

#define FREIGHT_Observacao4(M) \
    M(Text, Descricao,     OptNil, , ) \
    M(Text, Identificador, OptNil, , )
SOAP_CONTRACT(Observacao4, FREIGHT_Observacao4)
SOAP_ELEMENT(Observacao, Observacao4)

// ---- Dominio.ObjetosDeValor.Embarcador.ICMS

#define FREIGHT_ICMS2(M) \
    M(Decimal, Aliquota,              Opt,    , ) \
    M(Text,    CST,                   OptNil, , ) \
    M(Bool,    ExibirNaDacte,         Opt,    , ) \
    M(Bool,    IncluirICMSBC,         Opt,    , ) \
    M(Text,    ObservacaoCTe,         OptNil, , ) \
    M(Decimal, PercentualInclusaoBC,  Opt,    , ) \
    M(Decimal, PercentualReducaoBC,   Opt,    , ) \
    M(Bool,    SimplesNacional,       Opt,    , ) \
    M(Decimal, ValorBaseCalculoICMS,  Opt,    , ) \
    M(Decimal, ValorCreditoPresumido, Opt,    , ) \
    M(Decimal, ValorICMS,             Opt,    , ) \
    M(Decimal, ValorTotalTributos,    Opt,    , )
SOAP_CONTRACT(ICMS2, FREIGHT_ICMS2)
SOAP_ELEMENT(ICMS, ICMS2)

// ---- Dominio.ObjetosDeValor.Embarcador.ISS

#define FREIGHT_ISS2(M) \
    M(Decimal, Aliquota,              Opt, , ) \
    M(Bool,    IncluirISSBaseCalculo, Opt, , ) \
    M(Decimal, PercentualRetencao,    Opt, , ) \
    M(Decimal, ValorBaseCalculoISS,   Opt, , ) \
    M(Decimal, ValorISS,              Opt, , ) \
    M(Decimal, ValorRetencaoISS,      Opt, , )
SOAP_CONTRACT(ISS2, FREIGHT_ISS2)
SOAP_ELEMENT(ISS, ISS2)

}  // namespace freight

#undef SOAP_NS

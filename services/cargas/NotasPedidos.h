/*
 * Declares each contract as an X-macro member list named FREIGHT_ plus the type name.
 * SOAP_CONTRACT expands the list into the type class, and SOAP_ELEMENT then declares an element
 * class for that type. NotasPedidos.cpp expands the same lists again with SOAP_CONTRACT_DEFINE and
 * lists both classes of each pair as registration rows. The sections marked with ---- follow the
 * Dominio namespaces that those rows give. Element class names usually drop the type's number, but
 * NotaFiscal5 pairs with NotaFiscal2 and CentroResultado4 with CentroResultado2.
 */
#pragma once
// Invoice, order and freight contracts of the freight-management service: the shipper's
// invoices with their receipts, volumes and batches, products and their classifications,
// channels and warehouses, freight values and route freight, documentation and protocol
// records, result centres and ledger accounts.
#include "services/cargas/Arrays.h"

// Defined for the macro expansions in this header and undefined at its end, so the name does not
// reach files that include it; NotasPedidos.cpp defines it again after the include.
#define SOAP_NS freight

namespace freight {

// The 19 declarations below are exactly the classes named in the Object column of the lists in
// this header, in alphabetical order. Canhoto2 types NotaFiscal5's Canhoto member and is defined
// in this header before NotaFiscal5.
class Canhoto2;
// Type of ComponenteAdicional2's Componente member; Componente2 is defined in the Frete section
// just before ComponenteAdicional2.
class Componente2;
// Type of NotaFiscal5's Transportador member, the only list row in this header that names
// Empresa3.
class Empresa3;
// Type of Produto3's EnderecoProduto member. EnderecoProduto2 is defined last in this header, in
// the Produtos section, long after Produto3 refers to it, so this declaration is what makes the
// name known at that point.
class EnderecoProduto2;
// Type of the Filial member in four lists: CanalEntrega2, CanalVenda2, LinhaSeparacao2 and
// EnderecoProduto2. Filial4 is the class named most often in the Object column after Pessoa2.
class Filial4;
// Type of Produto3's FinalidadeProduto member; FinalidadeProduto2 is defined in the Pedido section
// before Produto3.
class FinalidadeProduto2;
// Type of FreteValor2's ICMS member. NotaFiscal5 keeps its ICMS figures as plain Decimal members,
// such as AliquotaICMS and ValorICMS, rather than through this class.
class ICMS2;
// Type of FreteValor2's ISS member, the only row in this header that names ISS2.
class ISS2;
// Type of Produto3's LinhaSeparacao member; LinhaSeparacao2 is defined in the Pedido section
// before Produto3.
class LinhaSeparacao2;
// Type of Produto3's MarcaProduto member; MarcaProduto2 is defined in the Pedido section before
// Produto3.
class MarcaProduto2;
// Type of NotaFiscal5's Contabilizacao member. NotaFiscalContabilizacao2 is defined directly after
// NotaFiscal5, so NotaFiscal5's list names it before its definition and relies on this
// declaration.
class NotaFiscalContabilizacao2;
// Type of five NotaFiscal5 members: Destinatario, Emitente, Expedidor, Recebedor and Tomador. It
// is the class named most often in the Object column of this header.
class Pessoa2;
// Type of FinalidadeProduto2's PlanoContaCredito and PlanoContaDebito members. PlanoDeConta2 is
// defined in the Financeiro section, after the Pedido section that holds FinalidadeProduto2, so
// the earlier use needs this declaration.
class PlanoDeConta2;
// Type of Documentacao2's PortoDestino and PortoOrigem members.
class Porto2;
// Type of NotaFiscal5's TipoCarga member. It sits beside the Text member TipoDeCarga, which
// carries its own separate value.
class TipoCargaEmbarcador2;
// Type of Produto3's TipoEmbalagem member. TipoEmbalagem2 is defined after Produto3 in the Pedido
// section, so Produto3's list names it ahead of its definition.
class TipoEmbalagem2;
// Type of ProdutoDivisaoCapacidade2's UnidadeDeMedida member. Produto3 holds its unit separately,
// as the Text members UnidadeMedida and SiglaUnidade.
class UnidadeDeMedida2;
// Type of NotaFiscal5's Veiculo member. NotaFiscal5 also carries ModeloVeicular and ObsPlaca as
// separate Text members.
class Veiculo4;
// Type of Documentacao2's Viagem member, the last Object-column class in alphabetical order.
class Viagem2;

// ---- Dominio.ObjetosDeValor.Embarcador.NFe

#define FREIGHT_Canhoto2(M) \
    M(Text, ChaveAcesso,                  OptNil, ,                             ) \
    M(Text, DataEntregaNota,              OptNil, ,                             ) \
    M(Text, DataEnvioCanhoto,             OptNil, ,                             ) \
    M(Text, ImagemCanhotoBase64,          OptNil, ,                             ) \
    M(Text, Latitude,                     OptNil, ,                             ) \
    M(Text, Longitude,                    OptNil, ,                             ) \
    M(Text, NomeImagemCanhoto,            OptNil, ,                             ) \
    M(Text, Observacao,                   OptNil, ,                             ) \
    M(Int,  Protocolo,                    Opt,    ,                             ) \
    M(Enum, SituacaoCanhoto,              Opt,    SituacaoCanhoto,              ) \
    M(Enum, SituacaoDigitalizacaoCanhoto, Opt,    SituacaoDigitalizacaoCanhoto, ) \
    M(Enum, TipoCanhoto,                  Opt,    TipoCanhoto,                  )
// Each M row gives the kind (Text, Int, Int64, Decimal, Bool, DateTime, Enum, Object, ObjectArray
// or Variant), the member name, Opt or OptNil, then the enum type, class or array class, with an
// item element name last only for ObjectArray. For example, ModalidadeFrete uses enum
// ModalidadePagamentoFrete, and Filiais uses ArrayOfFiliais with items "Filiais". Text, Object,
// ObjectArray and Variant rows are always OptNil. Bool, Decimal, DateTime and Int64 rows are
// always Opt. Int and Enum rows are Opt except Imuno, Coluna, Piso and ClassificacaoNFe. Rows are
// listed in case-sensitive order, so CFOPPredominante precedes Canhoto.
SOAP_CONTRACT(Canhoto2, FREIGHT_Canhoto2)
SOAP_ELEMENT(Canhoto, Canhoto2)

#define FREIGHT_Lote2(M) \
    M(DateTime, DataFabricacao, Opt,    , ) \
    M(DateTime, DataValidade,   Opt,    , ) \
    M(Text,     NumeroLote,     OptNil, , ) \
    M(Decimal,  QuantidadeLote, Opt,    , )
SOAP_CONTRACT(Lote2, FREIGHT_Lote2)
SOAP_ELEMENT(Lote, Lote2)

#define FREIGHT_NotaFiscal5(M) \
    M(Decimal,     AliquotaICMS,                     Opt,    ,                          ) \
    M(Decimal,     BaseCalculoICMS,                  Opt,    ,                          ) \
    M(Decimal,     BaseCalculoST,                    Opt,    ,                          ) \
    M(Text,        CFOPPredominante,                 OptNil, ,                          ) \
    M(Object,      Canhoto,                          OptNil, Canhoto2,                  ) \
    M(Text,        Chave,                            OptNil, ,                          ) \
    M(Text,        ChaveCTe,                         OptNil, ,                          ) \
    M(Enum,        ClassificacaoNFe,                 OptNil, ClassificacaoNFe,          ) \
    M(Text,        CodigoIntegracaoCliente,          OptNil, ,                          ) \
    M(Text,        CodigoProduto,                    OptNil, ,                          ) \
    M(Object,      Contabilizacao,                   OptNil, NotaFiscalContabilizacao2, ) \
    M(ObjectArray, Containeres,                      OptNil, ArrayOfContainer,          "Container") \
    M(Decimal,     Cubagem,                          Opt,    ,                          ) \
    M(Text,        DataEmissao,                      OptNil, ,                          ) \
    M(Text,        DataEmissaoDT,                    OptNil, ,                          ) \
    M(Text,        DataHoraCriacaoEmbrcador,         OptNil, ,                          ) \
    M(Text,        DataPrevisao,                     OptNil, ,                          ) \
    M(Text,        DescricaoMercadoria,              OptNil, ,                          ) \
    M(Object,      Destinatario,                     OptNil, Pessoa2,                   ) \
    M(Bool,        DocumentoRecebidoViaNOTFIS,       Opt,    ,                          ) \
    M(Object,      Emitente,                         OptNil, Pessoa2,                   ) \
    M(Object,      Expedidor,                        OptNil, Pessoa2,                   ) \
    M(Text,        GrauRisco,                        OptNil, ,                          ) \
    M(Text,        IBGEInicioPrestacao,              OptNil, ,                          ) \
    M(Text,        InformacoesComplementares,        OptNil, ,                          ) \
    M(Decimal,     KMRota,                           Opt,    ,                          ) \
    M(Text,        MasterBL,                         OptNil, ,                          ) \
    M(Decimal,     MetroCubico,                      Opt,    ,                          ) \
    M(Enum,        ModalidadeFrete,                  Opt,    ModalidadePagamentoFrete,  ) \
    M(Text,        Modelo,                           OptNil, ,                          ) \
    M(Text,        ModeloVeicular,                   OptNil, ,                          ) \
    M(Text,        NCMPredominante,                  OptNil, ,                          ) \
    M(Text,        NaturezaOP,                       OptNil, ,                          ) \
    M(Int,         Numero,                           Opt,    ,                          ) \
    M(Text,        NumeroCanhoto,                    OptNil, ,                          ) \
    M(Text,        NumeroCarregamento,               OptNil, ,                          ) \
    M(Text,        NumeroControleCliente,            OptNil, ,                          ) \
    M(Text,        NumeroDT,                         OptNil, ,                          ) \
    M(Text,        NumeroDocumentoEmbarcador,        OptNil, ,                          ) \
    M(Text,        NumeroOutroDocumento,             OptNil, ,                          ) \
    M(Text,        NumeroPedido,                     OptNil, ,                          ) \
    M(Text,        NumeroReferenciaEDI,              OptNil, ,                          ) \
    M(Text,        NumeroRomaneio,                   OptNil, ,                          ) \
    M(Text,        NumeroSolicitacao,                OptNil, ,                          ) \
    M(Text,        NumeroTransporte,                 OptNil, ,                          ) \
    M(Text,        ObsPlaca,                         OptNil, ,                          ) \
    M(Text,        ObsTransporte,                    OptNil, ,                          ) \
    M(Text,        Observacao,                       OptNil, ,                          ) \
    M(Text,        PINSuframa,                       OptNil, ,                          ) \
    M(Decimal,     PesoAferido,                      Opt,    ,                          ) \
    M(Decimal,     PesoBruto,                        Opt,    ,                          ) \
    M(Decimal,     PesoLiquido,                      Opt,    ,                          ) \
    M(Text,        PesoMiligrama,                    OptNil, ,                          ) \
    M(ObjectArray, Produtos,                         OptNil, ArrayOfProduto,            "Produto") \
    M(Int,         Protocolo,                        Opt,    ,                          ) \
    M(Decimal,     QuantidadePallets,                Opt,    ,                          ) \
    M(Object,      Recebedor,                        OptNil, Pessoa2,                   ) \
    M(Text,        Rota,                             OptNil, ,                          ) \
    M(Text,        Serie,                            OptNil, ,                          ) \
    M(Enum,        SituacaoNFeSefaz,                 Opt,    SituacaoNFeSefaz,          ) \
    M(Text,        SubRota,                          OptNil, ,                          ) \
    M(Object,      TipoCarga,                        OptNil, TipoCargaEmbarcador2,      ) \
    M(Text,        TipoDeCarga,                      OptNil, ,                          ) \
    M(Text,        TipoDocumento,                    OptNil, ,                          ) \
    M(Text,        TipoOperacao,                     OptNil, ,                          ) \
    M(Enum,        TipoOperacaoNotaFiscal,           Opt,    TipoOperacaoNotaFiscal,    ) \
    M(Object,      Tomador,                          OptNil, Pessoa2,                   ) \
    M(Object,      Transportador,                    OptNil, Empresa3,                  ) \
    M(Text,        Ultimos7DigitosNumeroPedido,      OptNil, ,                          ) \
    M(Decimal,     Valor,                            Opt,    ,                          ) \
    M(Decimal,     ValorCOFINS,                      Opt,    ,                          ) \
    M(Decimal,     ValorComponenteAdValorem,         Opt,    ,                          ) \
    M(Decimal,     ValorComponenteAdicionalEntrega,  Opt,    ,                          ) \
    M(Decimal,     ValorComponenteDescarga,          Opt,    ,                          ) \
    M(Decimal,     ValorComponenteFreteCrossDocking, Opt,    ,                          ) \
    M(Decimal,     ValorComponentePedagio,           Opt,    ,                          ) \
    M(Decimal,     ValorDesconto,                    Opt,    ,                          ) \
    M(Decimal,     ValorFrete,                       Opt,    ,                          ) \
    M(Decimal,     ValorFreteLiquido,                Opt,    ,                          ) \
    M(Decimal,     ValorICMS,                        Opt,    ,                          ) \
    M(Decimal,     ValorIPI,                         Opt,    ,                          ) \
    M(Decimal,     ValorImpostoImportacao,           Opt,    ,                          ) \
    M(Decimal,     ValorOutros,                      Opt,    ,                          ) \
    M(Decimal,     ValorPIS,                         Opt,    ,                          ) \
    M(Decimal,     ValorST,                          Opt,    ,                          ) \
    M(Decimal,     ValorSeguro,                      Opt,    ,                          ) \
    M(Decimal,     ValorTotalProdutos,               Opt,    ,                          ) \
    M(Object,      Veiculo,                          OptNil, Veiculo4,                  ) \
    M(ObjectArray, Volumes,                          OptNil, ArrayOfVolume,             "Volume") \
    M(Decimal,     VolumesTotal,                     Opt,    ,                          )
SOAP_CONTRACT(NotaFiscal5, FREIGHT_NotaFiscal5)
SOAP_ELEMENT(NotaFiscal2, NotaFiscal5)

#define FREIGHT_NotaFiscalContabilizacao2(M) \
    M(Text, CFOPEntrada,                OptNil, , ) \
    M(Bool, CalcularPisCofins,          Opt,    , ) \
    M(Int,  CodigoEmpresa,              Opt,    , ) \
    M(Text, CodigoTransacaoRecebimento, OptNil, , ) \
    M(Text, CodigoUnicoNF,              OptNil, , ) \
    M(Text, ContaTransacao,             OptNil, , ) \
    M(Text, DataContabilizacao,         OptNil, , ) \
    M(Text, DataOrdemVenda,             OptNil, , ) \
    M(Text, DataRecebimentoFisico,      OptNil, , ) \
    M(Text, Especie,                    OptNil, , ) \
    M(Text, EstruturaVenda,             OptNil, , ) \
    M(Text, ItemFrete,                  OptNil, , ) \
    M(Text, NomeEmpresa,                OptNil, , ) \
    M(Int,  NumeroRecebimento,          Opt,    , ) \
    M(Text, OrdemVenda,                 OptNil, , ) \
    M(Bool, ReversaoRecebimento,        Opt,    , ) \
    M(Text, TransacaoRecebimento,       OptNil, , ) \
    M(Text, UC,                         OptNil, , )
SOAP_CONTRACT(NotaFiscalContabilizacao2, FREIGHT_NotaFiscalContabilizacao2)
SOAP_ELEMENT(NotaFiscalContabilizacao, NotaFiscalContabilizacao2)

#define FREIGHT_Volume2(M) \
    M(Text,    Especie,     OptNil, , ) \
    M(Text,    MarcaVolume, OptNil, , ) \
    M(Text,    Numeracao,   OptNil, , ) \
    M(Text,    NumeroLacre, OptNil, , ) \
    M(Decimal, PesoBruto,   Opt,    , ) \
    M(Decimal, PesoLiquido, Opt,    , ) \
    M(Int,     Quantidade,  Opt,    , )
SOAP_CONTRACT(Volume2, FREIGHT_Volume2)
SOAP_ELEMENT(Volume, Volume2)

// ---- Dominio.ObjetosDeValor.Embarcador.Pedido

#define FREIGHT_BlocosPedidosCarregamento2(M) \
    M(ObjectArray, BlocosCarregamento, OptNil, ArrayOfBlocoCarregamento, "BlocoCarregamento") \
    M(Int,         ProtocoloPedido,    Opt,    ,                         )
SOAP_CONTRACT(BlocosPedidosCarregamento2, FREIGHT_BlocosPedidosCarregamento2)
SOAP_ELEMENT(BlocosPedidosCarregamento, BlocosPedidosCarregamento2)

#define FREIGHT_CanalEntrega2(M) \
    M(Text,   CodigoIntegracao, OptNil, ,        ) \
    M(Text,   Descricao,        OptNil, ,        ) \
    M(Object, Filial,           OptNil, Filial4, )
SOAP_CONTRACT(CanalEntrega2, FREIGHT_CanalEntrega2)
SOAP_ELEMENT(CanalEntrega, CanalEntrega2)

#define FREIGHT_CanalVenda2(M) \
    M(Text,   CodigoIntegracao, OptNil, ,        ) \
    M(Text,   Descricao,        OptNil, ,        ) \
    M(Object, Filial,           OptNil, Filial4, )
SOAP_CONTRACT(CanalVenda2, FREIGHT_CanalVenda2)
SOAP_ELEMENT(CanalVenda, CanalVenda2)

#define FREIGHT_Deposito2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(Deposito2, FREIGHT_Deposito2)
SOAP_ELEMENT(Deposito, Deposito2)

#define FREIGHT_FinalidadeProduto2(M) \
    M(Text,   CodigoIntegracao,  OptNil, ,              ) \
    M(Text,   Descricao,         OptNil, ,              ) \
    M(Object, PlanoContaCredito, OptNil, PlanoDeConta2, ) \
    M(Object, PlanoContaDebito,  OptNil, PlanoDeConta2, )
SOAP_CONTRACT(FinalidadeProduto2, FREIGHT_FinalidadeProduto2)
SOAP_ELEMENT(FinalidadeProduto, FinalidadeProduto2)

#define FREIGHT_LinhaSeparacao2(M) \
    M(Text,   CodigoIntegracao, OptNil, ,        ) \
    M(Text,   Descricao,        OptNil, ,        ) \
    M(Object, Filial,           OptNil, Filial4, ) \
    M(Int,    NivelPrioridade,  Opt,    ,        ) \
    M(Bool,   Roteiriza,        Opt,    ,        )
SOAP_CONTRACT(LinhaSeparacao2, FREIGHT_LinhaSeparacao2)
SOAP_ELEMENT(LinhaSeparacao, LinhaSeparacao2)

#define FREIGHT_MarcaProduto2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(MarcaProduto2, FREIGHT_MarcaProduto2)
SOAP_ELEMENT(MarcaProduto, MarcaProduto2)

#define FREIGHT_Produto3(M) \
    M(Decimal,     Altura,                           Opt,    ,                                ) \
    M(Decimal,     AlturaCM,                         Opt,    ,                                ) \
    M(Bool,        Atualizar,                        Opt,    ,                                ) \
    M(Text,        CSTICMS,                          OptNil, ,                                ) \
    M(Decimal,     Camada,                           Opt,    ,                                ) \
    M(Text,        Canal,                            OptNil, ,                                ) \
    M(Text,        CanalDistribuicao,                OptNil, ,                                ) \
    M(Text,        ClasseLogistica,                  OptNil, ,                                ) \
    M(Int,         Codigo,                           Opt,    ,                                ) \
    M(Text,        CodigoDocumentacao,               OptNil, ,                                ) \
    M(Text,        CodigoEAN,                        OptNil, ,                                ) \
    M(Text,        CodigoGrupoProduto,               OptNil, ,                                ) \
    M(Text,        CodigoNCM,                        OptNil, ,                                ) \
    M(Text,        CodigoNFCI,                       OptNil, ,                                ) \
    M(Text,        CodigoOrganizacao,                OptNil, ,                                ) \
    M(Text,        CodigoProduto,                    OptNil, ,                                ) \
    M(Text,        CodigocEAN,                       OptNil, ,                                ) \
    M(Decimal,     Comprimento,                      Opt,    ,                                ) \
    M(Decimal,     ComprimentoCM,                    Opt,    ,                                ) \
    M(Text,        DescricaoGrupoProduto,            OptNil, ,                                ) \
    M(Text,        DescricaoProduto,                 OptNil, ,                                ) \
    M(Object,      EnderecoProduto,                  OptNil, EnderecoProduto2,                ) \
    M(ObjectArray, Filiais,                          OptNil, ArrayOfFiliais,                  "Filiais") \
    M(Object,      FinalidadeProduto,                OptNil, FinalidadeProduto2,              ) \
    M(Text,        IdDemanda,                        OptNil, ,                                ) \
    M(Int,         Imuno,                            OptNil, ,                                ) \
    M(Bool,        InativarCadastro,                 Opt,    ,                                ) \
    M(Decimal,     Largura,                          Opt,    ,                                ) \
    M(Decimal,     LarguraCM,                        Opt,    ,                                ) \
    M(Decimal,     Lastro,                           Opt,    ,                                ) \
    M(Object,      LinhaSeparacao,                   OptNil, LinhaSeparacao2,                 ) \
    M(Object,      MarcaProduto,                     OptNil, MarcaProduto2,                   ) \
    M(Decimal,     MetroCubito,                      Opt,    ,                                ) \
    M(Text,        Observacao,                       OptNil, ,                                ) \
    M(Text,        ObservacaoCarga,                  OptNil, ,                                ) \
    M(ObjectArray, Organizacao,                      OptNil, ArrayOfOrganizacao,              "Organizacao") \
    M(Text,        OrigemMercadoria,                 OptNil, ,                                ) \
    M(Bool,        PalletFechado,                    Opt,    ,                                ) \
    M(Decimal,     PesoLiquidoUnitario,              Opt,    ,                                ) \
    M(Decimal,     PesoTotalEmbalagem,               Opt,    ,                                ) \
    M(Decimal,     PesoUnitario,                     Opt,    ,                                ) \
    M(ObjectArray, ProdutoDivisoesCapacidade,        OptNil, ArrayOfProdutoDivisaoCapacidade, "ProdutoDivisaoCapacidade") \
    M(ObjectArray, ProdutoLotes,                     OptNil, ArrayOfLote,                     "Lote") \
    M(Decimal,     QtdPalet,                         Opt,    ,                                ) \
    M(Decimal,     Quantidade,                       Opt,    ,                                ) \
    M(Int,         QuantidadeCaixa,                  Opt,    ,                                ) \
    M(Int,         QuantidadeCaixaPorPallet,         Opt,    ,                                ) \
    M(Int,         QuantidadeCaixasVazias,           Opt,    ,                                ) \
    M(Int,         QuantidadeCaixasVaziasPlanejadas, Opt,    ,                                ) \
    M(Decimal,     QuantidadeEmbalagem,              Opt,    ,                                ) \
    M(Decimal,     QuantidadePallet,                 Opt,    ,                                ) \
    M(Decimal,     QuantidadePlanejada,              Opt,    ,                                ) \
    M(Int,         QuantidadePorCaixa,               Opt,    ,                                ) \
    M(Text,        Setor,                            OptNil, ,                                ) \
    M(Text,        SetorLogistica,                   OptNil, ,                                ) \
    M(Text,        SiglaModalidade,                  OptNil, ,                                ) \
    M(Text,        SiglaUnidade,                     OptNil, ,                                ) \
    M(Text,        TemperaturaTransporte,            OptNil, ,                                ) \
    M(Object,      TipoEmbalagem,                    OptNil, TipoEmbalagem2,                  ) \
    M(Text,        UnidadeMedida,                    OptNil, ,                                ) \
    M(Decimal,     ValorDesconto,                    Opt,    ,                                ) \
    M(Decimal,     ValorTotal,                       Opt,    ,                                ) \
    M(Decimal,     ValorUnitario,                    Opt,    ,                                )
SOAP_CONTRACT(Produto3, FREIGHT_Produto3)
SOAP_ELEMENT(Produto, Produto3)

#define FREIGHT_ProdutoDivisaoCapacidade2(M) \
    M(Decimal, Capacidade,          Opt,    ,                 ) \
    M(Int,     Coluna,              OptNil, ,                 ) \
    M(Text,    Descricao,           OptNil, ,                 ) \
    M(Int,     Piso,                OptNil, ,                 ) \
    M(Decimal, Quantidade,          Opt,    ,                 ) \
    M(Decimal, QuantidadePlanejada, Opt,    ,                 ) \
    M(Object,  UnidadeDeMedida,     OptNil, UnidadeDeMedida2, )
SOAP_CONTRACT(ProdutoDivisaoCapacidade2, FREIGHT_ProdutoDivisaoCapacidade2)
SOAP_ELEMENT(ProdutoDivisaoCapacidade, ProdutoDivisaoCapacidade2)

#define FREIGHT_RateioFreteProduto2(M) \
    M(Text,        ChaveNFe,                 OptNil, ,                                     ) \
    M(Text,        CodigoProduto,            OptNil, ,                                     ) \
    M(Text,        DescricaoProduto,         OptNil, ,                                     ) \
    M(ObjectArray, ListaRateioComponentes,   OptNil, ArrayOfRateioFreteProdutoComponentes, "RateioFreteProdutoComponentes") \
    M(Text,        NumeroCarga,              OptNil, ,                                     ) \
    M(Text,        NumeroPedido,             OptNil, ,                                     ) \
    M(Decimal,     ValorRateado,             Opt,    ,                                     ) \
    M(Decimal,     ValorRateadoFreteLiquido, Opt,    ,                                     ) \
    M(Decimal,     ValorRateadoICMS,         Opt,    ,                                     ) \
    M(Decimal,     ValorRateadoValePedagio,  Opt,    ,                                     )
SOAP_CONTRACT(RateioFreteProduto2, FREIGHT_RateioFreteProduto2)
SOAP_ELEMENT(RateioFreteProduto, RateioFreteProduto2)

#define FREIGHT_RateioFreteProdutoComponentes2(M) \
    M(Text,    CodigoIntegracaoComponente, OptNil, , ) \
    M(Text,    DescricaoComponente,        OptNil, , ) \
    M(Decimal, ValorRateadoComponete,      Opt,    , )
SOAP_CONTRACT(RateioFreteProdutoComponentes2, FREIGHT_RateioFreteProdutoComponentes2)
SOAP_ELEMENT(RateioFreteProdutoComponentes, RateioFreteProdutoComponentes2)

#define FREIGHT_TipoEmbalagem2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(TipoEmbalagem2, FREIGHT_TipoEmbalagem2)
SOAP_ELEMENT(TipoEmbalagem, TipoEmbalagem2)

// ---- Dominio.ObjetosDeValor.Embarcador.Frete

#define FREIGHT_Componente2(M) \
    M(Text, CodigoIntegracao,    OptNil, ,                    ) \
    M(Text, Descricao,           OptNil, ,                    ) \
    M(Enum, TipoComponenteFrete, Opt,    TipoComponenteFrete, )
SOAP_CONTRACT(Componente2, FREIGHT_Componente2)
SOAP_ELEMENT(Componente, Componente2)

#define FREIGHT_ComponenteAdicional2(M) \
    M(Object,  Componente,                  OptNil, Componente2, ) \
    M(Bool,    DescontarValorTotalAReceber, Opt,    ,            ) \
    M(Bool,    IncluirBaseCalculoICMS,      Opt,    ,            ) \
    M(Decimal, ValorComponente,             Opt,    ,            )
SOAP_CONTRACT(ComponenteAdicional2, FREIGHT_ComponenteAdicional2)
SOAP_ELEMENT(ComponenteAdicional, ComponenteAdicional2)

#define FREIGHT_FreteRota2(M) \
    M(Text,    Codigo,                OptNil, ,                         ) \
    M(Text,    DescricaoDestinos,     OptNil, ,                         ) \
    M(Text,    Destino,               OptNil, ,                         ) \
    M(Text,    ModeloVeicularCarga,   OptNil, ,                         ) \
    M(Text,    Origem,                OptNil, ,                         ) \
    M(Text,    Tabela,                OptNil, ,                         ) \
    M(Text,    TipoCarga,             OptNil, ,                         ) \
    M(Decimal, ValorFrete,            Opt,    ,                         ) \
    M(Decimal, ValorFreteAPagar,      Opt,    ,                         ) \
    M(Decimal, ValorFreteLeilao,      Opt,    ,                         ) \
    M(Decimal, ValorFreteOperador,    Opt,    ,                         ) \
    M(Decimal, ValorFreteTabelaFrete, Opt,    ,                         ) \
    M(Decimal, ValorPedagio,          Opt,    ,                         ) \
    M(Variant, rotaSemFrete,          OptNil, ,                         ) \
    M(Enum,    situacao,              Opt,    SituacaoRetornoFreteRota, ) \
    M(Variant, tabelas,               OptNil, ,                         )
SOAP_CONTRACT(FreteRota2, FREIGHT_FreteRota2)
SOAP_ELEMENT(FreteRota, FreteRota2)

#define FREIGHT_FreteValor2(M) \
    M(ObjectArray, ComponentesAdicionais,          OptNil, ArrayOfComponenteAdicional, "ComponenteAdicional") \
    M(Decimal,     FreteFilialEmissora,            Opt,    ,                           ) \
    M(Decimal,     FreteProprio,                   Opt,    ,                           ) \
    M(Object,      ICMS,                           OptNil, ICMS2,                      ) \
    M(Object,      ISS,                            OptNil, ISS2,                       ) \
    M(Decimal,     ValorAReceberSemImpostoIncluso, Opt,    ,                           ) \
    M(Decimal,     ValorPrestacaoServico,          Opt,    ,                           ) \
    M(Decimal,     ValorTotalAReceber,             Opt,    ,                           )
SOAP_CONTRACT(FreteValor2, FREIGHT_FreteValor2)
SOAP_ELEMENT(FreteValor, FreteValor2)

// ---- Dominio.ObjetosDeValor.Embarcador.Documentos

#define FREIGHT_Documentacao2(M) \
    M(Text,   CPFOperadorCarga,                 OptNil, ,                             ) \
    M(Bool,   CargaIMO,                         Opt,    ,                             ) \
    M(Text,   DataGeracao,                      OptNil, ,                             ) \
    M(Text,   EmailOperadorCarga,               OptNil, ,                             ) \
    M(Text,   EmailOperadorTrakingDocumentacao, OptNil, ,                             ) \
    M(Text,   NomeOperadorCarga,                OptNil, ,                             ) \
    M(Object, PortoDestino,                     OptNil, Porto2,                       ) \
    M(Object, PortoOrigem,                      OptNil, Porto2,                       ) \
    M(Int64,  Protocolo,                        Opt,    ,                             ) \
    M(Enum,   SituacaoTrackingDocumentacao,     Opt,    SituacaoTrackingDocumentacao, ) \
    M(Enum,   TipoIMO,                          Opt,    TipoIMO,                      ) \
    M(Enum,   TipoTrackingDocumentacao,         Opt,    TipoTrackingDocumentacao,     ) \
    M(Object, Viagem,                           OptNil, Viagem2,                      )
SOAP_CONTRACT(Documentacao2, FREIGHT_Documentacao2)
SOAP_ELEMENT(Documentacao, Documentacao2)

#define FREIGHT_Protocolos3(M) \
    M(Int64, Protocolo, Opt, , )
SOAP_CONTRACT(Protocolos3, FREIGHT_Protocolos3)
SOAP_ELEMENT(Protocolos, Protocolos3)

// ---- Dominio.ObjetosDeValor.Embarcador.Financeiro

#define FREIGHT_CentroResultado3(M) \
    M(Int,  Codigo,    Opt,    , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(CentroResultado3, FREIGHT_CentroResultado3)
SOAP_ELEMENT(CentroResultado, CentroResultado3)

#define FREIGHT_Justificativa2(M) \
    M(Int,  Codigo,           Opt,    , ) \
    M(Text, CodigoIntegradao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(Justificativa2, FREIGHT_Justificativa2)
SOAP_ELEMENT(Justificativa, Justificativa2)

#define FREIGHT_PlanoDeConta2(M) \
    M(Int,  Codigo,           Opt,    , ) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , ) \
    M(Text, Plano,            OptNil, , )
SOAP_CONTRACT(PlanoDeConta2, FREIGHT_PlanoDeConta2)
SOAP_ELEMENT(PlanoDeConta, PlanoDeConta2)

// ---- Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil

#define FREIGHT_CentroResultado4(M) \
    M(Text,    CodigoIntegracao, OptNil, , ) \
    M(Decimal, Valor,            Opt,    , )
SOAP_CONTRACT(CentroResultado4, FREIGHT_CentroResultado4)
SOAP_ELEMENT(CentroResultado2, CentroResultado4)

#define FREIGHT_ContaContabil2(M) \
    M(Text, CodigoIntegracao, OptNil, , )
SOAP_CONTRACT(ContaContabil2, FREIGHT_ContaContabil2)
SOAP_ELEMENT(ContaContabil, ContaContabil2)

// ---- Dominio.ObjetosDeValor.Embarcador.Produtos

#define FREIGHT_EnderecoProduto2(M) \
    M(Text,   CodigoIntegracao, OptNil, ,        ) \
    M(Text,   Descricao,        OptNil, ,        ) \
    M(Object, Filial,           OptNil, Filial4, ) \
    M(Int,    NivelPrioridade,  Opt,    ,        )
SOAP_CONTRACT(EnderecoProduto2, FREIGHT_EnderecoProduto2)
SOAP_ELEMENT(EnderecoProduto, EnderecoProduto2)

}  // namespace freight

#undef SOAP_NS

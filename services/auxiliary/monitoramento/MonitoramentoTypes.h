/*
 * Declares each message type as a member-list macro whose rows give kind, member name, mode and,
 * for Object and ObjectArray members, the class, and hands it to SOAP_CONTRACT. The .cpp passes
 * the same lists to SOAP_CONTRACT_DEFINE, so a member edited here changes both halves. Four
 * contracts carry a 2 suffix and get a SOAP_ELEMENT under the service's plain name.
 * sgrEditarProgramacaoResult reuses the sgrAdicionarProgramacaoResult list through a macro alias,
 * so the two cannot drift apart. TypeRows, defined in the .cpp, returns one registration row per
 * contract, element and array.
 */
#pragma once
// The trip-monitoring service's message types: 30 type classes (four with an element class,
// which the plain HTTP bindings return) and 13 arrays, all in the service namespace. Members
// keep the service's own order; the kinds are mixed (optional texts, contracts and arrays;
// required scalars, dates and decimals, some nillable; the data set's schema reference).
//
// These names live in a scope of their own (namespace monitoring): Cliente, Motorista,
// NotaFiscal, Pessoa, Produto, Viagem and ArrayOfNotaFiscal also name freight contracts.
//
//   monitoring::Viagem v;
//   v.SetIdentificador("4711");              // optional: written once set
//   v.SetPeso(std::make_unique<soap::TXSDecimal>("1250.5"));  // required, nillable: nil when empty
#include "platform/soap/Declare.h"
#include "platform/soap/Registry.h"

// In force only between here and the #undef at the end of this header, so files that include it do
// not inherit it.
#define SOAP_NS monitoring

namespace monitoring {

// Named ahead of its contract because the ReturnDataset member of sgrAdicionarProgramacaoResult,
// and of sgrEditarProgramacaoResult through the shared list, appears before
// SOAP_CONTRACT(ReturnDataset).
class ReturnDataset;
// Named ahead because sgrRetornaReservasClienteResult2's only member refers to this class before
// its own SOAP_CONTRACT.
class sgrRetornaReservasCliente;

// Each row gives the array name, element kind and element class. This same list is expanded with
// SOAP_ARRAY_ALIAS here and with SOAP_ARRAY_DEFINE in the .cpp, so a row added here reaches both.
// Of the nine ObjectArray members below, six also give a quoted name equal to the element class,
// while Viagem.Entregas, Entrega.NotasFiscais and NotaFiscal.Itens leave it empty. The three
// arrays with a 2 suffix are registered in the .cpp under the name without the suffix.
#define MONITORING_ARRAYS(A) \
    A(ArrayOfTable1, Object, Table1) \
    A(ArrayOfDestinatarioProgramacao, Object, DestinatarioProgramacao) \
    A(ArrayOfEntrega, Object, Entrega) \
    A(ArrayOfNotaFiscal, Object, NotaFiscal) \
    A(ArrayOfItem, Object, Item) \
    A(ArrayOfEntregaPlanejada, Object, EntregaPlanejada) \
    A(ArrayOfCoordenadaRoteiro, Object, CoordenadaRoteiro) \
    A(ArrayOfItemDevolucao, Object, ItemDevolucao) \
    A(ArrayOfItemAnomalia, Object, ItemAnomalia) \
    A(ArrayOfRetornoDevolucao2, Object, RetornoDevolucao) \
    A(ArrayOfAnomalia2, Object, Anomalia) \
    A(ArrayOfNotaEntregue2, Object, NotaEntregue) \
    A(ArrayOfIndicadores, Object, Indicadores)
// Expanded before every contract, so the ObjectArray members below (Table, destinatarios,
// Entregas, NotasFiscais, Itens, Coordenadas, ItensDevolvidos) can name their array types.
MONITORING_ARRAYS(SOAP_ARRAY_ALIAS)

#define MONITORING_Retorno2(M) \
    M(Int,  Id,            Req, , ) \
    M(Text, Mensagem,      Opt, , ) \
    M(Text, Identificador, Opt, , )
SOAP_CONTRACT(Retorno2, MONITORING_Retorno2)
SOAP_ELEMENT(Retorno, Retorno2)

#define MONITORING_sgrCancelaProgramacaoResult2(M) \
    M(Int,  Codigo,   Req, , ) \
    M(Text, Mensagem, Opt, , )
SOAP_CONTRACT(sgrCancelaProgramacaoResult2, MONITORING_sgrCancelaProgramacaoResult2)
SOAP_ELEMENT(sgrCancelaProgramacaoResult, sgrCancelaProgramacaoResult2)

#define MONITORING_sgrAdicionarProgramacaoResult(M) \
    M(Int,    ReturnID,          Req, ,              ) \
    M(Text,   ReturnDescription, Opt, ,              ) \
    M(Object, ReturnDataset,     Opt, ReturnDataset, )
SOAP_CONTRACT(sgrAdicionarProgramacaoResult, MONITORING_sgrAdicionarProgramacaoResult)

// The same members as the result of sgrAdicionarProgramacao.
#define MONITORING_sgrEditarProgramacaoResult MONITORING_sgrAdicionarProgramacaoResult
SOAP_CONTRACT(sgrEditarProgramacaoResult, MONITORING_sgrEditarProgramacaoResult)

#define MONITORING_ReturnDataset(M) \
    M(XmlDoc, schema, Schema, , )
SOAP_CONTRACT(ReturnDataset, MONITORING_ReturnDataset)

#define MONITORING_sgrRetornaReservasClienteResult2(M) \
    M(Object, sgrRetornaReservasCliente, Opt, sgrRetornaReservasCliente, )
SOAP_CONTRACT(sgrRetornaReservasClienteResult2, MONITORING_sgrRetornaReservasClienteResult2)
SOAP_ELEMENT(sgrRetornaReservasClienteResult, sgrRetornaReservasClienteResult2)

#define MONITORING_sgrRetornaReservasCliente(M) \
    M(ObjectArray, Table, Opt, ArrayOfTable1, "Table1")
SOAP_CONTRACT(sgrRetornaReservasCliente, MONITORING_sgrRetornaReservasCliente)

#define MONITORING_Table1(M) \
    M(Text,     CDMONIT,                Opt, , ) \
    M(Text,     CDPROGRAMACAO,          Opt, , ) \
    M(Text,     NRPLACA,                Opt, , ) \
    M(Text,     CARRETA1,               Opt, , ) \
    M(Text,     NRCPFMOT,               Opt, , ) \
    M(Text,     DSMOT,                  Opt, , ) \
    M(Text,     FLSITUACAO,             Opt, , ) \
    M(Text,     DSFLSITUACAO,           Opt, , ) \
    M(Text,     CDCIDORIG,              Opt, , ) \
    M(Text,     DSNOMECIDORIG,          Opt, , ) \
    M(Text,     CDCIDDEST,              Opt, , ) \
    M(Text,     DSNOMECIDDEST,          Opt, , ) \
    M(Text,     NRCONTROLEPROGRAMACAO1, Opt, , ) \
    M(Text,     NRCONTROLEPROGRAMACAO2, Opt, , ) \
    M(Text,     NRCONTROLEPROGRAMACAO3, Opt, , ) \
    M(Text,     NRCONTROLEPROGRAMACAO4, Opt, , ) \
    M(Text,     NRCONTROLEPROGRAMACAO6, Opt, , ) \
    M(DateTime, DTINCL,                 Req, , ) \
    M(Text,     CARACTERISTICAVEICULO,  Opt, , ) \
    M(Text,     DSNOMEDESTINATARIO,     Opt, , ) \
    M(DateTime, DTPREVORIG,             Req, , ) \
    M(DateTime, DTPREVCHEGADA,          Req, , ) \
    M(DateTime, DTULTPOS,               Req, , ) \
    M(Text,     PROGRAMADORINCLUSAO,    Opt, , )
SOAP_CONTRACT(Table1, MONITORING_Table1)

#define MONITORING_StatusVeiculo2(M) \
    M(Text, Placa,        Opt, , ) \
    M(Text, Status,       Opt, , ) \
    M(Int,  CodigoStatus, Req, , )
SOAP_CONTRACT(StatusVeiculo2, MONITORING_StatusVeiculo2)
SOAP_ELEMENT(StatusVeiculo, StatusVeiculo2)

#define MONITORING_programacao(M) \
    M(Text,        nrProgramacao,             Opt,    ,                               ) \
    M(Text,        cdProduto,                 Opt,    ,                               ) \
    M(Decimal,     vlPeso,                    ReqNil, ,                               ) \
    M(Text,        cdTipoCarga,               Opt,    ,                               ) \
    M(Text,        nrCGCCPFLocalCarregamento, Opt,    ,                               ) \
    M(DateTime,    dtPrevIniCarreg,           Req,    ,                               ) \
    M(DateTime,    dtPrevFimCarreg,           Req,    ,                               ) \
    M(DateTime,    dtConfirmacao,             Req,    ,                               ) \
    M(ObjectArray, destinatarios,             Opt,    ArrayOfDestinatarioProgramacao, "DestinatarioProgramacao")
SOAP_CONTRACT(programacao, MONITORING_programacao)

#define MONITORING_DestinatarioProgramacao(M) \
    M(Text,     nrCGCCPFLocalDescarga,  Opt,    , ) \
    M(Text,     dsCliDestino,           Opt,    , ) \
    M(Text,     cdCidDestino,           Opt,    , ) \
    M(DateTime, dtPrevChegada,          Req,    , ) \
    M(Text,     cdProdutoDestinatario,  Opt,    , ) \
    M(Decimal,  vlProdutoDestinatario,  ReqNil, , ) \
    M(Text,     nrControleProgramacao1, Opt,    , ) \
    M(Text,     Observacao,             Opt,    , ) \
    M(Text,     flTrocaNota,            Opt,    , )
SOAP_CONTRACT(DestinatarioProgramacao, MONITORING_DestinatarioProgramacao)

#define MONITORING_Viagem(M) \
    M(Text,        Identificador,           Opt,    ,               ) \
    M(DateTime,    EstimativaInicio,        Req,    ,               ) \
    M(DateTime,    EstimativaFim,           Req,    ,               ) \
    M(Int,         IdCliente,               ReqNil, ,               ) \
    M(Int,         IdEmbarcador,            ReqNil, ,               ) \
    M(Int,         IdUnidade,               ReqNil, ,               ) \
    M(Text,        CNPJUnidade,             Opt,    ,               ) \
    M(Int,         IdCooperativa,           ReqNil, ,               ) \
    M(Int,         IdTransportadora,        ReqNil, ,               ) \
    M(Text,        CodigoOrigem,            Opt,    ,               ) \
    M(Text,        Origem,                  Opt,    ,               ) \
    M(Text,        CodigoDestino,           Opt,    ,               ) \
    M(Text,        Destino,                 Opt,    ,               ) \
    M(Int,         TemperaturaMinima,       ReqNil, ,               ) \
    M(Int,         TemperaturaMaxima,       ReqNil, ,               ) \
    M(Text,        Produto,                 Opt,    ,               ) \
    M(Text,        Observacoes,             Opt,    ,               ) \
    M(Text,        Motorista,               Opt,    ,               ) \
    M(Text,        Placa,                   Opt,    ,               ) \
    M(Text,        FoneMotorista,           Opt,    ,               ) \
    M(Text,        Tipo,                    Opt,    ,               ) \
    M(Decimal,     Peso,                    ReqNil, ,               ) \
    M(Decimal,     Valor,                   ReqNil, ,               ) \
    M(Decimal,     Cubagem,                 ReqNil, ,               ) \
    M(Int,         ViagemPrioritaria,       Req,    ,               ) \
    M(ObjectArray, Entregas,                Opt,    ArrayOfEntrega, ) \
    M(Text,        NumeroOrdemCarregamento, Opt,    ,               ) \
    M(Int,         QtdCaixas,               Req,    ,               ) \
    M(Bool,        PossuiOrdemEspecial,     Req,    ,               ) \
    M(DateTime,    InicioCarregamento,      ReqNil, ,               ) \
    M(DateTime,    FimCarregamento,         ReqNil, ,               ) \
    M(DateTime,    InicioPreFrio,           ReqNil, ,               )
SOAP_CONTRACT(Viagem, MONITORING_Viagem)

#define MONITORING_Entrega(M) \
    M(Short,       Sequencia,        Req,    ,                  ) \
    M(Text,        Codigo,           Opt,    ,                  ) \
    M(Text,        Referencia,       Opt,    ,                  ) \
    M(Decimal,     Latitude,         ReqNil, ,                  ) \
    M(Decimal,     Longitude,        ReqNil, ,                  ) \
    M(DateTime,    EstimativaInicio, Req,    ,                  ) \
    M(DateTime,    EstimativaFim,    Req,    ,                  ) \
    M(Decimal,     Peso,             ReqNil, ,                  ) \
    M(Decimal,     Cubagem,          ReqNil, ,                  ) \
    M(Decimal,     Valor,            ReqNil, ,                  ) \
    M(Text,        Endereco,         Opt,    ,                  ) \
    M(Text,        Bairro,           Opt,    ,                  ) \
    M(Text,        Cidade,           Opt,    ,                  ) \
    M(Text,        TipoCliente,      Opt,    ,                  ) \
    M(ObjectArray, NotasFiscais,     Opt,    ArrayOfNotaFiscal, ) \
    M(Int,         QtdCaixas,        Req,    ,                  ) \
    M(Int,         TempoEntrega,     ReqNil, ,                  ) \
    M(Text,        IniRecebManha,    Opt,    ,                  ) \
    M(Text,        FimRecebManha,    Opt,    ,                  ) \
    M(Text,        IniRecebTarde,    Opt,    ,                  ) \
    M(Text,        FimRecebTarde,    Opt,    ,                  )
SOAP_CONTRACT(Entrega, MONITORING_Entrega)

#define MONITORING_NotaFiscal(M) \
    M(Short,       Sequencia,          Req,    ,            ) \
    M(Text,        Numero,             Opt,    ,            ) \
    M(Int,         Serie,              ReqNil, ,            ) \
    M(Text,        TipoOperacao,       Opt,    ,            ) \
    M(Text,        Referencia,         Opt,    ,            ) \
    M(DateTime,    EstimativaInicio,   Req,    ,            ) \
    M(DateTime,    EstimativaFim,      Req,    ,            ) \
    M(Decimal,     Peso,               ReqNil, ,            ) \
    M(Decimal,     PesoLiquido,        ReqNil, ,            ) \
    M(Decimal,     Cubagem,            ReqNil, ,            ) \
    M(Decimal,     Valor,              ReqNil, ,            ) \
    M(Text,        Observacoes,        Opt,    ,            ) \
    M(Text,        CodigoVendedor,     Opt,    ,            ) \
    M(Text,        CodigoPromotor,     Opt,    ,            ) \
    M(Text,        CodigoSupervisor,   Opt,    ,            ) \
    M(Text,        CodigoGerente,      Opt,    ,            ) \
    M(Text,        IdVendedor,         Opt,    ,            ) \
    M(Text,        NomeVendedor,       Opt,    ,            ) \
    M(Text,        FoneVendedor,       Opt,    ,            ) \
    M(Text,        EmailVendedor,      Opt,    ,            ) \
    M(Text,        NomeSupervisor,     Opt,    ,            ) \
    M(Text,        FoneSupervisor,     Opt,    ,            ) \
    M(Text,        EmailSupervisor,    Opt,    ,            ) \
    M(Text,        IdPromotor,         Opt,    ,            ) \
    M(Text,        NomePromotor,       Opt,    ,            ) \
    M(Text,        FonePromotor,       Opt,    ,            ) \
    M(Text,        EmailPromotor,      Opt,    ,            ) \
    M(Text,        IdGerente,          Opt,    ,            ) \
    M(Text,        NomeGerente,        Opt,    ,            ) \
    M(Text,        FoneGerente,        Opt,    ,            ) \
    M(Text,        EmailGerente,       Opt,    ,            ) \
    M(ObjectArray, Itens,              Opt,    ArrayOfItem, ) \
    M(Int,         DivisaoEmpresarial, ReqNil, ,            ) \
    M(Text,        NumeroOrdem,        Opt,    ,            ) \
    M(Int,         QtdCaixas,          Req,    ,            ) \
    M(Bool,        OrdemEspecial,      Req,    ,            ) \
    M(Int,         NumeroPedido,       ReqNil, ,            )
SOAP_CONTRACT(NotaFiscal, MONITORING_NotaFiscal)

#define MONITORING_Item(M) \
    M(Byte,     Sequencia,           Req,    , ) \
    M(Text,     Codigo,              Opt,    , ) \
    M(Text,     Descricao,           Opt,    , ) \
    M(Text,     Unidade,             Opt,    , ) \
    M(Decimal,  Quantidade,          Req,    , ) \
    M(Decimal,  ValorUnitario,       Req,    , ) \
    M(Decimal,  PesoUnitario,        Req,    , ) \
    M(Decimal,  PesoTotalBruto,      Req,    , ) \
    M(Decimal,  PesoTotalLiquido,    Req,    , ) \
    M(Decimal,  PesoLiquidoUnitario, Req,    , ) \
    M(Decimal,  CubagemUnitaria,     Req,    , ) \
    M(Text,     Lote,                Opt,    , ) \
    M(DateTime, ValidoAte,           ReqNil, , ) \
    M(DateTime, FabricadoEm,         ReqNil, , ) \
    M(Int,      DiasValidade,        Req,    , )
SOAP_CONTRACT(Item, MONITORING_Item)

#define MONITORING_ViagemPlanejada(M) \
    M(Int,         Id,               Req,    ,                        ) \
    M(Text,        Identificador,    Opt,    ,                        ) \
    M(DateTime,    DataCriacao,      Req,    ,                        ) \
    M(DateTime,    DataEstimada,     Req,    ,                        ) \
    M(Text,        CodigoRota,       Opt,    ,                        ) \
    M(Int,         IdVeiculo,        Req,    ,                        ) \
    M(Decimal,     PesoTotal,        Req,    ,                        ) \
    M(Decimal,     PesoLiquidoTotal, Req,    ,                        ) \
    M(Decimal,     CubagemTotal,     Req,    ,                        ) \
    M(Decimal,     ValorTotal,       Req,    ,                        ) \
    M(Int,         QtdCaixas,        Req,    ,                        ) \
    M(Int,         QtdEntregas,      Req,    ,                        ) \
    M(DateTime,    DataConfirmacao,  ReqNil, ,                        ) \
    M(Text,        Observacoes,      Opt,    ,                        ) \
    M(Int,         IdEmbarcador,     ReqNil, ,                        ) \
    M(Int,         IdUnidade,        ReqNil, ,                        ) \
    M(Int,         IdCooperativa,    ReqNil, ,                        ) \
    M(Int,         IdTransportadora, ReqNil, ,                        ) \
    M(Int,         Status,           Req,    ,                        ) \
    M(Text,        Placa,            Opt,    ,                        ) \
    M(Text,        CNPJUnidade,      Opt,    ,                        ) \
    M(Text,        OrdemEmbarque,    Opt,    ,                        ) \
    M(Text,        Doca,             Opt,    ,                        ) \
    M(ObjectArray, Entregas,         Opt,    ArrayOfEntregaPlanejada, "EntregaPlanejada")
SOAP_CONTRACT(ViagemPlanejada, MONITORING_ViagemPlanejada)

#define MONITORING_EntregaPlanejada(M) \
    M(Int,      Id,               Req, , ) \
    M(DateTime, DataCriacao,      Req, , ) \
    M(Text,     CodigoCliente,    Opt, , ) \
    M(Int,      IdReferencia,     Req, , ) \
    M(Decimal,  PesoTotal,        Req, , ) \
    M(Decimal,  PesoLiquidoTotal, Req, , ) \
    M(Decimal,  CubagemTotal,     Req, , ) \
    M(Decimal,  ValorTotal,       Req, , ) \
    M(Int,      QtdCaixas,        Req, , ) \
    M(Int,      Sequencia,        Req, , ) \
    M(Text,     Observacoes,      Opt, , ) \
    M(Int,      Status,           Req, , ) \
    M(DateTime, EstimativaInicio, Req, , ) \
    M(DateTime, EstimativaFim,    Req, , )
SOAP_CONTRACT(EntregaPlanejada, MONITORING_EntregaPlanejada)

#define MONITORING_RoteiroViagem(M) \
    M(Text,        Identificador, Opt, ,                         ) \
    M(Text,        Placa,         Opt, ,                         ) \
    M(ObjectArray, Coordenadas,   Opt, ArrayOfCoordenadaRoteiro, "CoordenadaRoteiro") \
    M(Text,        Observacoes,   Opt, ,                         )
SOAP_CONTRACT(RoteiroViagem, MONITORING_RoteiroViagem)

#define MONITORING_CoordenadaRoteiro(M) \
    M(Decimal, Latitude,  Req, , ) \
    M(Decimal, Longitude, Req, , ) \
    M(Int,     Orderm,    Req, , )
SOAP_CONTRACT(CoordenadaRoteiro, MONITORING_CoordenadaRoteiro)

#define MONITORING_RetornoDevolucao(M) \
    M(Int,         TipoRetorno,     Req, ,                     ) \
    M(Text,        SenhaControle,   Opt, ,                     ) \
    M(Text,        CodigoMotivo,    Opt, ,                     ) \
    M(Text,        Motivo,          Opt, ,                     ) \
    M(Text,        NumeroViagem,    Opt, ,                     ) \
    M(Text,        CNPJUnidade,     Opt, ,                     ) \
    M(Text,        NumeroNF,        Opt, ,                     ) \
    M(Text,        Placa,           Opt, ,                     ) \
    M(Int,         IdViagem,        Req, ,                     ) \
    M(ObjectArray, ItensDevolvidos, Opt, ArrayOfItemDevolucao, "ItemDevolucao")
SOAP_CONTRACT(RetornoDevolucao, MONITORING_RetornoDevolucao)

#define MONITORING_ItemDevolucao(M) \
    M(Text,    Codigo,               Opt,    , ) \
    M(Decimal, QtdeDevolvida,        ReqNil, , ) \
    M(Decimal, ValorDevolvido,       ReqNil, , ) \
    M(Decimal, PesoBrutoDevolvido,   ReqNil, , ) \
    M(Decimal, PesoLiquidoDevolvido, ReqNil, , ) \
    M(Decimal, CubagemDevolida,      ReqNil, , ) \
    M(Text,    NFDevolucao,          Opt,    , ) \
    M(Text,    SerieNFDevolucao,     Opt,    , )
SOAP_CONTRACT(ItemDevolucao, MONITORING_ItemDevolucao)

#define MONITORING_Anomalia(M) \
    M(Int,         TipoRetorno,       Req, ,                    ) \
    M(Text,        SenhaControle,     Opt, ,                    ) \
    M(Text,        CodigoMotivo,      Opt, ,                    ) \
    M(Text,        Motivo,            Opt, ,                    ) \
    M(Int,         IdSetor,           Req, ,                    ) \
    M(Text,        Setor,             Opt, ,                    ) \
    M(Int,         IdArea,            Req, ,                    ) \
    M(Text,        Area,              Opt, ,                    ) \
    M(Text,        Observacao,        Opt, ,                    ) \
    M(Int,         IdUsuario,         Req, ,                    ) \
    M(Int,         IdOperador,        Req, ,                    ) \
    M(Text,        LoginUsuario,      Opt, ,                    ) \
    M(Text,        Operador,          Opt, ,                    ) \
    M(Text,        NumeroViagem,      Opt, ,                    ) \
    M(Text,        CNPJUnidade,       Opt, ,                    ) \
    M(Text,        NumeroNF,          Opt, ,                    ) \
    M(Text,        SerieNF,           Opt, ,                    ) \
    M(Text,        Placa,             Opt, ,                    ) \
    M(Int,         IdViagem,          Req, ,                    ) \
    M(Bool,        DevolucaoContabil, Req, ,                    ) \
    M(ObjectArray, ItensDevolvidos,   Opt, ArrayOfItemAnomalia, "ItemAnomalia")
SOAP_CONTRACT(Anomalia, MONITORING_Anomalia)

#define MONITORING_ItemAnomalia(M) \
    M(Text,    Codigo,               Opt,    , ) \
    M(Decimal, QtdeDevolvida,        ReqNil, , ) \
    M(Decimal, PesoBrutoDevolvido,   ReqNil, , ) \
    M(Decimal, PesoLiquidoDevolvido, ReqNil, , ) \
    M(Text,    NFDevolucao,          Opt,    , ) \
    M(Text,    SerieNFDevolucao,     Opt,    , ) \
    M(Text,    CodigoMotivo,         Opt,    , ) \
    M(Text,    Motivo,               Opt,    , ) \
    M(Int,     IdSetor,              Req,    , ) \
    M(Text,    Setor,                Opt,    , ) \
    M(Int,     IdArea,               Req,    , ) \
    M(Text,    Area,                 Opt,    , )
SOAP_CONTRACT(ItemAnomalia, MONITORING_ItemAnomalia)

#define MONITORING_NotaEntregue(M) \
    M(Text,     Identificador,    Opt, , ) \
    M(Int,      IdViagem,         Req, , ) \
    M(Text,     Placa,            Opt, , ) \
    M(Text,     NotaFiscal,       Opt, , ) \
    M(Int,      Serie,            Req, , ) \
    M(DateTime, InicioEntrega,    Req, , ) \
    M(DateTime, ConclusaoEntrega, Req, , ) \
    M(Bool,     EntregaManual,    Req, , ) \
    M(Int,      IdOperador,       Req, , ) \
    M(Text,     Operador,         Opt, , )
SOAP_CONTRACT(NotaEntregue, MONITORING_NotaEntregue)

#define MONITORING_Indicadores(M) \
    M(Int,     TripId,               Req, , ) \
    M(Decimal, EfetividadeNF,        Req, , ) \
    M(Decimal, Devolucao,            Req, , ) \
    M(Decimal, Reentrega,            Req, , ) \
    M(Decimal, ViagensAprovadasFrio, Req, , ) \
    M(Decimal, Homologacao,          Req, , ) \
    M(Decimal, Largada,              Req, , ) \
    M(Text,    Motivo,               Opt, , )
SOAP_CONTRACT(Indicadores, MONITORING_Indicadores)

#define MONITORING_Pessoa(M) \
    M(Text, Cargo,   Opt, , ) \
    M(Text, Celular, Opt, , ) \
    M(Text, Codigo,  Opt, , ) \
    M(Text, Email,   Opt, , ) \
    M(Text, Fone,    Opt, , ) \
    M(Text, Nome,    Opt, , )
SOAP_CONTRACT(Pessoa, MONITORING_Pessoa)

#define MONITORING_Motorista(M) \
    M(Text,     Apelido,                    Opt,    , ) \
    M(Text,     Nome,                       Opt,    , ) \
    M(Text,     Endereco,                   Opt,    , ) \
    M(Text,     Complemento,                Opt,    , ) \
    M(Text,     Cep,                        Opt,    , ) \
    M(Text,     Cidade,                     Opt,    , ) \
    M(Text,     Estado,                     Opt,    , ) \
    M(Text,     RG,                         Opt,    , ) \
    M(Text,     CPF,                        Opt,    , ) \
    M(Text,     CNH,                        Opt,    , ) \
    M(Text,     Categoria,                  Opt,    , ) \
    M(Text,     TelefoneCasa,               Opt,    , ) \
    M(Text,     Celular,                    Opt,    , ) \
    M(Text,     Email,                      Opt,    , ) \
    M(DateTime, DataAdmissao,               ReqNil, , ) \
    M(DateTime, DataDemissao,               ReqNil, , ) \
    M(Bool,     Ativo,                      Req,    , ) \
    M(DateTime, LicencaMotoristaVencimento, ReqNil, , ) \
    M(DateTime, DataLicenca,                ReqNil, , ) \
    M(Text,     NomePai,                    Opt,    , ) \
    M(Text,     NomeMae,                    Opt,    , ) \
    M(Int,      TempoServico,               Req,    , ) \
    M(DateTime, DataValidadeCNH,            ReqNil, , ) \
    M(Text,     TelefoneTrabalho,           Opt,    , )
SOAP_CONTRACT(Motorista, MONITORING_Motorista)

#define MONITORING_Cliente(M) \
    M(Decimal, Latitude,  Req, , ) \
    M(Decimal, Longitude, Req, , ) \
    M(Text,    Nome,      Opt, , ) \
    M(Text,    Cidade,    Opt, , ) \
    M(Text,    Codigo,    Opt, , ) \
    M(Text,    Endereco,  Opt, , ) \
    M(Text,    Email,     Opt, , ) \
    M(Text,    Telefone,  Opt, , ) \
    M(Text,    Cep,       Opt, , ) \
    M(Text,    Bairro,    Opt, , )
SOAP_CONTRACT(Cliente, MONITORING_Cliente)

#define MONITORING_Transportadora(M) \
    M(Text, Nome,         Opt, , ) \
    M(Text, NomeFantasia, Opt, , ) \
    M(Text, CNPJ,         Opt, , ) \
    M(Text, Endereco,     Opt, , ) \
    M(Text, Complemento,  Opt, , ) \
    M(Text, CEP,          Opt, , ) \
    M(Text, Cidade,       Opt, , ) \
    M(Text, Estado,       Opt, , ) \
    M(Text, Fone,         Opt, , ) \
    M(Text, Fax,          Opt, , ) \
    M(Text, Celular,      Opt, , ) \
    M(Text, Fone2,        Opt, , ) \
    M(Text, Email,        Opt, , ) \
    M(Text, Skype,        Opt, , ) \
    M(Text, Email2,       Opt, , ) \
    M(Text, EmailsPanico, Opt, , ) \
    M(Text, Observacoes,  Opt, , ) \
    M(Text, Website,      Opt, , ) \
    M(Bool, Unidade,      Req, , ) \
    M(Bool, Cooperativa,  Req, , )
SOAP_CONTRACT(Transportadora, MONITORING_Transportadora)

#define MONITORING_Produto(M) \
    M(Text,    Codigo,    Opt,    , ) \
    M(Text,    Descricao, Opt,    , ) \
    M(Decimal, Peso,      ReqNil, , ) \
    M(Decimal, Cubagem,   ReqNil, , ) \
    M(Decimal, Valor,     ReqNil, , ) \
    M(Text,    Unidade,   Opt,    , ) \
    M(Int,     Status,    Req,    , )
SOAP_CONTRACT(Produto, MONITORING_Produto)
// Registration rows in the service's declaration order.
const soap::TypeRow* TypeRows(size_t* count);

}  // namespace monitoring

#undef SOAP_NS

/*
 * Declares the data contracts for loads, the fleet and port logistics as X-macro field lists. Each
 * FREIGHT_ list calls M once per field, SOAP_CONTRACT expands the list into the named type, and
 * SOAP_ELEMENT pairs an element name with that type. Contracts point at one another through Object
 * fields, so the forward declarations at the top let a contract name a type whose contract comes
 * later in this header or is not in it at all. The ArrayOf wrappers named by array fields are not
 * declared here. SOAP_NS is set to freight only from its define down to the undef at the end.
 */
#pragma once
// Load and fleet contracts of the freight-management service: loading plans and pre-loads,
// load groupings, vehicle models, containers, docks, drivers, ships, ports and voyages, shipper
// cargo and operation types, load assembly blocks, the fleet (vehicles and equipment), borders
// and client sub-areas.
#include "services/cargas/Arrays.h"

// SOAP_NS is defined for this header alone and undefined after the last contract, so any expansion
// below that refers to it gets freight and files that include this header do not inherit it. A new
// contract added after the undef would not see it, so keep additions inside the namespace block.
#define SOAP_NS freight

namespace freight {

// Equipamento2 and Veiculo4 both use this type for their CentroResultado field. No contract for it
// is expanded in this header, so this declaration is the only thing that makes the name known to
// those two field lists.
class CentroResultado3;
// Motorista6 uses this type for its single DadosBancarios field. The same driver also carries
// ListaDadosBancarios, an array built from the ArrayOfDadosBancarios wrapper with item name
// "DadosBancarios", so one driver can hold both a single entry and a list. No contract for it is
// expanded here.
class DadosBancarios2;
// Six fields use this type for a company: CarregamentoPreCarga2.Transportador,
// Distribuicao2.TransportadorDistribuidor, Motorista6.Transportador, Porto2.Empresa,
// Proprietario2.TransportadorTerceiro and Veiculo4.Transportador. It has no contract in this
// header, so changing its name touches all of them.
class Empresa3;
// Motorista6.Endereco uses this type, and so does Porto2.Localidade. That port field is typed as
// this address type, not as Localidade2, even though its name suggests otherwise, and
// Fronteira2.Localidade is the field that uses Localidade2.
class Endereco2;
// Fronteira2 is the only contract in this header whose Object field names its own type:
// FronteiraOutroLado links one border record to another. The name must be known before that field
// list is expanded. No other contract here refers to it.
class Fronteira2;
// Veiculo4.GrupoPessoaSegmento is the one field in this header that uses this type, and no
// contract for it is expanded here.
class GrupoPessoa2;
// Fronteira2.Localidade is the only field in this header typed with this name. Porto2 also has a
// field called Localidade, but it is typed Endereco2, so the two are not interchangeable. No
// contract for this type appears in this header.
class Localidade2;
// Modelo2.Marca is the only field that uses this type. Its contract is expanded just before
// Modelo2 in the Frota section. Marca2 and Veiculo4 both use the TipoVeiculo enum, so a brand and
// a vehicle share the same set of vehicle types.
class Marca2;
// Veiculo4.Modelo holds this object, and Veiculo4 also carries DescricaoMarcaVeiculo and
// DescricaoModeloVeiculo as plain text beside it. Equipamento2 does not use this type: its Marca
// and Modelo fields are Text, so equipment models are not linked to Marca2.
class Modelo2;
// Veiculo4.ModeloVeicular is the field that holds this object. Carregamento3 names the vehicle
// model only by its CodigoModeloVeicular text, not through this type. The model's capacity is
// split by its DivisaoCapacidade array of DivisaoCapacidadeModeloVeicular entries.
class ModeloVeicular2;
// Carregamento3.Motorista names this type, and Carregamento3 is expanded well before the
// Motorista6 contract, so this declaration is what lets that earlier field name a known type. The
// element paired with this contract is Motorista3. Driver lists elsewhere
// (CarregamentoPreCarga2.Motoristas, Veiculo4.Motoristas) use the ArrayOfMotorista2 wrapper with
// item name "Motorista" instead.
class Motorista6;
// Transbordo2.Navio and Viagem2.Navio both use this type, and both of those contracts are expanded
// after Navio2. Like Container2, Porto2 and TerminalPorto2, a ship carries Atualizar and
// InativarCadastro flags beside Codigo and CodigoIntegracao.
class Navio2;
// Funcionario2.PerfilAcesso is the only field that uses this type, and no contract for it is
// expanded in this header.
class PerfilAcesso2;
// This type is used by TerminalPorto2.Terminal and by the FornecedorValePedagio and
// ResponsavelValePedagio fields of Proprietario2. No contract for it is expanded here.
class Pessoa2;
// Four contracts point at a port: Schedule2.PortoAtracacao, TerminalPorto2.Porto,
// Transbordo2.Porto and Viagem2.PortoAtracacao, and Porto2 is expanded before all of them. The
// link runs one way: a terminal names its port, but Porto2 has no field naming its terminals.
class Porto2;
// Veiculo4.Proprietario holds this object. Its contract is expanded in the Frota section, before
// Veiculo4, and it refers back to Pessoa2 and Empresa3, both of which are declared above.
class Proprietario2;
// Veiculo4.SegmentoVeiculo uses this object, while Equipamento2 records its segment only as the
// Segmento text, so the two fleet contracts do not share this type.
class SegmentoVeiculo2;
// Veiculo4.TecnologiaRastreador uses this type, beside the PossuiRastreador flag, the
// NumeroEquipamentoRastreador text and the TipoComunicacaoRastreador object that make up the
// vehicle's tracker fields.
class TecnologiaRastreador2;
// Schedule2.TerminalAtracacao names this type before the TerminalPorto2 contract is expanded, so
// the declaration is needed for that field. Transbordo2.Terminal and Viagem2.TerminalAtracacao,
// which come later, use it as well.
class TerminalPorto2;
// Veiculo4.TipoComunicacaoRastreador is the only field that uses this type. Its contract is
// expanded before Veiculo4.
class TipoComunicacaoRastreador2;
// Container2.TipoContainer names this type before its contract is expanded. Both types have a Tara
// field, but Container2 declares it as Int while TipoContainer2 declares it as Decimal, so values
// moved between them need a conversion.
class TipoContainer2;
// Distribuicao2.TipoOperacao names this type ahead of its contract. Carregamento3 refers to an
// operation type only through its CodigoIntegracaoTipoOperacao text, not through this object.
class TipoOperacao2;
// DivisaoCapacidadeModeloVeicular2.UnidadeDeMedida names this type before its contract is
// expanded. Inside that contract, the UnidadeMedida field is an enum of type UnidadeMedida2, which
// is a different name from this class.
class UnidadeDeMedida2;
// Four earlier fields use this type: Carregamento3.Veiculo, Carregamento3.Reboque1,
// CarregamentoPreCarga2.Veiculo and Distribuicao2.Veiculo. Its contract only comes in the Frota
// section, so all of them depend on this declaration. The paired element is Veiculo2, and
// Veiculo4.Reboques lists trailers through ArrayOfVeiculo2 with item name "Veiculo".
class Veiculo4;
// Transbordo2.Viagem names this type before the Viagem2 contract is expanded. A voyage holds its
// stops as a Schedules array built from ArrayOfSchedule, and each Schedule2 repeats the voyage's
// DataDeadLine, arrival and departure dates and ETA and ETS flags for one port call.
class Viagem2;

// ---- Dominio.ObjetosDeValor.Embarcador.Carga

#define FREIGHT_AgrupamentoCarga2(M) \
    M(Int,      ProtocoloCargaAgrupadora, Opt,    ,           ) \
    M(IntArray, ProtocoloCargasAgrupadas, OptNil, ArrayOfint, "int")
// Each M row gives the field kind, the field name, Opt or OptNil, then a type and an item name.
// The fourth column names the class for Object rows, the enum for Enum rows and the ArrayOf
// wrapper for array rows, and it is empty otherwise. The quoted fifth column appears only on array
// rows. Every Text, Object and array field is OptNil, while Int, Bool, Enum and Decimal fields are
// mostly Opt. A few are OptNil, such as Coluna and Piso in DivisaoCapacidadeModeloVeicular2 and
// Ativo in Motorista6.
SOAP_CONTRACT(AgrupamentoCarga2, FREIGHT_AgrupamentoCarga2)
SOAP_ELEMENT(AgrupamentoCarga, AgrupamentoCarga2)

#define FREIGHT_Anexo2(M) \
    M(Text, Arquivo,  OptNil, , ) \
    M(Text, Extensao, OptNil, , ) \
    M(Text, Nome,     OptNil, , )
SOAP_CONTRACT(Anexo2, FREIGHT_Anexo2)
SOAP_ELEMENT(Anexo, Anexo2)

#define FREIGHT_Averbacao2(M) \
    M(Text, CNPJResponsavel, OptNil, , ) \
    M(Text, CNPJSeguradora,  OptNil, , ) \
    M(Text, NomeSeguradora,  OptNil, , ) \
    M(Text, NumeroApolice,   OptNil, , ) \
    M(Text, NumeroAverbacao, OptNil, , )
SOAP_CONTRACT(Averbacao2, FREIGHT_Averbacao2)
SOAP_ELEMENT(Averbacao, Averbacao2)

#define FREIGHT_BlocoCarregamento4(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(BlocoCarregamento4, FREIGHT_BlocoCarregamento4)
SOAP_ELEMENT(BlocoCarregamento2, BlocoCarregamento4)

#define FREIGHT_CargaPedidoProduto2(M) \
    M(Text,    NumeroLotePedidoProdutoLote, OptNil, , ) \
    M(Decimal, PesoTotalEmbalagem,          Opt,    , ) \
    M(Decimal, PesoUnitario,                Opt,    , ) \
    M(Text,    Produto,                     OptNil, , ) \
    M(Decimal, Quantidade,                  Opt,    , ) \
    M(Decimal, QuantidadePlanejada,         Opt,    , ) \
    M(Decimal, Valor,                       Opt,    , ) \
    M(Decimal, ValorUnitario,               Opt,    , )
SOAP_CONTRACT(CargaPedidoProduto2, FREIGHT_CargaPedidoProduto2)
SOAP_ELEMENT(CargaPedidoProduto, CargaPedidoProduto2)

#define FREIGHT_Carregamento3(M) \
    M(ObjectArray, BlocosPedidosCarregamento,    OptNil, ArrayOfBlocosPedidosCarregamento, "BlocosPedidosCarregamento") \
    M(Text,        CodigoIntegracaoFilial,       OptNil, ,                                 ) \
    M(Text,        CodigoIntegracaoTipoCarga,    OptNil, ,                                 ) \
    M(Text,        CodigoIntegracaoTipoOperacao, OptNil, ,                                 ) \
    M(Text,        CodigoModeloVeicular,         OptNil, ,                                 ) \
    M(Object,      Motorista,                    OptNil, Motorista6,                       ) \
    M(Text,        NumeroCarregamento,           OptNil, ,                                 ) \
    M(Text,        Observacao,                   OptNil, ,                                 ) \
    M(Int,         ProtocoloCarregamento,        Opt,    ,                                 ) \
    M(Int,         ProtocoloIntegracaoCarga,     Opt,    ,                                 ) \
    M(Text,        ProtocoloPreCarga,            OptNil, ,                                 ) \
    M(IntArray,    ProtocolosPedidos,            OptNil, ArrayOfint,                       "int") \
    M(Object,      Reboque1,                     OptNil, Veiculo4,                         ) \
    M(Object,      Veiculo,                      OptNil, Veiculo4,                         )
SOAP_CONTRACT(Carregamento3, FREIGHT_Carregamento3)
SOAP_ELEMENT(Carregamento2, Carregamento3)

#define FREIGHT_CarregamentoPreCarga2(M) \
    M(ObjectArray, Motoristas,     OptNil, ArrayOfMotorista2, "Motorista") \
    M(Text,        NumeroPreCarga, OptNil, ,                  ) \
    M(Object,      Transportador,  OptNil, Empresa3,          ) \
    M(Object,      Veiculo,        OptNil, Veiculo4,          )
SOAP_CONTRACT(CarregamentoPreCarga2, FREIGHT_CarregamentoPreCarga2)
SOAP_ELEMENT(CarregamentoPreCarga, CarregamentoPreCarga2)

#define FREIGHT_CentroCusto2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(CentroCusto2, FREIGHT_CentroCusto2)
SOAP_ELEMENT(CentroCusto, CentroCusto2)

#define FREIGHT_Container2(M) \
    M(Bool,    Atualizar,        Opt,    ,                         ) \
    M(Int,     Codigo,           Opt,    ,                         ) \
    M(Int,     CodigoIntegracao, Opt,    ,                         ) \
    M(Decimal, DencidadeProduto, Opt,    ,                         ) \
    M(Text,    Descricao,        OptNil, ,                         ) \
    M(Bool,    InativarCadastro, Opt,    ,                         ) \
    M(Text,    Lacre1,           OptNil, ,                         ) \
    M(Text,    Lacre2,           OptNil, ,                         ) \
    M(Text,    Lacre3,           OptNil, ,                         ) \
    M(Text,    Numero,           OptNil, ,                         ) \
    M(Decimal, PesoLiquido,      Opt,    ,                         ) \
    M(Int,     Tara,             Opt,    ,                         ) \
    M(Object,  TipoContainer,    OptNil, TipoContainer2,           ) \
    M(Enum,    TipoPropriedade,  Opt,    TipoPropriedadeContainer, ) \
    M(Decimal, Volume,           Opt,    ,                         )
SOAP_CONTRACT(Container2, FREIGHT_Container2)
SOAP_ELEMENT(Container, Container2)

#define FREIGHT_Distribuicao2(M) \
    M(Object, TipoOperacao,              OptNil, TipoOperacao2, ) \
    M(Object, TransportadorDistribuidor, OptNil, Empresa3,      ) \
    M(Object, Veiculo,                   OptNil, Veiculo4,      )
SOAP_CONTRACT(Distribuicao2, FREIGHT_Distribuicao2)
SOAP_ELEMENT(Distribuicao, Distribuicao2)

#define FREIGHT_DivisaoCapacidadeModeloVeicular2(M) \
    M(Decimal, Capacidade,      Opt,    ,                 ) \
    M(Int,     Codigo,          Opt,    ,                 ) \
    M(Int,     Coluna,          OptNil, ,                 ) \
    M(Text,    Descricao,       OptNil, ,                 ) \
    M(Int,     Piso,            OptNil, ,                 ) \
    M(Object,  UnidadeDeMedida, OptNil, UnidadeDeMedida2, )
SOAP_CONTRACT(DivisaoCapacidadeModeloVeicular2, FREIGHT_DivisaoCapacidadeModeloVeicular2)
SOAP_ELEMENT(DivisaoCapacidadeModeloVeicular, DivisaoCapacidadeModeloVeicular2)

#define FREIGHT_Doca2(M) \
    M(Text, CodigoIntegracao, OptNil, , )
SOAP_CONTRACT(Doca2, FREIGHT_Doca2)
SOAP_ELEMENT(Doca, Doca2)

#define FREIGHT_EDINotfis2(M) \
    M(Text, DataCriacaoEDI, OptNil, , ) \
    M(Text, EDI,            OptNil, , ) \
    M(Int,  ProtocoloCarga, Opt,    , )
SOAP_CONTRACT(EDINotfis2, FREIGHT_EDINotfis2)
SOAP_ELEMENT(EDINotfis, EDINotfis2)

#define FREIGHT_EmpresaResponsavel2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(EmpresaResponsavel2, FREIGHT_EmpresaResponsavel2)
SOAP_ELEMENT(EmpresaResponsavel, EmpresaResponsavel2)

#define FREIGHT_FaixaTemperatura2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(FaixaTemperatura2, FREIGHT_FaixaTemperatura2)
SOAP_ELEMENT(FaixaTemperatura, FaixaTemperatura2)

#define FREIGHT_FreteNegociado2(M) \
    M(ObjectArray, Aprovadores,  OptNil, ArrayOfFreteNegociadoAprovador, "FreteNegociadoAprovador") \
    M(Text,        CPFOperador,  OptNil, ,                               ) \
    M(Text,        NomeOperador, OptNil, ,                               )
SOAP_CONTRACT(FreteNegociado2, FREIGHT_FreteNegociado2)
SOAP_ELEMENT(FreteNegociado, FreteNegociado2)

#define FREIGHT_FreteNegociadoAprovador2(M) \
    M(Text, CPF,  OptNil, , ) \
    M(Text, Nome, OptNil, , )
SOAP_CONTRACT(FreteNegociadoAprovador2, FREIGHT_FreteNegociadoAprovador2)
SOAP_ELEMENT(FreteNegociadoAprovador, FreteNegociadoAprovador2)

#define FREIGHT_Funcionario2(M) \
    M(Text,   CNPJ,             OptNil, ,              ) \
    M(Text,   CPF,              OptNil, ,              ) \
    M(Text,   CodigoIntegracao, OptNil, ,              ) \
    M(Text,   Email,            OptNil, ,              ) \
    M(Text,   Login,            OptNil, ,              ) \
    M(Text,   Nome,             OptNil, ,              ) \
    M(Object, PerfilAcesso,     OptNil, PerfilAcesso2, ) \
    M(Text,   RG,               OptNil, ,              ) \
    M(Text,   Telefone,         OptNil, ,              ) \
    M(Enum,   TipoComercial,    Opt,    TipoComercial, )
SOAP_CONTRACT(Funcionario2, FREIGHT_Funcionario2)
SOAP_ELEMENT(Funcionario, Funcionario2)

#define FREIGHT_ModeloVeicular2(M) \
    M(Text,        CodigoAgrupamentoCarga,           OptNil, ,                                       ) \
    M(Text,        CodigoIntegracao,                 OptNil, ,                                       ) \
    M(Int,         CodigoInterno,                    Opt,    ,                                       ) \
    M(Text,        Descricao,                        OptNil, ,                                       ) \
    M(ObjectArray, DivisaoCapacidade,                OptNil, ArrayOfDivisaoCapacidadeModeloVeicular, "DivisaoCapacidadeModeloVeicular") \
    M(Decimal,     QuantidadeExtraExcedenteTolerado, Opt,    ,                                       ) \
    M(Enum,        TipoModeloVeicular,               Opt,    TipoModeloVeicularCarga,                )
SOAP_CONTRACT(ModeloVeicular2, FREIGHT_ModeloVeicular2)
SOAP_ELEMENT(ModeloVeicular, ModeloVeicular2)

#define FREIGHT_Motorista6(M) \
    M(Bool,        Ativo,                     OptNil, ,                        ) \
    M(Text,        CPF,                       OptNil, ,                        ) \
    M(Text,        CategoriaCNH,              OptNil, ,                        ) \
    M(Int,         Codigo,                    Opt,    ,                        ) \
    M(Text,        CodigoIntegracao,          OptNil, ,                        ) \
    M(Object,      DadosBancarios,            OptNil, DadosBancarios2,         ) \
    M(Text,        DataAdmissao,              OptNil, ,                        ) \
    M(Text,        DataEmissaoRG,             OptNil, ,                        ) \
    M(Text,        DataHabilitacao,           OptNil, ,                        ) \
    M(Text,        DataNascimento,            OptNil, ,                        ) \
    M(Text,        DataSuspensaoFim,          OptNil, ,                        ) \
    M(Text,        DataSuspensaoInicio,       OptNil, ,                        ) \
    M(Text,        DataValidadeGR,            OptNil, ,                        ) \
    M(Text,        DataVencimentoHabilitacao, OptNil, ,                        ) \
    M(Text,        Email,                     OptNil, ,                        ) \
    M(Object,      Endereco,                  OptNil, Endereco2,               ) \
    M(Enum,        Escolaridade,              OptNil, Escolaridade,            ) \
    M(Enum,        EstadoCivil,               OptNil, EstadoCivil,             ) \
    M(Text,        EstadoRG,                  OptNil, ,                        ) \
    M(ObjectArray, ListaContatos,             OptNil, ArrayOfMotoristaContato, "MotoristaContato") \
    M(ObjectArray, ListaDadosBancarios,       OptNil, ArrayOfDadosBancarios,   "DadosBancarios") \
    M(Text,        MotivoBloqueio,            OptNil, ,                        ) \
    M(Text,        Nome,                      OptNil, ,                        ) \
    M(Text,        NumeroCartao,              OptNil, ,                        ) \
    M(Text,        NumeroHabilitacao,         OptNil, ,                        ) \
    M(Text,        NumeroPISPASEP,            OptNil, ,                        ) \
    M(Enum,        OrgaoEmissorRG,            OptNil, OrgaoEmissorRG,          ) \
    M(Text,        RG,                        OptNil, ,                        ) \
    M(Object,      Transportador,             OptNil, Empresa3,                ) \
    M(Enum,        tipoMotorista,             Opt,    TipoMotorista,           )
SOAP_CONTRACT(Motorista6, FREIGHT_Motorista6)
SOAP_ELEMENT(Motorista3, Motorista6)

#define FREIGHT_MotoristaContato2(M) \
    M(Text, CPF,            OptNil, ,               ) \
    M(Text, DataNascimento, OptNil, ,               ) \
    M(Text, Email,          OptNil, ,               ) \
    M(Text, Nome,           OptNil, ,               ) \
    M(Text, Telefone,       OptNil, ,               ) \
    M(Enum, TipoParentesco, Opt,    TipoParentesco, )
SOAP_CONTRACT(MotoristaContato2, FREIGHT_MotoristaContato2)
SOAP_ELEMENT(MotoristaContato, MotoristaContato2)

#define FREIGHT_Navio2(M) \
    M(Bool, Atualizar,        Opt,    ,               ) \
    M(Int,  Codigo,           Opt,    ,               ) \
    M(Text, CodigoDocumento,  OptNil, ,               ) \
    M(Text, CodigoEmbarcacao, OptNil, ,               ) \
    M(Text, CodigoIMO,        OptNil, ,               ) \
    M(Text, CodigoIRIN,       OptNil, ,               ) \
    M(Int,  CodigoIntegracao, Opt,    ,               ) \
    M(Text, Descricao,        OptNil, ,               ) \
    M(Bool, InativarCadastro, Opt,    ,               ) \
    M(Enum, TipoEmbarcacao,   Opt,    TipoEmbarcacao, )
SOAP_CONTRACT(Navio2, FREIGHT_Navio2)
SOAP_ELEMENT(Navio, Navio2)

#define FREIGHT_Porto2(M) \
    M(Bool,   AtivarDespachanteComoConsignatario,    Opt,    ,          ) \
    M(Bool,   Atualizar,                             Opt,    ,          ) \
    M(Int,    Codigo,                                Opt,    ,          ) \
    M(Text,   CodigoDocumento,                       OptNil, ,          ) \
    M(Text,   CodigoIATA,                            OptNil, ,          ) \
    M(Int,    CodigoIntegracao,                      Opt,    ,          ) \
    M(Text,   CodigoMercante,                        OptNil, ,          ) \
    M(Text,   Descricao,                             OptNil, ,          ) \
    M(Int,    DiasAntesDoPodParaEnvioDaDocumentacao, OptNil, ,          ) \
    M(Object, Empresa,                               OptNil, Empresa3,  ) \
    M(Bool,   InativarCadastro,                      Opt,    ,          ) \
    M(Object, Localidade,                            OptNil, Endereco2, ) \
    M(Int,    QuantidadeHorasFaturamentoAutomatico,  Opt,    ,          )
SOAP_CONTRACT(Porto2, FREIGHT_Porto2)
SOAP_ELEMENT(Porto, Porto2)

#define FREIGHT_PropostaComercial2(M) \
    M(Int,  CodigoIntegracao, Opt,    , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(PropostaComercial2, FREIGHT_PropostaComercial2)
SOAP_ELEMENT(PropostaComercial, PropostaComercial2)

#define FREIGHT_Schedule2(M) \
    M(Bool,   Atualizar,                Opt,    ,               ) \
    M(Text,   DataDeadLine,             OptNil, ,               ) \
    M(Text,   DataPrevisaoChegadaNavio, OptNil, ,               ) \
    M(Text,   DataPrevisaoSaidaNavio,   OptNil, ,               ) \
    M(Bool,   ETAConfirmado,            Opt,    ,               ) \
    M(Bool,   ETSConfirmado,            Opt,    ,               ) \
    M(Bool,   InativarCadastro,         Opt,    ,               ) \
    M(Object, PortoAtracacao,           OptNil, Porto2,         ) \
    M(Object, TerminalAtracacao,        OptNil, TerminalPorto2, )
SOAP_CONTRACT(Schedule2, FREIGHT_Schedule2)
SOAP_ELEMENT(Schedule, Schedule2)

#define FREIGHT_TerminalPorto2(M) \
    M(Bool,   Atualizar,                       Opt,    ,        ) \
    M(Int,    Codigo,                          Opt,    ,        ) \
    M(Text,   CodigoDocumento,                 OptNil, ,        ) \
    M(Int,    CodigoIntegracao,                Opt,    ,        ) \
    M(Text,   CodigoMercante,                  OptNil, ,        ) \
    M(Text,   CodigoObservacaoContribuinte,    OptNil, ,        ) \
    M(Text,   CodigoTerminal,                  OptNil, ,        ) \
    M(Text,   Descricao,                       OptNil, ,        ) \
    M(Bool,   InativarCadastro,                Opt,    ,        ) \
    M(Object, Porto,                           OptNil, Porto2,  ) \
    M(Int,    QuantidadeDiasEnvioDocumentacao, Opt,    ,        ) \
    M(Object, Terminal,                        OptNil, Pessoa2, )
SOAP_CONTRACT(TerminalPorto2, FREIGHT_TerminalPorto2)
SOAP_ELEMENT(TerminalPorto, TerminalPorto2)

#define FREIGHT_TipoCargaEmbarcador2(M) \
    M(TextArray, CNPJsDoTipoCargaNoEmbarcador, OptNil, ArrayOfstring, "string") \
    M(Text,      ClasseONU,                    OptNil, ,              ) \
    M(Text,      CodigoIntegracao,             OptNil, ,              ) \
    M(Text,      CodigoPSNONU,                 OptNil, ,              ) \
    M(Text,      Descricao,                    OptNil, ,              ) \
    M(Text,      ObservacaoONU,                OptNil, ,              ) \
    M(Text,      SequenciaONU,                 OptNil, ,              )
SOAP_CONTRACT(TipoCargaEmbarcador2, FREIGHT_TipoCargaEmbarcador2)
SOAP_ELEMENT(TipoCargaEmbarcador, TipoCargaEmbarcador2)

#define FREIGHT_TipoContainer2(M) \
    M(Bool,    Atualizar,        Opt,    , ) \
    M(Int,     Codigo,           Opt,    , ) \
    M(Text,    CodigoDocumento,  OptNil, , ) \
    M(Int,     CodigoIntegracao, Opt,    , ) \
    M(Text,    Descricao,        OptNil, , ) \
    M(Text,    FFE,              OptNil, , ) \
    M(Bool,    InativarCadastro, Opt,    , ) \
    M(Decimal, MetrosCubicos,    Opt,    , ) \
    M(Decimal, PesoLiquido,      Opt,    , ) \
    M(Decimal, PesoMaximo,       Opt,    , ) \
    M(Text,    TEU,              OptNil, , ) \
    M(Decimal, Tara,             Opt,    , ) \
    M(Decimal, Valor,            Opt,    , )
SOAP_CONTRACT(TipoContainer2, FREIGHT_TipoContainer2)
SOAP_ELEMENT(TipoContainer, TipoContainer2)

#define FREIGHT_TipoDetalhe2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(TipoDetalhe2, FREIGHT_TipoDetalhe2)
SOAP_ELEMENT(TipoDetalhe, TipoDetalhe2)

#define FREIGHT_TipoOperacao2(M) \
    M(Bool,      Atualizar,                            Opt,    ,                        ) \
    M(Bool,      BloquearEmissaoDeEntidadeSemCadastro, Opt,    ,                        ) \
    M(Bool,      BloquearEmissaoDosDestinatario,       Opt,    ,                        ) \
    M(TextArray, CNPJsDaOperacao,                      OptNil, ArrayOfstring,           "string") \
    M(TextArray, CNPJsDestinatariosNaoAutorizados,     OptNil, ArrayOfstring,           "string") \
    M(Text,      CodigoIntegracao,                     OptNil, ,                        ) \
    M(Text,      Descricao,                            OptNil, ,                        ) \
    M(Enum,      ModalPropostaMultimodal,              Opt,    ModalPropostaMultimodal, ) \
    M(Enum,      TipoCobrancaMultimodal,               Opt,    TipoCobrancaMultimodal,  ) \
    M(Enum,      TipoPropostaMultimodal,               Opt,    TipoPropostaMultimodal,  ) \
    M(Enum,      TipoServicoMultimodal,                Opt,    TipoServicoMultimodal,   )
SOAP_CONTRACT(TipoOperacao2, FREIGHT_TipoOperacao2)
SOAP_ELEMENT(TipoOperacao, TipoOperacao2)

#define FREIGHT_Transbordo2(M) \
    M(Int,    CodigoIntegracao, Opt,    ,               ) \
    M(Object, Navio,            OptNil, Navio2,         ) \
    M(Object, Porto,            OptNil, Porto2,         ) \
    M(Int,    Sequencia,        Opt,    ,               ) \
    M(Object, Terminal,         OptNil, TerminalPorto2, ) \
    M(Object, Viagem,           OptNil, Viagem2,        )
SOAP_CONTRACT(Transbordo2, FREIGHT_Transbordo2)
SOAP_ELEMENT(Transbordo, Transbordo2)

#define FREIGHT_UnidadeDeMedida2(M) \
    M(Int,  Codigo,        Opt,    ,               ) \
    M(Text, Descricao,     OptNil, ,               ) \
    M(Enum, UnidadeMedida, Opt,    UnidadeMedida2, )
SOAP_CONTRACT(UnidadeDeMedida2, FREIGHT_UnidadeDeMedida2)
SOAP_ELEMENT(UnidadeDeMedida, UnidadeDeMedida2)

#define FREIGHT_Viagem2(M) \
    M(Bool,        Atualizar,                Opt,    ,                        ) \
    M(Int,         Codigo,                   Opt,    ,                        ) \
    M(Int,         CodigoIntegracao,         Opt,    ,                        ) \
    M(Text,        DataDeadLine,             OptNil, ,                        ) \
    M(Text,        DataPrevisaoChegadaNavio, OptNil, ,                        ) \
    M(Text,        DataPrevisaoSaidaNavio,   OptNil, ,                        ) \
    M(Text,        Descricao,                OptNil, ,                        ) \
    M(Enum,        Direcao,                  Opt,    DirecaoViagemMultimodal, ) \
    M(Bool,        ETAConfirmado,            Opt,    ,                        ) \
    M(Bool,        ETSConfirmado,            Opt,    ,                        ) \
    M(Bool,        InativarCadastro,         Opt,    ,                        ) \
    M(Object,      Navio,                    OptNil, Navio2,                  ) \
    M(Int,         NumeroViagem,             Opt,    ,                        ) \
    M(Object,      PortoAtracacao,           OptNil, Porto2,                  ) \
    M(ObjectArray, Schedules,                OptNil, ArrayOfSchedule,         "Schedule") \
    M(Object,      TerminalAtracacao,        OptNil, TerminalPorto2,          )
SOAP_CONTRACT(Viagem2, FREIGHT_Viagem2)
SOAP_ELEMENT(Viagem, Viagem2)

// ---- Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga

#define FREIGHT_BlocoCarregamento3(M) \
    M(Text, Bloco,  OptNil, , ) \
    M(Int,  Codigo, Opt,    , )
SOAP_CONTRACT(BlocoCarregamento3, FREIGHT_BlocoCarregamento3)
SOAP_ELEMENT(BlocoCarregamento, BlocoCarregamento3)

// ---- Dominio.ObjetosDeValor.Embarcador.Frota

#define FREIGHT_Equipamento2(M) \
    M(Int,     AnoFabricacao,    Opt,    ,                 ) \
    M(Int,     AnoModelo,        Opt,    ,                 ) \
    M(Bool,    Ativo,            Opt,    ,                 ) \
    M(Decimal, CapacidadeTanque, Opt,    ,                 ) \
    M(Object,  CentroResultado,  OptNil, CentroResultado3, ) \
    M(Text,    Chassi,           OptNil, ,                 ) \
    M(Int,     Codigo,           Opt,    ,                 ) \
    M(Text,    Cor,              OptNil, ,                 ) \
    M(Text,    DataAquisicao,    OptNil, ,                 ) \
    M(Text,    Descricao,        OptNil, ,                 ) \
    M(Decimal, Hodometro,        Opt,    ,                 ) \
    M(Decimal, Horimetro,        Opt,    ,                 ) \
    M(Text,    Marca,            OptNil, ,                 ) \
    M(Text,    Modelo,           OptNil, ,                 ) \
    M(Text,    Numero,           OptNil, ,                 ) \
    M(Text,    Renavan,          OptNil, ,                 ) \
    M(Text,    Segmento,         OptNil, ,                 )
SOAP_CONTRACT(Equipamento2, FREIGHT_Equipamento2)
SOAP_ELEMENT(Equipamento, Equipamento2)

#define FREIGHT_Marca2(M) \
    M(Bool, Ativo,            Opt,    ,            ) \
    M(Text, CodigoIntegracao, OptNil, ,            ) \
    M(Text, Descricao,        OptNil, ,            ) \
    M(Enum, TipoVeiculo,      Opt,    TipoVeiculo, )
SOAP_CONTRACT(Marca2, FREIGHT_Marca2)
SOAP_ELEMENT(Marca, Marca2)

#define FREIGHT_Modelo2(M) \
    M(Bool,   Ativo,            Opt,    ,       ) \
    M(Text,   CodigoFIPE,       OptNil, ,       ) \
    M(Text,   CodigoIntegracao, OptNil, ,       ) \
    M(Text,   Descricao,        OptNil, ,       ) \
    M(Object, Marca,            OptNil, Marca2, ) \
    M(Int,    NumeroEixos,      Opt,    ,       ) \
    M(Bool,   PossuiArla32,     Opt,    ,       )
SOAP_CONTRACT(Modelo2, FREIGHT_Modelo2)
SOAP_ELEMENT(Modelo, Modelo2)

#define FREIGHT_Proprietario2(M) \
    M(Text,    CIOT,                    OptNil, ,                        ) \
    M(Object,  FornecedorValePedagio,   OptNil, Pessoa2,                 ) \
    M(Text,    NumeroCompraValePedagio, OptNil, ,                        ) \
    M(Object,  ResponsavelValePedagio,  OptNil, Pessoa2,                 ) \
    M(Enum,    TipoTACVeiculo,          Opt,    TipoProprietarioVeiculo, ) \
    M(Object,  TransportadorTerceiro,   OptNil, Empresa3,                ) \
    M(Decimal, ValorValePedagio,        Opt,    ,                        )
SOAP_CONTRACT(Proprietario2, FREIGHT_Proprietario2)
SOAP_ELEMENT(Proprietario, Proprietario2)

#define FREIGHT_SegmentoVeiculo2(M) \
    M(Int,  Codigo,    Opt,    , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(SegmentoVeiculo2, FREIGHT_SegmentoVeiculo2)
SOAP_ELEMENT(SegmentoVeiculo, SegmentoVeiculo2)

#define FREIGHT_TecnologiaRastreador2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Int,  CodigoInterno,    Opt,    , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(TecnologiaRastreador2, FREIGHT_TecnologiaRastreador2)
SOAP_ELEMENT(TecnologiaRastreador, TecnologiaRastreador2)

#define FREIGHT_TipoComunicacaoRastreador2(M) \
    M(Text, CodigoIntegracao, OptNil, , ) \
    M(Text, Descricao,        OptNil, , )
SOAP_CONTRACT(TipoComunicacaoRastreador2, FREIGHT_TipoComunicacaoRastreador2)
SOAP_ELEMENT(TipoComunicacaoRastreador, TipoComunicacaoRastreador2)

#define FREIGHT_Veiculo4(M) \
    M(ObjectArray, Anexos,                      OptNil, ArrayOfAnexo,                "Anexo") \
    M(Int,         AnoFabricacao,               Opt,    ,                            ) \
    M(Int,         AnoModelo,                   Opt,    ,                            ) \
    M(Bool,        Ativo,                       Opt,    ,                            ) \
    M(Int,         CapacidadeKG,                Opt,    ,                            ) \
    M(Int,         CapacidadeM3,                Opt,    ,                            ) \
    M(Decimal,     CapacidadeMaximaTanque,      Opt,    ,                            ) \
    M(Object,      CentroResultado,             OptNil, CentroResultado3,            ) \
    M(Int,         Codigo,                      Opt,    ,                            ) \
    M(Text,        Cor,                         OptNil, ,                            ) \
    M(Text,        DataAquisicao,               OptNil, ,                            ) \
    M(Text,        DataRetiradaCtrn,            OptNil, ,                            ) \
    M(Text,        DataSuspensaoFim,            OptNil, ,                            ) \
    M(Text,        DataSuspensaoInicio,         OptNil, ,                            ) \
    M(Text,        DataValidadeGR,              OptNil, ,                            ) \
    M(Text,        DescricaoMarcaVeiculo,       OptNil, ,                            ) \
    M(Text,        DescricaoModeloVeiculo,      OptNil, ,                            ) \
    M(ObjectArray, Equipamentos,                OptNil, ArrayOfEquipamento,          "Equipamento") \
    M(Object,      GrupoPessoaSegmento,         OptNil, GrupoPessoa2,                ) \
    M(Int,         KilometragemAtual,           Opt,    ,                            ) \
    M(Int,         MaxGross,                    Opt,    ,                            ) \
    M(Object,      Modelo,                      OptNil, Modelo2,                     ) \
    M(Object,      ModeloVeicular,              OptNil, ModeloVeicular2,             ) \
    M(Text,        MotivoBloqueio,              OptNil, ,                            ) \
    M(ObjectArray, Motoristas,                  OptNil, ArrayOfMotorista2,           "Motorista") \
    M(Text,        NumeroCartaoValePedagio,     OptNil, ,                            ) \
    M(Text,        NumeroChassi,                OptNil, ,                            ) \
    M(Text,        NumeroContainer,             OptNil, ,                            ) \
    M(Text,        NumeroEquipamentoRastreador, OptNil, ,                            ) \
    M(Text,        NumeroFrota,                 OptNil, ,                            ) \
    M(Text,        NumeroMotor,                 OptNil, ,                            ) \
    M(Int,         OrdemReboque,                Opt,    ,                            ) \
    M(Text,        Placa,                       OptNil, ,                            ) \
    M(Bool,        PossuiRastreador,            Opt,    ,                            ) \
    M(Bool,        PossuiTagValePedagio,        OptNil, ,                            ) \
    M(Object,      Proprietario,                OptNil, Proprietario2,               ) \
    M(Text,        RNTC,                        OptNil, ,                            ) \
    M(ObjectArray, Reboques,                    OptNil, ArrayOfVeiculo2,             "Veiculo") \
    M(Text,        Renavam,                     OptNil, ,                            ) \
    M(Object,      SegmentoVeiculo,             OptNil, SegmentoVeiculo2,            ) \
    M(Int,         Tara,                        Opt,    ,                            ) \
    M(Int,         TaraContainer,               Opt,    ,                            ) \
    M(Object,      TecnologiaRastreador,        OptNil, TecnologiaRastreador2,       ) \
    M(Enum,        TipoCarroceria,              Opt,    TipoCarroceria,              ) \
    M(Object,      TipoComunicacaoRastreador,   OptNil, TipoComunicacaoRastreador2,  ) \
    M(Enum,        TipoPropriedadeVeiculo,      Opt,    TipoPropriedadeVeiculo,      ) \
    M(Enum,        TipoRodado,                  Opt,    TipoRodado,                  ) \
    M(Enum,        TipoTagValePedagio,          OptNil, ModoCompraValePedagioTarget, ) \
    M(Enum,        TipoVeiculo,                 Opt,    TipoVeiculo,                 ) \
    M(Object,      Transportador,               OptNil, Empresa3,                    ) \
    M(Text,        UF,                          OptNil, ,                            ) \
    M(Decimal,     ValorContainerAverbacao,     Opt,    ,                            ) \
    M(Text,        XCampo,                      OptNil, ,                            ) \
    M(Text,        XTexto,                      OptNil, ,                            )
SOAP_CONTRACT(Veiculo4, FREIGHT_Veiculo4)
SOAP_ELEMENT(Veiculo2, Veiculo4)

// ---- Dominio.ObjetosDeValor.Embarcador.Logistica

#define FREIGHT_Fronteira2(M) \
    M(Text,   CodigoFronteiraEmbarcador, OptNil, ,            ) \
    M(Text,   CodigoIntegracao,          OptNil, ,            ) \
    M(Text,   Descricao,                 OptNil, ,            ) \
    M(Object, FronteiraOutroLado,        OptNil, Fronteira2,  ) \
    M(Object, Localidade,                OptNil, Localidade2, )
SOAP_CONTRACT(Fronteira2, FREIGHT_Fronteira2)
SOAP_ELEMENT(Fronteira, Fronteira2)

#define FREIGHT_SubareaCliente2(M) \
    M(Text,   Area,          OptNil, ,                       ) \
    M(Int,    Codigo,        Opt,    ,                       ) \
    M(Double, CodigoCliente, Opt,    ,                       ) \
    M(Text,   Descricao,     OptNil, ,                       ) \
    M(Enum,   TipoSubarea,   Opt,    TipoTipoSubareaCliente, )
SOAP_CONTRACT(SubareaCliente2, FREIGHT_SubareaCliente2)
SOAP_ELEMENT(SubareaCliente, SubareaCliente2)

}  // namespace freight

#undef SOAP_NS

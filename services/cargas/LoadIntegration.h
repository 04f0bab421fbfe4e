/*
 * Declares each load integration contract as a class built from a row list and pairs it with an
 * element class. Forward declarations come first: the classes that object members refer to but
 * that are not defined here, then every contract of this header in row-list order. This lets a
 * list name a contract whose own list appears further down, as Booking2 does with BookingStatus2.
 * Each contract then follows one pattern: a FREIGHT_ row list, SOAP_CONTRACT over it, and
 * SOAP_ELEMENT naming its element class. LoadIntegration.cpp expands the same lists again with
 * SOAP_CONTRACT_DEFINE, so editing a list here changes both the declaration and the definition.
 */
#pragma once
// Load integration contracts of the cargo service (namespace Dominio.ObjetosDeValor.WebService.Carga):
// loads and their orders, transport, route, freight and maritime data, and the booking family.
// The booking contracts keep the service's own member order and have required members only:
// every member travels in every message (a nillable one without a value as nil).
#include "services/cargas/Arrays.h"

// Set while the contract macros in this header expand. The matching #undef at the end keeps it
// from reaching files that include the header, which is why LoadIntegration.cpp defines it again
// after its includes.
#define SOAP_NS freight

namespace freight {

// Forward declaration of a class that this header names but does not define, and that
// LoadIntegration.cpp neither defines nor registers. The same holds for every declaration down to
// Viagem2. Averbacao2 appears once, as the type of CargaIntegracao2's Averbacao object member.
class Averbacao2;
// Type of CargaIntegracao2's CanalEntrega object member, its only use in this header.
class CanalEntrega2;
// Used only for CargaIntegracao2's CanalVenda member, which sits next to CanalEntrega in that
// contract's row list.
class CanalVenda2;
// Shared by two contracts: the CentroCusto member of CargaIntegracao2 and the CentroCusto member
// of Pedido7. Both are optional and nillable.
class CentroCusto2;
// Type of three Container members, in CargaAtualizacaoRolagem2, CargaIntegracao2 and Pedido7. It
// is a different class from BookingContainer2, which Booking2 uses for its own Container member.
class Container2;
// Referenced once, by CargaIntegracao2's Deposito member.
class Deposito2;
// Referenced once, by CargaIntegracao2's Doca member.
class Doca2;
// Type of four members: Carga4.Transportador, CargaIntegracao2.TransportadoraEmitente,
// DadosTransporte2.Transportador and Pedido7.TransportadoraEmitentePedido. For its
// TransportadoraEmitente, Pedido7 uses Empresa4 rather than this class.
class Empresa3;
// Used only by Pedido7, for EmpresaResponsavel and TransportadoraEmitente. CargaIntegracao2 types
// its members of the same names with EmpresaResponsavel2 and Empresa3, so a value cannot move
// between the two contracts member by member.
class Empresa4;
// Type of CargaIntegracao2's EmpresaResponsavel member only; the member of the same name in
// Pedido7 takes Empresa4.
class EmpresaResponsavel2;
// Type of the Origem and Destino members of both CargaIntegracao2 and Pedido7. Carga4 keeps its
// Origem and Destino as Text rows instead, so an object of this class cannot be sent there.
class Endereco2;
// Named by CargaIntegracao2's FaixaTemperatura member. The Temperatura and TemperaturaObservacao
// members of that contract and of Pedido7 are Text rows, not this class.
class FaixaTemperatura2;
// Type of three members: Filial and FilialVenda in CargaIntegracao2, and Filial in
// CargaIntegracaoCompleta2. Carga4's FilialOrigem is a Text row, not this class.
class Filial4;
class FreteNegociado2;
class FreteRota2;
// Object type of the ValorFrete members of CargaIntegracao2 and Pedido7, and of CargaIntegracao2's
// ValorFreteFilialEmissora. In CargaDocumentos2 and NotaFiscal4, ValorFrete is a Decimal row, so
// the same member name carries a number there and an object here.
class FreteValor2;
// Referenced once, by CargaIntegracao2's Fronteira member.
class Fronteira2;
// Shared by three CargaIntegracao2 members: FuncionarioGerente, FuncionarioSupervisor and
// FuncionarioVendedor. The plain Vendedor member of the same contract is Text.
class Funcionario2;
class ModeloVeicular2;
// The class named by the most members in this header, twenty-two in all. These are eleven members
// of CargaIntegracao2 (among them Remetente, Destinatario, Tomador and Expedidor), seven of
// Pedido7, Destinatario and Emitente of NotaFiscal4, and Destinatario and Remetente of
// Protocolos4.
class Pessoa2;
// Type of the PortoOrigem and PortoDestino pairs in CargaAtualizacaoRolagem2, CargaIntegracao2 and
// Pedido7. CargaIntegracao2 also has Text ports (PortoChegada, PortoSaida) and a PortoViagem2
// pair, so three kinds of port member exist side by side in that contract.
class Porto2;
// Used only for CargaIntegracao2's ProdutoPredominante member. The Produtos lists of that
// contract, of NotaFiscal4 and of Pedido7 use array classes instead.
class Produto3;
// Object type of the PropostaComercial members of CargaIntegracao2 and Pedido7. The
// ObservacaoProposta member in both contracts is Text.
class PropostaComercial2;
// Referenced once, by CargaIntegracao2's RegiaoDestino member.
class Regiao2;
// Type of TerminalPortoOrigem and TerminalPortoDestino in CargaAtualizacaoRolagem2,
// CargaIntegracao2 and Pedido7. These are the same three contracts that use Porto2 for PortoOrigem
// and PortoDestino.
class TerminalPorto2;
// Named by Carga4's TipoCarga member and by the TipoCargaEmbarcador members of CargaIntegracao2
// and Pedido7. Only in Carga4 does the member name differ from the class name.
class TipoCargaEmbarcador2;
// Type of TipoContainerReserva in CargaIntegracao2 and Pedido7. Both contracts also carry an Int
// QuantidadeTipoContainerReserva, which is not nillable.
class TipoContainer2;
// One class behind five CargaIntegracao2 members: DetalheEntrega, HorarioEntrega, PeriodoEntrega,
// ProcessamentoEspecial and ZonaTransporte. No other contract in this header names it.
class TipoDetalhe2;
// Object type of TipoOperacao in CargaIntegracao2 and Pedido7. CargaPreCalculoFrete2 sends a Text
// ProtocoloTipoOperacao instead, and NotaFiscal4's TipoOperacaoNotaFiscal is an enum row.
class TipoOperacao2;
// Type of six members: Carga4.Veiculo, CargaIntegracao2.Veiculo and VeiculoDaNota, and
// DadosTransporte2's Veiculo, Reboque1 and Reboque2.
class Veiculo4;
// Type of five members: Viagem in CargaAtualizacaoRolagem2, and both Viagem and ViagemLongoCurso
// in CargaIntegracao2 and in Pedido7. This is the last of the classes that this header only
// declares.
class Viagem2;

// Start of the contracts that this header declares itself, one forward declaration each in the
// order of their row lists, so any list may name a contract set out further down. No member in
// this header names AjusteDatasPedido2.
class AjusteDatasPedido2;
// Root of the booking family. Its Status, Portage and Container members lead to BookingStatus2,
// BookingPortage2 and BookingContainer2, whose row lists come after Booking2's own. No other
// contract in this header names Booking2.
class Booking2;
// Named by Booking2's Container member. It holds a single member, ContainerDetails, of type
// BookingContainerDetails2, so container data sent with a booking sits two objects below it.
class BookingContainer2;
// Reached only through BookingContainer2.ContainerDetails. Its three DateTime rows are Req and not
// nillable, so each message carries a date value for them; its three Text rows may go out as nil.
class BookingContainerDetails2;
// Named by Booking2's Portage member. It groups the Freight, RoutingInformation and CargoDetails
// objects, each a contract declared on the lines that follow.
class BookingPortage2;
// Reached through BookingPortage2.CargoDetails. Its one member, TotalNumberOfPackages, is a
// required Int that cannot be nil.
class BookingPortageCargoDetails2;
// Reached through BookingPortage2.Freight. Its eighteen rows mix required DateTime and Int values
// with nillable Text. Its Despachante member is Text, not the Despachante2 contract.
class BookingPortageFreight2;
// Reached through BookingPortage2.RoutingInformation. VoyageNo and VesselName also occur in
// BookingPortageFreight2, but VoyageNo is an Int here and Text there.
class BookingPortageRoutingInformation2;
// Named by Booking2's Status member. Besides the required Int ShipmentStatus, it holds the
// StatusMaritme and StatusAir objects, either of which may be nil.
class BookingStatus2;
// Reached through BookingStatus2.StatusAir. It has the same four rows as BookingStatusMaritme2, in
// the same order, without StatusRemarks.
class BookingStatusAir2;
// Reached through BookingStatus2.StatusMaritme. The four rows it shares with BookingStatusAir2
// come first, followed by StatusRemarks.
class BookingStatusMaritme2;
// No member in this header names Carga4. Its element class is Carga2 rather than Carga, and the
// cargo rows register both classes under the XML name Carga.
class Carga4;
// No member in this header names it. Its CargasFilhas list uses the item name
// CargaFilhaAguardandoIntegracao, which is the name of the element class paired with
// CargaFilhaAguardandoIntegracao2.
class CargaAgrupadaAguardandoIntegracao2;
// No member in this header names it. Of its twelve rows, only ProtocoloCarga is a plain value that
// cannot be nil; the rest are Text, objects, or the Transbordo list.
class CargaAtualizacaoRolagem2;
// No member in this header names it. Its element class is CargaCancelamento2, and both are
// registered under the XML name CargaCancelamento. SituacaoCancelamento is its only enum row and,
// unlike the Text rows, cannot be nil.
class CargaCancelamento4;
// No member in this header names it. Its weight and freight values are Decimal rows that cannot be
// nil; they sit beside the Conhecimentos list and the Int ProtocoloCarga.
class CargaDocumentos2;
// A single-member contract holding ProtocoloCarga. Its element name matches the item name of
// CargaAgrupadaAguardandoIntegracao2's CargasFilhas list.
class CargaFilhaAguardandoIntegracao2;
// No member in this header names it, yet it refers to every class declared above except Empresa4.
// It also refers to DadosTransporteMaritimo2, Despachante2, Especie2, InLand2, NavioViagem2,
// PortoViagem2 and ViaTransporte2.
class CargaIntegracao2;
// No member in this header names it. It shares DataCriacaoCarga, NumeroCarga, NumeroPreCarga,
// Filial and FecharCargaAutomaticamente with CargaIntegracao2, but FecharCargaAutomaticamente is
// nillable here and not there.
class CargaIntegracaoCompleta2;
// No member in this header names it. Its DadosPedidos list uses the item name
// CargaPreCalculoFreteDadosPedido, the element name of the next contract.
class CargaPreCalculoFrete2;
// Pairs a ProtocoloPedido with a Decimal PesoCargaPedido, neither of which can be nil. Its element
// name is the item name of CargaPreCalculoFrete2's DadosPedidos list.
class CargaPreCalculoFreteDadosPedido2;
// No member in this header names it. Polilinha and the enum TipoUltimoPontoRoteirizacao may be
// nil, while ProtocoloCarga and TempoViagemMinutos may not.
class CargaRotaFrete2;
// No member in this header names it. It uses the same SituacaoCarga enum as CargaIntegracao2, and
// in both contracts that row is Opt and cannot be nil.
class CargaSituacao2;
// No member in this header names it. All three of its members are nillable Text.
class CodigosIntegracao2;
// No member in this header names it. Its Veiculo, Reboque1 and Reboque2 all use Veiculo4, and its
// Transportador uses Empresa3; these are the same classes Carga4 uses for its Veiculo and
// Transportador.
class DadosTransporte2;
// Named by CargaIntegracao2's DadosTransporteMaritimo member. Its dates are Text rows, and
// FretePrepaid is its only enum row and its only row that cannot be nil.
class DadosTransporteMaritimo2;
// Named by CargaIntegracao2's Despachante member. BookingPortageFreight2 has a member of the same
// name that is plain Text. It shares its Codigo and Descricao rows with Especie2, InLand2 and
// ViaTransporte2.
class Despachante2;
// No member in this header names it. All three of its rows, the date included, are nillable Text.
class EmbarqueContainer2;
// Named by CargaIntegracao2's Especie member. It has two nillable Text rows, Codigo and Descricao.
class Especie2;
// Named by CargaIntegracao2's InLand member. It has the same two-row shape as Especie2.
class InLand2;
// Named by CargaIntegracao2's NavioViagem member, which sits beside a plain Text Navio member in
// the same contract.
class NavioViagem2;
// No object member in this header names it. Its element class is NotaFiscal, registered with an
// empty XML name. Its DataEmissao is a DateTime row, unlike the Text date rows of
// AjusteDatasPedido2 and Carga4.
class NotaFiscal4;
// No object member in this header names it. Its element class is Pedido3, and the cargo rows
// register both under the XML name Pedido; that is also the item name of the Pedidos lists in
// Carga4 and CargaIntegracaoCompleta2.
class Pedido7;
// Named by CargaIntegracao2's PortoViagemOrigem and PortoViagemDestino members.
class PortoViagem2;
// No member in this header names it. It has three nillable Text rows.
class PostagemCorreios2;
// Its element name is the item name of ValePedagio2's PracasValePedagio list. CodigoPraca,
// ConcessionariaCodigo and Valor cannot be nil.
class PracaValePedagio2;
// No member in this header names it. Its element class is Protocolos2, and both are registered
// under the XML name Protocolos. Its two Int rows have names that begin with a lower-case letter.
class Protocolos4;
// No member in this header names it. The Bool Status and the Int CodigoMensagem cannot be nil,
// while Mensagem and ProtocoloReferencia can.
class RetornoBooking2;
// No member in this header names it. TipoIntegradora is a row of the TipoIntegracao enum, so the
// member name and the enum name differ.
class ValePedagio2;
// The last contract declared ahead of the row lists. It is named by CargaIntegracao2's
// ViaTransporte member.
class ViaTransporte2;

// Each M row gives, in order: the value kind, the member name, its presence, the class or enum it
// refers to (blank for plain values), and for array kinds the item element name. Row order is
// member order. M expands once per row, so this list yields three members: DataPrevisaoEntrega,
// DataValidade and ProtocoloPedido. Both dates are Text rows that may be nil; ProtocoloPedido is
// an Int that cannot be nil. The same list also feeds SOAP_CONTRACT_DEFINE in LoadIntegration.cpp.
#define FREIGHT_AjusteDatasPedido2(M) \
    M(Text, DataPrevisaoEntrega, OptNil, , ) \
    M(Text, DataValidade,        OptNil, , ) \
    M(Int,  ProtocoloPedido,     Opt,    , )
// Builds AjusteDatasPedido2 from the row list above, and the SOAP_ELEMENT after it names
// AjusteDatasPedido as its element class. In kRows the contract row carries the XML name
// AjusteDatasPedido and the element row an empty name. Renaming either class also means changing
// the matching SOAP_CONTRACT_DEFINE and both rows in LoadIntegration.cpp.
SOAP_CONTRACT(AjusteDatasPedido2, FREIGHT_AjusteDatasPedido2)
SOAP_ELEMENT(AjusteDatasPedido, AjusteDatasPedido2)

#define FREIGHT_Booking2(M) \
    M(Text,   ProtocolReferenceIntegration, ReqNil, ,                  ) \
    M(Text,   ClientReference,              ReqNil, ,                  ) \
    M(Text,   Reference,                    ReqNil, ,                  ) \
    M(Int,    ModeOfTransport,              Req,    ,                  ) \
    M(Int,    TypeOfTransport,              Req,    ,                  ) \
    M(Object, Status,                       ReqNil, BookingStatus2,    ) \
    M(Object, Portage,                      ReqNil, BookingPortage2,   ) \
    M(Object, Container,                    ReqNil, BookingContainer2, )
SOAP_CONTRACT(Booking2, FREIGHT_Booking2)
SOAP_ELEMENT(Booking, Booking2)

#define FREIGHT_BookingContainer2(M) \
    M(Object, ContainerDetails, ReqNil, BookingContainerDetails2, )
SOAP_CONTRACT(BookingContainer2, FREIGHT_BookingContainer2)
SOAP_ELEMENT(BookingContainer, BookingContainer2)

#define FREIGHT_BookingContainerDetails2(M) \
    M(DateTime, EmptyGate,              Req,    , ) \
    M(Text,     TerminalName,           ReqNil, , ) \
    M(DateTime, ContainerAtCY,          Req,    , ) \
    M(Text,     ContainerNumber,        ReqNil, , ) \
    M(Text,     SealNumber,             ReqNil, , ) \
    M(DateTime, EmptyGateInDestination, Req,    , )
SOAP_CONTRACT(BookingContainerDetails2, FREIGHT_BookingContainerDetails2)
SOAP_ELEMENT(BookingContainerDetails, BookingContainerDetails2)

#define FREIGHT_BookingPortage2(M) \
    M(Object, Freight,            ReqNil, BookingPortageFreight2,            ) \
    M(Object, RoutingInformation, ReqNil, BookingPortageRoutingInformation2, ) \
    M(Object, CargoDetails,       ReqNil, BookingPortageCargoDetails2,       )
SOAP_CONTRACT(BookingPortage2, FREIGHT_BookingPortage2)
SOAP_ELEMENT(BookingPortage, BookingPortage2)

#define FREIGHT_BookingPortageCargoDetails2(M) \
    M(Int, TotalNumberOfPackages, Req, , )
SOAP_CONTRACT(BookingPortageCargoDetails2, FREIGHT_BookingPortageCargoDetails2)
SOAP_ELEMENT(BookingPortageCargoDetails, BookingPortageCargoDetails2)

#define FREIGHT_BookingPortageFreight2(M) \
    M(DateTime, BookingDate,          Req,    , ) \
    M(Int,      BookingNumber,        Req,    , ) \
    M(Text,     Despachante,          ReqNil, , ) \
    M(Text,     PortOfLoading,        ReqNil, , ) \
    M(DateTime, PortOfLoadingETS,     Req,    , ) \
    M(DateTime, PortOfDischargeETA,   Req,    , ) \
    M(DateTime, RevisionOfDeparture,  Req,    , ) \
    M(DateTime, Departure,            Req,    , ) \
    M(DateTime, RevisionArrival,      Req,    , ) \
    M(DateTime, FinalArrival,         Req,    , ) \
    M(DateTime, GateOutDestination,   Req,    , ) \
    M(Text,     ShippingLineSCACCode, ReqNil, , ) \
    M(Text,     OceanBLNo,            ReqNil, , ) \
    M(Text,     VoyageNo,             ReqNil, , ) \
    M(Text,     VesselName,           ReqNil, , ) \
    M(Int,      ShipmentMovement,     Req,    , ) \
    M(DateTime, CargoDeadline,        Req,    , ) \
    M(DateTime, DraftDeadline,        Req,    , )
SOAP_CONTRACT(BookingPortageFreight2, FREIGHT_BookingPortageFreight2)
SOAP_ELEMENT(BookingPortageFreight, BookingPortageFreight2)

#define FREIGHT_BookingPortageRoutingInformation2(M) \
    M(Int,      RoutingCode,            Req,    , ) \
    M(Int,      VoyageNo,               Req,    , ) \
    M(Text,     VesselName,             ReqNil, , ) \
    M(Text,     PortOfoadingLocation,   ReqNil, , ) \
    M(DateTime, PortOfLoading,          Req,    , ) \
    M(Text,     PortOfDischargLocation, ReqNil, , ) \
    M(DateTime, PortOfDischarge,        Req,    , )
SOAP_CONTRACT(BookingPortageRoutingInformation2, FREIGHT_BookingPortageRoutingInformation2)
SOAP_ELEMENT(BookingPortageRoutingInformation, BookingPortageRoutingInformation2)

#define FREIGHT_BookingStatus2(M) \
    M(Int,    ShipmentStatus, Req,    ,                      ) \
    M(Object, StatusMaritme,  ReqNil, BookingStatusMaritme2, ) \
    M(Object, StatusAir,      ReqNil, BookingStatusAir2,     )
SOAP_CONTRACT(BookingStatus2, FREIGHT_BookingStatus2)
SOAP_ELEMENT(BookingStatus, BookingStatus2)

#define FREIGHT_BookingStatusAir2(M) \
    M(Text,     StatusCode,        ReqNil, , ) \
    M(DateTime, StatusDateTime,    Req,    , ) \
    M(Text,     UTCTimeDifference, ReqNil, , ) \
    M(Text,     StatusLocation,    ReqNil, , )
SOAP_CONTRACT(BookingStatusAir2, FREIGHT_BookingStatusAir2)
SOAP_ELEMENT(BookingStatusAir, BookingStatusAir2)

#define FREIGHT_BookingStatusMaritme2(M) \
    M(Text,     StatusCode,        ReqNil, , ) \
    M(DateTime, StatusDateTime,    Req,    , ) \
    M(Text,     UTCTimeDifference, ReqNil, , ) \
    M(Text,     StatusLocation,    ReqNil, , ) \
    M(Text,     StatusRemarks,     ReqNil, , )
SOAP_CONTRACT(BookingStatusMaritme2, FREIGHT_BookingStatusMaritme2)
SOAP_ELEMENT(BookingStatusMaritme, BookingStatusMaritme2)

#define FREIGHT_Carga4(M) \
    M(Bool,        CargaDePreCarga,     Opt,    ,                     ) \
    M(Text,        DataCriacaoCarga,    OptNil, ,                     ) \
    M(Text,        DataPrevisaoEntrega, OptNil, ,                     ) \
    M(Text,        Destino,             OptNil, ,                     ) \
    M(Text,        FilialOrigem,        OptNil, ,                     ) \
    M(ObjectArray, Motoristas,          OptNil, ArrayOfMotorista2,    "Motorista") \
    M(Text,        NumeroCarga,         OptNil, ,                     ) \
    M(Text,        Origem,              OptNil, ,                     ) \
    M(ObjectArray, Pedidos,             OptNil, ArrayOfPedido,        "Pedido") \
    M(Int,         Protocolo,           Opt,    ,                     ) \
    M(Object,      TipoCarga,           OptNil, TipoCargaEmbarcador2, ) \
    M(Object,      Transportador,       OptNil, Empresa3,             ) \
    M(Object,      Veiculo,             OptNil, Veiculo4,             )
SOAP_CONTRACT(Carga4, FREIGHT_Carga4)
SOAP_ELEMENT(Carga2, Carga4)

#define FREIGHT_CargaAgrupadaAguardandoIntegracao2(M) \
    M(ObjectArray, CargasFilhas,   OptNil, ArrayOfCargaFilhaAguardandoIntegracao, "CargaFilhaAguardandoIntegracao") \
    M(Int,         ProtocoloCarga, Opt,    ,                                      )
SOAP_CONTRACT(CargaAgrupadaAguardandoIntegracao2, FREIGHT_CargaAgrupadaAguardandoIntegracao2)
SOAP_ELEMENT(CargaAgrupadaAguardandoIntegracao, CargaAgrupadaAguardandoIntegracao2)

#define FREIGHT_CargaAtualizacaoRolagem2(M) \
    M(Object,      Container,            OptNil, Container2,        ) \
    M(Text,        Lacre1,               OptNil, ,                  ) \
    M(Text,        Lacre2,               OptNil, ,                  ) \
    M(Text,        Lacre3,               OptNil, ,                  ) \
    M(Text,        NumeroCarga,          OptNil, ,                  ) \
    M(Object,      PortoDestino,         OptNil, Porto2,            ) \
    M(Object,      PortoOrigem,          OptNil, Porto2,            ) \
    M(Int,         ProtocoloCarga,       Opt,    ,                  ) \
    M(Object,      TerminalPortoDestino, OptNil, TerminalPorto2,    ) \
    M(Object,      TerminalPortoOrigem,  OptNil, TerminalPorto2,    ) \
    M(ObjectArray, Transbordo,           OptNil, ArrayOfTransbordo, "Transbordo") \
    M(Object,      Viagem,               OptNil, Viagem2,           )
SOAP_CONTRACT(CargaAtualizacaoRolagem2, FREIGHT_CargaAtualizacaoRolagem2)
SOAP_ELEMENT(CargaAtualizacaoRolagem, CargaAtualizacaoRolagem2)

#define FREIGHT_CargaCancelamento4(M) \
    M(Text, DataCancelamento,           OptNil, ,                               ) \
    M(Text, MotivoCancelamento,         OptNil, ,                               ) \
    M(Text, MotivoRejeicaoCancelamento, OptNil, ,                               ) \
    M(Enum, SituacaoCancelamento,       Opt,    RetornoSolicitacaoCancelamento, ) \
    M(Text, UsuarioERP,                 OptNil, ,                               ) \
    M(Text, UsuarioVareverezirid,       OptNil, ,                               )
SOAP_CONTRACT(CargaCancelamento4, FREIGHT_CargaCancelamento4)
SOAP_ELEMENT(CargaCancelamento2, CargaCancelamento4)

#define FREIGHT_CargaDocumentos2(M) \
    M(ObjectArray, Conhecimentos,        OptNil, ArrayOfCTe2, "CTe") \
    M(Decimal,     PesoBruto,            Opt,    ,            ) \
    M(Decimal,     PesoLiquido,          Opt,    ,            ) \
    M(Int,         ProtocoloCarga,       Opt,    ,            ) \
    M(Decimal,     ValorFrete,           Opt,    ,            ) \
    M(Decimal,     ValorFreteAPagar,     Opt,    ,            ) \
    M(Decimal,     ValorFreteEmbarcador, Opt,    ,            ) \
    M(Decimal,     ValorFreteLiquido,    Opt,    ,            ) \
    M(Decimal,     ValorICMS,            Opt,    ,            )
SOAP_CONTRACT(CargaDocumentos2, FREIGHT_CargaDocumentos2)
SOAP_ELEMENT(CargaDocumentos, CargaDocumentos2)

#define FREIGHT_CargaFilhaAguardandoIntegracao2(M) \
    M(Int, ProtocoloCarga, Opt, , )
SOAP_CONTRACT(CargaFilhaAguardandoIntegracao2, FREIGHT_CargaFilhaAguardandoIntegracao2)
SOAP_ELEMENT(CargaFilhaAguardandoIntegracao, CargaFilhaAguardandoIntegracao2)

#define FREIGHT_CargaIntegracao2(M) \
    M(Enum,        AcondicionamentoCarga,                     OptNil, AcondicionamentoCarga,      ) \
    M(Text,        Adicional1,                                OptNil, ,                           ) \
    M(Text,        Adicional2,                                OptNil, ,                           ) \
    M(Text,        Adicional3,                                OptNil, ,                           ) \
    M(Text,        Adicional4,                                OptNil, ,                           ) \
    M(Text,        Adicional5,                                OptNil, ,                           ) \
    M(Text,        Adicional6,                                OptNil, ,                           ) \
    M(Text,        Adicional7,                                OptNil, ,                           ) \
    M(Bool,        AntecipacaoICMS,                           Opt,    ,                           ) \
    M(Object,      Averbacao,                                 OptNil, Averbacao2,                 ) \
    M(ObjectArray, BlocosCarregamento,                        OptNil, ArrayOfBlocoCarregamento2,  "BlocoCarregamento") \
    M(Int,         CFOP,                                      Opt,    ,                           ) \
    M(TextArray,   CNPJsDestinatariosNaoAutorizados,          OptNil, ArrayOfstring,              "string") \
    M(ObjectArray, CTes,                                      OptNil, ArrayOfCTe,                 "CTe") \
    M(Object,      CanalEntrega,                              OptNil, CanalEntrega2,              ) \
    M(Object,      CanalVenda,                                OptNil, CanalVenda2,                ) \
    M(Bool,        CargaDePreCarga,                           Opt,    ,                           ) \
    M(Bool,        CargaPaletizada,                           Opt,    ,                           ) \
    M(Bool,        CargaRefrigeradaPrecisaEnergia,            Opt,    ,                           ) \
    M(Object,      CentroCusto,                               OptNil, CentroCusto2,               ) \
    M(TextArray,   ChavesCTes,                                OptNil, ArrayOfstring,              "string") \
    M(Object,      ClienteAdicional,                          OptNil, Pessoa2,                    ) \
    M(Object,      ClienteDonoContainer,                      OptNil, Pessoa2,                    ) \
    M(Object,      ClientePropostaComercial,                  OptNil, Pessoa2,                    ) \
    M(Text,        ClusterRota,                               OptNil, ,                           ) \
    M(Text,        CodigoAgrupamento,                         OptNil, ,                           ) \
    M(Text,        CodigoAgrupamentoCarregamento,             OptNil, ,                           ) \
    M(Int,         CodigoBooking,                             Opt,    ,                           ) \
    M(Text,        CodigoIntegracaoRota,                      OptNil, ,                           ) \
    M(Int,         CodigoOrdemServico,                        Opt,    ,                           ) \
    M(Text,        CodigoPedidoCliente,                       OptNil, ,                           ) \
    M(Text,        Companhia,                                 OptNil, ,                           ) \
    M(Text,        CondicaoExpedicao,                         OptNil, ,                           ) \
    M(Object,      Container,                                 OptNil, Container2,                 ) \
    M(Bool,        ContainerADefinir,                         Opt,    ,                           ) \
    M(Bool,        ContemCargaPerigosa,                       Opt,    ,                           ) \
    M(Bool,        ContemCargaRefrigerada,                    Opt,    ,                           ) \
    M(Decimal,     CubagemTotal,                              Opt,    ,                           ) \
    M(Object,      DadosTransporteMaritimo,                   OptNil, DadosTransporteMaritimo2,   ) \
    M(Text,        DataAgendamento,                           OptNil, ,                           ) \
    M(Text,        DataAnulacaoCarga,                         OptNil, ,                           ) \
    M(Text,        DataCancelamentoCarga,                     OptNil, ,                           ) \
    M(Text,        DataColeta,                                OptNil, ,                           ) \
    M(Text,        DataCriacaoCarga,                          OptNil, ,                           ) \
    M(Text,        DataCriacaoRemessa,                        OptNil, ,                           ) \
    M(Text,        DataCriacaoVenda,                          OptNil, ,                           ) \
    M(Text,        DataEstufagem,                             OptNil, ,                           ) \
    M(Text,        DataFinalAcerto,                           OptNil, ,                           ) \
    M(Text,        DataFinalCarregamento,                     OptNil, ,                           ) \
    M(Text,        DataInclusaoBooking,                       OptNil, ,                           ) \
    M(Text,        DataInclusaoPCP,                           OptNil, ,                           ) \
    M(Text,        DataInicialAcerto,                         OptNil, ,                           ) \
    M(Text,        DataInicioCarregamento,                    OptNil, ,                           ) \
    M(Text,        DataInicioViagem,                          OptNil, ,                           ) \
    M(Text,        DataPrevisaoChegadaDestinatario,           OptNil, ,                           ) \
    M(Text,        DataPrevisaoEntrega,                       OptNil, ,                           ) \
    M(Text,        DataPrevisaoInicioViagem,                  OptNil, ,                           ) \
    M(Text,        DataSeparacaoMercadoria,                   OptNil, ,                           ) \
    M(Text,        DataTerminoCarregamento,                   OptNil, ,                           ) \
    M(Text,        DataUltimaLiberacao,                       OptNil, ,                           ) \
    M(Text,        DataValidade,                              OptNil, ,                           ) \
    M(Text,        DeliveryTerm,                              OptNil, ,                           ) \
    M(Object,      Deposito,                                  OptNil, Deposito2,                  ) \
    M(Text,        DescricaoCarrierNavioViagem,               OptNil, ,                           ) \
    M(Text,        DescricaoRota,                             OptNil, ,                           ) \
    M(Text,        DescricaoTipoPropostaFeeder,               OptNil, ,                           ) \
    M(Object,      Despachante,                               OptNil, Despachante2,               ) \
    M(Object,      Destinatario,                              OptNil, Pessoa2,                    ) \
    M(Object,      Destino,                                   OptNil, Endereco2,                  ) \
    M(Object,      DetalheEntrega,                            OptNil, TipoDetalhe2,               ) \
    M(Int,         DiasItinerario,                            Opt,    ,                           ) \
    M(EnumArray,   DiasRestricaoEntrega,                      OptNil, ArrayOfDiaSemana,           "DiaSemana") \
    M(Int,         DiasUteisPrazoTransportador,               Opt,    ,                           ) \
    M(Decimal,     Distancia,                                 Opt,    ,                           ) \
    M(ObjectArray, Distribuicoes,                             OptNil, ArrayOfDistribuicao,        "Distribuicao") \
    M(Object,      Doca,                                      OptNil, Doca2,                      ) \
    M(Text,        ETA,                                       OptNil, ,                           ) \
    M(Text,        ETS,                                       OptNil, ,                           ) \
    M(Object,      Embarcador,                                OptNil, Pessoa2,                    ) \
    M(Text,        Embarque,                                  OptNil, ,                           ) \
    M(Object,      EmpresaResponsavel,                        OptNil, EmpresaResponsavel2,        ) \
    M(Bool,        EntregaAgendada,                           Opt,    ,                           ) \
    M(Object,      Especie,                                   OptNil, Especie2,                   ) \
    M(Bool,        ExecaoCab,                                 OptNil, ,                           ) \
    M(Object,      Expedidor,                                 OptNil, Pessoa2,                    ) \
    M(Object,      FaixaTemperatura,                          OptNil, FaixaTemperatura2,          ) \
    M(Bool,        FecharCargaAutomaticamente,                Opt,    ,                           ) \
    M(Object,      Filial,                                    OptNil, Filial4,                    ) \
    M(Object,      FilialVenda,                               OptNil, Filial4,                    ) \
    M(Enum,        FormaAverbacaoCTE,                         OptNil, FormaAverbacaoCTE,          ) \
    M(Int,         FreeDeten,                                 Opt,    ,                           ) \
    M(Object,      FreteNegociado,                            OptNil, FreteNegociado2,            ) \
    M(Object,      FreteRota,                                 OptNil, FreteRota2,                 ) \
    M(Object,      Fronteira,                                 OptNil, Fronteira2,                 ) \
    M(Object,      FuncionarioGerente,                        OptNil, Funcionario2,               ) \
    M(Object,      FuncionarioSupervisor,                     OptNil, Funcionario2,               ) \
    M(Object,      FuncionarioVendedor,                       OptNil, Funcionario2,               ) \
    M(Text,        GrupoFreteMaterial,                        OptNil, ,                           ) \
    M(Text,        HoraPrevisaoEntrega,                       OptNil, ,                           ) \
    M(Object,      HorarioEntrega,                            OptNil, TipoDetalhe2,               ) \
    M(Int,         IDLoteTrizy,                               Opt,    ,                           ) \
    M(Int,         IDPropostaTrizy,                           Opt,    ,                           ) \
    M(Text,        IMOClasse,                                 OptNil, ,                           ) \
    M(Text,        IMOSequencia,                              OptNil, ,                           ) \
    M(Text,        IMOUnidade,                                OptNil, ,                           ) \
    M(Text,        IdAutorizacao,                             OptNil, ,                           ) \
    M(Text,        IdentificacaoAdicional,                    OptNil, ,                           ) \
    M(Text,        ImpressoraNumero,                          OptNil, ,                           ) \
    M(Object,      InLand,                                    OptNil, InLand2,                    ) \
    M(Text,        IndicadorPOF,                              OptNil, ,                           ) \
    M(Enum,        IndicativoColetaEntrega,                   Opt,    IndicativoColetaEntrega,    ) \
    M(Decimal,     KMAsfaltoAteDestino,                       Opt,    ,                           ) \
    M(Decimal,     KMChaoAteDestino,                          Opt,    ,                           ) \
    M(TextArray,   Lacres,                                    OptNil, ArrayOfstring,              "string") \
    M(Text,        MasterBL,                                  OptNil, ,                           ) \
    M(Object,      ModeloVeicular,                            OptNil, ModeloVeicular2,            ) \
    M(ObjectArray, Motoristas,                                OptNil, ArrayOfMotorista2,          "Motorista") \
    M(Bool,        NaoAtualizarDadosDoPedido,                 Opt,    ,                           ) \
    M(Bool,        NaoGlobalizarPedido,                       Opt,    ,                           ) \
    M(Text,        Navio,                                     OptNil, ,                           ) \
    M(Object,      NavioViagem,                               OptNil, NavioViagem2,               ) \
    M(Bool,        NecessarioAjudante,                        Opt,    ,                           ) \
    M(Bool,        NecessitaAverbacao,                        Opt,    ,                           ) \
    M(ObjectArray, NotasFiscais,                              OptNil, ArrayOfNotaFiscal2,         "NotaFiscal") \
    M(Int,         NumeroAcerto,                              Opt,    ,                           ) \
    M(Text,        NumeroAutorizacaoColetaEntrega,            OptNil, ,                           ) \
    M(Text,        NumeroBL,                                  OptNil, ,                           ) \
    M(Text,        NumeroBooking,                             OptNil, ,                           ) \
    M(Text,        NumeroCE,                                  OptNil, ,                           ) \
    M(Text,        NumeroCIOT,                                OptNil, ,                           ) \
    M(Text,        NumeroCarga,                               OptNil, ,                           ) \
    M(Decimal,     NumeroCombis,                              Opt,    ,                           ) \
    M(Decimal,     NumeroCombisPagas,                         Opt,    ,                           ) \
    M(Text,        NumeroControlePedido,                      OptNil, ,                           ) \
    M(Text,        NumeroDIEmbarque,                          OptNil, ,                           ) \
    M(Text,        NumeroEXP,                                 OptNil, ,                           ) \
    M(Int,         NumeroEntregasFinais,                      Opt,    ,                           ) \
    M(Text,        NumeroLacre1,                              OptNil, ,                           ) \
    M(Text,        NumeroLacre2,                              OptNil, ,                           ) \
    M(Text,        NumeroLacre3,                              OptNil, ,                           ) \
    M(Text,        NumeroOSMae,                               OptNil, ,                           ) \
    M(Text,        NumeroOrdem,                               OptNil, ,                           ) \
    M(Text,        NumeroOrdemServico,                        OptNil, ,                           ) \
    M(Text,        NumeroPager,                               OptNil, ,                           ) \
    M(Int,         NumeroPaletes,                             Opt,    ,                           ) \
    M(Decimal,     NumeroPaletesFracionado,                   Opt,    ,                           ) \
    M(Decimal,     NumeroPaletesPagos,                        Opt,    ,                           ) \
    M(Text,        NumeroPedidoCliente,                       OptNil, ,                           ) \
    M(Text,        NumeroPedidoDevolucao,                     OptNil, ,                           ) \
    M(Text,        NumeroPedidoEmbarcador,                    OptNil, ,                           ) \
    M(Text,        NumeroPedidoICT,                           OptNil, ,                           ) \
    M(Text,        NumeroPedidoProvisorio,                    OptNil, ,                           ) \
    M(Text,        NumeroPedidoTrocaNota,                     OptNil, ,                           ) \
    M(Text,        NumeroPreCarga,                            OptNil, ,                           ) \
    M(Text,        NumeroRastreioCorreios,                    OptNil, ,                           ) \
    M(Decimal,     NumeroSemiPaletes,                         Opt,    ,                           ) \
    M(Decimal,     NumeroSemiPaletesPagos,                    Opt,    ,                           ) \
    M(Text,        Observacao,                                OptNil, ,                           ) \
    M(Text,        ObservacaoCTe,                             OptNil, ,                           ) \
    M(Text,        ObservacaoInterna,                         OptNil, ,                           ) \
    M(Text,        ObservacaoLocalEntrega,                    OptNil, ,                           ) \
    M(Text,        ObservacaoProposta,                        OptNil, ,                           ) \
    M(Text,        ObservacaoTransportador,                   OptNil, ,                           ) \
    M(Text,        Onda,                                      OptNil, ,                           ) \
    M(Text,        OperadorCargaCPF,                          OptNil, ,                           ) \
    M(Text,        OperadorCargaEmail,                        OptNil, ,                           ) \
    M(Text,        OperadorCargaNome,                         OptNil, ,                           ) \
    M(Text,        Ordem,                                     OptNil, ,                           ) \
    M(Int,         OrdemColeta,                               Opt,    ,                           ) \
    M(Int,         OrdemColetaProgramada,                     Opt,    ,                           ) \
    M(Int,         OrdemEntrega,                              Opt,    ,                           ) \
    M(Object,      Origem,                                    OptNil, Endereco2,                  ) \
    M(Enum,        PagamentoMaritimo,                         OptNil, PagamentoMaritimo,          ) \
    M(Text,        ParametroIdentificacaoCliente,             OptNil, ,                           ) \
    M(Bool,        PedidoDeDevolucao,                         Opt,    ,                           ) \
    M(Bool,        PedidoDeSVMTerceiro,                       Opt,    ,                           ) \
    M(Bool,        PedidoPallet,                              Opt,    ,                           ) \
    M(Bool,        PedidoTrocaNota,                           Opt,    ,                           ) \
    M(Decimal,     PercentualADValorem,                       Opt,    ,                           ) \
    M(Object,      PeriodoEntrega,                            OptNil, TipoDetalhe2,               ) \
    M(Bool,        PermiteQuebraPedidoMultiplosCarregamentos, Opt,    ,                           ) \
    M(Decimal,     PesoBruto,                                 Opt,    ,                           ) \
    M(Decimal,     PesoLiquido,                               Opt,    ,                           ) \
    M(Decimal,     PesoTotalPaletes,                          Opt,    ,                           ) \
    M(Object,      PontoPartida,                              OptNil, Pessoa2,                    ) \
    M(Text,        PortoChegada,                              OptNil, ,                           ) \
    M(Object,      PortoDestino,                              OptNil, Porto2,                     ) \
    M(Object,      PortoOrigem,                               OptNil, Porto2,                     ) \
    M(Text,        PortoSaida,                                OptNil, ,                           ) \
    M(Object,      PortoViagemDestino,                        OptNil, PortoViagem2,               ) \
    M(Object,      PortoViagemOrigem,                         OptNil, PortoViagem2,               ) \
    M(Bool,        PossuiGenset,                              Opt,    ,                           ) \
    M(Bool,        PossuiPendenciaRoteirizacao,               Opt,    ,                           ) \
    M(Text,        PrevisaoEntregaTransportador,              OptNil, ,                           ) \
    M(Object,      ProcessamentoEspecial,                     OptNil, TipoDetalhe2,               ) \
    M(Object,      ProdutoPredominante,                       OptNil, Produto3,                   ) \
    M(Bool,        ProdutoVolumoso,                           Opt,    ,                           ) \
    M(ObjectArray, Produtos,                                  OptNil, ArrayOfProduto,             "Produto") \
    M(Object,      PropostaComercial,                         OptNil, PropostaComercial2,         ) \
    M(Int,         ProtocoloCarga,                            Opt,    ,                           ) \
    M(Int64,       ProtocoloCotacao,                          Opt,    ,                           ) \
    M(Int,         ProtocoloPedido,                           Opt,    ,                           ) \
    M(Object,      ProvedorOS,                                OptNil, Pessoa2,                    ) \
    M(Int,         QuantidadeConhecimentosTaxaDocumentacao,   Opt,    ,                           ) \
    M(Int,         QuantidadeContainerBooking,                Opt,    ,                           ) \
    M(Int,         QuantidadeTipoContainerReserva,            Opt,    ,                           ) \
    M(Int,         QuantidadeVolumes,                         Opt,    ,                           ) \
    M(Bool,        RealizarCobrancaTaxaDocumentacao,          Opt,    ,                           ) \
    M(Object,      Recebedor,                                 OptNil, Pessoa2,                    ) \
    M(Text,        RefEXPTransferencia,                       OptNil, ,                           ) \
    M(Object,      RegiaoDestino,                             OptNil, Regiao2,                    ) \
    M(Object,      Remetente,                                 OptNil, Pessoa2,                    ) \
    M(Text,        Reserva,                                   OptNil, ,                           ) \
    M(Text,        RestricaoEntrega,                          OptNil, ,                           ) \
    M(Text,        Resumo,                                    OptNil, ,                           ) \
    M(Text,        RotaEmbarcador,                            OptNil, ,                           ) \
    M(Text,        SenhaAgendamentoEntrega,                   OptNil, ,                           ) \
    M(Enum,        SituacaoCarga,                             Opt,    SituacaoCarga,              ) \
    M(Enum,        StatusEXP,                                 OptNil, StatusEXP,                  ) \
    M(Enum,        StatusPedidoEmbarcador,                    OptNil, StatusPedidoEmbarcador,     ) \
    M(Int,         TaraContainer,                             Opt,    ,                           ) \
    M(Text,        Temperatura,                               OptNil, ,                           ) \
    M(Text,        TemperaturaObservacao,                     OptNil, ,                           ) \
    M(Object,      TerminalPortoDestino,                      OptNil, TerminalPorto2,             ) \
    M(Object,      TerminalPortoOrigem,                       OptNil, TerminalPorto2,             ) \
    M(Enum,        TipoCalculoCargaFracionada,                OptNil, TipoCalculoCargaFracionada, ) \
    M(Object,      TipoCargaEmbarcador,                       OptNil, TipoCargaEmbarcador2,       ) \
    M(Object,      TipoContainerReserva,                      OptNil, TipoContainer2,             ) \
    M(Enum,        TipoDocumentoAverbacao,                    OptNil, TipoDocumentoAverbacao,     ) \
    M(Text,        TipoEmbarque,                              OptNil, ,                           ) \
    M(Object,      TipoOperacao,                              OptNil, TipoOperacao2,              ) \
    M(Enum,        TipoPagamento,                             Opt,    TipoPagamento,              ) \
    M(Enum,        TipoPedido,                                OptNil, TipoPedido,                 ) \
    M(Enum,        TipoProbe,                                 OptNil, TipoProbe,                  ) \
    M(Enum,        TipoPropostaFeeder,                        OptNil, TipoPropostaFeeder,         ) \
    M(Enum,        TipoRateioProdutos,                        Opt,    TipoRateioProdutos,         ) \
    M(Text,        TipoSeguro,                                OptNil, ,                           ) \
    M(Text,        TipoServico,                               OptNil, ,                           ) \
    M(Enum,        TipoServicoCarga,                          OptNil, TipoServicoCarga,           ) \
    M(Enum,        TipoTomador,                               Opt,    TipoTomador,                ) \
    M(Object,      Tomador,                                   OptNil, Pessoa2,                    ) \
    M(ObjectArray, Transbordo,                                OptNil, ArrayOfTransbordo,          "Transbordo") \
    M(Object,      TransportadoraEmitente,                    OptNil, Empresa3,                   ) \
    M(Bool,        UsarOutroEnderecoDestino,                  Opt,    ,                           ) \
    M(Bool,        UsarOutroEnderecoOrigem,                   Opt,    ,                           ) \
    M(Text,        UsuarioCriacaoRemessa,                     OptNil, ,                           ) \
    M(Bool,        UtilizarTipoTomadorInformado,              Opt,    ,                           ) \
    M(Bool,        ValidarNumeroContainer,                    Opt,    ,                           ) \
    M(Decimal,     ValorCusteioSVM,                           Opt,    ,                           ) \
    M(Decimal,     ValorCustoFrete,                           Opt,    ,                           ) \
    M(Decimal,     ValorDescarga,                             Opt,    ,                           ) \
    M(Object,      ValorFrete,                                OptNil, FreteValor2,                ) \
    M(Bool,        ValorFreteCalculado,                       Opt,    ,                           ) \
    M(Decimal,     ValorFreteCobradoCliente,                  Opt,    ,                           ) \
    M(Object,      ValorFreteFilialEmissora,                  OptNil, FreteValor2,                ) \
    M(Decimal,     ValorFreteInformativo,                     Opt,    ,                           ) \
    M(Decimal,     ValorPedagio,                              Opt,    ,                           ) \
    M(Decimal,     ValorTaxaDocumento,                        Opt,    ,                           ) \
    M(Decimal,     ValorTaxaFeeder,                           Opt,    ,                           ) \
    M(Decimal,     ValorTotalPaletes,                         Opt,    ,                           ) \
    M(Decimal,     ValorTotalPedido,                          Opt,    ,                           ) \
    M(Object,      Veiculo,                                   OptNil, Veiculo4,                   ) \
    M(Object,      VeiculoDaNota,                             OptNil, Veiculo4,                   ) \
    M(Text,        Vendedor,                                  OptNil, ,                           ) \
    M(Object,      ViaTransporte,                             OptNil, ViaTransporte2,             ) \
    M(Object,      Viagem,                                    OptNil, Viagem2,                    ) \
    M(Bool,        ViagemJaFoiFinalizada,                     Opt,    ,                           ) \
    M(Object,      ViagemLongoCurso,                          OptNil, Viagem2,                    ) \
    M(Object,      ZonaTransporte,                            OptNil, TipoDetalhe2,               )
SOAP_CONTRACT(CargaIntegracao2, FREIGHT_CargaIntegracao2)
SOAP_ELEMENT(CargaIntegracao, CargaIntegracao2)

#define FREIGHT_CargaIntegracaoCompleta2(M) \
    M(Text,        DataCriacaoCarga,           OptNil, ,              ) \
    M(Bool,        FecharCargaAutomaticamente, OptNil, ,              ) \
    M(Object,      Filial,                     OptNil, Filial4,       ) \
    M(Text,        NumeroCarga,                OptNil, ,              ) \
    M(Text,        NumeroPreCarga,             OptNil, ,              ) \
    M(ObjectArray, Pedidos,                    OptNil, ArrayOfPedido, "Pedido")
SOAP_CONTRACT(CargaIntegracaoCompleta2, FREIGHT_CargaIntegracaoCompleta2)
SOAP_ELEMENT(CargaIntegracaoCompleta, CargaIntegracaoCompleta2)

#define FREIGHT_CargaPreCalculoFrete2(M) \
    M(ObjectArray, DadosPedidos,          OptNil, ArrayOfCargaPreCalculoFreteDadosPedido, "CargaPreCalculoFreteDadosPedido") \
    M(Int,         ProtocoloCarga,        Opt,    ,                                       ) \
    M(Text,        ProtocoloTipoOperacao, OptNil, ,                                       )
SOAP_CONTRACT(CargaPreCalculoFrete2, FREIGHT_CargaPreCalculoFrete2)
SOAP_ELEMENT(CargaPreCalculoFrete, CargaPreCalculoFrete2)

#define FREIGHT_CargaPreCalculoFreteDadosPedido2(M) \
    M(Decimal, PesoCargaPedido, Opt, , ) \
    M(Int,     ProtocoloPedido, Opt, , )
SOAP_CONTRACT(CargaPreCalculoFreteDadosPedido2, FREIGHT_CargaPreCalculoFreteDadosPedido2)
SOAP_ELEMENT(CargaPreCalculoFreteDadosPedido, CargaPreCalculoFreteDadosPedido2)

#define FREIGHT_CargaRotaFrete2(M) \
    M(Text, Polilinha,                   OptNil, ,                            ) \
    M(Int,  ProtocoloCarga,              Opt,    ,                            ) \
    M(Int,  TempoViagemMinutos,          Opt,    ,                            ) \
    M(Enum, TipoUltimoPontoRoteirizacao, OptNil, TipoUltimoPontoRoteirizacao, )
SOAP_CONTRACT(CargaRotaFrete2, FREIGHT_CargaRotaFrete2)
SOAP_ELEMENT(CargaRotaFrete, CargaRotaFrete2)

#define FREIGHT_CargaSituacao2(M) \
    M(Text, Mensagem,       OptNil, ,              ) \
    M(Text, NumeroCarga,    OptNil, ,              ) \
    M(Int,  ProtocoloCarga, Opt,    ,              ) \
    M(Enum, SituacaoCarga,  Opt,    SituacaoCarga, )
SOAP_CONTRACT(CargaSituacao2, FREIGHT_CargaSituacao2)
SOAP_ELEMENT(CargaSituacao, CargaSituacao2)

#define FREIGHT_CodigosIntegracao2(M) \
    M(Text, CodigoIntegracaoFilial, OptNil, , ) \
    M(Text, NumeroCarga,            OptNil, , ) \
    M(Text, NumeroPedidoEmbarcador, OptNil, , )
SOAP_CONTRACT(CodigosIntegracao2, FREIGHT_CodigosIntegracao2)
SOAP_ELEMENT(CodigosIntegracao, CodigosIntegracao2)

#define FREIGHT_DadosTransporte2(M) \
    M(ObjectArray, Motoristas,     OptNil, ArrayOfMotorista2, "Motorista") \
    M(Text,        NumeroCarga,    OptNil, ,                  ) \
    M(Int,         ProtocoloCarga, Opt,    ,                  ) \
    M(Object,      Reboque1,       OptNil, Veiculo4,          ) \
    M(Object,      Reboque2,       OptNil, Veiculo4,          ) \
    M(Object,      Transportador,  OptNil, Empresa3,          ) \
    M(Object,      Veiculo,        OptNil, Veiculo4,          )
SOAP_CONTRACT(DadosTransporte2, FREIGHT_DadosTransporte2)
SOAP_ELEMENT(DadosTransporte, DadosTransporte2)

#define FREIGHT_DadosTransporteMaritimo2(M) \
    M(Text, CodigoContratoFOB,                    OptNil, ,             ) \
    M(Text, CodigoIdentificacaoCarga,             OptNil, ,             ) \
    M(Text, CodigoNCM,                            OptNil, ,             ) \
    M(Text, CodigoPortoCarregamentoTransbordo,    OptNil, ,             ) \
    M(Text, CodigoPortoDestinoTransbordo,         OptNil, ,             ) \
    M(Text, CodigoRota,                           OptNil, ,             ) \
    M(Text, CodigoViagem,                         OptNil, ,             ) \
    M(Text, DataBooking,                          OptNil, ,             ) \
    M(Text, DataDepositoContainer,                OptNil, ,             ) \
    M(Text, DataETADestino,                       OptNil, ,             ) \
    M(Text, DataETADestinoFinal,                  OptNil, ,             ) \
    M(Text, DataETASegundaOrigem,                 OptNil, ,             ) \
    M(Text, DataETASegundoDestino,                OptNil, ,             ) \
    M(Text, DataETATransbordo,                    OptNil, ,             ) \
    M(Text, DataETSTransbordo,                    OptNil, ,             ) \
    M(Text, DataRetiradaContainerDestino,         OptNil, ,             ) \
    M(Text, DescricaoIdentificacaoCarga,          OptNil, ,             ) \
    M(Text, DescricaoPortoCarregamentoTransbordo, OptNil, ,             ) \
    M(Text, DescricaoPortoDestinoTransbordo,      OptNil, ,             ) \
    M(Enum, FretePrepaid,                         Opt,    FretePrepaid, ) \
    M(Text, Halal,                                OptNil, ,             ) \
    M(Text, Incoterm,                             OptNil, ,             ) \
    M(Text, MensagemTransbordo,                   OptNil, ,             ) \
    M(Text, MetragemCarga,                        OptNil, ,             ) \
    M(Text, NomeNavioTransbordo,                  OptNil, ,             ) \
    M(Text, NumeroBL,                             OptNil, ,             ) \
    M(Text, NumeroViagem,                         OptNil, ,             ) \
    M(Text, NumeroViagemTransbordo,               OptNil, ,             ) \
    M(Text, SegundaDataDeadLineCarga,             OptNil, ,             ) \
    M(Text, SegundaDataDeadLineDraf,              OptNil, ,             ) \
    M(Text, TipoEnvio,                            OptNil, ,             ) \
    M(Text, Transbordo,                           OptNil, ,             )
SOAP_CONTRACT(DadosTransporteMaritimo2, FREIGHT_DadosTransporteMaritimo2)
SOAP_ELEMENT(DadosTransporteMaritimo, DadosTransporteMaritimo2)

#define FREIGHT_Despachante2(M) \
    M(Text, Codigo,    OptNil, , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(Despachante2, FREIGHT_Despachante2)
SOAP_ELEMENT(Despachante, Despachante2)

#define FREIGHT_EmbarqueContainer2(M) \
    M(Text, CodigoIntegracaoContainer, OptNil, , ) \
    M(Text, DataEmbarque,              OptNil, , ) \
    M(Text, Descricao,                 OptNil, , )
SOAP_CONTRACT(EmbarqueContainer2, FREIGHT_EmbarqueContainer2)
SOAP_ELEMENT(EmbarqueContainer, EmbarqueContainer2)

#define FREIGHT_Especie2(M) \
    M(Text, Codigo,    OptNil, , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(Especie2, FREIGHT_Especie2)
SOAP_ELEMENT(Especie, Especie2)

#define FREIGHT_InLand2(M) \
    M(Text, Codigo,    OptNil, , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(InLand2, FREIGHT_InLand2)
SOAP_ELEMENT(InLand, InLand2)

#define FREIGHT_NavioViagem2(M) \
    M(Text, Codigo,         OptNil, , ) \
    M(Text, DataDeadLCarga, OptNil, , ) \
    M(Text, DataDeadLine,   OptNil, , ) \
    M(Text, Nome,           OptNil, , )
SOAP_CONTRACT(NavioViagem2, FREIGHT_NavioViagem2)
SOAP_ELEMENT(NavioViagem, NavioViagem2)

#define FREIGHT_NotaFiscal4(M) \
    M(Text,        Chave,                  OptNil, ,                       ) \
    M(DateTime,    DataEmissao,            Opt,    ,                       ) \
    M(Object,      Destinatario,           OptNil, Pessoa2,                ) \
    M(Object,      Emitente,               OptNil, Pessoa2,                ) \
    M(Int,         Numero,                 Opt,    ,                       ) \
    M(Decimal,     Peso,                   Opt,    ,                       ) \
    M(Bool,        PossuiCTe,              Opt,    ,                       ) \
    M(Bool,        PossuiNFS,              Opt,    ,                       ) \
    M(Bool,        PossuiNFSManual,        Opt,    ,                       ) \
    M(ObjectArray, Produtos,               OptNil, ArrayOfProduto,         "Produto") \
    M(Text,        Serie,                  OptNil, ,                       ) \
    M(Enum,        TipoOperacaoNotaFiscal, Opt,    TipoOperacaoNotaFiscal, ) \
    M(Decimal,     Valor,                  Opt,    ,                       ) \
    M(Decimal,     ValorFrete,             Opt,    ,                       ) \
    M(Int,         Volumes,                Opt,    ,                       )
SOAP_CONTRACT(NotaFiscal4, FREIGHT_NotaFiscal4)
SOAP_ELEMENT(NotaFiscal, NotaFiscal4)

#define FREIGHT_Pedido7(M) \
    M(TextArray,   CNPJsDestinatariosNaoAutorizados,        OptNil, ArrayOfstring,             "string") \
    M(Bool,        CargaRefrigeradaPrecisaEnergia,          Opt,    ,                          ) \
    M(Object,      CentroCusto,                             OptNil, CentroCusto2,              ) \
    M(Int,         CodigoBooking,                           Opt,    ,                          ) \
    M(Int,         CodigoOrdemServico,                      Opt,    ,                          ) \
    M(Object,      Container,                               OptNil, Container2,                ) \
    M(Bool,        ContainerADefinir,                       Opt,    ,                          ) \
    M(Bool,        ContemCargaPerigosa,                     Opt,    ,                          ) \
    M(Bool,        ContemCargaRefrigerada,                  Opt,    ,                          ) \
    M(Decimal,     CubagemTotal,                            Opt,    ,                          ) \
    M(Text,        DataFinalCarregamento,                   OptNil, ,                          ) \
    M(Text,        DataInicioCarregamento,                  OptNil, ,                          ) \
    M(Text,        DataPrevisaoEntrega,                     OptNil, ,                          ) \
    M(Text,        DescricaoCarrierNavioViagem,             OptNil, ,                          ) \
    M(Text,        DescricaoTipoPropostaFeeder,             OptNil, ,                          ) \
    M(Object,      Destinatario,                            OptNil, Pessoa2,                   ) \
    M(Object,      Destino,                                 OptNil, Endereco2,                 ) \
    M(Object,      Embarcador,                              OptNil, Pessoa2,                   ) \
    M(Object,      EmpresaResponsavel,                      OptNil, Empresa4,                  ) \
    M(Bool,        ExecaoCap,                               OptNil, ,                          ) \
    M(Object,      Expedidor,                               OptNil, Pessoa2,                   ) \
    M(Enum,        FormaAverbacaoCTE,                       Opt,    FormaAverbacaoCTE,         ) \
    M(Bool,        NecessitaAverbacao,                      Opt,    ,                          ) \
    M(ObjectArray, NotasFiscais,                            OptNil, ArrayOfNotaFiscal,         "NotaFiscal") \
    M(Text,        NumeroBL,                                OptNil, ,                          ) \
    M(Text,        NumeroBooking,                           OptNil, ,                          ) \
    M(Text,        NumeroLacre1,                            OptNil, ,                          ) \
    M(Text,        NumeroLacre2,                            OptNil, ,                          ) \
    M(Text,        NumeroLacre3,                            OptNil, ,                          ) \
    M(Text,        NumeroOrdemServico,                      OptNil, ,                          ) \
    M(Text,        NumeroPedido,                            OptNil, ,                          ) \
    M(Text,        NumeroPedidoEmbarcador,                  OptNil, ,                          ) \
    M(Text,        Observacao,                              OptNil, ,                          ) \
    M(Text,        ObservacaoLocalEntrega,                  OptNil, ,                          ) \
    M(Text,        ObservacaoProposta,                      OptNil, ,                          ) \
    M(Text,        Ordem,                                   OptNil, ,                          ) \
    M(Object,      Origem,                                  OptNil, Endereco2,                 ) \
    M(Text,        PalletAgrupamento,                       OptNil, ,                          ) \
    M(Bool,        PedidoCancelado,                         Opt,    ,                          ) \
    M(Decimal,     PercentualADValorem,                     Opt,    ,                          ) \
    M(Decimal,     PesoBruto,                               Opt,    ,                          ) \
    M(Object,      PortoDestino,                            OptNil, Porto2,                    ) \
    M(Object,      PortoOrigem,                             OptNil, Porto2,                    ) \
    M(Bool,        PossuiCTe,                               Opt,    ,                          ) \
    M(Bool,        PossuiNFS,                               Opt,    ,                          ) \
    M(Bool,        PossuiNFSManual,                         Opt,    ,                          ) \
    M(ObjectArray, Produtos,                                OptNil, ArrayOfCargaPedidoProduto, "CargaPedidoProduto") \
    M(ObjectArray, ProdutosPedido,                          OptNil, ArrayOfProduto,            "Produto") \
    M(Object,      PropostaComercial,                       OptNil, PropostaComercial2,        ) \
    M(Int,         Protocolo,                               Opt,    ,                          ) \
    M(Object,      ProvedorOS,                              OptNil, Pessoa2,                   ) \
    M(Int,         QuantidadeConhecimentosTaxaDocumentacao, Opt,    ,                          ) \
    M(Int,         QuantidadeContainerBooking,              Opt,    ,                          ) \
    M(Int,         QuantidadeTipoContainerReserva,          Opt,    ,                          ) \
    M(Int,         QuantidadeVolumes,                       Opt,    ,                          ) \
    M(Bool,        RealizarCobrancaTaxaDocumentacao,        Opt,    ,                          ) \
    M(Object,      Recebedor,                               OptNil, Pessoa2,                   ) \
    M(Object,      Remetente,                               OptNil, Pessoa2,                   ) \
    M(Int,         TaraContainer,                           Opt,    ,                          ) \
    M(Text,        Temperatura,                             OptNil, ,                          ) \
    M(Text,        TemperaturaObservacao,                   OptNil, ,                          ) \
    M(Object,      TerminalPortoDestino,                    OptNil, TerminalPorto2,            ) \
    M(Object,      TerminalPortoOrigem,                     OptNil, TerminalPorto2,            ) \
    M(Object,      TipoCargaEmbarcador,                     OptNil, TipoCargaEmbarcador2,      ) \
    M(Object,      TipoContainerReserva,                    OptNil, TipoContainer2,            ) \
    M(Enum,        TipoDocumentoAverbacao,                  Opt,    TipoDocumentoAverbacao,    ) \
    M(Object,      TipoOperacao,                            OptNil, TipoOperacao2,             ) \
    M(Enum,        TipoPagamento,                           Opt,    TipoPagamento,             ) \
    M(Enum,        TipoPropostaFeeder,                      Opt,    TipoPropostaFeeder,        ) \
    M(Enum,        TipoRateio,                              Opt,    TipoEmissaoCTeDocumentos,  ) \
    M(Enum,        TipoServicoCarga,                        OptNil, TipoServicoCarga,          ) \
    M(Enum,        TipoTomador,                             Opt,    TipoTomador,               ) \
    M(Object,      Tomador,                                 OptNil, Pessoa2,                   ) \
    M(ObjectArray, Transbordo,                              OptNil, ArrayOfTransbordo,         "Transbordo") \
    M(Object,      TransportadoraEmitente,                  OptNil, Empresa4,                  ) \
    M(Object,      TransportadoraEmitentePedido,            OptNil, Empresa3,                  ) \
    M(Bool,        UsarOutroEnderecoDestino,                Opt,    ,                          ) \
    M(Bool,        UsarOutroEnderecoOrigem,                 Opt,    ,                          ) \
    M(Bool,        ValidarNumeroContainer,                  Opt,    ,                          ) \
    M(Decimal,     ValorDescarga,                           Opt,    ,                          ) \
    M(Object,      ValorFrete,                              OptNil, FreteValor2,               ) \
    M(Bool,        ValorFreteCalculado,                     Opt,    ,                          ) \
    M(Decimal,     ValorPedagio,                            Opt,    ,                          ) \
    M(Decimal,     ValorTaxaDocumento,                      Opt,    ,                          ) \
    M(Decimal,     ValorTotalPaletes,                       Opt,    ,                          ) \
    M(Object,      Viagem,                                  OptNil, Viagem2,                   ) \
    M(Bool,        ViagemJaFoiFinalizada,                   Opt,    ,                          ) \
    M(Object,      ViagemLongoCurso,                        OptNil, Viagem2,                   )
SOAP_CONTRACT(Pedido7, FREIGHT_Pedido7)
SOAP_ELEMENT(Pedido3, Pedido7)

#define FREIGHT_PortoViagem2(M) \
    M(Text, Codigo,    OptNil, , ) \
    M(Text, Descricao, OptNil, , ) \
    M(Text, Pais,      OptNil, , ) \
    M(Text, SiglaPais, OptNil, , )
SOAP_CONTRACT(PortoViagem2, FREIGHT_PortoViagem2)
SOAP_ELEMENT(PortoViagem, PortoViagem2)

#define FREIGHT_PostagemCorreios2(M) \
    M(Text, NumeroEtiqueta,         OptNil, , ) \
    M(Text, NumeroPedidoEmbarcador, OptNil, , ) \
    M(Text, PLP,                    OptNil, , )
SOAP_CONTRACT(PostagemCorreios2, FREIGHT_PostagemCorreios2)
SOAP_ELEMENT(PostagemCorreios, PostagemCorreios2)

#define FREIGHT_PracaValePedagio2(M) \
    M(Int,     CodigoPraca,          Opt,    , ) \
    M(Int,     ConcessionariaCodigo, Opt,    , ) \
    M(Text,    ConcessionariaNome,   OptNil, , ) \
    M(Text,    NomePraca,            OptNil, , ) \
    M(Text,    NomeRodovia,          OptNil, , ) \
    M(Decimal, Valor,                Opt,    , )
SOAP_CONTRACT(PracaValePedagio2, FREIGHT_PracaValePedagio2)
SOAP_ELEMENT(PracaValePedagio, PracaValePedagio2)

#define FREIGHT_Protocolos4(M) \
    M(Object, Destinatario,                  OptNil, Pessoa2, ) \
    M(Text,   ParametroIdentificacaoCliente, OptNil, ,        ) \
    M(Text,   RastreamentoPedido,            OptNil, ,        ) \
    M(Object, Remetente,                     OptNil, Pessoa2, ) \
    M(Int,    protocoloIntegracaoCarga,      Opt,    ,        ) \
    M(Int,    protocoloIntegracaoPedido,     Opt,    ,        )
SOAP_CONTRACT(Protocolos4, FREIGHT_Protocolos4)
SOAP_ELEMENT(Protocolos2, Protocolos4)

#define FREIGHT_RetornoBooking2(M) \
    M(Int,  CodigoMensagem,      Opt,    , ) \
    M(Text, Mensagem,            OptNil, , ) \
    M(Text, ProtocoloReferencia, OptNil, , ) \
    M(Bool, Status,              Opt,    , )
SOAP_CONTRACT(RetornoBooking2, FREIGHT_RetornoBooking2)
SOAP_ELEMENT(RetornoBooking, RetornoBooking2)

#define FREIGHT_ValePedagio2(M) \
    M(Bool,        CompraComEixosSuspensos, Opt,    ,                        ) \
    M(Text,        NumeroValePedagio,       OptNil, ,                        ) \
    M(Text,        Observacao,              OptNil, ,                        ) \
    M(ObjectArray, PracasValePedagio,       OptNil, ArrayOfPracaValePedagio, "PracaValePedagio") \
    M(Int,         ProtocoloCarga,          Opt,    ,                        ) \
    M(Int,         QuantidadeEixos,         Opt,    ,                        ) \
    M(Enum,        TipoIntegradora,         Opt,    TipoIntegracao,          ) \
    M(Decimal,     ValorTotalValePedagio,   Opt,    ,                        )
SOAP_CONTRACT(ValePedagio2, FREIGHT_ValePedagio2)
SOAP_ELEMENT(ValePedagio, ValePedagio2)

#define FREIGHT_ViaTransporte2(M) \
    M(Text, Codigo,    OptNil, , ) \
    M(Text, Descricao, OptNil, , )
SOAP_CONTRACT(ViaTransporte2, FREIGHT_ViaTransporte2)
SOAP_ELEMENT(ViaTransporte, ViaTransporte2)

}  // namespace freight

#undef SOAP_NS

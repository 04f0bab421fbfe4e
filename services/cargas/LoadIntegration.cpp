/*
 * Defines the load integration contracts declared in LoadIntegration.h and hands out their
 * registration rows. Each SOAP_CONTRACT_DEFINE expands the same FREIGHT_ row list that the header
 * gave to SOAP_CONTRACT, so one list drives both the declaration and the definition of a contract.
 * The kRows table then lists, for each contract, first the contract class and then its element
 * class. CargasLoadIntegrationRows returns that table as a pointer and a count.
 */
#include "services/cargas/LoadIntegration.h"

#include "services/cargas/CargasTypes.h"

// LoadIntegration.h undefines SOAP_NS at its end, so it has to be set again here, after both
// includes and before the SOAP_CONTRACT_DEFINE lines expand. Nothing in this file undefines it
// again.
#define SOAP_NS freight

namespace freight {

// One definition per contract, in the same order as the header, each pairing the class with the
// same row list that its SOAP_CONTRACT declaration used; the two must name the same list. Adding a
// contract needs four things that must agree: a forward declaration in the header, a row list with
// SOAP_CONTRACT and SOAP_ELEMENT there, a line here, and its two rows in kRows. Element classes
// such as AjusteDatasPedido get no line of their own here, only a row in kRows.
SOAP_CONTRACT_DEFINE(AjusteDatasPedido2, FREIGHT_AjusteDatasPedido2)
SOAP_CONTRACT_DEFINE(Booking2, FREIGHT_Booking2)
SOAP_CONTRACT_DEFINE(BookingContainer2, FREIGHT_BookingContainer2)
SOAP_CONTRACT_DEFINE(BookingContainerDetails2, FREIGHT_BookingContainerDetails2)
SOAP_CONTRACT_DEFINE(BookingPortage2, FREIGHT_BookingPortage2)
SOAP_CONTRACT_DEFINE(BookingPortageCargoDetails2, FREIGHT_BookingPortageCargoDetails2)
SOAP_CONTRACT_DEFINE(BookingPortageFreight2, FREIGHT_BookingPortageFreight2)
SOAP_CONTRACT_DEFINE(BookingPortageRoutingInformation2, FREIGHT_BookingPortageRoutingInformation2)
SOAP_CONTRACT_DEFINE(BookingStatus2, FREIGHT_BookingStatus2)
SOAP_CONTRACT_DEFINE(BookingStatusAir2, FREIGHT_BookingStatusAir2)
SOAP_CONTRACT_DEFINE(BookingStatusMaritme2, FREIGHT_BookingStatusMaritme2)
SOAP_CONTRACT_DEFINE(Carga4, FREIGHT_Carga4)
SOAP_CONTRACT_DEFINE(CargaAgrupadaAguardandoIntegracao2, FREIGHT_CargaAgrupadaAguardandoIntegracao2)
SOAP_CONTRACT_DEFINE(CargaAtualizacaoRolagem2, FREIGHT_CargaAtualizacaoRolagem2)
SOAP_CONTRACT_DEFINE(CargaCancelamento4, FREIGHT_CargaCancelamento4)
SOAP_CONTRACT_DEFINE(CargaDocumentos2, FREIGHT_CargaDocumentos2)
SOAP_CONTRACT_DEFINE(CargaFilhaAguardandoIntegracao2, FREIGHT_CargaFilhaAguardandoIntegracao2)
SOAP_CONTRACT_DEFINE(CargaIntegracao2, FREIGHT_CargaIntegracao2)
SOAP_CONTRACT_DEFINE(CargaIntegracaoCompleta2, FREIGHT_CargaIntegracaoCompleta2)
SOAP_CONTRACT_DEFINE(CargaPreCalculoFrete2, FREIGHT_CargaPreCalculoFrete2)
SOAP_CONTRACT_DEFINE(CargaPreCalculoFreteDadosPedido2, FREIGHT_CargaPreCalculoFreteDadosPedido2)
SOAP_CONTRACT_DEFINE(CargaRotaFrete2, FREIGHT_CargaRotaFrete2)
SOAP_CONTRACT_DEFINE(CargaSituacao2, FREIGHT_CargaSituacao2)
SOAP_CONTRACT_DEFINE(CodigosIntegracao2, FREIGHT_CodigosIntegracao2)
SOAP_CONTRACT_DEFINE(DadosTransporte2, FREIGHT_DadosTransporte2)
SOAP_CONTRACT_DEFINE(DadosTransporteMaritimo2, FREIGHT_DadosTransporteMaritimo2)
SOAP_CONTRACT_DEFINE(Despachante2, FREIGHT_Despachante2)
SOAP_CONTRACT_DEFINE(EmbarqueContainer2, FREIGHT_EmbarqueContainer2)
SOAP_CONTRACT_DEFINE(Especie2, FREIGHT_Especie2)
SOAP_CONTRACT_DEFINE(InLand2, FREIGHT_InLand2)
SOAP_CONTRACT_DEFINE(NavioViagem2, FREIGHT_NavioViagem2)
SOAP_CONTRACT_DEFINE(NotaFiscal4, FREIGHT_NotaFiscal4)
SOAP_CONTRACT_DEFINE(Pedido7, FREIGHT_Pedido7)
SOAP_CONTRACT_DEFINE(PortoViagem2, FREIGHT_PortoViagem2)
SOAP_CONTRACT_DEFINE(PostagemCorreios2, FREIGHT_PostagemCorreios2)
SOAP_CONTRACT_DEFINE(PracaValePedagio2, FREIGHT_PracaValePedagio2)
SOAP_CONTRACT_DEFINE(Protocolos4, FREIGHT_Protocolos4)
SOAP_CONTRACT_DEFINE(RetornoBooking2, FREIGHT_RetornoBooking2)
SOAP_CONTRACT_DEFINE(ValePedagio2, FREIGHT_ValePedagio2)
SOAP_CONTRACT_DEFINE(ViaTransporte2, FREIGHT_ViaTransporte2)

// Registration data in declaration order: each type class with its XML name, then its
// element class (with the XML name where the class bears another name).
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(AjusteDatasPedido2, "Dominio.ObjetosDeValor.WebService.Carga", "AjusteDatasPedido"),
    SOAP_ROW_CLASS(AjusteDatasPedido, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(Booking2, "Dominio.ObjetosDeValor.WebService.Carga", "Booking"),
    SOAP_ROW_CLASS(Booking, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingContainer2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingContainer"),
    SOAP_ROW_CLASS(BookingContainer, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingContainerDetails2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingContainerDetails"),
    SOAP_ROW_CLASS(BookingContainerDetails, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingPortage2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortage"),
    SOAP_ROW_CLASS(BookingPortage, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingPortageCargoDetails2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageCargoDetails"),
    SOAP_ROW_CLASS(BookingPortageCargoDetails, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingPortageFreight2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageFreight"),
    SOAP_ROW_CLASS(BookingPortageFreight, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingPortageRoutingInformation2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageRoutingInformation"),
    SOAP_ROW_CLASS(BookingPortageRoutingInformation, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingStatus2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatus"),
    SOAP_ROW_CLASS(BookingStatus, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingStatusAir2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatusAir"),
    SOAP_ROW_CLASS(BookingStatusAir, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(BookingStatusMaritme2, "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatusMaritme"),
    SOAP_ROW_CLASS(BookingStatusMaritme, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(Carga4, "Dominio.ObjetosDeValor.WebService.Carga", "Carga"),
    SOAP_ROW_CLASS(Carga2, "Dominio.ObjetosDeValor.WebService.Carga", "Carga"),
    SOAP_ROW_CLASS(CargaAgrupadaAguardandoIntegracao2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaAgrupadaAguardandoIntegracao"),
    SOAP_ROW_CLASS(CargaAgrupadaAguardandoIntegracao, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaAtualizacaoRolagem2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaAtualizacaoRolagem"),
    SOAP_ROW_CLASS(CargaAtualizacaoRolagem, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaCancelamento4, "Dominio.ObjetosDeValor.WebService.Carga", "CargaCancelamento"),
    SOAP_ROW_CLASS(CargaCancelamento2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaCancelamento"),
    SOAP_ROW_CLASS(CargaDocumentos2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaDocumentos"),
    SOAP_ROW_CLASS(CargaDocumentos, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaFilhaAguardandoIntegracao2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaFilhaAguardandoIntegracao"),
    SOAP_ROW_CLASS(CargaFilhaAguardandoIntegracao, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaIntegracao2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao"),
    SOAP_ROW_CLASS(CargaIntegracao, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaIntegracaoCompleta2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracaoCompleta"),
    SOAP_ROW_CLASS(CargaIntegracaoCompleta, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaPreCalculoFrete2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFrete"),
    SOAP_ROW_CLASS(CargaPreCalculoFrete, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaPreCalculoFreteDadosPedido2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFreteDadosPedido"),
    SOAP_ROW_CLASS(CargaPreCalculoFreteDadosPedido, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaRotaFrete2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaRotaFrete"),
    SOAP_ROW_CLASS(CargaRotaFrete, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CargaSituacao2, "Dominio.ObjetosDeValor.WebService.Carga", "CargaSituacao"),
    SOAP_ROW_CLASS(CargaSituacao, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(CodigosIntegracao2, "Dominio.ObjetosDeValor.WebService.Carga", "CodigosIntegracao"),
    SOAP_ROW_CLASS(CodigosIntegracao, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(DadosTransporte2, "Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporte"),
    SOAP_ROW_CLASS(DadosTransporte, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(DadosTransporteMaritimo2, "Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporteMaritimo"),
    SOAP_ROW_CLASS(DadosTransporteMaritimo, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(Despachante2, "Dominio.ObjetosDeValor.WebService.Carga", "Despachante"),
    SOAP_ROW_CLASS(Despachante, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(EmbarqueContainer2, "Dominio.ObjetosDeValor.WebService.Carga", "EmbarqueContainer"),
    SOAP_ROW_CLASS(EmbarqueContainer, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(Especie2, "Dominio.ObjetosDeValor.WebService.Carga", "Especie"),
    SOAP_ROW_CLASS(Especie, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(InLand2, "Dominio.ObjetosDeValor.WebService.Carga", "InLand"),
    SOAP_ROW_CLASS(InLand, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(NavioViagem2, "Dominio.ObjetosDeValor.WebService.Carga", "NavioViagem"),
    SOAP_ROW_CLASS(NavioViagem, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(NotaFiscal4, "Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal"),
    SOAP_ROW_CLASS(NotaFiscal, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(Pedido7, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido"),
    SOAP_ROW_CLASS(Pedido3, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido"),
    SOAP_ROW_CLASS(PortoViagem2, "Dominio.ObjetosDeValor.WebService.Carga", "PortoViagem"),
    SOAP_ROW_CLASS(PortoViagem, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(PostagemCorreios2, "Dominio.ObjetosDeValor.WebService.Carga", "PostagemCorreios"),
    SOAP_ROW_CLASS(PostagemCorreios, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(PracaValePedagio2, "Dominio.ObjetosDeValor.WebService.Carga", "PracaValePedagio"),
    SOAP_ROW_CLASS(PracaValePedagio, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(Protocolos4, "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos"),
    SOAP_ROW_CLASS(Protocolos2, "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos"),
    SOAP_ROW_CLASS(RetornoBooking2, "Dominio.ObjetosDeValor.WebService.Carga", "RetornoBooking"),
    SOAP_ROW_CLASS(RetornoBooking, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(ValePedagio2, "Dominio.ObjetosDeValor.WebService.Carga", "ValePedagio"),
    SOAP_ROW_CLASS(ValePedagio, "Dominio.ObjetosDeValor.WebService.Carga", ""),
    SOAP_ROW_CLASS(ViaTransporte2, "Dominio.ObjetosDeValor.WebService.Carga", "ViaTransporte"),
    SOAP_ROW_CLASS(ViaTransporte, "Dominio.ObjetosDeValor.WebService.Carga", ""),
};

// Builds the list from kRows itself, so the pointer refers to an array with static storage
// duration and stays usable after the call. The count is derived, not written out: sizeof kRows /
// sizeof kRows[0] divides the array's byte size by the size of one row. With forty contracts at
// two rows each it yields 80, and a row added to kRows is counted with no other change. Rows keep
// their table order, with each contract row ahead of its element row.
RowList CargasLoadIntegrationRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

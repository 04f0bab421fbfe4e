/*
 * Supplies the out-of-line half of the monitoring message types and the table that lists them for
 * registration. Each SOAP_CONTRACT_DEFINE receives the same member-list macro that the header
 * hands to SOAP_CONTRACT, in the header's order. The arrays come from the shared MONITORING_ARRAYS
 * list, so the header's aliases and these definitions always name the same 13 arrays. kRows holds
 * one row per contract class, element class and array (30 + 4 + 13 = 47), and TypeRows hands that
 * table out with its length.
 */
#include "services/auxiliary/monitoramento/MonitoramentoTypes.h"

// The header undefines SOAP_NS at its end, so it is set again for the definitions that follow.
#define SOAP_NS monitoring

namespace monitoring {

// The four element classes (Retorno, sgrCancelaProgramacaoResult, sgrRetornaReservasClienteResult,
// StatusVeiculo) get no definition line here; only the 30 contract classes do.
SOAP_CONTRACT_DEFINE(Retorno2, MONITORING_Retorno2)
SOAP_CONTRACT_DEFINE(sgrCancelaProgramacaoResult2, MONITORING_sgrCancelaProgramacaoResult2)
SOAP_CONTRACT_DEFINE(sgrAdicionarProgramacaoResult, MONITORING_sgrAdicionarProgramacaoResult)
SOAP_CONTRACT_DEFINE(sgrEditarProgramacaoResult, MONITORING_sgrEditarProgramacaoResult)
SOAP_CONTRACT_DEFINE(ReturnDataset, MONITORING_ReturnDataset)
SOAP_CONTRACT_DEFINE(sgrRetornaReservasClienteResult2, MONITORING_sgrRetornaReservasClienteResult2)
SOAP_CONTRACT_DEFINE(sgrRetornaReservasCliente, MONITORING_sgrRetornaReservasCliente)
SOAP_CONTRACT_DEFINE(Table1, MONITORING_Table1)
SOAP_CONTRACT_DEFINE(StatusVeiculo2, MONITORING_StatusVeiculo2)
SOAP_CONTRACT_DEFINE(programacao, MONITORING_programacao)
SOAP_CONTRACT_DEFINE(DestinatarioProgramacao, MONITORING_DestinatarioProgramacao)
SOAP_CONTRACT_DEFINE(Viagem, MONITORING_Viagem)
SOAP_CONTRACT_DEFINE(Entrega, MONITORING_Entrega)
SOAP_CONTRACT_DEFINE(NotaFiscal, MONITORING_NotaFiscal)
SOAP_CONTRACT_DEFINE(Item, MONITORING_Item)
SOAP_CONTRACT_DEFINE(ViagemPlanejada, MONITORING_ViagemPlanejada)
SOAP_CONTRACT_DEFINE(EntregaPlanejada, MONITORING_EntregaPlanejada)
SOAP_CONTRACT_DEFINE(RoteiroViagem, MONITORING_RoteiroViagem)
SOAP_CONTRACT_DEFINE(CoordenadaRoteiro, MONITORING_CoordenadaRoteiro)
SOAP_CONTRACT_DEFINE(RetornoDevolucao, MONITORING_RetornoDevolucao)
SOAP_CONTRACT_DEFINE(ItemDevolucao, MONITORING_ItemDevolucao)
SOAP_CONTRACT_DEFINE(Anomalia, MONITORING_Anomalia)
SOAP_CONTRACT_DEFINE(ItemAnomalia, MONITORING_ItemAnomalia)
SOAP_CONTRACT_DEFINE(NotaEntregue, MONITORING_NotaEntregue)
SOAP_CONTRACT_DEFINE(Indicadores, MONITORING_Indicadores)
SOAP_CONTRACT_DEFINE(Pessoa, MONITORING_Pessoa)
SOAP_CONTRACT_DEFINE(Motorista, MONITORING_Motorista)
SOAP_CONTRACT_DEFINE(Cliente, MONITORING_Cliente)
SOAP_CONTRACT_DEFINE(Transportadora, MONITORING_Transportadora)
SOAP_CONTRACT_DEFINE(Produto, MONITORING_Produto)
MONITORING_ARRAYS(SOAP_ARRAY_DEFINE)

namespace {

// Both wrappers pass nullptr as the middle argument of every row; being macros, they stay defined
// to the end of this file despite the enclosing namespace.
#define ROW_CLASS(cls, xml) SOAP_ROW_CLASS(cls, nullptr, xml)
#define ROW_ARRAY(name, xml) SOAP_ROW_ARRAY(name, nullptr, xml)

// Rows follow this array's order, not the header's. The name argument is empty except for the
// seven suffixed types, which carry the service's name without the suffix; for example, Retorno2
// is given "Retorno" and ArrayOfAnomalia2 "ArrayOfAnomalia".
const ::soap::TypeRow kRows[] = {
    ROW_CLASS(sgrRetornaReservasClienteResult2, "sgrRetornaReservasClienteResult"),
    ROW_CLASS(ReturnDataset, ""),
    ROW_ARRAY(ArrayOfEntrega, ""),
    ROW_ARRAY(ArrayOfTable1, ""),
    ROW_CLASS(sgrRetornaReservasCliente, ""),
    ROW_CLASS(sgrRetornaReservasClienteResult, ""),
    ROW_ARRAY(ArrayOfDestinatarioProgramacao, ""),
    ROW_CLASS(sgrAdicionarProgramacaoResult, ""),
    ROW_CLASS(Retorno2, "Retorno"),
    ROW_CLASS(Retorno, ""),
    ROW_CLASS(Table1, ""),
    ROW_CLASS(sgrCancelaProgramacaoResult2, "sgrCancelaProgramacaoResult"),
    ROW_CLASS(sgrCancelaProgramacaoResult, ""),
    ROW_CLASS(sgrEditarProgramacaoResult, ""),
    ROW_CLASS(programacao, ""),
    ROW_CLASS(DestinatarioProgramacao, ""),
    ROW_CLASS(Viagem, ""),
    ROW_ARRAY(ArrayOfAnomalia2, "ArrayOfAnomalia"),
    ROW_ARRAY(ArrayOfItemAnomalia, ""),
    ROW_CLASS(Anomalia, ""),
    ROW_CLASS(CoordenadaRoteiro, ""),
    ROW_CLASS(Indicadores, ""),
    ROW_ARRAY(ArrayOfCoordenadaRoteiro, ""),
    ROW_CLASS(RoteiroViagem, ""),
    ROW_ARRAY(ArrayOfEntregaPlanejada, ""),
    ROW_CLASS(ViagemPlanejada, ""),
    ROW_CLASS(EntregaPlanejada, ""),
    ROW_CLASS(StatusVeiculo2, "StatusVeiculo"),
    ROW_CLASS(StatusVeiculo, ""),
    ROW_CLASS(ItemAnomalia, ""),
    ROW_ARRAY(ArrayOfNotaEntregue2, "ArrayOfNotaEntregue"),
    ROW_CLASS(NotaEntregue, ""),
    ROW_ARRAY(ArrayOfIndicadores, ""),
    ROW_CLASS(Pessoa, ""),
    ROW_CLASS(Motorista, ""),
    ROW_CLASS(Item, ""),
    ROW_ARRAY(ArrayOfNotaFiscal, ""),
    ROW_CLASS(Entrega, ""),
    ROW_ARRAY(ArrayOfItem, ""),
    ROW_CLASS(NotaFiscal, ""),
    ROW_ARRAY(ArrayOfItemDevolucao, ""),
    ROW_CLASS(RetornoDevolucao, ""),
    ROW_CLASS(ItemDevolucao, ""),
    ROW_ARRAY(ArrayOfRetornoDevolucao2, "ArrayOfRetornoDevolucao"),
    ROW_CLASS(Cliente, ""),
    ROW_CLASS(Transportadora, ""),
    ROW_CLASS(Produto, ""),
};

}  // namespace

// Writes the row count (47) through count, which is dereferenced unconditionally and so must not
// be null. It returns the static table, so the pointer stays valid and callers read rows 0 to
// count-1.
const soap::TypeRow* TypeRows(size_t* count) {
    *count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

}  // namespace monitoring

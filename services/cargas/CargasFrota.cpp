/*
 * Emits the definitions of 44 freight contract classes and the table of type rows that registers
 * them, together with their element classes, with the SOAP runtime. Each SOAP_CONTRACT_DEFINE
 * pairs a class with the FREIGHT_ identifier bearing its own name. kRows then lists every such
 * class followed by its element class, with a dotted namespace path and a wire name.
 * CargasFrotaRows hands that table out as a pointer and count, and classes that share a wire name
 * are told apart there by namespace.
 */
#include "services/cargas/CargasFrota.h"

#include "services/cargas/CargasTypes.h"

// Defined before the contract definitions and left defined through the end of this file.
#define SOAP_NS freight

namespace freight {

// The order here matches the order of the contract rows in kRows. A class defined here without its
// two rows would not be part of what CargasFrotaRows returns. In kRows most pairs give the element
// class an empty wire name. Four pairs instead repeat the contract's wire name on the element row:
// BlocoCarregamento4 with BlocoCarregamento2, Carregamento3 with Carregamento2, Motorista6 with
// Motorista3, and Veiculo4 with Veiculo2. These are also the only pairs whose element class keeps
// a numeric suffix.
SOAP_CONTRACT_DEFINE(AgrupamentoCarga2, FREIGHT_AgrupamentoCarga2)
SOAP_CONTRACT_DEFINE(Anexo2, FREIGHT_Anexo2)
SOAP_CONTRACT_DEFINE(Averbacao2, FREIGHT_Averbacao2)
SOAP_CONTRACT_DEFINE(BlocoCarregamento4, FREIGHT_BlocoCarregamento4)
SOAP_CONTRACT_DEFINE(CargaPedidoProduto2, FREIGHT_CargaPedidoProduto2)
SOAP_CONTRACT_DEFINE(Carregamento3, FREIGHT_Carregamento3)
SOAP_CONTRACT_DEFINE(CarregamentoPreCarga2, FREIGHT_CarregamentoPreCarga2)
SOAP_CONTRACT_DEFINE(CentroCusto2, FREIGHT_CentroCusto2)
SOAP_CONTRACT_DEFINE(Container2, FREIGHT_Container2)
SOAP_CONTRACT_DEFINE(Distribuicao2, FREIGHT_Distribuicao2)
SOAP_CONTRACT_DEFINE(DivisaoCapacidadeModeloVeicular2, FREIGHT_DivisaoCapacidadeModeloVeicular2)
SOAP_CONTRACT_DEFINE(Doca2, FREIGHT_Doca2)
SOAP_CONTRACT_DEFINE(EDINotfis2, FREIGHT_EDINotfis2)
SOAP_CONTRACT_DEFINE(EmpresaResponsavel2, FREIGHT_EmpresaResponsavel2)
SOAP_CONTRACT_DEFINE(FaixaTemperatura2, FREIGHT_FaixaTemperatura2)
SOAP_CONTRACT_DEFINE(FreteNegociado2, FREIGHT_FreteNegociado2)
SOAP_CONTRACT_DEFINE(FreteNegociadoAprovador2, FREIGHT_FreteNegociadoAprovador2)
SOAP_CONTRACT_DEFINE(Funcionario2, FREIGHT_Funcionario2)
SOAP_CONTRACT_DEFINE(ModeloVeicular2, FREIGHT_ModeloVeicular2)
SOAP_CONTRACT_DEFINE(Motorista6, FREIGHT_Motorista6)
SOAP_CONTRACT_DEFINE(MotoristaContato2, FREIGHT_MotoristaContato2)
SOAP_CONTRACT_DEFINE(Navio2, FREIGHT_Navio2)
SOAP_CONTRACT_DEFINE(Porto2, FREIGHT_Porto2)
SOAP_CONTRACT_DEFINE(PropostaComercial2, FREIGHT_PropostaComercial2)
SOAP_CONTRACT_DEFINE(Schedule2, FREIGHT_Schedule2)
SOAP_CONTRACT_DEFINE(TerminalPorto2, FREIGHT_TerminalPorto2)
SOAP_CONTRACT_DEFINE(TipoCargaEmbarcador2, FREIGHT_TipoCargaEmbarcador2)
SOAP_CONTRACT_DEFINE(TipoContainer2, FREIGHT_TipoContainer2)
SOAP_CONTRACT_DEFINE(TipoDetalhe2, FREIGHT_TipoDetalhe2)
SOAP_CONTRACT_DEFINE(TipoOperacao2, FREIGHT_TipoOperacao2)
SOAP_CONTRACT_DEFINE(Transbordo2, FREIGHT_Transbordo2)
SOAP_CONTRACT_DEFINE(UnidadeDeMedida2, FREIGHT_UnidadeDeMedida2)
SOAP_CONTRACT_DEFINE(Viagem2, FREIGHT_Viagem2)
SOAP_CONTRACT_DEFINE(BlocoCarregamento3, FREIGHT_BlocoCarregamento3)
SOAP_CONTRACT_DEFINE(Equipamento2, FREIGHT_Equipamento2)
SOAP_CONTRACT_DEFINE(Marca2, FREIGHT_Marca2)
SOAP_CONTRACT_DEFINE(Modelo2, FREIGHT_Modelo2)
SOAP_CONTRACT_DEFINE(Proprietario2, FREIGHT_Proprietario2)
SOAP_CONTRACT_DEFINE(SegmentoVeiculo2, FREIGHT_SegmentoVeiculo2)
SOAP_CONTRACT_DEFINE(TecnologiaRastreador2, FREIGHT_TecnologiaRastreador2)
SOAP_CONTRACT_DEFINE(TipoComunicacaoRastreador2, FREIGHT_TipoComunicacaoRastreador2)
SOAP_CONTRACT_DEFINE(Veiculo4, FREIGHT_Veiculo4)
SOAP_CONTRACT_DEFINE(Fronteira2, FREIGHT_Fronteira2)
SOAP_CONTRACT_DEFINE(SubareaCliente2, FREIGHT_SubareaCliente2)

// Registration data in declaration order: each type class, then its element class.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(AgrupamentoCarga2, "Dominio.ObjetosDeValor.Embarcador.Carga", "AgrupamentoCarga"),
    SOAP_ROW_CLASS(AgrupamentoCarga, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Anexo2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Anexo"),
    SOAP_ROW_CLASS(Anexo, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Averbacao2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Averbacao"),
    SOAP_ROW_CLASS(Averbacao, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(BlocoCarregamento4, "Dominio.ObjetosDeValor.Embarcador.Carga", "BlocoCarregamento"),
    SOAP_ROW_CLASS(BlocoCarregamento2, "Dominio.ObjetosDeValor.Embarcador.Carga", "BlocoCarregamento"),
    SOAP_ROW_CLASS(CargaPedidoProduto2, "Dominio.ObjetosDeValor.Embarcador.Carga", "CargaPedidoProduto"),
    SOAP_ROW_CLASS(CargaPedidoProduto, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Carregamento3, "Dominio.ObjetosDeValor.Embarcador.Carga", "Carregamento"),
    SOAP_ROW_CLASS(Carregamento2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Carregamento"),
    SOAP_ROW_CLASS(CarregamentoPreCarga2, "Dominio.ObjetosDeValor.Embarcador.Carga", "CarregamentoPreCarga"),
    SOAP_ROW_CLASS(CarregamentoPreCarga, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(CentroCusto2, "Dominio.ObjetosDeValor.Embarcador.Carga", "CentroCusto"),
    SOAP_ROW_CLASS(CentroCusto, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Container2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Container"),
    SOAP_ROW_CLASS(Container, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Distribuicao2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Distribuicao"),
    SOAP_ROW_CLASS(Distribuicao, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(DivisaoCapacidadeModeloVeicular2, "Dominio.ObjetosDeValor.Embarcador.Carga", "DivisaoCapacidadeModeloVeicular"),
    SOAP_ROW_CLASS(DivisaoCapacidadeModeloVeicular, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Doca2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Doca"),
    SOAP_ROW_CLASS(Doca, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(EDINotfis2, "Dominio.ObjetosDeValor.Embarcador.Carga", "EDINotfis"),
    SOAP_ROW_CLASS(EDINotfis, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(EmpresaResponsavel2, "Dominio.ObjetosDeValor.Embarcador.Carga", "EmpresaResponsavel"),
    SOAP_ROW_CLASS(EmpresaResponsavel, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(FaixaTemperatura2, "Dominio.ObjetosDeValor.Embarcador.Carga", "FaixaTemperatura"),
    SOAP_ROW_CLASS(FaixaTemperatura, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(FreteNegociado2, "Dominio.ObjetosDeValor.Embarcador.Carga", "FreteNegociado"),
    SOAP_ROW_CLASS(FreteNegociado, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(FreteNegociadoAprovador2, "Dominio.ObjetosDeValor.Embarcador.Carga", "FreteNegociadoAprovador"),
    SOAP_ROW_CLASS(FreteNegociadoAprovador, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Funcionario2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Funcionario"),
    SOAP_ROW_CLASS(Funcionario, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(ModeloVeicular2, "Dominio.ObjetosDeValor.Embarcador.Carga", "ModeloVeicular"),
    SOAP_ROW_CLASS(ModeloVeicular, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Motorista6, "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"),
    SOAP_ROW_CLASS(Motorista3, "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"),
    SOAP_ROW_CLASS(MotoristaContato2, "Dominio.ObjetosDeValor.Embarcador.Carga", "MotoristaContato"),
    SOAP_ROW_CLASS(MotoristaContato, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Navio2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Navio"),
    SOAP_ROW_CLASS(Navio, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Porto2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Porto"),
    SOAP_ROW_CLASS(Porto, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(PropostaComercial2, "Dominio.ObjetosDeValor.Embarcador.Carga", "PropostaComercial"),
    SOAP_ROW_CLASS(PropostaComercial, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Schedule2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Schedule"),
    SOAP_ROW_CLASS(Schedule, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(TerminalPorto2, "Dominio.ObjetosDeValor.Embarcador.Carga", "TerminalPorto"),
    SOAP_ROW_CLASS(TerminalPorto, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(TipoCargaEmbarcador2, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoCargaEmbarcador"),
    SOAP_ROW_CLASS(TipoCargaEmbarcador, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(TipoContainer2, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoContainer"),
    SOAP_ROW_CLASS(TipoContainer, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(TipoDetalhe2, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoDetalhe"),
    SOAP_ROW_CLASS(TipoDetalhe, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(TipoOperacao2, "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao"),
    SOAP_ROW_CLASS(TipoOperacao, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Transbordo2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Transbordo"),
    SOAP_ROW_CLASS(Transbordo, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(UnidadeDeMedida2, "Dominio.ObjetosDeValor.Embarcador.Carga", "UnidadeDeMedida"),
    SOAP_ROW_CLASS(UnidadeDeMedida, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(Viagem2, "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem"),
    SOAP_ROW_CLASS(Viagem, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(BlocoCarregamento3, "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento"),
    SOAP_ROW_CLASS(BlocoCarregamento, "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", ""),
    SOAP_ROW_CLASS(Equipamento2, "Dominio.ObjetosDeValor.Embarcador.Frota", "Equipamento"),
    SOAP_ROW_CLASS(Equipamento, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(Marca2, "Dominio.ObjetosDeValor.Embarcador.Frota", "Marca"),
    SOAP_ROW_CLASS(Marca, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(Modelo2, "Dominio.ObjetosDeValor.Embarcador.Frota", "Modelo"),
    SOAP_ROW_CLASS(Modelo, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(Proprietario2, "Dominio.ObjetosDeValor.Embarcador.Frota", "Proprietario"),
    SOAP_ROW_CLASS(Proprietario, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(SegmentoVeiculo2, "Dominio.ObjetosDeValor.Embarcador.Frota", "SegmentoVeiculo"),
    SOAP_ROW_CLASS(SegmentoVeiculo, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(TecnologiaRastreador2, "Dominio.ObjetosDeValor.Embarcador.Frota", "TecnologiaRastreador"),
    SOAP_ROW_CLASS(TecnologiaRastreador, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(TipoComunicacaoRastreador2, "Dominio.ObjetosDeValor.Embarcador.Frota", "TipoComunicacaoRastreador"),
    SOAP_ROW_CLASS(TipoComunicacaoRastreador, "Dominio.ObjetosDeValor.Embarcador.Frota", ""),
    SOAP_ROW_CLASS(Veiculo4, "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"),
    SOAP_ROW_CLASS(Veiculo2, "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"),
    SOAP_ROW_CLASS(Fronteira2, "Dominio.ObjetosDeValor.Embarcador.Logistica", "Fronteira"),
    SOAP_ROW_CLASS(Fronteira, "Dominio.ObjetosDeValor.Embarcador.Logistica", ""),
    SOAP_ROW_CLASS(SubareaCliente2, "Dominio.ObjetosDeValor.Embarcador.Logistica", "SubareaCliente"),
    SOAP_ROW_CLASS(SubareaCliente, "Dominio.ObjetosDeValor.Embarcador.Logistica", ""),
};

// Returns the table's address and its row count. The count comes from the array size, so it
// follows edits to kRows; with 44 classes in pairs it is 88. kRows has static storage, so the
// pointer stays valid for the whole run and is never freed by the caller. The rows use four
// namespaces. Carga covers most classes, and Carga.MontagemCarga covers only BlocoCarregamento3
// and its element. Frota runs from Equipamento2 through Veiculo4, and Logistica covers Fronteira2
// and SubareaCliente2. BlocoCarregamento4 and BlocoCarregamento3 share the wire name
// BlocoCarregamento and differ only in that namespace.
RowList CargasFrotaRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

/*
 * Checks the freight contracts that RegisterCargas puts in the SOAP registry against hand-kept
 * tables of expected figures, one table per group of contracts. CheckPart walks a group's row list
 * and its table in step, looks up both classes of each contract, runs CheckMember over every
 * declared member, and calls Destroy to see which members a destroyed instance frees and in what
 * order. Destroy and several tests share the global g_destroyed, which Record fills only while it
 * is installed as the destroy observer. Registration happens once per suite in SetUpTestSuite, and
 * every test reads that shared registry. The remaining tests round-trip chosen contracts through
 * WriteDocument and ReadDocument to check namespaces, item names, null slots and destruction
 * chains.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/soap/Registry.h"
#include "platform/soap/Serializer.h"
#include "services/cargas/CargasFrota.h"
#include "services/cargas/CargasTypes.h"
#include "services/cargas/DocumentosCTe.h"
#include "services/cargas/Namespaces.h"
#include "services/cargas/NotasPedidos.h"
#include "services/cargas/Pessoas.h"
#include "services/cargas/Register.h"
#include "tests/platform/soap/SoapTestUtil.h"

// The party, waybill, load and invoice contracts, recomputed from their declarations and held
// against the figures the service publishes for them: identities, member counts, namespaces, kinds,
// item names, references and what destroying each one frees.
namespace {

using soap::Cat;
using soap::TypeEntry;

const std::string kRoot = "http://schemas.datacontract.org/2004/07/";

// One contract's expected figures. type and element name its two registered classes, xml is the
// XML name both carry, tail is the namespace suffix after kRoot, and members is the length of its
// declaration.
struct ContractFigures {
    const char* type;
    const char* element;
    const char* xml;
    const char* tail;
    int members;
    std::vector<const char*> frees;  // what destroying it frees, in this order
};

// The order of these rows must match the row list, because CheckPart compares rows[2k] and
// rows[2k+1] by index. For example, Cliente2 must be row 0 and Cliente row 1.
const ContractFigures kPessoas[] = {
    {"Cliente2", "Cliente", "Cliente", "Dominio.ObjetosDeValor", 46, {"Subareas"}},
    {"Empresa4", "Empresa2", "Empresa", "Dominio.ObjetosDeValor", 37, {}},
    {"Filial3", "Filial", "Filial", "Dominio.ObjetosDeValor", 4, {}},
    {"Localidade2", "Localidade", "Localidade", "Dominio.ObjetosDeValor", 9, {"Pais", "Regiao"}},
    {"Motorista5", "Motorista2", "Motorista", "Dominio.ObjetosDeValor", 5, {}},
    {"Banco2", "Banco", "Banco", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 2, {}},
    {"Certificado2", "Certificado", "Certificado", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 3,
     {"DataFim", "DataInicio"}},
    {"DadosBancarios2", "DadosBancarios", "DadosBancarios", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 6,
     {"Banco", "PortadorConta"}},
    {"Empresa3", "Empresa", "Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 19,
     {"Certificado", "DadosBancarios", "Endereco"}},
    {"GrupoPessoa2", "GrupoPessoa", "GrupoPessoa", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 4,
     {"ModelosVeiculares", "TiposOperacaoes"}},
    {"Pessoa2", "Pessoa", "Pessoa", "Dominio.ObjetosDeValor.Embarcador.Pessoas", 43,
     {"DadosBancarios", "Endereco", "GrupoPessoa", "MesoRegiao"}},
    {"Endereco2", "Endereco", "Endereco", "Dominio.ObjetosDeValor.Embarcador.Localidade", 18,
     {"Cidade", "DadosComplementares"}},
    {"EnderecoDadosComplementares2", "EnderecoDadosComplementares", "EnderecoDadosComplementares", "Dominio.ObjetosDeValor.Embarcador.Localidade", 4,
     {}},
    {"Pais2", "Pais", "Pais", "Dominio.ObjetosDeValor.Embarcador.Localidade", 3, {}},
    {"Regiao2", "Regiao", "Regiao", "Dominio.ObjetosDeValor.Embarcador.Localidade", 4, {}},
    {"Filial4", "Filial2", "Filial", "Dominio.ObjetosDeValor.Embarcador.Filial", 7, {"Endereco"}},
    {"PerfilAcesso2", "PerfilAcesso", "PerfilAcesso", "Dominio.ObjetosDeValor.Embarcador.Usuarios", 6, {}},
};

// In CTe3's frees the names do not form one alphabetical run: Seguros is followed by CTeAnulacao.
// The expected order is therefore not simply sorted member order, and it must be kept as written.
const ContractFigures kDocumentosCTe[] = {
    {"CTe3", "CTe2", "CTe", "Dominio.ObjetosDeValor.Embarcador.CTe", 67,
     {"Containers", "DocumentosAnteriores", "DocumentosAnterioresDePapel", "NFEs", "NotasFiscais",
     "ObservacoesContribuinte", "ObservacoesFisco", "OutrosDocumentos", "ProdutosPerigosos",
     "QuantidadesCarga", "Seguros", "CTeAnulacao", "CTeComplementar", "CTeSubstituicao", "DataCancelamento",
     "DataEmissao", "Destinatario", "Duplicata", "Emitente", "Expedidor", "InformacaoCarga",
     "InformacaoModal", "LocalidadeFimPrestacao", "LocalidadeInicioPrestacao", "ModalAereo",
     "ModalAquaviario", "ModalDutoviario", "ModalFerroviario", "ModalMultimodal", "ModalRodoviario",
     "ObservacoesGeral", "PesoTotal", "Recebedor", "Remetente", "Tomador", "ValorFrete"}},
    {"CTeAnulacao2", "CTeAnulacao", "CTeAnulacao", "Dominio.ObjetosDeValor.Embarcador.CTe", 2,
     {"DataAnulacao"}},
    {"CTeComplementar2", "CTeComplementar", "CTeComplementar", "Dominio.ObjetosDeValor.Embarcador.CTe", 1, {}},
    {"CTeSubstituicao2", "CTeSubstituicao", "CTeSubstituicao", "Dominio.ObjetosDeValor.Embarcador.CTe", 11,
     {"DataEmissao", "Valor"}},
    {"DocumentoAnterior2", "DocumentoAnterior", "DocumentoAnterior", "Dominio.ObjetosDeValor.Embarcador.CTe", 2,
     {"Emitente"}},
    {"DocumentoAnteriorPapel2", "DocumentoAnteriorPapel", "DocumentoAnteriorPapel", "Dominio.ObjetosDeValor.Embarcador.CTe", 5,
     {"DataEmissao", "Emitente"}},
    {"Duplicata2", "Duplicata", "Duplicata", "Dominio.ObjetosDeValor.Embarcador.CTe", 3,
     {"DataDuplicata", "ValorDuplicata"}},
    {"InformacaoCarga2", "InformacaoCarga", "InformacaoCarga", "Dominio.ObjetosDeValor.Embarcador.CTe", 9,
     {"DataEntregaContainer", "ValorCargaAverbacao", "ValorTotalCarga"}},
    {"InformacaoModal2", "InformacaoModal", "InformacaoModal", "Dominio.ObjetosDeValor.Embarcador.CTe", 25, {}},
    {"ModalAereo2", "ModalAereo", "ModalAereo", "Dominio.ObjetosDeValor.Embarcador.CTe", 8,
     {"Manuseios", "DataPrevistaEntrega", "ValorTarifa"}},
    {"ModalAereoManuseio2", "ModalAereoManuseio", "ModalAereoManuseio", "Dominio.ObjetosDeValor.Embarcador.CTe", 1,
     {}},
    {"ModalAquaviario2", "ModalAquaviario", "ModalAquaviario", "Dominio.ObjetosDeValor.Embarcador.CTe", 6,
     {"Balsas", "ValorAdicionalAfrmm", "ValorPrestacaoAfrmm"}},
    {"ModalAquaviarioBalsa2", "ModalAquaviarioBalsa", "ModalAquaviarioBalsa", "Dominio.ObjetosDeValor.Embarcador.CTe", 1,
     {}},
    {"ModalAquaviarioContainer2", "ModalAquaviarioContainer", "ModalAquaviarioContainer", "Dominio.ObjetosDeValor.Embarcador.CTe", 6,
     {"Documentos"}},
    {"ModalAquaviarioContainerDocumento2", "ModalAquaviarioContainerDocumento", "ModalAquaviarioContainerDocumento", "Dominio.ObjetosDeValor.Embarcador.CTe", 5,
     {"UnidadeMedidaRateada"}},
    {"ModalDutoviario2", "ModalDutoviario", "ModalDutoviario", "Dominio.ObjetosDeValor.Embarcador.CTe", 3,
     {"DataFimPrestacaoServico", "DataInicioPrestacaoServico", "ValorTarifa"}},
    {"ModalFerroviario2", "ModalFerroviario", "ModalFerroviario", "Dominio.ObjetosDeValor.Embarcador.CTe", 7,
     {"Ferrovias", "ValorFrete"}},
    {"ModalFerroviarioFerrovia2", "ModalFerroviarioFerrovia", "ModalFerroviarioFerrovia", "Dominio.ObjetosDeValor.Embarcador.CTe", 1,
     {}},
    {"ModalMultimodal2", "ModalMultimodal", "ModalMultimodal", "Dominio.ObjetosDeValor.Embarcador.CTe", 3,
     {"Containers"}},
    {"ModalMultimodalContainer2", "ModalMultimodalContainer", "ModalMultimodalContainer", "Dominio.ObjetosDeValor.Embarcador.CTe", 5,
     {"Documentos"}},
    {"ModalMultimodalContainerDocumento2", "ModalMultimodalContainerDocumento", "ModalMultimodalContainerDocumento", "Dominio.ObjetosDeValor.Embarcador.CTe", 5,
     {"UnidadeMedidaRateada"}},
    {"ModalRodoviario2", "ModalRodoviario", "ModalRodoviario", "Dominio.ObjetosDeValor.Embarcador.CTe", 6,
     {"Motoristas", "Veiculos"}},
    {"NFe2", "NFe", "NFe", "Dominio.ObjetosDeValor.Embarcador.CTe", 16,
     {"DataEmissao", "Peso", "PesoCubado", "Transportador", "Valor", "Volumes"}},
    {"NotaFiscal6", "NotaFiscal3", "NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe", 17,
     {"BaseCalculoICMS", "BaseCalculoICMSST", "DataEmissao", "Peso", "Valor", "ValorICMS", "ValorICMSST",
     "ValorProdutos"}},
    {"Observacao3", "Observacao2", "Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe", 2, {}},
    {"OutroDocumento2", "OutroDocumento", "OutroDocumento", "Dominio.ObjetosDeValor.Embarcador.CTe", 11,
     {"DataEmissao", "Peso", "Valor"}},
    {"ProdutoPerigoso2", "ProdutoPerigoso", "ProdutoPerigoso", "Dominio.ObjetosDeValor.Embarcador.CTe", 9,
     {"QuantidadeTotal"}},
    {"QuantidadeCarga2", "QuantidadeCarga", "QuantidadeCarga", "Dominio.ObjetosDeValor.Embarcador.CTe", 4,
     {"Quantidade", "UnidadeMedida"}},
    {"Seguro2", "Seguro", "Seguro", "Dominio.ObjetosDeValor.Embarcador.CTe", 6, {"Valor"}},
    {"UnidadeMedida3", "UnidadeMedida", "UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe", 2, {}},
    {"Observacao4", "Observacao", "Observacao", "Dominio.ObjetosDeValor.CTe", 2, {}},
    {"ICMS2", "ICMS", "ICMS", "Dominio.ObjetosDeValor.Embarcador.ICMS", 12,
     {"Aliquota", "PercentualInclusaoBC", "PercentualReducaoBC", "ValorBaseCalculoICMS",
     "ValorCreditoPresumido", "ValorICMS", "ValorTotalTributos"}},
    {"ISS2", "ISS", "ISS", "Dominio.ObjetosDeValor.Embarcador.ISS", 6,
     {"Aliquota", "PercentualRetencao", "ValorBaseCalculoISS", "ValorISS", "ValorRetencaoISS"}},
};

// BlocoCarregamento4 and BlocoCarregamento3 share the XML name BlocoCarregamento and differ only
// by namespace tail. SharedXmlNamesAreToldApartByNamespace checks that they are read back apart.
const ContractFigures kCargasFrota[] = {
    {"AgrupamentoCarga2", "AgrupamentoCarga", "AgrupamentoCarga", "Dominio.ObjetosDeValor.Embarcador.Carga", 2,
     {}},
    {"Anexo2", "Anexo", "Anexo", "Dominio.ObjetosDeValor.Embarcador.Carga", 3, {}},
    {"Averbacao2", "Averbacao", "Averbacao", "Dominio.ObjetosDeValor.Embarcador.Carga", 5, {}},
    {"BlocoCarregamento4", "BlocoCarregamento2", "BlocoCarregamento", "Dominio.ObjetosDeValor.Embarcador.Carga", 2,
     {}},
    {"CargaPedidoProduto2", "CargaPedidoProduto", "CargaPedidoProduto", "Dominio.ObjetosDeValor.Embarcador.Carga", 8,
     {"PesoTotalEmbalagem", "PesoUnitario", "Quantidade", "QuantidadePlanejada", "Valor", "ValorUnitario"}},
    {"Carregamento3", "Carregamento2", "Carregamento", "Dominio.ObjetosDeValor.Embarcador.Carga", 14,
     {"BlocosPedidosCarregamento", "Motorista", "Reboque1", "Veiculo"}},
    {"CarregamentoPreCarga2", "CarregamentoPreCarga", "CarregamentoPreCarga", "Dominio.ObjetosDeValor.Embarcador.Carga", 4,
     {"Motoristas", "Transportador", "Veiculo"}},
    {"CentroCusto2", "CentroCusto", "CentroCusto", "Dominio.ObjetosDeValor.Embarcador.Carga", 2, {}},
    {"Container2", "Container", "Container", "Dominio.ObjetosDeValor.Embarcador.Carga", 15,
     {"DencidadeProduto", "PesoLiquido", "TipoContainer", "Volume"}},
    {"Distribuicao2", "Distribuicao", "Distribuicao", "Dominio.ObjetosDeValor.Embarcador.Carga", 3,
     {"TipoOperacao", "TransportadorDistribuidor", "Veiculo"}},
    {"DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular", "DivisaoCapacidadeModeloVeicular", "Dominio.ObjetosDeValor.Embarcador.Carga", 6,
     {"Capacidade", "UnidadeDeMedida"}},
    {"Doca2", "Doca", "Doca", "Dominio.ObjetosDeValor.Embarcador.Carga", 1, {}},
    {"EDINotfis2", "EDINotfis", "EDINotfis", "Dominio.ObjetosDeValor.Embarcador.Carga", 3, {}},
    {"EmpresaResponsavel2", "EmpresaResponsavel", "EmpresaResponsavel", "Dominio.ObjetosDeValor.Embarcador.Carga", 2,
     {}},
    {"FaixaTemperatura2", "FaixaTemperatura", "FaixaTemperatura", "Dominio.ObjetosDeValor.Embarcador.Carga", 2,
     {}},
    {"FreteNegociado2", "FreteNegociado", "FreteNegociado", "Dominio.ObjetosDeValor.Embarcador.Carga", 3,
     {"Aprovadores"}},
    {"FreteNegociadoAprovador2", "FreteNegociadoAprovador", "FreteNegociadoAprovador", "Dominio.ObjetosDeValor.Embarcador.Carga", 2,
     {}},
    {"Funcionario2", "Funcionario", "Funcionario", "Dominio.ObjetosDeValor.Embarcador.Carga", 10,
     {"PerfilAcesso"}},
    {"ModeloVeicular2", "ModeloVeicular", "ModeloVeicular", "Dominio.ObjetosDeValor.Embarcador.Carga", 7,
     {"DivisaoCapacidade", "QuantidadeExtraExcedenteTolerado"}},
    {"Motorista6", "Motorista3", "Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga", 30,
     {"ListaContatos", "ListaDadosBancarios", "DadosBancarios", "Endereco", "Transportador"}},
    {"MotoristaContato2", "MotoristaContato", "MotoristaContato", "Dominio.ObjetosDeValor.Embarcador.Carga", 6,
     {}},
    {"Navio2", "Navio", "Navio", "Dominio.ObjetosDeValor.Embarcador.Carga", 10, {}},
    {"Porto2", "Porto", "Porto", "Dominio.ObjetosDeValor.Embarcador.Carga", 13, {"Empresa", "Localidade"}},
    {"PropostaComercial2", "PropostaComercial", "PropostaComercial", "Dominio.ObjetosDeValor.Embarcador.Carga", 2,
     {}},
    {"Schedule2", "Schedule", "Schedule", "Dominio.ObjetosDeValor.Embarcador.Carga", 9,
     {"PortoAtracacao", "TerminalAtracacao"}},
    {"TerminalPorto2", "TerminalPorto", "TerminalPorto", "Dominio.ObjetosDeValor.Embarcador.Carga", 12,
     {"Porto", "Terminal"}},
    {"TipoCargaEmbarcador2", "TipoCargaEmbarcador", "TipoCargaEmbarcador", "Dominio.ObjetosDeValor.Embarcador.Carga", 7,
     {}},
    {"TipoContainer2", "TipoContainer", "TipoContainer", "Dominio.ObjetosDeValor.Embarcador.Carga", 13,
     {"MetrosCubicos", "PesoLiquido", "PesoMaximo", "Tara", "Valor"}},
    {"TipoDetalhe2", "TipoDetalhe", "TipoDetalhe", "Dominio.ObjetosDeValor.Embarcador.Carga", 2, {}},
    {"TipoOperacao2", "TipoOperacao", "TipoOperacao", "Dominio.ObjetosDeValor.Embarcador.Carga", 11, {}},
    {"Transbordo2", "Transbordo", "Transbordo", "Dominio.ObjetosDeValor.Embarcador.Carga", 6,
     {"Navio", "Porto", "Terminal", "Viagem"}},
    {"UnidadeDeMedida2", "UnidadeDeMedida", "UnidadeDeMedida", "Dominio.ObjetosDeValor.Embarcador.Carga", 3,
     {}},
    {"Viagem2", "Viagem", "Viagem", "Dominio.ObjetosDeValor.Embarcador.Carga", 16,
     {"Schedules", "Navio", "PortoAtracacao", "TerminalAtracacao"}},
    {"BlocoCarregamento3", "BlocoCarregamento", "BlocoCarregamento", "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 2,
     {}},
    {"Equipamento2", "Equipamento", "Equipamento", "Dominio.ObjetosDeValor.Embarcador.Frota", 17,
     {"CapacidadeTanque", "CentroResultado", "Hodometro", "Horimetro"}},
    {"Marca2", "Marca", "Marca", "Dominio.ObjetosDeValor.Embarcador.Frota", 4, {}},
    {"Modelo2", "Modelo", "Modelo", "Dominio.ObjetosDeValor.Embarcador.Frota", 7, {"Marca"}},
    {"Proprietario2", "Proprietario", "Proprietario", "Dominio.ObjetosDeValor.Embarcador.Frota", 7,
     {"FornecedorValePedagio", "ResponsavelValePedagio", "TransportadorTerceiro", "ValorValePedagio"}},
    {"SegmentoVeiculo2", "SegmentoVeiculo", "SegmentoVeiculo", "Dominio.ObjetosDeValor.Embarcador.Frota", 2,
     {}},
    {"TecnologiaRastreador2", "TecnologiaRastreador", "TecnologiaRastreador", "Dominio.ObjetosDeValor.Embarcador.Frota", 3,
     {}},
    {"TipoComunicacaoRastreador2", "TipoComunicacaoRastreador", "TipoComunicacaoRastreador", "Dominio.ObjetosDeValor.Embarcador.Frota", 2,
     {}},
    {"Veiculo4", "Veiculo2", "Veiculo", "Dominio.ObjetosDeValor.Embarcador.Frota", 54,
     {"Anexos", "Equipamentos", "Motoristas", "Reboques", "CapacidadeMaximaTanque", "CentroResultado",
     "GrupoPessoaSegmento", "Modelo", "ModeloVeicular", "Proprietario", "SegmentoVeiculo",
     "TecnologiaRastreador", "TipoComunicacaoRastreador", "Transportador", "ValorContainerAverbacao"}},
    {"Fronteira2", "Fronteira", "Fronteira", "Dominio.ObjetosDeValor.Embarcador.Logistica", 5,
     {"FronteiraOutroLado", "Localidade"}},
    {"SubareaCliente2", "SubareaCliente", "SubareaCliente", "Dominio.ObjetosDeValor.Embarcador.Logistica", 5,
     {}},
};

// NotaFiscal5 is the largest contract in any table, with 90 members. Because Destroy keeps one
// entry per run of frees from the same member, its frees list needs one name per owning member,
// not one per freed object.
const ContractFigures kNotasPedidos[] = {
    {"Canhoto2", "Canhoto", "Canhoto", "Dominio.ObjetosDeValor.Embarcador.NFe", 12, {}},
    {"Lote2", "Lote", "Lote", "Dominio.ObjetosDeValor.Embarcador.NFe", 4,
     {"DataFabricacao", "DataValidade", "QuantidadeLote"}},
    {"NotaFiscal5", "NotaFiscal2", "NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe", 90,
     {"Containeres", "Produtos", "Volumes", "AliquotaICMS", "BaseCalculoICMS", "BaseCalculoST", "Canhoto",
     "Contabilizacao", "Cubagem", "Destinatario", "Emitente", "Expedidor", "KMRota", "MetroCubico",
     "PesoAferido", "PesoBruto", "PesoLiquido", "QuantidadePallets", "Recebedor", "TipoCarga", "Tomador",
     "Transportador", "Valor", "ValorCOFINS", "ValorComponenteAdValorem", "ValorComponenteAdicionalEntrega",
     "ValorComponenteDescarga", "ValorComponenteFreteCrossDocking", "ValorComponentePedagio",
     "ValorDesconto", "ValorFrete", "ValorFreteLiquido", "ValorICMS", "ValorIPI", "ValorImpostoImportacao",
     "ValorOutros", "ValorPIS", "ValorST", "ValorSeguro", "ValorTotalProdutos", "Veiculo", "VolumesTotal"}},
    {"NotaFiscalContabilizacao2", "NotaFiscalContabilizacao", "NotaFiscalContabilizacao", "Dominio.ObjetosDeValor.Embarcador.NFe", 18,
     {}},
    {"Volume2", "Volume", "Volume", "Dominio.ObjetosDeValor.Embarcador.NFe", 7, {"PesoBruto", "PesoLiquido"}},
    {"BlocosPedidosCarregamento2", "BlocosPedidosCarregamento", "BlocosPedidosCarregamento", "Dominio.ObjetosDeValor.Embarcador.Pedido", 2,
     {"BlocosCarregamento"}},
    {"CanalEntrega2", "CanalEntrega", "CanalEntrega", "Dominio.ObjetosDeValor.Embarcador.Pedido", 3,
     {"Filial"}},
    {"CanalVenda2", "CanalVenda", "CanalVenda", "Dominio.ObjetosDeValor.Embarcador.Pedido", 3, {"Filial"}},
    {"Deposito2", "Deposito", "Deposito", "Dominio.ObjetosDeValor.Embarcador.Pedido", 2, {}},
    {"FinalidadeProduto2", "FinalidadeProduto", "FinalidadeProduto", "Dominio.ObjetosDeValor.Embarcador.Pedido", 4,
     {"PlanoContaCredito", "PlanoContaDebito"}},
    {"LinhaSeparacao2", "LinhaSeparacao", "LinhaSeparacao", "Dominio.ObjetosDeValor.Embarcador.Pedido", 5,
     {"Filial"}},
    {"MarcaProduto2", "MarcaProduto", "MarcaProduto", "Dominio.ObjetosDeValor.Embarcador.Pedido", 2, {}},
    {"Produto3", "Produto", "Produto", "Dominio.ObjetosDeValor.Embarcador.Pedido", 63,
     {"Filiais", "Organizacao", "ProdutoDivisoesCapacidade", "ProdutoLotes", "Altura", "AlturaCM", "Camada",
     "Comprimento", "ComprimentoCM", "EnderecoProduto", "FinalidadeProduto", "Largura", "LarguraCM",
     "Lastro", "LinhaSeparacao", "MarcaProduto", "MetroCubito", "PesoLiquidoUnitario", "PesoTotalEmbalagem",
     "PesoUnitario", "QtdPalet", "Quantidade", "QuantidadeEmbalagem", "QuantidadePallet",
     "QuantidadePlanejada", "TipoEmbalagem", "ValorDesconto", "ValorTotal", "ValorUnitario"}},
    {"ProdutoDivisaoCapacidade2", "ProdutoDivisaoCapacidade", "ProdutoDivisaoCapacidade", "Dominio.ObjetosDeValor.Embarcador.Pedido", 7,
     {"Capacidade", "Quantidade", "QuantidadePlanejada", "UnidadeDeMedida"}},
    {"RateioFreteProduto2", "RateioFreteProduto", "RateioFreteProduto", "Dominio.ObjetosDeValor.Embarcador.Pedido", 10,
     {"ListaRateioComponentes", "ValorRateado", "ValorRateadoFreteLiquido", "ValorRateadoICMS",
     "ValorRateadoValePedagio"}},
    {"RateioFreteProdutoComponentes2", "RateioFreteProdutoComponentes", "RateioFreteProdutoComponentes", "Dominio.ObjetosDeValor.Embarcador.Pedido", 3,
     {"ValorRateadoComponete"}},
    {"TipoEmbalagem2", "TipoEmbalagem", "TipoEmbalagem", "Dominio.ObjetosDeValor.Embarcador.Pedido", 2, {}},
    {"Componente2", "Componente", "Componente", "Dominio.ObjetosDeValor.Embarcador.Frete", 3, {}},
    {"ComponenteAdicional2", "ComponenteAdicional", "ComponenteAdicional", "Dominio.ObjetosDeValor.Embarcador.Frete", 4,
     {"Componente", "ValorComponente"}},
    {"FreteRota2", "FreteRota", "FreteRota", "Dominio.ObjetosDeValor.Embarcador.Frete", 16,
     {"ValorFrete", "ValorFreteAPagar", "ValorFreteLeilao", "ValorFreteOperador", "ValorFreteTabelaFrete",
     "ValorPedagio"}},
    {"FreteValor2", "FreteValor", "FreteValor", "Dominio.ObjetosDeValor.Embarcador.Frete", 8,
     {"ComponentesAdicionais", "FreteFilialEmissora", "FreteProprio", "ICMS", "ISS",
     "ValorAReceberSemImpostoIncluso", "ValorPrestacaoServico", "ValorTotalAReceber"}},
    {"Documentacao2", "Documentacao", "Documentacao", "Dominio.ObjetosDeValor.Embarcador.Documentos", 13,
     {"PortoDestino", "PortoOrigem", "Viagem"}},
    {"Protocolos3", "Protocolos", "Protocolos", "Dominio.ObjetosDeValor.Embarcador.Documentos", 1, {}},
    {"CentroResultado3", "CentroResultado", "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro", 2,
     {}},
    {"Justificativa2", "Justificativa", "Justificativa", "Dominio.ObjetosDeValor.Embarcador.Financeiro", 3, {}},
    {"PlanoDeConta2", "PlanoDeConta", "PlanoDeConta", "Dominio.ObjetosDeValor.Embarcador.Financeiro", 4, {}},
    {"CentroResultado4", "CentroResultado2", "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2,
     {"Valor"}},
    {"ContaContabil2", "ContaContabil", "ContaContabil", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 1,
     {}},
    {"EnderecoProduto2", "EnderecoProduto", "EnderecoProduto", "Dominio.ObjetosDeValor.Embarcador.Produtos", 4,
     {"Filial"}},
};

// The expected figures for one group: the function that yields its row list, its table with the
// entry count, and totals summed over all of its contracts.
struct PartFigures {
    freight::RowList (*rows)();
    const ContractFigures* contracts;
    size_t count;
    int members, withDestructor, arrayMembers;
    std::map<std::string, int> perNamespace;
};

// The table size N is deduced from the array reference, so count always matches the table.
// kPessoas has 17 rows, so N is 17 and CheckPart expects 34 rows.
template <size_t N>
PartFigures Part(freight::RowList (*rows)(), const ContractFigures (&c)[N], int members, int withDestructor,
                 int arrayMembers, std::map<std::string, int> perNamespace) {
    return {rows, c, N, members, withDestructor, arrayMembers, std::move(perNamespace)};
}

// The setup order matters. The registry is emptied and the namespace settings are reset to a
// default-constructed NamespaceSettings, then FinalizeCargas runs before RegisterCargas. All tests
// then share this one registration.
class CargasContractsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        soap::RemClassRegistry().Clear();
        freight::Namespaces() = freight::NamespaceSettings();
        freight::FinalizeCargas();
        freight::RegisterCargas();
    }
    // Teardown empties the registry again and calls FinalizeCargas, so later suites do not see
    // these entries.
    static void TearDownTestSuite() {
        soap::RemClassRegistry().Clear();
        freight::FinalizeCargas();
    }
};

// Looks a class up by name in the "freight" scope and yields null when it is absent. Callers
// assert on the result before using it.
const TypeEntry* Find(const char* name) { return soap::RemClassRegistry().FindByName("freight", name); }

// Maps an array member's category to the item category its array declaration must have. Any
// category without a case here, array or not, maps to Variant.
Cat ItemCat(Cat member) {
    switch (member) {
    case Cat::ObjectArray: return Cat::Object;
    case Cat::EnumArray: return Cat::Enum;
    case Cat::TextArray: return Cat::Text;
    case Cat::IntArray: return Cat::Int;
    default: return Cat::Variant;
    }
}

// The item name an array member must carry: the XML name of its item type.
std::string ExpectedItem(const soap::ArrayDecl& a, bool* known) {
    *known = true;
    // Built-in item categories have fixed XML item names. Any other category is resolved through
    // the registry, by the array's scope and item type name.
    switch (a.item) {
    case Cat::Text: return "string";
    case Cat::Int: return "int";
    case Cat::Variant: return "anyType";
    default: break;
    }
    // An unregistered item type sets known to false and returns "". CheckMember then reports the
    // item type as unresolved instead of comparing against an empty name.
    const TypeEntry* item = soap::RemClassRegistry().FindByName(a.scope, a.itemType);
    *known = item != nullptr;
    return item ? std::string(item->xmlName) : "";
}

// Checks one member's kind, item name and reference; returns the unresolved type name or "".
std::string CheckMember(const soap::ContractDecl& d, int i) {
    const soap::MemberDecl& m = d.members[i];
    const std::string where = std::string(d.name) + "." + m.name;
    // Every member must be optional, nillable or not. Any other flag combination fails here.
    EXPECT_TRUE(m.flags == soap::kFlag_Opt || m.flags == soap::kFlag_OptNil) << where;
    // A member carries an item name exactly when its category is an array category. A plain member
    // with an item name fails, and so does an array member without one.
    EXPECT_EQ(*m.item != 0, soap::IsArrayCat(m.cat)) << where;
    // Members without a type name have nothing to resolve and end here.
    if (!*m.type) return "";
    auto& reg = soap::RemClassRegistry();
    const TypeEntry* t = reg.FindByName(d.scope, m.type);
    // An unknown type does not fail at this point. The name is returned and gathered into
    // CheckPart's unresolved set, which is checked once at the end of the group.
    if (!t) return m.type;
    if (m.cat == Cat::Enum) {
        EXPECT_EQ(t->kind, TypeEntry::Enumeration) << where;
    } else if (m.cat == Cat::Object) {
        // Object members must refer to the type class, never to the element class of the same
        // contract.
        EXPECT_TRUE(t->kind == TypeEntry::Class && !t->element) << where << ": a type class";
    } else {
        EXPECT_EQ(t->kind, TypeEntry::Array) << where;
        if (t->kind != TypeEntry::Array) return "";
        EXPECT_EQ(t->arrayDecl->item, ItemCat(m.cat)) << where;
        bool known = false;
        std::string item = ExpectedItem(*t->arrayDecl, &known);
        if (!known) return t->arrayDecl->itemType;
        EXPECT_EQ(item, m.item) << where;
        // The registry's own answer for member i must agree with the declared item name, as well
        // as with the name derived from the item type.
        EXPECT_EQ(reg.ItemName(d, i), m.item) << where << ": registered item name";
    }
    return "";
}

// Shared by Destroy and the destruction-order tests. Each user clears it, installs Record,
// destroys, and removes the observer straight after, so the list holds only that one destruction.
std::vector<const soap::TRemotable*> g_destroyed;
void Record(const soap::TRemotable* p) { g_destroyed.push_back(p); }

// Fills a contract one level deep, with an empty slot and one more element at the end of each
// array of contracts, destroys it and returns what it freed of its own, as member names.
std::vector<std::string> Destroy(const TypeEntry& e) {
    // The static_cast assumes every class created through a registered classRef is a Contract. An
    // entry that is not a Contract would break it.
    std::unique_ptr<soap::TRemotable> obj(e.classRef->create());
    auto& c = static_cast<soap::Contract&>(*obj);
    soaptest::FillAll(c, 3, 2, 1);
    const soap::ContractDecl& d = c.Declaration();
    std::map<const soap::TRemotable*, std::string> owned;
    for (int i = 0; i < d.count; ++i) {
        // A non-empty object array gets a null slot and then one fresh element. The new element is
        // created from the registry entry found by the dynamic type of element 0, so it matches
        // whatever FillAll put there. Empty arrays stay empty.
        if (d.members[i].cat == Cat::ObjectArray) {
            soap::ObjectArray& a = c.SlotObjects(i);
            if (!a.empty()) {
                const TypeEntry* item = soap::RemClassRegistry().FindByType(typeid(*a.At(0)));
                a.Add(nullptr);
                a.Add(std::unique_ptr<soap::TRemotable>(item->classRef->create()));
            }
            // Each non-null element in the array maps to the member name, so every freed element
            // can be traced back to its member. The null slot is skipped.
            for (size_t k = 0; k < a.size(); ++k)
                if (a.At(k)) owned[a.At(k)] = d.members[i].name;
        } else if (soap::IsObjectCat(d.members[i].cat) && c.SlotObject(i)) {
            owned[c.SlotObject(i)] = d.members[i].name;
        }
    }
    // The object is labelled as well, so its own destruction shows up in the result and Destroy
    // can tell whether it came last.
    owned[obj.get()] = "(itself)";
    g_destroyed.clear();
    soap::SetDestroyObserver(&Record);
    obj.reset();
    soap::SetDestroyObserver(nullptr);
    std::vector<std::string> freed;
    // Pointers not in owned are skipped, such as objects inside a nested contract. Consecutive
    // frees under the same name collapse into one entry. For example, three elements of Containers
    // freed in a row yield one "Containers". If frees under one name were split by another name,
    // that name would appear twice and the table comparison would fail.
    for (const soap::TRemotable* p : g_destroyed) {
        auto it = owned.find(p);
        if (it == owned.end()) continue;  // what a nested contract frees of its own
        if (freed.empty() || freed.back() != it->second || it->second == "(itself)") freed.push_back(it->second);
    }
    return freed;
}

void CheckPart(const PartFigures& part) {
    freight::RowList rows = part.rows();
    // Each contract contributes a type row then an element row, in table order. 17 contracts
    // therefore need 34 rows.
    ASSERT_EQ(rows.count, 2 * part.count) << "a type class and an element class per contract";
    int members = 0, withDestructor = 0, arrayMembers = 0;
    std::map<std::string, int> perNamespace;
    std::set<std::string> unresolved;
    for (size_t k = 0; k < part.count; ++k) {
        const ContractFigures& f = part.contracts[k];
        SCOPED_TRACE(f.type);
        EXPECT_STREQ(rows.rows[2 * k].name, f.type);
        EXPECT_STREQ(rows.rows[2 * k + 1].name, f.element);
        const TypeEntry* type = Find(f.type);
        const TypeEntry* element = Find(f.element);
        ASSERT_TRUE(type && element);
        // Both classes must carry the same kind, XML name and namespace. The reverse lookup by
        // namespace, XML name and element flag must return that same entry, so only the element
        // flag tells the two apart.
        for (const TypeEntry* e : {type, element}) {
            EXPECT_EQ(e->kind, TypeEntry::Class);
            EXPECT_EQ(e->xmlName, f.xml);
            EXPECT_EQ(e->ns, kRoot + f.tail);
            EXPECT_EQ(soap::RemClassRegistry().FindByXml(e->ns, e->xmlName, e->element), e);
        }
        EXPECT_FALSE(type->element);
        EXPECT_TRUE(element->element);
        // Both classes must point at one shared declaration object, not merely equal copies.
        const soap::ContractDecl& d = *type->classRef->decl;
        EXPECT_EQ(element->classRef->decl, &d);
        EXPECT_EQ(d.count, f.members);
        members += d.count;
        ++perNamespace[f.tail];
        bool owns = false;
        for (int i = 0; i < d.count; ++i) {
            // Names must be strictly increasing by strcmp, which also rules out duplicates. Byte
            // order puts uppercase first, so "CTeAnulacao" sorts before "Containers".
            if (i > 0) {
                EXPECT_LT(std::strcmp(d.members[i - 1].name, d.members[i].name), 0) << "member order";
            }
            std::string missing = CheckMember(d, i);
            if (!missing.empty()) unresolved.insert(missing);
            // The bool adds as 0 or 1.
            arrayMembers += soap::IsArrayCat(d.members[i].cat);
            owns = owns || d.members[i].cat == Cat::ObjectArray || soap::IsObjectCat(d.members[i].cat);
        }
        withDestructor += owns;
        std::vector<std::string> frees(f.frees.begin(), f.frees.end());
        std::vector<std::string> freed = Destroy(*type);
        // The last thing freed must be the object itself, so every owned member goes before its
        // owner. The rest must equal the table's list in order. An empty frees list means only
        // "(itself)" is freed.
        ASSERT_FALSE(freed.empty());
        EXPECT_EQ(freed.back(), "(itself)");
        freed.pop_back();
        EXPECT_EQ(freed, frees);
    }
    // The group totals are checked only after every contract has run, so a single wrong count
    // shows up as one mismatch here.
    EXPECT_EQ(members, part.members);
    EXPECT_EQ(withDestructor, part.withDestructor);
    EXPECT_EQ(arrayMembers, part.arrayMembers);
    EXPECT_EQ(perNamespace, part.perNamespace);
    EXPECT_EQ(unresolved, std::set<std::string>()) << "every referred type is registered";
}

// 220 is the sum of the member counts in kPessoas: 101 in Dominio.ObjetosDeValor, 77 in Pessoas,
// 29 in Localidade, 7 in Filial and 6 in Usuarios. The namespace counts add up to the 17 rows.
// Nine rows have a non-empty frees list, matching the 9 here.
TEST_F(CargasContractsTest, Pessoas) {
    CheckPart(Part(&freight::PessoasRows, kPessoas, 220, 9, 4,
                   {{"Dominio.ObjetosDeValor", 5},
                    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6},
                    {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4},
                    {"Dominio.ObjetosDeValor.Embarcador.Filial", 1},
                    {"Dominio.ObjetosDeValor.Embarcador.Usuarios", 1}}));
}

// The four namespace counts add up to the 33 rows of kDocumentosCTe. Eight rows have an empty
// frees list, leaving the 25 given for withDestructor.
TEST_F(CargasContractsTest, DocumentosCTe) {
    CheckPart(Part(&freight::DocumentosCTeRows, kDocumentosCTe, 269, 25, 19,
                   {{"Dominio.ObjetosDeValor.Embarcador.CTe", 30},
                    {"Dominio.ObjetosDeValor.CTe", 1},
                    {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1},
                    {"Dominio.ObjetosDeValor.Embarcador.ISS", 1}}));
}

// 33 + 1 + 8 + 2 gives the 44 rows of kCargasFrota. Each row's tail must fall under one of these
// four keys.
TEST_F(CargasContractsTest, CargasFrota) {
    CheckPart(Part(&freight::CargasFrotaRows, kCargasFrota, 342, 21, 16,
                   {{"Dominio.ObjetosDeValor.Embarcador.Carga", 33},
                    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1},
                    {"Dominio.ObjetosDeValor.Embarcador.Frota", 8},
                    {"Dominio.ObjetosDeValor.Embarcador.Logistica", 2}}));
}

// Seven namespaces share the 29 rows of kNotasPedidos. perNamespace is compared as a whole map, so
// an extra or missing key fails as surely as a wrong count.
TEST_F(CargasContractsTest, NotasPedidos) {
    CheckPart(Part(&freight::NotasPedidosRows, kNotasPedidos, 298, 18, 10,
                   {{"Dominio.ObjetosDeValor.Embarcador.NFe", 5},
                    {"Dominio.ObjetosDeValor.Embarcador.Pedido", 12},
                    {"Dominio.ObjetosDeValor.Embarcador.Frete", 4},
                    {"Dominio.ObjetosDeValor.Embarcador.Documentos", 2},
                    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 3},
                    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2},
                    {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1}}));
}

// One XML name in several namespaces: each contract reads back as itself, by namespace.
TEST_F(CargasContractsTest, SharedXmlNamesAreToldApartByNamespace) {
    // Each group holds contracts that share one XML name. Veiculo4 stands alone, so its namespace
    // check passes trivially, but it is still round-tripped.
    const std::vector<std::vector<const char*>> shared = {
        {"Empresa4", "Empresa3"},       {"Filial3", "Filial4"},
        {"Observacao3", "Observacao4"}, {"BlocoCarregamento4", "BlocoCarregamento3"},
        {"CentroResultado3", "CentroResultado4"}, {"NotaFiscal6", "NotaFiscal5"},
        {"Motorista5", "Motorista6"},   {"Veiculo4"},
    };
    for (auto& group : shared) {
        std::set<std::string> namespaces;
        for (const char* name : group) {
            const TypeEntry* e = Find(name);
            ASSERT_TRUE(e) << name;
            namespaces.emplace(e->ns);
            std::unique_ptr<soap::TRemotable> obj(e->classRef->create());
            auto& c = static_cast<soap::Contract&>(*obj);
            // Every contract in the group is filled and written, then read back with no hint of
            // its class. The reader can only pick the class from the document itself.
            soaptest::FillAll(c, 5, 1, 1);
            auto back = soap::ReadDocument(soap::WriteDocument(c));
            auto& read = static_cast<soap::Contract&>(*back);
            // The same declaration object after reading means the reader chose this exact
            // contract, not its namesake from another namespace.
            EXPECT_EQ(&read.Declaration(), &c.Declaration()) << name;
            EXPECT_EQ(soap::RemClassRegistry().FindByType(typeid(read))->xmlName, e->xmlName) << name;
        }
        // One namespace per contract: a set smaller than the group means two contracts with the
        // same name landed in one namespace.
        EXPECT_EQ(namespaces.size(), group.size()) << group[0];
    }
    // Empresa4 declares 37 members and Empresa3 declares 19. The two namesakes differ in shape,
    // not just in namespace.
    EXPECT_NE(Find("Empresa4")->classRef->decl->count, Find("Empresa3")->classRef->decl->count);
}

// Members named after a type: the contract UnidadeMedida3 in UnidadeMedida beside the
// enumeration UnidadeMedida2 in Unidade; enumeration members named after their enumeration.
TEST_F(CargasContractsTest, MembersThatBearATypeName) {
    // QuantidadeCarga2 has a member typed as the contract UnidadeMedida3 and another set from the
    // enumeration UnidadeMedida2. Both must survive together.
    freight::QuantidadeCarga2 q;
    auto unidade = std::make_unique<freight::UnidadeMedida3>();
    unidade->SetCodigo(7);
    q.SetUnidadeMedida(std::move(unidade));
    q.SetUnidade(freight::UnidadeMedida2::KG);
    freight::Cliente2 cliente;
    cliente.SetTipoArea(static_cast<freight::TipoArea>(1));
    cliente.SetLatitude(-23.550519912345678);
    std::string xml = soap::WriteDocument(q);
    // Unidade is written before UnidadeMedida, which follows the strcmp member order checked in
    // CheckPart.
    EXPECT_NE(soaptest::LocalForm(xml).find("<Unidade>KG</Unidade><UnidadeMedida><Codigo>7</Codigo></UnidadeMedida>"), std::string::npos)
        << xml;
    auto back = soap::ReadDocument(xml);
    auto& read = static_cast<freight::QuantidadeCarga2&>(*back);
    EXPECT_EQ(read.Unidade(), freight::UnidadeMedida2::KG);
    ASSERT_NE(read.UnidadeMedida(), nullptr);
    EXPECT_EQ(read.UnidadeMedida()->Codigo(), 7);
    auto c = soap::ReadDocument(soap::WriteDocument(cliente));
    // EXPECT_EQ on a double requires the written text to round-trip the value bit for bit. A
    // rounded or truncated decimal would fail.
    EXPECT_EQ(static_cast<freight::Cliente2&>(*c).Latitude(), -23.550519912345678);  // a double, not a text
    EXPECT_EQ(static_cast<int>(static_cast<freight::Cliente2&>(*c).TipoArea()), 1);
}

// A waybill writes only what was assigned; its freight value chain is freed once, innermost first.
TEST_F(CargasContractsTest, WaybillWritesWhatWasAssignedAndFreesItsChain) {
    auto cte = std::make_unique<freight::CTe3>();
    std::string empty = soaptest::LocalForm(soap::WriteDocument(*cte));
    // With nothing assigned, the document must end right after the start tag's namespace
    // attributes, with no child before the closing tag. The 23 is the length of the compared
    // suffix.
    EXPECT_EQ(empty.substr(empty.size() - 23), "/2001/XMLSchema\"></CTe>") << "no child";
    // Zero is assigned on purpose. A member is written because it was set, not because its value
    // is non-zero.
    cte->SetCFOP(0);
    std::string one = soaptest::LocalForm(soap::WriteDocument(*cte));
    EXPECT_NE(one.find("\"><CFOP>0</CFOP></CTe>"), std::string::npos) << one;

    auto frete = std::make_unique<freight::FreteValor2>();
    auto icms = std::make_unique<freight::ICMS2>();
    icms->SetCST("00");
    // The raw address is kept before ownership moves, so it can be matched against the destruction
    // record later.
    const soap::TRemotable* icmsPtr = icms.get();
    frete->SetICMS(std::move(icms));
    std::string xml = soap::WriteDocument(*frete);
    // The one child; its members travel in the namespace of their own contract.
    EXPECT_NE(soaptest::LocalForm(xml).find("\"><ICMS><CST>00</CST></ICMS></FreteValor>"), std::string::npos) << xml;
    // In the expanded form CST is qualified by the ICMS namespace, not the FreteValor one. The
    // child's members keep their own contract's namespace.
    EXPECT_NE(soaptest::ExpandedNames(xml).find("}ICMS\n{" + kRoot + "Dominio.ObjetosDeValor.Embarcador.ICMS}CST\n=00\n"),
              std::string::npos)
        << xml;
    const soap::TRemotable* fretePtr = frete.get();
    cte->SetValorFrete(std::move(frete));
    const soap::TRemotable* ctePtr = cte.get();
    g_destroyed.clear();
    soap::SetDestroyObserver(&Record);
    cte.reset();
    soap::SetDestroyObserver(nullptr);
    // Each object is freed once and innermost first: ICMS, then the FreteValor holding it, then
    // the CTe3 holding that.
    EXPECT_EQ(g_destroyed, (std::vector<const soap::TRemotable*>{icmsPtr, fretePtr, ctePtr}));
}

// Chains of a contract's own type: a trailer of a vehicle, the border on the other side.
TEST_F(CargasContractsTest, ChainsOfTheSameTypeAreFreedInnermostFirst) {
    auto fronteira = std::make_unique<freight::Fronteira2>();
    auto outro = std::make_unique<freight::Fronteira2>();
    auto outroLocal = std::make_unique<freight::Localidade2>();
    auto local = std::make_unique<freight::Localidade2>();
    // The expected order follows member order. FronteiraOutroLado sorts before Localidade, so the
    // other-side border goes first, with its locality before itself, then this border's locality,
    // then the border itself.
    std::vector<const soap::TRemotable*> expected = {outroLocal.get(), outro.get(), local.get(), fronteira.get()};
    outro->SetLocalidade(std::move(outroLocal));
    fronteira->SetFronteiraOutroLado(std::move(outro));
    fronteira->SetLocalidade(std::move(local));
    g_destroyed.clear();
    soap::SetDestroyObserver(&Record);
    fronteira.reset();
    soap::SetDestroyObserver(nullptr);
    EXPECT_EQ(g_destroyed, expected);

    freight::Veiculo4 veiculo;
    freight::ArrayOfVeiculo2 reboques;
    // The array holds one real trailer and one null slot. The round trip must keep both the length
    // and the null.
    reboques.Add(std::make_unique<freight::Veiculo4>());
    reboques.Add(nullptr);
    veiculo.SetReboques(std::move(reboques));
    auto back = soap::ReadDocument(soap::WriteDocument(veiculo));
    auto& read = static_cast<freight::Veiculo4&>(*back);
    ASSERT_EQ(read.Reboques().size(), 2u);
    EXPECT_NE(read.Reboques()[0], nullptr);
    EXPECT_EQ(read.Reboques()[1], nullptr);

    // A loading plan with only its order protocols: one array of "int" items.
    freight::Carregamento3 plan;
    // The brace list builds the integer array directly, with no contract elements involved.
    plan.SetProtocolosPedidos({4, 5});
    std::string xml = soap::WriteDocument(plan);
    EXPECT_NE(soaptest::LocalForm(xml).find("\"><ProtocolosPedidos><int>4</int><int>5</int></ProtocolosPedidos></Carregamento>"),
              std::string::npos)
        << xml;
    // The int items must be qualified by the serialization arrays namespace written out here, not
    // by the Carregamento contract's namespace.
    EXPECT_NE(soaptest::ExpandedNames(xml).find("}ProtocolosPedidos\n{http://schemas.microsoft.com/2003/10/Serialization/Arrays}int\n=4\n"),
              std::string::npos)
        << xml;
}

}  // namespace

#pragma once
// Enumerations of the freight-management service that the cargo client owns; the
// transport-document clients use them too. Values travel as their names, exactly.
#include "platform/soap/Declare.h"

// It is undefined at the bottom of this header, so it does not carry into the files that include
// it. Enumerations.cpp defines it again for that reason. The SOAP_ENUM lines must stay between
// this define and that #undef.
#define SOAP_NS freight

namespace freight {

#define FREIGHT_ENUM_FormaAverbacaoCTE(V) V(Definitiva) V(Provisoria)
// Each list macro has to be defined before the SOAP_ENUM that names it, because the list is
// expanded when SOAP_ENUM expands. The first argument is the C++ type name. That is also the name
// the matching SOAP_ENUM_DEFINE and SOAP_ROW_ENUM in Enumerations.cpp use, so renaming a type
// means changing all three places. A type's XML name can differ from its C++ name only through the
// row's third argument, as UnidadeMedida2 shows.
SOAP_ENUM(FormaAverbacaoCTE, FREIGHT_ENUM_FormaAverbacaoCTE)

#define FREIGHT_ENUM_OpcaoSimNao(V) V(Nao) V(Sim) V(Todos)
SOAP_ENUM(OpcaoSimNao, FREIGHT_ENUM_OpcaoSimNao)

#define FREIGHT_ENUM_StatusAverbacaoCTe(V) V(Pendente) V(Sucesso) V(Cancelado) V(Enviado) \
    V(AgEmissao) V(AgCancelamento) V(Rejeicao) V(Todos)
SOAP_ENUM(StatusAverbacaoCTe, FREIGHT_ENUM_StatusAverbacaoCTe)

#define FREIGHT_ENUM_StatusMDFe(V) V(Todos) V(EmDigitacao) V(Pendente) V(Enviado) V(Autorizado) \
    V(EmEncerramento) V(Encerrado) V(EmCancelamento) V(Cancelado) V(Rejeicao) \
    V(EmitidoContingencia) V(AguardandoCompraValePedagio) V(EventoInclusaoMotoristaEnviado)
SOAP_ENUM(StatusMDFe, FREIGHT_ENUM_StatusMDFe)

#define FREIGHT_ENUM_TipoAmbiente(V) V(Nenhum) V(Producao) V(Homologacao)
SOAP_ENUM(TipoAmbiente, FREIGHT_ENUM_TipoAmbiente)

#define FREIGHT_ENUM_TipoAverbacaoCTe(V) V(Autorizacao) V(Cancelamento)
SOAP_ENUM(TipoAverbacaoCTe, FREIGHT_ENUM_TipoAverbacaoCTe)

#define FREIGHT_ENUM_TipoCTE(V) V(Todos) V(Normal) V(Complemento) V(Anulacao) V(Substituto)
SOAP_ENUM(TipoCTE, FREIGHT_ENUM_TipoCTE)

#define FREIGHT_ENUM_TipoDocumentoAnulacao(V) V(NFe) V(CTe) V(CTouNF)
SOAP_ENUM(TipoDocumentoAnulacao, FREIGHT_ENUM_TipoDocumentoAnulacao)

#define FREIGHT_ENUM_TipoDocumentoAverbacao(V) V(Conhecimento) V(OrdemServico)
SOAP_ENUM(TipoDocumentoAverbacao, FREIGHT_ENUM_TipoDocumentoAverbacao)

#define FREIGHT_ENUM_TipoDocumentoCTe(V) V(NFe) V(NF) V(Outros)
SOAP_ENUM(TipoDocumentoCTe, FREIGHT_ENUM_TipoDocumentoCTe)

#define FREIGHT_ENUM_TipoImpressao(V) V(Retrato) V(Paisagem)
SOAP_ENUM(TipoImpressao, FREIGHT_ENUM_TipoImpressao)

#define FREIGHT_ENUM_TipoPagamento(V) V(Pago) V(A_Pagar) V(Outros)
SOAP_ENUM(TipoPagamento, FREIGHT_ENUM_TipoPagamento)

#define FREIGHT_ENUM_TipoPessoa(V) V(Fisica) V(Juridica)
SOAP_ENUM(TipoPessoa, FREIGHT_ENUM_TipoPessoa)

#define FREIGHT_ENUM_TipoPropostaFeeder(V) V(Mercosul) V(Alianca) V(HSBR) V(Outros)
SOAP_ENUM(TipoPropostaFeeder, FREIGHT_ENUM_TipoPropostaFeeder)

#define FREIGHT_ENUM_TipoProprietarioVeiculo(V) V(TACAgregado) V(TACIndependente) V(Outros)
SOAP_ENUM(TipoProprietarioVeiculo, FREIGHT_ENUM_TipoProprietarioVeiculo)

#define FREIGHT_ENUM_TipoRateioProdutos(V) V(Nenhum) V(Peso) V(Valor)
SOAP_ENUM(TipoRateioProdutos, FREIGHT_ENUM_TipoRateioProdutos)

#define FREIGHT_ENUM_TipoSeguro(V) V(Remetente) V(Expedidor) V(Recebedor) V(Destinatario) \
    V(Emitente_CTE) V(Tomador_Servico)
SOAP_ENUM(TipoSeguro, FREIGHT_ENUM_TipoSeguro)

#define FREIGHT_ENUM_TipoServico(V) V(Normal) V(SubContratacao) V(Redespacho) V(RedIntermediario) \
    V(ServVinculadoMultimodal) V(TransporteDePessoas) V(TransporteDeValores) V(ExcessoDeBagagem)
SOAP_ENUM(TipoServico, FREIGHT_ENUM_TipoServico)

#define FREIGHT_ENUM_TipoTomador(V) V(NaoInformado) V(Remetente) V(Expedidor) V(Recebedor) \
    V(Destinatario) V(Intermediario) V(Outros)
SOAP_ENUM(TipoTomador, FREIGHT_ENUM_TipoTomador)

#define FREIGHT_ENUM_UnidadeMedida2(V) V(M3) V(KG) V(TON) V(UN) V(LT) V(MMBTU) V(M3_ST)
SOAP_ENUM(UnidadeMedida2, FREIGHT_ENUM_UnidadeMedida2)

#define FREIGHT_ENUM_OrgaoEmissorRG(V) V(Nenhum) V(SSP) V(CNH) V(MMA) V(DIC) V(POF) V(IFP) V(POM) \
    V(IPF) V(SES) V(MAE) V(MEX) V(SJS) V(SJ) V(SPTC) V(SECC) V(SEJUSP)
SOAP_ENUM(OrgaoEmissorRG, FREIGHT_ENUM_OrgaoEmissorRG)

#define FREIGHT_ENUM_AcondicionamentoCarga(V) V(NaoDefinido) V(Paletizado) V(Estivado) \
    V(Pendurado) V(Granel) V(Outros)
SOAP_ENUM(AcondicionamentoCarga, FREIGHT_ENUM_AcondicionamentoCarga)

#define FREIGHT_ENUM_ClassificacaoNFe(V) V(Todos) V(SemClassificacao) V(Revenda) V(NaoRevenda) \
    V(NFEletronicos) V(GrandesVolumes) V(MateriaPrima) V(Retira) V(VM)
SOAP_ENUM(ClassificacaoNFe, FREIGHT_ENUM_ClassificacaoNFe)

#define FREIGHT_ENUM_DiaSemana(V) V(Domingo) V(Segunda) V(Terca) V(Quarta) V(Quinta) V(Sexta) \
    V(Sabado)
SOAP_ENUM(DiaSemana, FREIGHT_ENUM_DiaSemana)

#define FREIGHT_ENUM_DirecaoViagemMultimodal(V) V(Todos) V(Norte) V(Sul) V(Leste) V(Oeste)
SOAP_ENUM(DirecaoViagemMultimodal, FREIGHT_ENUM_DirecaoViagemMultimodal)

#define FREIGHT_ENUM_Escolaridade(V) V(SemInstrucaoFormal) V(EnsinoFundamental) V(EnsinoMedio) \
    V(EnsinoSuperior) V(PosGraduacao) V(Mestrado) V(Doutorado)
SOAP_ENUM(Escolaridade, FREIGHT_ENUM_Escolaridade)

#define FREIGHT_ENUM_EstadoCivil(V) V(Outros) V(Solteiro) V(Casado) V(Divorciado) V(Desquitado) \
    V(Viuvo)
SOAP_ENUM(EstadoCivil, FREIGHT_ENUM_EstadoCivil)

#define FREIGHT_ENUM_FerroviaResponsavel(V) V(FerroviaOrigem) V(FerroviaDestino)
SOAP_ENUM(FerroviaResponsavel, FREIGHT_ENUM_FerroviaResponsavel)

#define FREIGHT_ENUM_FretePrepaid(V) V(Collect) V(Prepaid) V(PrepaidAbroad)
SOAP_ENUM(FretePrepaid, FREIGHT_ENUM_FretePrepaid)

#define FREIGHT_ENUM_IndicadorIE(V) V(ContribuinteICMS) V(ContribuinteIsento) V(NaoContribuinte)
SOAP_ENUM(IndicadorIE, FREIGHT_ENUM_IndicadorIE)

#define FREIGHT_ENUM_IndicativoColetaEntrega(V) V(NaoInformado) V(Coleta) V(Entrega)
SOAP_ENUM(IndicativoColetaEntrega, FREIGHT_ENUM_IndicativoColetaEntrega)

#define FREIGHT_ENUM_InformacaoManuseio(V) V(Im01) V(Im02) V(Im03) V(Im04) V(Im05) V(Im06) V(Im07) \
    V(Im08) V(Im09) V(Im10) V(Im11) V(Im12) V(Im13) V(Im14) V(Im15) V(Im99)
SOAP_ENUM(InformacaoManuseio, FREIGHT_ENUM_InformacaoManuseio)

#define FREIGHT_ENUM_ModalidadePagamentoFrete(V) V(Pago) V(A_Pagar) V(Outros) V(NaoDefinido)
SOAP_ENUM(ModalidadePagamentoFrete, FREIGHT_ENUM_ModalidadePagamentoFrete)

#define FREIGHT_ENUM_ModalPropostaMultimodal(V) V(Nenhum) V(PortoPorta) V(PortaPorto) \
    V(PortaPorta) V(PortoPorto)
SOAP_ENUM(ModalPropostaMultimodal, FREIGHT_ENUM_ModalPropostaMultimodal)

#define FREIGHT_ENUM_ModeloNotaFiscal(V) V(NFModelo01Avulsa) V(Produtor)
SOAP_ENUM(ModeloNotaFiscal, FREIGHT_ENUM_ModeloNotaFiscal)

#define FREIGHT_ENUM_ModoCompraValePedagioTarget(V) V(CartaoTarget) V(PedagioTagViaFacil) \
    V(PedagioTagVeloe) V(PedagioTagMoveMais)
SOAP_ENUM(ModoCompraValePedagioTarget, FREIGHT_ENUM_ModoCompraValePedagioTarget)

#define FREIGHT_ENUM_PagamentoMaritimo(V) V(NaoDefinido) V(Collect) V(Prepaid) V(PrepaidAbroad)
SOAP_ENUM(PagamentoMaritimo, FREIGHT_ENUM_PagamentoMaritimo)

#define FREIGHT_ENUM_ParametroRateioFormula(V) V(todos) V(peso) V(distancia) V(porNotaFiscal) \
    V(ValorMercadoria) V(porCTe) V(porValorCTe) V(MetroCubico) V(porFracionadaTonelada) \
    V(porFracionadaMetroCubico) V(PesoLiquido) V(Volume)
SOAP_ENUM(ParametroRateioFormula, FREIGHT_ENUM_ParametroRateioFormula)

#define FREIGHT_ENUM_RegimeTributario(V) V(NaoInformado) V(SimplesNacional) V(LucroReal) \
    V(LucroPresumido)
SOAP_ENUM(RegimeTributario, FREIGHT_ENUM_RegimeTributario)

#define FREIGHT_ENUM_RetornoSolicitacaoCancelamento(V) V(Cancelada) V(EmCancelamento) \
    V(CancelamentoRejeitado) V(AguardandoAprovacao)
SOAP_ENUM(RetornoSolicitacaoCancelamento, FREIGHT_ENUM_RetornoSolicitacaoCancelamento)

#define FREIGHT_ENUM_SituacaoAlteracaoPedido(V) V(AguardandoAprovacao) \
    V(AguardandoAprovacaoTransportador) V(Aprovada) V(Reprovada)
SOAP_ENUM(SituacaoAlteracaoPedido, FREIGHT_ENUM_SituacaoAlteracaoPedido)

#define FREIGHT_ENUM_SituacaoCancelamentoCarga(V) V(AgConfirmacao) V(EmCancelamento) V(Cancelada) \
    V(RejeicaoCancelamento) V(Anulada) V(Reprovada) V(AgCancelamentoMDFe) \
    V(AgCancelamentoAverbacaoMDFe) V(AgCancelamentoCTe) V(AgCancelamentoAverbacaoCTe) \
    V(AgIntegracao) V(FinalizandoCancelamento) V(AgAprovacaoSolicitacao) V(SolicitacaoReprovada)
SOAP_ENUM(SituacaoCancelamentoCarga, FREIGHT_ENUM_SituacaoCancelamentoCarga)

#define FREIGHT_ENUM_SituacaoCanhoto(V) V(Todas) V(Pendente) V(Justificado) V(RecebidoFisicamente) \
    V(Extraviado) V(EntregueMotorista) V(EnviadoCliente) V(RecebidoCliente) V(Cancelado)
SOAP_ENUM(SituacaoCanhoto, FREIGHT_ENUM_SituacaoCanhoto)

#define FREIGHT_ENUM_SituacaoCarga(V) V(NaLogistica) V(Nova) V(CalculoFrete) V(AgTransportador) \
    V(AgNFe) V(PendeciaDocumentos) V(AgImpressaoDocumentos) V(ProntoTransporte) V(EmTransporte) \
    V(LiberadoPagamento) V(Encerrada) V(Cancelada) V(AgIntegracao) V(EmTransbordo) V(Anulada) \
    V(Todas) V(PermiteCTeManual)
SOAP_ENUM(SituacaoCarga, FREIGHT_ENUM_SituacaoCarga)

#define FREIGHT_ENUM_SituacaoCTeSefaz(V) V(Autorizada) V(Cancelada) V(Denegada) V(Rejeitada) \
    V(Pendente) V(Enviada) V(Inutilizada) V(EmDigitacao) V(EmCancelamento) V(EmInutilizacao) \
    V(Anulado) V(AguardandoAssinatura) V(AguardandoAssinaturaCancelamento) \
    V(AguardandoAssinaturaInutilizacao) V(AguardandoEmissaoEmail) V(AguardandoNFSe) \
    V(ContingenciaFSDA) V(AnuladoGerencialmente)
SOAP_ENUM(SituacaoCTeSefaz, FREIGHT_ENUM_SituacaoCTeSefaz)

#define FREIGHT_ENUM_SituacaoDigitalizacaoCanhoto(V) V(Todas) V(PendenteDigitalizacao) \
    V(AgAprovocao) V(Digitalizado) V(DigitalizacaoRejeitada) V(Cancelada)
SOAP_ENUM(SituacaoDigitalizacaoCanhoto, FREIGHT_ENUM_SituacaoDigitalizacaoCanhoto)

#define FREIGHT_ENUM_SituacaoFilial(V) V(SemSitaucao) V(RecibidoDeMRDR) V(RequisitoDeCompra) \
    V(PrecoPadraoEstimado) V(ProntoTodosUsuarios) V(IntencaoDescontinuar) V(EmDescontinuacao) \
    V(Descontinuado) V(DesativadoCriadoComErro)
SOAP_ENUM(SituacaoFilial, FREIGHT_ENUM_SituacaoFilial)

#define FREIGHT_ENUM_SituacaoNFeSefaz(V) V(Autorizada) V(Cancelada) V(Denegada)
SOAP_ENUM(SituacaoNFeSefaz, FREIGHT_ENUM_SituacaoNFeSefaz)

#define FREIGHT_ENUM_SituacaoRetornoFreteRota(V) V(Todos) V(FreteValido) V(TabelaNaoEncontrada) \
    V(NaoEncontrouTipoCarga) V(NaoEncontrouModeloVeicularCarga) V(MaisQueUmaTabelaParaRota)
SOAP_ENUM(SituacaoRetornoFreteRota, FREIGHT_ENUM_SituacaoRetornoFreteRota)

#define FREIGHT_ENUM_SituacaoTrackingDocumentacao(V) V(Todos) V(SemRegistros) V(TodosRegistros)
SOAP_ENUM(SituacaoTrackingDocumentacao, FREIGHT_ENUM_SituacaoTrackingDocumentacao)

#define FREIGHT_ENUM_StatusEXP(V) V(NaoDefinido) V(AguardandoDistrib) V(PEGerado) V(EXPCancelada) \
    V(PEParcialGerado) V(EXPEXPParcialDistrib) V(Distrib) V(PVGerado)
SOAP_ENUM(StatusEXP, FREIGHT_ENUM_StatusEXP)

#define FREIGHT_ENUM_StatusPedidoEmbarcador(V) V(Todos) V(NaoDefinido) V(Aberto) \
    V(BloqueadoPorRegra) V(BloqueadoPorVerba) V(AguardandoSalesForce) V(Liberado) V(Encerrado)
SOAP_ENUM(StatusPedidoEmbarcador, FREIGHT_ENUM_StatusPedidoEmbarcador)

#define FREIGHT_ENUM_TipoArea(V) V(Raio) V(Poligono) V(Ponto)
SOAP_ENUM(TipoArea, FREIGHT_ENUM_TipoArea)

#define FREIGHT_ENUM_TipoCalculoCargaFracionada(V) V(Nenhum) V(Tonelada) V(MetroCubito)
SOAP_ENUM(TipoCalculoCargaFracionada, FREIGHT_ENUM_TipoCalculoCargaFracionada)

#define FREIGHT_ENUM_TipoCancelamentoCarga(V) V(Cancelamento) V(Anulacao)
SOAP_ENUM(TipoCancelamentoCarga, FREIGHT_ENUM_TipoCancelamentoCarga)

#define FREIGHT_ENUM_TipoCanhoto(V) V(Todos) V(NFe) V(Avulso) V(CTeSubcontratacao) V(CTe)
SOAP_ENUM(TipoCanhoto, FREIGHT_ENUM_TipoCanhoto)

#define FREIGHT_ENUM_TipoCarroceria(V) V(NaoAplicavel) V(Aberta) V(FechadaBau) V(Graneleira) \
    V(PortaContainer) V(Utilitario) V(Sider) V(Todos)
SOAP_ENUM(TipoCarroceria, FREIGHT_ENUM_TipoCarroceria)

#define FREIGHT_ENUM_TipoCobrancaMultimodal(V) V(Nenhum) V(BLLongoCurso) V(NotaFiscalServico) \
    V(CTeRodoviario) V(CTeMultimodal) V(CTEAquaviario)
SOAP_ENUM(TipoCobrancaMultimodal, FREIGHT_ENUM_TipoCobrancaMultimodal)

#define FREIGHT_ENUM_TipoComercial(V) V(NaoComercial) V(Vendedor) V(Gerente) V(Supervisor) \
    V(GerenteNacional) V(GerenteRede) V(GerenteArea) V(Promotor) V(SupervisorDanone)
SOAP_ENUM(TipoComercial, FREIGHT_ENUM_TipoComercial)

#define FREIGHT_ENUM_TipoComponenteFrete(V) V(TODOS) V(ICMS) V(PEDAGIO) V(DESCARGA) V(FRETE) \
    V(ADVALOREM) V(ISS) V(OUTROS) V(ValorKM) V(ValorKMExcedente) V(CLIENTE) V(PISCONFIS) \
    V(INCONSISTENTE)
SOAP_ENUM(TipoComponenteFrete, FREIGHT_ENUM_TipoComponenteFrete)

#define FREIGHT_ENUM_TipoContaBanco(V) V(Nenhum) V(Corrente) V(Poupança) V(Salario)
SOAP_ENUM(TipoContaBanco, FREIGHT_ENUM_TipoContaBanco)

#define FREIGHT_ENUM_TipoEmbarcacao(V) V(Nenhum) V(Alvarenga) V(Barcaca) V(BarcacaPropulsada) \
    V(Cargueiro) V(CatamaraMisto) V(CatamaraPassageiros) V(ChataCargueira) V(ChataGraneleira) \
    V(ChataMista) V(ChataTanque) V(Empurrador) V(Estimulacao) V(FerryBoat) V(Flotel) V(Flutuante) \
    V(CabreaGuindaste) V(LanchaMista) V(LanchaPassageiros) V(LanchaPratico) V(ManuseioDeEspias) \
    V(Pesquisa) V(Rebocador) V(Suprimento) V(Transbordador) V(CargaPesada) V(Frigorifico) V(Glp) \
    V(Graneleiro) V(MineroPetroleiro) V(MultiProposito) V(NavioCisterna) V(Passageiros) \
    V(Petroleiro) V(PortaConteiner) V(TanqueQuimico) V(RoRo) V(Draga) V(Outros) V(Balsa) V(Dsv) \
    V(Swath) V(Rov) V(Ahts) V(Ut4000) V(Ut750) V(Rsv) V(TanqueGlp) V(PatrolVessel) V(TanqueGnl) \
    V(LançamentoDeLinhas) V(BarcoAMotor) V(BalsaMotorizada) V(Mpsv) V(Pesqueiro) V(Psv)
SOAP_ENUM(TipoEmbarcacao, FREIGHT_ENUM_TipoEmbarcacao)

#define FREIGHT_ENUM_TipoEmissaoCTeDocumentos(V) V(NaoInformado) V(EmitePorPedidoAgrupado) \
    V(EmitePorNotaFiscalAgrupada) V(EmitePorNotaFiscalIndividual) V(EmitePorPedidoIndividual) \
    V(EmitePorNotaFiscalAgrupadaEntrePedidos)
SOAP_ENUM(TipoEmissaoCTeDocumentos, FREIGHT_ENUM_TipoEmissaoCTeDocumentos)

#define FREIGHT_ENUM_TipoFavorecidoCIOT(V) V(Transportador) V(Motorista)
SOAP_ENUM(TipoFavorecidoCIOT, FREIGHT_ENUM_TipoFavorecidoCIOT)

#define FREIGHT_ENUM_TipoFilial(V) V(Filial) V(Matriz) V(Agencia)
SOAP_ENUM(TipoFilial, FREIGHT_ENUM_TipoFilial)

#define FREIGHT_ENUM_TipoIMO(V) V(Todos) V(ApenasIMO) V(TodosDocumentos)
SOAP_ENUM(TipoIMO, FREIGHT_ENUM_TipoIMO)

#define FREIGHT_ENUM_TipoInclusaoPedagioBaseCalculoICMS(V) V(UsarPadrao) V(SempreIncluir) \
    V(NuncaIncluir)
SOAP_ENUM(TipoInclusaoPedagioBaseCalculoICMS, FREIGHT_ENUM_TipoInclusaoPedagioBaseCalculoICMS)

#define FREIGHT_ENUM_TipoIntegracao(V) V(NaoInformada) V(NaoPossuiIntegracao) V(Avior) V(FTP) \
    V(Email) V(Avon) V(Natura) V(OpenTech) V(AngelLira) V(SemParar) V(BrasilRisk) V(Buonny) V(NOX) \
    V(Carrefour) V(GoldenService) V(GPA) V(CIOT) V(BuonnyRNTRC) V(Ortec) V(APIGoogle) \
    V(VevadUvevaruvozCIOT) V(Magalog) V(MundialRisk) V(DiariaMotoristaProprio) V(Piracanjuba) \
    V(OnixSat) V(Trafegus) V(Marfrig) V(Minerva) V(Sascar) V(Logiun) V(InteliPost) V(GPAMDFe) \
    V(Target) V(Raster) V(GPAEscrituracaoCTe) V(VevadUvevaruvoz) V(MagalogMDFe) V(Omnilink) \
    V(Autotrac) V(UnileverFourKites) V(Digibee) V(Sighra) V(Telerisco) V(Krona) V(CargoX) \
    V(BrasilRiskGestao) V(PH) V(Infolog) V(Ravex) V(SmartTracking) V(MagalogEscrituracao) \
    V(Riachuelo) V(Boticario) V(MercadoLivre) V(Repom) V(MixTelematics) V(SaintGobain) V(Toledo) \
    V(A52) V(Intercement) V(Adagio) V(PagBem) V(Trizy) V(ANTT) V(Qbit) V(AX) V(Sefaz) V(Positron) \
    V(Ultragaz) V(GVSAT) V(Kaboo) V(SAD) V(Correios) V(SystemSat) V(Getrak) V(Michelin) \
    V(KuehneNagel) V(Dansales) V(DBTrans) V(Emillenium) V(DTe) V(MicDta) V(VTEX) V(TelhaNorte) \
    V(Vtrack) V(QualP) V(CadastrosMulti) V(Totvs) V(Gadle) V(Cobasi) V(A2) V(Pamcard) V(Onetrust) \
    V(MarfrigOrdemEmbarque) V(InforDoc) V(Sintegra) V(Isis) V(Magalu) V(GSW) V(DPA) V(DPACiot) \
    V(CTASmart) V(Havan) V(Frota162) V(Dexco) V(Spytruck) V(Intercab) V(Link) V(RastreamentoCSX) \
    V(Traffilog) V(Protheus) V(Unilever) V(NSTech) V(Simonetti) V(Marisa) V(Deca)
SOAP_ENUM(TipoIntegracao, FREIGHT_ENUM_TipoIntegracao)

#define FREIGHT_ENUM_TipoModal(V) V(Todos) V(Rodoviario) V(Aereo) V(Aquaviario) V(Ferroviario) \
    V(Dutoviario) V(Multimodal)
SOAP_ENUM(TipoModal, FREIGHT_ENUM_TipoModal)

#define FREIGHT_ENUM_TipoModeloVeicularCarga(V) V(SemModeloVeicular) V(Todos) V(Geral) V(Reboque) \
    V(Tracao)
SOAP_ENUM(TipoModeloVeicularCarga, FREIGHT_ENUM_TipoModeloVeicularCarga)

#define FREIGHT_ENUM_TipoMotorista(V) V(Todos) V(Proprio) V(Terceiro)
SOAP_ENUM(TipoMotorista, FREIGHT_ENUM_TipoMotorista)

#define FREIGHT_ENUM_TipoOperacaoNotaFiscal(V) V(Entrada) V(Saida)
SOAP_ENUM(TipoOperacaoNotaFiscal, FREIGHT_ENUM_TipoOperacaoNotaFiscal)

#define FREIGHT_ENUM_TipoOutroDocumento(V) V(Declaracao) V(Dutoviario) V(Outros)
SOAP_ENUM(TipoOutroDocumento, FREIGHT_ENUM_TipoOutroDocumento)

#define FREIGHT_ENUM_TipoPagamentoCIOT(V) V(SemPgto) V(Cartao) V(Deposito) V(Transferencia)
SOAP_ENUM(TipoPagamentoCIOT, FREIGHT_ENUM_TipoPagamentoCIOT)

#define FREIGHT_ENUM_TipoParentesco(V) V(Nenhum) V(Outro) V(Pai) V(Mae) V(Filhos) V(Irmao) V(Avo) \
    V(Neto) V(Tio) V(Sobrinho) V(Bisavo) V(Bisneto) V(Primo) V(Trisavo) V(Trineto) V(TioAvo) \
    V(SobrinhoNeto) V(Esposo)
SOAP_ENUM(TipoParentesco, FREIGHT_ENUM_TipoParentesco)

#define FREIGHT_ENUM_TipoPedido(V) V(Entrega) V(Coleta) V(Reentrega)
SOAP_ENUM(TipoPedido, FREIGHT_ENUM_TipoPedido)

#define FREIGHT_ENUM_TipoProbe(V) V(NaoDefinido) V(Probe) V(Termografo)
SOAP_ENUM(TipoProbe, FREIGHT_ENUM_TipoProbe)

#define FREIGHT_ENUM_TipoPropostaMultimodal(V) V(Nenhum) V(CargaFechada) V(CargaFracionada) \
    V(Feeder) V(VAS) V(TakePayFeeder) V(TAkePayCabotagem) V(NoShowCabotagem) \
    V(FaturamentoContabilidade)
SOAP_ENUM(TipoPropostaMultimodal, FREIGHT_ENUM_TipoPropostaMultimodal)

#define FREIGHT_ENUM_TipoPropriedadeContainer(V) V(Nenhum) V(Proprio) V(Soc)
SOAP_ENUM(TipoPropriedadeContainer, FREIGHT_ENUM_TipoPropriedadeContainer)

#define FREIGHT_ENUM_TipoPropriedadeVeiculo(V) V(Proprio) V(Terceiros)
SOAP_ENUM(TipoPropriedadeVeiculo, FREIGHT_ENUM_TipoPropriedadeVeiculo)

#define FREIGHT_ENUM_TipoRodado(V) V(NaoAplicavel) V(Truck) V(Toco) V(CavaloMecanico) V(VAN) \
    V(Utilitario) V(Outros)
SOAP_ENUM(TipoRodado, FREIGHT_ENUM_TipoRodado)

#define FREIGHT_ENUM_TipoServicoCarga(V) V(Normal) V(SubContratada) V(NormalESubContratada) \
    V(Redespacho) V(RedespachoIntermediario) V(SVMProprio) V(SVMTerceiro) V(Feeder) \
    V(NaoInformado)
SOAP_ENUM(TipoServicoCarga, FREIGHT_ENUM_TipoServicoCarga)

#define FREIGHT_ENUM_TipoServicoMultimodal(V) V(Nenhum) V(Normal) V(Subcontratacao) \
    V(RedespachoIntermediario) V(VinculadoMultimodalTerceiro) V(VinculadoMultimodalProprio) \
    V(Redespacho)
SOAP_ENUM(TipoServicoMultimodal, FREIGHT_ENUM_TipoServicoMultimodal)

#define FREIGHT_ENUM_TipoTipoSubareaCliente(V) V(Portaria) V(Patio) V(Estacionamento) V(Balanca) \
    V(Carregamento) V(Descarregamento)
SOAP_ENUM(TipoTipoSubareaCliente, FREIGHT_ENUM_TipoTipoSubareaCliente)

#define FREIGHT_ENUM_TipoTrackingDocumentacao(V) V(Todos) V(Cabotagem) V(Feeder)
SOAP_ENUM(TipoTrackingDocumentacao, FREIGHT_ENUM_TipoTrackingDocumentacao)

#define FREIGHT_ENUM_TipoTrafego(V) V(Proprio) V(Mutuo) V(Rodoferroviario) V(Rodoviario)
SOAP_ENUM(TipoTrafego, FREIGHT_ENUM_TipoTrafego)

#define FREIGHT_ENUM_TipoUltimoPontoRoteirizacao(V) V(Todos) V(Retornando) V(AteOrigem) \
    V(PontoMaisDistante)
SOAP_ENUM(TipoUltimoPontoRoteirizacao, FREIGHT_ENUM_TipoUltimoPontoRoteirizacao)

#define FREIGHT_ENUM_TipoVeiculo(V) V(Tracao) V(Reboque)
SOAP_ENUM(TipoVeiculo, FREIGHT_ENUM_TipoVeiculo)

#define FREIGHT_ENUM_UnidadeDeMedidaCTeAereo(V) V(Quilograma) V(QuilogramaBruto) V(Litros) V(TI) \
    V(Unidades)
SOAP_ENUM(UnidadeDeMedidaCTeAereo, FREIGHT_ENUM_UnidadeDeMedidaCTeAereo)

#define FREIGHT_ENUM_UsoMaterial(V) V(Revenda) V(ContinuacaoProcessamento) V(Consumo) \
    V(Imobilizado)
SOAP_ENUM(UsoMaterial, FREIGHT_ENUM_UsoMaterial)

#define FREIGHT_ENUM_Vazio(V) V(Todos) V(Ida) V(Volta)
SOAP_ENUM(Vazio, FREIGHT_ENUM_Vazio)

}  // namespace freight

#undef SOAP_NS

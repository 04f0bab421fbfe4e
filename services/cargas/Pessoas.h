/*
 * Each contract is written once as a FREIGHT_<Name>(M) field list. SOAP_CONTRACT expands that list
 * here, and SOAP_ELEMENT pairs the contract with a second class, its element class. Pessoas.cpp
 * expands the same lists again with SOAP_CONTRACT_DEFINE and registers both classes in kRows,
 * under the namespace strings that the ---- comments group them by. Contracts refer to one another
 * through Object fields, so the forward declarations below let a list name a contract that is
 * defined later. Empresa4 and Empresa3 both register as Empresa, and Filial3 and Filial4 both as
 * Filial; only their namespace strings differ.
 */
#pragma once
// Party and place contracts of the freight-management service: persons and companies,
// clients, drivers, branches, banks and bank accounts, certificates, person groups and access
// profiles, and the addresses, localities, regions and countries they are at.
#include "services/cargas/Arrays.h"

// SOAP_NS is set for the span of this header and undefined again after the namespace closes. This
// keeps it from carrying over into files that include this header. As a result, a file that
// expands SOAP_* macros after the include must define SOAP_NS itself, as Pessoas.cpp does.
#define SOAP_NS freight

namespace freight {

// DadosBancarios2's Banco field names this class. Its field list comes earlier in the Pessoas
// section than DadosBancarios2's, so this declaration is not what that field depends on. The
// declaration does keep the set of Object field types that are named here in one place. Its
// element class is Banco, registered with an empty name string.
class Banco2;
// Empresa3's Certificado field names this class. Its three fields all use Opt, and two of them are
// the only DateTime fields in this header. Empresa4 takes a different approach and holds its
// certificate start and end dates as Text fields of its own, with no Object link to this class.
class Certificado2;
// Empresa3 and Pessoa2 each hold one of these in a DadosBancarios field, and both of their lists
// come after this class's list. Its own PortadorConta field names Pessoa2, whose list comes later
// still, so that reference needs Pessoa2's declaration below. Its TipoContaBanco field uses Opt,
// unlike the class's Text and Object fields, which all use OptNil.
class DadosBancarios2;
// Empresa3, Pessoa2 and Filial4 each hold one of these in an Endereco field. The first two lists
// come before this class's list, so only this declaration lets them name it. Endereco2 keeps
// Latitude and Longitude as Text. Cliente2 holds its own Latitude and Longitude as Double fields
// and has no Object link to this class.
class Endereco2;
// Endereco2's DadosComplementares field names this class, and Endereco2's list comes before this
// one, so that field depends on this declaration. The contract has four Text fields, all OptNil,
// and its element class is EnderecoDadosComplementares.
class EnderecoDadosComplementares2;
// Pessoa2's GrupoPessoa field names this class. Both of its array fields are ObjectArray. Each
// names an array type in the fourth column and, in the fifth, the quoted item name used for the
// entries: ModeloVeicular for ModelosVeiculares and TipoOperacao for TiposOperacaoes.
class GrupoPessoa2;
// Endereco2's Cidade field names this class. In turn, its Pais and Regiao fields name Pais2 and
// Regiao2, whose lists come after this one, so those two are declared here as well. Cliente2's
// Localidade field is an Int, not an Object of this class.
class Localidade2;
// Pessoa2's MesoRegiao field is the only place in this header that names this class. The header
// gives it no field list and no SOAP_CONTRACT, so only its name is fixed here.
class MesoRegiao2;
// Localidade2's Pais field names this class before its list appears. Its CodigoPais field uses
// Opt, while NomePais and SiglaPais use OptNil. Cliente2 holds CodigoPais, DescricaoPais and
// SiglaPais as its own flat fields and has no Object of this class.
class Pais2;
// DadosBancarios2's PortadorConta field names Pessoa2, and Pessoa2's DadosBancarios field names
// DadosBancarios2, so the two form a cycle. A class cannot contain a complete object of a type
// that contains it back. This is why both sides must be declared before either list is expanded,
// and why the Object kind cannot store these two by value.
class Pessoa2;
// Localidade2's Regiao field names this class before its list appears. Its four fields are three
// Text fields, all OptNil, and one Int, IBGELocalidadePolo, which uses Opt.
class Regiao2;

// ---- Dominio.ObjetosDeValor

#define FREIGHT_Cliente2(M) \
    M(Text,         Area,                      OptNil, ,                      ) \
    M(Text,         Bairro,                    OptNil, ,                      ) \
    M(Text,         CEP,                       OptNil, ,                      ) \
    M(Text,         CPFCNPJ,                   OptNil, ,                      ) \
    M(Text,         Cidade,                    OptNil, ,                      ) \
    M(VariantArray, Cidades,                   OptNil, ArrayOfanyType,        "anyType") \
    M(Text,         ClassificacaoPessoaCor,    OptNil, ,                      ) \
    M(Double,       Codigo,                    Opt,    ,                      ) \
    M(Int,          CodigoAtividade,           Opt,    ,                      ) \
    M(Text,         CodigoIntegracao,          OptNil, ,                      ) \
    M(Int,          CodigoPais,                Opt,    ,                      ) \
    M(Text,         Complemento,               OptNil, ,                      ) \
    M(Text,         DataCadastro,              OptNil, ,                      ) \
    M(Text,         DescricaoAtividade,        OptNil, ,                      ) \
    M(Text,         DescricaoPais,             OptNil, ,                      ) \
    M(Text,         Emails,                    OptNil, ,                      ) \
    M(Text,         EmailsContador,            OptNil, ,                      ) \
    M(Text,         EmailsContato,             OptNil, ,                      ) \
    M(Text,         EmailsTransportador,       OptNil, ,                      ) \
    M(Text,         Endereco,                  OptNil, ,                      ) \
    M(Bool,         Exportacao,                Opt,    ,                      ) \
    M(Text,         IM,                        OptNil, ,                      ) \
    M(Text,         InscricaoSuframa,          OptNil, ,                      ) \
    M(Double,       Latitude,                  Opt,    ,                      ) \
    M(Int,          Localidade,                Opt,    ,                      ) \
    M(Double,       Longitude,                 Opt,    ,                      ) \
    M(Text,         Nome,                      OptNil, ,                      ) \
    M(Text,         NomeFantasia,              OptNil, ,                      ) \
    M(Text,         Numero,                    OptNil, ,                      ) \
    M(Text,         NumeroDocumentoExportacao, OptNil, ,                      ) \
    M(Bool,         PontoTransbordo,           Opt,    ,                      ) \
    M(Text,         RGIE,                      OptNil, ,                      ) \
    M(Int,          Raio,                      Opt,    ,                      ) \
    M(Text,         RazaoSocial,               OptNil, ,                      ) \
    M(Bool,         SalvarEndereco,            Opt,    ,                      ) \
    M(Text,         SiglaPais,                 OptNil, ,                      ) \
    M(Bool,         StatusEmails,              Opt,    ,                      ) \
    M(Bool,         StatusEmailsContador,      Opt,    ,                      ) \
    M(Bool,         StatusEmailsContato,       Opt,    ,                      ) \
    M(Bool,         StatusEmailsTransportador, Opt,    ,                      ) \
    M(ObjectArray,  Subareas,                  OptNil, ArrayOfSubareaCliente, "SubareaCliente") \
    M(Text,         Telefone1,                 OptNil, ,                      ) \
    M(Text,         Telefone2,                 OptNil, ,                      ) \
    M(Text,         Tipo,                      OptNil, ,                      ) \
    M(Enum,         TipoArea,                  Opt,    TipoArea,              ) \
    M(Text,         UF,                        OptNil, ,                      )
// Each M row has five columns: kind, field name, presence, type name and item name. Kinds used
// here are Text, Double, Int, Bool, DateTime, Enum, Object, ObjectArray and VariantArray. Presence
// is Opt or OptNil. Every Text, Object and array field uses OptNil, most other scalars use Opt,
// and some Bool and Enum fields use OptNil. The type column is filled only for Enum, Object and
// array kinds. The quoted item name appears only on array rows, such as "anyType" for Cidades.
// SOAP_ELEMENT then names Cliente as the element class for Cliente2.
SOAP_CONTRACT(Cliente2, FREIGHT_Cliente2)
SOAP_ELEMENT(Cliente, Cliente2)

#define FREIGHT_Empresa4(M) \
    M(Text, ANTT,                               OptNil, ,                                   ) \
    M(Text, Bairro,                             OptNil, ,                                   ) \
    M(Text, CEP,                                OptNil, ,                                   ) \
    M(Text, CNAE,                               OptNil, ,                                   ) \
    M(Text, CNPJ,                               OptNil, ,                                   ) \
    M(Int,  CodigoIBGECidade,                   Opt,    ,                                   ) \
    M(Text, CodigoIntegracao,                   OptNil, ,                                   ) \
    M(Text, Complemento,                        OptNil, ,                                   ) \
    M(Text, Contato,                            OptNil, ,                                   ) \
    M(Text, DataEmissaoANTT,                    OptNil, ,                                   ) \
    M(Text, DataFinalCertificado,               OptNil, ,                                   ) \
    M(Text, DataInicialCertificado,             OptNil, ,                                   ) \
    M(Text, DataValidadeANTT,                   OptNil, ,                                   ) \
    M(Text, Email,                              OptNil, ,                                   ) \
    M(Text, EmailAdministrativo,                OptNil, ,                                   ) \
    M(Text, EmailContador,                      OptNil, ,                                   ) \
    M(Text, Endereco,                           OptNil, ,                                   ) \
    M(Text, Fax,                                OptNil, ,                                   ) \
    M(Text, InscricaoEstadual,                  OptNil, ,                                   ) \
    M(Text, Inscricao_ST,                       OptNil, ,                                   ) \
    M(Text, NomeContador,                       OptNil, ,                                   ) \
    M(Text, NomeFantasia,                       OptNil, ,                                   ) \
    M(Text, Numero,                             OptNil, ,                                   ) \
    M(Bool, OptanteSimplesNacional,             OptNil, ,                                   ) \
    M(Text, RazaoSocial,                        OptNil, ,                                   ) \
    M(Text, Responsavel,                        OptNil, ,                                   ) \
    M(Text, SenhaCertificado,                   OptNil, ,                                   ) \
    M(Text, SerieCertificado,                   OptNil, ,                                   ) \
    M(Text, Status,                             OptNil, ,                                   ) \
    M(Bool, StatusEmail,                        Opt,    ,                                   ) \
    M(Bool, StatusEmailAdministrativo,          Opt,    ,                                   ) \
    M(Bool, StatusEmailContador,                Opt,    ,                                   ) \
    M(Text, Suframa,                            OptNil, ,                                   ) \
    M(Text, Telefone,                           OptNil, ,                                   ) \
    M(Text, TelefoneContador,                   OptNil, ,                                   ) \
    M(Text, TelefoneContato,                    OptNil, ,                                   ) \
    M(Enum, TipoInclusaoPedagioBaseCalculoICMS, Opt,    TipoInclusaoPedagioBaseCalculoICMS, )
SOAP_CONTRACT(Empresa4, FREIGHT_Empresa4)
SOAP_ELEMENT(Empresa2, Empresa4)

#define FREIGHT_Filial3(M) \
    M(Text, CNPJ,         OptNil, , ) \
    M(Int,  Codigo,       Opt,    , ) \
    M(Text, NomeFantasia, OptNil, , ) \
    M(Text, RazaoSocial,  OptNil, , )
SOAP_CONTRACT(Filial3, FREIGHT_Filial3)
SOAP_ELEMENT(Filial, Filial3)

#define FREIGHT_Localidade2(M) \
    M(Bool,   Atualizar,        Opt,    ,        ) \
    M(Int,    Codigo,           Opt,    ,        ) \
    M(Text,   CodigoDocumento,  OptNil, ,        ) \
    M(Text,   CodigoIntegracao, OptNil, ,        ) \
    M(Text,   Descricao,        OptNil, ,        ) \
    M(Int,    IBGE,             Opt,    ,        ) \
    M(Object, Pais,             OptNil, Pais2,   ) \
    M(Object, Regiao,           OptNil, Regiao2, ) \
    M(Text,   SiglaUF,          OptNil, ,        )
SOAP_CONTRACT(Localidade2, FREIGHT_Localidade2)
SOAP_ELEMENT(Localidade, Localidade2)

#define FREIGHT_Motorista5(M) \
    M(Bool, Ativo,   Opt,    , ) \
    M(Text, CPF,     OptNil, , ) \
    M(Int,  Codigo,  Opt,    , ) \
    M(Bool, Excluir, Opt,    , ) \
    M(Text, Nome,    OptNil, , )
SOAP_CONTRACT(Motorista5, FREIGHT_Motorista5)
SOAP_ELEMENT(Motorista2, Motorista5)

// ---- Dominio.ObjetosDeValor.Embarcador.Pessoas

#define FREIGHT_Banco2(M) \
    M(Text, CodigoBanco, OptNil, , ) \
    M(Text, NomeBanco,   OptNil, , )
SOAP_CONTRACT(Banco2, FREIGHT_Banco2)
SOAP_ELEMENT(Banco, Banco2)

#define FREIGHT_Certificado2(M) \
    M(Bool,     CertificadoAtivo, Opt, , ) \
    M(DateTime, DataFim,          Opt, , ) \
    M(DateTime, DataInicio,       Opt, , )
SOAP_CONTRACT(Certificado2, FREIGHT_Certificado2)
SOAP_ELEMENT(Certificado, Certificado2)

#define FREIGHT_DadosBancarios2(M) \
    M(Text,   Agencia,        OptNil, ,               ) \
    M(Object, Banco,          OptNil, Banco2,         ) \
    M(Text,   DigitoAgencia,  OptNil, ,               ) \
    M(Text,   NumeroConta,    OptNil, ,               ) \
    M(Object, PortadorConta,  OptNil, Pessoa2,        ) \
    M(Enum,   TipoContaBanco, Opt,    TipoContaBanco, )
SOAP_CONTRACT(DadosBancarios2, FREIGHT_DadosBancarios2)
SOAP_ELEMENT(DadosBancarios, DadosBancarios2)

#define FREIGHT_Empresa3(M) \
    M(Int,    Atividade,                        Opt,    ,                 ) \
    M(Bool,   Ativo,                            OptNil, ,                 ) \
    M(Text,   CNPJ,                             OptNil, ,                 ) \
    M(Object, Certificado,                      OptNil, Certificado2,     ) \
    M(Text,   CodigoDocumento,                  OptNil, ,                 ) \
    M(Text,   CodigoIntegracao,                 OptNil, ,                 ) \
    M(Object, DadosBancarios,                   OptNil, DadosBancarios2,  ) \
    M(Text,   Emails,                           OptNil, ,                 ) \
    M(Bool,   EmissaoDocumentosForaDoSistema,   Opt,    ,                 ) \
    M(Object, Endereco,                         OptNil, Endereco2,        ) \
    M(Text,   IE,                               OptNil, ,                 ) \
    M(Text,   InscricaoMunicipal,               OptNil, ,                 ) \
    M(Text,   InscricaoST,                      OptNil, ,                 ) \
    M(Bool,   LiberacaoParaPagamentoAutomatico, Opt,    ,                 ) \
    M(Text,   NomeFantasia,                     OptNil, ,                 ) \
    M(Text,   RNTRC,                            OptNil, ,                 ) \
    M(Text,   RazaoSocial,                      OptNil, ,                 ) \
    M(Enum,   RegimeTributario,                 Opt,    RegimeTributario, ) \
    M(Bool,   SimplesNacional,                  Opt,    ,                 )
SOAP_CONTRACT(Empresa3, FREIGHT_Empresa3)
SOAP_ELEMENT(Empresa, Empresa3)

#define FREIGHT_GrupoPessoa2(M) \
    M(Text,        CodigoIntegracao,  OptNil, ,                      ) \
    M(Text,        Descricao,         OptNil, ,                      ) \
    M(ObjectArray, ModelosVeiculares, OptNil, ArrayOfModeloVeicular, "ModeloVeicular") \
    M(ObjectArray, TiposOperacaoes,   OptNil, ArrayOfTipoOperacao,   "TipoOperacao")
SOAP_CONTRACT(GrupoPessoa2, FREIGHT_GrupoPessoa2)
SOAP_ELEMENT(GrupoPessoa, GrupoPessoa2)

#define FREIGHT_Pessoa2(M) \
    M(Bool,   AdicionarComoOutroEndereco,              Opt,    ,                         ) \
    M(Bool,   AtualizarEnderecoPessoa,                 Opt,    ,                         ) \
    M(Text,   CNAE,                                    OptNil, ,                         ) \
    M(Text,   CPFCNPJ,                                 OptNil, ,                         ) \
    M(Bool,   Cliente,                                 Opt,    ,                         ) \
    M(Bool,   ClienteExterior,                         Opt,    ,                         ) \
    M(Text,   Codigo,                                  OptNil, ,                         ) \
    M(Int,    CodigoAtividade,                         Opt,    ,                         ) \
    M(Text,   CodigoCategoria,                         OptNil, ,                         ) \
    M(Text,   CodigoDocumento,                         OptNil, ,                         ) \
    M(Text,   CodigoDocumentoFornecedor,               OptNil, ,                         ) \
    M(Text,   CodigoIntegracao,                        OptNil, ,                         ) \
    M(Object, DadosBancarios,                          OptNil, DadosBancarios2,          ) \
    M(Text,   Email,                                   OptNil, ,                         ) \
    M(Text,   EmailFatura,                             OptNil, ,                         ) \
    M(Object, Endereco,                                OptNil, Endereco2,                ) \
    M(Bool,   ExigeAgendamento,                        OptNil, ,                         ) \
    M(Bool,   ExigirNumeroControleCliente,             Opt,    ,                         ) \
    M(Bool,   ExigirNumeroNumeroReferenciaCliente,     Opt,    ,                         ) \
    M(Bool,   Fornecedor,                              Opt,    ,                         ) \
    M(Bool,   GerarCIOT,                               OptNil, ,                         ) \
    M(Object, GrupoPessoa,                             OptNil, GrupoPessoa2,             ) \
    M(Text,   IM,                                      OptNil, ,                         ) \
    M(Bool,   InativarCliente,                         Opt,    ,                         ) \
    M(Enum,   IndicadorIE,                             OptNil, IndicadorIE,              ) \
    M(Object, MesoRegiao,                              OptNil, MesoRegiao2,              ) \
    M(Bool,   NaoEObrigatorioInformarNfeNaColeta,      OptNil, ,                         ) \
    M(Bool,   NaoEnviarParaDocsys,                     Opt,    ,                         ) \
    M(Bool,   NaoExigePreenchimentoDeChecklistEntrega, OptNil, ,                         ) \
    M(Text,   NomeFantasia,                            OptNil, ,                         ) \
    M(Text,   NumeroCUITRUIT,                          OptNil, ,                         ) \
    M(Text,   NumeroCartaoCIOT,                        OptNil, ,                         ) \
    M(Text,   Observacao,                              OptNil, ,                         ) \
    M(Enum,   ParametroRateioFormulaExclusivo,         Opt,    ParametroRateioFormula,   ) \
    M(Text,   RGIE,                                    OptNil, ,                         ) \
    M(Text,   RNTRC,                                   OptNil, ,                         ) \
    M(Int,    RaioEmMetros,                            Opt,    ,                         ) \
    M(Text,   RazaoSocial,                             OptNil, ,                         ) \
    M(Enum,   RegimeTributario,                        Opt,    RegimeTributario,         ) \
    M(Enum,   TipoEmissaoCTeDocumentosExclusivo,       Opt,    TipoEmissaoCTeDocumentos, ) \
    M(Enum,   TipoFavorecidoCIOT,                      OptNil, TipoFavorecidoCIOT,       ) \
    M(Enum,   TipoPagamentoCIOT,                       OptNil, TipoPagamentoCIOT,        ) \
    M(Enum,   TipoPessoa,                              Opt,    TipoPessoa,               )
SOAP_CONTRACT(Pessoa2, FREIGHT_Pessoa2)
SOAP_ELEMENT(Pessoa, Pessoa2)

// ---- Dominio.ObjetosDeValor.Embarcador.Localidade

#define FREIGHT_Endereco2(M) \
    M(Text,   Bairro,               OptNil, ,                             ) \
    M(Text,   CEP,                  OptNil, ,                             ) \
    M(Text,   CEPSemFormato,        OptNil, ,                             ) \
    M(Object, Cidade,               OptNil, Localidade2,                  ) \
    M(Text,   CodigoIntegracao,     OptNil, ,                             ) \
    M(Text,   CodigoTelefonicoPais, OptNil, ,                             ) \
    M(Text,   Complemento,          OptNil, ,                             ) \
    M(Text,   DDDTelefone,          OptNil, ,                             ) \
    M(Object, DadosComplementares,  OptNil, EnderecoDadosComplementares2, ) \
    M(Text,   EnderecoConcatenado,  OptNil, ,                             ) \
    M(Text,   InscricaoEstadual,    OptNil, ,                             ) \
    M(Text,   Latitude,             OptNil, ,                             ) \
    M(Text,   Logradouro,           OptNil, ,                             ) \
    M(Text,   Longitude,            OptNil, ,                             ) \
    M(Text,   Numero,               OptNil, ,                             ) \
    M(Text,   Telefone,             OptNil, ,                             ) \
    M(Text,   Telefone2,            OptNil, ,                             ) \
    M(Text,   UF,                   OptNil, ,                             )
SOAP_CONTRACT(Endereco2, FREIGHT_Endereco2)
SOAP_ELEMENT(Endereco, Endereco2)

#define FREIGHT_EnderecoDadosComplementares2(M) \
    M(Text, Bairro,      OptNil, , ) \
    M(Text, Complemento, OptNil, , ) \
    M(Text, Endereco,    OptNil, , ) \
    M(Text, NumeroLote,  OptNil, , )
SOAP_CONTRACT(EnderecoDadosComplementares2, FREIGHT_EnderecoDadosComplementares2)
SOAP_ELEMENT(EnderecoDadosComplementares, EnderecoDadosComplementares2)

#define FREIGHT_Pais2(M) \
    M(Int,  CodigoPais, Opt,    , ) \
    M(Text, NomePais,   OptNil, , ) \
    M(Text, SiglaPais,  OptNil, , )
SOAP_CONTRACT(Pais2, FREIGHT_Pais2)
SOAP_ELEMENT(Pais, Pais2)

#define FREIGHT_Regiao2(M) \
    M(Text, CodigoIntegracao,               OptNil, , ) \
    M(Text, CodigoIntegracaoLocalidadePolo, OptNil, , ) \
    M(Text, Descricao,                      OptNil, , ) \
    M(Int,  IBGELocalidadePolo,             Opt,    , )
SOAP_CONTRACT(Regiao2, FREIGHT_Regiao2)
SOAP_ELEMENT(Regiao, Regiao2)

// ---- Dominio.ObjetosDeValor.Embarcador.Filial

#define FREIGHT_Filial4(M) \
    M(Bool,   Ativo,            Opt,    ,           ) \
    M(Text,   CNPJ,             OptNil, ,           ) \
    M(Int,    CodigoAtividade,  Opt,    ,           ) \
    M(Text,   CodigoIntegracao, OptNil, ,           ) \
    M(Text,   Descricao,        OptNil, ,           ) \
    M(Object, Endereco,         OptNil, Endereco2,  ) \
    M(Enum,   TipoFilial,       Opt,    TipoFilial, )
SOAP_CONTRACT(Filial4, FREIGHT_Filial4)
SOAP_ELEMENT(Filial2, Filial4)

// ---- Dominio.ObjetosDeValor.Embarcador.Usuarios

#define FREIGHT_PerfilAcesso2(M) \
    M(Text, CodigoIntegracao,    OptNil, , ) \
    M(Text, Descricao,           OptNil, , ) \
    M(Text, HorarioFinalAcesso,  OptNil, , ) \
    M(Text, HorarioInicioAcesso, OptNil, , ) \
    M(Int,  Protocolo,           Opt,    , ) \
    M(Text, Situacao,            OptNil, , )
SOAP_CONTRACT(PerfilAcesso2, FREIGHT_PerfilAcesso2)
SOAP_ELEMENT(PerfilAcesso, PerfilAcesso2)

}  // namespace freight

#undef SOAP_NS

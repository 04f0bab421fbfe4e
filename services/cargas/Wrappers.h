/*
 * Declares SOAP contract classes of three shapes, each through an X-macro member list. Retorno
 * contracts wrap one payload, called Objeto, with CodigoMensagem, DataRetorno, Mensagem and
 * Status. Paginacao contracts hold an Itens array and a NumeroTotalDeRegistro count.
 * RetornoOfPaginacaoOf contracts wrap a Paginacao contract as their Objeto, so the data nests
 * three levels: wrapper, page, item array. Each FREIGHT_ list macro is handed to SOAP_CONTRACT
 * with its class name, and SOAP_ELEMENT then ties a second name to the same class.
 */
#pragma once
// Result and page wrappers of the freight-management service (namespace ZUR.WebService):
// one contract per payload type. Payload contracts of other declaration files are only
// declared here.
#include "services/cargas/Arrays.h"

// This value is defined only for this header's own macro expansions. The #undef at the end keeps
// it from reaching code that includes this header, so another declaration header can define its
// own value. It matches the enclosing namespace name.
#define SOAP_NS freight

namespace freight {

// Only RetornoOfAgrupamentoCargaYCIsJlsP2 uses this class, as its Objeto Object member.
class AgrupamentoCarga2;
// This is the Objeto of RetornoOfCargaCancelamentoVQbIXuKl2. The array wrapper
// RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2 names ArrayOfCargaCancelamento instead of this
// class.
class CargaCancelamento4;
// Only RetornoOfCargapqvO6z3K2 uses this class. Carga4 is a different class, so the two
// single-Carga wrappers carry different payload types and must not be swapped.
class Carga3;
// This is the Objeto of RetornoOfCargaVQbIXuKl2, not of RetornoOfCargapqvO6z3K2, which takes
// Carga3.
class Carga4;
// Only RetornoOfCarregamentoPreCargaYCIsJlsP2 uses this class, as its Objeto.
class CarregamentoPreCarga2;
// This is the Objeto of RetornoOfProtocolosVQbIXuKl2. The Protocolos arrays and pages below name
// ArrayOfProtocolos or ArrayOfProtocolos2 rather than this class.
class Protocolos4;

// Its Objeto is one AgrupamentoCarga2 object. Its list, the first FREIGHT_ macro below, shows the
// five rows that every Retorno contract here repeats, with only the Objeto row changing.
class RetornoOfAgrupamentoCargaYCIsJlsP2;
// Its Objeto is an ObjectArray of type ArrayOfCargaAgrupadaAguardandoIntegracao, whose items are
// written as CargaAgrupadaAguardandoIntegracao elements.
class RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2;
// Its Objeto is an ObjectArray of type ArrayOfCargaCancelamento with CargaCancelamento item
// elements.
class RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2;
// Its Objeto is an ObjectArray of type ArrayOfCargaIntegracao with CargaIntegracao item elements.
class RetornoOfArrayOfCargaIntegracaoVQbIXuKl2;
// Its Objeto is an ObjectArray of type ArrayOfCargaSituacao with CargaSituacao item elements.
class RetornoOfArrayOfCargaSituacaoVQbIXuKl2;
// Its Objeto is an ObjectArray of type ArrayOfCarga with Carga item elements.
class RetornoOfArrayOfCargaVQbIXuKl2;
// Its Objeto is an ObjectArray of type ArrayOfDocumentacao with Documentacao item elements.
class RetornoOfArrayOfDocumentacaooGuvdyq52;
// Its Objeto is an ObjectArray of type ArrayOfEDINotfis with EDINotfis item elements.
class RetornoOfArrayOfEDINotfisYCIsJlsP2;
// Its Objeto is ArrayOfProtocolos2 with Protocolos items. PaginacaoOfProtocolosVQbIXuKl2 names the
// same array type.
class RetornoOfArrayOfProtocolosVQbIXuKl2;
// Its Objeto is an ObjectArray of type ArrayOfRateioFreteProduto with RateioFreteProduto item
// elements.
class RetornoOfArrayOfRateioFreteProdutoknUzgH842;
// Its Objeto row has category TextArray, not ObjectArray. Its type is ArrayOfstring, with each
// text written as a string element.
class RetornoOfArrayOfstringuHEDJ7Dj2;
// Its Objeto is a plain Bool marked Opt, the same as the Status row beside it.
class RetornoOfboolean2;
// Its Objeto is one CargaCancelamento4 object.
class RetornoOfCargaCancelamentoVQbIXuKl2;
// Its Objeto is one Carga3 object.
class RetornoOfCargapqvO6z3K2;
// Its Objeto is one Carga4 object.
class RetornoOfCargaVQbIXuKl2;
// Its Objeto is one CarregamentoPreCarga2 object.
class RetornoOfCarregamentoPreCargaYCIsJlsP2;
// Its Objeto is a plain Int marked Opt, like CodigoMensagem.
class RetornoOfint2;
// Its Objeto is one Protocolos4 object.
class RetornoOfProtocolosVQbIXuKl2;
// Its Objeto is an Enum row naming RetornoSolicitacaoCancelamento. Like the other value rows it is
// marked Opt, not OptNil.
class RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2;
// Its Objeto is Text marked OptNil, like DataRetorno and Mensagem.
class RetornoOfstring2;
// It is a page contract with two rows. Itens is an ObjectArray of type ArrayOfCarregamento with
// Carregamento items, and NumeroTotalDeRegistro is an Int. Page contracts carry no code, message
// or status rows.
class PaginacaoOfCarregamentoYCIsJlsP2;
// Its Itens row has category IntArray, with type ArrayOfint and int item elements.
class PaginacaoOfint2;
// Its Itens is an ObjectArray of type ArrayOfModeloVeicular with ModeloVeicular items.
class PaginacaoOfModeloVeicularYCIsJlsP2;
// Its Itens is of type ArrayOfProtocolos. It differs from PaginacaoOfProtocolosVQbIXuKl2 only by
// array type, because both write Protocolos item elements.
class PaginacaoOfProtocolosoGuvdyq52;
// Its Itens is of type ArrayOfProtocolos2, the same array type that
// RetornoOfArrayOfProtocolosVQbIXuKl2 uses.
class PaginacaoOfProtocolosVQbIXuKl2;
// Its Itens is an ObjectArray of type ArrayOfRetornoAlteracaoPedido with RetornoAlteracaoPedido
// items.
class PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2;
// Its Itens is an ObjectArray of type ArrayOfTipoCargaEmbarcador with TipoCargaEmbarcador items.
class PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2;
// Its Itens is an ObjectArray of type ArrayOfTipoOperacao with TipoOperacao items.
class PaginacaoOfTipoOperacaoYCIsJlsP2;
// Its Itens is an ObjectArray of type ArrayOfValePedagio with ValePedagio items.
class PaginacaoOfValePedagioVQbIXuKl2;
// Its Objeto is one PaginacaoOfCarregamentoYCIsJlsP2 object, so the Carregamento items sit two
// levels down.
class RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2;
// Its Objeto is one PaginacaoOfint2 object.
class RetornoOfPaginacaoOfint51p1vPsU2;
// Its Objeto is one PaginacaoOfModeloVeicularYCIsJlsP2 object.
class RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2;
// Its Objeto is one PaginacaoOfProtocolosoGuvdyq52 object, which holds ArrayOfProtocolos.
class RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2;
// Its Objeto is one PaginacaoOfProtocolosVQbIXuKl2 object, which holds ArrayOfProtocolos2.
class RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2;
// Its Objeto is one PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2 object.
class RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2;
// Its Objeto is one PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2 object.
class RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2;
// Its Objeto is one PaginacaoOfTipoOperacaoYCIsJlsP2 object.
class RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2;
// Its Objeto is one PaginacaoOfValePedagioVQbIXuKl2 object.
class RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2;

// Each row has five columns: storage category, member name, Opt or OptNil, referenced type, and
// the quoted item element name. The referenced type is empty for built-in categories, and the item
// element name appears only on array rows. In every list, value rows (Int, Bool, Enum) use Opt,
// while Text, Object and array rows use OptNil. Rows are in alphabetical order of member name. A
// new row needs all five columns, leaving the unused ones empty but keeping their commas.
#define FREIGHT_RetornoOfAgrupamentoCargaYCIsJlsP2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                  ) \
    M(Text,   DataRetorno,    OptNil, ,                  ) \
    M(Text,   Mensagem,       OptNil, ,                  ) \
    M(Object, Objeto,         OptNil, AgrupamentoCarga2, ) \
    M(Bool,   Status,         Opt,    ,                  )
// The list macro is passed by name, unexpanded, together with the class name. In every pair that
// follows, the SOAP_ELEMENT name is the class name without its final 2. For example,
// RetornoOfArrayOfDocumentacaooGuvdyq52 pairs with RetornoOfArrayOfDocumentacaooGuvdyq5.
SOAP_CONTRACT(RetornoOfAgrupamentoCargaYCIsJlsP2, FREIGHT_RetornoOfAgrupamentoCargaYCIsJlsP2)
SOAP_ELEMENT(RetornoOfAgrupamentoCargaYCIsJlsP, RetornoOfAgrupamentoCargaYCIsJlsP2)

#define FREIGHT_RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                                         ) \
    M(Text,        DataRetorno,    OptNil, ,                                         ) \
    M(Text,        Mensagem,       OptNil, ,                                         ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfCargaAgrupadaAguardandoIntegracao, "CargaAgrupadaAguardandoIntegracao") \
    M(Bool,        Status,         Opt,    ,                                         )
SOAP_CONTRACT(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2)
SOAP_ELEMENT(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl, RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2)

#define FREIGHT_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                         ) \
    M(Text,        DataRetorno,    OptNil, ,                         ) \
    M(Text,        Mensagem,       OptNil, ,                         ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfCargaCancelamento, "CargaCancelamento") \
    M(Bool,        Status,         Opt,    ,                         )
SOAP_CONTRACT(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2, FREIGHT_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2)
SOAP_ELEMENT(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm, RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2)

#define FREIGHT_RetornoOfArrayOfCargaIntegracaoVQbIXuKl2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                       ) \
    M(Text,        DataRetorno,    OptNil, ,                       ) \
    M(Text,        Mensagem,       OptNil, ,                       ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfCargaIntegracao, "CargaIntegracao") \
    M(Bool,        Status,         Opt,    ,                       )
SOAP_CONTRACT(RetornoOfArrayOfCargaIntegracaoVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaIntegracaoVQbIXuKl2)
SOAP_ELEMENT(RetornoOfArrayOfCargaIntegracaoVQbIXuKl, RetornoOfArrayOfCargaIntegracaoVQbIXuKl2)

#define FREIGHT_RetornoOfArrayOfCargaSituacaoVQbIXuKl2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                     ) \
    M(Text,        DataRetorno,    OptNil, ,                     ) \
    M(Text,        Mensagem,       OptNil, ,                     ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfCargaSituacao, "CargaSituacao") \
    M(Bool,        Status,         Opt,    ,                     )
SOAP_CONTRACT(RetornoOfArrayOfCargaSituacaoVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaSituacaoVQbIXuKl2)
SOAP_ELEMENT(RetornoOfArrayOfCargaSituacaoVQbIXuKl, RetornoOfArrayOfCargaSituacaoVQbIXuKl2)

#define FREIGHT_RetornoOfArrayOfCargaVQbIXuKl2(M) \
    M(Int,         CodigoMensagem, Opt,    ,             ) \
    M(Text,        DataRetorno,    OptNil, ,             ) \
    M(Text,        Mensagem,       OptNil, ,             ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfCarga, "Carga") \
    M(Bool,        Status,         Opt,    ,             )
SOAP_CONTRACT(RetornoOfArrayOfCargaVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaVQbIXuKl2)
SOAP_ELEMENT(RetornoOfArrayOfCargaVQbIXuKl, RetornoOfArrayOfCargaVQbIXuKl2)

#define FREIGHT_RetornoOfArrayOfDocumentacaooGuvdyq52(M) \
    M(Int,         CodigoMensagem, Opt,    ,                    ) \
    M(Text,        DataRetorno,    OptNil, ,                    ) \
    M(Text,        Mensagem,       OptNil, ,                    ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfDocumentacao, "Documentacao") \
    M(Bool,        Status,         Opt,    ,                    )
SOAP_CONTRACT(RetornoOfArrayOfDocumentacaooGuvdyq52, FREIGHT_RetornoOfArrayOfDocumentacaooGuvdyq52)
SOAP_ELEMENT(RetornoOfArrayOfDocumentacaooGuvdyq5, RetornoOfArrayOfDocumentacaooGuvdyq52)

#define FREIGHT_RetornoOfArrayOfEDINotfisYCIsJlsP2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                 ) \
    M(Text,        DataRetorno,    OptNil, ,                 ) \
    M(Text,        Mensagem,       OptNil, ,                 ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfEDINotfis, "EDINotfis") \
    M(Bool,        Status,         Opt,    ,                 )
SOAP_CONTRACT(RetornoOfArrayOfEDINotfisYCIsJlsP2, FREIGHT_RetornoOfArrayOfEDINotfisYCIsJlsP2)
SOAP_ELEMENT(RetornoOfArrayOfEDINotfisYCIsJlsP, RetornoOfArrayOfEDINotfisYCIsJlsP2)

#define FREIGHT_RetornoOfArrayOfProtocolosVQbIXuKl2(M) \
    M(Int,         CodigoMensagem, Opt,    ,                   ) \
    M(Text,        DataRetorno,    OptNil, ,                   ) \
    M(Text,        Mensagem,       OptNil, ,                   ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfProtocolos2, "Protocolos") \
    M(Bool,        Status,         Opt,    ,                   )
SOAP_CONTRACT(RetornoOfArrayOfProtocolosVQbIXuKl2, FREIGHT_RetornoOfArrayOfProtocolosVQbIXuKl2)
SOAP_ELEMENT(RetornoOfArrayOfProtocolosVQbIXuKl, RetornoOfArrayOfProtocolosVQbIXuKl2)

#define FREIGHT_RetornoOfArrayOfRateioFreteProdutoknUzgH842(M) \
    M(Int,         CodigoMensagem, Opt,    ,                          ) \
    M(Text,        DataRetorno,    OptNil, ,                          ) \
    M(Text,        Mensagem,       OptNil, ,                          ) \
    M(ObjectArray, Objeto,         OptNil, ArrayOfRateioFreteProduto, "RateioFreteProduto") \
    M(Bool,        Status,         Opt,    ,                          )
SOAP_CONTRACT(RetornoOfArrayOfRateioFreteProdutoknUzgH842, FREIGHT_RetornoOfArrayOfRateioFreteProdutoknUzgH842)
SOAP_ELEMENT(RetornoOfArrayOfRateioFreteProdutoknUzgH84, RetornoOfArrayOfRateioFreteProdutoknUzgH842)

#define FREIGHT_RetornoOfArrayOfstringuHEDJ7Dj2(M) \
    M(Int,       CodigoMensagem, Opt,    ,              ) \
    M(Text,      DataRetorno,    OptNil, ,              ) \
    M(Text,      Mensagem,       OptNil, ,              ) \
    M(TextArray, Objeto,         OptNil, ArrayOfstring, "string") \
    M(Bool,      Status,         Opt,    ,              )
SOAP_CONTRACT(RetornoOfArrayOfstringuHEDJ7Dj2, FREIGHT_RetornoOfArrayOfstringuHEDJ7Dj2)
SOAP_ELEMENT(RetornoOfArrayOfstringuHEDJ7Dj, RetornoOfArrayOfstringuHEDJ7Dj2)

#define FREIGHT_RetornoOfboolean2(M) \
    M(Int,  CodigoMensagem, Opt,    , ) \
    M(Text, DataRetorno,    OptNil, , ) \
    M(Text, Mensagem,       OptNil, , ) \
    M(Bool, Objeto,         Opt,    , ) \
    M(Bool, Status,         Opt,    , )
SOAP_CONTRACT(RetornoOfboolean2, FREIGHT_RetornoOfboolean2)
SOAP_ELEMENT(RetornoOfboolean, RetornoOfboolean2)

#define FREIGHT_RetornoOfCargaCancelamentoVQbIXuKl2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                   ) \
    M(Text,   DataRetorno,    OptNil, ,                   ) \
    M(Text,   Mensagem,       OptNil, ,                   ) \
    M(Object, Objeto,         OptNil, CargaCancelamento4, ) \
    M(Bool,   Status,         Opt,    ,                   )
SOAP_CONTRACT(RetornoOfCargaCancelamentoVQbIXuKl2, FREIGHT_RetornoOfCargaCancelamentoVQbIXuKl2)
SOAP_ELEMENT(RetornoOfCargaCancelamentoVQbIXuKl, RetornoOfCargaCancelamentoVQbIXuKl2)

#define FREIGHT_RetornoOfCargapqvO6z3K2(M) \
    M(Int,    CodigoMensagem, Opt,    ,       ) \
    M(Text,   DataRetorno,    OptNil, ,       ) \
    M(Text,   Mensagem,       OptNil, ,       ) \
    M(Object, Objeto,         OptNil, Carga3, ) \
    M(Bool,   Status,         Opt,    ,       )
SOAP_CONTRACT(RetornoOfCargapqvO6z3K2, FREIGHT_RetornoOfCargapqvO6z3K2)
SOAP_ELEMENT(RetornoOfCargapqvO6z3K, RetornoOfCargapqvO6z3K2)

#define FREIGHT_RetornoOfCargaVQbIXuKl2(M) \
    M(Int,    CodigoMensagem, Opt,    ,       ) \
    M(Text,   DataRetorno,    OptNil, ,       ) \
    M(Text,   Mensagem,       OptNil, ,       ) \
    M(Object, Objeto,         OptNil, Carga4, ) \
    M(Bool,   Status,         Opt,    ,       )
SOAP_CONTRACT(RetornoOfCargaVQbIXuKl2, FREIGHT_RetornoOfCargaVQbIXuKl2)
SOAP_ELEMENT(RetornoOfCargaVQbIXuKl, RetornoOfCargaVQbIXuKl2)

#define FREIGHT_RetornoOfCarregamentoPreCargaYCIsJlsP2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                      ) \
    M(Text,   DataRetorno,    OptNil, ,                      ) \
    M(Text,   Mensagem,       OptNil, ,                      ) \
    M(Object, Objeto,         OptNil, CarregamentoPreCarga2, ) \
    M(Bool,   Status,         Opt,    ,                      )
SOAP_CONTRACT(RetornoOfCarregamentoPreCargaYCIsJlsP2, FREIGHT_RetornoOfCarregamentoPreCargaYCIsJlsP2)
SOAP_ELEMENT(RetornoOfCarregamentoPreCargaYCIsJlsP, RetornoOfCarregamentoPreCargaYCIsJlsP2)

#define FREIGHT_RetornoOfint2(M) \
    M(Int,  CodigoMensagem, Opt,    , ) \
    M(Text, DataRetorno,    OptNil, , ) \
    M(Text, Mensagem,       OptNil, , ) \
    M(Int,  Objeto,         Opt,    , ) \
    M(Bool, Status,         Opt,    , )
SOAP_CONTRACT(RetornoOfint2, FREIGHT_RetornoOfint2)
SOAP_ELEMENT(RetornoOfint, RetornoOfint2)

#define FREIGHT_RetornoOfProtocolosVQbIXuKl2(M) \
    M(Int,    CodigoMensagem, Opt,    ,            ) \
    M(Text,   DataRetorno,    OptNil, ,            ) \
    M(Text,   Mensagem,       OptNil, ,            ) \
    M(Object, Objeto,         OptNil, Protocolos4, ) \
    M(Bool,   Status,         Opt,    ,            )
SOAP_CONTRACT(RetornoOfProtocolosVQbIXuKl2, FREIGHT_RetornoOfProtocolosVQbIXuKl2)
SOAP_ELEMENT(RetornoOfProtocolosVQbIXuKl, RetornoOfProtocolosVQbIXuKl2)

#define FREIGHT_RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2(M) \
    M(Int,  CodigoMensagem, Opt,    ,                               ) \
    M(Text, DataRetorno,    OptNil, ,                               ) \
    M(Text, Mensagem,       OptNil, ,                               ) \
    M(Enum, Objeto,         Opt,    RetornoSolicitacaoCancelamento, ) \
    M(Bool, Status,         Opt,    ,                               )
SOAP_CONTRACT(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, FREIGHT_RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2)
SOAP_ELEMENT(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2)

#define FREIGHT_RetornoOfstring2(M) \
    M(Int,  CodigoMensagem, Opt,    , ) \
    M(Text, DataRetorno,    OptNil, , ) \
    M(Text, Mensagem,       OptNil, , ) \
    M(Text, Objeto,         OptNil, , ) \
    M(Bool, Status,         Opt,    , )
SOAP_CONTRACT(RetornoOfstring2, FREIGHT_RetornoOfstring2)
SOAP_ELEMENT(RetornoOfstring, RetornoOfstring2)

#define FREIGHT_PaginacaoOfCarregamentoYCIsJlsP2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCarregamento, "Carregamento") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                    )
SOAP_CONTRACT(PaginacaoOfCarregamentoYCIsJlsP2, FREIGHT_PaginacaoOfCarregamentoYCIsJlsP2)
SOAP_ELEMENT(PaginacaoOfCarregamentoYCIsJlsP, PaginacaoOfCarregamentoYCIsJlsP2)

#define FREIGHT_PaginacaoOfint2(M) \
    M(IntArray, Itens,                 OptNil, ArrayOfint, "int") \
    M(Int,      NumeroTotalDeRegistro, Opt,    ,           )
SOAP_CONTRACT(PaginacaoOfint2, FREIGHT_PaginacaoOfint2)
SOAP_ELEMENT(PaginacaoOfint, PaginacaoOfint2)

#define FREIGHT_PaginacaoOfModeloVeicularYCIsJlsP2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfModeloVeicular, "ModeloVeicular") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                      )
SOAP_CONTRACT(PaginacaoOfModeloVeicularYCIsJlsP2, FREIGHT_PaginacaoOfModeloVeicularYCIsJlsP2)
SOAP_ELEMENT(PaginacaoOfModeloVeicularYCIsJlsP, PaginacaoOfModeloVeicularYCIsJlsP2)

#define FREIGHT_PaginacaoOfProtocolosoGuvdyq52(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfProtocolos, "Protocolos") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                  )
SOAP_CONTRACT(PaginacaoOfProtocolosoGuvdyq52, FREIGHT_PaginacaoOfProtocolosoGuvdyq52)
SOAP_ELEMENT(PaginacaoOfProtocolosoGuvdyq5, PaginacaoOfProtocolosoGuvdyq52)

#define FREIGHT_PaginacaoOfProtocolosVQbIXuKl2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfProtocolos2, "Protocolos") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                   )
SOAP_CONTRACT(PaginacaoOfProtocolosVQbIXuKl2, FREIGHT_PaginacaoOfProtocolosVQbIXuKl2)
SOAP_ELEMENT(PaginacaoOfProtocolosVQbIXuKl, PaginacaoOfProtocolosVQbIXuKl2)

#define FREIGHT_PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfRetornoAlteracaoPedido, "RetornoAlteracaoPedido") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                              )
SOAP_CONTRACT(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2, FREIGHT_PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2)
SOAP_ELEMENT(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2)

#define FREIGHT_PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfTipoCargaEmbarcador, "TipoCargaEmbarcador") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                           )
SOAP_CONTRACT(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2, FREIGHT_PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2)
SOAP_ELEMENT(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2)

#define FREIGHT_PaginacaoOfTipoOperacaoYCIsJlsP2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfTipoOperacao, "TipoOperacao") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                    )
SOAP_CONTRACT(PaginacaoOfTipoOperacaoYCIsJlsP2, FREIGHT_PaginacaoOfTipoOperacaoYCIsJlsP2)
SOAP_ELEMENT(PaginacaoOfTipoOperacaoYCIsJlsP, PaginacaoOfTipoOperacaoYCIsJlsP2)

#define FREIGHT_PaginacaoOfValePedagioVQbIXuKl2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfValePedagio, "ValePedagio") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                   )
SOAP_CONTRACT(PaginacaoOfValePedagioVQbIXuKl2, FREIGHT_PaginacaoOfValePedagioVQbIXuKl2)
SOAP_ELEMENT(PaginacaoOfValePedagioVQbIXuKl, PaginacaoOfValePedagioVQbIXuKl2)

#define FREIGHT_RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                 ) \
    M(Text,   DataRetorno,    OptNil, ,                                 ) \
    M(Text,   Mensagem,       OptNil, ,                                 ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCarregamentoYCIsJlsP2, ) \
    M(Bool,   Status,         Opt,    ,                                 )
SOAP_CONTRACT(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfint51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                ) \
    M(Text,   DataRetorno,    OptNil, ,                ) \
    M(Text,   Mensagem,       OptNil, ,                ) \
    M(Object, Objeto,         OptNil, PaginacaoOfint2, ) \
    M(Bool,   Status,         Opt,    ,                )
SOAP_CONTRACT(RetornoOfPaginacaoOfint51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfint51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfint51p1vPsU, RetornoOfPaginacaoOfint51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                   ) \
    M(Text,   DataRetorno,    OptNil, ,                                   ) \
    M(Text,   Mensagem,       OptNil, ,                                   ) \
    M(Object, Objeto,         OptNil, PaginacaoOfModeloVeicularYCIsJlsP2, ) \
    M(Bool,   Status,         Opt,    ,                                   )
SOAP_CONTRACT(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                               ) \
    M(Text,   DataRetorno,    OptNil, ,                               ) \
    M(Text,   Mensagem,       OptNil, ,                               ) \
    M(Object, Objeto,         OptNil, PaginacaoOfProtocolosoGuvdyq52, ) \
    M(Bool,   Status,         Opt,    ,                               )
SOAP_CONTRACT(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2, FREIGHT_RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                               ) \
    M(Text,   DataRetorno,    OptNil, ,                               ) \
    M(Text,   Mensagem,       OptNil, ,                               ) \
    M(Object, Objeto,         OptNil, PaginacaoOfProtocolosVQbIXuKl2, ) \
    M(Bool,   Status,         Opt,    ,                               )
SOAP_CONTRACT(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                           ) \
    M(Text,   DataRetorno,    OptNil, ,                                           ) \
    M(Text,   Mensagem,       OptNil, ,                                           ) \
    M(Object, Objeto,         OptNil, PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2, ) \
    M(Bool,   Status,         Opt,    ,                                           )
SOAP_CONTRACT(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                        ) \
    M(Text,   DataRetorno,    OptNil, ,                                        ) \
    M(Text,   Mensagem,       OptNil, ,                                        ) \
    M(Object, Objeto,         OptNil, PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2, ) \
    M(Bool,   Status,         Opt,    ,                                        )
SOAP_CONTRACT(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                 ) \
    M(Text,   DataRetorno,    OptNil, ,                                 ) \
    M(Text,   Mensagem,       OptNil, ,                                 ) \
    M(Object, Objeto,         OptNil, PaginacaoOfTipoOperacaoYCIsJlsP2, ) \
    M(Bool,   Status,         Opt,    ,                                 )
SOAP_CONTRACT(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU, RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                ) \
    M(Text,   DataRetorno,    OptNil, ,                                ) \
    M(Text,   Mensagem,       OptNil, ,                                ) \
    M(Object, Objeto,         OptNil, PaginacaoOfValePedagioVQbIXuKl2, ) \
    M(Bool,   Status,         Opt,    ,                                )
SOAP_CONTRACT(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU, RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2)

}  // namespace freight

#undef SOAP_NS

#pragma once
// The types that the invoice (NF-e) service brings beside the shared freight types: its
// enumerations, arrays, contracts and result and page wrappers.
#include "services/cargas/Wrappers.h"
#include "services/cargas/CargasTypes.h"

#define SOAP_NS freight

namespace freight {

// Contracts of the cargo client that members refer to.
class Averbacao2;
class Pessoa2;

// This client's contracts, in the order of their definitions below.
class CanhotoAvulso2;
class CanhotoNotaFiscal2;
class NotaFiscalChave2;
class TokenNF2;
class DadosNotaFiscal2;
class PaginacaoOfNotaFiscal6G1AQy_Sx2;
class PaginacaoOfCanhoto6G1AQy_Sx2;
class PaginacaoOfCanhotoAvulso6G1AQy_Sx2;
class PaginacaoOfDadosNotaFiscalgj5B5PAD2;
class RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2;
class RetornoOfCanhotoNotaFiscal6G1AQy_Sx2;
class RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2;
class RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2;
class RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2;

// Enumerations: values in ordinal order, travelling as they stand.
#define FREIGHT_ENUM_StatusNfe(V) V(Autorizado) V(Cancelado)
SOAP_ENUM(StatusNfe, FREIGHT_ENUM_StatusNfe)
#define FREIGHT_ENUM_TipoNotaFiscalIntegrada(V) V(Faturamento) V(RemessaPallet)
SOAP_ENUM(TipoNotaFiscalIntegrada, FREIGHT_ENUM_TipoNotaFiscalIntegrada)

// Arrays: name, item category, item type.
#define NFE_ARRAYS(A) \
    A(ArrayOfNotaFiscalChave, Object, NotaFiscalChave2) \
    A(ArrayOfCanhoto, Object, Canhoto2) \
    A(ArrayOfCanhotoAvulso, Object, CanhotoAvulso2) \
    A(ArrayOfTokenNF, Object, TokenNF2) \
    A(ArrayOfDadosNotaFiscal, Object, DadosNotaFiscal2)
NFE_ARRAYS(SOAP_ARRAY_ALIAS)

// Contracts: a type class with its members in wire order, then its element class.
#define FREIGHT_CanhotoAvulso2(M) \
    M(Text,   DataEmissao,     OptNil, ,                ) \
    M(Object, Destinatario,    OptNil, Pessoa2,         ) \
    M(Int,    Numero,          Opt,    ,                ) \
    M(Text,   PDF,             OptNil, ,                ) \
    M(Enum,   SituacaoCanhoto, Opt,    SituacaoCanhoto, )
SOAP_CONTRACT(CanhotoAvulso2, FREIGHT_CanhotoAvulso2)
SOAP_ELEMENT(CanhotoAvulso, CanhotoAvulso2)

#define FREIGHT_CanhotoNotaFiscal2(M) \
    M(Text, Arquivo,  OptNil, , ) \
    M(Text, Extensao, OptNil, , )
SOAP_CONTRACT(CanhotoNotaFiscal2, FREIGHT_CanhotoNotaFiscal2)
SOAP_ELEMENT(CanhotoNotaFiscal, CanhotoNotaFiscal2)

#define FREIGHT_NotaFiscalChave2(M) \
    M(Text, ChaveNFe,                OptNil, ,                        ) \
    M(Text, NumeroFatura,            OptNil, ,                        ) \
    M(Enum, Status,                  Opt,    StatusNfe,               ) \
    M(Enum, TipoNotaFiscalIntegrada, Opt,    TipoNotaFiscalIntegrada, )
SOAP_CONTRACT(NotaFiscalChave2, FREIGHT_NotaFiscalChave2)
SOAP_ELEMENT(NotaFiscalChave, NotaFiscalChave2)

#define FREIGHT_TokenNF2(M) \
    M(Object, AverbacaoNF,             OptNil, Averbacao2,              ) \
    M(Enum,   TipoNotaFiscalIntegrada, Opt,    TipoNotaFiscalIntegrada, ) \
    M(Text,   Token,                   OptNil, ,                        )
SOAP_CONTRACT(TokenNF2, FREIGHT_TokenNF2)
SOAP_ELEMENT(TokenNF, TokenNF2)

#define FREIGHT_DadosNotaFiscal2(M) \
    M(Text, Chave,                        OptNil, , ) \
    M(Text, CodigoIntegracaoDestinatario, OptNil, , ) \
    M(Text, CodigoIntegracaoEmitente,     OptNil, , ) \
    M(Int,  Numero,                       Opt,    , ) \
    M(Text, NumeroCarga,                  OptNil, , ) \
    M(Text, Serie,                        OptNil, , )
SOAP_CONTRACT(DadosNotaFiscal2, FREIGHT_DadosNotaFiscal2)
SOAP_ELEMENT(DadosNotaFiscal, DadosNotaFiscal2)

// Result and page wrappers (namespace ZUR.WebService).
#define FREIGHT_PaginacaoOfNotaFiscal6G1AQy_Sx2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfNotaFiscal2, "NotaFiscal") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                   )
SOAP_CONTRACT(PaginacaoOfNotaFiscal6G1AQy_Sx2, FREIGHT_PaginacaoOfNotaFiscal6G1AQy_Sx2)
SOAP_ELEMENT(PaginacaoOfNotaFiscal6G1AQy_Sx, PaginacaoOfNotaFiscal6G1AQy_Sx2)

#define FREIGHT_PaginacaoOfCanhoto6G1AQy_Sx2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCanhoto, "Canhoto") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,               )
SOAP_CONTRACT(PaginacaoOfCanhoto6G1AQy_Sx2, FREIGHT_PaginacaoOfCanhoto6G1AQy_Sx2)
SOAP_ELEMENT(PaginacaoOfCanhoto6G1AQy_Sx, PaginacaoOfCanhoto6G1AQy_Sx2)

#define FREIGHT_PaginacaoOfCanhotoAvulso6G1AQy_Sx2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfCanhotoAvulso, "CanhotoAvulso") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                     )
SOAP_CONTRACT(PaginacaoOfCanhotoAvulso6G1AQy_Sx2, FREIGHT_PaginacaoOfCanhotoAvulso6G1AQy_Sx2)
SOAP_ELEMENT(PaginacaoOfCanhotoAvulso6G1AQy_Sx, PaginacaoOfCanhotoAvulso6G1AQy_Sx2)

#define FREIGHT_PaginacaoOfDadosNotaFiscalgj5B5PAD2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfDadosNotaFiscal, "DadosNotaFiscal") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,                       )
SOAP_CONTRACT(PaginacaoOfDadosNotaFiscalgj5B5PAD2, FREIGHT_PaginacaoOfDadosNotaFiscalgj5B5PAD2)
SOAP_ELEMENT(PaginacaoOfDadosNotaFiscalgj5B5PAD, PaginacaoOfDadosNotaFiscalgj5B5PAD2)

#define FREIGHT_RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                ) \
    M(Text,   DataRetorno,    OptNil, ,                                ) \
    M(Text,   Mensagem,       OptNil, ,                                ) \
    M(Object, Objeto,         OptNil, PaginacaoOfNotaFiscal6G1AQy_Sx2, ) \
    M(Bool,   Status,         Opt,    ,                                )
SOAP_CONTRACT(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2)

#define FREIGHT_RetornoOfCanhotoNotaFiscal6G1AQy_Sx2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                   ) \
    M(Text,   DataRetorno,    OptNil, ,                   ) \
    M(Text,   Mensagem,       OptNil, ,                   ) \
    M(Object, Objeto,         OptNil, CanhotoNotaFiscal2, ) \
    M(Bool,   Status,         Opt,    ,                   )
SOAP_CONTRACT(RetornoOfCanhotoNotaFiscal6G1AQy_Sx2, FREIGHT_RetornoOfCanhotoNotaFiscal6G1AQy_Sx2)
SOAP_ELEMENT(RetornoOfCanhotoNotaFiscal6G1AQy_Sx, RetornoOfCanhotoNotaFiscal6G1AQy_Sx2)

#define FREIGHT_RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                   ) \
    M(Text,   DataRetorno,    OptNil, ,                                   ) \
    M(Text,   Mensagem,       OptNil, ,                                   ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCanhotoAvulso6G1AQy_Sx2, ) \
    M(Bool,   Status,         Opt,    ,                                   )
SOAP_CONTRACT(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                             ) \
    M(Text,   DataRetorno,    OptNil, ,                             ) \
    M(Text,   Mensagem,       OptNil, ,                             ) \
    M(Object, Objeto,         OptNil, PaginacaoOfCanhoto6G1AQy_Sx2, ) \
    M(Bool,   Status,         Opt,    ,                             )
SOAP_CONTRACT(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2)

#define FREIGHT_RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                                    ) \
    M(Text,   DataRetorno,    OptNil, ,                                    ) \
    M(Text,   Mensagem,       OptNil, ,                                    ) \
    M(Object, Objeto,         OptNil, PaginacaoOfDadosNotaFiscalgj5B5PAD2, ) \
    M(Bool,   Status,         Opt,    ,                                    )
SOAP_CONTRACT(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2)

// The registration rows of these types, in declaration order.
RowList NFeTypeRows();

}  // namespace freight

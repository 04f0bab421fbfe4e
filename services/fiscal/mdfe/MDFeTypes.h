/*
 * Declares the manifest types through X-macro lists, each expanded once here into declarations and
 * once in MDFeTypes.cpp into definitions. A contract row gives the member's category, name, an Opt
 * or OptNil flag, the enum, array or class it refers to and, for arrays, the item element name.
 * SOAP_CONTRACT makes the type class, whose name ends in a digit, and SOAP_ELEMENT pairs an
 * element class with it. The arrays name item classes before those contracts are expanded, so the
 * contracts are forward-declared first. The four Retorno wrappers carry the same status fields
 * around one Objeto member, and the page wrapper nests inside one of them.
 */
#pragma once
// The types that the manifest (MDF-e) service brings beside the shared freight types: its
// enumerations, arrays, contracts and result and page wrappers. The invoice client uses the
// toll voucher ValePedagio4 and TipoCompraValePedagio.
#include "services/cargas/Wrappers.h"
#include "services/cargas/CargasTypes.h"

// Stays defined in every file that includes this header; MDFeTypes.cpp redefines it with the same
// tokens, which is allowed, while any other value would clash.
#define SOAP_NS freight

namespace freight {

// Contracts of the cargo client that members refer to.
class Empresa3;
// Empresa4 types the emitter of MDFeAquaviario2, whereas MDFe2 uses Empresa3 for a member of the
// same name.
class Empresa4;
// Localidade2 types both Origem and Destino of MDFeAquaviario2.
class Localidade2;
// Porto2 types PortoEmbarque and PortoDesembarque.
class Porto2;
// Veiculo4 is the type of MDFeManual2's Veiculo.
class Veiculo4;
// Viagem2 is the type of MDFeAquaviario2's Viagem.
class Viagem2;

// This client's contracts, in the order of their definitions below.
class CIOT2;
// ValePedagio4 is the item of ArrayOfValePedagio2 and a parameter type of the invoice client; its
// element class is ValePedagio3, not ValePedagio.
class ValePedagio4;
// MDFe2 is reached three ways: as ArrayOfMDFe's item, as Objeto of RetornoOfMDFeUBGeyIFJ2 and as
// the MDFe member of MDFeAquaviario2.
class MDFe2;
// No array or member in this header refers to MDFeAquaviario2 or MDFeManual2; both still get their
// own rows in MDFeTypes.cpp.
class MDFeAquaviario2;
class MDFeManual2;
// Holds a single Opt Int and is the Objeto of RetornoOfProtocoloMDFeManualUBGeyIFJ2.
class ProtocoloMDFeManual2;
// The page pairs the MDFe items with NumeroTotalDeRegistro, an Opt Int, and sits as Objeto inside
// RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2.
class PaginacaoOfMDFeUBGeyIFJ2;
// The four Retorno wrappers list CodigoMensagem, DataRetorno, Mensagem, Objeto and Status in that
// order with the same flags, and differ only in what Objeto holds.
class RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2;
class RetornoOfMDFeUBGeyIFJ2;
class RetornoOfProtocoloMDFeManualUBGeyIFJ2;
// Here Objeto is a StatusMDFe enum flagged Opt, while in the other three wrappers it is an object
// flagged OptNil.
class RetornoOfStatusMDFeCgwIm_SdB2;

// Enumerations: values in ordinal order, travelling as they stand.
#define FREIGHT_ENUM_TipoCompraValePedagio(V) V(Nenhum) V(Cartao) V(Tag) V(Cupom)
// Four values; TipoCompra in ValePedagio4 is the one enum-typed member in this header flagged
// OptNil, while StatusMDFe and TipoModalMDFe members are flagged Opt.
SOAP_ENUM(TipoCompraValePedagio, FREIGHT_ENUM_TipoCompraValePedagio)
#define FREIGHT_ENUM_TipoModalMDFe(V) V(Todos) V(Rodoviario) V(Aquaviario)
SOAP_ENUM(TipoModalMDFe, FREIGHT_ENUM_TipoModalMDFe)

// Arrays: name, item category, item type.
#define MDFE_ARRAYS(A) \
    A(ArrayOfCIOT, Object, CIOT2) \
    A(ArrayOfValePedagio2, Object, ValePedagio4) \
    A(ArrayOfMDFe, Object, MDFe2) \
    A(ArrayOfTerminalPorto, Object, TerminalPorto2)
MDFE_ARRAYS(SOAP_ARRAY_ALIAS)

// Contracts: a type class with its members in wire order, then its element class.
#define FREIGHT_CIOT2(M) \
    M(Text, CNPJCPFResponsavel, OptNil, , ) \
    M(Text, Numero,             OptNil, , )
SOAP_CONTRACT(CIOT2, FREIGHT_CIOT2)
SOAP_ELEMENT(CIOT, CIOT2)

#define FREIGHT_ValePedagio4(M) \
    M(Text,    CNPJFornecedor,         OptNil, ,                      ) \
    M(Text,    CNPJResponsavel,        OptNil, ,                      ) \
    M(Text,    CodigoAgendamentoPorto, OptNil, ,                      ) \
    M(Text,    NumeroComprovante,      OptNil, ,                      ) \
    M(Int,     QuantidadeEixos,        Opt,    ,                      ) \
    M(Enum,    TipoCompra,             OptNil, TipoCompraValePedagio, ) \
    M(Decimal, ValorValePedagio,       Opt,    ,                      )
SOAP_CONTRACT(ValePedagio4, FREIGHT_ValePedagio4)
SOAP_ELEMENT(ValePedagio3, ValePedagio4)

#define FREIGHT_MDFe2(M) \
    M(Text,      Chave,                  OptNil, ,              ) \
    M(TextArray, ChavesDeCTe,            OptNil, ArrayOfstring, "string") \
    M(DateTime,  DataAutorizacao,        Opt,    ,              ) \
    M(Text,      DataEmissao,            OptNil, ,              ) \
    M(Int,       Numero,                 Opt,    ,              ) \
    M(Text,      PDF,                    OptNil, ,              ) \
    M(Int,       Protocolo,              Opt,    ,              ) \
    M(Text,      ProtocoloAutorizacao,   OptNil, ,              ) \
    M(IntArray,  ProtocolosDeCTe,        OptNil, ArrayOfint,    "int") \
    M(Int,       Serie,                  Opt,    ,              ) \
    M(Enum,      StatusMDFe,             Opt,    StatusMDFe,    ) \
    M(Object,    TransportadoraEmitente, OptNil, Empresa3,      ) \
    M(Text,      UFDestino,              OptNil, ,              ) \
    M(Text,      UFOrigem,               OptNil, ,              ) \
    M(Text,      XML,                    OptNil, ,              ) \
    M(Text,      XMLAutorizacao,         OptNil, ,              )
SOAP_CONTRACT(MDFe2, FREIGHT_MDFe2)
SOAP_ELEMENT(MDFe, MDFe2)

#define FREIGHT_MDFeAquaviario2(M) \
    M(Object,      Destino,                OptNil, Localidade2,          ) \
    M(Object,      MDFe,                   OptNil, MDFe2,                ) \
    M(Object,      Origem,                 OptNil, Localidade2,          ) \
    M(Object,      PortoDesembarque,       OptNil, Porto2,               ) \
    M(Object,      PortoEmbarque,          OptNil, Porto2,               ) \
    M(ObjectArray, TerminaisDestino,       OptNil, ArrayOfTerminalPorto, "TerminalPorto") \
    M(ObjectArray, TerminaisOrigem,        OptNil, ArrayOfTerminalPorto, "TerminalPorto") \
    M(Enum,        TipoModalMDFe,          Opt,    TipoModalMDFe,        ) \
    M(Object,      TransportadoraEmitente, OptNil, Empresa4,             ) \
    M(Bool,        UsarDadosCTe,           Opt,    ,                     ) \
    M(Bool,        UsarSeguroCTe,          Opt,    ,                     ) \
    M(Object,      Viagem,                 OptNil, Viagem2,              )
SOAP_CONTRACT(MDFeAquaviario2, FREIGHT_MDFeAquaviario2)
SOAP_ELEMENT(MDFeAquaviario, MDFeAquaviario2)

#define FREIGHT_MDFeManual2(M) \
    M(ObjectArray, ListaCIOT,           OptNil, ArrayOfCIOT,         "CIOT") \
    M(ObjectArray, ListaValePedagio,    OptNil, ArrayOfValePedagio2, "ValePedagio") \
    M(ObjectArray, Motoristas,          OptNil, ArrayOfMotorista2,   "Motorista") \
    M(IntArray,    ProtocolosDasCargas, OptNil, ArrayOfint,          "int") \
    M(Object,      Veiculo,             OptNil, Veiculo4,            )
SOAP_CONTRACT(MDFeManual2, FREIGHT_MDFeManual2)
SOAP_ELEMENT(MDFeManual, MDFeManual2)

#define FREIGHT_ProtocoloMDFeManual2(M) \
    M(Int, protocoloMDFeManual, Opt, , )
SOAP_CONTRACT(ProtocoloMDFeManual2, FREIGHT_ProtocoloMDFeManual2)
SOAP_ELEMENT(ProtocoloMDFeManual, ProtocoloMDFeManual2)

// Result and page wrappers (namespace ZUR.WebService).
#define FREIGHT_PaginacaoOfMDFeUBGeyIFJ2(M) \
    M(ObjectArray, Itens,                 OptNil, ArrayOfMDFe, "MDFe") \
    M(Int,         NumeroTotalDeRegistro, Opt,    ,            )
SOAP_CONTRACT(PaginacaoOfMDFeUBGeyIFJ2, FREIGHT_PaginacaoOfMDFeUBGeyIFJ2)
SOAP_ELEMENT(PaginacaoOfMDFeUBGeyIFJ, PaginacaoOfMDFeUBGeyIFJ2)

#define FREIGHT_RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                         ) \
    M(Text,   DataRetorno,    OptNil, ,                         ) \
    M(Text,   Mensagem,       OptNil, ,                         ) \
    M(Object, Objeto,         OptNil, PaginacaoOfMDFeUBGeyIFJ2, ) \
    M(Bool,   Status,         Opt,    ,                         )
SOAP_CONTRACT(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2)
SOAP_ELEMENT(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2)

#define FREIGHT_RetornoOfMDFeUBGeyIFJ2(M) \
    M(Int,    CodigoMensagem, Opt,    ,      ) \
    M(Text,   DataRetorno,    OptNil, ,      ) \
    M(Text,   Mensagem,       OptNil, ,      ) \
    M(Object, Objeto,         OptNil, MDFe2, ) \
    M(Bool,   Status,         Opt,    ,      )
SOAP_CONTRACT(RetornoOfMDFeUBGeyIFJ2, FREIGHT_RetornoOfMDFeUBGeyIFJ2)
SOAP_ELEMENT(RetornoOfMDFeUBGeyIFJ, RetornoOfMDFeUBGeyIFJ2)

#define FREIGHT_RetornoOfProtocoloMDFeManualUBGeyIFJ2(M) \
    M(Int,    CodigoMensagem, Opt,    ,                     ) \
    M(Text,   DataRetorno,    OptNil, ,                     ) \
    M(Text,   Mensagem,       OptNil, ,                     ) \
    M(Object, Objeto,         OptNil, ProtocoloMDFeManual2, ) \
    M(Bool,   Status,         Opt,    ,                     )
SOAP_CONTRACT(RetornoOfProtocoloMDFeManualUBGeyIFJ2, FREIGHT_RetornoOfProtocoloMDFeManualUBGeyIFJ2)
SOAP_ELEMENT(RetornoOfProtocoloMDFeManualUBGeyIFJ, RetornoOfProtocoloMDFeManualUBGeyIFJ2)

#define FREIGHT_RetornoOfStatusMDFeCgwIm_SdB2(M) \
    M(Int,  CodigoMensagem, Opt,    ,           ) \
    M(Text, DataRetorno,    OptNil, ,           ) \
    M(Text, Mensagem,       OptNil, ,           ) \
    M(Enum, Objeto,         Opt,    StatusMDFe, ) \
    M(Bool, Status,         Opt,    ,           )
SOAP_CONTRACT(RetornoOfStatusMDFeCgwIm_SdB2, FREIGHT_RetornoOfStatusMDFeCgwIm_SdB2)
SOAP_ELEMENT(RetornoOfStatusMDFeCgwIm_SdB, RetornoOfStatusMDFeCgwIm_SdB2)

// The registration rows of these types, in declaration order.
RowList MDFeTypeRows();

}  // namespace freight

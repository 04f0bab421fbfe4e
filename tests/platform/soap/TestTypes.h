#pragma once
// A small declared service for the runtime's tests: one enumeration, arrays of every item
// kind, contracts with members of every category and kind, and an interface.
#include "platform/soap/Declare.h"
#include "platform/soap/Registry.h"

#define SOAP_NS soaptest

namespace soaptest {

#define SOAPTEST_ENUM_Cor(V) V(Azul) V(Verde) V(Poupança)
SOAP_ENUM(Cor, SOAPTEST_ENUM_Cor)

class Item2;
#define SOAPTEST_ARRAYS(A) \
    A(ArrayOfItem, Object, Item2) \
    A(ArrayOfCor, Enum, Cor) \
    A(ArrayOfstring, Text, ) \
    A(ArrayOfint, Int, ) \
    A(ArrayOfanyType, Variant, )
SOAPTEST_ARRAYS(SOAP_ARRAY_ALIAS)

#define SOAPTEST_Item2(M) \
    M(Int,    Codigo, Opt,    ,      ) \
    M(Object, Filho,  OptNil, Item2, ) \
    M(Text,   Nome,   OptNil, ,      )
SOAP_CONTRACT(Item2, SOAPTEST_Item2)
SOAP_ELEMENT(Item, Item2)

// Members named like types (Item, Cor) must compile.
#define SOAPTEST_Pedido2(M) \
    M(Bool,         Ativo,   Opt,    ,               ) \
    M(Byte,         Octeto,  Opt,    ,               ) \
    M(Enum,         Cor,     Opt,    Cor,            ) \
    M(EnumArray,    Cores,   OptNil, ArrayOfCor,     "Cor") \
    M(Bytes,        Dados,   Opt,    ,               ) \
    M(DateTime,     Data,    OptNil, ,               ) \
    M(Variant,      Extra,   OptNil, ,               ) \
    M(Int64,        Id,      Opt,    ,               ) \
    M(Object,       Item,    OptNil, Item2,          ) \
    M(ObjectArray,  Itens,   OptNil, ArrayOfItem,    "Item") \
    M(Text,         Nota,    OptNil, ,               ) \
    M(IntArray,     Numeros, OptNil, ArrayOfint,     "int") \
    M(Short,        Pequeno, Opt,    ,               ) \
    M(Double,       Peso,    Opt,    ,               ) \
    M(TextArray,    Tags,    OptNil, ArrayOfstring,  "string") \
    M(Decimal,      Valor,   Opt,    ,               ) \
    M(VariantArray, Valores, OptNil, ArrayOfanyType, "anyType")
SOAP_CONTRACT(Pedido2, SOAPTEST_Pedido2)
SOAP_ELEMENT(Pedido, Pedido2)

// Required members only, as a booking contract has them.
#define SOAPTEST_Reserva2(M) \
    M(Int,      Quantidade, Req,    ,      ) \
    M(Text,     Navio,      ReqNil, ,      ) \
    M(Object,   Detalhe,    ReqNil, Item2, ) \
    M(DateTime, Partida,    Req,    ,      )
SOAP_CONTRACT(Reserva2, SOAPTEST_Reserva2)

// A data set whose one member is a schema reference.
#define SOAPTEST_Dataset(M) M(XmlDoc, schema, Schema, , )
SOAP_CONTRACT(Dataset, SOAPTEST_Dataset)

// The test service.
extern const soap::InterfaceDecl IPedidos;
inline constexpr const char* kTarget = "http://test.local/";
inline constexpr const char* kTypesNs = "http://test.local/2004/07/Tipos";
inline constexpr const char* kArraysNs = "http://test.local/Arrays";

// Registers IPedidos (interface, action, options, method and parameter infos) and the types.
void RegisterTestService();
void ClearRegistries();

}  // namespace soaptest

#undef SOAP_NS

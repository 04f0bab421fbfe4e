/*
 * Defines the invoice types declared in NFeTypes.h and lists their registration rows. As in
 * MDFeTypes.cpp, the enum and array lists are expanded with the _DEFINE macros, and each of the
 * fourteen contracts gets one SOAP_CONTRACT_DEFINE line. kRows is written by hand: five array
 * rows, two enum rows, and a type-class and element-class pair for every contract. Page wrappers
 * cover four item types, NotaFiscal, Canhoto, CanhotoAvulso and DadosNotaFiscal, each also wrapped
 * in a Retorno.
 */
#include "services/fiscal/nfe/NFeTypes.h"

// Same tokens as the header's definition, so the repeat is accepted; a different value would clash
// with it.
#define SOAP_NS freight

namespace freight {

// StatusNfe and TipoNotaFiscalIntegrada are the two enums defined here; their rows sit far apart
// in kRows, sixth and thirty-first, so adding an enum means placing its row by hand.
SOAP_ENUM_DEFINE(StatusNfe, FREIGHT_ENUM_StatusNfe)
SOAP_ENUM_DEFINE(TipoNotaFiscalIntegrada, FREIGHT_ENUM_TipoNotaFiscalIntegrada)
NFE_ARRAYS(SOAP_ARRAY_DEFINE)

SOAP_CONTRACT_DEFINE(CanhotoAvulso2, FREIGHT_CanhotoAvulso2)
SOAP_CONTRACT_DEFINE(CanhotoNotaFiscal2, FREIGHT_CanhotoNotaFiscal2)
SOAP_CONTRACT_DEFINE(NotaFiscalChave2, FREIGHT_NotaFiscalChave2)
SOAP_CONTRACT_DEFINE(TokenNF2, FREIGHT_TokenNF2)
SOAP_CONTRACT_DEFINE(DadosNotaFiscal2, FREIGHT_DadosNotaFiscal2)
SOAP_CONTRACT_DEFINE(PaginacaoOfNotaFiscal6G1AQy_Sx2, FREIGHT_PaginacaoOfNotaFiscal6G1AQy_Sx2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCanhoto6G1AQy_Sx2, FREIGHT_PaginacaoOfCanhoto6G1AQy_Sx2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCanhotoAvulso6G1AQy_Sx2, FREIGHT_PaginacaoOfCanhotoAvulso6G1AQy_Sx2)
SOAP_CONTRACT_DEFINE(PaginacaoOfDadosNotaFiscalgj5B5PAD2, FREIGHT_PaginacaoOfDadosNotaFiscalgj5B5PAD2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfCanhotoNotaFiscal6G1AQy_Sx2, FREIGHT_RetornoOfCanhotoNotaFiscal6G1AQy_Sx2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2)

// Registration data in declaration order: namespace tail, XML name where it differs.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_ARRAY(ArrayOfNotaFiscalChave, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_ARRAY(ArrayOfCanhoto, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_ARRAY(ArrayOfCanhotoAvulso, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_ARRAY(ArrayOfTokenNF, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_ARRAY(ArrayOfDadosNotaFiscal, "Dominio.ObjetosDeValor.WebService.NFe", ""),
    SOAP_ROW_ENUM(StatusNfe, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_CLASS(PaginacaoOfNotaFiscal6G1AQy_Sx2, "ZUR.WebService", "PaginacaoOfNotaFiscal6G1AQy_Sx"),
    SOAP_ROW_CLASS(PaginacaoOfNotaFiscal6G1AQy_Sx, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfCanhoto6G1AQy_Sx2, "ZUR.WebService", "PaginacaoOfCanhoto6G1AQy_Sx"),
    SOAP_ROW_CLASS(PaginacaoOfCanhoto6G1AQy_Sx, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfCanhotoAvulso6G1AQy_Sx2, "ZUR.WebService", "PaginacaoOfCanhotoAvulso6G1AQy_Sx"),
    SOAP_ROW_CLASS(PaginacaoOfCanhotoAvulso6G1AQy_Sx, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfDadosNotaFiscalgj5B5PAD2, "ZUR.WebService", "PaginacaoOfDadosNotaFiscalgj5B5PAD"),
    SOAP_ROW_CLASS(PaginacaoOfDadosNotaFiscalgj5B5PAD, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(DadosNotaFiscal2, "Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal"),
    SOAP_ROW_CLASS(DadosNotaFiscal, "Dominio.ObjetosDeValor.WebService.NFe", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCanhotoNotaFiscal6G1AQy_Sx2, "ZUR.WebService", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"),
    SOAP_ROW_CLASS(RetornoOfCanhotoNotaFiscal6G1AQy_Sx, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(CanhotoNotaFiscal2, "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoNotaFiscal"),
    SOAP_ROW_CLASS(CanhotoNotaFiscal, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_CLASS(CanhotoAvulso2, "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso"),
    SOAP_ROW_CLASS(CanhotoAvulso, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_ENUM(TipoNotaFiscalIntegrada, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_CLASS(TokenNF2, "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF"),
    SOAP_ROW_CLASS(TokenNF, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
    SOAP_ROW_CLASS(NotaFiscalChave2, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave"),
    SOAP_ROW_CLASS(NotaFiscalChave, "Dominio.ObjetosDeValor.Embarcador.NFe", ""),
};

// Returns the static table, 35 rows, with the count taken from its size; the pointer stays valid
// for the program's lifetime. INFe.cpp names result wrappers from these rows, such as
// RetornoOfCanhotoNotaFiscal6G1AQy_Sx2 for BuscarCanhoto, while names like RetornoOfboolean2 and
// ArrayOfNotaFiscal2 are not in this table.
RowList NFeTypeRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

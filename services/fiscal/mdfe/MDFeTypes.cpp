/*
 * Defines what MDFeTypes.h declares and gathers the registration rows of the manifest types. The
 * header's X-macro lists are expanded here with the _DEFINE macros, so enum values, array items
 * and contract members are written in one place only. The kRows table, by contrast, is written out
 * by hand and must gain rows for every new type. MDFeTypeRows hands out that table, and
 * RegisterNFe in INFe.cpp passes it on among its row lists.
 */
#include "services/fiscal/mdfe/MDFeTypes.h"

// Same tokens as the definition in MDFeTypes.h, which the preprocessor accepts as a repeated
// definition; any other value here would clash with the header's.
#define SOAP_NS freight

namespace freight {

// Each list macro from the header is passed whole, so a value or member added there reaches
// declaration and definition alike; a new enum or contract still needs its own _DEFINE line here,
// while a new array comes in through MDFE_ARRAYS.
SOAP_ENUM_DEFINE(TipoCompraValePedagio, FREIGHT_ENUM_TipoCompraValePedagio)
SOAP_ENUM_DEFINE(TipoModalMDFe, FREIGHT_ENUM_TipoModalMDFe)
MDFE_ARRAYS(SOAP_ARRAY_DEFINE)

SOAP_CONTRACT_DEFINE(CIOT2, FREIGHT_CIOT2)
SOAP_CONTRACT_DEFINE(ValePedagio4, FREIGHT_ValePedagio4)
SOAP_CONTRACT_DEFINE(MDFe2, FREIGHT_MDFe2)
SOAP_CONTRACT_DEFINE(MDFeAquaviario2, FREIGHT_MDFeAquaviario2)
SOAP_CONTRACT_DEFINE(MDFeManual2, FREIGHT_MDFeManual2)
SOAP_CONTRACT_DEFINE(ProtocoloMDFeManual2, FREIGHT_ProtocoloMDFeManual2)
SOAP_CONTRACT_DEFINE(PaginacaoOfMDFeUBGeyIFJ2, FREIGHT_PaginacaoOfMDFeUBGeyIFJ2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfMDFeUBGeyIFJ2, FREIGHT_RetornoOfMDFeUBGeyIFJ2)
SOAP_CONTRACT_DEFINE(RetornoOfProtocoloMDFeManualUBGeyIFJ2, FREIGHT_RetornoOfProtocoloMDFeManualUBGeyIFJ2)
SOAP_CONTRACT_DEFINE(RetornoOfStatusMDFeCgwIm_SdB2, FREIGHT_RetornoOfStatusMDFeCgwIm_SdB2)

// Registration data in declaration order: namespace tail, XML name where it differs.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_ARRAY(ArrayOfValePedagio2, "Dominio.ObjetosDeValor.MDFe", "ArrayOfValePedagio"),
    SOAP_ROW_ARRAY(ArrayOfCIOT, "Dominio.ObjetosDeValor.MDFe", ""),
    SOAP_ROW_ARRAY(ArrayOfMDFe, "Dominio.ObjetosDeValor.WebService.MDFe", ""),
    SOAP_ROW_ENUM(TipoModalMDFe, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""),
    SOAP_ROW_ENUM(TipoCompraValePedagio, "Dominio.Enumeradores", ""),
    SOAP_ROW_CLASS(CIOT2, "Dominio.ObjetosDeValor.MDFe", "CIOT"),
    SOAP_ROW_CLASS(CIOT, "Dominio.ObjetosDeValor.MDFe", ""),
    SOAP_ROW_CLASS(PaginacaoOfMDFeUBGeyIFJ2, "ZUR.WebService", "PaginacaoOfMDFeUBGeyIFJ"),
    SOAP_ROW_CLASS(PaginacaoOfMDFeUBGeyIFJ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(ProtocoloMDFeManual2, "Dominio.ObjetosDeValor.WebService.MDFe", "ProtocoloMDFeManual"),
    SOAP_ROW_CLASS(ProtocoloMDFeManual, "Dominio.ObjetosDeValor.WebService.MDFe", ""),
    SOAP_ROW_CLASS(ValePedagio4, "Dominio.ObjetosDeValor.MDFe", "ValePedagio"),
    SOAP_ROW_CLASS(ValePedagio3, "Dominio.ObjetosDeValor.MDFe", "ValePedagio"),
    SOAP_ROW_CLASS(MDFe2, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFe"),
    SOAP_ROW_CLASS(MDFe, "Dominio.ObjetosDeValor.WebService.MDFe", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfStatusMDFeCgwIm_SdB2, "ZUR.WebService", "RetornoOfStatusMDFeCgwIm_SdB"),
    SOAP_ROW_CLASS(RetornoOfStatusMDFeCgwIm_SdB, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfMDFeUBGeyIFJ2, "ZUR.WebService", "RetornoOfMDFeUBGeyIFJ"),
    SOAP_ROW_CLASS(RetornoOfMDFeUBGeyIFJ, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfProtocoloMDFeManualUBGeyIFJ2, "ZUR.WebService", "RetornoOfProtocoloMDFeManualUBGeyIFJ"),
    SOAP_ROW_CLASS(RetornoOfProtocoloMDFeManualUBGeyIFJ, "ZUR.WebService", ""),
    SOAP_ROW_ARRAY(ArrayOfTerminalPorto, "Dominio.ObjetosDeValor.Embarcador.Carga", ""),
    SOAP_ROW_CLASS(MDFeAquaviario2, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFeAquaviario"),
    SOAP_ROW_CLASS(MDFeAquaviario, "Dominio.ObjetosDeValor.WebService.MDFe", ""),
    SOAP_ROW_CLASS(MDFeManual2, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFeManual"),
    SOAP_ROW_CLASS(MDFeManual, "Dominio.ObjetosDeValor.WebService.MDFe", ""),
};

// Returns a view of the static table, now 28 rows, with the count taken from the array size so
// added rows are picked up; the pointer stays valid for the program's lifetime. Each contract
// takes two rows, type class then element class, as with ValePedagio4 and ValePedagio3, which both
// map to the XML name ValePedagio.
RowList MDFeTypeRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

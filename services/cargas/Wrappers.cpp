/*
 * Defines the contract classes for the result and paging wrappers and publishes their registration
 * rows through CargasWrapperRows. RegisterCargas passes those rows both to the interface
 * registration and to the type registry. Every class defined here ends in 2 and has a row pair in
 * kRows. The first row is its own, with an XML name equal to its name minus the trailing 2; the
 * second is a row for that shorter name with an empty XML name. All rows share one namespace tail.
 * Adding a wrapper needs both a define line and its two rows; otherwise an operation that names it
 * makes the interface lookup throw.
 */
#include "services/cargas/Wrappers.h"

#include "services/cargas/CargasTypes.h"

// Defined before any SOAP_ macro in this file expands, so every expansion that refers to SOAP_NS
// sees freight; the definition stays in force to the end of this translation unit.
#define SOAP_NS freight

namespace freight {

// The defines follow the same order as the row pairs in kRows: twenty Retorno wrappers, then nine
// Paginacao wrappers, then nine Retorno wrappers of Paginacao types. A new class should keep both
// lists in step. For example, RetornoOfint2 here has the row RetornoOfint2 with XML name
// RetornoOfint, followed by the row RetornoOfint with an empty XML name. The Types lookup in
// ServiceRegistration.cpp resolves that empty name back to RetornoOfint.
SOAP_CONTRACT_DEFINE(RetornoOfAgrupamentoCargaYCIsJlsP2, FREIGHT_RetornoOfAgrupamentoCargaYCIsJlsP2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2, FREIGHT_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfCargaIntegracaoVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaIntegracaoVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfCargaSituacaoVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaSituacaoVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfCargaVQbIXuKl2, FREIGHT_RetornoOfArrayOfCargaVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfDocumentacaooGuvdyq52, FREIGHT_RetornoOfArrayOfDocumentacaooGuvdyq52)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfEDINotfisYCIsJlsP2, FREIGHT_RetornoOfArrayOfEDINotfisYCIsJlsP2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfProtocolosVQbIXuKl2, FREIGHT_RetornoOfArrayOfProtocolosVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfRateioFreteProdutoknUzgH842, FREIGHT_RetornoOfArrayOfRateioFreteProdutoknUzgH842)
SOAP_CONTRACT_DEFINE(RetornoOfArrayOfstringuHEDJ7Dj2, FREIGHT_RetornoOfArrayOfstringuHEDJ7Dj2)
SOAP_CONTRACT_DEFINE(RetornoOfboolean2, FREIGHT_RetornoOfboolean2)
SOAP_CONTRACT_DEFINE(RetornoOfCargaCancelamentoVQbIXuKl2, FREIGHT_RetornoOfCargaCancelamentoVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfCargapqvO6z3K2, FREIGHT_RetornoOfCargapqvO6z3K2)
SOAP_CONTRACT_DEFINE(RetornoOfCargaVQbIXuKl2, FREIGHT_RetornoOfCargaVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfCarregamentoPreCargaYCIsJlsP2, FREIGHT_RetornoOfCarregamentoPreCargaYCIsJlsP2)
SOAP_CONTRACT_DEFINE(RetornoOfint2, FREIGHT_RetornoOfint2)
SOAP_CONTRACT_DEFINE(RetornoOfProtocolosVQbIXuKl2, FREIGHT_RetornoOfProtocolosVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, FREIGHT_RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2)
SOAP_CONTRACT_DEFINE(RetornoOfstring2, FREIGHT_RetornoOfstring2)
SOAP_CONTRACT_DEFINE(PaginacaoOfCarregamentoYCIsJlsP2, FREIGHT_PaginacaoOfCarregamentoYCIsJlsP2)
SOAP_CONTRACT_DEFINE(PaginacaoOfint2, FREIGHT_PaginacaoOfint2)
SOAP_CONTRACT_DEFINE(PaginacaoOfModeloVeicularYCIsJlsP2, FREIGHT_PaginacaoOfModeloVeicularYCIsJlsP2)
SOAP_CONTRACT_DEFINE(PaginacaoOfProtocolosoGuvdyq52, FREIGHT_PaginacaoOfProtocolosoGuvdyq52)
SOAP_CONTRACT_DEFINE(PaginacaoOfProtocolosVQbIXuKl2, FREIGHT_PaginacaoOfProtocolosVQbIXuKl2)
SOAP_CONTRACT_DEFINE(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2, FREIGHT_PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2)
SOAP_CONTRACT_DEFINE(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2, FREIGHT_PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2)
SOAP_CONTRACT_DEFINE(PaginacaoOfTipoOperacaoYCIsJlsP2, FREIGHT_PaginacaoOfTipoOperacaoYCIsJlsP2)
SOAP_CONTRACT_DEFINE(PaginacaoOfValePedagioVQbIXuKl2, FREIGHT_PaginacaoOfValePedagioVQbIXuKl2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfint51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfint51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2, FREIGHT_RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2)
SOAP_CONTRACT_DEFINE(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2, FREIGHT_RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2)

// Registration data in declaration order: each type class with its XML name, then its
// element class.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(RetornoOfAgrupamentoCargaYCIsJlsP2, "ZUR.WebService", "RetornoOfAgrupamentoCargaYCIsJlsP"),
    SOAP_ROW_CLASS(RetornoOfAgrupamentoCargaYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2, "ZUR.WebService", "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2, "ZUR.WebService", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaIntegracaoVQbIXuKl2, "ZUR.WebService", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaIntegracaoVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaSituacaoVQbIXuKl2, "ZUR.WebService", "RetornoOfArrayOfCargaSituacaoVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaSituacaoVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaVQbIXuKl2, "ZUR.WebService", "RetornoOfArrayOfCargaVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfArrayOfCargaVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfDocumentacaooGuvdyq52, "ZUR.WebService", "RetornoOfArrayOfDocumentacaooGuvdyq5"),
    SOAP_ROW_CLASS(RetornoOfArrayOfDocumentacaooGuvdyq5, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfEDINotfisYCIsJlsP2, "ZUR.WebService", "RetornoOfArrayOfEDINotfisYCIsJlsP"),
    SOAP_ROW_CLASS(RetornoOfArrayOfEDINotfisYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfProtocolosVQbIXuKl2, "ZUR.WebService", "RetornoOfArrayOfProtocolosVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfArrayOfProtocolosVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfRateioFreteProdutoknUzgH842, "ZUR.WebService", "RetornoOfArrayOfRateioFreteProdutoknUzgH84"),
    SOAP_ROW_CLASS(RetornoOfArrayOfRateioFreteProdutoknUzgH84, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfArrayOfstringuHEDJ7Dj2, "ZUR.WebService", "RetornoOfArrayOfstringuHEDJ7Dj"),
    SOAP_ROW_CLASS(RetornoOfArrayOfstringuHEDJ7Dj, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfboolean2, "ZUR.WebService", "RetornoOfboolean"),
    SOAP_ROW_CLASS(RetornoOfboolean, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCargaCancelamentoVQbIXuKl2, "ZUR.WebService", "RetornoOfCargaCancelamentoVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfCargaCancelamentoVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCargapqvO6z3K2, "ZUR.WebService", "RetornoOfCargapqvO6z3K"),
    SOAP_ROW_CLASS(RetornoOfCargapqvO6z3K, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCargaVQbIXuKl2, "ZUR.WebService", "RetornoOfCargaVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfCargaVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfCarregamentoPreCargaYCIsJlsP2, "ZUR.WebService", "RetornoOfCarregamentoPreCargaYCIsJlsP"),
    SOAP_ROW_CLASS(RetornoOfCarregamentoPreCargaYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfint2, "ZUR.WebService", "RetornoOfint"),
    SOAP_ROW_CLASS(RetornoOfint, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfProtocolosVQbIXuKl2, "ZUR.WebService", "RetornoOfProtocolosVQbIXuKl"),
    SOAP_ROW_CLASS(RetornoOfProtocolosVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, "ZUR.WebService", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    SOAP_ROW_CLASS(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfstring2, "ZUR.WebService", "RetornoOfstring"),
    SOAP_ROW_CLASS(RetornoOfstring, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfCarregamentoYCIsJlsP2, "ZUR.WebService", "PaginacaoOfCarregamentoYCIsJlsP"),
    SOAP_ROW_CLASS(PaginacaoOfCarregamentoYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfint2, "ZUR.WebService", "PaginacaoOfint"),
    SOAP_ROW_CLASS(PaginacaoOfint, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfModeloVeicularYCIsJlsP2, "ZUR.WebService", "PaginacaoOfModeloVeicularYCIsJlsP"),
    SOAP_ROW_CLASS(PaginacaoOfModeloVeicularYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfProtocolosoGuvdyq52, "ZUR.WebService", "PaginacaoOfProtocolosoGuvdyq5"),
    SOAP_ROW_CLASS(PaginacaoOfProtocolosoGuvdyq5, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfProtocolosVQbIXuKl2, "ZUR.WebService", "PaginacaoOfProtocolosVQbIXuKl"),
    SOAP_ROW_CLASS(PaginacaoOfProtocolosVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2, "ZUR.WebService", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H"),
    SOAP_ROW_CLASS(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2, "ZUR.WebService", "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP"),
    SOAP_ROW_CLASS(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfTipoOperacaoYCIsJlsP2, "ZUR.WebService", "PaginacaoOfTipoOperacaoYCIsJlsP"),
    SOAP_ROW_CLASS(PaginacaoOfTipoOperacaoYCIsJlsP, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(PaginacaoOfValePedagioVQbIXuKl2, "ZUR.WebService", "PaginacaoOfValePedagioVQbIXuKl"),
    SOAP_ROW_CLASS(PaginacaoOfValePedagioVQbIXuKl, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfint51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfint51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfint51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU, "ZUR.WebService", ""),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2, "ZUR.WebService", "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU"),
    SOAP_ROW_CLASS(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU, "ZUR.WebService", ""),
};

// Returns a pointer into the static table plus its element count, which is 76 rows for the 38
// classes above. The table has static storage, so the returned RowList stays valid after
// RegisterCargas returns. The sizeof division follows the initializer automatically when rows are
// added or removed.
RowList CargasWrapperRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

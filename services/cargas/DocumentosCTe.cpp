/*
 * Builds the registration table for every contract declared in DocumentosCTe.h and hands it out
 * through DocumentosCTeRows, one of the per-declaration-file row lists that CargasTypes.h
 * declares. Each SOAP_CONTRACT_DEFINE names the same field-list macro the header gives
 * SOAP_CONTRACT, so a field added to a FREIGHT_ list reaches both expansions with no second edit.
 * kRows then places every contract directly before the element class the header ties to it through
 * SOAP_ELEMENT, giving two rows per contract in the header's order. The namespace string in each
 * row follows the header's section markers: Observacao4 sits under Dominio.ObjetosDeValor.CTe,
 * ICMS2 and ISS2 under their own namespaces, and every other contract under
 * Dominio.ObjetosDeValor.Embarcador.CTe.
 */
#include "services/cargas/DocumentosCTe.h"

#include "services/cargas/CargasTypes.h"

// The header undefines SOAP_NS at its end, so after the include above it is no longer set. It is
// defined again here, with the same value, before the SOAP_CONTRACT_DEFINE and SOAP_ROW_CLASS uses
// that follow, none of which passes a namespace of its own.
#define SOAP_NS freight

namespace freight {

// There is one definition per contract and none for element classes such as CTe2 or NotaFiscal3,
// which appear only as rows in kRows. Each line names the FREIGHT_ list the header passes to
// SOAP_CONTRACT for the same class, so both expand from one field list. The order mirrors the
// header. A contract added there needs a line here and its two rows in kRows.
SOAP_CONTRACT_DEFINE(CTe3, FREIGHT_CTe3)
SOAP_CONTRACT_DEFINE(CTeAnulacao2, FREIGHT_CTeAnulacao2)
SOAP_CONTRACT_DEFINE(CTeComplementar2, FREIGHT_CTeComplementar2)
SOAP_CONTRACT_DEFINE(CTeSubstituicao2, FREIGHT_CTeSubstituicao2)
SOAP_CONTRACT_DEFINE(DocumentoAnterior2, FREIGHT_DocumentoAnterior2)
SOAP_CONTRACT_DEFINE(DocumentoAnteriorPapel2, FREIGHT_DocumentoAnteriorPapel2)
SOAP_CONTRACT_DEFINE(Duplicata2, FREIGHT_Duplicata2)
SOAP_CONTRACT_DEFINE(InformacaoCarga2, FREIGHT_InformacaoCarga2)
SOAP_CONTRACT_DEFINE(InformacaoModal2, FREIGHT_InformacaoModal2)
SOAP_CONTRACT_DEFINE(ModalAereo2, FREIGHT_ModalAereo2)
SOAP_CONTRACT_DEFINE(ModalAereoManuseio2, FREIGHT_ModalAereoManuseio2)
SOAP_CONTRACT_DEFINE(ModalAquaviario2, FREIGHT_ModalAquaviario2)
SOAP_CONTRACT_DEFINE(ModalAquaviarioBalsa2, FREIGHT_ModalAquaviarioBalsa2)
SOAP_CONTRACT_DEFINE(ModalAquaviarioContainer2, FREIGHT_ModalAquaviarioContainer2)
SOAP_CONTRACT_DEFINE(ModalAquaviarioContainerDocumento2, FREIGHT_ModalAquaviarioContainerDocumento2)
SOAP_CONTRACT_DEFINE(ModalDutoviario2, FREIGHT_ModalDutoviario2)
SOAP_CONTRACT_DEFINE(ModalFerroviario2, FREIGHT_ModalFerroviario2)
SOAP_CONTRACT_DEFINE(ModalFerroviarioFerrovia2, FREIGHT_ModalFerroviarioFerrovia2)
SOAP_CONTRACT_DEFINE(ModalMultimodal2, FREIGHT_ModalMultimodal2)
SOAP_CONTRACT_DEFINE(ModalMultimodalContainer2, FREIGHT_ModalMultimodalContainer2)
SOAP_CONTRACT_DEFINE(ModalMultimodalContainerDocumento2, FREIGHT_ModalMultimodalContainerDocumento2)
SOAP_CONTRACT_DEFINE(ModalRodoviario2, FREIGHT_ModalRodoviario2)
SOAP_CONTRACT_DEFINE(NFe2, FREIGHT_NFe2)
SOAP_CONTRACT_DEFINE(NotaFiscal6, FREIGHT_NotaFiscal6)
SOAP_CONTRACT_DEFINE(Observacao3, FREIGHT_Observacao3)
SOAP_CONTRACT_DEFINE(OutroDocumento2, FREIGHT_OutroDocumento2)
SOAP_CONTRACT_DEFINE(ProdutoPerigoso2, FREIGHT_ProdutoPerigoso2)
SOAP_CONTRACT_DEFINE(QuantidadeCarga2, FREIGHT_QuantidadeCarga2)
SOAP_CONTRACT_DEFINE(Seguro2, FREIGHT_Seguro2)
SOAP_CONTRACT_DEFINE(UnidadeMedida3, FREIGHT_UnidadeMedida3)
SOAP_CONTRACT_DEFINE(Observacao4, FREIGHT_Observacao4)
SOAP_CONTRACT_DEFINE(ICMS2, FREIGHT_ICMS2)
SOAP_CONTRACT_DEFINE(ISS2, FREIGHT_ISS2)

// Registration data in declaration order: each type class, then its element class.
static const ::soap::TypeRow kRows[] = {
    SOAP_ROW_CLASS(CTe3, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"),
    SOAP_ROW_CLASS(CTe2, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"),
    SOAP_ROW_CLASS(CTeAnulacao2, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeAnulacao"),
    SOAP_ROW_CLASS(CTeAnulacao, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(CTeComplementar2, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar"),
    SOAP_ROW_CLASS(CTeComplementar, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(CTeSubstituicao2, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeSubstituicao"),
    SOAP_ROW_CLASS(CTeSubstituicao, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(DocumentoAnterior2, "Dominio.ObjetosDeValor.Embarcador.CTe", "DocumentoAnterior"),
    SOAP_ROW_CLASS(DocumentoAnterior, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(DocumentoAnteriorPapel2, "Dominio.ObjetosDeValor.Embarcador.CTe", "DocumentoAnteriorPapel"),
    SOAP_ROW_CLASS(DocumentoAnteriorPapel, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(Duplicata2, "Dominio.ObjetosDeValor.Embarcador.CTe", "Duplicata"),
    SOAP_ROW_CLASS(Duplicata, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(InformacaoCarga2, "Dominio.ObjetosDeValor.Embarcador.CTe", "InformacaoCarga"),
    SOAP_ROW_CLASS(InformacaoCarga, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(InformacaoModal2, "Dominio.ObjetosDeValor.Embarcador.CTe", "InformacaoModal"),
    SOAP_ROW_CLASS(InformacaoModal, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalAereo2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo"),
    SOAP_ROW_CLASS(ModalAereo, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalAereoManuseio2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereoManuseio"),
    SOAP_ROW_CLASS(ModalAereoManuseio, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalAquaviario2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviario"),
    SOAP_ROW_CLASS(ModalAquaviario, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalAquaviarioBalsa2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioBalsa"),
    SOAP_ROW_CLASS(ModalAquaviarioBalsa, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalAquaviarioContainer2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainer"),
    SOAP_ROW_CLASS(ModalAquaviarioContainer, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalAquaviarioContainerDocumento2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainerDocumento"),
    SOAP_ROW_CLASS(ModalAquaviarioContainerDocumento, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalDutoviario2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalDutoviario"),
    SOAP_ROW_CLASS(ModalDutoviario, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalFerroviario2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviario"),
    SOAP_ROW_CLASS(ModalFerroviario, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalFerroviarioFerrovia2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviarioFerrovia"),
    SOAP_ROW_CLASS(ModalFerroviarioFerrovia, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalMultimodal2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodal"),
    SOAP_ROW_CLASS(ModalMultimodal, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalMultimodalContainer2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainer"),
    SOAP_ROW_CLASS(ModalMultimodalContainer, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalMultimodalContainerDocumento2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainerDocumento"),
    SOAP_ROW_CLASS(ModalMultimodalContainerDocumento, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ModalRodoviario2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalRodoviario"),
    SOAP_ROW_CLASS(ModalRodoviario, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(NFe2, "Dominio.ObjetosDeValor.Embarcador.CTe", "NFe"),
    SOAP_ROW_CLASS(NFe, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(NotaFiscal6, "Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal"),
    SOAP_ROW_CLASS(NotaFiscal3, "Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal"),
    SOAP_ROW_CLASS(Observacao3, "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao"),
    SOAP_ROW_CLASS(Observacao2, "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao"),
    SOAP_ROW_CLASS(OutroDocumento2, "Dominio.ObjetosDeValor.Embarcador.CTe", "OutroDocumento"),
    SOAP_ROW_CLASS(OutroDocumento, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(ProdutoPerigoso2, "Dominio.ObjetosDeValor.Embarcador.CTe", "ProdutoPerigoso"),
    SOAP_ROW_CLASS(ProdutoPerigoso, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(QuantidadeCarga2, "Dominio.ObjetosDeValor.Embarcador.CTe", "QuantidadeCarga"),
    SOAP_ROW_CLASS(QuantidadeCarga, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(Seguro2, "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguro"),
    SOAP_ROW_CLASS(Seguro, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(UnidadeMedida3, "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"),
    SOAP_ROW_CLASS(UnidadeMedida, "Dominio.ObjetosDeValor.Embarcador.CTe", ""),
    SOAP_ROW_CLASS(Observacao4, "Dominio.ObjetosDeValor.CTe", "Observacao"),
    SOAP_ROW_CLASS(Observacao, "Dominio.ObjetosDeValor.CTe", ""),
    SOAP_ROW_CLASS(ICMS2, "Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS"),
    SOAP_ROW_CLASS(ICMS, "Dominio.ObjetosDeValor.Embarcador.ICMS", ""),
    SOAP_ROW_CLASS(ISS2, "Dominio.ObjetosDeValor.Embarcador.ISS", "ISS"),
    SOAP_ROW_CLASS(ISS, "Dominio.ObjetosDeValor.Embarcador.ISS", ""),
};

// Returns the static table as a pointer and an element count. The count is worked out by sizeof at
// compile time, so adding or removing rows needs no change here; with 33 contracts it comes to 66.
// The array has static storage, so the pointer stays usable for the whole run and the caller does
// not own it. Each contract row carries its plain type name as the third argument. The element
// rows leave that argument empty, except CTe2, NotaFiscal3 and Observacao2, whose class names
// differ from that plain name and which repeat it.
RowList DocumentosCTeRows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace freight

/*
 * Describes the postal-code interface as static tables of parameters and operations, and registers
 * it with the SOAP invocation and class registries. Each parameter table feeds one kOperations
 * entry, which pairs an operation name with that table and its row count. ISDMCep bundles the
 * operations with the service name and an interface identifier string. RegisterSDMCep sets a
 * file-local flag, so repeated calls do nothing until FinalizeSDMCep clears it.
 */
#include "services/auxiliary/cep/ISDMCep.h"

// The header undefines SOAP_NS at its end, so it is defined again here for the contract and array
// definitions below.
#define SOAP_NS postal

namespace postal {

// Passes the same member list as the header's SOAP_CONTRACT, so a member added to POSTAL_CepStruct
// reaches both the declaration and this definition.
SOAP_CONTRACT_DEFINE(CepStruct, POSTAL_CepStruct)
POSTAL_ARRAYS(SOAP_ARRAY_DEFINE)

namespace {

using soap::Cat;
using soap::Dir;

// Rows that name only a name and a category take the struct's remaining fields as declared; the
// InOut and Out rows spell out all five fields.
const soap::ParamDecl kApplyUpdates[] = {
    {"ProviderName", Cat::Text}, {"Delta", Cat::Variant}, {"MaxErrors", Cat::Int},
    {"OwnerData", Cat::Variant, "", false, Dir::InOut}, {"ErrorCount", Cat::Int, "", false, Dir::Out}};
const soap::ParamDecl kGetRecords[] = {
    {"ProviderName", Cat::Text}, {"Count", Cat::Int}, {"Options", Cat::Int}, {"CommandText", Cat::Text},
    {"Params", Cat::Variant, "", false, Dir::InOut}, {"OwnerData", Cat::Variant, "", false, Dir::InOut},
    {"RecsOut", Cat::Int, "", false, Dir::Out}};
const soap::ParamDecl kDataRequest[] = {{"ProviderName", Cat::Text}, {"Data", Cat::Variant}};
const soap::ParamDecl kGetParams[] = {{"ProviderName", Cat::Text}, {"OwnerData", Cat::Variant, "", false, Dir::InOut}};
const soap::ParamDecl kRowRequest[] = {{"ProviderName", Cat::Text}, {"Row", Cat::Variant}, {"RequestType", Cat::Int},
                                       {"OwnerData", Cat::Variant, "", false, Dir::InOut}};
const soap::ParamDecl kExecute[] = {{"ProviderName", Cat::Text}, {"CommandText", Cat::Text},
                                    {"Params", Cat::Variant, "", false, Dir::InOut},
                                    {"OwnerData", Cat::Variant, "", false, Dir::InOut}};
const soap::ParamDecl kConsultaCep[] = {{"pHashAut", Cat::Text}, {"cep", Cat::Text}, {"pInfo", Cat::Text}};
const soap::ParamDecl kConsultaEndereco[] = {{"pHashAut", Cat::Text}, {"endereco", Cat::Text}, {"bairro", Cat::Text},
                                             {"nome_munic", Cat::Text}, {"uf", Cat::Text}, {"limit", Cat::Int},
                                             {"pInfo", Cat::Text}};

// Each count must match its table's length: kGetRecords has seven rows and its entry says 7.
// AS_GetProviderNames passes nullptr with 0. The two lookups return the CepStructArray type
// registered below.
const soap::OperationDecl kOperations[] = {
    {"AS_ApplyUpdates", kApplyUpdates, 5, Cat::Variant, "anyType"},
    {"AS_GetRecords", kGetRecords, 7, Cat::Variant, "anyType"},
    {"AS_DataRequest", kDataRequest, 2, Cat::Variant, "anyType"},
    {"AS_GetProviderNames", nullptr, 0, Cat::Variant, "anyType"},
    {"AS_GetParams", kGetParams, 2, Cat::Variant, "anyType"},
    {"AS_RowRequest", kRowRequest, 4, Cat::Variant, "anyType"},
    {"AS_Execute", kExecute, 4, Cat::Text, nullptr},
    {"ConsultaCep", kConsultaCep, 3, Cat::ObjectArray, "CepStructArray"},
    {"ConsultaEndereco", kConsultaEndereco, 7, Cat::ObjectArray, "CepStructArray"},
};

// Guard for RegisterSDMCep; only FinalizeSDMCep resets it.
bool g_registered = false;

}  // namespace

// The operation count is computed from the array, 9 here, so an added kOperations entry is counted
// without editing this line.
const soap::InterfaceDecl ISDMCep{"postal", "ISDMCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", kOperations,
                                  sizeof kOperations / sizeof kOperations[0]};

void RegisterSDMCep() {
    // A second call while the flag is set returns before touching either registry.
    if (g_registered) return;
    g_registered = true;
    auto& inv = soap::InvRegistry();
    inv.RegisterInterface(ISDMCep, kInterfaceNamespace, "utf-8", "", "");
    // The stored pattern is the interface namespace followed by "#%operationName%", that is
    // "urn:U_SDM-ISDMCep#%operationName%".
    inv.RegisterDefaultSOAPAction(ISDMCep, std::string(kInterfaceNamespace) + "#%operationName%");
    auto& types = soap::RemClassRegistry();
    // The record and its array go under kTypesNamespace, not the interface's namespace used above.
    types.RegisterXSClass(soap::ClassOf<CepStruct>(), kTypesNamespace, "CepStruct");
    types.RegisterXSInfo(kArray_CepStructArray, kTypesNamespace, "CepStructArray");
}

// Only clears the guard; the registries keep their entries, and the next RegisterSDMCep registers
// everything again.
void FinalizeSDMCep() { g_registered = false; }

}  // namespace postal

/*
 * Declares the meat-traceability service's single operation, xml, which takes three text
 * parameters and returns a text result typed string. RegisterLeitorCarnes registers it once with
 * the global invocation registry in document style, with an empty default SOAP action.
 * FinalizeLeitorCarnes only clears the guard.
 */
#include "services/auxiliary/rastreabilidade/LeitorCarnesWS.h"

#include "platform/soap/Registry.h"

namespace traceability {

const char* const kServiceNamespace = "http://ws.safetrace.com.br/";

namespace {
using soap::Cat;
const soap::ParamDecl kXml[] = {{"xml", Cat::Text}, {"codigoEmpresa", Cat::Text}, {"senha", Cat::Text}};
const soap::OperationDecl kOperations[] = {{"xml", kXml, 3, Cat::Text, "string"}};
bool g_registered = false;
}  // namespace

// The literal 1 is the length of kOperations and must change with it.
const soap::InterfaceDecl LeitorCarnesWS{"traceability", "LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}",
                                         kOperations, 1};

void RegisterLeitorCarnes() {
    if (g_registered) return;
    g_registered = true;
    auto& inv = soap::InvRegistry();
    inv.RegisterInterface(LeitorCarnesWS, kServiceNamespace, "UTF-8", "", "");
    inv.RegisterDefaultSOAPAction(LeitorCarnesWS, "");
    inv.RegisterInvokeOptions(LeitorCarnesWS, soap::ioDocument);
}

void FinalizeLeitorCarnes() { g_registered = false; }

}  // namespace traceability

#include "tests/platform/soap/TestTypes.h"

#define SOAP_NS soaptest

namespace soaptest {

SOAP_ENUM_DEFINE(Cor, SOAPTEST_ENUM_Cor)
SOAPTEST_ARRAYS(SOAP_ARRAY_DEFINE)
SOAP_CONTRACT_DEFINE(Item2, SOAPTEST_Item2)
SOAP_CONTRACT_DEFINE(Pedido2, SOAPTEST_Pedido2)
SOAP_CONTRACT_DEFINE(Reserva2, SOAPTEST_Reserva2)
SOAP_CONTRACT_DEFINE(Dataset, SOAPTEST_Dataset)

namespace {
using soap::Cat;
const soap::ParamDecl kEnviar[] = {
    {"pedido", Cat::Object, "Pedido2"}, {"quantidade", Cat::Int, ""}, {"cor", Cat::Enum, "Cor"},
    {"codigos", Cat::IntArray, "ArrayOfint"}, {"valor", Cat::Decimal, ""}, {"nota", Cat::Text, ""},
};
const soap::ParamDecl kReservar[] = {{"reserva", Cat::Object, "Reserva2"}};
const soap::OperationDecl kOps[] = {
    {"Enviar", kEnviar, 6, Cat::Object, "Item2"},
    {"Listar", nullptr, 0, Cat::Object, "Item2"},
    {"Reservar", kReservar, 1, Cat::Object, "Item2"},
    {"Buscar", nullptr, 0, Cat::ObjectArray, "ArrayOfItem"},
};

const soap::TypeRow kRows[] = {
    SOAP_ROW_ENUM(Cor, "Tipos", ""),
    SOAP_ROW_ARRAY(ArrayOfItem, "Tipos", ""),
    SOAP_ROW_ARRAY(ArrayOfCor, "Tipos", ""),
    SOAP_ROW_ARRAY(ArrayOfstring, nullptr, ""),
    SOAP_ROW_ARRAY(ArrayOfint, nullptr, ""),
    SOAP_ROW_ARRAY(ArrayOfanyType, nullptr, ""),
    SOAP_ROW_CLASS(Item2, "Tipos", "Item"),
    SOAP_ROW_CLASS(Item, "Tipos", ""),
    SOAP_ROW_CLASS(Pedido2, "Tipos", "Pedido"),
    SOAP_ROW_CLASS(Pedido, "Tipos", ""),
    SOAP_ROW_CLASS(Reserva2, "Tipos", "Reserva"),
    SOAP_ROW_CLASS(Dataset, "Tipos", ""),
};

std::string Ns(const char* tail) { return tail ? std::string("http://test.local/2004/07/") + tail : kArraysNs; }
}  // namespace

const soap::InterfaceDecl IPedidos{"soaptest", "IPedidos", "{11111111-2222-3333-4444-555555555555}", kOps, 4};

void RegisterTestService() {
    auto& inv = soap::InvRegistry();
    inv.RegisterInterface(IPedidos, kTarget, "utf-8", "", "");
    inv.RegisterDefaultSOAPAction(IPedidos, std::string(kTarget) + "IPedidos/%operationName%");
    inv.RegisterInvokeOptions(IPedidos, soap::ioDocument);
    inv.RegisterMethodInfo(IPedidos, "Enviar", "", "[ReturnName=\"EnviarResult\"]", 5);
    inv.RegisterParamInfo(IPedidos, "Enviar", "pedido", "", "[Namespace=\"http://test.local/2004/07/Tipos\"]", 4);
    inv.RegisterParamInfo(IPedidos, "Enviar", "cor", "", "[Namespace=\"http://test.local/2004/07/Tipos\"]", 0);
    inv.RegisterParamInfo(IPedidos, "Enviar", "codigos", "",
                          "[Namespace=\"http://test.local/Arrays\", ArrayItemName=\"int\"]", 4);
    inv.RegisterParamInfo(IPedidos, "Enviar", "nota", "", "", 4);
    inv.RegisterParamInfo(IPedidos, "Enviar", "EnviarResult", "", "[Namespace=\"http://test.local/2004/07/Tipos\"]", 4);
    inv.RegisterMethodInfo(IPedidos, "Listar", "", "[ReturnName=\"ListarResult\"]", 5);
    inv.RegisterMethodInfo(IPedidos, "Reservar", "", "[ReturnName=\"ReservarResult\"]", 5);
    inv.RegisterParamInfo(IPedidos, "Reservar", "reserva", "", "[Namespace=\"http://test.local/2004/07/Tipos\"]", 4);
    soap::RegisterTypeRows(kRows, sizeof kRows / sizeof kRows[0], &Ns);
}

void ClearRegistries() {
    soap::InvRegistry().Clear();
    soap::RemClassRegistry().Clear();
    soap::ClearRegistryLog();
}

}  // namespace soaptest

#pragma once
// XML namespaces of the freight-management clients. The host parts come from the server's
// WSDL and are settings; the module sets them before the clients register.
#include <string>
#include <string_view>

namespace freight {

struct NamespaceSettings {
    std::string targetNamespace = "http://tempuri.org/";           // of ICargas, ICTe, IMDFe, INFe
    std::string dataContractHost = "http://schemas.datacontract.org";
    std::string serializationHost = "http://schemas.microsoft.com";  // arrays and message namespaces
};

// Setting keys, as in the module's settings file.
inline constexpr std::string_view kTargetNamespaceKey = "FreightTargetNamespace";
inline constexpr std::string_view kDataContractHostKey = "DataContractNamespaceHost";
inline constexpr std::string_view kSerializationHostKey = "SerializationNamespaceHost";
inline constexpr std::string_view kNamespaceSettingKeys[] = {kTargetNamespaceKey, kDataContractHostKey,
                                                             kSerializationHostKey};
// Whether key is one of the keys above (letter case counts, as in the file).
bool IsNamespaceSettingKey(std::string_view key);

NamespaceSettings& Namespaces();
// Applies one setting; false for an unknown key or an empty value (the default stays).
bool SetNamespaceSetting(std::string_view key, std::string_view value);

std::string TargetNamespace();
std::string DataContractNamespace(std::string_view tail);  // root ".../2004/07/" + tail
std::string ArraysNamespace();                             // ".../2003/10/Serialization/Arrays"
std::string MessageNamespace();                            // ".../Message"
// The tail of registration rows in the serializer message namespace (the upload streams).
inline constexpr const char* kMessageTail = "#Message";
// The namespace of a registration row: the data-contract root + tail; nullptr: the arrays
// namespace; kMessageTail: the message namespace.
std::string NamespaceOf(const char* tail);

}  // namespace freight

/*
 * Keeps one process-wide NamespaceSettings, changes it by key through SetNamespaceSetting, and
 * builds each XML namespace string from it on every call, so a later setting change shows in every
 * later result.
 */
#include "services/cargas/Namespaces.h"

namespace freight {

namespace {
std::string Host(const std::string& h) {
    std::string s = h;
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

NamespaceSettings& Namespaces() {
    static NamespaceSettings settings;
    return settings;
}

bool IsNamespaceSettingKey(std::string_view key) {
    for (std::string_view known : kNamespaceSettingKeys)
        if (key == known) return true;
    return false;
}

bool SetNamespaceSetting(std::string_view key, std::string_view value) {
    if (value.empty()) return false;
    NamespaceSettings& s = Namespaces();
    if (key == kTargetNamespaceKey) {
        s.targetNamespace.assign(value);
        // Only the target namespace is stored with one closing slash; hosts are stored as given
        // and trimmed when read.
        if (s.targetNamespace.back() != '/') s.targetNamespace += '/';
    } else if (key == kDataContractHostKey) {
        s.dataContractHost.assign(value);
    } else if (key == kSerializationHostKey) {
        s.serializationHost.assign(value);
    } else {
        return false;
    }
    return true;
}

std::string TargetNamespace() { return Namespaces().targetNamespace; }
std::string DataContractNamespace(std::string_view tail) {
    return Host(Namespaces().dataContractHost) + "/2004/07/" + std::string(tail);
}
std::string ArraysNamespace() { return Host(Namespaces().serializationHost) + "/2003/10/Serialization/Arrays"; }
std::string MessageNamespace() { return Host(Namespaces().serializationHost) + "/Message"; }
std::string NamespaceOf(const char* tail) {
    if (!tail) return ArraysNamespace();
    if (std::string_view(tail) == kMessageTail) return MessageNamespace();
    return DataContractNamespace(tail);
}

}  // namespace freight

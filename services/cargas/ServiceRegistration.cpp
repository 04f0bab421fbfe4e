/*
 * Registers a service interface with the invocation registry: its target namespace, a default SOAP
 * action built from the interface name, and document style. Then, for each operation, it registers
 * a return name and the parameter infos. A local Types view searches the given row lists by class
 * name, so namespaces and array item names come from the rows rather than from the type registry.
 */
#include "services/cargas/ServiceRegistration.h"

#include <string>

#include "platform/soap/Registry.h"
#include "platform/soap/Values.h"
#include "services/cargas/Namespaces.h"

namespace freight {

namespace {

using soap::Cat;

struct Types {
    std::initializer_list<RowList> lists;

    // Does a linear scan over every list, and the first exact name match wins. If no row matches,
    // it throws, which aborts the whole interface registration partway.
    const soap::TypeRow& Row(const char* name) const {
        for (const RowList& l : lists)
            for (size_t i = 0; i < l.count; ++i)
                if (std::string_view(l.rows[i].name) == name) return l.rows[i];
        throw soap::Error(std::string("Type ") + name + " is not declared");
    }
    std::string Namespace(const char* name) const { return NamespaceOf(Row(name).nsTail); }
    std::string XmlName(const char* name) const {
        const soap::TypeRow& r = Row(name);
        // An empty XML name falls back to the class name.
        return *r.xmlName ? r.xmlName : r.name;
    }
    // The item name of an array: the XML name of its element type.
    std::string ItemName(const char* array) const {
        const soap::TypeRow& r = Row(array);
        const auto& d = *static_cast<const soap::ArrayDecl*>(r.decl);
        // Built-in item categories map to fixed XSD names. Any other category takes its item
        // type's XML name, so that item type must also have a row.
        switch (d.item) {
        case Cat::Text: return "string";
        case Cat::Int: return "int";
        case Cat::Variant: return "anyType";
        default: return XmlName(d.itemType);
        }
    }
};

std::string NsInfo(const std::string& ns) { return soap::FormatInfo({{"Namespace", ns}}); }

}  // namespace

void RegisterFreightInterface(const soap::InterfaceDecl& iface, std::initializer_list<RowList> lists) {
    Types types{lists};
    auto& inv = soap::InvRegistry();
    const std::string target = TargetNamespace();
    inv.RegisterInterface(iface, target, "utf-8", "", "");
    // Plain concatenation with no separator added: for example, target "urn:x/" and interface
    // "ICargas" give "urn:x/ICargas/%operationName%".
    inv.RegisterDefaultSOAPAction(iface, target + iface.name + "/%operationName%");
    inv.RegisterInvokeOptions(iface, soap::ioDocument);
    for (int o = 0; o < iface.count; ++o) {
        const soap::OperationDecl& op = iface.operations[o];
        // An operation named Foo gets the return element FooResult, and the same name is reused
        // below for the result's parameter info.
        const std::string result = std::string(op.name) + "Result";
        inv.RegisterMethodInfo(iface, op.name, "", soap::FormatInfo({{"ReturnName", result}}), 5);
        for (int k = 0; k < op.count; ++k) {
            const soap::ParamDecl& p = op.params[k];
            switch (p.cat) {
            case Cat::Text: inv.RegisterParamInfo(iface, op.name, p.name, "", "", 4); break;
            case Cat::Bool:
            case Cat::Decimal:
            case Cat::DateTime:
                if (p.nillable) inv.RegisterParamInfo(iface, op.name, p.name, "", "", 4);
                break;
            case Cat::Object: inv.RegisterParamInfo(iface, op.name, p.name, "", NsInfo(types.Namespace(p.type)), 4); break;
            case Cat::Enum:
            case Cat::Bytes: inv.RegisterParamInfo(iface, op.name, p.name, "", NsInfo(types.Namespace(p.type)), 0); break;
            case Cat::ObjectArray:
            case Cat::EnumArray:
            case Cat::TextArray:
            case Cat::IntArray:
            case Cat::VariantArray:
                inv.RegisterParamInfo(iface, op.name, p.name, "",
                                      soap::FormatInfo({{"Namespace", types.Namespace(p.type)},
                                                        {"ArrayItemName", types.ItemName(p.type)}}),
                                      4);
                break;
            default: break;  // integers carry no parameter info
            }
        }
        // Operations without a result type register only their method info.
        if (op.resultType)
            inv.RegisterParamInfo(iface, op.name, result, "", NsInfo(types.Namespace(op.resultType)), 4);
    }
}

}  // namespace freight

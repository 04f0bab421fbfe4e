/*
 * Builds, for each operation, a contract declaration whose members are the operation's parameters,
 * so that a Request keeps its values in the contract's slots. ParameterDecl builds each
 * declaration once per process, behind a mutex. Args turns the slots into serializer arguments by
 * category and skips out parameters; Write passes them, with the interface and operation names, to
 * WriteRequest. ReadRequest goes the other way: the body reader calls back with the body element's
 * namespace and name, the namespace is checked against the registered one, and a Request for that
 * operation is made to be filled.
 */
#include "platform/soap/Operation.h"

#include <map>
#include <mutex>

#include "platform/soap/Registry.h"

namespace soap {

namespace {

// The declaration's member pointer refers into members, so the table is held by unique_ptr and
// stays at one address once built.
struct ParameterTable {
    std::vector<MemberDecl> members;
    ContractDecl decl{};
};

}  // namespace

const ContractDecl& ParameterDecl(const InterfaceDecl& iface, const OperationDecl& op) {
    static std::mutex mutex;
    static std::map<const OperationDecl*, std::unique_ptr<ParameterTable>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    // Keyed by the OperationDecl's address: the first call for an operation builds its table, and
    // later calls return the same decl. The iface of that first call gives the scope.
    auto& table = tables[&op];
    if (!table) {
        table = std::make_unique<ParameterTable>();
        for (int k = 0; k < op.count; ++k) {
            const ParamDecl& p = op.params[k];
            // Every parameter becomes a required member, with kFlag_ReqNil instead when it is
            // nillable.
            table->members.push_back({p.name, p.cat, p.nillable ? kFlag_ReqNil : kFlag_Req, p.type, ""});
        }
        // Set only after every push_back, since members.data() can change while the vector grows.
        table->decl = {iface.scope, op.name, table->members.data(), op.count};
    }
    return table->decl;
}

// The operation is looked up twice, once for the base and once for op_. An unknown name throws
// Error from the first lookup, before the base contract exists.
Request::Request(const InterfaceDecl& iface, std::string_view operation)
    : Contract(ParameterDecl(iface, iface.Operation(operation))),
      iface_(&iface),
      op_(&iface.Operation(operation)) {}

int Request::FindIndex(std::string_view param) const {
    for (int k = 0; k < op_->count; ++k)
        if (param == op_->params[k].name) return k;
    return -1;
}

int Request::Index(std::string_view param) const {
    int k = FindIndex(param);
    if (k < 0) throw Error(std::string(op_->name) + " has no parameter " + std::string(param));
    return k;
}

std::vector<Arg> Request::Args() const {
    std::vector<Arg> args;
    args.reserve(op_->count);
    for (int k = 0; k < op_->count; ++k) {
        if (op_->params[k].dir == Dir::Out) continue;  // comes back in the response only
        switch (op_->params[k].cat) {
        case Cat::Text: args.push_back(Arg::Text(SlotText(k))); break;
        case Cat::Variant: args.push_back(Arg::Any(SlotVariant(k))); break;
        case Cat::Int:
        case Cat::Int64:
        case Cat::Byte:
        case Cat::Short: args.push_back(Arg::Int(SlotInt(k))); break;
        case Cat::Bool: args.push_back(Arg::Bool(SlotInt(k) != 0)); break;
        // The slot's integer is narrowed to a 32-bit ordinal.
        case Cat::Enum: args.push_back(Arg::Ordinal(static_cast<int32_t>(SlotInt(k)))); break;
        case Cat::Decimal:
        case Cat::DateTime:
        case Cat::Object: args.push_back(Arg::Object(SlotObject(k))); break;
        case Cat::Bytes: args.push_back(Arg::Bytes(SlotBytes(k))); break;
        case Cat::ObjectArray: args.push_back(Arg::Objects(SlotObjects(k))); break;
        case Cat::TextArray: args.push_back(Arg::Texts(SlotTexts(k))); break;
        case Cat::IntArray:
        case Cat::EnumArray: args.push_back(Arg::Ints(SlotInts(k))); break;
        case Cat::VariantArray: args.push_back(Arg::Variants(SlotVariants(k))); break;
        default:
            throw Error(std::string("Parameter ") + op_->params[k].name + " of " + op_->name + " has the type " +
                        CatName(op_->params[k].cat) + ", which no request carries");
        }
    }
    return args;
}

RequestMessage Request::Write() const { return WriteRequest(iface_->name, op_->name, Args()); }

std::unique_ptr<Request> ReadRequest(const InterfaceDecl& iface, std::string_view xml) {
    const InterfaceEntry& entry = InvRegistry().Get(iface.name);
    std::unique_ptr<Contract> read = ReadBodyElement(xml, [&](const std::string& ns, std::string_view name) {
        if (ns != entry.ns)
            throw Error("The request element " + std::string(name) + " is in the namespace \"" + ns + "\", not in " +
                        iface.name + "'s \"" + entry.ns + "\"");
        return std::unique_ptr<Contract>(new Request(iface, name));
    });
    // The factory above creates only Request objects; the static_cast relies on the contract read
    // being the one it made.
    return std::unique_ptr<Request>(static_cast<Request*>(read.release()));
}

}  // namespace soap

#include "tests/platform/soap/SoapTestUtil.h"

#include "platform/soap/Registry.h"

namespace soaptest {

using soap::Cat;

namespace {
const soap::TypeEntry* MemberType(const soap::Contract& c, int i) {
    const soap::MemberDecl& m = c.Declaration().members[i];
    return soap::RemClassRegistry().FindByName(c.Declaration().scope, m.type);
}

std::unique_ptr<soap::TRemotable> NewFilled(const soap::TypeEntry& e, int seed, size_t items, int depth) {
    std::unique_ptr<soap::TRemotable> obj(e.classRef->create());
    if (depth > 0) FillAll(static_cast<soap::Contract&>(*obj), seed, items, depth - 1);
    return obj;
}
}  // namespace

void FillAll(soap::Contract& c, int seed, size_t items, int depth) {
    const soap::ContractDecl& d = c.Declaration();
    for (int i = 0; i < d.count; ++i) {
        const soap::MemberDecl& m = d.members[i];
        const int s = seed * 31 + i;
        switch (m.cat) {
        case Cat::Text: c.SlotSetText(i, "texto <&> \"ç\" " + std::to_string(s)); break;
        case Cat::Int: c.SlotSetInt(i, -2000000000 + s); break;
        case Cat::Int64: c.SlotSetInt(i, 9007199254740993LL + s); break;
        case Cat::Byte: c.SlotSetInt(i, 200 + s % 50); break;
        case Cat::Short: c.SlotSetInt(i, -30000 + s); break;
        case Cat::Bool: c.SlotSetInt(i, s % 2 == 0); break;
        case Cat::Double: c.SlotSetDouble(i, 0.1 + 0.2 + s * 1e-300); break;
        case Cat::Enum:
            if (auto* e = MemberType(c, i)) c.SlotSetInt(i, e->enumDecl->count - 1 - s % e->enumDecl->count);
            break;
        case Cat::Decimal:
            c.SlotSetObject(i, std::make_unique<soap::TXSDecimal>("-12345678901234567890." + std::to_string(s) + "0001"));
            break;
        case Cat::DateTime:
            c.SlotSetObject(i, std::make_unique<soap::TXSDateTime>("2024-02-29T23:59:" + std::to_string(10 + s % 50) +
                                                                   ".1234567-03:30"));
            break;
        case Cat::Object:
            if (auto* e = MemberType(c, i); e && depth > 0) c.SlotSetObject(i, NewFilled(*e, s, items, depth));
            break;
        case Cat::Variant: c.SlotSetVariant(i, soap::Variant(int64_t{5000000000LL + s})); break;
        case Cat::XmlDoc: break;
        case Cat::Bytes: c.SlotSetBytes(i, {0, 1, 254, 255, static_cast<uint8_t>(s)}); break;
        case Cat::ObjectArray: {
            auto* a = MemberType(c, i);
            if (!a || depth <= 0) break;
            auto* item = soap::RemClassRegistry().FindByName(a->arrayDecl->scope, a->arrayDecl->itemType);
            if (!item) break;
            soap::ObjectArray arr;
            for (size_t k = 0; k < items; ++k) arr.Add(NewFilled(*item, s + static_cast<int>(k), items, depth - 1));
            c.SlotSetObjects(i, std::move(arr));
            break;
        }
        case Cat::EnumArray: {
            auto* a = MemberType(c, i);
            if (!a) break;
            auto* e = soap::RemClassRegistry().FindByName(a->arrayDecl->scope, a->arrayDecl->itemType);
            if (!e) break;
            std::vector<int32_t> v;
            for (size_t k = 0; k < items; ++k) v.push_back(static_cast<int32_t>((s + k) % e->enumDecl->count));
            c.SlotSetInts(i, std::move(v));
            break;
        }
        case Cat::TextArray: {
            std::vector<std::string> v;
            for (size_t k = 0; k < items; ++k) v.push_back("item " + std::to_string(k));
            c.SlotSetTexts(i, std::move(v));
            break;
        }
        case Cat::IntArray: {
            std::vector<int32_t> v;
            for (size_t k = 0; k < items; ++k) v.push_back(static_cast<int32_t>(k) - 2147483647);
            c.SlotSetInts(i, std::move(v));
            break;
        }
        case Cat::VariantArray: {
            std::vector<soap::Variant> v;
            const soap::Variant samples[] = {soap::Variant("texto"), soap::Variant(int32_t{-7}), soap::Variant(true),
                                             soap::Variant(2.5e-10), soap::Variant::Decimal("0.000000000000000001"),
                                             soap::Variant::DateTime("2020-01-01T00:00:00Z")};
            for (size_t k = 0; k < items; ++k) v.push_back(samples[k % 6]);
            c.SlotSetVariants(i, std::move(v));
            break;
        }
        }
    }
}

bool DeepEqual(const soap::Contract& a, const soap::Contract& b, std::string* where) {
    const soap::ContractDecl& d = a.Declaration();
    auto diff = [&](const std::string& what) {
        if (where) *where = std::string(d.name) + "." + what;
        return false;
    };
    if (&d != &b.Declaration()) return diff("(declaration)");
    for (int i = 0; i < d.count; ++i) {
        const soap::MemberDecl& m = d.members[i];
        if (soap::IsOptional(m.flags) && a.SlotSpecified(i) != b.SlotSpecified(i)) return diff(std::string(m.name) + " flag");
        switch (m.cat) {
        case Cat::Text:
            if (a.SlotText(i) != b.SlotText(i)) return diff(m.name);
            break;
        case Cat::Double:
            if (a.SlotDouble(i) != b.SlotDouble(i)) return diff(m.name);
            break;
        case Cat::Decimal:
        case Cat::DateTime:
        case Cat::Object: {
            auto* x = a.SlotObject(i);
            auto* y = b.SlotObject(i);
            if (!x || !y) {
                if (x != y) return diff(m.name);
                break;
            }
            if (m.cat == Cat::Decimal) {
                if (!(*static_cast<soap::TXSDecimal*>(x) == *static_cast<soap::TXSDecimal*>(y))) return diff(m.name);
            } else if (m.cat == Cat::DateTime) {
                if (!(*static_cast<soap::TXSDateTime*>(x) == *static_cast<soap::TXSDateTime*>(y))) return diff(m.name);
            } else if (!DeepEqual(static_cast<soap::Contract&>(*x), static_cast<soap::Contract&>(*y), where)) {
                return false;
            }
            break;
        }
        case Cat::Variant:
            if (!(a.SlotVariant(i) == b.SlotVariant(i))) return diff(m.name);
            break;
        case Cat::XmlDoc: {
            auto& x = a.SlotXml(i);
            auto& y = b.SlotXml(i);
            if ((x ? x->SaveToXML() : "") != (y ? y->SaveToXML() : "")) return diff(m.name);
            break;
        }
        case Cat::Bytes:
            if (a.SlotBytes(i) != b.SlotBytes(i)) return diff(m.name);
            break;
        case Cat::ObjectArray: {
            auto& x = a.SlotObjects(i);
            auto& y = b.SlotObjects(i);
            if (x.size() != y.size()) return diff(std::string(m.name) + " size");
            for (size_t k = 0; k < x.size(); ++k) {
                if (!x.At(k) || !y.At(k)) {
                    if (x.At(k) != y.At(k)) return diff(std::string(m.name) + "[" + std::to_string(k) + "]");
                    continue;
                }
                if (!DeepEqual(static_cast<soap::Contract&>(*x.At(k)), static_cast<soap::Contract&>(*y.At(k)), where))
                    return false;
            }
            break;
        }
        case Cat::TextArray:
            if (a.SlotTexts(i) != b.SlotTexts(i)) return diff(m.name);
            break;
        case Cat::IntArray:
        case Cat::EnumArray:
            if (a.SlotInts(i) != b.SlotInts(i)) return diff(m.name);
            break;
        case Cat::VariantArray:
            if (a.SlotVariants(i) != b.SlotVariants(i)) return diff(m.name);
            break;
        default:
            if (a.SlotInt(i) != b.SlotInt(i)) return diff(m.name);
            break;
        }
    }
    return true;
}

}  // namespace soaptest

#pragma once
// Generic helpers over declared contracts: fill every member, compare two trees.
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/Contract.h"

namespace soaptest {

// Sets every member of c (nested contracts created through the registry, `depth` levels
// deep) with values that test the wire forms: Int64 beyond 2^31, doubles at full precision,
// long decimals, date-times with offsets, enumerations past their first value, arrays of
// `items` elements. Members whose type is not registered are left alone.
void FillAll(soap::Contract& c, int seed, size_t items, int depth = 2);

// Deep comparison, specified flags included; on a difference returns false with its path.
bool DeepEqual(const soap::Contract& a, const soap::Contract& b, std::string* where);

// A message as its names read without their namespaces: the writer's "nsN:" prefixes and
// their declarations taken out, for checks of which elements are written and in what order.
// The namespaces themselves are checked by reading the message back (the reader is strict)
// and by ExpandedNames.
std::string LocalForm(std::string_view xml);

// Every element and attribute of a message as "{namespace}local" (attributes after their
// element with an "@"), namespace declarations left out: what two messages equal in meaning
// share, however they declare their namespaces.
std::string ExpandedNames(const std::string& xml);

// The same body in the envelope the writer writes, for comparing by ExpandedNames.
std::string InEnvelope(const std::string& body);

// Forms of a text value's content, each with the text it reads as: references, CDATA sections,
// comments and line ends, and white space beside a comment or a CDATA section, which is part of
// the value. Every reader of messages reads them alike.
struct TextForm {
    const char* content;
    const char* text;
};
const std::vector<TextForm>& TextForms();

// Header entries of a response (inside <s:Header>, with s bound to the SOAP 1.1 envelope
// namespace), with what the readers say of them: nullptr where the response reads as without
// them, else a part of the error that refuses it.
struct HeaderCase {
    const char* entries;
    const char* error;
};
const std::vector<HeaderCase>& HeaderCases();
// The body of a response in an envelope whose header holds `entries`.
std::string WithHeader(const std::string& entries, const std::string& body);

// Whether every namespace declaration of a message stands on its first element (the envelope
// or the document's root) and each namespace is declared once; otherwise says why.
bool DeclaredOnceOnTheRoot(const std::string& xml, std::string* why);

// Whether every prefix a message uses is declared where it is used: in element and attribute
// names and in the qualified names xsi:type and arrayType hold; otherwise says which is not.
bool PrefixesDeclared(const std::string& xml, std::string* why);

}  // namespace soaptest

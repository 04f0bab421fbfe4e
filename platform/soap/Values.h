#pragma once
// Value classes of the SOAP runtime: the remotable base, XML-schema decimal and
// date-time values, the any-type value, byte arrays and the XML document interface.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soap {

// Every failure of the runtime (registration, writing, reading) is reported with this type.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message that is not well-formed XML, with the byte offset where reading stopped.
class XmlError : public Error {
public:
    XmlError(const std::string& what, size_t offset) : Error(what), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// Base of every object the runtime writes and reads (data contracts, decimals, date-times).
class TRemotable {
public:
    TRemotable() = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    virtual ~TRemotable();
    // From the storage a thread keeps for the objects of its messages (Pool_p.h).
    static void* operator new(size_t bytes);
    static void operator delete(void* object, size_t bytes) noexcept;
};

// Observer of object destruction; tests use it to see the order in which a contract frees
// what it owns. Pass nullptr to remove it.
using DestroyObserver = void (*)(const TRemotable*);
void SetDestroyObserver(DestroyObserver observer);

// xs:decimal, kept in its exact lexical form.
class TXSDecimal : public TRemotable {
public:
    TXSDecimal() = default;
    explicit TXSDecimal(std::string_view lexical);  // throws Error on a malformed value
    const std::string& DecimalString() const { return text_; }
    void SetDecimalString(std::string_view lexical);
    double AsDouble() const;

private:
    std::string text_ = "0";
};

// xs:dateTime with its time-zone offset (or none), fraction digits kept as given.
class TXSDateTime : public TRemotable {
public:
    TXSDateTime() = default;
    explicit TXSDateTime(std::string_view lexical);  // throws Error on a malformed value
    void FromXS(std::string_view lexical);
    std::string ToXS() const;

    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    std::string Fraction;       // digits after the decimal point, empty for none
    bool HasOffset = false;     // false: no zone given
    int OffsetMinutes = 0;      // east of UTC; "Z" is 0 with HasOffset
};

bool operator==(const TXSDecimal& a, const TXSDecimal& b);
bool operator==(const TXSDateTime& a, const TXSDateTime& b);

// Any value of an XML-schema simple type (anyType), written with its xsi:type.
class Variant {
public:
    enum class Type : uint8_t { Unassigned, Null, Boolean, Integer, Int64, Double, String, Decimal, DateTime };

    Variant() = default;
    static Variant Null();
    Variant(bool v);
    Variant(int32_t v);
    Variant(int64_t v);
    Variant(double v);
    Variant(std::string v);
    Variant(const char* v);
    static Variant Decimal(std::string lexical);
    static Variant DateTime(std::string lexical);

    Type type() const { return type_; }
    bool IsUnassigned() const { return type_ == Type::Unassigned; }
    bool AsBool() const { return num_ != 0; }
    int64_t AsInt() const { return num_; }
    double AsDouble() const { return dbl_; }
    const std::string& AsString() const { return text_; }  // text, decimal and date-time lexicals

    // The xsi:type local name ("string", "int", ...) and the lexical form on the wire.
    const char* XsdType() const;
    std::string Lexical() const;
    // Builds a value from an xsi:type local name and its lexical form; throws Error.
    static Variant FromWire(std::string_view xsdType, std::string_view lexical);

    friend bool operator==(const Variant& a, const Variant& b);

private:
    Type type_ = Type::Unassigned;
    int64_t num_ = 0;
    double dbl_ = 0;
    std::string text_;
};

using ByteArray = std::vector<uint8_t>;
std::string Base64Encode(const ByteArray& bytes);
ByteArray Base64Decode(std::string_view text);  // throws Error on malformed input

// An XML document held by counted reference (IXMLDocument).
class XMLDocument {
public:
    XMLDocument();
    ~XMLDocument();
    void LoadFromXML(std::string_view xml);  // throws Error on malformed XML
    std::string SaveToXML() const;           // without declaration
    bool IsEmpty() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
using IXMLDocument = std::shared_ptr<XMLDocument>;

// Lexical forms shared by writer and reader.
std::string FormatDouble(double v);
double ParseDouble(std::string_view s);      // throws Error
int64_t ParseInt(std::string_view s, int64_t lo, int64_t hi);  // throws Error
bool ParseBool(std::string_view s);          // throws Error

}  // namespace soap

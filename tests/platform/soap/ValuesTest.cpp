#include <gtest/gtest.h>

#include <cmath>

#include "platform/soap/Values.h"

namespace {

TEST(TXSDecimal, KeepsItsExactLexicalForm) {
    for (const char* ok : {"0", "-0.00", "+12", ".5", "5.", "123456789012345678901234567890.123456789012345678901"})
        EXPECT_EQ(soap::TXSDecimal(ok).DecimalString(), ok);
    for (const char* bad : {"", "1,5", "1e3", "--1", ".", "1.2.3", "abc"})
        EXPECT_THROW(soap::TXSDecimal{bad}, soap::Error) << bad;
}

TEST(TXSDateTime, ParsesAndWritesWithItsOffset) {
    struct Case {
        const char* in;
        const char* out;
        bool hasOffset;
        int offset;
    } cases[] = {
        {"2024-02-29T23:59:59.1234567-03:00", "2024-02-29T23:59:59.1234567-03:00", true, -180},
        {"2024-01-01T00:00:00Z", "2024-01-01T00:00:00Z", true, 0},
        {"2024-01-01T00:00:00+00:00", "2024-01-01T00:00:00Z", true, 0},
        {"1999-12-31T12:30:00", "1999-12-31T12:30:00", false, 0},
        {"2010-06-15T08:00:00+05:45", "2010-06-15T08:00:00+05:45", true, 345},
    };
    for (auto& c : cases) {
        soap::TXSDateTime d(c.in);
        EXPECT_EQ(d.ToXS(), c.out);
        EXPECT_EQ(d.HasOffset, c.hasOffset) << c.in;
        EXPECT_EQ(d.OffsetMinutes, c.offset) << c.in;
    }
    for (const char* bad : {"2024-02-29", "2024-13-01T00:00:00", "2024-01-01T00:00", "2024-01-01T00:00:00+3",
                            "2024-01-01T00:00:00.", "2024-01-01 00:00:00"})
        EXPECT_THROW(soap::TXSDateTime{bad}, soap::Error) << bad;
}

TEST(TXSDateTime, RefusesValuesThatDoNotExist) {
    for (const char* ok : {"2024-02-29T00:00:00", "2000-02-29T00:00:00", "2026-12-31T24:00:00", "-0001-02-29T00:00:00",
                           "12345-06-07T08:09:10+14:00", "999999999-01-01T00:00:00-14:00", "0001-01-01T00:00:00Z"})
        EXPECT_EQ(soap::TXSDateTime(ok).ToXS(), ok);
    for (const char* bad : {"2026-02-30T00:00:00", "2023-02-29T00:00:00", "1900-02-29T00:00:00", "2026-04-31T00:00:00",
                            "2026-01-01T24:30:00", "2026-01-01T24:00:00.5", "2026-01-01T23:59:60",
                            "2026-01-01T00:60:00", "2026-01-01T00:00:00+14:59", "2026-01-01T00:00:00+15:00",
                            "2026-01-01T00:00:00+01:60", "0000-01-01T00:00:00", "02026-01-01T00:00:00",
                            "999999999999-01-01T00:00:00", "2147483648-01-01T00:00:00", "-2147483649-01-01T00:00:00"})
        EXPECT_THROW(soap::TXSDateTime{bad}, soap::Error) << bad;
    // Fields set by a caller are checked when the value is written.
    struct Fields {
        int year, month, day, hour;
        const char* fraction;
        int offset;
    } bad[] = {{1, 13, 45, 0, "", 0}, {2023, 2, 29, 0, "", 0}, {0, 1, 1, 0, "", 0}, {2024, 1, 1, 25, "", 0},
               {2024, 1, 1, 0, "5a", 0}, {2024, 1, 1, 0, "", 15 * 60}, {1000000000, 1, 1, 0, "", 0}};
    for (const Fields& f : bad) {
        soap::TXSDateTime d;
        d.Year = f.year, d.Month = f.month, d.Day = f.day, d.Hour = f.hour, d.Fraction = f.fraction;
        d.HasOffset = f.offset != 0, d.OffsetMinutes = f.offset;
        EXPECT_THROW(d.ToXS(), soap::Error) << f.year << "-" << f.month << "-" << f.day;
    }
}

TEST(Variant, WireTypesRoundTrip) {
    const soap::Variant values[] = {soap::Variant(true), soap::Variant(int32_t{-5}), soap::Variant(int64_t{1} << 40),
                                    soap::Variant(0.1), soap::Variant("x<y"), soap::Variant::Decimal("1.000"),
                                    soap::Variant::DateTime("2020-01-01T00:00:00Z")};
    const char* types[] = {"boolean", "int", "long", "double", "string", "decimal", "dateTime"};
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_STREQ(values[i].XsdType(), types[i]);
        EXPECT_EQ(soap::Variant::FromWire(values[i].XsdType(), values[i].Lexical()), values[i]) << types[i];
    }
    EXPECT_EQ(soap::Variant::FromWire("unsignedInt", "4294967295"), soap::Variant(int64_t{4294967295}));
    for (auto [type, lexical] : {std::pair{"unsignedInt", "-1"}, {"unsignedByte", "256"}, {"byte", "-129"},
                                 {"base64Binary", "AAAA"}, {"int", "1.0"}})
        EXPECT_THROW(soap::Variant::FromWire(type, lexical), soap::Error) << type << " " << lexical;
}

TEST(Lexical, NumbersAndBase64) {
    EXPECT_EQ(soap::FormatDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(soap::ParseDouble(soap::FormatDouble(1.0 / 3)), 1.0 / 3);
    EXPECT_EQ(soap::FormatDouble(-1.0 / 0.0), "-INF");
    EXPECT_THROW(soap::ParseInt("2147483648", INT32_MIN, INT32_MAX), soap::Error);
    EXPECT_EQ(soap::ParseInt(" +42 ", INT32_MIN, INT32_MAX), 42);
    EXPECT_EQ(soap::ParseDouble("1e-400"), 0.0);  // valid; it underflows
    EXPECT_TRUE(std::signbit(soap::ParseDouble("-1e-400")));
    EXPECT_EQ(soap::ParseDouble("1e400"), HUGE_VAL);
    EXPECT_EQ(soap::ParseDouble("-.5E+1"), -5.0);
    EXPECT_EQ(soap::ParseDouble("5."), 5.0);
    for (const char* bad : {"inf", "-inf", "nan", "Infinity", "+-1", "1e", ".", "1.5f", "0x10", ""})
        EXPECT_THROW(soap::ParseDouble(bad), soap::Error) << bad;
    for (const char* bad : {"+-1", "-+1", "1.0", "", "+"}) EXPECT_THROW(soap::ParseInt(bad, INT32_MIN, INT32_MAX), soap::Error) << bad;
    EXPECT_THROW(soap::ParseBool("yes"), soap::Error);
    for (size_t n = 0; n < 5; ++n) {
        soap::ByteArray b;
        for (size_t k = 0; k < n; ++k) b.push_back(static_cast<uint8_t>(250 + k));
        EXPECT_EQ(soap::Base64Decode(soap::Base64Encode(b)), b);
    }
    EXPECT_THROW(soap::Base64Decode("abc"), soap::Error);
}

}  // namespace

#include <gtest/gtest.h>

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

TEST(Variant, WireTypesRoundTrip) {
    const soap::Variant values[] = {soap::Variant(true), soap::Variant(int32_t{-5}), soap::Variant(int64_t{1} << 40),
                                    soap::Variant(0.1), soap::Variant("x<y"), soap::Variant::Decimal("1.000"),
                                    soap::Variant::DateTime("2020-01-01T00:00:00Z")};
    const char* types[] = {"boolean", "int", "long", "double", "string", "decimal", "dateTime"};
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_STREQ(values[i].XsdType(), types[i]);
        EXPECT_EQ(soap::Variant::FromWire(values[i].XsdType(), values[i].Lexical()), values[i]) << types[i];
    }
}

TEST(Lexical, NumbersAndBase64) {
    EXPECT_EQ(soap::FormatDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(soap::ParseDouble(soap::FormatDouble(1.0 / 3)), 1.0 / 3);
    EXPECT_EQ(soap::FormatDouble(-1.0 / 0.0), "-INF");
    EXPECT_THROW(soap::ParseInt("2147483648", INT32_MIN, INT32_MAX), soap::Error);
    EXPECT_THROW(soap::ParseBool("yes"), soap::Error);
    for (size_t n = 0; n < 5; ++n) {
        soap::ByteArray b;
        for (size_t k = 0; k < n; ++k) b.push_back(static_cast<uint8_t>(250 + k));
        EXPECT_EQ(soap::Base64Decode(soap::Base64Encode(b)), b);
    }
    EXPECT_THROW(soap::Base64Decode("abc"), soap::Error);
}

}  // namespace

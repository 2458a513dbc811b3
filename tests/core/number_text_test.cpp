/*
 * Checks that floats turned into fixed-notation text, and such text read back as doubles, give
 * exact, known results. Tables written by hand pin down the texts, error codes and consumed
 * lengths at the edges. Where the standard library has floating-point to_chars and from_chars,
 * both directions are then compared with it in bulk. The two bulk tests draw on one sweep of
 * floats: the first compares the text written for each, the second reads a share of those texts
 * back along with random strings. The random generators start from fixed seeds, so a mismatch
 * shows up again on the next run.
 */
#include "engine/core/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::portable::parseFixed;
using engine::portable::shortestFixed;

// Copies the bytes with memcpy because reading a uint32_t through a float pointer would be
// undefined behaviour. A bit pattern of 1 gives 2^-149, the smallest value above zero.
float fromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(NumberText, ShortestFixedKnownTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // Some rows sit where float spacing changes. From 2^24 = 16777216 on, neighbours are 2 apart,
    // so 16777218 is the very next float; from 2^22 = 4194304 on they are 0.5 apart, so 4194304.5
    // uses the last bit. 2.3f - 1.0f lands on the same float as 1.3f and so has to print as 1.3.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {179.0f, "179"},
        {1.5f, "1.5"},
        {-0.5f, "-0.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {2.3f - 1.0f, "1.3"},
        {1e10f, "10000000000"},
        {16777216.0f, "16777216"},
        {16777218.0f, "16777218"},
        {1e30f, "1000000015047466219876688855040"}, // whole digits are exact, not rounded
        {3.4028235e38f, "340282346638528859811704183484516925440"},
        {1.17549435e-38f, "0.000000000000000000000000000000000000011754944"},
        {fromBits(1), "0.000000000000000000000000000000000000000000001"}, // smallest subnormal
        {4194304.5f, "4194304.5"},
        {0.0009765625f, "0.0009765625"}, // a power of two: its rounding interval is lopsided
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
    };
    for (const Case& c : cases) {
        // The lambda turns the value into its bits for the failure message, since two different
        // floats can look alike in decimal. It runs only when the check fails.
        EXPECT_EQ(shortestFixed(c.value), c.text) << "float bits " << std::hex << [&] {
            uint32_t b;
            std::memcpy(&b, &c.value, sizeof b);
            return b;
        }();
        EXPECT_EQ(engine::shortestFixed(c.value), c.text);
    }
    // The sign bit of a NaN is part of the text, so negating it has to put a minus in front.
    EXPECT_EQ(shortestFixed(std::nanf("")), "nan");
    EXPECT_EQ(shortestFixed(-std::nanf("")), "-nan");
}

TEST(NumberText, ParseFixedReadsPlainDecimalsAndStopsWhereTheyEnd) {
    struct Case {
        const char* text;
        std::errc ec;
        size_t used; // characters read
        double value;
    };
    // At least one digit is needed, on either side of the dot: ".5" and "3." are numbers, "." and
    // "-." are not. A failure reports 0 characters read, even when a minus had already been
    // passed. For "infinit" the longer word does not match, so the reading falls back to "inf" and
    // stops after 3.
    const Case cases[] = {
        {"12.5", std::errc(), 4, 12.5},
        {"-0.25", std::errc(), 5, -0.25},
        {".5", std::errc(), 2, 0.5},
        {"3.", std::errc(), 2, 3.0},
        {"007", std::errc(), 3, 7.0},
        {"1e5", std::errc(), 1, 1.0},  // no exponent in fixed notation
        {"2.5x", std::errc(), 3, 2.5}, // stops at the first character that is not part of it
        {"1.2.3", std::errc(), 3, 1.2},
        {"", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {".", std::errc::invalid_argument, 0, 0},
        {"-.", std::errc::invalid_argument, 0, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"x1", std::errc::invalid_argument, 0, 0},
        {"inf", std::errc(), 3, HUGE_VAL},
        {"-Infinity", std::errc(), 9, -HUGE_VAL},
        {"infinit", std::errc(), 3, HUGE_VAL},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a value left alone can be told from one that was overwritten with
        // 0.
        double v = -99;
        const char* end = c.text + std::strlen(c.text);
        auto r = parseFixed(c.text, end, v);
        EXPECT_EQ(r.ec, c.ec) << "'" << c.text << "'";
        EXPECT_EQ(size_t(r.ptr - c.text), c.used) << "'" << c.text << "'";
        if (c.ec == std::errc())
            EXPECT_EQ(v, c.value) << "'" << c.text << "'";
        else
            EXPECT_EQ(v, -99) << "'" << c.text << "' changed the value";
    }
    // "nan" with and without its bracketed characters; an unclosed bracket is not part of it.
    for (auto [text, used] : {std::pair{"nan", 3}, {"NaN(abc_1)", 10}, {"nan(abc", 3}, {"-nan()", 6}}) {
        // NaN compares unequal to itself, so the result is tested with isnan and not against an
        // expected value.
        double v = 0;
        auto r = parseFixed(text, text + std::strlen(text), v);
        EXPECT_EQ(r.ec, std::errc()) << text;
        EXPECT_EQ(r.ptr - text, used) << text;
        EXPECT_TRUE(std::isnan(v)) << text;
    }
}

TEST(NumberText, ParseFixedOutOfRangeLeavesTheValue) {
    // This is 10^400, beyond the largest double of about 1.8 * 10^308. The tiny text below is
    // 10^-401, under the smallest subnormal of about 4.9 * 10^-324, so it can be held only as
    // zero.
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    for (const std::string& text : {huge, "-" + huge, tiny}) {
        double v = 7;
        auto r = parseFixed(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec, std::errc::result_out_of_range) << text.substr(0, 8);
        // The whole number counts as read although it does not fit, so a caller can go on behind
        // it.
        EXPECT_EQ(r.ptr, text.data() + text.size());
        EXPECT_EQ(v, 7);
    }
    // Zero written long is no underflow.
    const std::string zero = "0." + std::string(400, '0');
    double v = 7;
    EXPECT_EQ(parseFixed(zero.data(), zero.data() + zero.size(), v).ec, std::errc());
    EXPECT_EQ(v, 0);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has them, the portable versions must agree with it everywhere.

std::vector<float> sweepOfFloats() {
    // The order of the groups matters to the parse test, which takes only the first 60000 entries:
    // those all come from the random bit patterns.
    std::vector<float> v;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<uint32_t> anyBits;
    for (int i = 0; i < 200000; ++i) {
        float f = fromBits(anyBits(rng));
        // A pattern with all exponent bits set is an infinity or a NaN, about one in 256. These
        // are left to the tables above.
        if (std::isfinite(f)) v.push_back(f);
    }
    // Times and sizes as the game shows them: counts of tenths, thousandths and halves.
    for (int i = -20000; i <= 20000; ++i) {
        v.push_back(float(i) / 10);
        v.push_back(float(i) / 1000);
        v.push_back(float(i) * 0.5f);
    }
    // Every power of two and its neighbours, where the rounding interval is lopsided.
    for (int e = -149; e <= 127; ++e) {
        float p = std::ldexp(1.0f, e);
        v.push_back(p);
        // For the smallest power, 2^-149, the neighbour towards zero is zero itself, so plain 0 is
        // swept as well. At the top, the neighbour above 2^127 is still finite.
        v.push_back(std::nextafter(p, 0.0f));
        v.push_back(std::nextafter(p, INFINITY));
    }
    for (uint32_t b = 1; b < 3000; ++b)
        v.push_back(fromBits(b)); // subnormals
    return v;
}

TEST(NumberText, ShortestFixedMatchesToCharsOverManyFloats) {
    int mismatches = 0;
    for (float f : sweepOfFloats()) {
        char buf[256];
        auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
        ASSERT_EQ(r.ec, std::errc());
        const std::string want(buf, r.ptr);
        const std::string got = shortestFixed(f);
        // Each mismatch is counted, but only the first ten are printed, so a broad failure does
        // not flood the log.
        if (got != want && ++mismatches <= 10)
            ADD_FAILURE() << "to_chars '" << want << "', portable '" << got << "'";
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, ParseFixedMatchesFromChars) {
    std::vector<std::string> texts;
    for (float f : sweepOfFloats())
        if (texts.size() < 60000) texts.push_back(shortestFixed(f));
    // Random strings of the characters a number is made of, and some that are not.
    std::mt19937 rng(7);
    // Letters and brackets are there so that random strings also run into beginnings of inf, nan
    // and nan(...), not only digits.
    const std::string alphabet = "0123456789.-+eEinfaINFAN( )x_";
    // Both ends of the distribution are included, hence size() - 1. A length of 0 gives an empty
    // string, which both readers must refuse alike.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 12);
    for (int i = 0; i < 60000; ++i) {
        std::string s;
        for (size_t n = length(rng); n > 0; --n)
            s += alphabet[pick(rng)];
        texts.push_back(s);
    }
    int mismatches = 0;
    for (const std::string& t : texts) {
        // Both start from the same number: when both readers fail the values still match, and a
        // reader that writes despite failing is caught.
        double want = 123, got = 123;
        auto a = std::from_chars(t.data(), t.data() + t.size(), want, std::chars_format::fixed);
        auto b = parseFixed(t.data(), t.data() + t.size(), got);
        // The bytes are compared because == would take -0 for 0. For NaN only the sign has to
        // agree, since the remaining bits may differ.
        const bool same = a.ec == b.ec && a.ptr == b.ptr &&
                          (std::isnan(want) ? std::isnan(got) && std::signbit(want) == std::signbit(got)
                                            : std::memcmp(&want, &got, sizeof want) == 0);
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << "'" << t << "': from_chars read " << (a.ptr - t.data()) << " chars, ec "
                          << int(a.ec) << ", " << want << "; portable " << (b.ptr - t.data()) << ", ec "
                          << int(b.ec) << ", " << got;
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

} // namespace

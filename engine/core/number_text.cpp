#include "engine/core/number_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libstdc++ 11 and later define __cpp_lib_to_chars once floating-point conversions are there.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define VELLARIA_STD_FLOAT_CHARCONV 1
#endif

namespace engine {

namespace portable {

namespace {

// Adds or takes one unit of the last digit of a plain non-negative decimal ("9.9" + 1 -> "10.0",
// "1.0" - 1 -> "0.9", "10" - 1 -> "9").
std::string stepLastDigit(std::string s, int step) {
    int i = int(s.size()) - 1;
    for (; i >= 0; --i) {
        if (s[size_t(i)] == '.') continue;
        int d = s[size_t(i)] - '0' + step;
        if (d >= 0 && d <= 9) {
            s[size_t(i)] = char('0' + d);
            break;
        }
        s[size_t(i)] = step > 0 ? '0' : '9';
    }
    if (i < 0 && step > 0) s.insert(s.begin(), '1');
    // A borrow may leave a leading zero before other whole digits ("09.9").
    while (s.size() > 1 && s[0] == '0' && s[1] != '.')
        s.erase(s.begin());
    return s;
}

bool readsBackAs(const std::string& text, float value) {
    return std::strtof(text.c_str(), nullptr) == value;
}

} // namespace

std::string shortestFixed(float value) {
    const bool negative = std::signbit(value);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    const float magnitude = std::fabs(value);
    char buf[128];
    // With p digits after the point, printf gives the p-digit decimal nearest the value; the
    // other candidate is its neighbour on the value's far side (the rounding interval of a
    // float at a power of two is lopsided). The first p with a candidate that reads back wins;
    // of two, the shorter text, then the nearer.
    for (int p = 0; p < 64; ++p) {
        std::snprintf(buf, sizeof buf, "%.*f", p, double(magnitude));
        const std::string nearest = buf;
        const double shown = std::strtod(buf, nullptr);
        if (shown == double(magnitude)) return sign + nearest;
        const std::string other = stepLastDigit(nearest, shown < double(magnitude) ? 1 : -1);
        const bool nearOk = readsBackAs(nearest, magnitude);
        const bool otherOk = readsBackAs(other, magnitude);
        if (nearOk && (!otherOk || nearest.size() <= other.size())) return sign + nearest;
        if (otherOk) return sign + other;
    }
    // Not reached: nine significant digits always read back, which takes at most 46 after the
    // point (the smallest subnormal float).
    std::snprintf(buf, sizeof buf, "%.9g", double(magnitude));
    return sign + buf;
}

std::from_chars_result parseFixed(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    auto startsWith = [&](const char* at, const char* word) {
        for (; *word; ++word, ++at)
            if (at == last || lower(*at) != *word) return false;
        return true;
    };
    if (startsWith(p, "inf")) {
        p += startsWith(p, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc()};
    }
    if (startsWith(p, "nan")) {
        p += 3;
        // "nan(chars)": letters, digits and '_' between the brackets.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   ((*q >= '0' && *q <= '9') || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc()};
    }
    const char* digitsStart = p;
    bool anyDigit = false, nonZero = false;
    while (p != last && *p >= '0' && *p <= '9') {
        anyDigit = true;
        nonZero = nonZero || *p != '0';
        ++p;
    }
    if (p != last && *p == '.') {
        const char* afterPoint = p + 1;
        const char* q = afterPoint;
        while (q != last && *q >= '0' && *q <= '9') {
            nonZero = nonZero || *q != '0';
            ++q;
        }
        if (anyDigit || q != afterPoint) {
            anyDigit = true;
            p = q;
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    // strtod reads the same digits (copied: the range need not end in a terminator; no exponent
    // can follow since the copy stops at the last digit).
    const std::string text = (negative ? "-" : "") + std::string(digitsStart, p);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v) || (v == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

} // namespace portable

std::string shortestFixed(float value) {
#ifdef VELLARIA_STD_FLOAT_CHARCONV
    char buf[256]; // room for every float: the largest has 39 whole digits, the smallest 46 after the point
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec == std::errc()) return std::string(buf, res.ptr);
#endif
    return portable::shortestFixed(value);
}

std::from_chars_result parseFixed(const char* first, const char* last, double& value) {
#ifdef VELLARIA_STD_FLOAT_CHARCONV
    return std::from_chars(first, last, value, std::chars_format::fixed);
#else
    return portable::parseFixed(first, last, value);
#endif
}

} // namespace engine

// Decimal text of numbers, the same on every platform the game is built for. Where the standard
// library has floating-point std::to_chars / std::from_chars these are they; elsewhere (older
// libc++, as in the WebAssembly build) the portable versions below stand in and give the same
// text and the same results.
#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace engine {

// The shortest plain decimal (no exponent) that reads back as the same float, as
// std::to_chars(first, last, value, std::chars_format::fixed) writes it: "179", "1.5", "-0.5",
// "0.001", "10000000000"; "inf", "-inf", "nan", "-nan".
std::string shortestFixed(float value);

// Reads a plain decimal ("-12.5", ".5", "3."; no sign '+', no exponent, no spaces; "inf" and
// "nan" as std::from_chars reads them) from [first, last), as
// std::from_chars(first, last, value, std::chars_format::fixed): ptr is where reading stopped;
// ec is invalid_argument when no number starts at first, result_out_of_range when the number
// does not fit a double (value then unchanged).
std::from_chars_result parseFixed(const char* first, const char* last, double& value);

namespace portable {
std::string shortestFixed(float value);
std::from_chars_result parseFixed(const char* first, const char* last, double& value);
} // namespace portable

} // namespace engine

// The reader every option parser of the program shares: walks argv, takes an option's value, reads
// numbers within a range and level numbers, and keeps the first fault as one line
// ("--frames needs a count", "--frames: 'ten' is not a count") for the caller to print with its
// usage text.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class ArgReader {
public:
    // Reads argv[first..argc).
    ArgReader(int argc, char** argv, int first = 1);

    // Moves to the next argument; false at the end and once a fault stands.
    bool next();
    // The current argument.
    const std::string& arg() const { return m_arg; }
    bool is(const char* name) const { return m_arg == name; }

    // The argument after the current one, which must not itself be an option ("--..."); otherwise
    // the fault "<option> needs <what>".
    bool value(std::string& out, const std::string& what);
    // Every following argument up to the next option (none is not a fault here).
    std::vector<std::string> values();

    // A number from `min` to `max` (both included; NaN never is). A missing value is
    // "<option> needs <what>", a bad one "<option>: '<text>' is not <range>".
    bool number(double& out, const std::string& what, double min, double max, const std::string& range);
    // A whole number from `min` to `max`, with the faults of number().
    bool whole(std::int64_t& out, const std::string& what, std::int64_t min, std::int64_t max,
               const std::string& range);
    // A picture size "WIDTHxHEIGHT" from 320x240 to 7680x4320.
    bool size(int& width, int& height);
    // A level number, 1 to kLevels.
    bool level(int& out, const std::string& what, const std::string& range);

    // Sets the fault (the first one stands) and returns false.
    bool fail(const std::string& fault);
    const std::string& fault() const { return m_fault; }

    static constexpr int kLevels = 15;
    // For a range open at zero: the smallest number above it.
    static constexpr double kAboveZero = std::numeric_limits<double>::denorm_min();

private:
    int m_argc;
    char** m_argv;
    int m_next;
    std::string m_arg;
    std::string m_fault;
};

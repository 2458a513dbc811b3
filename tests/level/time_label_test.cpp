#include "level/cutter.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// The label's number is the shortest decimal that reads back as the same float, never with an
// exponent and never with trailing zeros.
TEST(CutterTimeLabel, ShortestPlainDecimal) {
    const std::string prefix = "时间 : ";
    struct Case {
        float seconds;
        const char* shown;
    };
    const Case cases[] = {
        {179.0f, "179"},        {0.0f, "0"},   {1.5f, "1.5"},
        {-0.5f, "-0.5"},        {-1.0f, "-1"}, {0.1f, "0.1"}, // not 0.100000001
        {2.3f - 1.0f, "1.3"},                                 // shortest for the float the subtraction gives
        {0.001f, "0.001"},                                    // no exponent for small values
        {1e10f, "10000000000"},                               // nor for large ones
        {359.75f, "359.75"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cutter::timeLabel(c.seconds), prefix + c.shown) << "seconds " << c.seconds;
}

TEST(CutterTimeLabel, ReadsBackAsTheSameFloat) {
    const std::string prefix = "时间 : ";
    // A scene time that is not a whole number keeps its fraction through the count-down.
    float t = 2.7f;
    for (int n = 0; n < 5; ++n) {
        t = t - 1;
        const std::string label = Cutter::timeLabel(t);
        ASSERT_EQ(label.rfind(prefix, 0), 0u);
        EXPECT_EQ(std::stof(label.substr(prefix.size())), t) << label;
    }
}

} // namespace

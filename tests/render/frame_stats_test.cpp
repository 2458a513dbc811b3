// The frame summary of the level benchmark, the frame-time display's text and the player's
// rendering settings as the renderer gets them.
#include "engine/core/settings.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/render_settings.hpp"

#include <gtest/gtest.h>

using namespace engine;

// Checks the numbers and texts made from frame times, and the path from stored settings to the
// renderer's options. Frame times go in one by one; a whole run is reduced to a summary and one
// line of text, while the live meter renews its text each half second. Settings are set directly
// or loaded from text, then applied to an options object, and a problem comes back as a warning
// string that is empty when there is none.
TEST(FrameTimes, PercentilesAreNearestRankOverTheWholeRun) {
    // 100 frames of 1..100 ms, shuffled: p50 is the 50th smallest, p95 the 95th, p99 the 99th.
    FrameTimes t;
    // 37 and 100 share no factor, so the formula gives each value from 1 to 100 once, out of
    // order: 1, 38, 75, 12 and so on.
    for (int i = 0; i < 100; ++i)
        t.add(double((i * 37) % 100 + 1));
    FrameSummary s = t.summary();
    EXPECT_EQ(s.frames, 100);
    EXPECT_DOUBLE_EQ(s.p50, 50);
    EXPECT_DOUBLE_EQ(s.p95, 95);
    EXPECT_DOUBLE_EQ(s.p99, 99);
    EXPECT_DOUBLE_EQ(s.worst, 100);
    EXPECT_NEAR(s.fps, 1000.0 * 100 / 5050, 1e-9) << "frames over the run's whole time, not 1000 / p50";

    // One slow frame in a few: the small-sample ranks round up, never past the slowest.
    struct Case {
        std::vector<double> ms;
        double p50, p95, p99;
    };
    // The rank is the percentage of the count, rounded up. With 20 frames p95 is rank 19, still 4
    // ms, while p99 is 19.8, rounded up to 20, the slow frame of 90 ms. With two frames p50 is
    // rank 1 and p95 is rank 2.
    const Case cases[] = {
        {{7}, 7, 7, 7},
        {{10, 30}, 10, 30, 30},
        {{5, 5, 5, 40}, 5, 40, 40},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 90}, 4, 4, 90},
    };
    for (const Case& c : cases) {
        FrameTimes f;
        for (double ms : c.ms)
            f.add(ms);
        FrameSummary r = f.summary();
        EXPECT_DOUBLE_EQ(r.p50, c.p50) << c.ms.size() << " frames";
        EXPECT_DOUBLE_EQ(r.p95, c.p95) << c.ms.size() << " frames";
        EXPECT_DOUBLE_EQ(r.p99, c.p99) << c.ms.size() << " frames";
    }
    EXPECT_EQ(FrameTimes().summary().frames, 0);
    EXPECT_EQ(FrameTimes().summary().fps, 0) << "no frames, no division by zero";
}

TEST(FrameTimes, SummaryLineReadsAsTheBenchmarkScriptParsesIt) {
    FrameTimes t;
    for (double ms : {10.0, 20.0, 30.0, 40.0})
        t.add(ms);
    // The four frames take 100 ms together, which gives 40 frames per second; p50 is the second
    // smallest, 20 ms.
    EXPECT_EQ(FrameTimes::format(t.summary()),
              "frames 4, p50 20.00 ms, p95 40.00 ms, p99 40.00 ms, worst 40.00 ms, fps 40.0");
}

TEST(FrameTimeMeter, ShowsTheLastHalfSecondAndItsSlowestFrame) {
    FrameTimeMeter m;
    EXPECT_EQ(m.text(), "");
    int changes = 0;
    // 49 frames of 10 ms make 490 ms, and the next one completes the 500. Each add returns whether
    // the text changed, so the sum counts the changes.
    for (int i = 0; i < 49; ++i)
        changes += m.add(10);
    EXPECT_EQ(changes, 0) << "nothing before half a second is over";
    EXPECT_TRUE(m.add(10));
    EXPECT_EQ(m.text(), "10.0 ms  100 fps  slowest 10.0 ms");
    // The next half second has one hitch: the mean moves a little, the slowest shows it whole.
    for (int i = 0; i < 9; ++i)
        m.add(20);
    // 9 x 20 + 320 is 500 ms over 10 frames, a mean of 50 ms. The frames of the first half second
    // must not be mixed in.
    EXPECT_TRUE(m.add(320));
    EXPECT_EQ(m.text(), "50.0 ms  20 fps  slowest 320.0 ms");
}

TEST(RenderSettings, ShadowQualityAndScaleReachTheRenderer) {
    struct Case {
        const char* scale;
        const char* shadows;
        float renderScale;
        bool shadowsOn, soft;
        bool warned;
    };
    // Scales outside the range are pulled to the nearest limit and warned about: 30 becomes 0.5
    // and 140 becomes 1.0.
    const Case cases[] = {
        {"100", "high", 1.0f, true, true, false}, {"75", "low", 0.75f, true, false, false},
        {"50", "off", 0.5f, false, true, false},  {"30", "high", 0.5f, true, true, true},
        {"140", "high", 1.0f, true, true, true},
    };
    for (const Case& c : cases) {
        Settings s;
        s.set("render.scale", c.scale);
        s.set("render.shadows", c.shadows);
        RenderOptions o;
        o.softShadows = !c.soft; // every field is set, none left from before
        o.shadows = !c.shadowsOn;
        const std::string warning = applyRenderSettings(s, o);
        SCOPED_TRACE(std::string(c.scale) + " " + c.shadows);
        EXPECT_FLOAT_EQ(o.renderScale, c.renderScale);
        EXPECT_EQ(o.shadows, c.shadowsOn);
        // With shadows off the softness has no effect, so its value is not checked.
        if (c.shadowsOn) {
            EXPECT_EQ(o.softShadows, c.soft);
        }
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
        if (c.warned) {
            EXPECT_NE(warning.find(std::string("render.scale ") + c.scale + " is outside 50 to 100"),
                      std::string::npos)
                << warning;
        }
    }
    // The built-in settings: full size, soft shadows, no frame-time display.
    Settings defaults;
    RenderOptions o;
    EXPECT_EQ(applyRenderSettings(defaults, o), "");
    EXPECT_FLOAT_EQ(o.renderScale, 1.0f);
    EXPECT_TRUE(o.shadows && o.softShadows);
    EXPECT_FALSE(defaults.getBool("render.frameTime"));
}

// A value from a file is treated differently from one set directly: 30 is rejected and the
// built-in 100 stays, instead of being raised to 50.
TEST(RenderSettings, ABadFileValueIsNamedAndTheBuiltInOneStands) {
    Settings s;
    const std::string w =
        s.loadText(R"({"render": {"scale": 30, "shadows": "soft", "frameTime": "yes"}})", "settings.json");
    for (const char* said : {"settings.json: /render/scale: 30 is out of range (50 to 100); using 100",
                             "settings.json: /render/shadows: ", "settings.json: /render/frameTime: "})
        EXPECT_NE(w.find(said), std::string::npos) << said << "\n" << w;
    RenderOptions o;
    // No second warning here, because the rejected values never reached the settings.
    EXPECT_EQ(applyRenderSettings(s, o), "");
    EXPECT_FLOAT_EQ(o.renderScale, 1.0f);
    EXPECT_TRUE(o.shadows && o.softShadows);
    EXPECT_FALSE(s.getBool("render.frameTime"));

    Settings good;
    EXPECT_EQ(
        good.loadText(R"({"render": {"scale": 75, "shadows": "low", "frameTime": true}})", "settings.json"),
        "");
    // The same options object is used again, so full scale and soft shadows from the first half
    // must be overwritten.
    EXPECT_EQ(applyRenderSettings(good, o), "");
    EXPECT_FLOAT_EQ(o.renderScale, 0.75f);
    EXPECT_FALSE(o.softShadows);
    EXPECT_TRUE(good.getBool("render.frameTime"));
}

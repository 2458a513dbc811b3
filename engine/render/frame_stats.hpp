// Frame times of a run, from one buffer swap to the next, and their summary: the percentiles a
// player feels (p50 the usual frame, p95 and p99 the hitches), the worst frame and the frames per
// second over the whole run; and the frame-time display's text. Plain C++ with no GL, so the
// reference cube program shares it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

struct FrameSummary {
    long frames = 0;
    double p50 = 0, p95 = 0, p99 = 0, worst = 0; // milliseconds
    double fps = 0;                              // frames over the run's whole time
};

class FrameTimes {
public:
    void add(double ms) { m_ms.push_back(ms); }
    void clear() { m_ms.clear(); }
    size_t size() const { return m_ms.size(); }

    // Nearest-rank percentiles: p is the smallest frame time that at least p % of the frames do
    // not exceed.
    FrameSummary summary() const {
        FrameSummary s;
        s.frames = long(m_ms.size());
        if (m_ms.empty()) return s;
        std::vector<double> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        auto rank = [&](double p) {
            const double k = std::ceil(p / 100.0 * double(sorted.size()));
            return sorted[size_t(std::clamp(k, 1.0, double(sorted.size()))) - 1];
        };
        s.p50 = rank(50);
        s.p95 = rank(95);
        s.p99 = rank(99);
        s.worst = sorted.back();
        double total = 0;
        for (double ms : m_ms)
            total += ms;
        s.fps = total > 0 ? 1000.0 * double(s.frames) / total : 0;
        return s;
    }

    // "frames F, p50 A ms, p95 B ms, p99 C ms, worst D ms, fps E"
    static std::string format(const FrameSummary& s) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "frames %ld, p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms, fps %.1f", s.frames,
                      s.p50, s.p95, s.p99, s.worst, s.fps);
        return buf;
    }

private:
    std::vector<double> m_ms;
};

// Milliseconds since this process was started (to 10 ms, the kernel's clock tick), or -1 where
// the system does not tell.
inline double msSinceProcessStart() {
#ifdef __linux__
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Field 22, start time in clock ticks after boot, counted after the command's ") ".
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long long start = 0;
    int field = 2;
    for (const char* q = p + 1; *q && field < 22; ++q)
        if (*q == ' ' && ++field == 22) start = std::strtoull(q + 1, nullptr, 10);
    timespec now{};
    if (field != 22 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start) / ticks) * 1000.0;
#else
    return -1;
#endif
}

// What the frame-time display shows: the mean frame time and frames per second of the last
// half second, and its slowest frame, so that a hitch stays readable for a moment.
class FrameTimeMeter {
public:
    static constexpr double kPeriodMs = 500;

    // Adds one frame; true when the text changed.
    bool add(double ms) {
        m_sum += ms;
        m_worst = std::max(m_worst, ms);
        ++m_count;
        if (m_sum < kPeriodMs) return false;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  slowest %.1f ms", m_sum / double(m_count),
                      1000.0 * double(m_count) / m_sum, m_worst);
        m_text = buf;
        m_sum = m_worst = 0;
        m_count = 0;
        return true;
    }
    // "" until the first half second is over.
    const std::string& text() const { return m_text; }

private:
    double m_sum = 0, m_worst = 0;
    long m_count = 0;
    std::string m_text;
};

} // namespace engine

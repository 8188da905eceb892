// Timing helpers shared by the benchmarks: a high-resolution clock, the median of repeated rounds, and how
// far a ratio of two medians can be trusted.
#pragma once

#include <windows.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace bench {

inline LARGE_INTEGER Now() {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t;
}

inline double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The 90% interval of median(a) / median(b) over resamples of both, drawn with a fixed seed so that the same
// times give the same interval: the spread a ratio from this machine's noisy rounds carries.
inline std::pair<double, double> RatioInterval(const std::vector<double>& a, const std::vector<double>& b) {
    constexpr int kResamples = 2000;
    std::mt19937 random(20261216);
    auto resample = [&random](const std::vector<double>& values) {
        std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
        std::vector<double> drawn(values.size());
        for (double& v : drawn) {
            v = values[pick(random)];
        }
        return Median(std::move(drawn));
    };
    std::vector<double> ratios(kResamples);
    for (double& r : ratios) {
        r = resample(a) / resample(b);
    }
    std::sort(ratios.begin(), ratios.end());
    return {ratios[kResamples / 20], ratios[kResamples - 1 - kResamples / 20]};
}

} // namespace bench

// Shared by the benchmark programs: heap allocation counts and paired timing of two sides.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Calls of operator new in this program so far (every form, all threads).
[[nodiscard]] std::uint64_t AllocationCount();

// Allocations made by `run`, divided by `per`.
template <class F> double AllocationsPer(double per, F&& run) {
    const std::uint64_t before = AllocationCount();
    run();
    return static_cast<double>(AllocationCount() - before) / per;
}

// Times of two sides run in alternating blocks (A, B, A, B ...) over the same data, so that
// both see the same machine load. Each block's ratio is kept for the median.
class Paired {
public:
    template <class F> void A(F&& block) { a_.push_back(Time(block)); }
    template <class F> void B(F&& block) { b_.push_back(Time(block)); }
    // A block pair timed by the caller (three sides sharing one A time).
    void Add(double aSeconds, double bSeconds) {
        a_.push_back(aSeconds);
        b_.push_back(bSeconds);
    }

    template <class F> static double Time(F&& block) {
        const auto start = std::chrono::steady_clock::now();
        block();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    [[nodiscard]] double aSeconds() const { return Sum(a_); }
    [[nodiscard]] double bSeconds() const { return Sum(b_); }
    // Total A time over total B time.
    [[nodiscard]] double Ratio() const { return bSeconds() > 0.0 ? aSeconds() / bSeconds() : 0.0; }
    // The median over block pairs of A / B.
    [[nodiscard]] double MedianRatio() const {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < a_.size() && i < b_.size(); ++i) {
            if (b_[i] > 0.0) {
                ratios.push_back(a_[i] / b_[i]);
            }
        }
        if (ratios.empty()) {
            return 0.0;
        }
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        return ratios[ratios.size() / 2];
    }

    // Writes "<name>" (median block ratio), "<name>_total" and the time per item of each side.
    void Report(benchmark::State& state, const std::string& name, const std::string& aName,
                const std::string& bName, double itemsPerSide, double unit = 1e9,
                const std::string& unitName = "ns") const {
        state.counters[name] = MedianRatio();
        state.counters[name + "_total"] = Ratio();
        if (itemsPerSide > 0.0) {
            state.counters[aName + "_" + unitName] = aSeconds() * unit / itemsPerSide;
            state.counters[bName + "_" + unitName] = bSeconds() * unit / itemsPerSide;
        }
    }

private:
    static double Sum(const std::vector<double>& v) {
        double s = 0.0;
        for (double x : v) {
            s += x;
        }
        return s;
    }

    std::vector<double> a_;
    std::vector<double> b_;
};

} // namespace bench

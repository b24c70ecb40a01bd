// The exact orientation's cost by the road its answer takes: points in line on an axis (products of 0, answered
// at once), a general turn (answered by the error bound) and a turn within rounding of its line (answered
// exactly). Built with the C++ tests where Google Benchmark is installed: build/tests/cpp/bench_orientation.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <random>

#include "core/geometry/exact.h"

namespace {

using Turn = std::array<double, 6>;
constexpr size_t COUNT = 1024;  // turns cycled through, so that no answer is the last one's

template <class Make>
std::array<Turn, COUNT> turns(Make make) {
    std::mt19937_64 draw(75);
    std::uniform_real_distribution<double> x(3e5, 7e5), y(4e6, 6e6);
    std::array<Turn, COUNT> out;
    for (Turn& t : out)
        t = make(x(draw), y(draw), x(draw), y(draw));
    return out;
}

void time_turns(benchmark::State& state, const std::array<Turn, COUNT>& all) {
    size_t i = 0;
    for (auto _ : state) {
        const Turn& t = all[i++ % COUNT];
        benchmark::DoNotOptimize(standin::exact::orientation(t[0], t[1], t[2], t[3], t[4], t[5]));
    }
}

void InLineOnAnAxis(benchmark::State& state) {
    static const auto all = turns([](double x1, double y, double x2, double) { return Turn{x1, y, x2, y, x1 + x2, y}; });
    time_turns(state, all);
}

void General(benchmark::State& state) {
    static const auto all = turns([](double x1, double y1, double x2, double y2) {
        return Turn{x1, y1, x2, y2, x1 + 0.5 * (y2 - y1), y2 - 0.5 * (x2 - x1)};
    });
    time_turns(state, all);
}

void WithinRoundingOfItsLine(benchmark::State& state) {
    static const auto all = turns([](double x1, double y1, double x2, double y2) {
        return Turn{x1, y1, x2, y2, x1 + 0.3 * (x2 - x1), y1 + 0.3 * (y2 - y1)};
    });
    time_turns(state, all);
}

BENCHMARK(InLineOnAnAxis);
BENCHMARK(General);
BENCHMARK(WithinRoundingOfItsLine);

}  // namespace

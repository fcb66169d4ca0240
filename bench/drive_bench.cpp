// The cost of one simulation tick.
#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <climits>

#include "core/console.h"
#include "core/state.h"

namespace {

void tick_smooth_road(benchmark::State& state)
{
    bumpiness = 0.0f;
    movie_mode = false;
    for (auto _ : state) drive();
    benchmark::DoNotOptimize(car_x_pos);
}
BENCHMARK(tick_smooth_road);

void tick_bumpy_road(benchmark::State& state)
{
    bumpiness = 0.1f;
    movie_mode = false;
    for (auto _ : state) drive();
    benchmark::DoNotOptimize(car_z_pos);
}
BENCHMARK(tick_bumpy_road);

void tick_in_movie_mode(benchmark::State& state)
{
    bumpiness = 0.1f;
    movie_mode = true;
    myclock = 0;
    next_switch_time = INT_MAX - 10; // no cut, so no log line, during the run
    for (auto _ : state) drive();
    movie_mode = false;
}
BENCHMARK(tick_in_movie_mode);

} // namespace

int main(int argc, char** argv)
{
    // A tick requests a redisplay, which needs a window.
    int glut_argc = 1;
    start_quietly(start_up, &glut_argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

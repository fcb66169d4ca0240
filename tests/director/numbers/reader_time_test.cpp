// The readers take a time bounded by their input's length: a line of the
// numbers slowest to read (subnormal, the largest, hundreds of digits) is
// refused within a generous time for its length, 100 KB and 1 MB alike.
// Not a measure of speed (the benchmarks are), only of no time out of all
// proportion to the length.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "director/exercises/exercises.h"
#include "director/numbers/decimal.h"
#include "director/state/state_text.h"

namespace {

// Two seconds for a megabyte, ten times that with the sanitizers.
double allowed_seconds(std::size_t bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    const double factor = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    const double factor = 10;
#else
    const double factor = 1;
#endif
#else
    const double factor = 1;
#endif
    return 2.0 * factor * static_cast<double>(bytes) / (1 << 20);
}

double seconds_of(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `piece` over and over, to at least `bytes`.
std::string repeated(const std::string& piece, std::size_t bytes)
{
    std::string out;
    while (out.size() < bytes) out += piece;
    return out;
}

const char* const SLOW_NUMBERS[] = {"5e-324", "1e308", "2.4703282292062327e-324",
                                    "1.00000000000000011102230246251565404236316680908203125"};

} // namespace

TEST(ReaderTime, ALongLineOfSlowNumbersIsReadInTimeForItsLength)
{
    for (const char* number : SLOW_NUMBERS)
        for (const std::size_t bytes : {std::size_t{100} << 10, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(number) + ", " + std::to_string(bytes) + " bytes");
            const std::string line = repeated(std::string(number) + ",", bytes);
            std::size_t read = 0;
            const double seconds = seconds_of([&] {
                for (const char* at = line.c_str(); *at; ++at) {
                    double v = 0.0;
                    at = read_decimal(at, v);
                    ASSERT_NE(at, nullptr);
                    ++read;
                }
            });
            EXPECT_EQ(read, line.size() / (std::string(number).size() + 1));
            EXPECT_LT(seconds, allowed_seconds(line.size()));
        }
}

TEST(ReaderTime, AStateTextOfSlowNumbersIsRefusedInTimeForItsLength)
{
    for (const char* number : SLOW_NUMBERS)
        for (const char* field : {"camera", "point", "fog", "overview"})
            for (const std::size_t bytes : {std::size_t{100} << 10, std::size_t{1} << 20}) {
                const std::string text = field + ("=" + repeated(std::string(number) + ",", bytes)) + "1";
                SCOPED_TRACE(std::string(field) + ", " + number + ", " + std::to_string(bytes) + " bytes");
                director_state s = start_state();
                std::string error;
                bool taken = true;
                const double seconds = seconds_of([&] { taken = read_state(text, s, error); });
                EXPECT_FALSE(taken);
                EXPECT_LT(seconds, allowed_seconds(text.size()));
            }
    // Nine numbers, each of a ninth of the text's digits.
    for (const std::size_t bytes : {std::size_t{100} << 10, std::size_t{1} << 20}) {
        std::string text = "camera=";
        for (int i = 0; i < 9; ++i) text += (i ? "," : "") + ("1." + std::string(bytes / 9, '3')) + "e-300";
        director_state s = start_state();
        std::string error;
        bool taken = false;
        const double seconds = seconds_of([&] { taken = read_state(text, s, error); });
        EXPECT_TRUE(taken) << error.substr(0, 200);
        EXPECT_LT(seconds, allowed_seconds(text.size()));
    }
}

// A file just under the reader's limit of entries that hold slow numbers
// wherever an entry may (in its target and its tolerance: subnormal, far
// from 1, of many digits, each one an exercise takes). It is read to its
// end, where a fault refuses it.
TEST(ReaderTime, AnExercisesFileOfSlowNumbersIsRefusedInTimeForItsLength)
{
    for (const char* number : {"5e-324", "4.9406564584124654e-324", "1e-300", "0.50000000000000011102230246251565"})
        for (const std::size_t bytes : {std::size_t{100} << 10, MAX_EXERCISES_BYTES - 1000}) {
            SCOPED_TRACE(std::string(number) + ", " + std::to_string(bytes) + " bytes");
            const std::string n = number;
            std::string json = "[";
            for (int k = 0; json.size() < bytes; ++k)
                json += "{\"title\": \"" + std::to_string(k) + "\", \"task\": \"t\", \"target\": \"camera=250,0,100," +
                        n + "," + n + "," + n + "," + n + "," + n + ",1&perspective=50,1,500&fog=" + n +
                        "&bumps=" + n + "&angle=" + n + "&bump=" + n + "\", \"tolerance\": " + n + "},";
            json += "]";
            std::vector<exercise> read;
            std::string error;
            bool taken = true;
            const double seconds = seconds_of([&] { taken = read_exercises(json, read, error); });
            EXPECT_FALSE(taken);
            EXPECT_EQ(error.substr(error.rfind(": ")), ": an entry must be an object, in { }.") << error;
            EXPECT_LT(seconds, allowed_seconds(json.size()));
        }
}

// read_decimal against the C library's strtod: the same double, bit for bit,
// and the same end, for every text in the syntax both read. Texts strtod
// reads that are not numbers here (leading space, hex, inf, nan) are left out.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "director/numbers/decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* start = text.c_str();
    const char* body = start + (*start == '+' || *start == '-');
    const bool shared = (*body >= '0' && *body <= '9') || *body == '.';
    if (!shared || (body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))) return 0;
    double ours = 0.0;
    const char* end = read_decimal(start, ours);
    char* libc_end = nullptr;
    const double libc = std::strtod(start, &libc_end);
    if (!end) {
        if (libc_end != start) std::abort();
        return 0;
    }
    if (end != libc_end || std::memcmp(&ours, &libc, sizeof ours) != 0) std::abort();
    return 0;
}

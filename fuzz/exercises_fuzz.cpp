// read_exercises over any text: a file is read whole or gives nothing, with
// a reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "director/exercises/exercises.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string json(reinterpret_cast<const char*>(data), size);
    std::vector<exercise> list;
    std::string error;
    if (read_exercises(json, list, error)) {
        if (!error.empty()) std::abort();
        return 0;
    }
    if (!list.empty() || error.empty()) std::abort();
    return 0;
}

// read_state over any text. It needs no GL context: it reads into a
// director_state and checks against the model, and only apply_state draws.
// A text is taken whole or refused whole, with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "director/state/state_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const director_state start = start_state();
    director_state state = start;
    // The routine's text makes the copy member by member, which leaves the
    // padding between the members: the bytes before it are copied whole.
    std::memcpy(static_cast<void*>(&state), &start, offsetof(director_state, routine_text));
    std::string error;
    if (read_state(text, state, error)) {
        if (!error.empty()) std::abort();
        if (state.view < 0 || state.view > 8 || state.car_view < 0 || state.car_view > 8 || state.exercise < 0)
            std::abort();
        return 0;
    }
    if (error.empty()) std::abort();
    if (std::memcmp(&state, &start, offsetof(director_state, routine_text)) != 0 ||
        state.routine_text != start.routine_text)
        std::abort();
    return 0;
}
